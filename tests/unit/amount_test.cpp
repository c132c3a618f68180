// The texts of amounts, the kinds of results, the comparisons, ROUND and MAX.
// Every expected text is written out with its leading blanks; kinds are checked on their own,
// since whole 0 and decimal 0.00 compare equal and differ only in kind and text.
#include "kit/amount.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using kit::Amount;
using Kind = kit::Amount::Kind;

// A decimal literal of the program: width 10, 2 decimals.
Amount dec(double v) {
    return Amount::decimal(v, 10, 2);
}
Amount whole(std::int64_t v) {
    return Amount::whole(v);
}

void expectWhole(const Amount& a, std::int64_t value, std::uint16_t width = 10) {
    EXPECT_EQ(a.kind(), Kind::Whole);
    EXPECT_TRUE(a.isWhole());
    EXPECT_EQ(a.wholeValue(), value);
    EXPECT_EQ(a.width(), width);
    EXPECT_EQ(a.decimals(), 0);
}

void expectDecimal(const Amount& a, double value, std::uint16_t decimals, std::uint16_t width = 10) {
    EXPECT_EQ(a.kind(), Kind::Decimal);
    EXPECT_FALSE(a.isWhole());
    EXPECT_EQ(a.toDouble(), value);
    EXPECT_EQ(a.width(), width);
    EXPECT_EQ(a.decimals(), decimals);
}

// ---- STR of whole amounts ------------------------------------------------------------------

struct WholeRow {
    std::int64_t value;
    const char* text;
};

TEST(AmountStr, WholeAmounts) {
    const WholeRow rows[] = {
        {0, "         0"},       {1440, "      1440"}, {5000, "      5000"},
        {1000000, "   1000000"}, {-5, "        -5"},
    };
    for (const auto& r : rows) EXPECT_EQ(kit::STR(whole(r.value)), r.text) << r.value;
}

