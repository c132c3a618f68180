// The program's start, its window and its commands as the headless window system sees them.
#include "kit_fixture.hpp"
#include "tests/common/help_texts.hpp"

namespace {

using kit::headless::HeadlessWindow;

// Each lookup searches by caption and returns the first match's command id. On a miss it records a
// non-fatal failure and returns 0, so the test goes on and reports the missing caption by name.
class Program : public KitTest {
protected:
    // The command id of a menu item by its caption.
    int menuItem(std::u16string_view caption) {
        for (const auto& popup : main().menu)
            for (const auto& item : popup.items)
                if (item.caption == caption) return item.id;
        ADD_FAILURE() << "no menu item " << kit::toUtf8(caption);
        return 0;
    }
    // Only the first toolbar is searched; the program defines exactly one, as the menu-and-toolbar
    // test checks.
    int button(std::u16string_view caption) {
        for (const auto& b : main().toolbars.at(0)->buttons)
            if (b.caption == caption) return b.id;
        ADD_FAILURE() << "no button " << kit::toUtf8(caption);
        return 0;
    }
};

TEST_F(Program, TheWindowStartsCentredWithTheFocusInTheSingleIncome) {
    startProgram();
    const HeadlessWindow& w = main();
    EXPECT_EQ(w.spec.className, "Main");
    EXPECT_EQ(kit::toUtf8(w.spec.title), "TORVAK DORVEL");
    // All five frame parts must be on together; a single false fails the one expectation.
    EXPECT_TRUE(w.spec.caption && w.spec.sysMenu && w.spec.sizing && w.spec.minimizeBox &&
                w.spec.maximizeBox);
    EXPECT_EQ(w.spec.icon, "p32x6x3b.ico");
    EXPECT_EQ(w.width, 400);
    EXPECT_EQ(w.height, 400);
    EXPECT_EQ(w.x, 483);
    EXPECT_EQ(w.y, 184);
    EXPECT_TRUE(w.visible && w.active && !w.maximized);
    EXPECT_TRUE(w.notifyIcon);
    EXPECT_EQ(w.notifyIconFile, "p32x6x3b.ico");
    EXPECT_EQ(kit::toUtf8(w.notifyTooltip), "TORVAK DORVEL");

    // The single box has the focus from the start, so it already shows its arrival text rather
    // than the empty text the never-focused couple box keeps.
    EXPECT_TRUE(single().hasFocus());
    EXPECT_EQ(text(single()), "      .00");
    // The selection from 0 to 9 spans all nine characters of "      .00", so the first typed
    // character replaces the whole arrival text.
    EXPECT_EQ(single().selection().start, 0);
    EXPECT_EQ(single().selection().end, 9);
    EXPECT_EQ(text(couple()), "");
}

// On a 1365 x 768 screen, (1365 - 400) / 2 is 482.5, and the half pixel goes, giving 482; (768 -
// 400) / 2 gives 184 exactly.
TEST_F(Program, TheHalfPixelOfCentringIsDropped) {
    platform.screen = {1365, 768};
    startProgram();
    EXPECT_EQ(main().x, 482);
    EXPECT_EQ(main().y, 184);
}

TEST_F(Program, LabelsAndBoxesStandInTheirPlaces) {
    startProgram();
    // In the order of their definition, which is the tab order; every one is 120 x 24 in Arial 9.
    struct Place {
        bool box;
        int x, y;
        const char* text;  // a label's text (a box's text is the typing table's matter)
    };
    const Place places[] = {
        {false, 10, 60, "Wpisz dochód"},
        {false, 10, 90, "singla:   "},
        {true, 120, 90, nullptr},
        {false, 10, 120, "małżonków:"},
        {true, 120, 120, nullptr},
        {false, 10, 150, ""},
        {false, 10, 180, ""},
        {false, 10, 210, ""},
    };
    // Eight rows, six labels and two boxes: the counts must hold first, or the indexing below
    // would run off either vector.
    ASSERT_EQ(main().labels.size(), 6u);
    ASSERT_EQ(main().edits.size(), 2u);
    std::size_t labels = 0, boxes = 0;
    for (const Place& expected : places) {
        SCOPED_TRACE(testing::Message()
                     << (expected.box ? "box " : "label ") << expected.x << ", " << expected.y);
        // Box rows take the next edit and advance its index here. The label index does not advance
        // yet, because the same label's text is read below.
        const kit::ControlPlace& place =
            expected.box ? main().edits[boxes++]->place : main().labels[labels]->place;
        EXPECT_EQ(place.x, expected.x);
        EXPECT_EQ(place.y, expected.y);
        EXPECT_EQ(place.width, 120);
        EXPECT_EQ(place.height, 24);
        EXPECT_EQ(place.fontFace, "Arial");
        EXPECT_EQ(place.fontPoints, 9);
        if (!expected.box) {
            // The label index advances only after both the place and the text of one label were
            // read; advancing it earlier would compare each text with the next label.
            EXPECT_EQ(kit::toUtf8(main().labels[labels++]->text), expected.text);
        }
    }
}

TEST_F(Program, EnterMovesTheFocusBetweenTheTwoBoxes) {
    startProgram();
    single().type(u"50000");
    main().defaultCommand();  // Enter
    EXPECT_TRUE(couple().hasFocus());
    // Leaving the box shows the value through the display picture with its group space; the couple
    // box gets its arrival text.
    EXPECT_EQ(text(single()), "  50 000.00");
    EXPECT_EQ(text(couple()), "      .00");
    main().defaultCommand();
    EXPECT_TRUE(single().hasFocus());
    // Coming back turns the display text into the arrival text, and the end at 9 puts the caret
    // behind the nine characters.
    EXPECT_EQ(text(single()), " 50000.00");
    EXPECT_EQ(single().selection().end, 9);
}

TEST_F(Program, WithoutTheSettingEnterLeavesTheFocusInTheBox) {
    startProgram();
    kit::SETENTERMOVESFOCUS(false);  // the kit's own default, which the program switches on
    single().type(u"50000");
    main().defaultCommand();
    EXPECT_TRUE(single().hasFocus());
    // With the setting off, Enter moves nothing, so no box gets an arrival or loss text: the
    // single box keeps the typed shape, and the couple box stays empty.
    EXPECT_EQ(text(single()), "50000 .  ");
    EXPECT_EQ(text(couple()), "");
}

TEST_F(Program, TheStatusBarShowsItsStartTextsTheClockAndTheDate) {
    startProgram();
    const auto& bar = *main().statusBar;
    // Right edges of the four items: widths 120, 120, 70 and 90, the last ending at the window's
    // width of 400. The date item's 90 is what dateItemWidth gives a four-digit-year format.
    EXPECT_EQ(bar.edges, (std::vector<int>{120, 240, 310, 400}));
    EXPECT_EQ(statusText(1), "<podstawa>");
    EXPECT_EQ(statusText(2), "<kwota wolna>");
    EXPECT_EQ(statusText(3), "12:34:56");
    EXPECT_EQ(statusText(4), "16-12-2026");
    EXPECT_EQ(kit::toUtf8(bar.tooltips.at(2)), "Clock");
    EXPECT_EQ(bar.fontFace, "Arial");
    EXPECT_EQ(bar.fontPoints, 9);
}

TEST(DateItem, IsWideEnoughForAFourDigitYear) {
    // Four y's in either case give 90; anything shorter, even three y's, gives 70.
    EXPECT_EQ(dateItemWidth("dd-mm-yyyy"), 90);
    EXPECT_EQ(dateItemWidth("YYYY.MM.DD"), 90);
    EXPECT_EQ(dateItemWidth("dd/mm/yy"), 70);
    EXPECT_EQ(dateItemWidth("yyy"), 70);
}

TEST_F(KitTest, TheDateTextShowsTwoDigitYearsOnlyWithoutTheCentury) {
    struct Row {
        const char* century;
        const char* format;
        const char* text;
    };
    const Row rows[] = {
        {"OFF", "dd-mm-yy", "07-03-05"},
        {"OFF", "yy.mm.dd", "05.03.07"},
        {"ON", "dd-mm-yy", "07-03-2005"},
        {"OFF", "DD/MM/YY", "07/03/05"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.century << " " << row.format);
        kit::SETCENTURY(row.century);
        kit::SET(kit::SET_DATEFORMAT, row.format);
        EXPECT_EQ(kit::DTOC({2005, 3, 7}), row.text);
    }
}

TEST_F(Program, MenuAndToolbarAreDefinedAsTheUserSeesThem) {
    startProgram();
    const auto& menu = main().menu;
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0].caption, u"&Plik");
    ASSERT_EQ(menu[0].items.size(), 1u);
    EXPECT_EQ(menu[0].items[0].caption, u"&Koniec\tESC");
    EXPECT_EQ(menu[1].caption, u"P&omoc");
    ASSERT_EQ(menu[1].items.size(), 2u);
    EXPECT_EQ(menu[1].items[0].caption, u"&Pomoc\tF1");
    EXPECT_EQ(menu[1].items[1].caption, u"&O programie");

    ASSERT_EQ(main().toolbars.size(), 1u);
    const auto& toolbar = *main().toolbars[0];
    EXPECT_TRUE(toolbar.spec.flat && toolbar.spec.border && !toolbar.spec.bottom &&
                !toolbar.spec.captionsRight);
    EXPECT_EQ(toolbar.buttonSize, std::make_pair(50, 30));
    EXPECT_EQ(toolbar.imageSize, std::make_pair(35, 21));
    ASSERT_EQ(toolbar.buttons.size(), 2u);
    EXPECT_EQ(toolbar.buttons[0].caption, u"&Czyść");
    EXPECT_EQ(toolbar.buttons[0].picture, "first.bmp");
    EXPECT_EQ(toolbar.buttons[1].caption, u"&Wylicz");
    EXPECT_EQ(toolbar.buttons[1].picture, "next.bmp");
    // The enabled map is keyed by button id, not by position.
    EXPECT_TRUE(toolbar.enabled.at(toolbar.buttons[0].id) && toolbar.enabled.at(toolbar.buttons[1].id));
}

