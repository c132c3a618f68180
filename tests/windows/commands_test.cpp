// The commands of the real dorvel.exe under Wine, started from its toolbar, menu, hot keys and
// status bar with real keystrokes and clicks: what they write, the help and about boxes, what is
// off while a box is open, and the status bar and toolbar on a resize. (The ways out of the
// program are in window_test.cpp.)
#include <windows.h>
// commctrl.h builds on the types of windows.h.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/common/help_texts.hpp"
#include "tests/windows/driver.hpp"

namespace {

using namespace driver;

const std::wstring kDorvelDir = winePath(DORVEL_DIR);
constexpr wchar_t kTitle[] = L"TORVAK DORVEL";

// The texts that the boxes show, as the window system hands them over.
const std::wstring kHelp = widen(kHelpText);
const std::wstring kAbout = widen(kAboutText);

// A pause where nothing can be waited for: a stray command's effect that must not come, or Wine
// settling after a change of the active window.
constexpr Millis kSettle = 400ms;

POINT centre(const RECT& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// What a command writes: status items 1 and 2, LWyniki and LSingla.
struct Form {
    std::wstring item1, item2, heading, tax;
    friend bool operator==(const Form&, const Form&) = default;
};
void PrintTo(const Form& form, std::ostream* out) {
    *out << "item 1 \"" << narrow(form.item1) << "\", item 2 \"" << narrow(form.item2) << "\", LWyniki \""
         << narrow(form.heading) << "\", LSingla \"" << narrow(form.tax) << "\"";
}
const Form kCleared{L"", L"", L"", L""};
const Form kComputed10000{L"     10000", L"      1086.41", L"PDOF dla singla:", L"       713.59"};

// dorvel.exe started from a folder (its own, with the icon and pictures, by default), active,
// with the focus in TSingle, and its controls found.
class Commands : public ::testing::Test {
protected:
    void start(const std::wstring& folder = kDorvelDir,
               const std::wstring& exe = kDorvelDir + L"\\dorvel.exe") {
        program.emplace(Process::launch(exe, folder));
        main = program->waitWindow(kTitle);
        toolbar = child(main, TOOLBARCLASSNAMEW);
        status = child(main, STATUSCLASSNAMEW);
        single = child(main, L"Edit", 0);
        couple = child(main, L"Edit", 1);
        heading = child(main, L"Static", 3);
        tax = child(main, L"Static", 4);
        ASSERT_TRUE(toolbar && status && single && couple && heading && tax);
        activate(main);
        waitFocus(single);
        date = item(4);
    }

    std::wstring item(int n) { return statusText(status, n - 1); }

    // The focus in the box, the window in the foreground again. After a box has closed, Wine
    // takes the X focus back a moment later and then cancels an open menu: let that pass.
    void waitFocus(HWND control) {
        waitUntil([&] { return focusOf(main) == control; }, "the focus in the expected box");
        waitUntil([&] { return GetForegroundWindow() == main; }, "the window in the foreground");
        Sleep(static_cast<DWORD>(kSettle.count()));
    }
    void waitForm(const Form& form, std::string_view what) {
        const bool reached = pollUntil([&] { return readForm() == form; });
        EXPECT_TRUE(reached) << what << ": " << ::testing::PrintToString(readForm());
    }
    Form readForm() { return {item(1), item(2), windowText(heading), windowText(tax)}; }

    // Typed into a box after Tab has moved the focus there (away and back if it is there already),
    // which selects its whole text, so the digits replace it.
    void typeInto(HWND box, std::wstring_view digits) {
        do {
            const HWND before = focusOf(main);
            pressKey(VK_TAB);
            waitUntil([&] { return focusOf(main) != before; }, "Tab to move the focus");
        } while (focusOf(main) != box);
        typeText(digits);
        waitUntil([&] { return windowText(box).find(digits) != std::wstring::npos; }, "the typed digits");
    }

    ToolButton button(std::wstring_view caption) {
        for (const ToolButton& b : toolButtons(toolbar))
            if (b.text == caption) return b;
        ADD_FAILURE() << "no button " << narrow(caption);
        return {};
    }
    void clickButton(std::wstring_view caption) { clickAt(toolbar, centre(button(caption).rect)); }

    std::vector<HWND> boxes() { return visibleTopLevels(L"#32770", program->id()); }
    MessageBoxInfo waitBox(std::wstring_view title) { return waitMessageBox(title, program->id()); }
    void waitPopup() {
        waitUntil([&] { return !visibleTopLevels(L"#32768", program->id()).empty(); }, "a menu pop-up");
    }

    std::optional<Process> program;
    HWND main = nullptr, toolbar = nullptr, status = nullptr, single = nullptr, couple = nullptr,
         heading = nullptr, tax = nullptr;
    std::wstring date;
};

// ---- Compute and clear ---------------------------------------------------------------------

TEST_F(Commands, HotKeysAndToolbarButtonsComputeAndClear) {
    start();
    struct Round {
        const wchar_t* income;
        bool byClick;  // the toolbar buttons, else Alt+W and Alt+C
        Form computed;
    };
    const Round rounds[] = {
        {L"10000", false, kComputed10000},
        {L"50000", true, {L"     50000", L"       556.02", L"PDOF dla singla:", L"      8443.98"}},
        {L"150000", false, {L"    150000", L"         0", L"PDOF dla singla:", L"     36026.08"}},
    };
    for (const Round& round : rounds) {
        SCOPED_TRACE(narrow(round.income));
        typeInto(single, round.income);
        if (round.byClick) {
            clickButton(L"&Wylicz");
        } else {
            pressKey('W', kAlt);
        }
        waitForm(round.computed, "computed");

        if (round.byClick) {
            clickButton(L"&Czyść");
        } else {
            pressKey('C', kAlt);
        }
        waitForm(kCleared, "cleared");
        // 0 in the edit shape where the focus is, in the display shape in the box it has left.
        EXPECT_EQ(windowText(single), L"     0.00");
        EXPECT_EQ(windowText(couple), L"       0.00");
        EXPECT_EQ(item(3).size(), 8u);
        EXPECT_EQ(item(4), date);
        EXPECT_EQ(focusOf(main), single);
    }
}

// Keys through the X server, the road a real keyboard takes, with xdotool started as a Unix
// program (Wine gives no handle to wait on: wait for the keys' effect). Injected SendInput keys
// take another road through Wine, on which an Alt hot key never left the menu bar in keyboard mode.
void xdotool(const std::wstring& arguments) {
    std::wstring command = L"Z:\\usr\\bin\\xdotool " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &info))
        << "xdotool did not start, error " << GetLastError();
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
}