TEST(AmountStr, WholeDefaultWidthLimits) {
    const WholeRow rows[] = {
        {9999999999LL, "9999999999"},
        {10000000000LL, "         10000000000"},
        {-999999999LL, "-999999999"},
        {-1000000000LL, "         -1000000000"},
        {std::numeric_limits<std::int64_t>::max(), " 9223372036854775807"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
    };
    for (const auto& r : rows) EXPECT_EQ(kit::STR(whole(r.value)), r.text) << r.value;
    EXPECT_EQ(whole(9999999999LL).width(), 10);
    EXPECT_EQ(whole(10000000000LL).width(), 20);
    EXPECT_EQ(whole(-999999999LL).width(), 10);
    EXPECT_EQ(whole(-1000000000LL).width(), 20);
}

TEST(AmountStr, WholeOverflowGivesAsterisks) {
    EXPECT_EQ(kit::STR(Amount::whole(12345, 5)), "12345");
    EXPECT_EQ(kit::STR(Amount::whole(123456, 5)), "*****");
    EXPECT_EQ(kit::STR(Amount::whole(-1234, 5)), "-1234");
    EXPECT_EQ(kit::STR(Amount::whole(-12345, 5)), "*****");  // the sign does not fit
    EXPECT_EQ(kit::STR(Amount::whole(0, 1)), "0");
    EXPECT_EQ(kit::STR(Amount::whole(-1, 1)), "*");
    EXPECT_EQ(kit::STR(Amount::whole(0, 0)), "");
}

TEST(AmountStr, WholeWidthAbove90CountsAs90) {
    EXPECT_EQ(kit::STR(Amount::whole(7, 90)), std::string(89, ' ') + "7");
    EXPECT_EQ(kit::STR(Amount::whole(7, 200)), std::string(89, ' ') + "7");
    EXPECT_EQ(kit::STR(Amount::whole(-7, 65535)), std::string(88, ' ') + "-7");
}

// ---- STR of decimal amounts ----------------------------------------------------------------

struct DecimalRow {
    double value;
    const char* text;
};

void expectTexts(const DecimalRow* begin, const DecimalRow* end) {
    for (const auto* r = begin; r != end; ++r) {
        EXPECT_EQ(kit::STR(dec(r->value)), r->text) << "value " << r->value;
    }
}

TEST(AmountStr, DecimalAmounts) {
    const DecimalRow rows[] = {
        {0.00, "         0.00"},    {0.36, "         0.36"},      {556.02, "       556.02"},
        {1086.41, "      1086.41"}, {308026.08, "    308026.08"},
    };
    expectTexts(std::begin(rows), std::end(rows));
}

TEST(AmountStr, NegativeDecimals) {
    const DecimalRow rows[] = {
        {-540.00, "      -540.00"}, {-0.36, "        -0.36"},   {-0.005, "        -0.01"},
        {-0.004, "         0.00"},  // only zeros shown: no sign
        {-0.0, "         0.00"},    // negative zero: no sign
        {-0.0049, "         0.00"}, {-1e-300, "         0.00"}, {-999999.99, "   -999999.99"},
    };
    expectTexts(std::begin(rows), std::end(rows));
}

TEST(AmountStr, Carries) {
    const DecimalRow rows[] = {
        {9.996, "        10.00"},      {-9.996, "       -10.00"},        {-0.996, "        -1.00"},
        {0.995, "         1.00"},      {99.995, "       100.00"},        {0.0051, "         0.01"},
        {999999.999, "   1000000.00"}, {-99999999.995, "-100000000.00"},
    };
    expectTexts(std::begin(rows), std::end(rows));
}

TEST(AmountStr, DoublesJustBelowAHalf) {
    const DecimalRow rows[] = {
        {2.675, "         2.68"},
        {1.005, "         1.01"},
        {8.995, "         9.00"},
        {1.00499999999999, "         1.00"},
        {-2.675, "        -2.68"},
        {-1.005, "        -1.01"},
        {-8.995, "        -9.00"},
        {0.125, "         0.13"},  // exactly a half: up
        {0.145, "         0.15"},  // 0.14499999999999999001...
        {0.1 + 0.2, "         0.30"},
        {46.334999999999994, "        46.34"},  // 556.02 * 3456 / 41472 as a double
    };
    expectTexts(std::begin(rows), std::end(rows));
}

TEST(AmountStr, DigitFourRuleNeedsNinesToThe16thAndA17thOfTwoOrMore) {
    // Text "0.12" (2 significant digits), g = 4 at the 3rd; the 4th to the 16th significant digit
    // taken by f * 10 are all 9 in the first two; the 17th decides between 2 and more and 0 or 1.
    EXPECT_EQ(kit::STR(dec(0.12499999999999999)), "         0.13");  // the double of 0.125 - 1.4e-17
    EXPECT_EQ(kit::STR(dec(0.1249999999999999)), "         0.12");   // a 9 missing before the 16th
    EXPECT_EQ(kit::STR(dec(0.124999)), "         0.12");
    EXPECT_EQ(kit::STR(dec(0.1239999999999999)), "         0.12");  // g is 3: never up
}

TEST(AmountStr, AtMost16SignificantDigits) {
    // 16 integer digits: the places after the 16th significant digit show 0, the 17th rounds.
    EXPECT_EQ(kit::STR(Amount::decimal(1234567890123456.75, 20, 2)), "    1234567890123457.00");
    EXPECT_EQ(kit::STR(Amount::decimal(1234567890123456.25, 20, 2)), "    1234567890123456.00");
    // 15 integer digits: one decimal place is produced, the second shows 0.
    EXPECT_EQ(kit::STR(Amount::decimal(123456789012345.671875, 20, 2)), "     123456789012345.70");
    EXPECT_EQ(kit::STR(Amount::decimal(123456789012345.640625, 20, 2)), "     123456789012345.60");
    // 18 integer digits: the 17th and 18th show 0.
    EXPECT_EQ(kit::STR(Amount::decimal(123456789012345678.0, 20, 2)), "  123456789012345700.00");
    // Significant digits start at the first non-zero digit, also after the point.
    EXPECT_EQ(kit::STR(Amount::decimal(0.1, 2, 20)), " 0.10000000000000000000");
    EXPECT_EQ(kit::STR(Amount::decimal(1.0 / 3.0, 2, 20)), " 0.33333333333333330000");
    // 2/3 is held as 0.66666666666666662965...: its 17th significant digit, 2, does not round up.
    EXPECT_EQ(kit::STR(Amount::decimal(2.0 / 3.0, 2, 20)), " 0.66666666666666660000");
    // 16 nines and a 17th of 5 or more: the carry runs through all of them.
    EXPECT_EQ(kit::STR(Amount::decimal(0.12499999999999999, 2, 20)), " 0.12500000000000000000");
    EXPECT_EQ(kit::STR(Amount::decimal(0.001, 2, 20)), " 0.00100000000000000000");
}

TEST(AmountStr, DefaultWidth20ForDecimals) {
    const Amount big = Amount::decimal(10000000000.0, 2);
    EXPECT_EQ(big.width(), 20);
    EXPECT_EQ(kit::STR(big), "         10000000000.00");
    EXPECT_EQ(Amount::decimal(9999999999.0, 2).width(), 10);
    EXPECT_EQ(kit::STR(Amount::decimal(9999999999.0, 2)), "9999999999.00");
    EXPECT_EQ(Amount::decimal(9999999999.5, 2).width(), 20);
    EXPECT_EQ(Amount::decimal(-999999999.0, 2).width(), 10);
    EXPECT_EQ(Amount::decimal(-999999999.5, 2).width(), 20);
    EXPECT_EQ(kit::STR(Amount::decimal(-999999999.5, 2)), "          -999999999.50");
}

TEST(AmountStr, DecimalOverflowGivesAsterisks) {
    EXPECT_EQ(kit::STR(dec(99999999999.0)), "*************");   // 11 integer digits in 10
    EXPECT_EQ(kit::STR(dec(9999999999.995)), "*************");  // a carry beyond the first place
    EXPECT_EQ(kit::STR(dec(9999999999.99)), "9999999999.99");
    EXPECT_EQ(kit::STR(dec(-999999999.99)), "-999999999.99");
    EXPECT_EQ(kit::STR(dec(-1000000000.0)), "*************");   // no room for the sign
    EXPECT_EQ(kit::STR(dec(-999999999.995)), "*************");  // the carry takes the sign's place
    EXPECT_EQ(kit::STR(Amount::decimal(0.5, 0, 2)), "***");     // "0" does not fit in width 0
    EXPECT_EQ(kit::STR(Amount::decimal(-0.5, 1, 2)), "****");   // "-0.50" needs width 2
    EXPECT_EQ(kit::STR(Amount::decimal(-0.5, 2, 2)), "-0.50");
    EXPECT_EQ(kit::STR(dec(1e300)), "*************");
}

TEST(AmountStr, NotFiniteGivesAsterisks) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(kit::STR(dec(std::numeric_limits<double>::quiet_NaN())), "*************");
    EXPECT_EQ(kit::STR(dec(inf)), "*************");
    EXPECT_EQ(kit::STR(dec(-inf)), "*************");
    EXPECT_EQ(kit::STR(Amount::decimal(inf, 3, 1)), "*****");
}