TEST_F(Program, ButtonsAndTheirAltKeysRunTheSameCommands) {
    startProgram();
    single().type(u"10000");
    main().command(button(u"&Wylicz"));
    // 10000 typed into the single box gives 713.59 through the compute button.
    EXPECT_EQ(label("LSingla"), "       713.59");
    main().command(button(u"&Czyść"));
    EXPECT_EQ(label("LSingla"), "");

    // Alt+W computes from what the focused box shows, the W never reaching it.
    single().selectAll();
    single().type(u"50000");
    EXPECT_TRUE(main().pressHotKey(kit::MOD_ALT_KEY, 'W'));
    EXPECT_EQ(label("LSingla"), "      8443.98");
    // Computing also puts the base into status item 1; clearing empties it but leaves the clock in
    // item 3.
    EXPECT_EQ(statusText(1), "     50000");
    EXPECT_TRUE(main().pressHotKey(kit::MOD_ALT_KEY, 'C'));
    EXPECT_EQ(label("LSingla"), "");
    EXPECT_EQ(statusText(1), "");
    EXPECT_EQ(statusText(3), "12:34:56");
}

TEST_F(Program, AnEnabledWriteBindsTheButtonsAltKeyAnewAndOnce) {
    startProgram();
    const auto altKeyIds = [&](int key) {
        std::vector<int> ids;
        for (const auto& hotKey : kit.hotKeys().entries())
            if (hotKey.modifiers == kit::MOD_ALT_KEY && hotKey.key == key) ids.push_back(hotKey.id);
        return ids;
    };
    single().type(u"10000");
    struct Row {
        const char* button;
        int key;
        const char* lsingla;  // after the button's callback: computed, then cleared
    };
    // Wylicz comes first, so when Czysc's old id fires, LSingla still shows 713.59; had the rows
    // been swapped, an old id firing would have been indistinguishable from nothing.
    for (const Row row : {Row{"BWylicz", 'W', "       713.59"}, Row{"BCzysc", 'C', ""}}) {
        SCOPED_TRACE(row.button);
        const std::vector<int> before = altKeyIds(row.key);
        ASSERT_EQ(before.size(), 1u);
        const std::string shown = label("LSingla");

        kit::SETPROPERTY("Main", row.button, "Enabled", true);
        const std::vector<int> after = altKeyIds(row.key);
        ASSERT_EQ(after.size(), 1u) << "the key is bound once, not twice";
        EXPECT_NE(after[0], before[0]) << "a new command id";
        // Rebinding drops the old id from the window's registrations as well as from the kit's
        // table.
        EXPECT_EQ(main().registered.count(before[0]), 0u);
        ASSERT_EQ(main().registered.count(after[0]), 1u);
        EXPECT_EQ(main().registered.at(after[0]).modifiers, kit::MOD_ALT_KEY);
        EXPECT_EQ(main().registered.at(after[0]).key, row.key);

        main().events.onHotKey(before[0]);  // the old id runs nothing any more
        EXPECT_EQ(label("LSingla"), shown);
        main().events.onHotKey(after[0]);
        EXPECT_EQ(label("LSingla"), row.lsingla);
    }
}

