/*
 * Keeps a one-line edit field as text plus an anchor and a caret, both positions in UTF-16 units.
 * Each change adds one to changeReports and calls onChange. Typing, deleting and pasting do
 * nothing unless the field has the focus. Focus goes through the FocusRequest given by the window
 * when there is one, so the platform can refuse it; only notifyFocus sets the flag and sends focus
 * events.
 */
#include "kit/headless/headless_edit.hpp"

#include <algorithm>
#include <utility>

namespace kit::headless {

HeadlessEdit::HeadlessEdit(EditEvents& events, FocusRequest requestFocus)
    : events_(events), requestFocus_(std::move(requestFocus)) {}

void HeadlessEdit::setText(const std::u16string& text) {
    text_ = text;
    // Always counted as a change, even when the text is the same.
    anchor_ = caret_ = 0;
    ++changeReports;
    events_.onChange();
}

Selection HeadlessEdit::selection() const {
    // Ordered in either direction: anchor 5 and caret 2 give {2, 5}.
    return {std::min(anchor_, caret_), std::max(anchor_, caret_)};
}

void HeadlessEdit::setSelection(int start, int end) {
    // A negative start collapses the selection at the caret, and a negative end reaches the end of
    // the text; all other positions are clamped to the text.
    if (start < 0) {
        anchor_ = caret_;
        return;
    }
    anchor_ = clampPosition(start);
    caret_ = end < 0 ? static_cast<int>(text_.size()) : clampPosition(end);
}

void HeadlessEdit::setFocus() {
    // Without a request function the field focuses itself directly.
    if (requestFocus_)
        requestFocus_(this);
    else
        notifyFocus(true);
}

void HeadlessEdit::blur() {
    if (!focused_) return;
    if (requestFocus_)
        requestFocus_(nullptr);
    else
        notifyFocus(false);
}

void HeadlessEdit::notifyFocus(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    if (focused)
        events_.onFocusIn();
    else
        events_.onFocusOut();
}

void HeadlessEdit::type(char16_t c) {
    // Characters below space and DEL are dropped.
    if (!focused_ || c < u' ' || c == u'\x7F') return;
    replaceSelection(std::u16string_view(&c, 1));
}

void HeadlessEdit::type(std::u16string_view text) {
    for (char16_t c : text) type(c);
}

void HeadlessEdit::backspace() {
    if (!focused_) return;
    if (anchor_ == caret_) {
        // With nothing selected, the character before the caret is selected and removed; at
        // position 0 nothing happens and nothing is reported.
        if (caret_ == 0) return;
        anchor_ = caret_ - 1;
    }
    replaceSelection({});
}

void HeadlessEdit::del() {
    if (!focused_) return;
    if (anchor_ == caret_) {
        if (caret_ == static_cast<int>(text_.size())) return;
        anchor_ = caret_ + 1;
    }
    replaceSelection({});
}

void HeadlessEdit::paste(std::u16string_view text) {
    if (!focused_) return;
    // Only the first line goes in: "ab\r\ncd" inserts "ab".
    replaceSelection(text.substr(0, text.find_first_of(u"\r\n")));
}

void HeadlessEdit::click(int position) {
    if (!focused_) setFocus();
    // The caret is placed even if the focus request was refused.
    anchor_ = caret_ = clampPosition(position);
}

void HeadlessEdit::select(int start, int end) {
    if (!focused_) setFocus();
    setSelection(start, end);
}

void HeadlessEdit::selectAll() {
    select(0, -1);
}

void HeadlessEdit::selectAllKey() {
    // Unlike selectAll, this needs the focus and reports a change.
    if (!focused_) return;
    setSelection(0, -1);
    ++changeReports;
    events_.onChange();
}

void HeadlessEdit::replaceSelection(std::u16string_view with) {
    const auto [start, end] = selection();
    // An empty selection replaced with nothing is no change and sends no report.
    if (start == end && with.empty()) return;
    text_.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start), with);
    // Text "abcd" with selection {1, 3} and "X" becomes "aXd", with the caret at 2.
    anchor_ = caret_ = start + static_cast<int>(with.size());
    ++changeReports;
    events_.onChange();
}

int HeadlessEdit::clampPosition(int position) const {
    return std::clamp(position, 0, static_cast<int>(text_.size()));
}

}  // namespace kit::headless
