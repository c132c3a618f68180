// PDOF2018: the table of known figures, the kinds at the bounds, the decimal incomes, the
// order of the two status writes, and an exhaustive check of every whole income from 0 to 1000000
// against an exact computation of the same scale in integer grosze, written here on its own.
#include "calculator/tax2018.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "kit_fixture.hpp"

namespace {

using kit::Amount;
using Kind = kit::Amount::Kind;

class Tax2018Test : public KitTest {
protected:
    void SetUp() override { defineMain(); }

    struct Result {
        std::string item1, item2, tax;
        Amount amount;
    };

    // One call; the two status writes that it made must be exactly item 1 and then item 2.
    Result run(const Amount& income) {
        const std::size_t before = statusWrites().size();
        const Amount tax = PDOF2018(income);
        const auto& writes = statusWrites();
        EXPECT_EQ(writes.size(), before + 2);
        if (writes.size() != before + 2) return {"", "", kit::STR(tax), tax};
        EXPECT_EQ(writes[before].item, 1);
        EXPECT_EQ(writes[before + 1].item, 2);
        // What the status bar shows afterwards is what was written.
        EXPECT_EQ(statusText(1), writes[before].text);
        EXPECT_EQ(statusText(2), writes[before + 1].text);
        return {writes[before].text, writes[before + 1].text, kit::STR(tax), tax};
    }
};

struct Row {
    std::int64_t income;
    const char* item1;
    const char* item2;
    const char* tax;
};

// Known figures of the 2018 scale, texts exact with their leading blanks. Item 2 is the whole 1440
// up to 8000, a decimal from 8001 to 127000 and the whole 0 from 127001 on; at the five incomes
// marked "half" the tax-reducing amount's quotient is exactly a half grosz and rounds up.
constexpr Row kKnownRows[] = {
    {0, "         0", "      1440", "         0"},
    {5000, "      5000", "      1440", "         0"},
    {7999, "      7999", "      1440", "         0"},
    {8000, "      8000", "      1440", "         0.00"},
    {8001, "      8001", "      1439.82", "         0.36"},
    {9250, "      9250", "      1219.00", "       446.00"},  // half: 220.995
    {10000, "     10000", "      1086.41", "       713.59"},
    {11750, "     11750", "       777.01", "      1337.99"},  // half: 662.985
    {12999, "     12999", "       556.20", "      1783.62"},
    {13000, "     13000", "       556.02", "      1783.98"},
    {13001, "     13001", "       556.02", "      1784.16"},
    {50000, "     50000", "       556.02", "      8443.98"},
    {85527, "     85527", "       556.02", "     14838.84"},
    {85528, "     85528", "       556.02", "     14839.02"},
    {85529, "     85529", "       556.01", "     14839.35"},
    {86680, "     86680", "       540.57", "     15223.11"},  // half: 15.445
    {88984, "     88984", "       509.68", "     15991.28"},  // half: 46.335
    {100000, "    100000", "       361.99", "     19664.09"},
    {125848, "    125848", "        15.44", "     28282.00"},  // half: 540.575
    {126999, "    126999", "         0.01", "     28665.75"},
    {127000, "    127000", "         0.00", "     28666.08"},
    {127001, "    127001", "         0", "     28666.40"},
    {150000, "    150000", "         0", "     36026.08"},
    {500000, "    500000", "         0", "    148026.08"},
    {1000000, "   1000000", "         0", "    308026.08"},
};

TEST_F(Tax2018Test, KnownFigures) {
    for (const Row& row : kKnownRows) {
        SCOPED_TRACE(row.income);
        const Result r = run(Amount::whole(row.income));
        EXPECT_EQ(r.item1, row.item1);
        EXPECT_EQ(r.item2, row.item2);
        EXPECT_EQ(r.tax, row.tax);
    }
}

TEST_F(Tax2018Test, KindsOfTheTaxAtTheBounds) {
    // Below 8000 the difference is negative: MAX gives the whole 0.
    for (std::int64_t income : {0, 1, 7998, 7999}) {
        SCOPED_TRACE(income);
        const Amount tax = run(Amount::whole(income)).amount;
        EXPECT_EQ(tax.kind(), Kind::Whole);
        EXPECT_EQ(tax.wholeValue(), 0);
        EXPECT_EQ(tax.width(), 10);
    }
    // At 8000 the difference is exactly the decimal 0.00, and MAX keeps it on the tie.
    const Amount at8000 = run(Amount::whole(8000)).amount;
    EXPECT_EQ(at8000.kind(), Kind::Decimal);
    EXPECT_EQ(at8000.toDouble(), 0.0);
    EXPECT_EQ(at8000.decimals(), 2);
    EXPECT_EQ(at8000.width(), 10);
    // From 8001 on, in both brackets, a decimal with 2 decimals and width 10.
    for (std::int64_t income : {8001, 85528, 85529, 127000, 127001, 1000000}) {
        SCOPED_TRACE(income);
        const Amount tax = run(Amount::whole(income)).amount;
        EXPECT_EQ(tax.kind(), Kind::Decimal);
        EXPECT_EQ(tax.decimals(), 2);
        EXPECT_EQ(tax.width(), 10);
    }
}

TEST_F(Tax2018Test, DecimalIncomesAreUsedAsPassed) {
    const Result a = run(Amount::decimal(8000.50, 10, 2));
    EXPECT_EQ(a.item1, "      8000.50");
    EXPECT_EQ(a.item2, "      1439.91");
    EXPECT_EQ(a.tax, "         0.18");

    const Result b = run(Amount::decimal(7999.98, 10, 2));
    EXPECT_EQ(b.item1, "      7999.98");
    EXPECT_EQ(b.item2, "      1440");   // the whole 1440: 7999.98 lies in the first band
    EXPECT_EQ(b.tax, "         0.00");  // 18 % rounds to 1440.00: decimal 0.00 on the tie
    EXPECT_EQ(b.amount.kind(), Kind::Decimal);

    const Result c = run(Amount::decimal(127000.01, 10, 2));
    EXPECT_EQ(c.item1, "    127000.01");
    EXPECT_EQ(c.item2, "         0");  // above 127000: the whole 0
    EXPECT_EQ(c.tax, "     28666.08");

    // The income's own width reaches item 1 unchanged (an input box's value has width 6).
    const Result d = run(Amount::decimal(8000.50, 6, 2));
    EXPECT_EQ(d.item1, "  8000.50");
    EXPECT_EQ(d.tax, "         0.18");
}

TEST_F(Tax2018Test, StatusWritesInOrderAndNothingElse) {
    const std::size_t before = statusWrites().size();
    PDOF2018(Amount::whole(10000));
    PDOF2018(Amount::whole(150000));
    const auto& writes = statusWrites();
    ASSERT_EQ(writes.size(), before + 4);
    EXPECT_EQ(writes[before].item, 1);
    EXPECT_EQ(writes[before].text, "     10000");
    EXPECT_EQ(writes[before + 1].item, 2);
    EXPECT_EQ(writes[before + 1].text, "      1086.41");
    EXPECT_EQ(writes[before + 2].item, 1);
    EXPECT_EQ(writes[before + 2].text, "    150000");
    EXPECT_EQ(writes[before + 3].item, 2);
    EXPECT_EQ(writes[before + 3].text, "         0");
    // No message box, no other item touched.
    EXPECT_TRUE(platform.boxes.empty());
}

// ---- The exhaustive check -----------------------------------------------------------------------

// The scale in exact integer grosze; each rounding takes a half grosz up (all values here are
// non-negative, so up is away from zero).
struct Exact {
    std::int64_t reducing;  // grosze
    bool reducingWhole;
    std::int64_t tax;  // grosze
    bool taxWhole;
};

std::int64_t divideHalfUp(std::int64_t numerator, std::int64_t denominator) {
    return (2 * numerator + denominator) / (2 * denominator);
}

Exact exactScale(std::int64_t income) {
    Exact e{};
    if (income <= 8000) {
        e = {144000, true, 0, false};
    } else if (income <= 13000) {
        e = {144000 - divideHalfUp(88398 * (income - 8000), 5000), false, 0, false};
    } else if (income <= 85528) {
        e = {55602, false, 0, false};
    } else if (income <= 127000) {
        e = {55602 - divideHalfUp(55602 * (income - 85528), 41472), false, 0, false};
    } else {
        e = {0, true, 0, false};
    }
    if (income <= 85528) {
        const std::int64_t difference = 18 * income - e.reducing;  // 18 % of a whole income: whole grosze
        e.tax = difference < 0 ? 0 : difference;
        e.taxWhole = difference < 0;
    } else {
        e.tax = 1539504 + 32 * (income - 85528) - e.reducing;
        e.taxWhole = false;
    }
    return e;
}

// Right-aligned texts: a whole number in 10 characters, grosze as "units.gg" in 13. Written
// into a small buffer, without STR and without allocating (the check runs a million times).
class Text {
public:
    static Text whole(std::int64_t units) { return Text(units, false); }
    static Text grosze(std::int64_t grosze) { return Text(grosze, true); }
    std::string_view view() const { return {buf_.data(), length_}; }
    std::string str() const { return std::string(view()); }

private:
    Text(std::int64_t n, bool cents) : length_(cents ? 13 : 10) {
        buf_.fill(' ');
        std::size_t pos = length_;
        if (cents) {
            buf_[--pos] = static_cast<char>('0' + n % 10);
            buf_[--pos] = static_cast<char>('0' + n / 10 % 10);
            buf_[--pos] = '.';
            n /= 100;
        }
        do {
            buf_[--pos] = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n > 0);
    }
    std::array<char, 13> buf_;
    std::size_t length_;
};

std::string wholeText(std::int64_t units) {
    return Text::whole(units).str();
}
std::string groszeText(std::int64_t grosze) {
    return Text::grosze(grosze).str();
}

TEST(Tax2018Reference, FormatsAsTheWindowShowsThem) {
    // The reference's own formatting, against known figures.
    EXPECT_EQ(wholeText(1440), "      1440");
    EXPECT_EQ(wholeText(0), "         0");
    EXPECT_EQ(groszeText(0), "         0.00");
    EXPECT_EQ(groszeText(1), "         0.01");
    EXPECT_EQ(groszeText(30802608), "    308026.08");
    const Exact e = exactScale(9250);
    EXPECT_EQ(e.reducing, 121900);
    EXPECT_EQ(e.tax, 44600);
}

TEST_F(Tax2018Test, EveryWholeIncomeMatchesTheExactScale) {
    constexpr std::int64_t kLast = 1000000;
    int failures = 0;
    std::int64_t previousTax = -1;
    Amount previousAmount = Amount::whole(0);
    for (std::int64_t income = 0; income <= kLast && failures < 20; ++income) {
        platform.statusWrites.clear();  // keeps the log short: a million calls write two million items
        const Amount tax = PDOF2018(Amount::whole(income));
        const auto& writes = statusWrites();
        const Exact e = exactScale(income);

        const Text item1 = Text::whole(income);
        const Text item2 = e.reducingWhole ? Text::whole(e.reducing / 100) : Text::grosze(e.reducing);
        const Text taxText = e.taxWhole ? Text::whole(e.tax / 100) : Text::grosze(e.tax);
        const std::string shownTax = kit::STR(tax);
        const bool ok = writes.size() == 2 && writes[0].item == 1 && writes[1].item == 2 &&
                        writes[0].text == item1.view() && writes[1].text == item2.view() &&
                        shownTax == taxText.view() && tax.isWhole() == e.taxWhole &&
                        (tax.isWhole() || tax.decimals() == 2) && tax.width() == 10;
        if (!ok) {
            ++failures;
            ADD_FAILURE() << "income " << income << ": item 1 \"" << (writes.size() > 0 ? writes[0].text : "")
                          << "\", item 2 \"" << (writes.size() > 1 ? writes[1].text : "") << "\" (expected \""
                          << item2.view() << "\"), tax \"" << shownTax << "\" (expected \"" << taxText.view()
                          << "\")";
        }
        // The tax never decreases as the income grows by one unit.
        if (e.tax < previousTax) ADD_FAILURE() << "reference tax falls at " << income;
        if (income > 0 && tax < previousAmount) {
            ++failures;
            ADD_FAILURE() << "tax falls at " << income;
        }
        previousTax = e.tax;
        previousAmount = tax;
    }
}

// Item 1 is the first thing that PDOF2018 does: without the window "Main" its very first call
// into the kit takes the failure path, and no status item has been written.
TEST_F(KitTest, Pdof2018WritesItem1First) {
    EXPECT_THROW(PDOF2018(Amount::whole(10000)), kit::ProcessExit);
    EXPECT_TRUE(statusWrites().empty());
}

}  // namespace