TEST_F(Program, F1AndTheMenuItemShowTheSameHelp) {
    startProgram();
    EXPECT_TRUE(main().pressHotKey(0, kit::KEY_F1));
    main().command(menuItem(u"&Pomoc\tF1"));
    main().command(menuItem(u"&O programie"));
    // F1, the menu item and the About item each add one box, in that order.
    ASSERT_EQ(platform.boxes.size(), 3u);
    EXPECT_EQ(platform.boxes[0].text, kHelpText);
    EXPECT_EQ(platform.boxes[0].title, "Pomoc DORVEL");
    EXPECT_EQ(platform.boxes[1].text, platform.boxes[0].text);
    EXPECT_EQ(platform.boxes[2].text, kAboutText);
    EXPECT_EQ(platform.boxes[2].title, "o programie DORVEL");
    for (const auto& box : platform.boxes) EXPECT_EQ(box.kind, kit::MessageKind::Info);
}

TEST_F(Program, WhileABoxIsOpenTheKeysStartNothingAndAfterwardsTheyWorkAgain) {
    startProgram();
    couple().focus();
    int opened = 0;
    // The callback runs while the help box is open; every key pressed then must be refused.
    platform.whileBoxOpen = [&](const kit::headless::ShownBox&) {
        ++opened;
        for (auto [modifiers, key] : {std::pair{0, kit::KEY_ESCAPE}, {0, kit::KEY_F1}, {1, 'C'}, {1, 'W'}})
            EXPECT_FALSE(main().pressHotKey(modifiers, key));
    };
    EXPECT_TRUE(main().pressHotKey(0, kit::KEY_F1));
    EXPECT_EQ(opened, 1);
    // The same arrival text after the box shows the couple box was not re-entered in a way that
    // changes its text.
    EXPECT_TRUE(couple().hasFocus());  // back where it was
    EXPECT_EQ(text(couple()), "      .00");
    // A second F1 opening a second box proves the keys were released when the box closed.
    EXPECT_TRUE(main().pressHotKey(0, kit::KEY_F1));
    EXPECT_EQ(opened, 2);
}

