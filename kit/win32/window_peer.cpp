#include "kit/win32/window_peer.hpp"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

#include "kit/win32/graphics.hpp"
#include "kit/win32/win32_platform.hpp"

namespace kit::win32 {

namespace {

constexpr UINT kNotifyMessage = WM_APP + 1;

SizeState sizeState(WPARAM kind, HWND hwnd) {
    switch (kind) {
        case SIZE_MINIMIZED:
            return SizeState::Minimized;
        case SIZE_MAXIMIZED:
            return SizeState::Maximized;
        case SIZE_RESTORED:
            return SizeState::Restored;
        default:  // another window was maximized or restored: this one is as it was
            return IsIconic(hwnd)   ? SizeState::Minimized
                   : IsZoomed(hwnd) ? SizeState::Maximized
                                    : SizeState::Restored;
    }
}

// Posted to a window when presses of its hot keys have reached their place in the input: they
// are taken up as it comes out of the queue, right after the message that marked the place.
constexpr UINT kPressesPlaced = WM_APP + 2;

// The default handling takes an Alt release for a tap of Alt alone, which puts the menu bar into
// keyboard mode where the next keys go, unless another key went down with Alt; a hot key's own
// press never reaches a window. Tell it that one did.
void altWentWithKey(HWND window, UINT key) {
    DefWindowProcW(window, WM_SYSKEYDOWN, key, 1 << 29);
}

// The thread's queue holds keys or clicks that it has not handed out yet.
bool inputWaits() {
    return GetInputState() != FALSE;
}

// The hot-key event is a posted message, and the queue hands posted messages out before input:
// when it comes, keys and clicks made before the press may still wait, and any loop of the thread
// may be the one that takes them (a menu's, a message box's, a move's). So the command waits for
// the press's place: every message that the thread takes out of its queue passes here (a message
// hook), and the press has reached its place once the release of its key comes out, or once no
// input waits any more. Then the window is asked whether it is in use, and the command runs, after
// the command of any press before it. Input made while the keys are held counts as made before.
class Turns {
public:
    void add(HWND window, UINT modifiers, UINT key, std::function<bool()> inUse,
             std::function<void()> command) {
        waiting_.push_back({window, modifiers, key, std::move(inUse), std::move(command)});
        if (inputWaits()) return;
        place(waiting_.size(), false);
        takeUpPlaced();
    }

    void taken(const MSG& msg) {
        if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP) released(static_cast<UINT>(msg.wParam));
        if (!waiting_.empty() && !inputWaits()) place(waiting_.size(), false);
    }

    // The presses placed so far: each runs if its window is in use now that everything before it
    // has been handled, one after the other; one that comes while a command runs (inside the loop
    // of its message box, say) waits for that command to end.
    void takeUpPlaced() {
        while (!placed_.empty()) {
            Press press = std::move(placed_.front());
            placed_.pop_front();
            if (press.inUse()) {
                ready_.push_back(std::move(press));
            } else {
                toFocus(press);
            }
        }
        if (running_) return;
        running_ = true;
        while (!ready_.empty()) {
            const Press press = std::move(ready_.front());
            ready_.pop_front();
            if (press.modifiers & MOD_ALT) altWentWithKey(press.window, press.key);
            press.command();
        }
        running_ = false;
    }

    void forget(HWND window) {
        for (std::deque<Press>* presses : {&waiting_, &placed_, &ready_})
            std::erase_if(*presses, [window](const Press& p) { return p.window == window; });
    }

private:
    struct Press {
        HWND window;
        UINT modifiers, key;
        std::function<bool()> inUse;
        std::function<void()> command;
    };

    void released(UINT key) {
        // Alt let go of before the key of an Alt hot key whose command has not run yet.
        if (key == VK_MENU) {
            if (const Press* alt = notRunYet(MOD_ALT)) altWentWithKey(alt->window, alt->key);
        }
        // The release of a key that a press placed earlier still owes is that press's; else it
        // marks the place of the first waiting press of that key, and of all the presses before it.
        if (const auto owed = std::find(owed_.begin(), owed_.end(), key); owed != owed_.end()) {
            owed_.erase(owed);
            return;
        }
        const auto own =
            std::find_if(waiting_.begin(), waiting_.end(), [key](const Press& p) { return p.key == key; });
        if (own != waiting_.end()) place(static_cast<std::size_t>(own - waiting_.begin()) + 1, true);
    }

    // Out of use, the window holds no hot key: the key press goes where the window system sends
    // any key, to the focus (Esc to a message box of the program closes it).
    static void toFocus(const Press& press) {
        HWND focus = GetFocus();
        if (focus == nullptr) return;
        const bool alt = (press.modifiers & MOD_ALT) != 0;
        const auto scan = static_cast<LPARAM>(MapVirtualKeyW(press.key, MAPVK_VK_TO_VSC));
        PostMessageW(focus, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, press.key,
                     1 | scan << 16 | (alt ? 1 << 29 : 0));
    }

