#pragma once
// Drives a real Win32 program from a second process under the same wineserver, as a user would:
// start it, find its windows and controls, read them (remote buffers where the window system does
// not marshal), type and click with SendInput, and handle its message boxes and tray icon.
// Every wait polls a condition and throws driver::Timeout with a readable message when it runs out.
#include <windows.h>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace driver {

using namespace std::chrono_literals;
using Millis = std::chrono::milliseconds;

// Measured under Wine 8 + Xvfb with a running wineserver: a window shows 0.2 to 0.6 s after
// CreateProcessW (about 0.8 s more with a cold server); a message box 45 ms after its key; a typed
// key or a click takes effect 3 ms (at most 10 ms) after SendInput returns.
inline constexpr Millis kDefaultTimeout = 5000ms;
inline constexpr Millis kSettleTime = 150ms;

struct Timeout : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// ---- Waiting ---------------------------------------------------------------------------------

// Polls cond every 10 ms; true as soon as it holds, false when the time is up.
bool pollUntil(const std::function<bool()>& cond, Millis timeout = kDefaultTimeout);
// Same, but throws Timeout("timed out after N ms waiting for <what>").
void waitUntil(const std::function<bool()>& cond, std::string_view what, Millis timeout = kDefaultTimeout);
// True if cond holds at every poll for the whole time. For "nothing happens" checks: no message
// tells that the target has handled our input, so give it well over the measured latency.
bool holdsFor(const std::function<bool()>& cond, Millis duration = kSettleTime);

// ---- Text and paths --------------------------------------------------------------------------

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);
// "/tmp/build" becomes L"Z:\\tmp\\build": Wine maps the Unix root to drive Z:.
std::wstring winePath(std::string_view unixPath);

// ---- Processes -------------------------------------------------------------------------------

// A started program. The destructor ends it if it still runs, so no test leaves one behind.
//
// Under Wine, SendInput's keys live in the wineserver only. When a newly shown window gets the X
// focus (a moment after it is active), its process takes the keyboard state anew from X, where no
// such key is down: a modifier pressed just then is dropped, and Alt+F4 arrives as a plain F4.
// So launch() holds a witness key down, which only such a refresh can release, and waitWindow()
// returns once it is released. The pointer is first parked on the screen's bottom right corner,
// so that the refresh on the pointer's entry into a window mapped under it cannot come first.
// Wait for each program's window before starting the next.
class Process {
public:
    // exe is a Windows path; the program gets workDir as its current directory.
    static Process launch(const std::wstring& exe, const std::wstring& workDir,
                          const std::wstring& arguments = L"");

    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) noexcept;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    DWORD id() const { return info_.dwProcessId; }
    HANDLE handle() const { return info_.hProcess; }
    HANDLE mainThread() const { return info_.hThread; }
    bool running() const;

    // The visible top-level window of this process with exactly this title, once the X focus has
    // reached the program (see above).
    HWND waitWindow(std::wstring_view title, Millis timeout = kDefaultTimeout) const;
    // Waits for the end and gives the exit code; throws Timeout if it keeps running.
    DWORD waitExit(Millis timeout = kDefaultTimeout) const;
    void terminate();

private:
    Process() = default;
    void release() noexcept;
    PROCESS_INFORMATION info_{};
};

// ---- Windows and controls --------------------------------------------------------------------

// The visible top-level windows of a class (empty: any) in a process (0: any), such as its
// message boxes ("#32770") or menu pop-ups ("#32768").
std::vector<HWND> visibleTopLevels(std::wstring_view className, DWORD processId);
// Visible top-level window with this class (empty: any) and exact title; process 0 means any.
HWND findTopLevel(std::wstring_view className, std::wstring_view title, DWORD processId = 0);

std::wstring className(HWND hwnd);
std::wstring windowText(HWND hwnd);  // WM_GETTEXT, marshalled by the window system
DWORD threadOf(HWND hwnd);
// The focused window and the active window of hwnd's thread (GetGUIThreadInfo).
HWND focusOf(HWND hwnd);
HWND activeOf(HWND hwnd);
// hwnd's thread runs one of these loops of the window system: GUI_INMENUMODE, GUI_INMOVESIZE.
bool inModalLoop(HWND hwnd, DWORD guiFlags);

struct Control {
    HWND hwnd = nullptr;
    std::wstring className;
    std::wstring text;
    RECT rect{};  // in the parent's client coordinates
    int id = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    bool visible = false;
    bool enabled = false;
};

