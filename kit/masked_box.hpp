#pragma once
// The masked amount box over a window system's single-line edit field: it keeps the field's
// text in the shape of its edit picture while focused and of its display picture otherwise,
// and reads its Input value from the text. The rules themselves are in masked_rules.hpp.
#include <memory>
#include <optional>
#include <string>

#include "kit/amount.hpp"
#include "kit/masked_rules.hpp"
#include "kit/platform.hpp"

namespace kit {

class MaskedBox final : public EditEvents {
public:
    MaskedBox(Pictures pictures, DigitTest isDigit);
    MaskedBox(const MaskedBox&) = delete;
    MaskedBox& operator=(const MaskedBox&) = delete;

    // The field is created with this box as its events object, so it is handed over afterwards;
    // the box owns it from then on. Its text becomes the initial value through the display
    // picture, or the empty text when there is none.
    void attach(std::unique_ptr<EditPeer> peer, std::optional<Amount> initial = std::nullopt);

    // The Input value of the current text; changes nothing.
    Amount value() const;
    // A number equal to the value changes nothing, not even the caret or the selection.
    void write(const Amount& number);

    bool editing() const { return editing_; }
    const Pictures& pictures() const { return pictures_; }
    EditPeer* peer() const { return peer_.get(); }

    void onFocusIn() override;
    void onFocusOut() override;
    void onChange() override;

private:
    void replaceText(const std::u16string& text);
    void runChangeRule(const std::u16string& text, int caret);

    Pictures pictures_;
    DigitTest isDigit_;
    std::unique_ptr<EditPeer> peer_;
    bool editing_ = false;
    // The field reports the box's own replacements, inside the call: the box has already shaped
    // those texts itself.
    bool replacing_ = false;
    // The text as the box last saw it. The EDIT of the common controls under Wine reports a change
    // on Ctrl+A with the text unchanged and all of it selected; shaping then would drop the selection.
    std::u16string seen_;
};

}  // namespace kit
