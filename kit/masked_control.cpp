// The masked amount box as a control of a window: its definition checks, and its "Value".
#include "kit/failure.hpp"
#include "kit/kit.hpp"
#include "kit/kit_core.hpp"
#include "kit/masked_box.hpp"
#include "kit/window.hpp"

namespace kit {

namespace {

// Wraps a MaskedBox as a window control. The box's digit test asks the platform through a captured
// reference, so the platform must outlive the control.
class MaskedTextBox final : public Control {
public:
    MaskedTextBox(std::string name, Window& owner, Pictures pictures, const Platform& platform)
        : Control(std::move(name), owner),
          box_(std::move(pictures), [&platform](char16_t c) { return platform.isDigit(c); }) {}

    MaskedBox& box() { return box_; }

    // Only "Value", compared with sameProperty, reads the box. Any other property yields an empty
    // Value.
    Value get(std::string_view property) override {
        if (sameProperty(property, "Value")) return box_.value();
        return {};
    }
    void set(std::string_view property, const Value& value) override {
        if (!sameProperty(property, "Value")) return;
        // A Value that holds anything but an Amount is ignored, so a text or other alternative
        // leaves the box unchanged.
        if (const auto* number = std::get_if<Amount>(&value)) box_.write(*number);
    }
    bool isTabStop() const override { return true; }
    // This is false until the box has a peer, which attach gives it as the last step of
    // DEFINEMASKEDTEXTBOX.
    bool hasFocus() const override { return box_.peer() != nullptr && box_.peer()->hasFocus(); }
    void focus() override {
        if (box_.peer() != nullptr) box_.peer()->setFocus();
    }
    // Enter stays in this control, so the window's default command is not run from it.
    bool takesEnter() const override { return true; }

private:
    MaskedBox box_;
};

// The message reads "Control: <name> Of <window>" followed by what; each what begins with a blank
// or " :" to give the spacing.
[[noreturn]] void controlError(const std::string& control, const std::string& window, const char* what) {
    kitError("Control: " + control + " Of " + window + what);
}

}  // namespace

void DEFINEMASKEDTEXTBOX(const MaskedTextBoxDef& def, CalledFrom) {
    KIT_FRAME("DEFINEMASKEDTEXTBOX");
    Kit& kit = Kit::current();
    // All checks run before anything is created, so a failure leaves no partial control in the
    // window.
    if (auto error = checkMask(def.mask)) kitError(*error);
    if (auto error = checkFormat(def.formatFunctions)) kitError(*error);
    Window& owner = kit.ownerOf(def.parent);
    if (owner.find(def.name) != nullptr)
        controlError(def.name, owner.name(), " Already defined. Program Terminated");
    // An empty field is allowed; any other field must contain "->".
    if (!def.field.empty() && def.field.find("->") == std::string::npos)
        controlError(def.name, owner.name(),
                     " : You must specify a fully qualified field name. Program Terminated");

    // The font given, else the window's default, else the kit's.
    const Settings& settings = kit.settings();
    std::string face = settings.fontName;
    int points = settings.fontSize;
    // A font is taken only as a pair: a name without a size falls through to the window's font,
    // then to the kit's.
    if (!def.fontName.empty() && def.fontSize) {
        face = def.fontName;
        points = *def.fontSize;
    } else if (!owner.def().fontName.empty() && owner.def().fontSize) {
        face = owner.def().fontName;
        points = *owner.def().fontSize;
    }
    const ControlPlace place{def.x, def.y, def.width.value_or(120), def.height.value_or(24), face, points};

    auto control = std::make_unique<MaskedTextBox>(
        def.name, owner, makePictures(def.mask, def.formatFunctions), kit.platform());
    // The reference is taken before ownership moves; moving the unique_ptr leaves the control
    // where it is, so the reference stays valid.
    MaskedBox& box = control->box();
    owner.add(std::move(control));
    std::optional<Amount> initial;
    if (def.initialValue) initial = Amount::decimal(*def.initialValue, 2);
    // The peer is created with the box as its event sink, after the control already belongs to the
    // window. Without an initial value the box is attached with an empty optional.
    box.attach(owner.peer().createEdit(place, box), initial);
}

}  // namespace kit
