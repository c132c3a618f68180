// dorvel.exe under Wine as the user meets it: the window at start, its labels and boxes, every
// way out, and its notification-area icon. Each test starts the real program from its own folder,
// where its pictures lie.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/windows/driver.hpp"

namespace {

using namespace driver;

const std::wstring kDir = winePath(DORVEL_DIR);
const std::wstring kExe = kDir + L"\\dorvel.exe";
constexpr wchar_t kTitle[] = L"TORVAK DORVEL";

bool isClass(HWND hwnd, const wchar_t* name) {
    return CompareStringOrdinal(className(hwnd).c_str(), -1, name, -1, TRUE) == CSTR_EQUAL;
}

// A started copy of the program, ready for input: its window shown and the focus in TSingle.
struct Dorvel {
    explicit Dorvel(const std::wstring& exe = kExe, const std::wstring& dir = kDir)
        : process(Process::launch(exe, dir)) {
        window = process.waitWindow(kTitle);
        single = child(window, L"Edit", 0);
        couple = child(window, L"Edit", 1);
        pollUntil([&] { return single && focusOf(window) == single && windowText(single) == L"      .00"; });
    }
    Process process;
    HWND window = nullptr, single = nullptr, couple = nullptr;
};

// On 1366 x 768 the centring has no half pixel to drop. A screen of odd width needs a wineserver
// of its own, so the test run starts the next test once more on an X screen of 1365 x 768.
TEST(Window, StartsCentredAndActiveWithTheFocusInTheSingleIncome) {
    ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1366) << "the tests expect Xvfb's screen of 1366 x 768";
    ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    Dorvel app;
    RECT outer{};
    GetWindowRect(app.window, &outer);
    EXPECT_EQ(outer.left, 483);
    EXPECT_EQ(outer.top, 184);
    EXPECT_EQ(outer.right - outer.left, 400);
    EXPECT_EQ(outer.bottom - outer.top, 400);
    EXPECT_EQ(GetForegroundWindow(), app.window);
    EXPECT_FALSE(IsZoomed(app.window) || IsIconic(app.window));

    EXPECT_EQ(className(app.window), L"Main");
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(app.window, GWL_STYLE));
    constexpr DWORD kFrame =
        WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    EXPECT_EQ(style & kFrame, kFrame);
    EXPECT_EQ(style & (WS_CHILD | WS_HSCROLL | WS_VSCROLL), 0u);
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(app.window, GWL_EXSTYLE));
    EXPECT_EQ(exStyle & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_CONTEXTHELP), 0u);
    EXPECT_EQ(GetWindow(app.window, GW_OWNER), nullptr);
    // Wine hands another process a class's styles, but not its brush, icon or cursor handles.
    EXPECT_EQ(GetClassLongPtrW(app.window, GCL_STYLE),
              static_cast<ULONG_PTR>(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS));

    EXPECT_EQ(focusOf(app.window), app.single);
    EXPECT_EQ(windowText(app.single), L"      .00");
    EXPECT_EQ(selection(app.single), (Selection{0, 9}));
    EXPECT_EQ(windowText(app.couple), L"");
}

TEST(Window, OnAScreenOfOddWidthTheHalfPixelIsDropped) {
    if (GetSystemMetrics(SM_CXSCREEN) != 1365) GTEST_SKIP() << "runs on a screen of 1365 x 768 only";
    Dorvel app;
    RECT outer{};
    GetWindowRect(app.window, &outer);
    EXPECT_EQ(outer.left, 482);
    EXPECT_EQ(outer.top, 184);
}

