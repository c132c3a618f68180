// A tiny program on the real kit whose event loop a test ends from outside. Its window "Probe" has
// a notification-area icon and a release callback that leaves the file "released.txt" in the
// current folder, so the test can tell that the program went out through the release.
#include <cstdio>

#include "kit/kit.hpp"

namespace {

void released() {
    if (std::FILE* file = std::fopen("released.txt", "wb")) {
        std::fputs("released", file);
        std::fclose(file);
    }
}

void start() {
    kit::WindowDef def;
    def.name = "Probe";
    def.title = "RELEASE PROBE";
    def.width = 300;
    def.height = 200;
    def.mainWindow = true;
    def.onRelease = released;
    def.notifyTooltip = "RELEASE PROBE";
    kit::DEFINEWINDOW(def);
    kit::ENDWINDOW();
    kit::DOMETHOD("Probe", "Activate");
}

}  // namespace

int wmain() {
    return kit::START(start);
}
