#include "kit/win32/system_library.hpp"

#include <string>

namespace kit::win32 {

HMODULE loadSystemLibrary(const wchar_t* name) {
    if (HMODULE library = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) return library;
    if (GetLastError() != ERROR_INVALID_PARAMETER) return nullptr;
    // A Windows 7 without its loader update (KB2533623) knows no search flags: the full path then,
    // and the library's own dependencies searched for beside it rather than beside the program.
    std::wstring path(MAX_PATH, L'\0');
    const UINT length = GetSystemDirectoryW(path.data(), MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    path.resize(length);
    path += L'\\';
    path += name;
    return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace kit::win32
