#pragma once
// The help and about texts and the two procedures that show them in information boxes.
#include <string>

// The texts as the boxes show them: a leading line break, every line ended by CR LF.
std::string helpText();
std::string aboutText();

void POMOC();
void ABOUT();
