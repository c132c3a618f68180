// The hot keys of the real dorvel.exe under Wine where the window system's timing meets them: a
// minimized window holds none and gets its focus back on restore, two copies activated in turn
// under load each hold them while active, keys and clicks made ahead of a hot key are handled
// first and in their order, a move of the window keeps its input, and any input queued whole
// ends in the same window as the same input made one event at a time.
#include <windows.h>
// commctrl.h builds on the types of windows.h.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/windows/driver.hpp"

namespace {

using namespace driver;

const std::wstring kDir = winePath(DORVEL_DIR);
const std::wstring kExe = kDir + L"\\dorvel.exe";
constexpr wchar_t kTitle[] = L"TORVAK DORVEL";
constexpr wchar_t kHelpTitle[] = L"Pomoc DORVEL";

// Wine settling after a change of the active window, or time for a command that must not come.
constexpr Millis kSettle = 400ms;

struct HotKeyCombination {
    UINT modifiers;
    UINT key;
};
constexpr HotKeyCombination kProgramKeys[] = {{0, VK_ESCAPE}, {0, VK_F1}, {MOD_ALT, 'C'}, {MOD_ALT, 'W'}};

bool held(const HotKeyCombination& k) {
    return hotKeyHeld(k.modifiers, k.key);
}

// A started copy of the program with its controls, ready for input with the focus in TSingle.
struct Dorvel {
    Dorvel() : process(Process::launch(kExe, kDir)) {
        window = process.waitWindow(kTitle);
        single = child(window, L"Edit", 0);
        couple = child(window, L"Edit", 1);
        tax = child(window, L"Static", 4);
        waitUntil([&] { return single && focusOf(window) == single; }, "the focus in TSingle at the start");
    }

    void waitFocus(HWND control) {
        waitUntil([&] { return focusOf(window) == control; }, "the focus in the expected box");
        waitUntil([&] { return GetForegroundWindow() == window; }, "the window in the foreground");
        Sleep(static_cast<DWORD>(kSettle.count()));
    }
    std::vector<HWND> boxes() const { return visibleTopLevels(L"#32770", process.id()); }
    // F1 opens the help box of this copy; closed again, the focus is back in `focus`.
    void helpOpensAndCloses(HWND focus) {
        pressKey(VK_F1);
        closeMessageBox(waitMessageBox(kHelpTitle, process.id()).hwnd);
        waitFocus(focus);
    }

