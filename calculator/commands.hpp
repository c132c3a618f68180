#pragma once
// The two commands of the window: compute the tax from the typed income, and clear the form.
// They keep nothing: the incomes and results live in the window's controls. The last parameter,
// left to its default, makes each a level of the call chain that a failure shows.
#include "kit/call_chain.hpp"

void WYLICZ(kit::CalledFrom = {});
void WYCZYSC(kit::CalledFrom = {});
