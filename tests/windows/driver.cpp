#include "tests/windows/driver.hpp"

#include <commctrl.h>

#include <cstdint>
#include <thread>
#include <utility>

namespace driver {
namespace {

// A hung target must fail the test, not hang it.
constexpr UINT kSendTimeoutMs = 2000;

std::runtime_error lastError(std::string_view what) {
    return std::runtime_error(std::string(what) + " failed, error " + std::to_string(GetLastError()));
}

LRESULT sendTo(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(hwnd, message, wParam, lParam, SMTO_ABORTIFHUNG, kSendTimeoutMs, &result)) {
        throw lastError("SendMessageTimeoutW(" + std::to_string(message) + ")");
    }
    return static_cast<LRESULT>(result);
}

// Common-control messages carry pointers that the window system does not copy between
// processes, so their buffers must live in the target's address space.
class RemoteBuffer {
public:
    RemoteBuffer(HWND target, size_t bytes) : size_(bytes) {
        DWORD pid = 0;
        GetWindowThreadProcessId(target, &pid);
        process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
        if (!process_) throw lastError("OpenProcess");
        address_ = VirtualAllocEx(process_, nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        if (!address_) {
            CloseHandle(process_);
            throw lastError("VirtualAllocEx");
        }
    }
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;
    ~RemoteBuffer() {
        VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
        CloseHandle(process_);
    }

    LPARAM param() const { return reinterpret_cast<LPARAM>(address_); }

    void read(void* into, size_t bytes, size_t offset = 0) const {
        SIZE_T got = 0;
        if (offset + bytes > size_ ||
            !ReadProcessMemory(process_, static_cast<char*>(address_) + offset, into, bytes, &got) ||
            got != bytes) {
            throw lastError("ReadProcessMemory");
        }
    }
    void write(const void* from, size_t bytes) const {
        SIZE_T put = 0;
        if (bytes > size_ || !WriteProcessMemory(process_, address_, from, bytes, &put) || put != bytes) {
            throw lastError("WriteProcessMemory");
        }
    }
    template <class T>
    T read() const {
        T value{};
        read(&value, sizeof value);
        return value;
    }
    std::wstring readText(size_t chars, size_t offset = 0) const {
        std::wstring text(chars, L'\0');
        read(text.data(), chars * sizeof(wchar_t), offset);
        return text.substr(0, text.find(L'\0'));
    }

private:
    HANDLE process_ = nullptr;
    void* address_ = nullptr;
    size_t size_ = 0;
};

bool sameIgnoringCase(std::wstring_view a, std::wstring_view b) {
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()),
                                TRUE) == CSTR_EQUAL;
}

void send(std::vector<INPUT>& inputs) {
    const UINT count = static_cast<UINT>(inputs.size());
    if (SendInput(count, inputs.data(), sizeof(INPUT)) != count) throw lastError("SendInput");
}

// The smallest normalised value that lands on pixel p, both for Windows (dx * size >> 16) and
// for Wine (MulDiv(dx, size, 65535)).
LONG normalised(LONG p, int size) {
    return static_cast<LONG>((static_cast<std::int64_t>(p) * 65536 + size - 1) / size);
}