TEST(Window, LabelsAndBoxesStandInTheirPlacesInTabOrder) {
    Dorvel app;
    struct Expected {
        const wchar_t* className;
        int left, top;
        const wchar_t* text;
    };
    const Expected expected[] = {
        {L"Static", 10, 60, L"Wpisz dochód"},
        {L"Static", 10, 90, L"singla:   "},
        {L"Edit", 120, 90, L"      .00"},
        {L"Static", 10, 120, L"małżonków:"},
        {L"Edit", 120, 120, L""},
        {L"Static", 10, 150, L""},
        {L"Static", 10, 180, L""},
        {L"Static", 10, 210, L""},
    };

    std::vector<Control> shown;  // the labels and boxes, in the order of the window's children
    for (const Control& c : children(app.window)) {
        // Tab reaches the two boxes only: no label, no toolbar, no status bar.
        const bool box = isClass(c.hwnd, L"Edit");
        EXPECT_EQ((c.style & WS_TABSTOP) != 0, box) << narrow(c.className) << " \"" << narrow(c.text) << "\"";
        if (box || isClass(c.hwnd, L"Static")) shown.push_back(c);
    }
    ASSERT_EQ(shown.size(), std::size(expected));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Control& c = shown[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(testing::Message() << "control " << i + 1 << " \"" << narrow(e.text) << "\"");
        EXPECT_TRUE(isClass(c.hwnd, e.className)) << narrow(c.className);
        EXPECT_EQ(c.rect.left, e.left);
        EXPECT_EQ(c.rect.top, e.top);
        EXPECT_EQ(c.rect.right - c.rect.left, 120);
        EXPECT_EQ(c.rect.bottom - c.rect.top, 24);
        EXPECT_EQ(c.text, e.text);
        EXPECT_TRUE(c.visible && c.enabled);
        if (isClass(c.hwnd, L"Edit")) {
            EXPECT_EQ(c.style & (ES_RIGHT | ES_AUTOHSCROLL), static_cast<DWORD>(ES_RIGHT | ES_AUTOHSCROLL));
            EXPECT_EQ(c.style & (ES_MULTILINE | ES_READONLY | ES_UPPERCASE | ES_LOWERCASE | ES_NUMBER |
                                 ES_PASSWORD),
                      0u);
            EXPECT_TRUE(c.exStyle & WS_EX_CLIENTEDGE);
        } else {
            // Left-aligned plain text: no frame, no edge, no click notification, not transparent.
            EXPECT_EQ(c.style & SS_TYPEMASK, static_cast<DWORD>(SS_LEFT));
            EXPECT_EQ(c.style & (WS_BORDER | SS_SUNKEN | SS_NOTIFY), 0u);
            EXPECT_EQ(c.exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_TRANSPARENT), 0u);
        }
    }
}

// ---- Ways out and the notification-area icon -----------------------------------------------

// The notification-area icons that carry the program's tooltip (those of other programs do not).
std::vector<HWND> programIcons() {
    std::vector<HWND> icons;
    for (HWND icon : trayIcons())
        if (trayTip(icon) == kTitle) icons.push_back(icon);
    return icons;
}

// Some program holds Esc as a hot key: this process cannot take it.
bool escHeld() {
    return hotKeyHeld(0, VK_ESCAPE);
}

void waitPopup(const Dorvel& app) {
    waitUntil([&] { return !visibleTopLevels(L"#32768", app.process.id()).empty(); }, "a menu pop-up");
}

struct WayOut {
    const char* name;
    void (*take)(const Dorvel& app);
};

void PrintTo(const WayOut& way, std::ostream* out) {
    *out << way.name;
}

class WaysOut : public testing::TestWithParam<WayOut> {};

TEST_P(WaysOut, EndTheProgramAtOnceWithCodeZeroAndTakeItsIconAway) {
    Dorvel app;
    waitUntil([] { return programIcons().size() == 1; }, "the program's icon in the notification area");
    activate(app.window);
    waitUntil(escHeld, "the program to hold its hot keys");  // once it has handled its activation
    GetParam().take(app);
    // A question would keep the process alive: it must simply be gone, and its icon with it.
    EXPECT_EQ(app.process.waitExit(), 0u);
    EXPECT_TRUE(pollUntil([] { return programIcons().empty(); })) << "the icon stays";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WaysOut,
    testing::Values(
        WayOut{"Escape", [](const Dorvel&) { pressKey(VK_ESCAPE); }},
        WayOut{"AltF4", [](const Dorvel&) { pressKey(VK_F4, kAlt); }},
        WayOut{"CloseBox",
               [](const Dorvel& app) {
                   const std::optional<POINT> box = framePoint(app.window, HTCLOSE);
                   ASSERT_TRUE(box) << "no close box in the title bar";
                   POINT client = *box;
                   ScreenToClient(app.window, &client);
                   clickAt(app.window, client);
               }},
        // Alt+P opens "Plik", K chooses "Koniec". (Wine's hand-over of the X focus, which loses a
        // chord or a menu that comes before it, is over once the window is found: see Process.)
        WayOut{"MenuItemKoniec",
               [](const Dorvel& app) {
                   pressKey('P', kAlt);
                   waitPopup(app);
                   pressKey('K');
               }},
        // "Plik" is the menu bar's first entry, just above the client area at its left end.
        WayOut{
            "EscapeOverAnOpenPopup",
            [](const Dorvel& app) {
                const RECT client = clientRectOnScreen(app.window);
                clickAt(GetDesktopWindow(), {client.left + 12, client.top - GetSystemMetrics(SM_CYMENU) / 2});
                waitPopup(app);
                pressKey(VK_ESCAPE);
            }}),
    [](const testing::TestParamInfo<WayOut>& param) { return std::string(param.param.name); });

