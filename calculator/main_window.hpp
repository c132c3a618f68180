#pragma once
// The start procedure: the settings, the window Main with everything in it, then the run.
#include <string_view>

// The width of the status bar's date item for a date format.
int dateItemWidth(std::string_view dateFormat);

// Does not come back on Windows: the process ends inside the kit. Over the headless backend it
// returns once the window is shown, so that a test can drive it.
void MAIN();
