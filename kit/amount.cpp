// Amount: the kinds of results, the exact comparisons, and ROUND, MAX and STR step by step, since
// the texts the user sees depend on every step. Every double step is a plain IEEE double operation (x86-64
// SSE2, no contraction under -std=c++20), since the texts depend on the exact doubles.
#include "kit/amount.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <compare>
#include <cstddef>
#include <limits>
#include <vector>

namespace kit {

namespace {

// The division decimals setting: 2 from start-up on, and nothing in the program changes it.
constexpr std::uint16_t kDivisionDecimals = 2;
// STR counts a width above this as this.
constexpr std::size_t kMaxTextWidth = 90;
// STR produces at most this many significant digits.
constexpr std::ptrdiff_t kSignificantDigits = 16;

// 2^63 as a double: every double in [-2^63, 2^63) converts to int64 without UB.
constexpr double kTwo63 = 9223372036854775808.0;
constexpr double kTwo64 = 18446744073709551616.0;

__extension__ typedef __int128 Int128;

constexpr std::uint16_t defaultWidth(std::int64_t v) noexcept {
    return (v > 9999999999LL || v < -999999999LL) ? 20 : 10;
}

constexpr std::uint16_t defaultWidth(double v) noexcept {
    return (v > 9999999999.0 || v < -999999999.0) ? 20 : 10;
}

constexpr std::uint16_t clampDecimals(long long d) noexcept {
    return static_cast<std::uint16_t>(std::clamp<long long>(d, 0, std::numeric_limits<std::uint16_t>::max()));
}

// A whole result; one beyond the 64-bit range (never in this program)
// becomes the decimal amount nearest to it, with 0 decimals, instead of wrapping around.
Amount wholeOrWider(Int128 v) noexcept {
    if (v >= std::numeric_limits<std::int64_t>::min() && v <= std::numeric_limits<std::int64_t>::max()) {
        return Amount::whole(static_cast<std::int64_t>(v));
    }
    return Amount::decimal(static_cast<double>(v), 0);
}

// Exact three-way comparison of an integer with a double; unordered when d is NaN.
std::partial_ordering compareExact(std::int64_t i, double d) noexcept {
    if (std::isnan(d)) return std::partial_ordering::unordered;
    if (d >= kTwo63) return std::partial_ordering::less;
    if (d < -kTwo63) return std::partial_ordering::greater;
    const double t = std::trunc(d);  // in [-2^63, 2^63): the cast is defined
    const auto ti = static_cast<std::int64_t>(t);
    if (i != ti) return i < ti ? std::partial_ordering::less : std::partial_ordering::greater;
    const double frac = d - t;  // exact
    if (frac > 0) return std::partial_ordering::less;
    if (frac < 0) return std::partial_ordering::greater;
    return std::partial_ordering::equivalent;
}

std::partial_ordering compare(const Amount& a, const Amount& b) noexcept {
    if (a.isWhole() && b.isWhole()) return a.wholeValue() <=> b.wholeValue();
    if (a.isWhole()) return compareExact(a.wholeValue(), b.toDouble());
    if (b.isWhole()) return 0 <=> compareExact(b.wholeValue(), a.toDouble());
    return a.toDouble() <=> b.toDouble();
}

double powerOfTen(int n) noexcept {
    // Exact for n <= 22; beyond that the nearest double pow gives (ROUND never goes there here).
    static constexpr std::array<double, 23> kExact = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (n < static_cast<int>(kExact.size())) return kExact[static_cast<std::size_t>(n)];
    return std::pow(10.0, n);
}

std::string asterisks(std::size_t length) {
    return std::string(length, '*');
}

std::string strWhole(std::int64_t v, std::uint16_t width) {
    const std::size_t length = std::min<std::size_t>(width, kMaxTextWidth);
    std::array<char, 24> buf;
    std::size_t pos = buf.size();
    // The magnitude in unsigned arithmetic, so INT64_MIN needs no negation of a signed value.
    std::uint64_t mag = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    do {
        buf[--pos] = static_cast<char>('0' + mag % 10);
        mag /= 10;
    } while (mag != 0);
    if (v < 0) buf[--pos] = '-';
    const std::size_t len = buf.size() - pos;
    if (len > length) return asterisks(length);
    std::string out(length - len, ' ');
    out.append(buf.data() + pos, len);
    return out;
}

// The digits that STR reads: first the exact decimal digits of the integer part, then the
// fraction digits made one by one by f = f * 10 (as STR makes them), as far as asked.
// STR never asks for more than 17 digits past the text's last place, so the storage is sized once.
class DigitStream {
public:
    DigitStream(const char* intDigits, std::size_t count, double fraction, std::size_t capacity)
        : f_(fraction) {
        if (capacity > inline_.size()) {
            heap_.resize(capacity);
            digits_ = heap_.data();
        }
        for (std::size_t k = 0; k < count; ++k) digits_[k] = static_cast<char>(intDigits[k] - '0');
        size_ = count;
    }
    DigitStream(const DigitStream&) = delete;
    DigitStream& operator=(const DigitStream&) = delete;

