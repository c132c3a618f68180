#pragma once
// What a user does to a masked amount box (mask "999 999.99", just defined, never focused) and
// what the box must show afterwards. Plain data, so that the same table runs over the headless
// edit field natively and over the real EDIT control under Wine.
#include <string_view>
#include <vector>

namespace typing {

enum class Action {
    Focus,      // the focus arrives (as with Tab)
    Blur,       // the focus goes to another control
    Type,       // each unit of `text` is one keystroke
    Backspace,  // one press
    Delete,     // one press of the Delete key
    Paste,      // `text` from the clipboard
    Click,      // the caret to `position`, no selection
    Select,     // `extent` characters from `position` selected, the caret at their end
    SelectAll,  // the whole text selected
    CtrlA,      // the whole text selected with Ctrl+A
    Write,      // the program writes `number` as the box's value
};

struct Step {
    Action action;
    std::u16string_view text = {};
    int position = 0;
    double number = 0;
    int extent = 0;
};

struct Case {
    std::string_view name;
    std::vector<Step> steps;
    std::u16string_view text;  // the field's text afterwards
    int selectionStart;        // the lower end of the selection ...
    int caret;                 // ... and the caret, its upper end
    double value;              // what reading the box gives
};

constexpr Step focus() {
    return {Action::Focus};
}
constexpr Step blur() {
    return {Action::Blur};
}
constexpr Step type(std::u16string_view keys) {
    return {Action::Type, keys};
}
constexpr Step backspace() {
    return {Action::Backspace};
}
constexpr Step del() {
    return {Action::Delete};
}
constexpr Step paste(std::u16string_view text) {
    return {Action::Paste, text};
}
constexpr Step click(int position) {
    return {Action::Click, {}, position};
}
constexpr Step select(int position, int extent) {
    return {Action::Select, {}, position, 0, extent};
}
constexpr Step selectAll() {
    return {Action::SelectAll};
}
constexpr Step ctrlA() {
    return {Action::CtrlA};
}
constexpr Step write(double number) {
    return {Action::Write, {}, 0, number};
}

inline const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        // Focus arrival and loss.
        {"never_focused", {}, u"", 0, 0, 0},
        {"focused_zero", {focus()}, u"      .00", 0, 9, 0},
        {"zero_after_focus_left", {focus(), blur()}, u"       0.00", 0, 0, 0},
        {"non_zero_keeps_its_zero_on_focus", {write(0.5), focus()}, u"     0.50", 0, 9, 0.5},
        {"ten_keeps_its_zero_on_focus", {write(10), focus()}, u"    10.00", 0, 9, 10},

        // Digits fill the places from the left; the decimals stay blank until typed.
        {"first_digit_replaces_selection", {focus(), type(u"5")}, u"5     .  ", 1, 1, 5},
        {"five_digits", {focus(), type(u"50000")}, u"50000 .  ", 5, 5, 50000},
        {"five_digits_focus_left", {focus(), type(u"50000"), blur()}, u"  50 000.00", 0, 0, 50000},
        {"five_digits_focus_back", {focus(), type(u"50000"), blur(), focus()}, u" 50000.00", 0, 9, 50000},

        // A point or a comma right-aligns the integer part.
        {"two_digits", {focus(), type(u"12")}, u"12    .  ", 2, 2, 12},
        {"point_aligns", {focus(), type(u"12.")}, u"    12.00", 7, 7, 12},
        {"comma_aligns", {focus(), type(u"12,")}, u"    12.00", 7, 7, 12},
        {"decimal_after_point", {focus(), type(u"12.5")}, u"    12.50", 8, 8, 12.5},
        {"decimal_focus_left", {focus(), type(u"12.5"), blur()}, u"      12.50", 0, 0, 12.5},
        {"point_over_selection", {focus(), type(u".")}, u"      .  ", 7, 7, 0},
        {"second_point_realigns", {focus(), type(u"12.5.")}, u"    12.50", 7, 7, 12.5},

        // Six places before the point, then the caret passes it by itself.
        {"six_digits_pass_point", {focus(), type(u"123456")}, u"123456.  ", 7, 7, 123456},
        {"seventh_digit_is_a_decimal", {focus(), type(u"1234567")}, u"123456.7 ", 8, 8, 123456.7},
        {"eight_digits", {focus(), type(u"12345678")}, u"123456.78", 9, 9, 123456.78},
        {"full_text_focus_left", {focus(), type(u"12345678"), blur()}, u" 123 456.78", 0, 0, 123456.78},
        {"typing_at_end_of_full_text", {focus(), type(u"123456789")}, u"123456.78", 9, 9, 123456.78},
        {"largest", {focus(), type(u"999999.99"), blur()}, u" 999 999.99", 0, 0, 999999.99},

