// The kit's own rules: names, labels, the status bar, the toolbar and the hot keys.
#include "kit/controls.hpp"
#include "kit_fixture.hpp"

namespace {

using kit::headless::HeadlessWindow;

// Tests under this name share KitTest's scratch directory, headless platform and kit, so each one
// starts from an empty window system.
class Kit : public KitTest {};

TEST_F(Kit, NamesIgnoreCaseAndPropertiesAlsoOuterBlanks) {
    startProgram();
    // Lower-case window and control names and a property name with outer blanks must still reach
    // the label LSingla of Main.
    kit::SETPROPERTY("main", "lsingla", " value ", std::string("  12"));
    EXPECT_EQ(label("LSingla"), "  12");
    const kit::Value value = kit::GETPROPERTY("MAIN", "LSINGLA", "VALUE");
    EXPECT_EQ(std::get<std::string>(value), "  12");
    // A property the kit does not know does nothing and reads as none.
    kit::SETPROPERTY("Main", "LSingla", "Colour", std::string("red"));
    EXPECT_EQ(label("LSingla"), "  12");
    // An unknown property reads back as std::monostate, not as an empty string.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(kit::GETPROPERTY("Main", "LSingla", "Colour")));
}

TEST_F(Kit, UndefinedNamesEndTheProgramWithTheirMessage) {
    startProgram();
    struct Row {
        std::function<void()> call;
        const char* message;
    };
    // Each row must end the process with a nonzero code and show one "Program Error" box; a
    // control and a window that are not defined give differently worded messages.
    const Row rows[] = {
        {[] { kit::GETPROPERTY("Main", "LNope", "Value"); },
         "Control: LNope Of Main Not defined. Program Terminated"},
        {[] { kit::SETPROPERTY("Okno", "LSingla", "Value", std::string()); },
         "Control: LSingla Of Okno Not defined. Program Terminated"},
        {[] { kit::SETPROPERTY("Main", "StatusBax", "Item", 1, std::string()); },
         "Control: StatusBax Of Main Not defined. Program Terminated"},
        {[] { kit::DOMETHOD("Okno", "Center"); }, "Window: Okno is not defined. Program terminated"},
    };
    for (const Row& row : rows) {
        // Cleared each row so that the size check counts only the box of that row's call.
        platform.boxes.clear();
        EXPECT_NE(exitCodeOf(row.call), 0) << row.message;
        ASSERT_EQ(platform.boxes.size(), 1u);
        // A substring match, so the box may carry more text around the message.
        EXPECT_NE(platform.boxes[0].text.find(row.message), std::string::npos) << platform.boxes[0].text;
        EXPECT_EQ(platform.boxes[0].title, "Program Error");
    }
}

// Only defineMain runs, so Main exists but was never activated by the program's start.
TEST_F(Kit, ReleasingAWindowThatWasNeverActivatedIsAnError) {
    defineMain();
    EXPECT_NE(exitCodeOf([] { kit::DOMETHOD("Main", "Release"); }), 0);
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_NE(platform.boxes[0].text.find("Window: Main is not active. Program terminated"),
              std::string::npos);
}

TEST_F(Kit, ALabelShowsItsTextExactlyAndIsNotRepaintedForTheSameText) {
    startProgram();
    // The fifth label, which this test reads and writes as LSingla.
    auto& lsingla = *main().labels.at(4);
    const int paints = lsingla.paints;
    kit::SETPROPERTY("Main", "LSingla", "Value", std::string("       713.59"));
    kit::SETPROPERTY("Main", "LSingla", "Value", std::string("       713.59"));
    EXPECT_EQ(kit::toUtf8(lsingla.text), "       713.59");
    // Two writes of the same text cost one paint: the second write leaves the label alone.
    EXPECT_EQ(lsingla.paints, paints + 1);
    kit::SETPROPERTY("Main", "LSingla", "Value", std::string());
    EXPECT_EQ(kit::toUtf8(lsingla.text), "");
}

TEST_F(Kit, StatusEdgesFollowTheOuterWidth) {
    defineMain();
    auto& bar = *main().statusBar;
    // The last three items take 90, 70 and 120 pixels from the right, so item 1 ends at width
    // minus 280: 400 gives 120, 1000 gives 720.
    EXPECT_EQ(bar.edges, (std::vector<int>{120, 240, 310, 400}));
    main().resize(1000, 400);
    EXPECT_EQ(bar.edges, (std::vector<int>{720, 840, 910, 1000}));
    // Narrower than the other three items: item 1 goes negative, nothing fails.
    main().resize(250, 400);
    // 250 minus 280 gives the -30 that item 1 ends at.
    EXPECT_EQ(bar.edges, (std::vector<int>{-30, 90, 160, 250}));
    main().resize(400, 400);
    EXPECT_EQ(bar.edges, (std::vector<int>{120, 240, 310, 400}));
}

TEST_F(Kit, AnItemWriteKeepsTheBorderAndTheTooltip) {
    defineMain();
    auto& bar = *main().statusBar;
    // Set by hand so that the test can see whether a text write resets it.
    bar.borders[0] = kit::StatusBorder::Raised;  // as if the bar had been drawn so
    kit::SETPROPERTY("Main", "StatusBar", "Item", 1, std::string("     10000"));
    // A value that is not a string blanks the item instead of being formatted.
    kit::SETPROPERTY("Main", "StatusBar", "Item", 2, kit::Amount::whole(5));  // not a text: blank
    EXPECT_EQ(statusText(1), "     10000");
    EXPECT_EQ(bar.borders[0], kit::StatusBorder::Raised);
    EXPECT_EQ(statusText(2), "");
    EXPECT_EQ(kit::toUtf8(bar.tooltips.at(0)), "wpisz dochód");
    EXPECT_EQ(kit::toUtf8(bar.tooltips.at(1)), "jaką kwotę wolną odjęto");
    // The date item was defined with an empty tooltip, and no tooltip is stored for it.
    EXPECT_EQ(bar.tooltips.count(3), 0u);
    // An item the bar does not have is ignored.
    kit::SETPROPERTY("Main", "StatusBar", "Item", 7, std::string("x"));
    // Item 7 adds no entry: the bar keeps its four texts.
    EXPECT_EQ(bar.texts.size(), 4u);
}

TEST_F(Kit, TheClockShowsTheTimeAtOnceAndAtEveryTick) {
    // Set before the definition, so the clock's first text comes from this time with no tick.
    platform.clock = {2026, 12, 16, 23, 59, 59};
    defineMain();
    EXPECT_EQ(statusText(3), "23:59:59");
    ASSERT_EQ(main().timers.size(), 1u);
    EXPECT_EQ(main().timers.begin()->second, 1000);
    platform.clock = {2026, 12, 17, 0, 0, 0};
    // The clock's timer is the only one, and ticking it reads the new time.
    main().tick(main().timers.begin()->first);
    EXPECT_EQ(statusText(3), "00:00:00");
    EXPECT_EQ(statusText(4), "16-12-2026");  // the date of the start stays
}

TEST_F(Kit, OnlyTheFirstTwoStatusItemsAnswerAClick) {
    startProgram();
    // Indices past the bar and a negative one are passed too; only 0 and 1 may answer, in that
    // order.
    for (int index : {0, 1, 2, 3, 7, -1}) main().events.onStatusClick(index);
    ASSERT_EQ(platform.boxes.size(), 2u);
    EXPECT_EQ(platform.boxes[0].text, "podstawa PIT");
    EXPECT_EQ(platform.boxes[1].text, "kwota wolna");
    for (const auto& box : platform.boxes) {
        EXPECT_EQ(box.kind, kit::MessageKind::Info);
        EXPECT_EQ(box.title, "");
    }
}

TEST(Toolbar, TheImageBoxIsCutNotRounded) {
    // For 50 by 30 the expected box is 35 by 21.
    EXPECT_EQ(kit::toolbarImageBox(50, 30).width, 35);
    EXPECT_EQ(kit::toolbarImageBox(50, 30).height, 21);
}

TEST(Toolbar, TheAltKeyComesFromTheCaption) {
    // Each key is the code of the upper-cased character after the ampersand; no ampersand, a
    // trailing one, a non-ASCII letter, '~' or '[' give 0.
    const std::pair<const char*, int> rows[] = {
        {"&Czyść", 67}, {"&Wylicz", 87}, {"P&omoc", 79}, {"&1", 49}, {"&@", 64},
        {"Wylicz", 0},  {"Wylicz&", 0},  {"&ść", 0},     {"&~", 0},  {"&[", 0},
    };
    for (const auto& [caption, key] : rows) EXPECT_EQ(kit::altKeyOf(caption), key) << caption;
}

// The hot keys as the window system sees them: which combinations are registered.
std::vector<std::pair<int, int>> registeredKeys(const HeadlessWindow& window) {
    // Sorted, so the order in which the kit registered the keys does not matter.
    std::vector<std::pair<int, int>> keys;
    for (const auto& [id, key] : window.registered) keys.emplace_back(key.modifiers, key.key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

TEST_F(Kit, HotKeysLiveOnlyWhileTheWindowIsActive) {
    startProgram();
    // Modifier 1 with 67 and 87 are the Alt keys that the captions &Czyść and &Wylicz give above.
    const std::vector<std::pair<int, int>> all = {{0, kit::KEY_ESCAPE}, {0, kit::KEY_F1}, {1, 67}, {1, 87}};
    EXPECT_EQ(registeredKeys(main()), all);  // bound once each, after the "Enabled" writes too

    main().deactivate();
    EXPECT_TRUE(main().registered.empty());
    // pressHotKey answers false when no registration matches the combination.
    EXPECT_FALSE(main().pressHotKey(0, kit::KEY_F1));
    main().reactivate();
    EXPECT_EQ(registeredKeys(main()), all);
    EXPECT_TRUE(single().hasFocus());  // the focus came back where it was

    // An event that still arrives while another window is active runs nothing.
    int f1 = 0;
    for (const auto& [id, key] : main().registered)
        if (key.key == kit::KEY_F1) f1 = id;
    // Only the flag is cleared, so F1 stays registered while the window counts as inactive.
    main().active = false;
    main().events.onHotKey(f1);
    EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(Kit, AKeyTakenByAnotherProgramIsLeftUnregisteredSilently) {
    kit::SETDEFAULTWINDOWNAME("Main");
    kit::DEFINEWINDOW({});
    // Taken before DEFINEHOTKEY, so the kit's registration of F1 is refused.
    main().takenKeys.insert({0, kit::KEY_F1});
    kit::DEFINEHOTKEY({"", 0, kit::KEY_F1, [] {}});
    kit::ENDWINDOW();
    EXPECT_TRUE(main().registered.empty());
    EXPECT_TRUE(platform.boxes.empty());
}

}  // namespace
