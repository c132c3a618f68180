// The driver's own tests, against probe_window.exe: if these pass, a failing window test of
// dorvel.exe points at the program, not at the way it is driven.
#include "tests/windows/driver.hpp"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace driver;

const std::wstring kProbeDir = winePath(PROBE_DIR);
const std::wstring kProbeExe = kProbeDir + L"\\probe_window.exe";
constexpr wchar_t kTitle[] = L"DRIVER PROBE";

// Each slash becomes a backslash and the root alone becomes "Z:\"; the non-ASCII letters and the
// space pass through unchanged.
TEST(WinePath, TurnsUnixPathsIntoDriveZ) {
    EXPECT_EQ(winePath("/tmp/build"), L"Z:\\tmp\\build");
    EXPECT_EQ(winePath("/"), L"Z:\\");
    EXPECT_EQ(winePath("/tmp/zażółć dir/a.exe"), L"Z:\\tmp\\zażółć dir\\a.exe");
}

// Each test gets a fresh probe, found by its title and made active, with its five controls looked
// up by class and, for the two edits, by index; an ASSERT in SetUp stops the test before its body
// if any control is missing.
class Probe : public ::testing::Test {
protected:
    void SetUp() override {
        // The optional lets the Process be built in SetUp; its destruction at the end of each test
        // ends the probe, as the Process test below checks.
        probe.emplace(Process::launch(kProbeExe, kProbeDir));
        window = probe->waitWindow(kTitle);
        // The keys sent by pressKey and typeText go to whatever has the focus, so the probe must
        // be the active window first.
        activate(window);
        first = child(window, L"Edit", 0);
        second = child(window, L"Edit", 1);
        status = child(window, STATUSCLASSNAMEW);
        toolbar = child(window, TOOLBARCLASSNAMEW);
        lastClick = child(window, L"Static");
        ASSERT_TRUE(first && second && status && toolbar && lastClick);
    }

    // The wait keeps polling the control's text and names the expected text, narrowed, if it never
    // appears.
    void waitText(HWND control, const std::wstring& expected) {
        waitUntil([&] { return windowText(control) == expected; }, "the text " + narrow(expected));
    }

    std::optional<Process> probe;
    HWND window = nullptr, first = nullptr, second = nullptr, status = nullptr, toolbar = nullptr,
         lastClick = nullptr;
};

// Index 3 is the first edit; its rectangle, id and style are compared with fixed values, and at
// the start it holds the focus.
TEST_F(Probe, ListsChildrenInCreationOrderWithClientRects) {
    const std::vector<Control> all = children(window);
    ASSERT_EQ(all.size(), 5u);
    const wchar_t* classes[] = {TOOLBARCLASSNAMEW, STATUSCLASSNAMEW, L"Static", L"Edit", L"Edit"};
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i].className, classes[i]) << i;

    const Control& edit = all[3];
    EXPECT_EQ(edit.text, L"zażółć");
    EXPECT_EQ(edit.id, 201);
    EXPECT_EQ(edit.rect.left, 120);
    EXPECT_EQ(edit.rect.top, 90);
    EXPECT_EQ(edit.rect.right, 240);
    EXPECT_EQ(edit.rect.bottom, 114);
    EXPECT_TRUE(edit.style & WS_TABSTOP);
    EXPECT_TRUE(edit.visible && edit.enabled);
    EXPECT_EQ(focusOf(window), first);
    EXPECT_EQ(activeOf(window), window);
}

TEST_F(Probe, TypedKeysReachTheFocusedEdit) {
    pressKey(VK_END);
    typeText(L"ąx");
    waitText(first, L"zażółćąx");
    // "zażółć" has 6 characters and "ąx" adds 2, so after End and typing the caret sits at 8 with
    // nothing selected.
    EXPECT_EQ(selection(first), (Selection{8, 8}));

    pressKey(VK_BACK);
    waitText(first, L"zażółćą");
    pressKey(VK_HOME);
    pressKey(VK_DELETE);
    // Home puts the caret at 0 and Delete removes the "z" after it, leaving the caret at 0.
    waitText(first, L"ażółćą");
    EXPECT_EQ(selection(first), (Selection{0, 0}));
}

TEST_F(Probe, TabAndShiftTabMoveTheFocusAndSelectTheText) {
    pressKey(VK_TAB);
    waitUntil([&] { return focusOf(window) == second; }, "the focus in the second edit");
    typeText(L"12");
    waitText(second, L"12");

    pressKey(VK_TAB, kShift);
    waitUntil([&] { return focusOf(window) == first; }, "the focus back in the first edit");
    // Shift+Tab back into the first edit selects all of its text, 6 characters, so the selection
    // is {0, 6}.
    EXPECT_EQ(selection(first), (Selection{0, 6}));
}

