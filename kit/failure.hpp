#pragma once
// The failure path: the one way in which an error that the program cannot go on from ends.
#include <string>

namespace kit {

// An error that the kit found itself (an undefined name, a faulty definition): logged, shown in
// the box "Program Error", and the process ends.
[[noreturn]] void kitError(const std::string& message);

}  // namespace kit
