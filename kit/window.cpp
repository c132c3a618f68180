#include "kit/window.hpp"

#include <algorithm>
#include <utility>

#include "kit/controls.hpp"
#include "kit/utf.hpp"

namespace kit {

Window::Window(Kit& kit, const WindowDef& def, std::string name)
    : kit_(kit), def_(def), name_(std::move(name)) {}

void Window::create() {
    WindowSpec spec;
    spec.className = name_;
    spec.title = toUtf16(def_.title);
    spec.x = def_.x;
    spec.y = def_.y;
    spec.width = def_.width;
    spec.height = def_.height;
    spec.minimizeBox = !def_.noMinimize;
    spec.maximizeBox = !def_.noMaximize;
    spec.sizing = !def_.noSize;
    spec.sysMenu = !def_.noSysMenu;
    spec.caption = !def_.noCaption;
    spec.icon = def_.icon;
    peer_ = kit_.platform().createWindow(spec, *this);
    if (hasNotifyIcon()) peer_->addNotifyIcon(def_.notifyIcon, toUtf16(def_.notifyTooltip));
}

Control& Window::add(std::unique_ptr<Control> control) {
    controls_.push_back(std::move(control));
    return *controls_.back();
}

Control* Window::find(std::string_view name) {
    for (auto& control : controls_)
        if (sameName(control->name(), name)) return control.get();
    return nullptr;
}

void Window::center() {
    const int left = (kit_.platform().screenWidth() - peer_->outerWidth()) / 2;
    const int top = (kit_.platform().screenHeight() - peer_->outerHeight()) / 2;
    peer_->move(left, top);
}

void Window::activate() {
    activated_ = true;
    peer_->show(false);
    runOwn(def_.onInit);
    for (auto& control : controls_) {
        if (control->isTabStop()) {
            // Remembered too: a window shown minimized takes the focus only when it is restored.
            remembered_ = control.get();
            control->focus();
            break;
        }
    }
    // Shown but not in use (started minimized, say): no deactivation will come to let go of the
    // keys held since their definition.
    if (!attended_) kit_.hotKeys().unregisterAll();
    kit_.platform().runLoop();
}

void Window::maximize() {
    peer_->show(true);
}

void Window::releaseOwn() {
    runOwn(def_.onRelease);
    if (hasNotifyIcon()) peer_->removeNotifyIcon();
}

void Window::attachMenu() {
    peer_->setMenu(menuBar_);
}

void Window::onCommand(int id) {
    if (auto it = menuActions_.find(id); it != menuActions_.end()) return runOwn(it->second);
    if (auto it = buttonActions_.find(id); it != buttonActions_.end()) return runOwn(it->second);
}

void Window::onDefaultCommand() {
    const auto focused = std::find_if(controls_.begin(), controls_.end(),
                                      [](const auto& c) { return c->hasFocus() && c->takesEnter(); });
    if (focused == controls_.end() || !kit_.settings().enterMovesFocus) return;
    // The next tab stop after the box, going on from the first after the last.
    for (std::size_t step = 1; step < controls_.size(); ++step) {
        const auto index = (static_cast<std::size_t>(focused - controls_.begin()) + step) % controls_.size();
        if (controls_[index]->isTabStop()) {
            controls_[index]->focus();
            return;
        }
    }
}

void Window::onHotKey(int id) {
    const HotKey* key = kit_.hotKeys().find(id);
    // An event sent before the key was unregistered may still come in.
    if (key == nullptr || key->owner != this) return;
    // Copied: the callback may rebind keys and drop the entry.
    const Callback action = key->action;
    const int modifiers = key->modifiers, code = key->key;
    // Whether the window is in use is a question of the press's place among the input: what was
    // made before it (a minimize, a message box) counts, even if it is handled only now.
    peer_->runInTurn(
        modifiers, code, [this] { return !minimized_ && peer_->isActive(); },
        [this, action, modifiers, code] {
            if (code == KEY_ESCAPE && modifiers == 0) peer_->closeMenus();
            runOwn(action);
        });
}

void Window::onActivate(bool active) {
    if (!active) leave();  // on activation, the keyboard focus that follows does the work
}

void Window::onKeyboardFocus() {
    // A minimized window can have the focus and still be out of use; its restore does the work.
    if (!minimized_) arrive();
}

void Window::onControlFocus() {
    if (Control* focused = focusedControl()) remembered_ = focused;
}

void Window::arrive() {
    attended_ = true;
    kit_.hotKeys().registerFor(*this);
    runOwn(def_.onGotFocus);
    if (remembered_ != nullptr) remembered_->focus();
}

void Window::leave() {
    // Also when the window was never in use: its keys are held from their definition on.
    kit_.hotKeys().unregisterAll();
    // Minimizing also deactivates where the window system does both: the second changes nothing.
    if (!std::exchange(attended_, false)) return;
    runOwn(def_.onLostFocus);
}

Control* Window::focusedControl() const {
    for (const auto& control : controls_)
        if (control->hasFocus()) return control.get();
    return nullptr;
}

void Window::onSize(SizeState state) {
    const bool wasMinimized = std::exchange(minimized_, state == SizeState::Minimized);
    if (minimized_ && !wasMinimized) {
        leave();
    } else if (wasMinimized && !minimized_ && !attended_ && peer_->isActive()) {
        arrive();
    }
    for (Toolbar* toolbar : toolbars_) toolbar->layout();
    if (statusBar_ != nullptr) statusBar_->layout();
    runOwn(def_.onSize);
}

void Window::onClose() {
    runOwn(def_.onInteractiveClose);
    kit_.releaseAll(0);
}

void Window::onTimer(int id) {
    if (auto it = timers_.find(id); it != timers_.end()) runOwn(it->second);
}

void Window::onNotifyIconClick() {
    runOwn(def_.onNotifyClick);
}

void Window::onStatusClick(int index) {
    if (statusBar_ != nullptr) statusBar_->click(index);
}

}  // namespace kit
