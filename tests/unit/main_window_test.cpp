// The program's start, its window and its commands as the headless window system sees them.
#include "calculator/help_texts.hpp"
#include "kit_fixture.hpp"

namespace {

using kit::headless::HeadlessWindow;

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

    EXPECT_TRUE(single().hasFocus());
    EXPECT_EQ(text(single()), "      .00");
    EXPECT_EQ(single().selection().start, 0);
    EXPECT_EQ(single().selection().end, 9);
    EXPECT_EQ(text(couple()), "");
}

TEST_F(Program, TheHalfPixelOfCentringIsDropped) {
    platform.screen = {1365, 768};
    startProgram();
    EXPECT_EQ(main().x, 482);
    EXPECT_EQ(main().y, 184);
}

TEST_F(Program, LabelsAndBoxesStandWhereTheTablePutsThem) {
    startProgram();
    struct Place {
        int x, y;
        const char* text;
    };
    const Place labels[] = {{10, 60, "Wpisz dochód"},
                            {10, 90, "singla:   "},
                            {10, 120, "małżonków:"},
                            {10, 150, ""},
                            {10, 180, ""},
                            {10, 210, ""}};
    ASSERT_EQ(main().labels.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        const auto& label = *main().labels[i];
        EXPECT_EQ(label.place.x, labels[i].x);
        EXPECT_EQ(label.place.y, labels[i].y);
        EXPECT_EQ(label.place.width, 120);
        EXPECT_EQ(label.place.height, 24);
        EXPECT_EQ(label.place.fontFace, "Arial");
        EXPECT_EQ(label.place.fontPoints, 9);
        EXPECT_EQ(kit::toUtf8(label.text), labels[i].text);
    }
    ASSERT_EQ(main().edits.size(), 2u);
    EXPECT_EQ(single().place.x, 120);
    EXPECT_EQ(single().place.y, 90);
    EXPECT_EQ(couple().place.x, 120);
    EXPECT_EQ(couple().place.y, 120);
    EXPECT_EQ(couple().place.width, 120);
    EXPECT_EQ(couple().place.height, 24);
}

TEST_F(Program, EnterMovesTheFocusBetweenTheTwoBoxes) {
    startProgram();
    single().type(u"50000");
    main().command(1);  // Enter reaches the window as its default command
    EXPECT_TRUE(couple().hasFocus());
    EXPECT_EQ(text(single()), "  50 000.00");
    EXPECT_EQ(text(couple()), "      .00");
    main().command(1);
    EXPECT_TRUE(single().hasFocus());
    EXPECT_EQ(text(single()), " 50000.00");
    EXPECT_EQ(single().selection().end, 9);
}

TEST_F(Program, TheStatusBarShowsItsStartTextsTheClockAndTheDate) {
    startProgram();
    const auto& bar = *main().statusBar;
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
    EXPECT_EQ(dateItemWidth("dd-mm-yyyy"), 90);
    EXPECT_EQ(dateItemWidth("YYYY.MM.DD"), 90);
    EXPECT_EQ(dateItemWidth("dd/mm/yy"), 70);
    EXPECT_EQ(dateItemWidth("yyy"), 70);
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
    EXPECT_TRUE(toolbar.enabled.at(toolbar.buttons[0].id) && toolbar.enabled.at(toolbar.buttons[1].id));
}

TEST_F(Program, ButtonsAndTheirAltKeysRunTheSameCommands) {
    startProgram();
    single().type(u"10000");
    main().command(button(u"&Wylicz"));
    EXPECT_EQ(label("LSingla"), "       713.59");
    main().command(button(u"&Czyść"));
    EXPECT_EQ(label("LSingla"), "");

    // Alt+W computes from what the focused box shows, the W never reaching it.
    single().selectAll();
    single().type(u"50000");
    EXPECT_TRUE(main().pressHotKey(kit::MOD_ALT_KEY, 'W'));
    EXPECT_EQ(label("LSingla"), "      8443.98");
    EXPECT_EQ(statusText(1), "     50000");
    EXPECT_TRUE(main().pressHotKey(kit::MOD_ALT_KEY, 'C'));
    EXPECT_EQ(label("LSingla"), "");
    EXPECT_EQ(statusText(1), "");
    EXPECT_EQ(statusText(3), "12:34:56");
}

