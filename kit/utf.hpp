#pragma once
// UTF-8 inside the program and the kit, UTF-16 at the window system: the two conversions.
// Malformed input never throws; each bad byte or lone surrogate becomes U+FFFD.
#include <string>
#include <string_view>

namespace kit {

std::u16string toUtf16(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);

}  // namespace kit
