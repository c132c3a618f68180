#pragma once
// The one seam between the kit and a window system. The kit's control logic (masked box, status
// bar, hot-key states, failure path) is written once above it; a backend only turns requests into
// window-system calls and window-system events into the kit's event calls. kit/win32 is the real
// one, kit/headless an in-memory one for the native tests.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/status_border.hpp"

namespace kit {

struct LocalTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

enum class MessageKind { Info, Exclamation, Error };

// Thrown by the headless backend in place of ending the process, so a test can watch it.
struct ProcessExit {
    int code;
};

// ---- Events: what a backend reports to the kit -----------------------------------------------

class EditEvents {
public:
    virtual void onFocusIn() = 0;
    virtual void onFocusOut() = 0;
    // Every change of the text, also one the kit made itself (the window system reports those too).
    virtual void onChange() = 0;

protected:
    ~EditEvents() = default;
};

enum class SizeState { Restored, Minimized, Maximized };

class WindowEvents {
public:
    virtual void onCommand(int id) = 0;   // a menu item or a toolbar button
    virtual void onDefaultCommand() = 0;  // Enter in a control that does not take it itself
    virtual void onHotKey(int id) = 0;
    virtual void onActivate(bool active) = 0;  // active false: deactivated
    virtual void onKeyboardFocus() = 0;        // the window itself got the keyboard focus
    virtual void onControlFocus() = 0;         // one of its controls got the keyboard focus
    virtual void onSize(SizeState state) = 0;  // resized, minimized, maximized or restored
    virtual void onClose() = 0;                // close box, Alt+F4, system menu
    virtual void onTimer(int id) = 0;
    virtual void onNotifyIconClick() = 0;       // left button on the notification-area icon
    virtual void onStatusClick(int index) = 0;  // left click on a status item, counted from 0

protected:
    ~WindowEvents() = default;
};

// ---- Peers: the window-system objects behind the kit's controls -------------------------------

struct Selection {
    int start = 0, end = 0;  // the caret stands at end
};

// A single-line text field. Texts are UTF-16, positions count UTF-16 units.
class EditPeer {
public:
    virtual ~EditPeer() = default;
    virtual std::u16string text() const = 0;
    // Replaces the text (the caret goes to the start) and reports a change, as the window system does.
    virtual void setText(const std::u16string& text) = 0;
    virtual Selection selection() const = 0;
    virtual void setSelection(int start, int end) = 0;  // end -1: to the end of the text
    virtual bool hasFocus() const = 0;
    virtual void setFocus() = 0;
};

class LabelPeer {
public:
    virtual ~LabelPeer() = default;
    virtual void setText(const std::u16string& text) = 0;  // repaints at once
};

class StatusBarPeer {
public:
    virtual ~StatusBarPeer() = default;
    // Right edges of the items, from the bar's left end.
    virtual void setEdges(const std::vector<int>& edges) = 0;
    virtual void setText(int index, const std::u16string& text, StatusBorder border) = 0;
    virtual StatusBorder border(int index) const = 0;
    virtual void setTooltip(int index, const std::u16string& tip) = 0;
    virtual void setFont(const std::string& face, int points) = 0;
    virtual void moveToBottom() = 0;  // lie along the bottom of the owner's client area again
};

struct ToolButtonSpec {
    int id = 0;
    std::u16string caption;
    std::string picture;  // a file name in the current directory; empty or unreadable: none
};

class ToolbarPeer {
public:
    virtual ~ToolbarPeer() = default;
    virtual void addButtons(const std::vector<ToolButtonSpec>& buttons) = 0;
    virtual void setButtonSize(int width, int height) = 0;
    virtual void setImageSize(int width, int height) = 0;
    virtual void enableButton(int id, bool enabled) = 0;
    virtual void autoSize() = 0;
};

struct MenuEntry {
    std::u16string caption;
    int id = 0;                    // 0 for a pop-up
    std::vector<MenuEntry> items;  // a pop-up's items
};

struct ControlPlace {
    int x = 0, y = 0, width = 0, height = 0;
    std::string fontFace;
    int fontPoints = 9;
};

struct WindowSpec {
    std::string className;
    std::u16string title;
    int x = 0, y = 0, width = 0, height = 0;
    bool minimizeBox = true, maximizeBox = true, sizing = true, sysMenu = true, caption = true;
    std::string icon;  // a file name in the current directory
};

struct ToolbarSpec {
    bool flat = false, bottom = false, captionsRight = false, border = false;
    std::string fontFace;
    int fontPoints = 9;
};

class WindowPeer {
public:
    virtual ~WindowPeer() = default;
    virtual std::unique_ptr<LabelPeer> createLabel(const ControlPlace& place, const std::u16string& text) = 0;
    virtual std::unique_ptr<EditPeer> createEdit(const ControlPlace& place, EditEvents& events) = 0;
    virtual std::unique_ptr<StatusBarPeer> createStatusBar(bool top) = 0;
    virtual std::unique_ptr<ToolbarPeer> createToolbar(const ToolbarSpec& spec) = 0;
    virtual void setMenu(const std::vector<MenuEntry>& popups) = 0;
    virtual void addNotifyIcon(const std::string& icon, const std::u16string& tooltip) = 0;
    virtual void removeNotifyIcon() = 0;
    virtual void startTimer(int id, int intervalMs) = 0;
    virtual void stopTimer(int id) = 0;
    virtual bool registerHotKey(int id, int modifiers, int key) = 0;
    virtual void unregisterHotKey(int id) = 0;
    virtual int outerWidth() const = 0;
    virtual int outerHeight() const = 0;
    virtual void move(int x, int y) = 0;    // without resizing or activating
    virtual void show(bool maximized) = 0;  // show and activate
    virtual bool isActive() const = 0;
    virtual void closeMenus() = 0;  // close an open menu, then handle the waiting events
    // Runs a hot key's command at the place of its key press among the user's input: after the
    // keys and clicks made before it, before those made after it (the window system may hand out
    // the hot-key event ahead of them). `inUse` is asked at that place; when it says no, the
    // command does not run.
    virtual void runInTurn(int modifiers, int key, std::function<bool()> inUse,
                           std::function<void()> command) = 0;
};

// The window system as a whole.
class Platform {
public:
    virtual ~Platform() = default;
    virtual std::unique_ptr<WindowPeer> createWindow(const WindowSpec& spec, WindowEvents& events) = 0;
    virtual void messageBox(MessageKind kind, std::string_view text, std::string_view title) = 0;
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    virtual LocalTime now() const = 0;
    // A character that the system classes as alphanumeric but not as a letter.
    virtual bool isDigit(char16_t c) const = 0;
    // Runs the event loop of the thread; returns only when the process is ending.
    virtual void runLoop() = 0;
    [[noreturn]] virtual void exitProcess(int code) = 0;
};

}  // namespace kit