TEST_F(Probe, ReadsStatusPartsTextsTipsAndBorders) {
    // The parts are given by their right edges; the last one, -1, reaches to the right end of the
    // bar.
    EXPECT_EQ(statusParts(status), (std::vector<int>{120, 240, 310, -1}));
    const wchar_t* texts[] = {L"<podstawa>", L"<kwota wolna>", L"12:34:56", L"01-02-2018"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(statusText(status, i), texts[i]) << i;
    EXPECT_EQ(statusTip(status, 0), L"wpisz dochód");
    EXPECT_EQ(statusTip(status, 2), L"");
    EXPECT_EQ(statusDrawType(status, 0), 0);
    EXPECT_EQ(statusDrawType(status, 1), SBT_POPOUT);
    // The part's rectangle is only bounded by the edges 120 and 240, not equal to them, because
    // the drawn part may be inset from them.
    const RECT second_part = statusPartRect(status, 1);
    EXPECT_GE(second_part.left, 120);
    EXPECT_LE(second_part.right, 240);
}

TEST_F(Probe, ReadsToolbarButtons) {
    const std::vector<ToolButton> buttons = toolButtons(toolbar);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].command, 101);
    EXPECT_EQ(buttons[0].text, L"&Jeden");
    EXPECT_EQ(buttons[1].text, L"&Dwa");
    EXPECT_TRUE(buttons[1].state & TBSTATE_ENABLED);
    // The two buttons sit side by side with no gap, and the first has a width above zero.
    EXPECT_EQ(buttons[0].rect.right, buttons[1].rect.left);
    EXPECT_GT(buttons[0].rect.right - buttons[0].rect.left, 0);
}

TEST_F(Probe, MouseClicksReachToolbarButtonsAndStatusParts) {
    const std::vector<ToolButton> buttons = toolButtons(toolbar);
    ASSERT_EQ(buttons.size(), 2u);
    // Integer midpoint: a rectangle from 0 to 75 gives 37.
    const auto centre = [](const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };

    // The first pair of clicks goes through clickAt and the second through postClickAt, so both
    // ways are checked against the same label.
    clickAt(toolbar, centre(buttons[1].rect));
    waitText(lastClick, L"button 102");
    clickAt(status, centre(statusPartRect(status, 1)));
    waitText(lastClick, L"part 1");

    postClickAt(toolbar, centre(buttons[0].rect));
    waitText(lastClick, L"button 101");
    postClickAt(status, centre(statusPartRect(status, 3)));
    waitText(lastClick, L"part 3");
}

TEST_F(Probe, OpensReadsAndClosesAMessageBox) {
    pressKey(VK_F2);
    // The search is limited to the probe's process; while the box is open its owner takes no
    // input.
    const MessageBoxInfo box = waitMessageBox(L"Probe box", probe->id());
    EXPECT_EQ(box.text, L"Treść próbna");
    EXPECT_EQ(box.buttons, (std::vector<std::wstring>{L"OK"}));
    EXPECT_FALSE(IsWindowEnabled(window));

    closeMessageBox(box.hwnd);
    waitUntil([&] { return IsWindowEnabled(window); }, "the owner to take input again");
    EXPECT_TRUE(probe->running());
}

TEST_F(Probe, KeysThatEndTheProgramGiveItsExitCode) {
    // Esc ends the probe with code 3, while Alt+F4 below gives 0, so the two ways of ending can be
    // told apart.
    pressKey(VK_ESCAPE);
    EXPECT_EQ(probe->waitExit(), 3u);
}

TEST_F(Probe, AltF4ClosesTheWindow) {
    pressKey(VK_F4, kAlt);
    EXPECT_EQ(probe->waitExit(), 0u);
}

TEST(Tray, FindsTheIconReadsItsTipAndClicksIt) {
    Process probe = Process::launch(kProbeExe, kProbeDir, L"--tray");
    HWND window = probe.waitWindow(kTitle);
    std::vector<HWND> icons;
    // The list is stored inside the predicate, so the icons read by the last poll can be used
    // after the wait.
    waitUntil([&] { return (icons = trayIcons()).size() == 1; }, "one tray icon");
    EXPECT_EQ(trayTip(icons[0]), kTitle);

    postClickAt(icons[0], {5, 5});
    waitUntil([&] { return IsZoomed(window) != FALSE; }, "the window maximized");
    // Deleted by the program on its way out, not left for the next test.
    activate(window);
    pressKey(VK_ESCAPE);
    EXPECT_EQ(probe.waitExit(), 3u);
    waitUntil([] { return trayIcons().empty(); }, "the tray icon gone");
}

TEST(Process, EndsItsProgramWhenDestroyed) {
    HANDLE watched = nullptr;
    {
        Process probe = Process::launch(kProbeExe, kProbeDir);
        probe.waitWindow(kTitle);
        // A handle of its own, with only SYNCHRONIZE access, can still be waited on after the
        // Process and its handle are gone.
        DuplicateHandle(GetCurrentProcess(), probe.handle(), GetCurrentProcess(), &watched, SYNCHRONIZE,
                        FALSE, 0);
    }
    ASSERT_NE(watched, nullptr);
    // A zero timeout: the program must already have ended by the time the destructor returned.
    EXPECT_EQ(WaitForSingleObject(watched, 0), WAIT_OBJECT_0);
    CloseHandle(watched);
}

TEST(Process, WaitsFailWithAClearMessage) {
    // With "--exit 5" the probe ends with code 5 without showing its window, and waitWindow
    // reports that code.
    Process early = Process::launch(kProbeExe, kProbeDir, L"--exit 5");
    try {
        early.waitWindow(kTitle);
        FAIL() << "no window expected";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "the process ended with code 5 before its window \"DRIVER PROBE\" showed");
    }

    Process probe = Process::launch(kProbeExe, kProbeDir);
    try {
        // A missing window gives a Timeout after 200 ms; waitExit then times out as well because
        // the probe is still running.
        probe.waitWindow(L"NO SUCH WINDOW", 200ms);
        FAIL() << "no window expected";
    } catch (const Timeout& e) {
        EXPECT_STREQ(e.what(), "timed out after 200 ms waiting for the window \"NO SUCH WINDOW\"");
    }
    EXPECT_THROW(probe.waitExit(100ms), Timeout);
}

}  // namespace