TEST_F(Commands, AfterAnAltHotKeyFromTheKeyboardTheNextKeysReachTheBox) {
    start();
    typeInto(single, L"10000");
    // One xdotool run each, so that its keys keep their order.
    xdotool(L"key alt+w type 5");
    waitForm(kComputed10000, "computed");
    waitUntil([&] { return windowText(single).find(L"100005") != std::wstring::npos; },
              "the 5 typed after Alt+W in the box");
    EXPECT_FALSE(inModalLoop(main, GUI_INMENUMODE));

    xdotool(L"key alt+c type 7");
    waitForm(kCleared, "cleared");
    waitUntil([&] { return windowText(single).find(L'7') != std::wstring::npos; },
              "the 7 typed after Alt+C in the box");
    EXPECT_FALSE(inModalLoop(main, GUI_INMENUMODE));
}

TEST_F(Commands, ModifiedKeysAreNoHotKeys) {
    start();
    typeInto(single, L"10000");
    pressKey('W', kAlt);
    waitForm(kComputed10000, "computed");

    pressKey(VK_ESCAPE, kShift);
    pressKey(VK_F1, kCtrl);
    pressKey(VK_F1, kAlt);
    pressKey('C', kCtrl | kAlt);
    Sleep(static_cast<DWORD>(kSettle.count()));
    EXPECT_TRUE(program->running());
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(readForm(), kComputed10000);
}

// ---- Help and about boxes --------------------------------------------------------------------

