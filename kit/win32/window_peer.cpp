#include "kit/win32/window_peer.hpp"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <optional>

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
    // No tooltip control of the window's own is made: no definition gives a control or a menu item
    // a tooltip of the window's, so one would never show, and the tooltip look goes unused.
}

Win32Window::~Win32Window() {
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

namespace {

// A key release that comes after the press of a hot key: of its own key or of a modifier that
// the press needed. Everything ahead of the first one was typed before the hot key (or while its
// keys were held).
bool releasesHotKey(const MSG& msg, UINT modifiers, UINT key) {
    if (msg.message != WM_KEYUP && msg.message != WM_SYSKEYUP) return false;
    const WPARAM released = msg.wParam;
    return released == key || ((modifiers & MOD_ALT) && released == VK_MENU) ||
           ((modifiers & MOD_CONTROL) && released == VK_CONTROL) ||
           ((modifiers & MOD_SHIFT) && released == VK_SHIFT);
}

// A menu, or the moving or sizing of a window, runs a loop of its own that takes the input it
// needs: the pass must not take it away from under that loop.
bool inModalLoop() {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetCurrentThreadId(), &info) &&
           (info.flags & (GUI_INMENUMODE | GUI_INMOVESIZE)) != 0;
}

}  // namespace

// The hot-key event is a posted message, and the queue hands posted messages out before input:
// keys and clicks made just ahead of the hot key may still wait, and so may the characters of a
// key already taken (its translation posts them, behind the hot key). All are handled first, in
// the order they were made, so that the command sees what was done before it. The first release
// of the hot key's keys marks its place among them: it is taken out and handled after the
// command, and whatever follows it stays queued.
// One range from the keyboard's first message to the mouse's last is asked for: the queue keeps
// its order only within the range of one peek, and the input kind is no choice, for Wine answers
// it with nothing as soon as a message sent from elsewhere came in meanwhile. The messages posted
// within that range (the timers' among them) are handled as the event loop handles them. A click
// on the window's frame, title bar or menu bar lies below the range and waits: handled here, it
// would start a loop of the window system's own inside the hot key. Nor is anything taken while
// such a loop runs already.
void Win32Window::runAfterKeysAhead(int modifiers, int key, const std::function<void()>& command) {
    std::optional<MSG> release;
    MSG msg;
    while (!inModalLoop() && PeekMessageW(&msg, nullptr, WM_KEYFIRST, WM_MOUSELAST, PM_REMOVE)) {
        if (releasesHotKey(msg, static_cast<UINT>(modifiers), static_cast<UINT>(key))) {
            release = msg;
            break;
        }
        handleMessage(msg);
    }
    // The hot key's own key press never reaches a window, so the default handling would take an
    // Alt release that follows for a tap of Alt alone and put the menu bar into keyboard mode,
    // where the next keys go. Tell it that another key went down with Alt, after the Alt press.
    if (modifiers & MOD_ALT) DefWindowProcW(hwnd_, WM_SYSKEYDOWN, static_cast<WPARAM>(key), 1 << 29);
    command();
    if (release) handleMessage(*release);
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