// A left click on the icon shows the window maximized and active, from its normal size and from
// minimized. (Not from behind another program's window: under Wine without a window manager, that
// program, which had the X focus, hands the foreground on to the desktop 50 to 110 ms after the
// click, in 10 runs of 10; the unit tests see the activation from an inactive window.)
TEST(Window, AClickOnTheNotificationIconMaximizesAndActivatesTheWindow) {
    Dorvel app;
    std::vector<HWND> icons;
    waitUntil([&] { return (icons = programIcons()).size() == 1; }, "the program's icon with its tooltip");
    const auto maximizedInFront = [&] {
        return IsZoomed(app.window) && !IsIconic(app.window) && GetForegroundWindow() == app.window;
    };

    ASSERT_FALSE(IsZoomed(app.window));
    postClickAt(icons[0], {5, 5});
    waitUntil(maximizedInFront, "the window maximized in front");

    PostMessageW(app.window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    waitUntil([&] { return IsIconic(app.window) != FALSE; }, "the window minimized");
    postClickAt(icons[0], {5, 5});
    waitUntil(maximizedInFront, "the window back maximized in front");

    // Active again, the window holds its hot keys again.
    waitUntil(escHeld, "the program to hold Esc again");
    pressKey(VK_ESCAPE);
    ASSERT_TRUE(pollUntil([&] { return !app.process.running(); })) << "Esc did not end the program";
    EXPECT_EQ(app.process.waitExit(), 0u);
}

TEST(Window, TwoCopiesRunSideBySideAndEachEndsOnItsOwn) {
    Dorvel first;
    Dorvel second;
    ASSERT_NE(first.window, second.window);
    EXPECT_NE(first.process.id(), second.process.id());
    EXPECT_EQ(focusOf(second.window), second.single);

    // Esc is a hot key, held only by the active copy: each copy must get it when it is active.
    // A copy takes it when it has handled its activation, after the other has let go of it.
    activate(second.window);
    waitUntil([&] { return activeOf(first.window) == nullptr && escHeld(); }, "the second copy to hold Esc");
    pressKey(VK_ESCAPE);
    EXPECT_EQ(second.process.waitExit(), 0u);
    ASSERT_TRUE(first.process.running());
    EXPECT_TRUE(IsWindowVisible(first.window));

    activate(first.window);
    waitUntil(escHeld, "the first copy to hold Esc");
    pressKey(VK_ESCAPE);
    EXPECT_EQ(first.process.waitExit(), 0u);
}

TEST(Window, StartsFromAFolderWithoutItsIcon) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring dir = std::wstring(temp) + L"dorvel-alone-" + std::to_wstring(GetCurrentProcessId());
    const std::wstring exe = dir + L"\\dorvel.exe";
    ASSERT_TRUE(CreateDirectoryW(dir.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    ASSERT_TRUE(CopyFileW(kExe.c_str(), exe.c_str(), FALSE));
    {
        Dorvel app(exe, dir);
        EXPECT_EQ(focusOf(app.window), app.single);
        EXPECT_EQ(windowText(app.single), L"      .00");
        // A missing icon is no failure: nothing is reported.
        EXPECT_EQ(GetFileAttributesW((dir + L"\\ErrorLog.Htm").c_str()), INVALID_FILE_ATTRIBUTES);
        activate(app.window);
        pressKey(VK_ESCAPE);
        EXPECT_EQ(app.process.waitExit(), 0u);
    }
    DeleteFileW(exe.c_str());
    RemoveDirectoryW(dir.c_str());
}

}  // namespace