    int at(std::ptrdiff_t k) noexcept {
        const auto want = static_cast<std::size_t>(k);
        while (size_ <= want) {
            const double p = f_ * 10.0;    // rounded to a double
            double whole = std::trunc(p);  // p is in [0, 10)
            if (whole > 9.0) whole = 9.0;  // cannot happen for f < 1; keeps the digit a digit
            f_ = p - whole;                // exact
            digits_[size_++] = static_cast<char>(whole);
        }
        return digits_[want];
    }

private:
    std::array<char, 160> inline_;  // written before read: no need to clear it
    std::vector<char> heap_;
    char* digits_ = inline_.data();
    std::size_t size_ = 0;
    double f_;
};

std::string strDecimal(double v, std::uint16_t width, std::uint16_t decimals) {
    const std::size_t intWidth = std::min<std::size_t>(width, kMaxTextWidth);
    const std::size_t d = decimals;
    const bool hasPoint = d > 0;
    const std::size_t length = intWidth + d + (hasPoint ? 1 : 0);

    // Not a finite number.
    if (!std::isfinite(v)) return asterisks(length);

    // Integer part and fraction of the magnitude.
    const double mag = std::fabs(v);
    const double intPart = std::trunc(mag);
    const double fraction = mag - intPart;  // exact

    // The digits of the integer part; they must fit in the width.
    std::array<char, 320> intBuf;
    std::size_t intCount = 0;
    if (intPart < kTwo64) {
        std::uint64_t n = static_cast<std::uint64_t>(intPart);
        std::array<char, 20> rev;
        std::size_t r = 0;
        do {
            rev[r++] = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n != 0);
        while (r > 0) intBuf[intCount++] = rev[--r];
    } else {
        // Exact digits of a large integral double; std::to_chars gives them exactly.
        const auto res =
            std::to_chars(intBuf.data(), intBuf.data() + intBuf.size(), intPart, std::chars_format::fixed, 0);
        intCount = static_cast<std::size_t>(res.ptr - intBuf.data());
    }
    if (intCount > intWidth) return asterisks(length);

    // Stream index k (integer digits first, then fraction digits) to text position.
    const auto nI = static_cast<std::ptrdiff_t>(intCount);
    const auto textDigits = nI + static_cast<std::ptrdiff_t>(d);
    const auto firstIntPos = static_cast<std::ptrdiff_t>(intWidth) - nI;
    auto textPos = [&](std::ptrdiff_t k) -> std::ptrdiff_t {
        return k < nI ? firstIntPos + k : static_cast<std::ptrdiff_t>(intWidth) + 1 + (k - nI);
    };

    DigitStream stream(intBuf.data(), intCount, fraction, static_cast<std::size_t>(textDigits) + 18);

    // Fill the places; find the first significant digit of the text.
    std::ptrdiff_t sigStart = -1;
    for (std::ptrdiff_t k = 0; k < textDigits; ++k) {
        if (stream.at(k) != 0) {
            sigStart = k;
            break;
        }
    }
    const std::ptrdiff_t textEnd = textDigits - 1;

    // At most 16 significant digits: the places after the 16th show 0.
    // Whether to increase the text by one unit in its last produced place.
    std::ptrdiff_t lastProduced = textEnd;
    bool increase = false;
    if (sigStart < 0) {
        increase = stream.at(textEnd + 1) >= 5;
    } else {
        const std::ptrdiff_t last16 = sigStart + kSignificantDigits - 1;
        if (textEnd >= last16) {
            lastProduced = last16;
            increase = stream.at(last16 + 1) >= 5;
        } else {
            const int g = stream.at(textEnd + 1);
            if (g >= 5) {
                increase = true;
            } else if (g == 4) {
                bool nines = true;
                for (std::ptrdiff_t k = textEnd + 2; k <= last16 && nines; ++k) nines = stream.at(k) == 9;
                increase = nines && stream.at(last16 + 1) >= 2;
            }
        }
    }

    std::string text(length, ' ');
    if (hasPoint) text[intWidth] = '.';
    for (std::ptrdiff_t k = 0; k < textDigits; ++k) {
        const int digit = k <= lastProduced ? stream.at(k) : 0;
        text[static_cast<std::size_t>(textPos(k))] = static_cast<char>('0' + digit);
    }

    // The carry runs leftwards over the point; beyond the first character: asterisks.
    if (increase) {
        std::ptrdiff_t p = textPos(lastProduced);
        for (;;) {
            if (p < 0) return asterisks(length);
            char& c = text[static_cast<std::size_t>(p)];
            if (c == '.') {
                --p;
            } else if (c == '9') {
                c = '0';
                --p;
            } else if (c == ' ') {
                c = '1';
                break;
            } else {
                ++c;
                break;
            }
        }
    }

    // The sign of a negative value whose text holds a non-zero digit.
    if (v < 0) {
        const std::size_t first = text.find_first_of("123456789");
        if (first != std::string::npos) {
            // A first non-zero digit after the point: the sign goes before the 0 in front of it.
            const std::ptrdiff_t digitPos = (hasPoint && first > intWidth)
                                                ? static_cast<std::ptrdiff_t>(intWidth) - 1
                                                : static_cast<std::ptrdiff_t>(first);
            const std::ptrdiff_t signPos = digitPos - 1;
            if (signPos < 0 || text[static_cast<std::size_t>(signPos)] != ' ') return asterisks(length);
            text[static_cast<std::size_t>(signPos)] = '-';
        }
    }
    // The places further left are blanks already.
    return text;
}

}  // namespace

Amount Amount::whole(std::int64_t value) noexcept {
    return Amount(Kind::Whole, value, 0.0, defaultWidth(value), 0);
}

Amount Amount::whole(std::int64_t value, std::uint16_t width) noexcept {
    return Amount(Kind::Whole, value, 0.0, width, 0);
}

Amount Amount::decimal(double value, std::uint16_t decimals) noexcept {
    return Amount(Kind::Decimal, 0, value, defaultWidth(value), decimals);
}

Amount Amount::decimal(double value, std::uint16_t width, std::uint16_t decimals) noexcept {
    return Amount(Kind::Decimal, 0, value, width, decimals);
}

std::int64_t Amount::wholeValue() const noexcept {
    if (kind_ == Kind::Whole) return i_;
    // Cut towards zero; NaN gives 0 and values beyond the range saturate (no UB in the cast).
    if (std::isnan(d_)) return 0;
    if (d_ >= kTwo63) return std::numeric_limits<std::int64_t>::max();
    if (d_ < -kTwo63) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d_);
}