    Process process;
    HWND window = nullptr, single = nullptr, couple = nullptr, tax = nullptr;
};

// ---- Input in one burst ----------------------------------------------------------------------

// Key presses and releases and mouse input, all queued by one SendInput, as a fast typist's keys
// wait in the queue.
class Burst {
public:
    Burst& type(std::wstring_view digits) {
        for (wchar_t c : digits) down(static_cast<WORD>(c)).up(static_cast<WORD>(c));
        return *this;
    }
    Burst& down(WORD vk) {
        inputs_.push_back(keyInput(vk, false));
        return *this;
    }
    Burst& up(WORD vk) {
        inputs_.push_back(keyInput(vk, true));
        return *this;
    }
    Burst& altKey(WORD vk) { return down(VK_MENU).down(vk).up(vk).up(VK_MENU); }
    // A click at the centre of a control; the mouse moved to a point on the screen, a button with it.
    Burst& click(HWND control) {
        RECT r{};
        GetClientRect(control, &r);
        const std::vector<INPUT> inputs = clickInputs(control, {r.right / 2, r.bottom / 2});
        inputs_.insert(inputs_.end(), inputs.begin(), inputs.end());
        return *this;
    }
    Burst& clickOnScreen(POINT screen) {
        return mouse(screen).mouse(screen, MOUSEEVENTF_LEFTDOWN).mouse(screen, MOUSEEVENTF_LEFTUP);
    }
    Burst& mouse(POINT screen, DWORD buttons = 0) {
        inputs_.push_back(mouseInput(screen, buttons));
        return *this;
    }
    void send() {
        const auto count = static_cast<UINT>(inputs_.size());
        ASSERT_EQ(SendInput(count, inputs_.data(), sizeof(INPUT)), count) << "error " << GetLastError();
    }
    const std::vector<INPUT>& inputs() const { return inputs_; }

private:
    std::vector<INPUT> inputs_;
};

// ---- One burst ends as one event at a time ---------------------------------------------------

std::string showsWhileRunning(const Dorvel& app) {
    if (!app.process.running()) return "ended with code " + std::to_string(app.process.waitExit());
    std::wstring out;
    const auto quoted = [](HWND hwnd) { return L"\"" + windowText(hwnd) + L"\""; };
    out += L"boxes " + quoted(app.single) + L" " + quoted(app.couple) + L"\n";
    out += L"labels " + quoted(child(app.window, L"Static", 3)) + L" " + quoted(app.tax) + L" " +
           quoted(child(app.window, L"Static", 5)) + L"\n";
    HWND status = child(app.window, STATUSCLASSNAMEW);
    out += L"status \"" + statusText(status, 0) + L"\" \"" + statusText(status, 1) + L"\"\n";
    HWND focus = focusOf(app.window);
    out += L"focus " +
           (focus == app.single   ? L"TSingle"
            : focus == app.couple ? L"TCouple"
            : focus == app.window ? L"Main"
                                  : className(focus) + L" " + quoted(focus)) +
           L"\n";
    for (HWND box : app.boxes()) {
        wchar_t title[256] = {};
        GetWindowTextW(box, title, 256);
        out += L"message box \"" + std::wstring(title) + L"\": " + quoted(GetDlgItem(box, 0xFFFF)) + L"\n";
    }
    if (inModalLoop(app.window, GUI_INMENUMODE)) out += L"a menu open\n";
    RECT place{};
    GetWindowRect(app.window, &place);
    out += IsIconic(app.window) ? L"minimized"
                                : L"at " + std::to_wstring(place.left) + L"," + std::to_wstring(place.top);
    return narrow(out);
}

// What the window shows, a line for each part: the boxes, the labels, the first two status items,
// the focus, the message boxes, whether it is minimized and where, whether it still runs.
std::string shows(const Dorvel& app) {
    try {
        return showsWhileRunning(app);
    } catch (const std::exception& e) {
        // A window that went away while it was read: a state on its way to the next.
        if (app.process.running()) return std::string("unreadable: ") + e.what();
        return "ended with code " + std::to_string(app.process.waitExit());
    }
}

// What the window shows once it has stopped changing for `quiet`.
std::string settled(const Dorvel& app, Millis quiet) {
    std::string last = shows(app);
    auto since = std::chrono::steady_clock::now();
    const auto deadline = since + kDefaultTimeout;
    while (std::chrono::steady_clock::now() - since < quiet) {
        if (std::chrono::steady_clock::now() > deadline) throw Timeout("the window kept changing: " + last);
        Sleep(20);
        if (std::string now = shows(app); now != last) {
            last = std::move(now);
            since = std::chrono::steady_clock::now();
        }
    }
    return last;
}

struct InTurnRow {
    const char* name;
    std::function<Burst(const Dorvel&)> input;
    std::vector<std::string> expected;  // lines of what the window shows in the end
};

// The left end of the menu bar, on its first pop-up's caption.
POINT menuBarStart(HWND window) {
    RECT outer{};
    GetWindowRect(window, &outer);
    for (LONG y = outer.top; y < outer.top + 80; ++y)
        for (LONG x = outer.left; x < outer.left + 40; ++x)
            if (SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTMENU) return {x + 10, y + 6};
    throw std::runtime_error("no menu bar");
}

// The title bar dragged 40 pixels right and 30 down.
Burst& dragTitle(Burst& burst, HWND window) {
    RECT outer{};
    GetWindowRect(window, &outer);
    const POINT grip{outer.left + 60, outer.top + GetSystemMetrics(SM_CYCAPTION) / 2 + 2};
    return burst.mouse(grip)
        .mouse(grip, MOUSEEVENTF_LEFTDOWN)
        .mouse({grip.x + 20, grip.y + 10})
        .mouse({grip.x + 40, grip.y + 30})
        .mouse({grip.x + 40, grip.y + 30}, MOUSEEVENTF_LEFTUP);
}

const InTurnRow kInTurnRows[] = {
    {"ClearTypeCompute",
     [](const Dorvel&) { return Burst().altKey('C').type(L"5").altKey('W'); },
     {"labels \"PDOF dla singla:\" \"         0\" \"\"", "status \"         5\" \"      1440\""}},
    {"TypeClearTypeCompute",
     [](const Dorvel&) { return Burst().type(L"12").altKey('C').type(L"34").altKey('W'); },
     {"status \"       340\" \"      1440\""}},
    {"ComputeClearTypeCompute",
     [](const Dorvel&) { return Burst().type(L"1").altKey('W').altKey('C').type(L"2").altKey('W'); },
     {"status \"        20\" \"      1440\""}},
    {"MinimizeFromTheWindowMenuThenCompute",
     [](const Dorvel&) { return Burst().altKey(VK_SPACE).type(L"N").altKey('W'); },
     {"minimized"}},
    {"MenuOpenThenClearAndCompute",
     [](const Dorvel&) { return Burst().type(L"5000").altKey('P').altKey('C').altKey('W'); },
     {"message box \"Błędne dane\": \"ale wpisz dochód !!!\""}},
    {"EndFromTheMenuOpenedByAClick",
     [](const Dorvel& app) { return Burst().clickOnScreen(menuBarStart(app.window)).type(L"K").altKey('C'); },
     {"ended with code 0"}},
    {"ComputeThenType",
     [](const Dorvel&) { return Burst().type(L"5000").altKey('W').type(L"7"); },
     {"boxes \"50007 .  \" \"\"", "status \"      5000\" \"      1440\""}},
    {"AClickAmongTheDigits",
     [](const Dorvel& app) { return Burst().type(L"5000").click(app.couple).type(L"7000").altKey('W'); },
     {"boxes \"   5 000.00\" \"   7 000.00\"",
      "message box \"Błędne dane\": \"albo singiel - albo małżeństwo: ale nie i to i tamto\""}},
    {"AltReleasedBeforeW",
     [](const Dorvel&) {
         return Burst().type(L"10000").down(VK_MENU).down('W').up(VK_MENU).up('W').type(L"5");
     },
     {"boxes \"100005.  \" \"\"", "labels \"PDOF dla singla:\" \"       713.59\" \"\""}},
    {"DragThenClear",
     [](const Dorvel& app) {
         Burst burst;
         burst.type(L"123");
         return dragTitle(burst, app.window).altKey('C');
     },
     {"boxes \"     0.00\" \"\"", "status \"\" \"\""}},
    // The key of a hot key pressed while the window is out of use goes to the focus: Esc closes the box.
    {"HelpThenEsc",
     [](const Dorvel&) { return Burst().down(VK_F1).up(VK_F1).down(VK_ESCAPE).up(VK_ESCAPE); },
     {"boxes \"      .00\" \"\"", "focus TSingle"}},
    {"RefusalClosedThenTypeAndClear",
     [](const Dorvel&) { return Burst().altKey('W').down(VK_RETURN).up(VK_RETURN).type(L"3").altKey('C'); },
     {"boxes \"     0.00\" \"\""}},
    {"MinimizeBoxThenCompute",
     [](const Dorvel& app) {
         return Burst().type(L"4").clickOnScreen(framePoint(app.window, HTMINBUTTON).value()).altKey('W');
     },
     {"boxes \"4     .  \" \"\"", "labels \"\" \"\" \"\"", "minimized"}},
    {"MenuOpenThenEsc",
     [](const Dorvel&) { return Burst().altKey('P').down(VK_ESCAPE).up(VK_ESCAPE); },
     {"ended with code 0"}},
    {"MenuOpenThenHelp",
     [](const Dorvel&) { return Burst().altKey('O').down(VK_F1).up(VK_F1); },
     {"message box \"Pomoc DORVEL\""}},
    {"WindowMenuOpenThenEsc",
     [](const Dorvel&) { return Burst().altKey(VK_SPACE).down(VK_ESCAPE).up(VK_ESCAPE); },
     {"ended with code 0"}},
    {"ComputeTwice",
     [](const Dorvel&) { return Burst().type(L"5000").altKey('W').type(L"1").altKey('W'); },
     {"boxes \"50001 .  \" \"\"", "status \"     50001\" \"       556.02\""}},
};

void PrintTo(const InTurnRow& row, std::ostream* out) {
    *out << row.name;
}

class InTurn : public testing::TestWithParam<InTurnRow> {};

// Sent to a fresh copy each way: once one event at a time, each handled before the next is sent,
// and once queued whole before the program takes any of it. Both end in the same window.
TEST_P(InTurn, OneBurstEndsAsOneEventAtATime) {
    const InTurnRow& row = GetParam();
    std::string oneByOne, inOneBurst;
    {
        Dorvel app;
        const Burst input = row.input(app);
        for (const INPUT& one : input.inputs()) {
            INPUT copy = one;
            ASSERT_EQ(SendInput(1, &copy, sizeof copy), 1u) << "error " << GetLastError();
            settled(app, 150ms);
        }
        oneByOne = settled(app, kSettle);
    }
    {
        Dorvel app;
        sendWhileHeld(app.process, row.input(app).inputs());
        inOneBurst = settled(app, kSettle);
    }
    EXPECT_EQ(inOneBurst, oneByOne);
    for (const std::string& line : row.expected)
        EXPECT_NE(oneByOne.find(line), std::string::npos)
            << "one event at a time, no line " << line << " in\n"
            << oneByOne;
}

INSTANTIATE_TEST_SUITE_P(HotKeys, InTurn, testing::ValuesIn(kInTurnRows),
                         [](const testing::TestParamInfo<InTurnRow>& param) { return param.param.name; });

// ---- Minimized ------------------------------------------------------------------------------

// The test process can take each of the program's keys: the program holds none of them.
void programHoldsNoKey() {
    for (const HotKeyCombination& k : kProgramKeys)
        EXPECT_FALSE(held(k)) << "key " << k.key << " with modifiers " << k.modifiers << " is still held";
}

TEST(HotKeys, AMinimizedWindowHoldsNoKeyAndRestoredItHasTheFocusBackInItsBox) {
    enum class Way { ByTheWindowSystem, ByTheUser };
    for (Way way : {Way::ByTheWindowSystem, Way::ByTheUser}) {
        SCOPED_TRACE(way == Way::ByTheWindowSystem ? "SW_MINIMIZE, SW_RESTORE"
                                                   : "minimize box, notification-area icon");
        Dorvel app;
        // The focus left TSingle once (a box), then moved to TCouple by Tab: TCouple is where it is.
        app.helpOpensAndCloses(app.single);
        pressKey(VK_TAB);
        app.waitFocus(app.couple);
        typeText(L"20000");
        waitUntil([&] { return windowText(app.couple) == L"20000 .  "; }, "the income typed into TCouple");

        if (way == Way::ByTheWindowSystem) {
            ShowWindow(app.window, SW_MINIMIZE);
        } else {
            const std::optional<POINT> box = framePoint(app.window, HTMINBUTTON);
            ASSERT_TRUE(box) << "no minimize box in the title bar";
            POINT client = *box;
            ScreenToClient(app.window, &client);
            clickAt(app.window, client);
        }
        waitUntil([&] { return IsIconic(app.window) != FALSE; }, "the window to be minimized");
        Sleep(static_cast<DWORD>(kSettle.count()));

        pressKey(VK_F1);
        pressKey(VK_ESCAPE);
        EXPECT_TRUE(holdsFor([&] { return app.boxes().empty() && app.process.running(); }, kSettle))
            << "a key of the program acted while its window was minimized";
        programHoldsNoKey();

        if (way == Way::ByTheWindowSystem) {
            ShowWindow(app.window, SW_RESTORE);
        } else {
            const std::vector<HWND> icons = trayIcons();
            ASSERT_FALSE(icons.empty()) << "no icon in the notification area";
            postClickAt(icons.back(), {8, 8});
        }
        waitUntil([&] { return IsIconic(app.window) == FALSE; }, "the window to be restored");
        app.waitFocus(app.couple);
        EXPECT_EQ(windowText(app.couple), L" 20000.00");
        EXPECT_EQ(windowText(app.single), L"       0.00");
        typeText(L"5");
        waitUntil([&] { return windowText(app.couple) == L"5     .  "; },
                  "a digit typed after the restore in TCouple");
        app.helpOpensAndCloses(app.couple);
    }
}

// ---- Two copies -----------------------------------------------------------------------------

// Busy threads on every core, for as long as the object lives: the machine loaded, so that the
// copies' activation events meet in the window system's queues late and in any order.
class Load {
public:
    Load() {
        const unsigned count = 4 * std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < count; ++i)
            threads_.emplace_back([this] {
                while (!stop_.load(std::memory_order_relaxed)) {
                }
            });
    }
    ~Load() {
        stop_ = true;
        for (std::thread& t : threads_) t.join();
    }
    Load(const Load&) = delete;
    Load& operator=(const Load&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

// The copy made active has handled its activation and the other one has let go of the keys, so
// the keys held now are held by the active copy. Without a retry of the refused keys, nobody
// would hold them.
void waitInUse(Dorvel& active, Dorvel& other) {
    activate(active.window);
    active.waitFocus(active.single);
    waitUntil([&] { return activeOf(other.window) == nullptr; }, "the other copy to be deactivated");
    waitUntil([] { return std::all_of(std::begin(kProgramKeys), std::end(kProgramKeys), held); },
              "the active copy to hold the four keys");
}

TEST(HotKeys, TwoCopiesActivatedInTurnUnderLoadEachHoldTheKeysWhileActive) {
    Dorvel first;
    Dorvel second;
    {
        const Load load;
        for (int round = 1; round <= 6; ++round) {
            SCOPED_TRACE(testing::Message() << "round " << round);
            Dorvel& active = round % 2 == 1 ? first : second;
            Dorvel& other = round % 2 == 1 ? second : first;
            waitInUse(active, other);
            active.helpOpensAndCloses(active.single);
            EXPECT_TRUE(other.boxes().empty());
        }
    }
    // Esc too, the active copy's only.
    waitInUse(second, first);
    pressKey(VK_ESCAPE);
    EXPECT_EQ(second.process.waitExit(), 0u);
    ASSERT_TRUE(first.process.running());
    activate(first.window);
    first.waitFocus(first.single);
    waitUntil([] { return held(kProgramKeys[0]); }, "the first copy to hold Esc");
    pressKey(VK_ESCAPE);
    EXPECT_EQ(first.process.waitExit(), 0u);
}

// ---- Typed ahead ----------------------------------------------------------------------------

TEST(HotKeys, KeysTypedAheadOfAHotKeyReachTheBoxBeforeItsCommandAndLaterOnesAfter) {
    Dorvel app;
    // The digits, Alt+W, and a digit after it, all waiting at once: the tax is on 50000.
    Burst().type(L"50000").down(VK_MENU).down('W').up('W').up(VK_MENU).type(L"7").send();
    waitUntil([&] { return windowText(app.tax) != L""; }, "the tax");
    EXPECT_EQ(windowText(app.tax), L"      8443.98");
    waitUntil([&] { return windowText(app.single) == L"500007.  "; }, "the 7 typed after Alt+W in the box");
    EXPECT_TRUE(app.boxes().empty());

    // Digits, then Alt+C: the clear comes last and leaves 0.
    Burst().type(L"12").down(VK_MENU).down('C').up('C').up(VK_MENU).send();
    waitUntil([&] { return windowText(app.tax) == L""; }, "the clear");
    EXPECT_TRUE(holdsFor([&] { return windowText(app.single) == L"     0.00"; }, kSettle))
        << narrow(windowText(app.single));
}

// A click among the keys keeps its place: the keys after it go to the box that it focused. (Each
// case has a copy of its own: two clicks on one spot would make a double click, which the edit
// field takes without taking the focus.)
TEST(HotKeys, AClickAheadOfAHotKeyKeepsItsPlaceAmongTheKeys) {
    {
        SCOPED_TRACE("5000, a click into TCouple, 7000, Alt+W");
        Dorvel app;
        Burst().type(L"5000").click(app.couple).type(L"7000").altKey('W').send();
        const MessageBoxInfo refusal = waitMessageBox(L"Błędne dane", app.process.id());
        EXPECT_EQ(windowText(app.single), L"   5 000.00");
        EXPECT_EQ(windowText(app.couple), L"   7 000.00");
        closeMessageBox(refusal.hwnd);
    }
    {
        SCOPED_TRACE("a click into TCouple, 300, Alt+W");
        Dorvel app;
        Burst().click(app.couple).type(L"300").altKey('W').send();
        waitUntil([&] { return windowText(app.tax) != L""; }, "the tax");
        EXPECT_EQ(windowText(child(app.window, L"Static", 3)), L"PDOF małżonków:");
        EXPECT_EQ(windowText(app.couple), L"300   .  ");
        EXPECT_EQ(windowText(app.single), L"       0.00");
        EXPECT_TRUE(app.boxes().empty());
    }
}

// A hot key pressed while the user drags the window runs its command, and the drag goes on to
// where the button is let go: the input that the window system's move loop needs stays its own.
TEST(HotKeys, AHotKeyDuringAMoveLeavesTheMoveItsInput) {
    Dorvel app;
    Burst().type(L"123").send();
    waitUntil([&] { return windowText(app.single) == L"123   .  "; }, "the income");
    RECT before{};
    GetWindowRect(app.window, &before);
    const POINT grip{before.left + 60, before.top + GetSystemMetrics(SM_CYCAPTION) / 2 + 2};
    Burst().mouse(grip).mouse(grip, MOUSEEVENTF_LEFTDOWN).mouse({grip.x + 20, grip.y + 10}).send();
    waitUntil([&] { return inModalLoop(app.window, GUI_INMOVESIZE); }, "the move to begin");

    // The rest of the drag and then Alt+C, all at once: the hot key's event comes out of the queue
    // before the drag's input, inside the move loop, which must still get that input.
    const POINT drop{grip.x + 40, grip.y + 30};
    Burst().mouse(drop).mouse(drop, MOUSEEVENTF_LEFTUP).altKey('C').send();
    waitUntil([&] { return windowText(app.single) == L"     0.00"; }, "the clear");
    waitUntil([&] { return !inModalLoop(app.window, GUI_INMOVESIZE); }, "the move to end");
    RECT after{};
    GetWindowRect(app.window, &after);
    EXPECT_EQ(after.left - before.left, 40);
    EXPECT_EQ(after.top - before.top, 30);
}

// Alt released before the key, as xdotool and many typists do, with everything queued: the Alt
// press is handled before the hot key, so its release is no tap of Alt alone that opens the menu bar.
TEST(HotKeys, AnAltHotKeyReleasedAltFirstLeavesTheNextKeysToTheBox) {
    Dorvel app;
    Burst().type(L"10000").send();
    waitUntil([&] { return windowText(app.single) == L"10000 .  "; }, "the income");
    Burst().down(VK_MENU).down('W').up(VK_MENU).up('W').type(L"5").send();
    waitUntil([&] { return windowText(app.tax) != L""; }, "the tax");
    EXPECT_EQ(windowText(app.tax), L"       713.59");
    waitUntil([&] { return windowText(app.single) == L"100005.  "; }, "the 5 typed after Alt+W in the box");
    EXPECT_FALSE(inModalLoop(app.window, GUI_INMENUMODE));
}

}  // namespace