TEST(AmountStr, DecimalWidthAbove90CountsAs90) {
    EXPECT_EQ(kit::STR(Amount::decimal(1.5, 200, 2)), std::string(89, ' ') + "1.50");
    EXPECT_EQ(kit::STR(Amount::decimal(-1.5, 90, 1)), std::string(88, ' ') + "-1.5");
}

TEST(AmountStr, OtherDecimalCounts) {
    EXPECT_EQ(kit::STR(Amount::decimal(3.14159, 6, 4)), "     3.1416");
    EXPECT_EQ(kit::STR(Amount::decimal(-0.05, 6, 1)), "    -0.1");
    EXPECT_EQ(kit::STR(Amount::decimal(123.45, 6, 2)), "   123.45");  // a picture's "999 999.99"
    EXPECT_EQ(kit::STR(Amount::decimal(-99999.0, 6, 2)), "-99999.00");
    EXPECT_EQ(kit::STR(Amount::decimal(999999.0, 6, 2)), "999999.00");
    EXPECT_EQ(kit::STR(Amount::decimal(1000000.0, 6, 2)), "*********");
    // A decimal amount with 0 decimals (not in the program): no point, the next digit rounds.
    EXPECT_EQ(kit::STR(Amount::decimal(2.5, 10, 0)), "         3");
    EXPECT_EQ(kit::STR(Amount::decimal(-2.4, 10, 0)), "        -2");
    EXPECT_EQ(kit::STR(Amount::decimal(-0.4, 10, 0)), "         0");
}

