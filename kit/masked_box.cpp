/*
 * Acts as the events object of an edit peer. Focus-in reshapes the text for editing and selects
 * all of it; focus-out reshapes it for display; each change report runs the change rule and moves
 * the caret to where the rule puts it. replaceText wraps every write the box makes itself:
 * replacing_ keeps the change report made inside setText from being shaped again, and seen_ lets a
 * later report of the same text with a selection stand as a select-all.
 */
#include "kit/masked_box.hpp"

#include <utility>

namespace kit {

MaskedBox::MaskedBox(Pictures pictures, DigitTest isDigit)
    : pictures_(std::move(pictures)), isDigit_(std::move(isDigit)) {}

void MaskedBox::attach(std::unique_ptr<EditPeer> peer, std::optional<Amount> initial) {
    peer_ = std::move(peer);
    // While not editing, change reports are not shaped, attach's own text included.
    editing_ = false;
    if (peer_) replaceText(initial ? throughDisplay(pictures_, initial->toDouble()) : std::u16string());
}

Amount MaskedBox::value() const {
    return readValue(pictures_, peer_ ? peer_->text() : std::u16string());
}

void MaskedBox::write(const Amount& number) {
    if (!peer_ || number == value()) return;
    if (!peer_->hasFocus()) {
        replaceText(throughDisplay(pictures_, number.toDouble()));
        return;
    }
    const std::u16string text = throughEdit(pictures_, number.toDouble());
    replaceText(text);
    // After a program's write, the rule runs from caret 0.
    if (editing_) runChangeRule(text, 0);
}

void MaskedBox::onFocusIn() {
    if (!peer_) return;
    replaceText(focusText(pictures_, peer_->text()));
    peer_->setSelection(0, -1);
    editing_ = true;
}

void MaskedBox::onFocusOut() {
    editing_ = false;
    if (peer_) replaceText(blurText(pictures_, peer_->text()));
}

void MaskedBox::onChange() {
    if (!peer_) return;
    const std::u16string text = peer_->text();
    const Selection selection = peer_->selection();
    // A report of the text unchanged while a selection still stands is a select-all, not an edit:
    // every edit leaves no selection. A digit typed over the same selected digit is an edit.
    if (text == seen_ && selection.start != selection.end) return;
    seen_ = text;
    if (replacing_ || !editing_) return;
    runChangeRule(text, selection.end);
}

void MaskedBox::replaceText(const std::u16string& text) {
    // The outer value is restored, so nested replacements still end with the right flag.
    const bool outer = std::exchange(replacing_, true);
    peer_->setText(text);
    seen_ = peer_->text();
    replacing_ = outer;
}

void MaskedBox::runChangeRule(const std::u16string& text, int caret) {
    const ChangeOutcome outcome = applyChange(pictures_, text, caret, isDigit_);
    // The text is replaced only when the rule changed it, which spares the field a further change
    // report.
    if (outcome.text != peer_->text()) replaceText(outcome.text);
    peer_->setSelection(outcome.caret, outcome.caret);
}

}  // namespace kit
