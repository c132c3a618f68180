#pragma once
// The window of the Win32 backend: a top-level window with its procedure, menu and notification-area
// icon. Its procedure turns window messages into the kit's window events.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/platform.hpp"
#include "kit/win32/peers.hpp"

namespace kit::win32 {

// One message of the thread's queue, handled as the event loop handles it: the active window's
// dialog navigation first (Tab, Enter), else translated and sent to its window.
void handleMessage(MSG& msg);

class Win32Window final : public WindowPeer {
public:
    Win32Window(const WindowSpec& spec, WindowEvents& events);
    ~Win32Window() override;

    std::unique_ptr<LabelPeer> createLabel(const ControlPlace& place, const std::u16string& text) override;
    std::unique_ptr<EditPeer> createEdit(const ControlPlace& place, EditEvents& events) override;
    std::unique_ptr<StatusBarPeer> createStatusBar(bool top) override;
    std::unique_ptr<ToolbarPeer> createToolbar(const ToolbarSpec& spec) override;
    void setMenu(const std::vector<MenuEntry>& popups) override;
    void addNotifyIcon(const std::string& icon, const std::u16string& tooltip) override;
    void removeNotifyIcon() override;
    void startTimer(int id, int intervalMs) override;
    void stopTimer(int id) override;
    bool registerHotKey(int id, int modifiers, int key) override;
    void unregisterHotKey(int id) override;
    int outerWidth() const override;
    int outerHeight() const override;
    void move(int x, int y) override;
    void show(bool maximized) override;
    bool isActive() const override;
    void closeMenus() override;
    void runInTurn(int modifiers, int key, std::function<bool()> inUse, std::function<void()> command) override;

private:
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    bool editNotification(WPARAM wParam, LPARAM lParam);

    WindowEvents& events_;
    HWND hwnd_ = nullptr;
    HWND statusBar_ = nullptr;
    HMENU menu_ = nullptr;
    bool notifyIcon_ = false;
    HICON notifyIconHandle_ = nullptr;
    EditMap edits_;
};

}  // namespace kit::win32