        // A character typed right before the point is lost to it.
        {"digit_typed_before_point",
         {focus(), type(u"50000.5"), click(6), type(u"7")},
         u" 50000.50",
         7,
         7,
         50000.5},

        // A digit typed over the same selected digit is still an edit: the caret passes the point.
        {"same_digit_over_sixth_place",
         {focus(), type(u"12345678"), select(5, 1), type(u"6")},
         u"123456.78",
         7,
         7,
         123456.78},
        {"digit_after_same_digit_over_sixth_place",
         {focus(), type(u"12345678"), select(5, 1), type(u"69")},
         u"123456.98",
         8,
         8,
         123456.98},
        {"same_digit_before_point_then_decimal",
         {focus(), type(u"50000.5"), select(5, 1), type(u"07")},
         u" 50000.70",
         8,
         8,
         50000.7},

        // A minus only at the first non-blank place.
        {"minus_over_selection", {focus(), type(u"-")}, u"-     .  ", 1, 1, 0},
        {"minus_then_digit", {focus(), type(u"-5")}, u"-5    .  ", 2, 2, -5},
        {"minus_focus_left", {focus(), type(u"-5"), blur()}, u"      -5.00", 0, 0, -5},
        {"minus_500_focus_left", {focus(), type(u"-500"), blur()}, u"   - 500.00", 0, 0, -500},
        {"most_negative", {focus(), type(u"-99999.99"), blur()}, u" -99 999.99", 0, 0, -99999.99},
        {"minus_after_digit_refused", {focus(), type(u"5-")}, u"5     .  ", 1, 1, 5},
        {"point_after_lone_minus", {focus(), type(u"-.")}, u"-     .  ", 7, 7, 0},
        {"decimal_after_lone_minus", {focus(), type(u"-.5")}, u"-     .5 ", 8, 8, -0.5},
        {"minus_before_blanks", {focus(), write(500), type(u"-")}, u"-  500.00", 1, 1, -500},
        {"point_resets_minus_before_blanks", {focus(), write(500), type(u"-.")}, u"-     .  ", 7, 7, 0},

        // What fits no place is refused.
        {"letter_inside_number",
         {focus(), type(u"50000"), blur(), focus(), click(3), type(u"a")},
         u" 50000.00",
         3,
         3,
         50000},
        {"letter_over_selection", {focus(), type(u"a")}, u"      .  ", 0, 0, 0},

        // Deleting.
        {"backspace_on_digit",
         {focus(), type(u"50000.5"), click(6), backspace()},
         u" 5000 .50",
         5,
         5,
         5000.5},
        {"backspace_behind_point",
         {focus(), type(u"50000.5"), click(7), backspace()},
         u" 50000.0 ",
         7,
         7,
         50000},
        {"delete_before_point", {focus(), type(u"50000.5"), click(6), del()}, u" 50000.0 ", 7, 7, 50000},
        {"delete_with_minus",
         {focus(), type(u"-5"), blur(), focus(), click(0), del()},
         u"   -5 .0 ",
         0,
         0,
         -5},
        {"delete_selection", {focus(), del()}, u"      .  ", 0, 0, 0},
        {"backspace_selection", {focus(), type(u"50000"), selectAll(), backspace()}, u"      .  ", 0, 0, 0},

        // Ctrl+A selects the whole text, and the next key replaces it.
        {"ctrl_a_selects_everything", {focus(), type(u"50000"), ctrlA()}, u"50000 .  ", 0, 9, 50000},
        {"digit_after_ctrl_a", {focus(), type(u"50000"), ctrlA(), type(u"7")}, u"7     .  ", 1, 1, 7},

        // Pasting is shaped like typing.
        {"paste_with_point", {focus(), paste(u"12.5")}, u"12 5  .  ", 4, 4, 125},
        {"paste_ten_digits", {focus(), paste(u"1234567890")}, u"123456.89", 9, 9, 123456.89},

        // Writing the value.
        {"write_0_never_focused", {write(0)}, u"", 0, 0, 0},
        {"write_0_lone_minus", {focus(), type(u"-"), write(0)}, u"-     .  ", 1, 1, 0},
        {"write_0_focus_left", {focus(), type(u"50000"), blur(), write(0)}, u"       0.00", 0, 0, 0},
        {"write_0_focused", {focus(), type(u"50000"), write(0)}, u"     0.00", 0, 0, 0},
        {"write_never_focused", {write(50000)}, u"  50 000.00", 0, 0, 50000},
    };
    return table;
}

}  // namespace typing
