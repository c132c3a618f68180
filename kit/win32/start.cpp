#include "kit/failure.hpp"
#include "kit/kit.hpp"
#include "kit/kit_core.hpp"
#include "kit/win32/win32_platform.hpp"

namespace kit {

int START(void (*startProcedure)()) {
    installErrorHandler();
    static win32::Win32Platform platform;
    static Kit kit(platform);
    runStartProcedure(startProcedure);
    // The start procedure comes back only when its event loop has ended, by a WM_QUIT from
    // outside: the program goes out as through the release, icons removed, hot keys unregistered.
    kit.releaseAll(0);
}

}  // namespace kit
