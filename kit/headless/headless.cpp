/*
 * Implements the in-memory window system, which records what the kit asks for and answers with
 * window events. Each window keeps raw pointers to the peers it creates, while the caller gets the
 * owning unique_ptr. Every status bar writes into the platform's one statusWrites log. Keyboard
 * focus moves only through HeadlessPlatform::focus, which tracks the single focused field; fields
 * made by a window send their focus requests through that window. Activation, minimize, restore
 * and message boxes send the WindowEvents calls in a fixed order.
 */
#include "kit/headless/headless.hpp"

#include <utility>

#include "kit/utf.hpp"

namespace kit::headless {

// ---- Status bar -----------------------------------------------------------------------------

void HeadlessStatusBar::grow(int index) {
    // Indices count from 0, so index 3 needs size 4; both vectors only grow, and new borders start
    // Sunken, the same value border() reports for an index never set.
    const auto size = static_cast<std::size_t>(index) + 1;
    if (texts.size() < size) texts.resize(size);
    if (borders.size() < size) borders.resize(size, StatusBorder::Sunken);
}

void HeadlessStatusBar::setEdges(const std::vector<int>& value) {
    edges = value;
}

void HeadlessStatusBar::setText(int index, const std::u16string& text, StatusBorder border) {
    // A negative index stores nothing and logs nothing.
    if (index < 0) return;
    grow(index);
    texts[static_cast<std::size_t>(index)] = text;
    borders[static_cast<std::size_t>(index)] = border;
    // The shared log counts items from 1, so a write at index 0 is logged as item 1, with its text
    // in UTF-8.
    log_.push_back({index + 1, toUtf8(text)});
}

StatusBorder HeadlessStatusBar::border(int index) const {
    // An index outside the stored borders reads as Sunken instead of failing.
    if (index < 0 || static_cast<std::size_t>(index) >= borders.size()) return StatusBorder::Sunken;
    return borders[static_cast<std::size_t>(index)];
}

void HeadlessStatusBar::setTooltip(int index, const std::u16string& tip) {
    // Tooltips live in a map, so setting one does not grow the text or border vectors.
    tooltips[index] = tip;
}

// ---- Window ---------------------------------------------------------------------------------

HeadlessWindow::HeadlessWindow(HeadlessPlatform& owner, WindowSpec windowSpec, WindowEvents& windowEvents)
    : platform(owner),
      spec(std::move(windowSpec)),
      events(windowEvents),
      x(spec.x),
      y(spec.y),
      width(spec.width),
      height(spec.height) {}

std::unique_ptr<LabelPeer> HeadlessWindow::createLabel(const ControlPlace& place,
                                                       const std::u16string& text) {
    auto label = std::make_unique<HeadlessLabel>(place, text);
    // The pointer is only good while the caller keeps the returned peer.
    labels.push_back(label.get());
    return label;
}

std::unique_ptr<EditPeer> HeadlessWindow::createEdit(const ControlPlace& place, EditEvents& editEvents) {
    auto edit = std::make_unique<HeadlessEdit>(editEvents, [this](HeadlessEdit* e) {
        // A null request means giving up the focus; a request to focus a field while the window is
        // minimized is ignored and sends nothing.
        if (e != nullptr && minimized) return;  // refused without a word
        platform.focus(e);
        if (e != nullptr) events.onControlFocus();
    });
    edit->place = place;
    edits.push_back(edit.get());
    return edit;
}

std::unique_ptr<StatusBarPeer> HeadlessWindow::createStatusBar(bool /*top*/) {
    // All bars share the platform's log, so tests see the writes of every window in order.
    auto bar = std::make_unique<HeadlessStatusBar>(platform.statusWrites);
    statusBar = bar.get();
    return bar;
}

std::unique_ptr<ToolbarPeer> HeadlessWindow::createToolbar(const ToolbarSpec& toolbarSpec) {
    auto toolbar = std::make_unique<HeadlessToolbar>(toolbarSpec);
    toolbars.push_back(toolbar.get());
    return toolbar;
}

void HeadlessWindow::addNotifyIcon(const std::string& icon, const std::u16string& tooltip) {
    notifyIcon = true;
    notifyIconFile = icon;
    notifyTooltip = tooltip;
}

bool HeadlessWindow::registerHotKey(int id, int modifiers, int key) {
    // Registering the same id again with the same keys succeeds and overwrites; keys held by
    // another id or in takenKeys fail.
    if (takenKeys.count({modifiers, key}) != 0) return false;
    for (const auto& [other, k] : registered)
        if (other != id && k.modifiers == modifiers && k.key == key) return false;
    registered[id] = {modifiers, key};
    return true;
}

void HeadlessWindow::show(bool maximize) {
    visible = true;
    maximized = maximize;
    // The first show after startMinimized is set clears the flag and minimizes without activating;
    // later shows restore a minimized window, and an already active one gets no repeat events.
    if (std::exchange(platform.startMinimized, false)) return minimize();
    if (minimized) return restore();
    if (active) return;
    active = true;
    events.onActivate(true);
    events.onKeyboardFocus();
}

void HeadlessWindow::resize(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
    events.onSize(maximized ? SizeState::Maximized : SizeState::Restored);
}

void HeadlessWindow::minimize() {
    minimized = true;
    events.onSize(SizeState::Minimized);
}

void HeadlessWindow::restore() {
    minimized = false;
    events.onSize(maximized ? SizeState::Maximized : SizeState::Restored);
    // The field loses the focus first; then onKeyboardFocus comes before onActivate, the reverse
    // of show().
    platform.focus(nullptr);
    active = true;
    events.onKeyboardFocus();
    events.onActivate(true);
}

void HeadlessWindow::deactivate() {
    if (!active) return;
    events.onActivate(false);  // sent while the focused field still has the focus
    active = false;
    // The field's onFocusOut therefore comes after onActivate(false).
    platform.focus(nullptr);
}

void HeadlessWindow::reactivate() {
    if (active) return;
    // No field gets its focus back; the window itself takes the keyboard focus.
    active = true;
    events.onActivate(true);
    events.onKeyboardFocus();
}

bool HeadlessWindow::pressHotKey(int modifiers, int key) {
    // The map runs in ascending id order, so the lowest matching id gets the event.
    for (const auto& [id, k] : registered) {
        if (k.modifiers == modifiers && k.key == key) {
            events.onHotKey(id);
            return true;
        }
    }
    return false;
}

// ---- Platform -------------------------------------------------------------------------------

std::unique_ptr<WindowPeer> HeadlessPlatform::createWindow(const WindowSpec& spec, WindowEvents& events) {
    auto window = std::make_unique<HeadlessWindow>(*this, spec, events);
    windows.push_back(window.get());
    return window;
}

void HeadlessPlatform::focus(HeadlessEdit* edit) {
    // Focusing the field that already has the focus, or nullptr twice, sends nothing.
    if (edit == focused_) return;
    HeadlessEdit* previous = std::exchange(focused_, edit);
    // The old field's focus-out goes before the new field's focus-in.
    if (previous != nullptr) previous->notifyFocus(false);
    if (edit != nullptr) edit->notifyFocus(true);
}

void HeadlessPlatform::messageBox(MessageKind kind, std::string_view text, std::string_view title) {
    // The box takes the activation from the active window and gives it back when closed.
    HeadlessWindow* owner = nullptr;
    for (HeadlessWindow* window : windows)
        if (window->active) owner = window;
    if (owner != nullptr) owner->deactivate();
    boxes.push_back({kind, std::string(text), std::string(title)});
    // The test's callback runs while the owner is deactivated, before the box is closed.
    if (whileBoxOpen) whileBoxOpen(boxes.back());
    if (owner != nullptr) owner->reactivate();
}

}  // namespace kit::headless
