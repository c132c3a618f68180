#pragma once
// The masked amount box's rules as pure functions of texts: the definition checks, the two
// pictures, a number through a picture, the reading rule, the focus texts and the change rule.
// No peer and no window here; kit::MaskedBox applies them to its edit field.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "kit/amount.hpp"

namespace kit {

// The platform's digit classes: alphanumeric but not a letter. Only "0" to "9" count when a
// value is read; other digits may stand in the text all the same.
using DigitTest = std::function<bool(char16_t)>;

// The failure message of a mask with a character outside "9$*., " and the euro sign (the
// Windows-1252 byte 0x80 or UTF-8), or of format functions other than C, X, ( and E; none
// when they are sound. The caller takes the failure path.
std::optional<std::string> checkMask(std::string_view mask);
std::optional<std::string> checkFormat(std::string_view formatFunctions);

struct Pictures {
    std::u16string mask;     // as given, in UTF-16
    std::u16string display;  // the format functions, one blank, the mask
    std::u16string edit;     // only "9" (and "$", "*" as "9") and "." of the mask
    // The number-to-text shape behind the edit picture: places before and after the point.
    std::uint16_t width = 0;
    std::uint16_t decimals = 0;
};

// For a mask and format functions that passed the checks.
Pictures makePictures(std::string_view mask, std::string_view formatFunctions = {});

// A number through a picture: the number-to-text rule, the point kept at its place even among
// asterisks. The format functions change nothing in the display text.
std::u16string throughEdit(const Pictures& pictures, double number);
std::u16string throughDisplay(const Pictures& pictures, double number);

// Blanks, tabs and line breaks skipped, a sign, digits, one point, digits; stops at anything
// else. No digits read 0; a number too large for a double reads as infinite.
double readPlainNumber(std::u16string_view text);
// The reading rule: what the text holds as a number, rounded through the edit picture, 0 when
// it needs more places than the picture has. Never fails.
double readNumber(const Pictures& pictures, std::u16string_view text);
// The Input value: that number as a decimal amount of the edit picture's width and decimals.
Amount readValue(const Pictures& pictures, std::u16string_view text);

// The text that the focus brings: the value through the edit picture, a zero shown as "      .00".
std::u16string focusText(const Pictures& pictures, std::u16string_view text);
// The text that the focus leaves: the value through the display picture.
std::u16string blurText(const Pictures& pictures, std::u16string_view text);

struct ChangeOutcome {
    std::u16string text;   // what the field holds once every replacement has run
    int caret = 0;         // within text
    bool refused = false;  // the character just typed fitted no place and was undone
};

// The change rule on the text just after a change with the caret at `caret`, every
// replacement that it makes run through the rule again, as the field reports it.
ChangeOutcome applyChange(const Pictures& pictures, std::u16string_view text, int caret,
                          const DigitTest& isDigit);

}  // namespace kit
