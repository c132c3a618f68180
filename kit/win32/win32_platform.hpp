#pragma once
// The real window system: the kit's peers over Win32 windows and common controls. It turns window
// messages into the kit's events and the kit's requests into window calls, and keeps no rule of
// its own that a test would need.
#include <windows.h>

#include <map>
#include <memory>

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

// Wide-string helpers at the boundary.
std::wstring wide(std::string_view utf8);
std::wstring wide(const std::u16string& utf16);
std::u16string fromWide(const wchar_t* text, std::size_t length);

}  // namespace kit::win32
