#pragma once
// PDOF2018: the Polish personal income tax by the 2018 scale, before the
// health-insurance deduction. A procedure of the program, so it stands in the global namespace.
#include "kit/amount.hpp"
#include "kit/call_chain.hpp"

// Returns the tax on `income`: the whole 0 or a decimal with 2 decimals. On the way it writes
// STR(income) into status item 1 at entry and STR(tax-reducing amount) into status item 2 before
// the tax is computed, through the kit's set-property call on "Main", "StatusBar", "Item".
// The income is used exactly as passed: not rounded, cut or checked. The last parameter, left to
// its default, makes the procedure a level of the call chain that a failure shows.
kit::Amount PDOF2018(const kit::Amount& income, kit::CalledFrom = {});
