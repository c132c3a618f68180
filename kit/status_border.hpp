#pragma once
// The border of a status bar item, as a definition asks for it and as a backend's bar draws it.

namespace kit {

enum class StatusBorder { Sunken, None, Raised };  // sunken: the bar's default

}  // namespace kit
