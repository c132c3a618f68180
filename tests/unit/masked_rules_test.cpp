// The masked box's rules on texts alone: definition checks, pictures, reading, focus texts and
// the change rule, each a table of written-out cases.
#include "kit/masked_rules.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

using kit::Pictures;

const Pictures& amountPictures() {
    static const Pictures pictures = kit::makePictures("999 999.99");
    return pictures;
}

bool asciiDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

TEST(MaskedRulesDefinition, MaskCharacters) {
    const std::string wrong = "@...TEXTBOX: Wrong InputMask Definition";
    const struct {
        std::string_view mask;
        std::optional<std::string> error;
    } cases[] = {
        {"999 999.99", std::nullopt},
        {"$$$,***.99", std::nullopt},
        {"\xE2\x82\xAC 999.99", std::nullopt},  // the euro sign in UTF-8
        {"\x80 999.99", std::nullopt},          // and as the Windows-1252 byte
        {"", std::nullopt},
        {"999-999.99", wrong},
        {"99A", wrong},
        {"\xE2\x82 99", wrong},  // a broken euro sign
        {"\xC2\xA0"
         "999",
         wrong},  // a no-break space is not a blank
    };
    for (const auto& c : cases) EXPECT_EQ(kit::checkMask(c.mask), c.error) << c.mask;
}

TEST(MaskedRulesDefinition, FormatFunctions) {
    const std::string wrong = "@...TEXTBOX: Wrong Format Definition";
    for (std::string_view ok : {"", "C", "X", "(", "E", "CX(E"})
        EXPECT_EQ(kit::checkFormat(ok), std::nullopt) << ok;
    for (std::string_view bad : {"B", "CZ", "@C", " "}) EXPECT_EQ(kit::checkFormat(bad), wrong) << bad;
}

TEST(MaskedRulesDefinition, Pictures) {
    const Pictures amount = kit::makePictures("999 999.99");
    EXPECT_EQ(amount.display, u" 999 999.99");
    EXPECT_EQ(amount.edit, u"999999.99");
    EXPECT_EQ(amount.width, 6);
    EXPECT_EQ(amount.decimals, 2);

    EXPECT_EQ(kit::makePictures("$$$,***.99").edit, u"999999.99");
    EXPECT_EQ(kit::makePictures("\x80 99.9").display, u" € 99.9");
    EXPECT_EQ(kit::makePictures("\xE2\x82\xAC 99.9").edit, u"99.9");
    EXPECT_EQ(kit::makePictures("999.99", "C").display, u"C 999.99");
}

TEST(MaskedRulesPictures, NumberThroughBothPictures) {
    const struct {
        double number;
        std::u16string_view edit, display;
    } cases[] = {
        {0, u"     0.00", u"       0.00"},         {0.5, u"     0.50", u"       0.50"},
        {12.5, u"    12.50", u"      12.50"},      {1000, u"  1000.00", u"   1 000.00"},
        {50000, u" 50000.00", u"  50 000.00"},     {123456.78, u"123456.78", u" 123 456.78"},
        {999999.99, u"999999.99", u" 999 999.99"}, {-5, u"    -5.00", u"      -5.00"},
        {-500, u"  -500.00", u"   - 500.00"},      {-99999.99, u"-99999.99", u" -99 999.99"},
        {1234567, u"******.**", u" *** ***.**"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kit::throughEdit(amountPictures(), c.number), c.edit) << c.number;
        EXPECT_EQ(kit::throughDisplay(amountPictures(), c.number), c.display) << c.number;
    }
    // Not a number at all: asterisks too, with the point at its place.
    EXPECT_EQ(kit::throughEdit(amountPictures(), std::numeric_limits<double>::quiet_NaN()), u"******.**");
}

