// The compute and clear commands over the whole window, as the program defines it.
#include "calculator/commands.hpp"

#include "kit_fixture.hpp"

namespace {

using kit::Amount;

// Each test starts from the program's own window; the helpers write inputs the way the program
// does and check the state that clearing must leave.
class Commands : public KitTest {
protected:
    void SetUp() override { startProgram(); }

    // What the boxes hold, written as the program writes a value (the focus is elsewhere then).
    void enter(double single, double joint) {
        platform.focus(nullptr);
        kit::SETPROPERTY("Main", "TSingle", "Value", Amount::decimal(single, 2));
        kit::SETPROPERTY("Main", "TCouple", "Value", Amount::decimal(joint, 2));
    }

    // Clearing empties the three labels and the first two status items, leaves items 3 and 4 with
    // their time and date texts, and sets both boxes to a whole zero.
    void expectCleared() {
        EXPECT_EQ(label("LWyniki"), "");
        EXPECT_EQ(label("LSingla"), "");
        EXPECT_EQ(label("LCouple"), "");
        EXPECT_EQ(statusText(1), "");
        EXPECT_EQ(statusText(2), "");
        EXPECT_EQ(statusText(3), "12:34:56");
        EXPECT_EQ(statusText(4), "16-12-2026");
        for (const char* box : {"TSingle", "TCouple"}) {
            const kit::Value value = kit::GETPROPERTY("Main", box, "Value");
            // std::get throws if the box's value is not an Amount, so the check also fails when a
            // box holds some other kind of value.
            EXPECT_EQ(std::get<Amount>(value), Amount::whole(0)) << box;
        }
    }
};

// One input pair and the texts it must give; a null note means LCouple must stay empty.
struct Typical {
    double single, joint;
    const char* heading;
    const char* tax;
    const char* note;  // nullptr: not written
    const char* item1;
    const char* item2;
};

TEST_F(Commands, TypicalInputsGiveTheirTexts) {
    // Amounts are rounded to whole units before the tax: 7999.49 becomes 7999 and shows "0", while
    // 7999.50 becomes 8000 and shows "0.00". A joint income is halved and the tax doubled: 20000
    // gives item 1 as 10000 and a tax of 1427.18, twice the single tax of 713.59 on 10000.
    const Typical rows[] = {
        {0.40, 0, "PDOF dla singla:", "         0", nullptr, "         0", "      1440"},
        {5000.00, 0, "PDOF dla singla:", "         0", nullptr, "      5000", "      1440"},
        {7999.49, 0, "PDOF dla singla:", "         0", nullptr, "      7999", "      1440"},
        {7999.50, 0, "PDOF dla singla:", "         0.00", nullptr, "      8000", "      1440"},
        {10000.00, 0, "PDOF dla singla:", "       713.59", nullptr, "     10000", "      1086.41"},
        {50000.00, 0, "PDOF dla singla:", "      8443.98", nullptr, "     50000", "       556.02"},
        {150000.00, 0, "PDOF dla singla:", "     36026.08", nullptr, "    150000", "         0"},
        {999999.99, 0, "PDOF dla singla:", "    308026.08", nullptr, "   1000000", "         0"},
        {0, 1.00, "PDOF małżonków:", "         0", "2* od dochodu/2", "         1", "      1440"},
        {0, 15998.99, "PDOF małżonków:", "         0", "2* od dochodu/2", "      7999", "      1440"},
        {0, 16000.00, "PDOF małżonków:", "         0.00", "2* od dochodu/2", "      8000", "      1440"},
        {0, 16001.00, "PDOF małżonków:", "         0.72", "2* od dochodu/2", "      8001", "      1439.82"},
        {0, 20000.00, "PDOF małżonków:", "      1427.18", "2* od dochodu/2", "     10000", "      1086.41"},
        {0, 100000.00, "PDOF małżonków:", "     16887.96", "2* od dochodu/2", "     50000", "       556.02"},
        {0, 300000.00, "PDOF małżonków:", "     72052.16", "2* od dochodu/2", "    150000", "         0"},
        {0, 999999.99, "PDOF małżonków:", "    296052.16", "2* od dochodu/2", "    500000", "         0"},
    };
    for (const Typical& row : rows) {
        SCOPED_TRACE(testing::Message() << row.single << " / " << row.joint);
        // Clearing before each row matters because a single result leaves the spouses' note in
        // place, so a joint row would leak its note into the next single row.
        WYCZYSC();
        enter(row.single, row.joint);
        // Only the writes of this computation are counted, not those of the clearing or the
        // previous row.
        platform.statusWrites.clear();
        WYLICZ();
        EXPECT_EQ(label("LWyniki"), row.heading);
        EXPECT_EQ(label("LSingla"), row.tax);
        EXPECT_EQ(label("LCouple"), row.note != nullptr ? row.note : "");
        EXPECT_EQ(statusText(1), row.item1);
        EXPECT_EQ(statusText(2), row.item2);
        // Nothing but the two figures reached the status bar, item 1 first.
        ASSERT_EQ(statusWrites().size(), 2u);
        EXPECT_EQ(statusWrites()[0].item, 1);
        EXPECT_TRUE(platform.boxes.empty());
        // The boxes keep the typed values, so computing again gives the same texts.
        WYLICZ();
        EXPECT_EQ(label("LSingla"), row.tax);
    }
}

struct Refusal {
    double single, joint;
    const char* message;
};

TEST_F(Commands, WrongInputIsRefusedAndTheFormCleared) {
    // The -5/100 row gets the "both filled" message rather than the negative one, so the check for
    // two non-zero boxes comes before the sign check.
    const Refusal rows[] = {
        {100.00, 200.00, "albo singiel - albo małżeństwo: ale nie i to i tamto"},
        {-5.00, 100.00, "albo singiel - albo małżeństwo: ale nie i to i tamto"},
        {0, 0, "ale wpisz dochód !!!"},
        {-5.00, 0, "od ujemnego dochodu nie ma czego liczyć"},
        {0, -5.00, "od ujemnego dochodu nie ma czego liczyć"},
    };
    for (const Refusal& row : rows) {
        SCOPED_TRACE(row.message);
        // A result on the screen first: the refusal must take it away.
        enter(0, 20000);
        WYLICZ();
        enter(row.single, row.joint);
        // Only the box raised by the refused computation should remain, not anything shown
        // earlier.
        platform.boxes.clear();
        WYLICZ();
        ASSERT_EQ(platform.boxes.size(), 1u);
        EXPECT_EQ(platform.boxes[0].kind, kit::MessageKind::Exclamation);
        EXPECT_EQ(platform.boxes[0].text, row.message);
        EXPECT_EQ(platform.boxes[0].title, "Błędne dane");
        expectCleared();
    }
}

TEST_F(Commands, TheFormIsClearedOnlyAfterTheBoxIsClosed) {
    enter(100, 200);
    std::string whileOpen;
    // The hook runs while the box is shown: reading "100.00" then, and "0.00" after it closes,
    // proves the form is cleared after the box rather than before.
    platform.whileBoxOpen = [&](const kit::headless::ShownBox&) { whileOpen = text(single()); };
    WYLICZ();
    EXPECT_EQ(whileOpen, "     100.00");
    // Closed, the box gives the focus back to TSingle, the box that had it last.
    EXPECT_TRUE(single().hasFocus());
    EXPECT_EQ(text(single()), "     0.00");
}

TEST_F(Commands, ABoxShowingNoAmountCountsAsEmpty) {
    // "-" and "." leave a box with no digits, which must read as zero.
    for (const std::u16string keys : {u"-", u"."}) {
        WYCZYSC();
        single().focus();
        single().type(keys);
        platform.boxes.clear();
        WYLICZ();
        ASSERT_EQ(platform.boxes.size(), 1u);
        EXPECT_EQ(platform.boxes[0].text, "ale wpisz dochód !!!");

        // With the other box filled, the command computes from that one alone.
        single().focus();
        single().type(keys);
        couple().focus();
        couple().type(u"20000");
        platform.boxes.clear();
        WYLICZ();
        EXPECT_TRUE(platform.boxes.empty());
        // 1427.18 is the tax on a joint 20000; the digitless single box did not count as a second
        // input, or the command would have refused it.
        EXPECT_EQ(label("LSingla"), "      1427.18");
    }
}

TEST_F(Commands, ASingleResultAfterASpousesResultKeepsTheNote) {
    // A single result rewrites the heading and the tax but not LCouple, so the spouses' note
    // survives until the form is cleared or an input is refused.
    enter(0, 20000);
    WYLICZ();
    enter(10000, 0);
    WYLICZ();
    EXPECT_EQ(label("LWyniki"), "PDOF dla singla:");
    EXPECT_EQ(label("LSingla"), "       713.59");
    EXPECT_EQ(label("LCouple"), "2* od dochodu/2");
}

TEST_F(Commands, ClearingAFreshFormEmptiesTheStartTextsAndKeepsTheBoxes) {
    // On a fresh form, clearing must remove the start texts such as "<podstawa>", while the boxes,
    // which already read zero, keep their texts unchanged.
    platform.focus(nullptr);
    const std::string singleBefore = text(single());
    EXPECT_EQ(text(couple()), "");
    EXPECT_EQ(statusText(1), "<podstawa>");
    WYCZYSC();
    expectCleared();
    EXPECT_EQ(text(single()), singleBefore);
    EXPECT_EQ(text(couple()), "");  // a box that reads 0 keeps its empty text
}

}  // namespace