TEST(AmountStr, LengthIsWidthPlusDecimalsPlusOne) {
    for (std::uint16_t w = 1; w <= 22; ++w) {
        for (std::uint16_t d = 0; d <= 6; ++d) {
            const std::size_t expected = w + d + (d > 0 ? 1u : 0u);
            EXPECT_EQ(kit::STR(Amount::decimal(0.25, w, d)).size(), expected) << w << " " << d;
        }
    }
}

// ---- Kinds of the arithmetic ----------------------------------------------------------------

TEST(AmountArithmetic, WholeWithWholeIsWholeExact) {
    expectWhole(whole(100000) - whole(8000), 92000);
    expectWhole(whole(7) + whole(-9), -2);
    expectWhole(whole(2) * whole(0), 0);
    expectWhole(whole(2) * whole(14839), 29678);
    expectWhole(whole(9007199254740993LL) + whole(0), 9007199254740993LL, 20);
    expectWhole(whole(5000000000LL) + whole(5000000000LL), 10000000000LL, 20);  // default width 20
    expectWhole(whole(-999999999LL) - whole(1), -1000000000LL, 20);
}

TEST(AmountArithmetic, WholeBeyond64BitsBecomesADecimal) {
    const auto max = std::numeric_limits<std::int64_t>::max();
    const auto min = std::numeric_limits<std::int64_t>::min();
    expectDecimal(whole(max) + whole(1), 9223372036854775808.0, 0, 20);
    expectDecimal(whole(min) - whole(1), -9223372036854775808.0, 0, 20);
    expectDecimal(whole(max) * whole(2), 18446744073709551614.0, 0, 20);
    expectDecimal(whole(min) * whole(-1), 9223372036854775808.0, 0, 20);
    expectWhole(whole(min) + whole(0), min, 20);
}

TEST(AmountArithmetic, MixedKindsAreDecimal) {
    // The program's products and differences: decimal with 2 decimals, width 10.
    expectDecimal(dec(883.98) * whole(1250), 1104975.0, 2);
    expectDecimal(dec(0.18) * whole(8000), 1440.0, 2);
    expectDecimal(whole(1440) - dec(220.99), 1219.01, 2);
    expectDecimal(dec(1440.0) - whole(1440), 0.0, 2);
    expectDecimal(dec(-5.0) - whole(0), -5.0, 2);
    expectDecimal(dec(15395.04) + dec(0.32), 15395.36, 2);
    expectDecimal(dec(556.02) - dec(556.02), 0.0, 2);
    expectDecimal(whole(2) * dec(0.0), 0.0, 2);
    expectDecimal(whole(2) * dec(0.36), 0.72, 2);
    // Decimals: the larger for plus and minus, the sum for times.
    expectDecimal(Amount::decimal(1.5, 10, 1) + Amount::decimal(0.25, 10, 3), 1.75, 3);
    expectDecimal(Amount::decimal(1.5, 10, 1) * Amount::decimal(0.25, 10, 3), 0.375, 4);
    expectDecimal(Amount::decimal(1.5, 10, 1) - whole(1), 0.5, 1);
    // Default width of the result, not the operands' width.
    expectDecimal(Amount::decimal(1.5, 3, 1) + whole(0), 1.5, 1, 10);
    expectDecimal(dec(5000000000.0) + dec(5000000000.5), 10000000000.5, 2, 20);
}

TEST(AmountArithmetic, DivisionIsDecimalWithTwoDecimals) {
    expectDecimal(whole(16001) / whole(2), 8000.5, 2);
    expectDecimal(dec(16000.99) / whole(2), 8000.495, 2);
    expectDecimal(whole(10) / whole(5), 2.0, 2);  // also when the quotient is whole
    expectDecimal(whole(1) / whole(3), 0.3333333333333333, 2);
    expectDecimal(Amount::decimal(1.0, 10, 7) / Amount::decimal(4.0, 10, 5), 0.25, 2);
    expectDecimal(dec(883.98) * whole(1250) / whole(5000), 220.995, 2);
    EXPECT_EQ(kit::STR(whole(16001) / whole(2)), "      8000.50");
    EXPECT_EQ(kit::STR(dec(16000.99) / whole(2)), "      8000.50");
}