TEST_F(Commands, F1ShowsTheHelpAndTheWindowRestsWhileTheBoxIsOpen) {
    start();
    typeInto(single, L"10000");
    pressKey('W', kAlt);
    waitForm(kComputed10000, "computed");
    // Both boxes filled: a live Alt+W would now refuse with a box and clear the form.
    typeInto(couple, L"20000");

    pressKey(VK_F1);
    MessageBoxInfo box = waitBox(L"Pomoc DORVEL");
    EXPECT_EQ(box.text, kHelp);
    EXPECT_EQ(box.buttons, (std::vector<std::wstring>{L"OK"}));

    const std::wstring clock = item(3);
    waitUntil([&] { return item(3) != clock; }, "the clock to go on while the box is open", 2500ms);

    // The keys reach the box, not the window's commands; Esc last, which closes the box.
    pressKey(VK_F1);
    pressKey('C', kAlt);
    pressKey('W', kAlt);
    pressKey(VK_ESCAPE);
    waitUntil([&] { return !IsWindow(box.hwnd) || !IsWindowVisible(box.hwnd); }, "Esc to close the box");
    Sleep(static_cast<DWORD>(kSettle.count()));
    EXPECT_TRUE(program->running());
    EXPECT_TRUE(boxes().empty()) << "a second box opened";
    EXPECT_EQ(readForm(), kComputed10000);
    waitFocus(couple);
    // The focus left TCouple while the box was open and came back: the same amount, edit shape.
    EXPECT_EQ(windowText(couple), L" 20000.00");

    // Right after, the keys work again without a click, and the box is the same.
    pressKey(VK_F1);
    box = waitBox(L"Pomoc DORVEL");
    EXPECT_EQ(box.text, kHelp);
    closeMessageBox(box.hwnd);
    waitFocus(couple);
    pressKey('C', kAlt);
    waitForm(kCleared, "cleared after the box");
}

TEST_F(Commands, TheMenuShowsTheHelpAndTheAboutBox) {
    start();
    // "Pomoc" by the mouse: the menu bar's second pop-up opened by its mnemonic, its first item clicked.
    pressKey('O', kAlt);
    waitPopup();
    const HWND popup = visibleTopLevels(L"#32768", program->id()).front();
    RECT r{};
    GetWindowRect(popup, &r);
    const POINT firstItem{(r.left + r.right) / 2, r.top + (r.bottom - r.top) / 4};
    clickAt(GetDesktopWindow(), firstItem);
    MessageBoxInfo box = waitBox(L"Pomoc DORVEL");
    EXPECT_EQ(box.text, kHelp);
    closeMessageBox(box.hwnd);
    waitFocus(single);

    // "O programie" by the keyboard: Alt+O, then O.
    pressKey('O', kAlt);
    waitPopup();
    pressKey('O');
    box = waitBox(L"o programie DORVEL");
    EXPECT_EQ(box.text, kAbout);
    EXPECT_EQ(boxes().size(), 1u);
    closeMessageBox(box.hwnd);
    waitFocus(single);

    // F1 with the pop-up open shows the help at once.
    pressKey('O', kAlt);
    waitPopup();
    pressKey(VK_F1);
    box = waitBox(L"Pomoc DORVEL");
    EXPECT_EQ(box.text, kHelp);
    closeMessageBox(box.hwnd);
    EXPECT_TRUE(program->running());
}

// ---- Status bar ------------------------------------------------------------------------------

TEST_F(Commands, ClicksOnTheFirstTwoStatusItemsNameThem) {
    start();
    const struct {
        int item;
        const wchar_t* text;
    } named[] = {{1, L"podstawa PIT"}, {2, L"kwota wolna"}};
    for (const auto& row : named) {
        clickAt(status, centre(statusPartRect(status, row.item - 1)));
        const MessageBoxInfo box = waitBox(L"");
        EXPECT_EQ(box.text, row.text);
        closeMessageBox(box.hwnd);
    }

    // Clicks are handled in order: when item 1's box shows, those on the clock and the date are done.
    clickAt(status, centre(statusPartRect(status, 2)));
    clickAt(status, centre(statusPartRect(status, 3)));
    clickAt(status, centre(statusPartRect(status, 0)));
    const MessageBoxInfo box = waitBox(L"");
    EXPECT_EQ(box.text, L"podstawa PIT");
    EXPECT_EQ(boxes().size(), 1u);
    closeMessageBox(box.hwnd);
}