// Top-level windows by class (empty: any) and process (0: any). Nothing here may throw: an
// exception must not unwind through EnumWindows.
std::vector<HWND> topLevels(std::wstring_view wantedClass, DWORD processId) {
    struct Search {
        std::wstring_view className;
        DWORD processId;
        std::vector<HWND> found;
    } search{wantedClass, processId, {}};
    EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(param);
            DWORD pid = 0;
            GetWindowThreadProcessId(hwnd, &pid);
            if (s.processId && pid != s.processId) return TRUE;
            if (!s.className.empty() && className(hwnd) != s.className) return TRUE;
            s.found.push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Held down from a program's start until its X focus hand-over takes the keyboard state from X
// (see Process). No program here uses it, and Wine maps it to an X key code, so the hand-over
// covers it; SendInput of it reaches no control that acts on it.
constexpr WORD kWitnessKey = VK_F24;
// The process whose start pressed the witness, until its release has been seen.
DWORD witnessFor = 0;

bool witnessDown() {
    return (GetAsyncKeyState(kWitnessKey) & 0x8000) != 0;
}

void sendKey(WORD virtualKey, bool up) {
    INPUT in = keyInput(virtualKey, up);
    SendInput(1, &in, sizeof in);
}

// On the bottom right corner, where no window of the tests shows at the start: a window mapped
// under the pointer takes the keyboard state once more when the pointer enters it, and that could
// release the witness before the X focus has come.
void parkPointer() {
    const POINT corner{GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1};
    POINT at{};
    if (GetCursorPos(&at) && at.x == corner.x && at.y == corner.y) return;
    SetCursorPos(corner.x, corner.y);
}

// The window system keeps a top-level window's title itself, so reading it neither sends a
// message nor fails when the window is just going away.
std::wstring titleOf(HWND hwnd) {
    std::wstring title(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    title.resize(static_cast<size_t>(GetWindowTextW(hwnd, title.data(), static_cast<int>(title.size()))));
    return title;
}

}  // namespace

std::vector<HWND> visibleTopLevels(std::wstring_view wantedClass, DWORD processId) {
    std::vector<HWND> found = topLevels(wantedClass, processId);
    std::erase_if(found, [](HWND hwnd) { return !IsWindowVisible(hwnd); });
    return found;
}

// ---- Waiting ---------------------------------------------------------------------------------

bool pollUntil(const std::function<bool()>& cond, Millis timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (cond()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(10ms);
    }
}

void waitUntil(const std::function<bool()>& cond, std::string_view what, Millis timeout) {
    if (!pollUntil(cond, timeout)) {
        throw Timeout("timed out after " + std::to_string(timeout.count()) + " ms waiting for " +
                      std::string(what));
    }
}

bool holdsFor(const std::function<bool()>& cond, Millis duration) {
    return !pollUntil([&] { return !cond(); }, duration);
}

// ---- Text and paths --------------------------------------------------------------------------

std::wstring widen(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    std::wstring out(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)),
                     L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), static_cast<int>(out.size()));
    return out;
}

std::string narrow(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    const int size = static_cast<int>(utf16.size());
    std::string out(static_cast<size_t>(
                        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr)),
                    '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, out.data(), static_cast<int>(out.size()), nullptr,
                        nullptr);
    return out;
}

std::wstring winePath(std::string_view unixPath) {
    std::wstring path = L"Z:" + widen(unixPath);
    for (wchar_t& c : path) {
        if (c == L'/') c = L'\\';
    }
    return path;
}

// ---- Processes -------------------------------------------------------------------------------

Process Process::launch(const std::wstring& exe, const std::wstring& workDir, const std::wstring& arguments) {
    std::wstring commandLine = L"\"" + exe + L"\"";
    if (!arguments.empty()) commandLine += L" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    Process process;
    parkPointer();
    sendKey(kWitnessKey, false);
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, workDir.c_str(),
                        &startup, &process.info_)) {
        const auto error = lastError("CreateProcessW(" + narrow(exe) + ")");
        sendKey(kWitnessKey, true);
        throw error;
    }
    witnessFor = process.id();
    return process;
}

Process::Process(Process&& other) noexcept : info_(std::exchange(other.info_, {})) {}

Process& Process::operator=(Process&& other) noexcept {
    if (this != &other) {
        terminate();
        release();
        info_ = std::exchange(other.info_, {});
    }
    return *this;
}

Process::~Process() {
    terminate();
    release();
}

void Process::release() noexcept {
    if (witnessFor != 0 && witnessFor == id()) {
        if (witnessDown()) sendKey(kWitnessKey, true);  // no hand-over came: let go of it
        witnessFor = 0;
    }
    if (info_.hThread) CloseHandle(info_.hThread);
    if (info_.hProcess) CloseHandle(info_.hProcess);
    info_ = {};
}

bool Process::running() const {
    return info_.hProcess && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
}

HWND Process::waitWindow(std::wstring_view title, Millis timeout) const {
    HWND found = nullptr;
    bool ended = false;
    waitUntil(
        [&] {
            found = findTopLevel(L"", title, id());
            ended = !found && !running();
            return found || ended;
        },
        "the window \"" + narrow(title) + "\"", timeout);
    if (ended) {
        DWORD code = 0;
        GetExitCodeProcess(info_.hProcess, &code);
        throw std::runtime_error("the process ended with code " + std::to_string(code) +
                                 " before its window \"" + narrow(title) + "\" showed");
    }
    if (witnessFor == id()) {
        waitUntil([] { return !witnessDown(); }, "the X focus to reach the window \"" + narrow(title) + "\"",
                  timeout);
        witnessFor = 0;
    }
    return found;
}