// One way of ending the program. take gets the window and the id of the Koniec item; only the
// menu-item way uses the id.
struct WayOut {
    const char* name;
    bool menuOpen;  // a pop-up of the menu open when the way is taken
    // koniec: the command id of the menu item "Koniec"
    void (*take)(HeadlessWindow& main, int koniec);
};

// Lets failure messages name the way instead of dumping the structure's bytes.
void PrintTo(const WayOut& way, std::ostream* out) {
    *out << way.name;
}

class WaysOut : public Program, public testing::WithParamInterface<WayOut> {};

TEST_P(WaysOut, EndTheProgramWithZeroAndTakeTheIconAway) {
    startProgram();
    const int koniec = menuItem(u"&Koniec\tESC");
    main().menuOpen = GetParam().menuOpen;
    // The program must end with exit code 0 whichever way is taken.
    EXPECT_EQ(exitCodeOf([&] { GetParam().take(main(), koniec); }), 0);
    EXPECT_FALSE(main().menuOpen);  // Esc closes an open menu first
    EXPECT_FALSE(main().notifyIcon);
    EXPECT_TRUE(main().registered.empty());
    EXPECT_TRUE(platform.boxes.empty());  // no question asked
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WaysOut,
    testing::Values(WayOut{"EscOverAnOpenPopup", true,
                           [](HeadlessWindow& w, int) { w.pressHotKey(0, kit::KEY_ESCAPE); }},
                    WayOut{"MenuItemKoniec", false, [](HeadlessWindow& w, int koniec) { w.command(koniec); }},
                    WayOut{"CloseBox", false, [](HeadlessWindow& w, int) { w.close(); }}),
    [](const testing::TestParamInfo<WayOut>& param) { return std::string(param.param.name); });

TEST_F(Program, AClickOnTheNotificationIconMaximizes) {
    startProgram();
    // Deactivating first makes the later check of active show that the click itself activated the
    // window.
    main().deactivate();
    main().events.onNotifyIconClick();
    EXPECT_TRUE(main().maximized);
    EXPECT_TRUE(main().active);
}

}  // namespace
