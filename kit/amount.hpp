#pragma once
// The number type of the program and of the kit's values: a whole amount (exact 64-bit integer)
// or a decimal amount (double), each carrying the width and decimals from which STR makes its
// text. The kind of every result follows fixed rules, since the kind decides what the user sees.
#include <cstdint>
#include <string>

namespace kit {

class Amount {
public:
    enum class Kind : std::uint8_t { Whole, Decimal };

    // A whole amount with the default width (10, or 20 beyond the ten-character range).
    static Amount whole(std::int64_t value) noexcept;
    // A whole amount whose width is fixed by the caller (a literal written with its width).
    static Amount whole(std::int64_t value, std::uint16_t width) noexcept;
    // A decimal amount with the default width.
    static Amount decimal(double value, std::uint16_t decimals) noexcept;
    // A decimal amount whose width and decimals are fixed by the caller (literals, input values).
    static Amount decimal(double value, std::uint16_t width, std::uint16_t decimals) noexcept;

    Kind kind() const noexcept { return kind_; }
    bool isWhole() const noexcept { return kind_ == Kind::Whole; }
    // The exact value of a whole amount; a decimal one gives its value cut towards zero.
    std::int64_t wholeValue() const noexcept;
    // The value as a double (exact for a decimal amount).
    double toDouble() const noexcept;
    std::uint16_t width() const noexcept { return width_; }
    std::uint16_t decimals() const noexcept { return decimals_; }

private:
    Amount(Kind kind, std::int64_t i, double d, std::uint16_t width, std::uint16_t decimals) noexcept
        : kind_(kind), width_(width), decimals_(decimals), i_(i), d_(d) {}

    Kind kind_;
    std::uint16_t width_;
    std::uint16_t decimals_;
    std::int64_t i_;  // the value of a whole amount
    double d_;        // the value of a decimal amount
};

// Both whole: whole and exact (a result beyond 64 bits becomes a decimal with 0 decimals).
// Otherwise decimal: the double nearest to the exact result of the operands as doubles, with the
// larger of the decimals (plus, minus) or their sum (times).
Amount operator+(const Amount& a, const Amount& b) noexcept;
Amount operator-(const Amount& a, const Amount& b) noexcept;
Amount operator*(const Amount& a, const Amount& b) noexcept;
// Always decimal, with the division decimals (2); a zero divisor gives 0.
Amount operator/(const Amount& a, const Amount& b) noexcept;

// Exact comparisons by value: kind, width and decimals play no part (whole 0 == decimal 0.00).
bool operator==(const Amount& a, const Amount& b) noexcept;
bool operator!=(const Amount& a, const Amount& b) noexcept;
bool operator<(const Amount& a, const Amount& b) noexcept;
bool operator<=(const Amount& a, const Amount& b) noexcept;
bool operator>(const Amount& a, const Amount& b) noexcept;
bool operator>=(const Amount& a, const Amount& b) noexcept;

// Rounds half away from zero to `places` decimals (negative: to tens, hundreds, ...), by the
// fixed double steps (including the factor 1 + 2^-52). places > 0: decimal with `places`
// decimals; otherwise whole (a value beyond 64 bits or not a number stays a decimal).
Amount ROUND(const Amount& x, int places) noexcept;
// b when a < b, otherwise a: the argument itself, kind, width and decimals included.
const Amount& MAX(const Amount& a, const Amount& b) noexcept;
// The right-aligned text of the amount; asterisks when it does not fit or is not finite.
std::string STR(const Amount& x);

}  // namespace kit
