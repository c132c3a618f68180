// The toolbar and its buttons, with the Alt key that each caption gives.
#include <cctype>

#include "kit/controls.hpp"
#include "kit/failure.hpp"
#include "kit/kit.hpp"
#include "kit/utf.hpp"
#include "kit/window.hpp"

namespace kit {

// ---- Toolbar --------------------------------------------------------------------------------

ImageBox toolbarImageBox(int buttonWidth, int buttonHeight) {
    // 0.72 is not exact in binary: 50 times it lies just below 36 and must be cut to 35. A double
    // product would round up to 36 on the way, so the product is taken with more precision.
    const long double rate = 0.72;
    // The cast cuts toward zero: a 24 by 22 button gives a 17 by 15 image box.
    return {static_cast<int>(buttonWidth * rate), static_cast<int>(buttonHeight * rate)};
}

int altKeyOf(std::string_view caption) {
    const auto amp = caption.find('&');
    // No ampersand, or one that ends the caption, gives no key.
    if (amp == std::string_view::npos || amp + 1 >= caption.size()) return 0;
    const auto c = static_cast<unsigned char>(caption[amp + 1]);
    if (c >= 0x80) return 0;  // a non-ASCII letter lies above 90 in upper case too
    const int code = std::toupper(c);
    // Codes 48 to 90 after upper-casing are kept: "&save" gives 83, "&!" (33) gives 0.
    return code >= 48 && code <= 90 ? code : 0;
}

Toolbar::Toolbar(Window& owner, const ToolbarDef& def) : Control(def.name, owner), def_(def) {
    const Settings& settings = Kit::current().settings();
    // The toolbar takes the kit's font name and size as they stand at construction.
    peer_ = owner.peer().createToolbar(
        {def.flat, def.bottom, def.captionsRight, def.border, settings.fontName, settings.fontSize});
    peer_->setButtonSize(def.buttonWidth, def.buttonHeight);
    // The image box follows the button size unless the definition gives a side, which replaces
    // only that side.
    ImageBox box = toolbarImageBox(def.buttonWidth, def.buttonHeight);
    if (def.imageWidth) box.width = *def.imageWidth;
    if (def.imageHeight) box.height = *def.imageHeight;
    peer_->setImageSize(box.width, box.height);
}

void Toolbar::end() {
    // The pending buttons go to the peer in one batch and are cleared, so a second end() sends
    // none of them again.
    peer_->addButtons(pending_);
    pending_.clear();
    peer_->autoSize();
}

void Toolbar::layout() {
    peer_->autoSize();
}

ToolButton::ToolButton(Window& owner, Toolbar& toolbar, const ToolButtonDef& def, int id)
    : Control(def.name, owner), toolbar_(toolbar), def_(def), id_(id) {}

void ToolButton::set(std::string_view property, const Value& value) {
    // Only the Enabled property with a bool value is handled; any other property or value type is
    // ignored.
    if (!sameProperty(property, "Enabled")) return;
    const auto* on = std::get_if<bool>(&value);
    if (on == nullptr) return;
    toolbar_.peer().enableButton(id_, *on);
    // Enabling binds the caption's Alt key again; disabling leaves the binding as it is.
    if (*on) bindAltKey();
}

void ToolButton::bindAltKey() {
    const int key = altKeyOf(def_.caption);
    if (key == 0) return;
    Kit::current().hotKeys().replace(owner(), MOD_ALT_KEY, key, def_.action);
}

// ---- Toolbar --------------------------------------------------------------------------------

void DEFINETOOLBAR(const ToolbarDef& def, CalledFrom) {
    KIT_FRAME("DEFINETOOLBAR");
    Window& owner = Kit::current().ownerOf(def.parent);
    auto toolbar = std::make_unique<Toolbar>(owner, def);
    // The pointer is taken before the move below empties the unique_ptr; this toolbar is the open
    // one that DEFINETOOLBUTTON adds to until ENDTOOLBAR.
    Kit::current().openToolbar() = toolbar.get();
    owner.addToolbar(toolbar.get());
    owner.add(std::move(toolbar));
}

void DEFINETOOLBUTTON(const ToolButtonDef& def, CalledFrom) {
    KIT_FRAME("DEFINETOOLBUTTON");
    Kit& kit = Kit::current();
    Toolbar* toolbar = kit.openToolbar();
    // A button with no open toolbar is reported as an undefined control under its own name.
    if (toolbar == nullptr) kitError(controlNotDefined(def.name, ""));
    Window& owner = toolbar->owner();
    // The fresh id keys both the toolbar button and the owner's action map, so a click on the
    // button finds its action.
    const int id = kit.nextCommandId();
    toolbar->addButton({id, toUtf16(def.caption), def.picture});
    owner.buttonActions()[id] = def.action;
    auto& button =
        static_cast<ToolButton&>(owner.add(std::make_unique<ToolButton>(owner, *toolbar, def, id)));
    button.bindAltKey();
}

void ENDTOOLBAR() {
    Kit& kit = Kit::current();
    // end() runs only for an open toolbar; either way no toolbar is open afterwards.
    if (kit.openToolbar() != nullptr) kit.openToolbar()->end();
    kit.openToolbar() = nullptr;
}

}  // namespace kit
