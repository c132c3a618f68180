#include "kit/win32/win32_platform.hpp"

#include <commctrl.h>
#include <ole2.h>
#include <olectl.h>
#include <shellapi.h>

#include <algorithm>
#include <vector>

#include "kit/utf.hpp"

namespace kit::win32 {

namespace {

constexpr UINT kNotifyMessage = WM_APP + 1;

std::map<HWND, EditEvents*>& editEvents() {
    static std::map<HWND, EditEvents*> events;
    return events;
}

// Character height of a font: its points times the screen's vertical dots per inch over 72, cut.
HFONT makeFont(const std::string& face, int points) {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    const int height = points * dpi / 72;
    return CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, wide(face).c_str());
}

HINSTANCE instance() {
    return GetModuleHandleW(nullptr);
}

// A file name made full against the current directory. A bare name given to LoadImageW is
// searched for, under Wine in the program's folder first, and must not be found there.
std::wstring inCurrentDirectory(const std::wstring& name) {
    std::wstring full(MAX_PATH, L'\0');
    const DWORD length = GetFullPathNameW(name.c_str(), MAX_PATH, full.data(), nullptr);
    if (length == 0 || length >= MAX_PATH) return {};
    full.resize(length);
    return full;
}

// An icon resource of the name, else the file in the current directory at the standard size.
HICON loadIconNamed(const std::string& name) {
    if (name.empty()) return nullptr;
    const std::wstring wname = wide(name);
    if (HICON icon =
            static_cast<HICON>(LoadImageW(instance(), wname.c_str(), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE)))
        return icon;
    const std::wstring file = inCurrentDirectory(wname);
    if (file.empty()) return nullptr;
    return static_cast<HICON>(
        LoadImageW(nullptr, file.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
}

// A picture file in any format the system's picture loader reads. The loader's library is loaded
// only for a picture that is no bitmap file: loaded at start it costs a good part of the start-up.
HBITMAP loadPictureFile(const std::wstring& path) {
    using LoadPicturePath = HRESULT(WINAPI*)(LPOLESTR, LPUNKNOWN, DWORD, OLE_COLOR, REFIID, LPVOID*);
    static const auto loadPicturePath = [] {
        HMODULE library = LoadLibraryW(L"oleaut32.dll");
        FARPROC proc = library != nullptr ? GetProcAddress(library, "OleLoadPicturePath") : nullptr;
        return reinterpret_cast<LoadPicturePath>(reinterpret_cast<void (*)()>(proc));
    }();
    if (loadPicturePath == nullptr) return nullptr;
    IPicture* picture = nullptr;
    std::wstring full = path;
    if (FAILED(loadPicturePath(full.data(), nullptr, 0, 0, IID_IPicture, reinterpret_cast<void**>(&picture))))
        return nullptr;
    HBITMAP copy = nullptr;
    OLE_HANDLE handle = 0;
    short type = 0;
    if (SUCCEEDED(picture->get_Type(&type)) && type == PICTYPE_BITMAP &&
        SUCCEEDED(picture->get_Handle(&handle)))
        copy = static_cast<HBITMAP>(CopyImage(reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(handle)),
                                              IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    picture->Release();
    return copy;
}

HBITMAP loadPicture(const std::string& name) {
    if (name.empty()) return nullptr;
    const std::wstring wname = wide(name);
    if (HBITMAP bitmap = static_cast<HBITMAP>(LoadImageW(instance(), wname.c_str(), IMAGE_BITMAP, 0, 0, 0)))
        return bitmap;
    const std::wstring file = inCurrentDirectory(wname);
    if (file.empty()) return nullptr;
    if (HBITMAP bitmap =
            static_cast<HBITMAP>(LoadImageW(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)))
        return bitmap;
    return loadPictureFile(file);
}

// The picture on the button face: every pixel of the top-left pixel's colour shows the face.
HBITMAP faceBitmap(HBITMAP picture, int boxWidth, int boxHeight) {
    BITMAP info{};
    GetObjectW(picture, sizeof info, &info);
    HDC screen = GetDC(nullptr);
    HDC source = CreateCompatibleDC(screen);
    HDC target = CreateCompatibleDC(screen);
    HBITMAP result = CreateCompatibleBitmap(screen, boxWidth, boxHeight);
    HGDIOBJ oldSource = SelectObject(source, picture);
    HGDIOBJ oldTarget = SelectObject(target, result);
    RECT all{0, 0, boxWidth, boxHeight};
    FillRect(target, &all, GetSysColorBrush(COLOR_BTNFACE));
    // The picture keeps its own size: centred in the image box, cut where it is larger.
    const int width = std::min<int>(info.bmWidth, boxWidth);
    const int height = std::min<int>(info.bmHeight, boxHeight);
    const int sx = (info.bmWidth - width) / 2, sy = (info.bmHeight - height) / 2;
    const int dx = (boxWidth - width) / 2, dy = (boxHeight - height) / 2;
    const COLORREF transparent = GetPixel(source, 0, 0);
    TransparentBlt(target, dx, dy, width, height, source, sx, sy, width, height, transparent);
    SelectObject(source, oldSource);
    SelectObject(target, oldTarget);
    DeleteDC(source);
    DeleteDC(target);
    ReleaseDC(nullptr, screen);
    return result;
}

// ---- Controls -------------------------------------------------------------------------------

class Win32Label final : public LabelPeer {
public:
    Win32Label(HWND parent, const ControlPlace& place, const std::u16string& text) {
        hwnd_ = CreateWindowExW(0, L"STATIC", wide(text).c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT, place.x,
                                place.y, place.width, place.height, parent, nullptr, instance(), nullptr);
        font_ = makeFont(place.fontFace, place.fontPoints);
        SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    }
    ~Win32Label() override { DeleteObject(font_); }
    void setText(const std::u16string& text) override {
        SetWindowTextW(hwnd_, wide(text).c_str());
        RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }

private:
    HWND hwnd_;
    HFONT font_;
};

class Win32Edit final : public EditPeer {
public:
    Win32Edit(HWND parent, const ControlPlace& place, EditEvents& events) {
        hwnd_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_RIGHT | ES_AUTOHSCROLL, place.x,
                                place.y, place.width, place.height, parent, nullptr, instance(), nullptr);
        font_ = makeFont(place.fontFace, place.fontPoints);
        SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        editEvents()[hwnd_] = &events;
    }
    ~Win32Edit() override {
        editEvents().erase(hwnd_);
        DeleteObject(font_);
    }
    std::u16string text() const override {
        const int length = GetWindowTextLengthW(hwnd_);
        std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
        const int got = GetWindowTextW(hwnd_, buffer.data(), length + 1);
        return fromWide(buffer.data(), static_cast<std::size_t>(std::max(got, 0)));
    }
    void setText(const std::u16string& text) override { SetWindowTextW(hwnd_, wide(text).c_str()); }
    Selection selection() const override {
        DWORD start = 0, end = 0;
        SendMessageW(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {static_cast<int>(start), static_cast<int>(end)};
    }
    void setSelection(int start, int end) override {
        SendMessageW(hwnd_, EM_SETSEL, WPARAM(start), LPARAM(end));
    }
    bool hasFocus() const override { return GetFocus() == hwnd_; }
    void setFocus() override { SetFocus(hwnd_); }

private:
    HWND hwnd_;
    HFONT font_;
};

class Win32StatusBar final : public StatusBarPeer {
public:
    Win32StatusBar(HWND parent, bool top) : parent_(parent) {
        hwnd_ = CreateWindowExW(0, STATUSCLASSNAMEW, L"",
                                WS_CHILD | WS_VISIBLE | SBARS_TOOLTIPS | (top ? CCS_TOP : CCS_BOTTOM), 0, 0,
                                0, 0, parent, nullptr, instance(), nullptr);
    }
    ~Win32StatusBar() override {
        if (font_ != nullptr) DeleteObject(font_);
    }
    void setEdges(const std::vector<int>& edges) override {
        SendMessageW(hwnd_, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    }
    void setText(int index, const std::u16string& text, StatusBorder border) override {
        SendMessageW(hwnd_, SB_SETTEXTW, static_cast<WPARAM>(index) | drawType(border),
                     reinterpret_cast<LPARAM>(wide(text).c_str()));
    }
    StatusBorder border(int index) const override {
        const auto type = HIWORD(SendMessageW(hwnd_, SB_GETTEXTLENGTHW, static_cast<WPARAM>(index), 0));
        if (type & (SBT_NOBORDERS >> 8)) return StatusBorder::None;
        if (type & (SBT_POPOUT >> 8)) return StatusBorder::Raised;
        return StatusBorder::Sunken;
    }
    void setTooltip(int index, const std::u16string& tip) override {
        SendMessageW(hwnd_, SB_SETTIPTEXTW, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(wide(tip).c_str()));
    }
    void setFont(const std::string& face, int points) override {
        HFONT old = font_;
        font_ = makeFont(face, points);
        SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
        if (old != nullptr) DeleteObject(old);
    }
    void moveToBottom() override { SendMessageW(hwnd_, WM_SIZE, 0, 0); }
    HWND hwnd() const { return hwnd_; }

private:
    static WPARAM drawType(StatusBorder border) {
        switch (border) {
            case StatusBorder::None:
                return SBT_NOBORDERS;
            case StatusBorder::Raised:
                return SBT_POPOUT;
            case StatusBorder::Sunken:
                break;
        }
        return 0;
    }
    HWND parent_;
    HWND hwnd_;
    HFONT font_ = nullptr;
};

class Win32Toolbar final : public ToolbarPeer {
public:
    Win32Toolbar(HWND parent, const ToolbarSpec& spec) {
        DWORD style = WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS | (spec.bottom ? CCS_BOTTOM : CCS_TOP);
        if (spec.flat) style |= TBSTYLE_FLAT;
        if (spec.captionsRight) style |= TBSTYLE_LIST;
        hwnd_ = CreateWindowExW(spec.border ? WS_EX_CLIENTEDGE : 0, TOOLBARCLASSNAMEW, L"", style, 0, 0, 0, 0,
                                parent, nullptr, instance(), nullptr);
        SendMessageW(hwnd_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
        font_ = makeFont(spec.fontFace, spec.fontPoints);
        SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    }
    ~Win32Toolbar() override {
        DeleteObject(font_);
        for (HBITMAP bitmap : bitmaps_) DeleteObject(bitmap);
    }
    void addButtons(const std::vector<ToolButtonSpec>& buttons) override {
        std::vector<TBBUTTON> entries;
        std::vector<std::wstring> captions;
        captions.reserve(buttons.size());
        for (const ToolButtonSpec& spec : buttons) {
            int image = I_IMAGENONE;
            if (HBITMAP picture = loadPicture(spec.picture)) {
                HBITMAP face = faceBitmap(picture, imageWidth_, imageHeight_);
                DeleteObject(picture);
                bitmaps_.push_back(face);
                TBADDBITMAP add{nullptr, reinterpret_cast<UINT_PTR>(face)};
                image =
                    static_cast<int>(SendMessageW(hwnd_, TB_ADDBITMAP, 1, reinterpret_cast<LPARAM>(&add)));
            }
            captions.push_back(wide(spec.caption));
            TBBUTTON entry{};
            entry.iBitmap = image;
            entry.idCommand = spec.id;
            entry.fsState = TBSTATE_ENABLED;
            entry.fsStyle = BTNS_BUTTON;
            entries.push_back(entry);
        }
        for (std::size_t i = 0; i < entries.size(); ++i)
            entries[i].iString = reinterpret_cast<INT_PTR>(captions[i].c_str());
        SendMessageW(hwnd_, TB_ADDBUTTONSW, entries.size(), reinterpret_cast<LPARAM>(entries.data()));
        // A button size sent before the buttons exist is overridden, so it goes again now, but
        // never below what picture and caption need: a smaller button would clip the caption.
        const auto needed = static_cast<DWORD>(SendMessageW(hwnd_, TB_GETBUTTONSIZE, 0, 0));
        const int width = std::max<int>(buttonWidth_, LOWORD(needed));
        const int height = std::max<int>(buttonHeight_, HIWORD(needed));
        SendMessageW(hwnd_, TB_SETBUTTONSIZE, 0, MAKELPARAM(width, height));
    }
    void setButtonSize(int width, int height) override {
        buttonWidth_ = width;
        buttonHeight_ = height;
        SendMessageW(hwnd_, TB_SETBUTTONSIZE, 0, MAKELPARAM(width, height));
    }
    void setImageSize(int width, int height) override {
        imageWidth_ = width;
        imageHeight_ = height;
        SendMessageW(hwnd_, TB_SETBITMAPSIZE, 0, MAKELPARAM(width, height));
    }
    void enableButton(int id, bool enabled) override {
        SendMessageW(hwnd_, TB_ENABLEBUTTON, static_cast<WPARAM>(id), MAKELPARAM(enabled ? TRUE : FALSE, 0));
    }
    void autoSize() override { SendMessageW(hwnd_, TB_AUTOSIZE, 0, 0); }

private:
    HWND hwnd_;
    HFONT font_;
    int buttonWidth_ = 0, buttonHeight_ = 0, imageWidth_ = 16, imageHeight_ = 15;
    std::vector<HBITMAP> bitmaps_;
};

// ---- Window ---------------------------------------------------------------------------------

class Win32Window final : public WindowPeer {
public:
    Win32Window(const WindowSpec& spec, WindowEvents& events);
    ~Win32Window() override;

    std::unique_ptr<LabelPeer> createLabel(const ControlPlace& place, const std::u16string& text) override {
        return std::make_unique<Win32Label>(hwnd_, place, text);
    }
    std::unique_ptr<EditPeer> createEdit(const ControlPlace& place, EditEvents& events) override {
        return std::make_unique<Win32Edit>(hwnd_, place, events);
    }
    std::unique_ptr<StatusBarPeer> createStatusBar(bool top) override {
        auto bar = std::make_unique<Win32StatusBar>(hwnd_, top);
        statusBar_ = bar->hwnd();
        return bar;
    }
    std::unique_ptr<ToolbarPeer> createToolbar(const ToolbarSpec& spec) override {
        return std::make_unique<Win32Toolbar>(hwnd_, spec);
    }
    void setMenu(const std::vector<MenuEntry>& popups) override;
    void addNotifyIcon(const std::string& icon, const std::u16string& tooltip) override;
    void removeNotifyIcon() override;
    void startTimer(int id, int intervalMs) override {
        SetTimer(hwnd_, static_cast<UINT_PTR>(id), static_cast<UINT>(intervalMs), nullptr);
    }
    bool registerHotKey(int id, int modifiers, int key) override {
        return RegisterHotKey(hwnd_, id, static_cast<UINT>(modifiers), static_cast<UINT>(key)) != FALSE;
    }
    void unregisterHotKey(int id) override { UnregisterHotKey(hwnd_, id); }
    int outerWidth() const override {
        RECT r{};
        GetWindowRect(hwnd_, &r);
        return r.right - r.left;
    }
    int outerHeight() const override {
        RECT r{};
        GetWindowRect(hwnd_, &r);
        return r.bottom - r.top;
    }
    void move(int x, int y) override {
        SetWindowPos(hwnd_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void show(bool maximized) override {
        ShowWindow(hwnd_, maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
        SetForegroundWindow(hwnd_);
        SetActiveWindow(hwnd_);
    }
    bool isActive() const override { return GetActiveWindow() == hwnd_; }
    void closeMenus() override {
        EndMenu();
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }

private:
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    WindowEvents& events_;
    HWND hwnd_ = nullptr;
    HWND statusBar_ = nullptr;
    HMENU menu_ = nullptr;
    bool notifyIcon_ = false;
    HICON notifyIconHandle_ = nullptr;
    HWND controlTips_ = nullptr;
    HWND menuTips_ = nullptr;
};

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
    if (hwnd_ == nullptr) {
        MessageBoxW(nullptr, L"Window Creation Failed!", L"Error!",
                    MB_OK | MB_ICONEXCLAMATION | MB_SYSTEMMODAL);
        ExitProcess(1);
    }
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

LRESULT Win32Window::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            const auto control = reinterpret_cast<HWND>(lParam);
            if (control != nullptr) {
                const auto found = editEvents().find(control);
                if (found != editEvents().end()) {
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
                    return 0;
                }
            }
            events_.onCommand(LOWORD(wParam));
            return 0;
        }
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

}  // namespace

// ---- Platform -------------------------------------------------------------------------------

std::wstring wide(std::string_view utf8) {
    return wide(toUtf16(utf8));
}

std::wstring wide(const std::u16string& utf16) {
    return std::wstring(utf16.begin(), utf16.end());
}

std::u16string fromWide(const wchar_t* text, std::size_t length) {
    return std::u16string(text, text + length);
}

Win32Platform::Win32Platform() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    OleInitialize(nullptr);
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
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        HWND active = GetActiveWindow();
        if (active != nullptr && IsDialogMessageW(active, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void Win32Platform::exitProcess(int code) {
    ExitProcess(static_cast<UINT>(code));
}

}  // namespace kit::win32