// Direct children of parent, in stacking order (which is the order of creation and of Tab).
std::vector<Control> children(HWND parent);
// The index-th direct child of this class (compared without case, as the window system does).
HWND child(HWND parent, std::wstring_view className, int index = 0);
Control describe(HWND control);
RECT clientRectOnScreen(HWND hwnd);
// A point on the screen of a top-level window's title bar where the window reports this hit-test
// code (HTCLOSE, HTMINBUTTON); none when its frame has no such part.
std::optional<POINT> framePoint(HWND window, LRESULT hitCode);
// Some program holds the combination as a hot key: this process cannot register it.
bool hotKeyHeld(UINT modifiers, UINT virtualKey);

// EM_GETSEL: start and end of the selection; both are the caret when nothing is selected.
struct Selection {
    DWORD start = 0;
    DWORD end = 0;
    friend bool operator==(const Selection&, const Selection&) = default;
};
Selection selection(HWND edit);

// ---- Status bar and toolbar (their messages take pointers, so these go through the target) -----

std::vector<int> statusParts(HWND statusBar);  // right edges; -1 for "to the end"
std::wstring statusText(HWND statusBar, int part);
std::wstring statusTip(HWND statusBar, int part);
// SBT_* drawing type of a part: 0 is the sunken default, SBT_NOBORDERS, SBT_POPOUT.
int statusDrawType(HWND statusBar, int part);
RECT statusPartRect(HWND statusBar, int part);  // in the bar's client coordinates

struct ToolButton {
    int command = 0;
    BYTE state = 0;  // TBSTATE_*
    BYTE style = 0;  // BTNS_*
    RECT rect{};     // in the toolbar's client coordinates
    std::wstring text;
};
std::vector<ToolButton> toolButtons(HWND toolbar);

// ---- Input -----------------------------------------------------------------------------------
// SendInput goes to the focus of the foreground thread. A newly shown window is foreground at
// once; activate() matters when several programs run. SendInput only queues the input, and
// WaitForInputIdle returns before the target has handled it, so wait for the effect itself
// (waitUntil on a text, the focus, a window), or use holdsFor to see that nothing changes.

enum Modifier : unsigned { kNone = 0, kShift = 1, kCtrl = 2, kAlt = 4 };

void activate(HWND topLevel, Millis timeout = kDefaultTimeout);
// One key press or release as SendInput takes it, for tests that queue several at once.
INPUT keyInput(WORD virtualKey, bool up);
void typeText(std::wstring_view text);  // KEYEVENTF_UNICODE, one press per character
void pressKey(WORD virtualKey, unsigned modifiers = kNone);
// Left click at a point in hwnd's client coordinates: a real mouse event through SendInput, so it
// lands on whatever window is on top there. Reliable under Wine (toolbar and status bar: 60 of 60).
void clickAt(HWND hwnd, POINT client);
void click(HWND hwnd);  // at the centre of its client area
// The inputs of that click, for tests that queue several inputs at once.
std::vector<INPUT> clickInputs(HWND hwnd, POINT client);
// The mouse moved to a point on the screen, with MOUSEEVENTF_LEFTDOWN or LEFTUP (or 0: no button).
INPUT mouseInput(POINT screen, DWORD buttons);
// All the inputs queued while the program's main thread is held, so that it takes none of them
// before the last is queued: a burst as a busy machine or a fast typist queues it, whatever the
// timing. (Sent while it runs, a burst races it: a click handled before the rest is queued takes
// the mouse capture, and the window system sends the next click to the same box.)
void sendWhileHeld(const Process& process, std::vector<INPUT> inputs);
// The same click posted as WM_MOUSEMOVE, WM_LBUTTONDOWN/UP straight to hwnd: no hit testing, no
// capture, no focus change. Equally reliable; for targets that another window may cover.
void postClickAt(HWND hwnd, POINT client);

// ---- Notification area ---------------------------------------------------------------------
// Without a desktop, Wine shows the icons in its own standalone tray window ("Wine System Tray",
// in explorer.exe), one child window per icon in the order of NIM_ADD; the tray hides when empty.
// An icon goes away when its owner deletes it or its owner window is destroyed.

std::vector<HWND> trayIcons();
std::wstring trayTip(HWND icon);  // the tooltip given with NIF_TIP
// click(icon) works while no window covers the tray (top left of the screen); postClickAt
// always reaches it.

// ---- Message boxes ---------------------------------------------------------------------------
// With the X11 driver's Managed=N a box closes in about 10 ms (2 s per hidden window without it).
// Focus goes to its button; the owner is disabled while it is open.

struct MessageBoxInfo {
    HWND hwnd = nullptr;
    std::wstring title;
    std::wstring text;
    std::vector<std::wstring> buttons;  // captions of the visible buttons, in order
};

// The visible box ("#32770") with exactly this title; process 0 means any process.
MessageBoxInfo waitMessageBox(std::wstring_view title, DWORD processId = 0, Millis timeout = kDefaultTimeout);
// BM_CLICK on its OK button, then waits until the box is gone.
void closeMessageBox(HWND box, Millis timeout = kDefaultTimeout);

}  // namespace driver