    const Press* notRunYet(UINT modifier) const {
        for (const std::deque<Press>* presses : {&waiting_, &placed_, &ready_})
            for (const Press& press : *presses)
                if (press.modifiers & modifier) return &press;
        return nullptr;
    }

    // The first `count` waiting presses are at their place; with `lastReleased`, the last of them
    // by the release of its key, which the others still owe.
    void place(std::size_t count, bool lastReleased) {
        for (std::size_t i = 0; i < count; ++i) {
            Press& press = waiting_.front();
            const bool owes = !(lastReleased && i + 1 == count);
            if (owes && std::find(owed_.begin(), owed_.end(), press.key) == owed_.end())
                owed_.push_back(press.key);
            PostMessageW(press.window, kPressesPlaced, 0, 0);
            placed_.push_back(std::move(press));
            waiting_.pop_front();
        }
    }

    std::deque<Press> waiting_;  // not at their place yet
    std::deque<Press> placed_;   // at their place, not yet asked whether their window is in use
    std::deque<Press> ready_;    // to run
    std::vector<UINT> owed_;     // keys whose release belongs to a press placed already (a key is held once)
    bool running_ = false;
};

// The program's windows live on its one thread, and so do the presses of their hot keys.
Turns turns;
HHOOK messageHook = nullptr;
int windowCount = 0;

LRESULT CALLBACK messageTaken(int code, WPARAM removed, LPARAM message) {
    if (code == HC_ACTION && removed == PM_REMOVE) turns.taken(*reinterpret_cast<const MSG*>(message));
    return CallNextHookEx(nullptr, code, removed, message);
}

}  // namespace

Win32Window::Win32Window(const WindowSpec& spec, WindowEvents& events) : events_(events) {
    const std::wstring className = wide(spec.className);
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    cls.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    cls.lpfnWndProc = &Win32Window::procedure;
    cls.hInstance = instance();
    cls.hIcon = loadIconNamed(spec.icon);
    if (cls.hIcon == nullptr) cls.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    cls.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    cls.lpszClassName = className.c_str();
    if (RegisterClassExW(&cls) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        MessageBoxW(nullptr, L"Window Registration Failed!", L"Error!",
                    MB_OK | MB_ICONEXCLAMATION | MB_SYSTEMMODAL);
        ExitProcess(1);
    }
    DWORD style = WS_POPUP;
    if (spec.caption) style |= WS_CAPTION;
    if (spec.sysMenu) style |= WS_SYSMENU;
    if (spec.sizing) style |= WS_THICKFRAME;
    if (spec.minimizeBox) style |= WS_MINIMIZEBOX;
    if (spec.maximizeBox) style |= WS_MAXIMIZEBOX;
    hwnd_ = CreateWindowExW(0, className.c_str(), wide(spec.title).c_str(), style, spec.x, spec.y, spec.width,
                            spec.height, nullptr, nullptr, instance(), this);
    if (hwnd_ == nullptr) windowCreationFailed();
    if (windowCount++ == 0)
        messageHook = SetWindowsHookExW(WH_GETMESSAGE, &messageTaken, nullptr, GetCurrentThreadId());
    // No tooltip control of the window's own is made: no definition gives a control or a menu item
    // a tooltip of the window's, so one would never show, and the tooltip look goes unused.
}

Win32Window::~Win32Window() {
    turns.forget(hwnd_);
    if (--windowCount == 0 && messageHook != nullptr)
        UnhookWindowsHookEx(std::exchange(messageHook, nullptr));
    removeNotifyIcon();
    if (hwnd_ != nullptr) {
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

// ---- Controls -------------------------------------------------------------------------------

std::unique_ptr<LabelPeer> Win32Window::createLabel(const ControlPlace& place, const std::u16string& text) {
    return std::make_unique<Win32Label>(hwnd_, place, text);
}

std::unique_ptr<EditPeer> Win32Window::createEdit(const ControlPlace& place, EditEvents& events) {
    return std::make_unique<Win32Edit>(hwnd_, place, events, edits_);
}

std::unique_ptr<StatusBarPeer> Win32Window::createStatusBar(bool top) {
    auto bar = std::make_unique<Win32StatusBar>(hwnd_, top);
    statusBar_ = bar->hwnd();
    return bar;
}

std::unique_ptr<ToolbarPeer> Win32Window::createToolbar(const ToolbarSpec& spec) {
    return std::make_unique<Win32Toolbar>(hwnd_, spec);
}

// ---- Menu and notification-area icon --------------------------------------------------------

void Win32Window::setMenu(const std::vector<MenuEntry>& popups) {
    menu_ = CreateMenu();
    for (const MenuEntry& popup : popups) {
        HMENU sub = CreatePopupMenu();
        for (const MenuEntry& item : popup.items)
            AppendMenuW(sub, MF_STRING, static_cast<UINT_PTR>(item.id), wide(item.caption).c_str());
        AppendMenuW(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), wide(popup.caption).c_str());
    }
    SetMenu(hwnd_, menu_);
}

void Win32Window::addNotifyIcon(const std::string& icon, const std::u16string& tooltip) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = hwnd_;
    data.uID = 1;
    data.uFlags = NIF_MESSAGE | NIF_TIP;
    data.uCallbackMessage = kNotifyMessage;
    notifyIconHandle_ = loadIconNamed(icon);
    if (notifyIconHandle_ != nullptr) {
        data.uFlags |= NIF_ICON;
        data.hIcon = notifyIconHandle_;
    }
    const std::wstring tip = wide(tooltip).substr(0, 127);
    std::copy(tip.begin(), tip.end(), data.szTip);
    notifyIcon_ = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
}

