/*
 * Builds labels, the status bar, the toolbar and its buttons over peers created by the owning
 * window's peer, and keeps each control's text or items in step with its peer. The status bar
 * keeps its items and works out their edges from the window's outer width, both at construction
 * and on layout. A click maps the peer's zero-based index to a one-based item. The toolbar gathers
 * button specs and hands them to its peer only at end. An enabled tool button registers its
 * caption's Alt key as a hot key of its owning window.
 */
#include "kit/controls.hpp"

#include <cctype>

#include "kit/utf.hpp"
#include "kit/window.hpp"

namespace kit {

// ---- Label ----------------------------------------------------------------------------------

Label::Label(std::string name, Window& owner, const ControlPlace& place, std::string text)
    : Control(std::move(name), owner), text_(std::move(text)) {
    peer_ = owner.peer().createLabel(place, toUtf16(text_));
}

Value Label::get(std::string_view property) {
    if (sameName(property, "Value")) return text_;
    return {};
}

void Label::set(std::string_view property, const Value& value) {
    if (!sameName(property, "Value")) return;
    const auto* text = std::get_if<std::string>(&value);
    // Only a string value changes the text; any other kind of value is ignored.
    if (text == nullptr || *text == text_) return;  // the same text: no repaint, no flicker
    text_ = *text;
    peer_->setText(toUtf16(text_));
}

// ---- Status bar -----------------------------------------------------------------------------

std::vector<int> statusEdges(int outerWidth, const std::vector<StatusItem>& items) {
    int others = 0;
    // The first item's own width never counts here, because its edge is the remainder. For
    // example, an outer width of 800 with widths none, 100 and none gives 100 + 120 = 220.
    for (std::size_t i = 1; i < items.size(); ++i) others += items[i].width.value_or(120);
    std::vector<int> edges;
    edges.reserve(items.size());
    int edge = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Continuing that example, the edges are 800 - 220 = 580, then 680, then 800. The edges
        // are cumulative, so each item's right edge adds its width to the one before it.
        edge += i == 0 ? outerWidth - others : items[i].width.value_or(120);
        edges.push_back(edge);
    }
    return edges;
}

StatusBar::StatusBar(Window& owner, StatusBarDef def, std::vector<StatusItem> items)
    : Control("StatusBar", owner), def_(std::move(def)), items_(std::move(items)) {
    peer_ = owner.peer().createStatusBar(def_.top);
    peer_->setEdges(statusEdges(owner.peer().outerWidth(), items_));
    for (std::size_t i = 0; i < items_.size(); ++i)
        peer_->setText(static_cast<int>(i), toUtf16(items_[i].text), items_[i].border);
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (!items_[i].tooltip.empty()) peer_->setTooltip(static_cast<int>(i), toUtf16(items_[i].tooltip));
    peer_->setFont(def_.fontName, def_.fontSize);
}

void StatusBar::setItem(std::string_view property, int item, const Value& value) {
    if (!sameName(property, "Item")) return;
    const auto* text = std::get_if<std::string>(&value);
    writeItem(item, text != nullptr ? *text : std::string());
}

void StatusBar::writeItem(int item, const std::string& text) {
    // Items are numbered from 1, and a number outside 1..size writes nothing.
    if (item < 1 || item > static_cast<int>(items_.size())) return;
    const int index = item - 1;
    items_[static_cast<std::size_t>(index)].text = text;
    // The border is read back from the peer so that the write passes it on unchanged.
    peer_->setText(index, toUtf16(text), peer_->border(index));
}

void StatusBar::layout() {
    peer_->moveToBottom();
    peer_->setEdges(statusEdges(owner().peer().outerWidth(), items_));
}

void StatusBar::click(int index) {
    // The peer reports a zero-based index, and it is checked against the items before any action
    // is looked up.
    const int item = index + 1;
    if (item < 1 || item > static_cast<int>(items_.size())) return;
    const Callback& action = items_[static_cast<std::size_t>(index)].action;
    if (action) Kit::current().run(action, owner());
}

// ---- Toolbar --------------------------------------------------------------------------------

ImageBox toolbarImageBox(int buttonWidth, int buttonHeight) {
    // 0.72 is not exact in binary: 50 times it lies just below 36 and must be cut to 35. A double
    // product would round up to 36 on the way, so the product is taken with more precision.
    const long double rate = 0.72;
    // For example, a 24-pixel button gives 24 × 0.72 = 17.28, which is cut to 17.
    return {static_cast<int>(buttonWidth * rate), static_cast<int>(buttonHeight * rate)};
}

int altKeyOf(std::string_view caption) {
    const auto amp = caption.find('&');
    // A caption with no "&", or with "&" as its last character, has no Alt key.
    if (amp == std::string_view::npos || amp + 1 >= caption.size()) return 0;
    const auto c = static_cast<unsigned char>(caption[amp + 1]);
    if (c >= 0x80) return 0;  // a non-ASCII letter lies above 90 in upper case too
    const int code = std::toupper(c);
    // Upper-casing first lets "&w" give 87. The range 48..90 also admits the signs that lie
    // between the digits and the capitals.
    return code >= 48 && code <= 90 ? code : 0;
}

Toolbar::Toolbar(Window& owner, const ToolbarDef& def) : Control(def.name, owner), def_(def) {
    const Settings& settings = Kit::current().settings();
    peer_ = owner.peer().createToolbar(
        {def.flat, def.bottom, def.captionsRight, def.border, settings.fontName, settings.fontSize});
    peer_->setButtonSize(def.buttonWidth, def.buttonHeight);
    ImageBox box = toolbarImageBox(def.buttonWidth, def.buttonHeight);
    // A given image size overrides its own side only, so the other side keeps the 72 % value.
    if (def.imageWidth) box.width = *def.imageWidth;
    if (def.imageHeight) box.height = *def.imageHeight;
    peer_->setImageSize(box.width, box.height);
}

void Toolbar::end() {
    // The buttons reach the peer only here, and autoSize runs once they are all added.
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
    if (!sameName(property, "Enabled")) return;
    const auto* on = std::get_if<bool>(&value);
    if (on == nullptr) return;
    toolbar_.peer().enableButton(id_, *on);
    // Only enabling rebinds the key; disabling leaves an Alt key that is already registered in
    // place.
    if (*on) bindAltKey();
}

void ToolButton::bindAltKey() {
    const int key = altKeyOf(def_.caption);
    if (key == 0) return;
    Kit& kit = Kit::current();
    auto& keys = kit.hotKeys();
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        if (it->owner == &owner() && it->modifiers == MOD_ALT_KEY && it->key == key) {
            owner().peer().unregisterHotKey(it->id);
            // Erasing invalidates the iterator, so the loop stops after the first match.
            keys.erase(it);
            break;
        }
    }
    // Each binding takes a fresh command id, even when it replaces an earlier binding of the same
    // key.
    HotKey hotKey{&owner(), MOD_ALT_KEY, key, kit.nextCommandId(), def_.action};
    owner().peer().registerHotKey(hotKey.id, hotKey.modifiers, hotKey.key);
    keys.push_back(std::move(hotKey));
}

}  // namespace kit
