#include "kit/win32/window_peer.hpp"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>

#include "kit/win32/graphics.hpp"
#include "kit/win32/win32_platform.hpp"

namespace kit::win32 {

namespace {

constexpr UINT kNotifyMessage = WM_APP + 1;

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
    // The window's own tooltips (its controls' and its menu's): made, though no control has a text.
    const DWORD tipStyle = WS_POPUP | TTS_ALWAYSTIP | (spec.tooltipBalloon ? TTS_BALLOON : 0);
    controlTips_ =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, tipStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, instance(), nullptr);
    menuTips_ =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, tipStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, instance(), nullptr);
    if (controlTips_ != nullptr && spec.tooltipBackColour)
        SendMessageW(controlTips_, TTM_SETTIPBKCOLOR,
                     RGB(spec.tooltipRed, spec.tooltipGreen, spec.tooltipBlue), 0);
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
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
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
            events_.onCommand(LOWORD(wParam));
            return 0;
        case WM_HOTKEY:
            // The hot key's own key never reaches a window, so the default handling would take the
            // Alt release that follows for a tap of Alt alone and put the menu bar into keyboard
            // mode, where the next keys go. Tell it that another key went down with Alt.
            if (LOWORD(lParam) & MOD_ALT) DefWindowProcW(hwnd_, WM_SYSKEYDOWN, HIWORD(lParam), 1 << 29);
            events_.onHotKey(static_cast<int>(wParam));
            return 0;
        case WM_ACTIVATE:
            events_.onActivate(LOWORD(wParam) != WA_INACTIVE);
            break;  // the default handling gives the window the keyboard focus
        case WM_SETFOCUS:
            events_.onKeyboardFocus();
            return 0;
        case WM_SIZE:
            events_.onSize();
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