void Win32Window::removeNotifyIcon() {
    if (!notifyIcon_) return;
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = hwnd_;
    data.uID = 1;
    Shell_NotifyIconW(NIM_DELETE, &data);
    notifyIcon_ = false;
}

// ---- Timers, hot keys, place and activation -------------------------------------------------

void Win32Window::startTimer(int id, int intervalMs) {
    SetTimer(hwnd_, static_cast<UINT_PTR>(id), static_cast<UINT>(intervalMs), nullptr);
}

void Win32Window::stopTimer(int id) {
    KillTimer(hwnd_, static_cast<UINT_PTR>(id));
}

bool Win32Window::registerHotKey(int id, int modifiers, int key) {
    return RegisterHotKey(hwnd_, id, static_cast<UINT>(modifiers), static_cast<UINT>(key)) != FALSE;
}

void Win32Window::unregisterHotKey(int id) {
    UnregisterHotKey(hwnd_, id);
}

int Win32Window::outerWidth() const {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    return r.right - r.left;
}

int Win32Window::outerHeight() const {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    return r.bottom - r.top;
}

void Win32Window::move(int x, int y) {
    SetWindowPos(hwnd_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::show(bool maximized) {
    ShowWindow(hwnd_, maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    SetForegroundWindow(hwnd_);
    SetActiveWindow(hwnd_);
}

bool Win32Window::isActive() const {
    return GetActiveWindow() == hwnd_;
}

void Win32Window::closeMenus() {
    EndMenu();
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) handleMessage(msg);
}

void handleMessage(MSG& msg) {
    HWND active = GetActiveWindow();
    if (active != nullptr && IsDialogMessageW(active, &msg)) return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

void Win32Window::runInTurn(int modifiers, int key, std::function<bool()> inUse,
                            std::function<void()> command) {
    turns.add(hwnd_, static_cast<UINT>(modifiers), static_cast<UINT>(key), std::move(inUse),
              std::move(command));
}

// ---- The window procedure -------------------------------------------------------------------

LRESULT CALLBACK Win32Window::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        static_cast<Win32Window*>(create->lpCreateParams)->hwnd_ = hwnd;
    }
    auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    return self->handle(message, wParam, lParam);
}

// A notification of one of the window's edit fields: handed to its box.
bool Win32Window::editNotification(WPARAM wParam, LPARAM lParam) {
    const auto found = edits_.find(reinterpret_cast<HWND>(lParam));
    if (found == edits_.end()) return false;
    switch (HIWORD(wParam)) {
        case EN_SETFOCUS:
            found->second->onFocusIn();
            events_.onControlFocus();
            break;
        case EN_KILLFOCUS:
            found->second->onFocusOut();
            break;
        case EN_CHANGE:
            found->second->onChange();
            break;
        default:
            break;
    }
    return true;
}

LRESULT Win32Window::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (lParam != 0 && editNotification(wParam, lParam)) return 0;
            // The dialog navigation sends Enter as IDOK; the kit's own ids lie above it.
            if (LOWORD(wParam) == IDOK) {
                events_.onDefaultCommand();
            } else {
                events_.onCommand(LOWORD(wParam));
            }
            return 0;
        case WM_HOTKEY:
            events_.onHotKey(static_cast<int>(wParam));
            return 0;
        case kPressesPlaced:
            turns.takeUpPlaced();
            return 0;
        case WM_ACTIVATE:
            events_.onActivate(LOWORD(wParam) != WA_INACTIVE);
            break;  // the default handling gives the window the keyboard focus
        case WM_SETFOCUS:
            events_.onKeyboardFocus();
            return 0;
        case WM_SIZE:
            events_.onSize(sizeState(wParam, hwnd_));
            return 0;
        case WM_CLOSE:
            events_.onClose();
            return 0;
        case WM_TIMER:
            events_.onTimer(static_cast<int>(wParam));
            return 0;
        case WM_CTLCOLORSTATIC: {
            auto dc = reinterpret_cast<HDC>(wParam);
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->hwndFrom == statusBar_ && header->code == NM_CLICK) {
                const auto* mouse = reinterpret_cast<const NMMOUSE*>(lParam);
                events_.onStatusClick(static_cast<int>(mouse->dwItemSpec));
                return TRUE;
            }
            break;
        }
        case kNotifyMessage:
            if (LOWORD(lParam) == WM_LBUTTONDOWN) events_.onNotifyIconClick();
            return 0;
        default:
            break;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

}  // namespace kit::win32
