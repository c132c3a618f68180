// Labels: a text that the window shows exactly as written.
#include "kit/controls.hpp"
#include "kit/failure.hpp"
#include "kit/kit.hpp"
#include "kit/utf.hpp"
#include "kit/window.hpp"

namespace kit {

// ---- Label ----------------------------------------------------------------------------------

Label::Label(std::string name, Window& owner, const ControlPlace& place, std::string text)
    : Control(std::move(name), owner), text_(std::move(text)) {
    // The peer is made in the constructor, so the label is on the window at once, with its text in
    // UTF-16.
    peer_ = owner.peer().createLabel(place, toUtf16(text_));
}

Value Label::get(std::string_view property) {
    // The name matches without regard to case or blanks, and the text comes back as stored.
    if (sameProperty(property, "Value")) return text_;
    return {};
}

void Label::set(std::string_view property, const Value& value) {
    if (!sameProperty(property, "Value")) return;
    // A value that is not a string, such as a number, leaves the label as it is.
    const auto* text = std::get_if<std::string>(&value);
    if (text == nullptr || *text == text_) return;  // the same text: no repaint, no flicker
    text_ = *text;
    peer_->setText(toUtf16(text_));
}

void DEFINELABEL(const LabelDef& def, CalledFrom) {
    KIT_FRAME("DEFINELABEL");
    Window& owner = Kit::current().ownerOf(def.parent);
    const Settings& settings = Kit::current().settings();
    // The size defaults to 120 by 24. The font is taken from the settings at definition time, so
    // later changes leave the label as it is.
    const ControlPlace place{
        def.x, def.y, def.width.value_or(120), def.height.value_or(24), settings.fontName, settings.fontSize};
    owner.add(std::make_unique<Label>(def.name, owner, place, def.text));
}

}  // namespace kit