TEST(AmountArithmetic, DivisionByZeroGivesDecimalZero) {
    expectDecimal(whole(5) / whole(0), 0.0, 2);
    expectDecimal(dec(-5.5) / dec(0.0), 0.0, 2);
    expectDecimal(whole(0) / dec(-0.0), 0.0, 2);
    expectDecimal(whole(-7) / dec(0.0), 0.0, 2);
    EXPECT_FALSE(std::signbit((dec(-5.5) / whole(0)).toDouble()));
    EXPECT_EQ(kit::STR(whole(7) / whole(0)), "         0.00");
}

// ---- Comparisons ------------------------------------------------------------------------------

TEST(AmountCompare, ExactByValueWhateverTheKind) {
    EXPECT_TRUE(whole(0) == dec(0.0));
    EXPECT_TRUE(dec(-0.0) == whole(0));
    EXPECT_FALSE(whole(0) != dec(0.0));
    EXPECT_TRUE(whole(8000) <= whole(8000));
    EXPECT_TRUE(Amount::decimal(8000.0, 3, 7) <= whole(8000));
    EXPECT_FALSE(dec(8000.5) <= whole(8000));
    EXPECT_TRUE(dec(7999.98) <= whole(8000));
    EXPECT_TRUE(dec(127000.01) > whole(127000));
    // No tolerance: the nearest doubles differ.
    EXPECT_FALSE(dec(0.1 + 0.2) == dec(0.3));
    EXPECT_TRUE(dec(0.1 + 0.2) > dec(0.3));
}

TEST(AmountCompare, LargeIntegersAgainstDoublesAreExact) {
    // 2^53 + 1 has no double: converting it would make the two equal.
    const std::int64_t odd = 9007199254740993LL;
    EXPECT_FALSE(whole(odd) == Amount::decimal(9007199254740992.0, 2));
    EXPECT_TRUE(whole(odd) > Amount::decimal(9007199254740992.0, 2));
    EXPECT_TRUE(Amount::decimal(9007199254740992.0, 2) < whole(odd));
    EXPECT_TRUE(whole(odd) < Amount::decimal(9007199254740994.0, 2));
    const auto max = std::numeric_limits<std::int64_t>::max();
    const auto min = std::numeric_limits<std::int64_t>::min();
    EXPECT_TRUE(whole(max) < Amount::decimal(9223372036854775808.0, 2));
    EXPECT_TRUE(whole(min) == Amount::decimal(-9223372036854775808.0, 2));
    EXPECT_TRUE(whole(min) > Amount::decimal(-1e300, 2));
    EXPECT_TRUE(whole(max) < Amount::decimal(std::numeric_limits<double>::infinity(), 2));
    EXPECT_TRUE(whole(3) > dec(2.9999999999999996));
    EXPECT_TRUE(whole(-3) < dec(-2.9999999999999996));
    EXPECT_TRUE(whole(-3) > dec(-3.0000000000000004));
}

TEST(AmountCompare, NotANumberIsUnordered) {
    const Amount nan = dec(std::numeric_limits<double>::quiet_NaN());
    for (const Amount& other : {whole(0), dec(0.0), nan}) {
        EXPECT_FALSE(nan == other);
        EXPECT_TRUE(nan != other);
        EXPECT_FALSE(nan < other);
        EXPECT_FALSE(nan <= other);
        EXPECT_FALSE(nan > other);
        EXPECT_FALSE(nan >= other);
        EXPECT_FALSE(other <= nan);
    }
}

// ---- ROUND --------------------------------------------------------------------------------------

TEST(AmountRound, ToZeroPlacesIsWhole) {
    expectWhole(kit::ROUND(dec(7999.49), 0), 7999);
    expectWhole(kit::ROUND(dec(7999.5), 0), 8000);
    expectWhole(kit::ROUND(dec(0.4), 0), 0);
    expectWhole(kit::ROUND(dec(-2.5), 0), -3);
    expectWhole(kit::ROUND(whole(16001) / whole(2), 0), 8001);
    expectWhole(kit::ROUND(dec(16000.99) / whole(2), 0), 8000);
    expectWhole(kit::ROUND(dec(0.0), 0), 0);
    expectWhole(kit::ROUND(dec(999999.5), 0), 1000000);
}

