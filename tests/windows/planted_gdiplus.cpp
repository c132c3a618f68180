// A stand-in gdiplus.dll, planted beside the program by system_library_test.cpp: loaded, it leaves
// the file "planted-gdiplus-loaded" in the current folder. It exports none of GDI+'s calls.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE /*self*/, DWORD reason, LPVOID /*reserved*/) {
    if (reason == DLL_PROCESS_ATTACH) {
        HANDLE mark = CreateFileW(L"planted-gdiplus-loaded", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (mark != INVALID_HANDLE_VALUE) CloseHandle(mark);
    }
    return TRUE;
}