DWORD Process::waitExit(Millis timeout) const {
    if (WaitForSingleObject(info_.hProcess, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) {
        throw Timeout("timed out after " + std::to_string(timeout.count()) + " ms waiting for process " +
                      std::to_string(id()) + " to end");
    }
    DWORD code = 0;
    GetExitCodeProcess(info_.hProcess, &code);
    return code;
}

void Process::terminate() {
    if (!running()) return;
    TerminateProcess(info_.hProcess, 1);
    WaitForSingleObject(info_.hProcess, 5000);
}

// ---- Windows and controls --------------------------------------------------------------------

HWND findTopLevel(std::wstring_view wantedClass, std::wstring_view title, DWORD processId) {
    for (HWND hwnd : topLevels(wantedClass, processId)) {
        if (IsWindowVisible(hwnd) && titleOf(hwnd) == title) return hwnd;
    }
    return nullptr;
}

std::wstring className(HWND hwnd) {
    wchar_t name[256] = {};
    GetClassNameW(hwnd, name, 256);
    return name;
}

std::wstring windowText(HWND hwnd) {
    const auto length = static_cast<size_t>(sendTo(hwnd, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(length + 1, L'\0');
    const auto got =
        static_cast<size_t>(sendTo(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    text.resize(got);
    return text;
}

DWORD threadOf(HWND hwnd) {
    return GetWindowThreadProcessId(hwnd, nullptr);
}

namespace {
GUITHREADINFO guiThreadInfo(HWND hwnd) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(threadOf(hwnd), &info)) return {};
    return info;
}
}  // namespace

HWND focusOf(HWND hwnd) {
    return guiThreadInfo(hwnd).hwndFocus;
}

HWND activeOf(HWND hwnd) {
    return guiThreadInfo(hwnd).hwndActive;
}

bool inModalLoop(HWND hwnd, DWORD guiFlags) {
    return (guiThreadInfo(hwnd).flags & guiFlags) != 0;
}

Control describe(HWND hwnd) {
    Control c;
    c.hwnd = hwnd;
    c.className = className(hwnd);
    c.text = windowText(hwnd);
    GetWindowRect(hwnd, &c.rect);
    MapWindowPoints(nullptr, GetAncestor(hwnd, GA_PARENT), reinterpret_cast<POINT*>(&c.rect), 2);
    c.id = GetDlgCtrlID(hwnd);
    c.style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    c.exStyle = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
    c.visible = IsWindowVisible(hwnd);
    c.enabled = IsWindowEnabled(hwnd);
    return c;
}

std::vector<Control> children(HWND parent) {
    std::vector<Control> all;
    for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) all.push_back(describe(h));
    return all;
}

HWND child(HWND parent, std::wstring_view wantedClass, int index) {
    for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (sameIgnoringCase(className(h), wantedClass) && index-- == 0) return h;
    }
    return nullptr;
}

RECT clientRectOnScreen(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::optional<POINT> framePoint(HWND window, LRESULT hitCode) {
    RECT outer{};
    GetWindowRect(window, &outer);
    for (LONG y = outer.top; y < outer.top + 40; y += 2) {
        for (LONG x = outer.right - 1; x > outer.right - 120; x -= 2) {
            if (SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == hitCode) return POINT{x, y};
        }
    }
    return std::nullopt;
}

bool hotKeyHeld(UINT modifiers, UINT virtualKey) {
    if (!RegisterHotKey(nullptr, 1, modifiers, virtualKey)) return true;
    UnregisterHotKey(nullptr, 1);
    return false;
}

Selection selection(HWND edit) {
    const auto packed = static_cast<DWORD>(sendTo(edit, EM_GETSEL, 0, 0));
    return {LOWORD(packed), HIWORD(packed)};
}

// ---- Status bar and toolbar ------------------------------------------------------------------

std::vector<int> statusParts(HWND bar) {
    const auto count = static_cast<size_t>(sendTo(bar, SB_GETPARTS, 0, 0));
    std::vector<int> edges(count);
    if (count == 0) return edges;
    RemoteBuffer buffer(bar, count * sizeof(int));
    sendTo(bar, SB_GETPARTS, count, buffer.param());
    buffer.read(edges.data(), count * sizeof(int));
    return edges;
}

std::wstring statusText(HWND bar, int part) {
    const auto wParam = static_cast<WPARAM>(part);
    const size_t length = LOWORD(static_cast<DWORD>(sendTo(bar, SB_GETTEXTLENGTHW, wParam, 0)));
    RemoteBuffer buffer(bar, (length + 1) * sizeof(wchar_t));
    sendTo(bar, SB_GETTEXTW, wParam, buffer.param());
    return buffer.readText(length + 1);
}

std::wstring statusTip(HWND bar, int part) {
    constexpr size_t kChars = INFOTIPSIZE;
    RemoteBuffer buffer(bar, kChars * sizeof(wchar_t));
    sendTo(bar, SB_GETTIPTEXTW, MAKEWPARAM(part, kChars), buffer.param());
    return buffer.readText(kChars);
}

int statusDrawType(HWND bar, int part) {
    return HIWORD(static_cast<DWORD>(sendTo(bar, SB_GETTEXTLENGTHW, static_cast<WPARAM>(part), 0)));
}

RECT statusPartRect(HWND bar, int part) {
    RemoteBuffer buffer(bar, sizeof(RECT));
    sendTo(bar, SB_GETRECT, static_cast<WPARAM>(part), buffer.param());
    return buffer.read<RECT>();
}

std::vector<ToolButton> toolButtons(HWND toolbar) {
    const auto count = static_cast<WPARAM>(sendTo(toolbar, TB_BUTTONCOUNT, 0, 0));
    std::vector<ToolButton> buttons;
    constexpr size_t kChars = 256;
    RemoteBuffer buffer(toolbar, kChars * sizeof(wchar_t));
    for (WPARAM i = 0; i < count; ++i) {
        ToolButton b;
        sendTo(toolbar, TB_GETBUTTON, i, buffer.param());
        const auto raw = buffer.read<TBBUTTON>();
        b.command = raw.idCommand;
        b.state = raw.fsState;
        b.style = raw.fsStyle;
        sendTo(toolbar, TB_GETITEMRECT, i, buffer.param());
        b.rect = buffer.read<RECT>();
        const auto command = static_cast<WPARAM>(b.command);
        const auto length = sendTo(toolbar, TB_GETBUTTONTEXTW, command, 0);
        if (length > 0 && static_cast<size_t>(length) < kChars) {
            sendTo(toolbar, TB_GETBUTTONTEXTW, command, buffer.param());
            b.text = buffer.readText(static_cast<size_t>(length) + 1);
        }
        buttons.push_back(std::move(b));
    }
    return buttons;
}

// ---- Input -----------------------------------------------------------------------------------

INPUT keyInput(WORD vk, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    switch (vk) {
        case VK_DELETE:
        case VK_INSERT:
        case VK_HOME:
        case VK_END:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
            in.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
            break;
        default:
            break;
    }
    return in;
}

void activate(HWND topLevel, Millis timeout) {
    if (GetForegroundWindow() == topLevel) return;
    SetForegroundWindow(topLevel);
    waitUntil([&] { return GetForegroundWindow() == topLevel; }, "the window to come to the foreground",
              timeout);
}

void typeText(std::wstring_view text) {
    std::vector<INPUT> inputs;
    for (wchar_t c : text) {
        for (bool up : {false, true}) {
            INPUT in{};
            in.type = INPUT_KEYBOARD;
            in.ki.wScan = static_cast<WORD>(c);
            in.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0u);
            inputs.push_back(in);
        }
    }
    if (!inputs.empty()) send(inputs);
}

void pressKey(WORD virtualKey, unsigned modifiers) {
    static constexpr std::pair<Modifier, WORD> kModifierKeys[] = {
        {kCtrl, VK_CONTROL}, {kAlt, VK_MENU}, {kShift, VK_SHIFT}};
    std::vector<INPUT> inputs;
    for (const auto& [bit, vk] : kModifierKeys) {
        if (modifiers & bit) inputs.push_back(keyInput(vk, false));
    }
    inputs.push_back(keyInput(virtualKey, false));
    inputs.push_back(keyInput(virtualKey, true));
    for (auto it = std::rbegin(kModifierKeys); it != std::rend(kModifierKeys); ++it) {
        if (modifiers & it->first) inputs.push_back(keyInput(it->second, true));
    }
    send(inputs);
}

void clickAt(HWND hwnd, POINT client) {
    std::vector<INPUT> inputs = clickInputs(hwnd, client);
    send(inputs);
}

INPUT mouseInput(POINT screen, DWORD buttons) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = normalised(screen.x, GetSystemMetrics(SM_CXSCREEN));
    in.mi.dy = normalised(screen.y, GetSystemMetrics(SM_CYSCREEN));
    in.mi.dwFlags = buttons | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return in;
}