double Amount::toDouble() const noexcept {
    return kind_ == Kind::Whole ? static_cast<double>(i_) : d_;
}

Amount operator+(const Amount& a, const Amount& b) noexcept {
    if (a.isWhole() && b.isWhole()) return wholeOrWider(Int128{a.wholeValue()} + b.wholeValue());
    const double r = a.toDouble() + b.toDouble();
    return Amount::decimal(r, std::max(a.decimals(), b.decimals()));
}

Amount operator-(const Amount& a, const Amount& b) noexcept {
    if (a.isWhole() && b.isWhole()) return wholeOrWider(Int128{a.wholeValue()} - b.wholeValue());
    const double r = a.toDouble() - b.toDouble();
    return Amount::decimal(r, std::max(a.decimals(), b.decimals()));
}

Amount operator*(const Amount& a, const Amount& b) noexcept {
    if (a.isWhole() && b.isWhole()) return wholeOrWider(Int128{a.wholeValue()} * b.wholeValue());
    const double r = a.toDouble() * b.toDouble();
    return Amount::decimal(r, clampDecimals(static_cast<long long>(a.decimals()) + b.decimals()));
}

Amount operator/(const Amount& a, const Amount& b) noexcept {
    const double divisor = b.toDouble();
    if (divisor == 0.0) return Amount::decimal(0.0, kDivisionDecimals);
    return Amount::decimal(a.toDouble() / divisor, kDivisionDecimals);
}