TEST(MaskedRulesReading, PlainNumber) {
    const struct {
        std::u16string_view text;
        double number;
    } cases[] = {
        {u"", 0},          {u" \t\r\n-12.5x", -12.5},
        {u"+.5", 0.5},     {u"5.", 5},
        {u".", 0},         {u"-", 0},
        {u"- 5", 0},       {u"1 2", 1},
        {u"1.2.3", 1.2},   {u"--5", 0},
        {u"-  500.00", 0}, {u"00012", 12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kit::readPlainNumber(c.text), c.number) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(kit::readPlainNumber(u"1" + std::u16string(400, u'0')),
              std::numeric_limits<double>::infinity());
}

TEST(MaskedRulesReading, InputValue) {
    const struct {
        std::u16string_view text;
        double value;
    } cases[] = {
        {u"", 0},
        {u"      .00", 0},
        {u"       0.00", 0},
        {u"-     .  ", 0},
        {u"50000 .  ", 50000},
        {u"  50 000.00", 50000},
        {u"   - 500.00", -500},
        {u"-     .5 ", -0.5},
        {u"12 5  .  ", 125},
        {u"******.**", 0},
        {u" *** ***.**", 0},
        // Anything but digits, points and minus signs is dropped before reading.
        {u"-  500.00", -500},
        {u"1a2b.5", 12.5},
        {u"+5", 5},
        // Parentheses and "DB" mark a negative number.
        {u" (500) ", -500},
        {u"12.5 DB", -12.5},
        // Rounded through the edit picture; beyond its six places, 0.
        {u"2.675", 2.68},
        {u"-0.004", 0},
        {u"-0.005", -0.01},
        {u"999999.99", 999999.99},
        {u"999999.995", 0},
        {u"1234567", 0},
        {u"-100000", 0},
    };
    for (const auto& c : cases) {
        const kit::Amount value = kit::readValue(amountPictures(), c.text);
        EXPECT_EQ(value.toDouble(), c.value) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(value.kind(), kit::Amount::Kind::Decimal);
        EXPECT_EQ(value.width(), 6);
        EXPECT_EQ(value.decimals(), 2);
    }
}

TEST(MaskedRulesFocus, ArrivalAndLoss) {
    const struct {
        std::u16string_view text, arrival, loss;
    } cases[] = {
        {u"", u"      .00", u"       0.00"},
        {u"-     .  ", u"      .00", u"       0.00"},
        {u"  50 000.00", u" 50000.00", u"  50 000.00"},
        {u"50000 .  ", u" 50000.00", u"  50 000.00"},
        {u"       0.50", u"     0.50", u"       0.50"},  // only a zero loses its "0."
        {u"      10.00", u"    10.00", u"      10.00"},
        {u"   - 500.00", u"  -500.00", u"   - 500.00"},
        {u"-     .5 ", u"    -0.50", u"      -0.50"},
    };
    for (const auto& c : cases) {
        const std::string name(c.text.begin(), c.text.end());
        EXPECT_EQ(kit::focusText(amountPictures(), c.text), c.arrival) << name;
        EXPECT_EQ(kit::blurText(amountPictures(), c.text), c.loss) << name;
    }
}

struct ChangeCase {
    std::u16string_view text;  // just after the change
    int caret;
    std::u16string_view result;
    int resultCaret;
    bool refused;
};

void expectChanges(const ChangeCase* begin, const ChangeCase* end, const kit::DigitTest& isDigit) {
    for (const ChangeCase* c = begin; c != end; ++c) {
        const kit::ChangeOutcome out = kit::applyChange(amountPictures(), c->text, c->caret, isDigit);
        const std::string name =
            std::string(c->text.begin(), c->text.end()) + " @" + std::to_string(c->caret);
        EXPECT_EQ(out.text, c->result) << name;
        EXPECT_EQ(out.caret, c->resultCaret) << name;
        EXPECT_EQ(out.refused, c->refused) << name;
    }
}

TEST(MaskedRulesChange, TypingExamples) {
    const ChangeCase cases[] = {
        // Digits over the selection and after it.
        {u"5", 1, u"5     .  ", 1, false},
        {u"50     .  ", 2, u"50    .  ", 2, false},
        {u"123456 .  ", 6, u"123456.  ", 7, false},
        {u"123456.7  ", 8, u"123456.7 ", 8, false},
        {u"123456.789", 10, u"123456.78", 9, false},
        // A point right-aligns; the one typed is itself refused at its place.
        {u"12.    .  ", 3, u"    12.00", 7, true},
        {u"12,    .  ", 3, u"    12.00", 7, true},
        {u".", 1, u"      .  ", 7, true},
        {u"    12.500", 8, u"    12.50", 8, false},
        // Two points pasted, the last one refused at the end: the shaped text comes out one
        // short and the caret goes behind its point, one place early.
        {u"1.2.", 4, u"    12.00", 6, true},
        // A character typed before the point is lost to it.
        {u" 500007.50", 7, u" 50000.50", 7, false},
        // The minus.
        {u"-", 1, u"-     .  ", 1, false},
        {u"-5     .  ", 2, u"-5    .  ", 2, false},
        {u"5-     .  ", 2, u"5     .  ", 1, true},
        {u"-.     .  ", 2, u"-     .  ", 7, true},
        {u"-     .5  ", 8, u"-     .5 ", 8, false},
        {u"-   500.00", 1, u"-  500.00", 1, false},
        {u"-.  500.00", 2, u"-     .  ", 7, true},
        // Letters.
        {u" 50a000.00", 4, u" 50000.00", 3, true},
        {u"a", 1, u"      .  ", 0, true},
        // Deleting.
        {u" 5000.50", 5, u" 5000 .50", 5, false},
        {u" 5000050", 6, u" 50000.0 ", 7, false},
        {u"   -5.00", 0, u"   -5 .0 ", 0, false},
        {u"", 0, u"      .  ", 0, false},
        // Pasting.
        {u"12.5", 4, u"12 5  .  ", 4, false},
        {u"1234567890", 10, u"123456.89", 9, false},
        // A text already in shape stays; the caret steps over the point.
        {u" 50000.50", 6, u" 50000.50", 7, false},
        {u"     0.00", 0, u"     0.00", 0, false},
    };
    expectChanges(std::begin(cases), std::end(cases), asciiDigit);
}

TEST(MaskedRulesChange, OtherDigitsStandButDoNotCount) {
    // U+0661, the Arabic-Indic one: a digit for a platform that says so, never for the value.
    const auto withArabic = [](char16_t c) { return asciiDigit(c) || (c >= u'\u0660' && c <= u'\u0669'); };
    const ChangeCase taken[] = {{u"\u0661", 1, u"\u0661     .  ", 1, false}};
    expectChanges(std::begin(taken), std::end(taken), withArabic);
    EXPECT_EQ(kit::readValue(amountPictures(), u"\u06615    .  ").toDouble(), 5);

    const ChangeCase refused[] = {{u"\u0661", 1, u"      .  ", 0, true}};
    expectChanges(std::begin(refused), std::end(refused), asciiDigit);
}

}  // namespace
