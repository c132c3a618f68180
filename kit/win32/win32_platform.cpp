#include "kit/win32/win32_platform.hpp"

#include <commctrl.h>

#include "kit/utf.hpp"
#include "kit/win32/window_peer.hpp"

namespace kit::win32 {

HINSTANCE instance() {
    return GetModuleHandleW(nullptr);
}

void windowCreationFailed() {
    MessageBoxW(nullptr, L"Window Creation Failed!", L"Error!", MB_OK | MB_ICONEXCLAMATION | MB_SYSTEMMODAL);
    ExitProcess(1);
}

HWND createChild(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style,
                 const ControlPlace& place, HWND parent) {
    HWND hwnd = CreateWindowExW(exStyle, className, text, style, place.x, place.y, place.width, place.height,
                                parent, nullptr, instance(), nullptr);
    if (hwnd == nullptr) windowCreationFailed();
    return hwnd;
}

std::wstring wide(std::string_view utf8) {
    return wide(toUtf16(utf8));
}

std::wstring wide(const std::u16string& utf16) {
    return std::wstring(utf16.begin(), utf16.end());
}

std::u16string fromWide(const wchar_t* text, std::size_t length) {
    return std::u16string(text, text + length);
}

namespace {

// What the system's own libraries load later on the program's behalf (a theme, an input method, a
// codec) comes from the system folder as well, never from the program's, where any file of that
// name would be taken. Looked up, not imported: a Windows 7 without its loader update (KB2533623)
// lacks the call and keeps its usual search.
void loadFromTheSystemFolderOnly() {
    using SetDefaultDirectories = BOOL(WINAPI*)(DWORD);
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    FARPROC proc = kernel != nullptr ? GetProcAddress(kernel, "SetDefaultDllDirectories") : nullptr;
    if (proc != nullptr)
        reinterpret_cast<SetDefaultDirectories>(reinterpret_cast<void (*)()>(proc))(
            LOAD_LIBRARY_SEARCH_SYSTEM32);
}

}  // namespace

// Made first at start: the library search is set before the common controls or anything else is
// loaded for the program.
Win32Platform::Win32Platform() {
    loadFromTheSystemFolderOnly();
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
}

std::unique_ptr<WindowPeer> Win32Platform::createWindow(const WindowSpec& spec, WindowEvents& events) {
    return std::make_unique<Win32Window>(spec, events);
}

void Win32Platform::messageBox(MessageKind kind, std::string_view text, std::string_view title) {
    UINT icon = MB_ICONINFORMATION;
    if (kind == MessageKind::Exclamation) icon = MB_ICONEXCLAMATION;
    if (kind == MessageKind::Error) icon = MB_ICONERROR;
    MessageBoxW(GetActiveWindow(), wide(text).c_str(), wide(title).c_str(), MB_OK | MB_SYSTEMMODAL | icon);
}

int Win32Platform::screenWidth() const {
    return GetSystemMetrics(SM_CXSCREEN);
}

int Win32Platform::screenHeight() const {
    return GetSystemMetrics(SM_CYSCREEN);
}

LocalTime Win32Platform::now() const {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

bool Win32Platform::isDigit(char16_t c) const {
    return IsCharAlphaNumericW(static_cast<WCHAR>(c)) && !IsCharAlphaW(static_cast<WCHAR>(c));
}

void Win32Platform::runLoop() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) handleMessage(msg);
}

void Win32Platform::exitProcess(int code) {
    ExitProcess(static_cast<UINT>(code));
}

}  // namespace kit::win32
