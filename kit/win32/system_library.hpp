#pragma once
// A library of the system, loaded only from the system folder. A bare name would be looked for in
// the program's folder first, where any file of that name would be loaded in its place.
#include <windows.h>

namespace kit::win32 {

// The system folder's library of the name, such as L"gdiplus.dll"; null when it cannot be loaded.
HMODULE loadSystemLibrary(const wchar_t* name);

}  // namespace kit::win32
