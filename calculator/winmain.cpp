// The program's entry point: the kit starts, then runs the start procedure.
#include "calculator/main_window.hpp"
#include "kit/kit.hpp"

int wmain() {
    return kit::START(MAIN);
}