bool operator==(const Amount& a, const Amount& b) noexcept {
    return compare(a, b) == 0;
}
bool operator!=(const Amount& a, const Amount& b) noexcept {
    return !(a == b);
}
bool operator<(const Amount& a, const Amount& b) noexcept {
    return compare(a, b) < 0;
}
bool operator<=(const Amount& a, const Amount& b) noexcept {
    return compare(a, b) <= 0;
}
bool operator>(const Amount& a, const Amount& b) noexcept {
    return compare(a, b) > 0;
}
bool operator>=(const Amount& a, const Amount& b) noexcept {
    return compare(a, b) >= 0;
}

Amount ROUND(const Amount& x, int places) noexcept {
    // To 0 places a whole amount stays as it is.
    if (places == 0 && x.isWhole()) return Amount::whole(x.wholeValue());

    // The value as a double; 0 stays 0.
    const double v = x.toDouble();
    double result = 0.0;
    if (v != 0.0) {
        // p = 10^|n|; |n| is taken in a wider type so INT_MIN does not overflow. Beyond 400
        // places p is infinite anyway.
        const int absPlaces = static_cast<int>(std::min(std::llabs(static_cast<long long>(places)), 400LL));
        const double p = powerOfTen(absPlaces);
        // Scale by p and by 10, add 5 (half a unit) away from zero, divide by 10, nudge by 1 + 2^-52
        // and cut towards zero: each a double operation, in this order, as the result depends on each.
        double c = places >= 0 ? v * p : v / p;
        c = c * 10.0;
        if (!std::isfinite(c)) {
            // Only for places far beyond 15 (or a value that is not a number): a double this
            // large has no digits left to round, so the value is kept.
            result = v;
        } else {
            if (v > 0) {
                c = c + 5.0;
            } else if (v < 0) {
                c = c - 5.0;
            }
            c = c / 10.0;
            c = c * 1.0000000000000002;  // 1 + 2^-52, the double next above 1
            const double t = std::trunc(c);
            // t == 0 gives 0 also when p is infinite (places far below 0), not 0 * inf.
            result = t == 0.0 ? 0.0 : (places >= 0 ? t / p : t * p);
        }
    }

    // The kind: a decimal to places above 0, else whole where the value fits in 64 bits.
    if (places > 0) return Amount::decimal(result, clampDecimals(places));
    if (std::isfinite(result) && result >= -kTwo63 && result < kTwo63) {
        return Amount::whole(static_cast<std::int64_t>(result));
    }
    // Beyond the 64-bit range or not a number (never in this program): kept as a decimal.
    return Amount::decimal(result, 0);
}

const Amount& MAX(const Amount& a, const Amount& b) noexcept {
    const bool less =
        (a.isWhole() && b.isWhole()) ? a.wholeValue() < b.wholeValue() : a.toDouble() < b.toDouble();
    return less ? b : a;
}

std::string STR(const Amount& x) {
    if (x.isWhole()) return strWhole(x.wholeValue(), x.width());
    return strDecimal(x.toDouble(), x.width(), x.decimals());
}

}  // namespace kit
