#pragma once
// The help and about texts and the two procedures that show them in information boxes.
#include <string>

#include "kit/call_chain.hpp"

// The texts as the boxes show them: a leading line break, every line ended by CR LF.
std::string helpText();
std::string aboutText();

// The last parameter, left to its default, makes each a level of the call chain that a failure shows.
void POMOC(kit::CalledFrom = {});
void ABOUT(kit::CalledFrom = {});
