#pragma once
// The real window system: the kit's peers over Win32 windows and common controls. It turns window
// messages into the kit's events and the kit's requests into window calls, and keeps no rule of
// its own that a test would need. Fonts and pictures are in graphics.hpp, the control peers in
// peers.hpp, the window with its procedure in window_peer.hpp.
#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

#include "kit/platform.hpp"

namespace kit::win32 {

class Win32Platform final : public Platform {
public:
    Win32Platform();
    std::unique_ptr<WindowPeer> createWindow(const WindowSpec& spec, WindowEvents& events) override;
    void messageBox(MessageKind kind, std::string_view text, std::string_view title) override;
    int screenWidth() const override;
    int screenHeight() const override;
    LocalTime now() const override;
    bool isDigit(char16_t c) const override;
    void runLoop() override;
    [[noreturn]] void exitProcess(int code) override;
};

HINSTANCE instance();

// A window that could not be created: the box "Window Creation Failed!", then the process ends.
[[noreturn]] void windowCreationFailed();
// A child window at a place of its parent; one that cannot be created takes the road above.
HWND createChild(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style,
                 const ControlPlace& place, HWND parent);

// Wide-string helpers at the boundary.
std::wstring wide(std::string_view utf8);
std::wstring wide(const std::u16string& utf16);
std::u16string fromWide(const wchar_t* text, std::size_t length);

}  // namespace kit::win32