std::vector<INPUT> clickInputs(HWND hwnd, POINT client) {
    POINT screen = client;
    ClientToScreen(hwnd, &screen);
    return {mouseInput(screen, 0), mouseInput(screen, MOUSEEVENTF_LEFTDOWN),
            mouseInput(screen, MOUSEEVENTF_LEFTUP)};
}

void sendWhileHeld(const Process& process, std::vector<INPUT> inputs) {
    HANDLE thread = process.mainThread();
    if (SuspendThread(thread) == static_cast<DWORD>(-1)) throw lastError("SuspendThread");
    // Returns once the thread has really stopped, which SuspendThread does not wait for.
    CONTEXT context{};
    context.ContextFlags = CONTEXT_CONTROL;
    const bool stopped = GetThreadContext(thread, &context) != FALSE;
    try {
        if (stopped) send(inputs);
    } catch (...) {
        ResumeThread(thread);
        throw;
    }
    ResumeThread(thread);
    if (!stopped) throw std::runtime_error("the program's thread could not be held");
}

void click(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    clickAt(hwnd, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

void postClickAt(HWND hwnd, POINT client) {
    const LPARAM at = MAKELPARAM(client.x, client.y);
    PostMessageW(hwnd, WM_MOUSEMOVE, 0, at);
    PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(hwnd, WM_LBUTTONUP, 0, at);
}

// ---- Notification area -----------------------------------------------------------------------

std::vector<HWND> trayIcons() {
    std::vector<HWND> icons;
    HWND tray = findTopLevel(L"__winex11_standalone_tray", L"Wine System Tray");
    if (!tray) return icons;
    for (HWND h = GetWindow(tray, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (IsWindowVisible(h) && className(h) == L"__winex11_tray_icon") icons.push_back(h);
    }
    return icons;
}

std::wstring trayTip(HWND icon) {
    // The tray's tooltip control lives in the same process as the icon and has one tool per icon;
    // TTM_ENUMTOOLSW copies a tool's text into the buffer that lpszText points at.
    DWORD processId = 0;
    GetWindowThreadProcessId(icon, &processId);
    for (HWND tips : topLevels(TOOLTIPS_CLASSW, processId)) {
        constexpr size_t kTextOffset = 512, kChars = 1024;
        static_assert(sizeof(TTTOOLINFOW) <= kTextOffset);
        RemoteBuffer buffer(tips, kTextOffset + kChars * sizeof(wchar_t));
        const auto count = static_cast<WPARAM>(sendTo(tips, TTM_GETTOOLCOUNT, 0, 0));
        for (WPARAM i = 0; i < count; ++i) {
            TTTOOLINFOW tool{};
            tool.cbSize = sizeof tool;
            tool.lpszText = reinterpret_cast<wchar_t*>(buffer.param() + static_cast<LPARAM>(kTextOffset));
            buffer.write(&tool, sizeof tool);
            if (!sendTo(tips, TTM_ENUMTOOLSW, i, buffer.param())) continue;
            buffer.read(&tool, sizeof tool);
            if (tool.hwnd == icon) return buffer.readText(kChars, kTextOffset);
        }
    }
    return {};
}

// ---- Message boxes ---------------------------------------------------------------------------

MessageBoxInfo waitMessageBox(std::wstring_view title, DWORD processId, Millis timeout) {
    MessageBoxInfo box;
    waitUntil([&] { return (box.hwnd = findTopLevel(L"#32770", title, processId)) != nullptr; },
              "a message box titled \"" + narrow(title) + "\"", timeout);
    box.title = std::wstring(title);
    if (HWND text = GetDlgItem(box.hwnd, 0xFFFF)) box.text = windowText(text);
    for (const Control& c : children(box.hwnd)) {
        if (c.visible && sameIgnoringCase(c.className, L"Button")) box.buttons.push_back(c.text);
    }
    return box;
}

void closeMessageBox(HWND box, Millis timeout) {
    HWND ok = GetDlgItem(box, IDOK);
    if (!ok) throw std::runtime_error("the message box has no OK button");
    // Posted: the box ends its own loop while handling the click, and nothing here needs to wait on it.
    PostMessageW(ok, BM_CLICK, 0, 0);
    waitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, "the message box to close", timeout);
}

}  // namespace driver
