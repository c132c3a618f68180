// A small stand-in for the real program, so that the driver can be tested on its own: a window
// with a toolbar, two edits, a label that tells the last click and a four-part status bar.
// F2 opens a message box, Esc ends with exit code 3, "--exit N" ends at once with code N,
// "--tray" adds a notification-area icon whose left click maximizes the window.
#include <windows.h>
// These two need windows.h before them.
#include <commctrl.h>
#include <shellapi.h>

#include <cwchar>

namespace {

// A test program that the driver can read and steer: wWinMain either exits at once with a code
// taken from its arguments, or builds a window whose controls come from createControls and runs a
// message loop. Toolbar clicks and status-bar part clicks reach windowProc, which writes a line
// such as "button 101" or "part 2" into the label, so a test can check where its clicks landed.
// The two handles are global because windowProc needs them for resizing and for telling apart the
// senders of notifications. F2 and Esc are caught in the loop itself, before any control sees
// them.
constexpr wchar_t kTitle[] = L"DRIVER PROBE";
constexpr int kFirstButton = 101;
constexpr int kLastClickLabel = 300;
constexpr UINT kTrayMessage = WM_APP + 1;

HWND g_status = nullptr;
HWND g_toolbar = nullptr;

// Replaces the label's text each time, so it only ever shows the latest click.
void tell(HWND window, const wchar_t* what, int number) {
    wchar_t text[64];
    std::swprintf(text, 64, L"%ls %d", what, number);
    SetDlgItemTextW(window, kLastClickLabel, text);
}

void createControls(HWND window, HINSTANCE instance) {
    g_toolbar = CreateWindowExW(WS_EX_CLIENTEDGE, TOOLBARCLASSNAMEW, nullptr,
                                WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS, 0, 0, 0, 0, window,
                                nullptr, instance, nullptr);
    // This has to come before TB_ADDBUTTONSW, so the toolbar knows the size of the TBBUTTON
    // entries it reads.
    SendMessageW(g_toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    TBBUTTON buttons[2] = {};
    const wchar_t* captions[2] = {L"&Jeden", L"&Dwa"};
    for (int i = 0; i < 2; ++i) {
        // With no image, each button shows only its caption; the "&" in the caption marks its
        // access key.
        buttons[i].iBitmap = I_IMAGENONE;
        buttons[i].idCommand = kFirstButton + i;
        buttons[i].fsState = TBSTATE_ENABLED;
        buttons[i].fsStyle = BTNS_BUTTON;
        buttons[i].iString = reinterpret_cast<INT_PTR>(captions[i]);
    }
    SendMessageW(g_toolbar, TB_ADDBUTTONSW, 2, reinterpret_cast<LPARAM>(buttons));
    SendMessageW(g_toolbar, TB_SETBUTTONSIZE, 0, MAKELPARAM(50, 30));
    SendMessageW(g_toolbar, TB_AUTOSIZE, 0, 0);

    g_status = CreateWindowExW(0, STATUSCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE | SBARS_TOOLTIPS, 0, 0, 0,
                               0, window, nullptr, instance, nullptr);
    // These are the right edges of the parts; -1 stretches the last part to the bar's right end.
    const int edges[4] = {120, 240, 310, -1};
    SendMessageW(g_status, SB_SETPARTS, 4, reinterpret_cast<LPARAM>(edges));
    SendMessageW(g_status, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(L"<podstawa>"));
    SendMessageW(g_status, SB_SETTEXTW, 1 | SBT_POPOUT, reinterpret_cast<LPARAM>(L"<kwota wolna>"));
    SendMessageW(g_status, SB_SETTEXTW, 2, reinterpret_cast<LPARAM>(L"12:34:56"));
    SendMessageW(g_status, SB_SETTEXTW, 3, reinterpret_cast<LPARAM>(L"01-02-2018"));
    SendMessageW(g_status, SB_SETTIPTEXTW, 0, reinterpret_cast<LPARAM>(L"wpisz dochód"));

    const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    const struct {
        const wchar_t* className;
        const wchar_t* text;
        DWORD style;
        int x, y, id;
    } controls[] = {
        {L"Static", L"", 0, 10, 150, kLastClickLabel},
        {L"Edit", L"zażółć", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 120, 90, 201},
        {L"Edit", L"", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 120, 120, 202},
    };
    // The label comes first in the list, with id kLastClickLabel, which is the control tell writes
    // to.
    for (const auto& c : controls) {
        HWND h =
            CreateWindowExW(0, c.className, c.text, WS_CHILD | WS_VISIBLE | c.style, c.x, c.y, 120, 24,
                            window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), instance, nullptr);
        SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            // The range check admits only 101 and 102, the two toolbar buttons; every other
            // command is ignored.
            if (LOWORD(wParam) >= kFirstButton && LOWORD(wParam) < kFirstButton + 2) {
                tell(window, L"button", LOWORD(wParam));
            }
            return 0;
        case WM_NOTIFY: {
            const auto* notify = reinterpret_cast<const NMMOUSE*>(lParam);
            // The sender is checked before dwItemSpec is read, because other controls send
            // WM_NOTIFY as well; dwItemSpec is the part's index starting at 0.
            if (notify->hdr.hwndFrom == g_status && notify->hdr.code == NM_CLICK) {
                tell(window, L"part", static_cast<int>(notify->dwItemSpec));
            }
            return 0;
        }
        case kTrayMessage:
            // LOWORD(lParam) carries the mouse message that happened on the icon.
            if (LOWORD(lParam) == WM_LBUTTONDOWN) ShowWindow(window, SW_SHOWMAXIMIZED);
            return 0;
        case WM_SIZE:
            // The status bar places itself along the bottom when it gets WM_SIZE, and TB_AUTOSIZE
            // lays the toolbar out across the top.
            SendMessageW(g_status, WM_SIZE, 0, 0);
            SendMessageW(g_toolbar, TB_AUTOSIZE, 0, 0);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR arguments, int) {
    // For "--exit 7" this returns 7 without creating any window; if no number follows, _wtoi gives
    // 0.
    if (std::wcsncmp(arguments, L"--exit ", 7) == 0) return _wtoi(arguments + 7);

    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"DriverProbe";
    RegisterClassExW(&wc);

    HWND window = CreateWindowExW(0, wc.lpszClassName, kTitle, WS_OVERLAPPEDWINDOW, 100, 100, 400, 400,
                                  nullptr, nullptr, instance, nullptr);
    createControls(window, instance);
    NOTIFYICONDATAW tray{};
    tray.cbSize = sizeof tray;
    tray.hWnd = window;
    tray.uFlags = NIF_MESSAGE | NIF_TIP | NIF_ICON;
    tray.uCallbackMessage = kTrayMessage;
    tray.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    std::wcscpy(tray.szTip, kTitle);
    // If the argument is anything other than exactly "--tray", NIM_ADD is never sent, and
    // NIM_DELETE at the end only runs when the icon was added.
    const bool withTray = std::wcscmp(arguments, L"--tray") == 0 && Shell_NotifyIconW(NIM_ADD, &tray);

    ShowWindow(window, SW_SHOW);
    SetFocus(GetDlgItem(window, 201));

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // These keys are checked on the raw message, before IsDialogMessageW could take them, so
        // they work whichever child has the focus.
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_F2) {
            MessageBoxW(window, L"Treść próbna", L"Probe box", MB_OK | MB_ICONINFORMATION);
            continue;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
            // GetMessageW then returns 0, and msg.wParam is 3, which becomes the exit code.
            PostQuitMessage(3);
            continue;
        }
        // This gives Tab movement between the two edits, which both have WS_TABSTOP.
        if (IsDialogMessageW(window, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (withTray) Shell_NotifyIconW(NIM_DELETE, &tray);
    return static_cast<int>(msg.wParam);
}