TEST(AmountRound, NegativesToZeroPlacesGoAwayFromZero) {
    expectWhole(kit::ROUND(dec(-0.4), 0), 0);
    expectWhole(kit::ROUND(dec(-0.5), 0), -1);
    expectWhole(kit::ROUND(dec(-1.5), 0), -2);
    expectWhole(kit::ROUND(dec(-7999.5), 0), -8000);
    expectWhole(kit::ROUND(dec(-7999.49), 0), -7999);
    expectWhole(kit::ROUND(dec(-99999.99), 0), -100000);
    EXPECT_EQ(kit::STR(kit::ROUND(dec(-0.4), 0)), "         0");
}

TEST(AmountRound, WholeToZeroPlacesKeepsItsValue) {
    expectWhole(kit::ROUND(whole(5), 0), 5);
    expectWhole(kit::ROUND(whole(-5), 0), -5);
    // Exact even where a double would not be.
    expectWhole(kit::ROUND(whole(9007199254740993LL), 0), 9007199254740993LL, 20);
    expectWhole(kit::ROUND(Amount::whole(12, 3), 0), 12, 10);  // default width again
}

TEST(AmountRound, ToTwoPlaces) {
    expectDecimal(kit::ROUND(dec(883.98) * whole(1250) / whole(5000), 2), 221.0, 2);
    expectDecimal(kit::ROUND(dec(883.98) * whole(3750) / whole(5000), 2), 662.99, 2);
    expectDecimal(kit::ROUND(dec(556.02) * whole(3456) / whole(41472), 2), 46.34, 2);
    expectDecimal(kit::ROUND(dec(0.0), 2), 0.0, 2);
    expectDecimal(kit::ROUND(whole(5), 2), 5.0, 2);
    expectDecimal(kit::ROUND(whole(0), 2), 0.0, 2);
    expectDecimal(kit::ROUND(dec(2.675), 2), 2.68, 2);
    expectDecimal(kit::ROUND(dec(1.005), 2), 1.01, 2);
    expectDecimal(kit::ROUND(dec(8.995), 2), 9.0, 2);
    expectDecimal(kit::ROUND(dec(-2.675), 2), -2.68, 2);
    expectDecimal(kit::ROUND(dec(-0.005), 2), -0.01, 2);
    expectDecimal(kit::ROUND(dec(0.004), 2), 0.0, 2);
    EXPECT_EQ(kit::STR(kit::ROUND(dec(883.98) * whole(3750) / whole(5000), 2)), "       662.99");
    EXPECT_EQ(kit::STR(kit::ROUND(whole(5), 2)), "         5.00");
}

TEST(AmountRound, JustBelowAHalfAndOtherCountsOfPlaces) {
    // 1.00499999999999 lies 1e-14 below the half: times 100, moved up by half a unit it is about
    // 100.999999999999, far more than the factor 1 + 2^-52 carries up: 1.00.
    expectDecimal(kit::ROUND(dec(1.00499999999999), 2), 1.0, 2);
    // Kind of the result for n > 0 is decimal even when integral, with n decimals.
    expectDecimal(kit::ROUND(dec(2.0), 3), 2.0, 3);
    expectDecimal(kit::ROUND(dec(0.5), 1), 0.5, 1);
    // Negative places: to tens and hundreds, a whole amount.
    expectWhole(kit::ROUND(whole(1234), -2), 1200);
    expectWhole(kit::ROUND(dec(1250.0), -2), 1300);
    expectWhole(kit::ROUND(dec(-1250.0), -2), -1300);
    expectWhole(kit::ROUND(whole(-44), -1), -40);
}

TEST(AmountRound, DefaultWidthOfTheResult) {
    expectDecimal(kit::ROUND(Amount::decimal(1.234, 3, 3), 2), 1.23, 2, 10);
    expectDecimal(kit::ROUND(dec(12345678901.234), 2), 12345678901.23, 2, 20);
    expectWhole(kit::ROUND(dec(12345678901.5), 0), 12345678902LL, 20);
}