TEST_F(Program, F1AndTheMenuItemShowTheSameHelp) {
    startProgram();
    EXPECT_TRUE(main().pressHotKey(0, 112));
    main().command(menuItem(u"&Pomoc\tF1"));
    main().command(menuItem(u"&O programie"));
    ASSERT_EQ(platform.boxes.size(), 3u);
    EXPECT_EQ(platform.boxes[0].text, helpText());
    EXPECT_EQ(platform.boxes[0].title, "Pomoc DORVEL");
    EXPECT_EQ(platform.boxes[1].text, platform.boxes[0].text);
    EXPECT_EQ(platform.boxes[2].text, aboutText());
    EXPECT_EQ(platform.boxes[2].title, "o programie DORVEL");
    for (const auto& box : platform.boxes) EXPECT_EQ(box.kind, kit::MessageKind::Info);
}

TEST_F(Program, WhileABoxIsOpenTheKeysStartNothingAndAfterwardsTheyWorkAgain) {
    startProgram();
    couple().focus();
    int opened = 0;
    platform.whileBoxOpen = [&](const kit::headless::ShownBox&) {
        ++opened;
        for (auto [modifiers, key] : {std::pair{0, 27}, {0, 112}, {1, 'C'}, {1, 'W'}})
            EXPECT_FALSE(main().pressHotKey(modifiers, key));
    };
    EXPECT_TRUE(main().pressHotKey(0, 112));
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(couple().hasFocus());  // back where it was
    EXPECT_EQ(text(couple()), "      .00");
    EXPECT_TRUE(main().pressHotKey(0, 112));
    EXPECT_EQ(opened, 2);
}

TEST_F(Program, EscTheMenuItemAndTheCloseBoxEndTheProgramWithZero) {
    startProgram();
    main().menuOpen = true;
    EXPECT_EQ(exitCodeOf([&] { main().pressHotKey(0, 27); }), 0);
    EXPECT_FALSE(main().menuOpen);  // the open menu was closed first
    EXPECT_FALSE(main().notifyIcon);
    EXPECT_TRUE(main().registered.empty());
}

TEST_F(Program, TheMenuItemKoniecEndsTheProgramWithZero) {
    startProgram();
    EXPECT_EQ(exitCodeOf([&] { main().command(menuItem(u"&Koniec\tESC")); }), 0);
    EXPECT_FALSE(main().notifyIcon);
}

TEST_F(Program, ClosingTheWindowEndsTheProgramWithZero) {
    startProgram();
    EXPECT_EQ(exitCodeOf([&] { main().close(); }), 0);
    EXPECT_FALSE(main().notifyIcon);
    EXPECT_TRUE(platform.boxes.empty());  // no question asked
}

TEST_F(Program, AClickOnTheNotificationIconMaximizes) {
    startProgram();
    main().deactivate();
    main().events.onNotifyIconClick();
    EXPECT_TRUE(main().maximized);
    EXPECT_TRUE(main().active);
}

TEST(HelpTexts, AreLinesEndedByCrLfAfterALeadingBreak) {
    const auto segments = [](const std::string& text) {
        std::vector<std::string> parts;
        std::size_t start = 0;
        for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
            parts.push_back(text.substr(start, at - start));
        parts.push_back(text.substr(start));
        return parts;
    };
    const auto help = segments(helpText());
    ASSERT_EQ(help.size(), 13u);
    EXPECT_EQ(help[0], "");
    EXPECT_EQ(help[1], "Swój PIT-37 można było wyliczyć na kalkulatorze");
    EXPECT_EQ(help[2], " (BEZ pamięci - tylko plus i minus):");
    EXPECT_EQ(help[7], "");
    EXPECT_EQ(help[11], "Dalej znowuż kalkulator: odjąć zdrowotne...");
    EXPECT_EQ(help[12], "");

    const auto about = segments(aboutText());
    ASSERT_EQ(about.size(), 9u);
    EXPECT_EQ(about[1], "DORVEL: kwota wolna !");
    EXPECT_EQ(about[2], "Wersja: Marzec 2019");
    EXPECT_EQ(about[3], "");
    EXPECT_EQ(about[6], "");
    EXPECT_EQ(about[8], "");
    // The two addresses are on one site.
    EXPECT_EQ(help[6].rfind("https://www.example.com/", 0), 0u);
    EXPECT_EQ(about[7].rfind("https://www.example.com/", 0), 0u);

    for (const std::string& text : {helpText(), aboutText()}) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n') {
                EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "a lone line feed at " << i;
            }
        }
    }
}

}  // namespace