TEST_F(Commands, StatusItemsAndToolbarFollowTheWindowWidth) {
    start();
    const auto resize = [&](int width) {
        SetWindowPos(main, nullptr, 0, 0, width, 400, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        waitUntil([&] { return statusParts(status).back() == width; }, "the status items to follow");
    };
    // The bar's inside, its edges aside, covers the client area's width; the bar itself lies
    // against the top or the bottom of the client area.
    const auto spansClient = [&](HWND bar, bool atTop) {
        RECT client{}, outside{};
        GetClientRect(main, &client);
        RECT inside = clientRectOnScreen(bar);
        MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&inside), 2);
        GetWindowRect(bar, &outside);
        MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&outside), 2);
        EXPECT_EQ(inside.left, 0);
        EXPECT_EQ(inside.right, client.right);
        if (atTop) {
            EXPECT_LE(outside.top, 0);
        } else {
            EXPECT_EQ(outside.bottom, client.bottom);
        }
    };

    resize(600);
    EXPECT_EQ(statusParts(status), (std::vector<int>{320, 440, 510, 600}));
    spansClient(toolbar, true);
    spansClient(status, false);

    // Item writes keep the sunken borders and the tooltips.
    typeInto(single, L"10000");
    pressKey('W', kAlt);
    waitUntil([&] { return item(1) == L"     10000"; }, "the income in item 1");
    const wchar_t* tips[] = {L"wpisz dochód", L"jaką kwotę wolną odjęto", L"Clock", L""};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(statusDrawType(status, i), 0) << i;
        EXPECT_EQ(statusTip(status, i), tips[i]) << i;
    }

    // Narrower than the three fixed items: nothing fails, and the next width is right again.
    resize(250);
    EXPECT_TRUE(program->running());
    resize(400);
    EXPECT_EQ(statusParts(status), (std::vector<int>{120, 240, 310, 400}));
    spansClient(toolbar, true);
    spansClient(status, false);
    EXPECT_EQ(item(1), L"     10000");
}

// ---- Toolbar ---------------------------------------------------------------------------------

TEST_F(Commands, TheButtonsHoldPictureAndCaption) {
    start();
    const std::vector<ToolButton> buttons = toolButtons(toolbar);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].text, L"&Czyść");
    EXPECT_EQ(buttons[1].text, L"&Wylicz");
    for (const ToolButton& b : buttons) {
        EXPECT_TRUE(b.state & TBSTATE_ENABLED);
        EXPECT_GE(SendMessageW(toolbar, TB_GETBITMAP, static_cast<WPARAM>(b.command), 0), 0) << "no picture";
        // At least the size asked for, and room for the 21 px image box above the caption's 12 px
        // characters: 30 px would clip the caption.
        EXPECT_GE(b.rect.right - b.rect.left, 50);
        EXPECT_GE(b.rect.bottom - b.rect.top, 21 + 12);
    }
}

// A folder of the test's own holding the program and all its files but first.bmp. Other files in
// its place are tried in pictures_test.cpp.
class FolderWithoutFirstBmp {
public:
    FolderWithoutFirstBmp() {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        path_ = std::wstring(temp) + L"dorvel-no-first-" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(path_.c_str(), nullptr);
        for (const wchar_t* file : {L"dorvel.exe", L"next.bmp", L"p32x6x3b.ico"}) {
            copied_.push_back(path_ + L"\\" + file);
            CopyFileW((kDorvelDir + L"\\" + file).c_str(), copied_.back().c_str(), FALSE);
        }
    }
    ~FolderWithoutFirstBmp() {
        for (const std::wstring& file : copied_) DeleteFileW(file.c_str());
        DeleteFileW((path_ + L"\\ErrorLog.Htm").c_str());
        RemoveDirectoryW(path_.c_str());
    }
    const std::wstring& path() const { return path_; }

private:
    std::wstring path_;
    std::vector<std::wstring> copied_;
};

TEST_F(Commands, WithoutFirstBmpTheClearButtonShowsItsCaptionAloneAndStillClears) {
    FolderWithoutFirstBmp folder;
    struct End {
        std::optional<Process>& program;
        ~End() { program.reset(); }  // ended before its folder goes
    } end{program};
    // The copy in the folder, and the build's own program started there: the picture is looked
    // for in the current directory only, not beside the program.
    for (const std::wstring& exe : {folder.path() + L"\\dorvel.exe", kDorvelDir + L"\\dorvel.exe"}) {
        SCOPED_TRACE(narrow(exe));
        start(folder.path(), exe);
        const ToolButton clear = button(L"&Czyść");
        EXPECT_EQ(SendMessageW(toolbar, TB_GETBITMAP, static_cast<WPARAM>(clear.command), 0), I_IMAGENONE);
        const ToolButton compute = button(L"&Wylicz");
        EXPECT_GE(SendMessageW(toolbar, TB_GETBITMAP, static_cast<WPARAM>(compute.command), 0), 0);

        typeInto(single, L"10000");
        pressKey('W', kAlt);
        waitForm(kComputed10000, "computed");
        clickButton(L"&Czyść");
        waitForm(kCleared, "cleared");
        program.reset();
    }
}

}  // namespace