TEST(AmountRound, ExtremesAreDefined) {
    // Far outside what the program asks: defined results, no UB (the sanitizer build checks).
    expectWhole(kit::ROUND(dec(5.0), INT_MIN), 0);
    expectWhole(kit::ROUND(dec(-5.0), -400), 0);
    const Amount far = kit::ROUND(dec(1.5), INT_MAX);
    EXPECT_EQ(far.kind(), Kind::Decimal);
    EXPECT_EQ(far.toDouble(), 1.5);
    // Beyond the 64-bit range a rounding to 0 places stays decimal.
    const Amount huge = kit::ROUND(dec(1e30), 0);
    EXPECT_EQ(huge.kind(), Kind::Decimal);
    EXPECT_EQ(huge.decimals(), 0);
    EXPECT_NEAR(huge.toDouble(), 1e30, 1e15);  // the factor 1 + 2^-52 moves it up by about an ulp
    EXPECT_EQ(kit::ROUND(dec(-1e19), 0).kind(), Kind::Decimal);
    const Amount nan = kit::ROUND(dec(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(nan.kind(), Kind::Decimal);
    EXPECT_TRUE(std::isnan(nan.toDouble()));
}

// ---- MAX ------------------------------------------------------------------------------------------

TEST(AmountMax, ReturnsTheArgumentItself) {
    const Amount d0 = dec(0.0);
    const Amount w0 = whole(0);
    EXPECT_EQ(&kit::MAX(d0, w0), &d0);  // a tie returns the first
    EXPECT_EQ(&kit::MAX(w0, d0), &w0);
    const Amount neg = dec(-1440.0);
    EXPECT_EQ(&kit::MAX(neg, w0), &w0);
    EXPECT_EQ(&kit::MAX(w0, neg), &w0);
    const Amount a = whole(3);
    const Amount b = whole(4);
    EXPECT_EQ(&kit::MAX(a, b), &b);
    EXPECT_EQ(&kit::MAX(b, a), &b);
    const Amount nan = dec(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(&kit::MAX(nan, w0), &nan);  // not less: the first
    EXPECT_EQ(&kit::MAX(w0, nan), &w0);
}

TEST(AmountMax, TheProgramsFloor) {
    // MAX(ROUND(0.18 * 8000, 2) - 1440, 0): decimal 0.00 against whole 0 returns the decimal.
    const Amount at8000 = kit::MAX(kit::ROUND(dec(0.18) * whole(8000), 2) - whole(1440), whole(0));
    expectDecimal(at8000, 0.0, 2);
    EXPECT_EQ(kit::STR(at8000), "         0.00");
    // With 5000 in its place the difference is negative: the whole 0.
    const Amount at5000 = kit::MAX(kit::ROUND(dec(0.18) * whole(5000), 2) - whole(1440), whole(0));
    expectWhole(at5000, 0);
    EXPECT_EQ(kit::STR(at5000), "         0");
    // The kind, width and decimals come with the argument.
    const Amount narrow = Amount::decimal(2.5, 4, 1);
    const Amount m = kit::MAX(narrow, whole(1));
    EXPECT_EQ(m.width(), 4);
    EXPECT_EQ(m.decimals(), 1);
}

TEST(AmountTimesTwo, KindsOfTheDoubledTax) {
    const Amount w = whole(2) * whole(0);
    expectWhole(w, 0);
    EXPECT_EQ(kit::STR(w), "         0");
    const Amount d = whole(2) * dec(0.0);
    expectDecimal(d, 0.0, 2);
    EXPECT_EQ(kit::STR(d), "         0.00");
    EXPECT_EQ(kit::STR(whole(2) * dec(0.36)), "         0.72");
}

// ---- Accessors ------------------------------------------------------------------------------------

TEST(AmountAccess, WholeValueOfADecimalCutsTowardsZero) {
    EXPECT_EQ(dec(2.9).wholeValue(), 2);
    EXPECT_EQ(dec(-2.9).wholeValue(), -2);
    EXPECT_EQ(dec(std::numeric_limits<double>::quiet_NaN()).wholeValue(), 0);
    EXPECT_EQ(dec(1e300).wholeValue(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(dec(-1e300).wholeValue(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(whole(-7).toDouble(), -7.0);
    EXPECT_EQ(dec(0.36).toDouble(), 0.36);
}

}  // namespace
