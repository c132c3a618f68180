#pragma once
// An in-memory single-line edit field with the contract of the window system's one: setText
// reports a change inside the call (also for the same text) and leaves the caret at 0; a user's
// edit replaces the selection, leaves the caret after it and then reports the change.
#include <functional>
#include <string>
#include <string_view>

#include "kit/platform.hpp"

namespace kit::headless {

class HeadlessEdit final : public EditPeer {
public:
    // Asked to move the keyboard focus here (or, with nullptr, away from here); without it the
    // field tells its own events object at once.
    using FocusRequest = std::function<void(HeadlessEdit*)>;

    explicit HeadlessEdit(EditEvents& events, FocusRequest requestFocus = {});

    std::u16string text() const override { return text_; }
    void setText(const std::u16string& text) override;
    // Lower and upper end, as the window system reports them; the caret itself may be at either.
    Selection selection() const override;
    // start -1 drops the selection and keeps the caret; end -1 means the end of the text.
    void setSelection(int start, int end) override;
    bool hasFocus() const override { return focused_; }
    void setFocus() override;

    // What the user does. Keys reach only the focused field; a click or a drag focuses it first.
    void type(char16_t c);                // one keystroke; control characters are keys, not text
    void type(std::u16string_view text);  // one keystroke for each unit
    void backspace();
    void del();
    void paste(std::u16string_view text);  // a single-line field takes the text up to a line break
    void click(int position);
    void select(int start, int end);
    void selectAll();
    // Ctrl+A: the whole text selected, and then a change reported with the text unchanged, as the
    // common controls' EDIT does under Wine.
    void selectAllKey();
    void focus() { setFocus(); }
    void blur();

    int caret() const { return caret_; }

    // The window system's side: the focus arrived or left. hasFocus() tells the new state already.
    void notifyFocus(bool focused);

    ControlPlace place;
    int changeReports = 0;

private:
    void replaceSelection(std::u16string_view with);
    int clampPosition(int position) const;

    EditEvents& events_;
    FocusRequest requestFocus_;
    std::u16string text_;
    int anchor_ = 0, caret_ = 0;
    bool focused_ = false;
};

}  // namespace kit::headless
