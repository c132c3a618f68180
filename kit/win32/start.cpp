#include <cstdlib>

#include "kit/failure.hpp"
#include "kit/kit_core.hpp"
#include "kit/win32/win32_platform.hpp"

namespace kit {

int START(void (*startProcedure)()) {
    installErrorHandler();
    static win32::Win32Platform platform;
    static Kit kit(platform);
    runStartProcedure(startProcedure);
    platform.exitProcess(0);
    std::abort();
}

}  // namespace kit
