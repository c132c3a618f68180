#include "kit/failure.hpp"

#include <cstdlib>

#include "kit/kit_core.hpp"

namespace kit {

void kitError(const std::string& message) {
    Platform& platform = Kit::current().platform();
    platform.messageBox(MessageKind::Error, "OKNO 1.0 Stable (64 bits)\r\n" + message + "\r\n\r\n",
                        "Program Error");
    platform.exitProcess(1);
    std::abort();  // a backend's exit does not come back
}

}  // namespace kit
