/*
 * Keeps hot keys, each tied to an owner window and a kit command id, and asks the owner's peer to
 * register or unregister them with the window system. bind and replace add entries. registerFor
 * drops every registration and registers only the given window's entries again. When any of them
 * is refused, it starts a per-window timer that calls retry until all are held, the window stops
 * being active, or the tries run out. retries_ keeps one timer id per window for the object's
 * life, so each window's timer callback is added once and afterwards only restarted.
 */
#include "kit/hot_keys.hpp"

#include <algorithm>
#include <utility>

#include "kit/kit_core.hpp"
#include "kit/window.hpp"

namespace kit {

void HotKeys::bind(Window& owner, int modifiers, int key, Callback action) {
    HotKey entry{&owner, modifiers, key, kit_.nextCommandId(), std::move(action)};
    // The answer is kept, so registerRefused later retries only the entries that failed.
    entry.registered = owner.peer().registerHotKey(entry.id, modifiers, key);
    keys_.push_back(std::move(entry));
}

void HotKeys::replace(Window& owner, int modifiers, int key, Callback action) {
    const auto same = std::find_if(keys_.begin(), keys_.end(), [&](const HotKey& k) {
        return k.owner == &owner && k.modifiers == modifiers && k.key == key;
    });
    if (same != keys_.end()) {
        owner.peer().unregisterHotKey(same->id);
        keys_.erase(same);
    }
    bind(owner, modifiers, key, std::move(action));
}

void HotKeys::registerFor(Window& window) {
    unregisterAll();
    // Every key of the window is held already, so no timer is started.
    if (registerRefused(window)) return;
    Retry& state = retries_[&window];
    // Command ids start at 100, so 0 safely marks a window whose timer was never made.
    if (state.timer == 0) {
        state.timer = kit_.nextCommandId();
        window.addTimer(state.timer, [this, &window] { retry(window); });
    }
    // The count is reset on each call: with kRetryMs 100 and kRetries 10, that is about one second
    // of tries.
    state.left = kRetries;
    window.peer().startTimer(state.timer, kRetryMs);
}

void HotKeys::unregisterAll() {
    stopRetries();
    for (HotKey& key : keys_) {
        key.owner->peer().unregisterHotKey(key.id);
        key.registered = false;
    }
}

const HotKey* HotKeys::find(int id) const {
    const auto found = std::find_if(keys_.begin(), keys_.end(), [id](const HotKey& k) { return k.id == id; });
    // The pointer points into keys_ and is valid only until the next bind or replace changes the
    // vector.
    return found == keys_.end() ? nullptr : &*found;
}

bool HotKeys::registerRefused(Window& window) {
    bool all = true;
    for (HotKey& key : keys_) {
        // Entries of other windows, and entries already held, are left as they are.
        if (key.owner != &window || key.registered) continue;
        key.registered = window.peer().registerHotKey(key.id, key.modifiers, key.key);
        all = all && key.registered;
    }
    return all;
}

void HotKeys::retry(Window& window) {
    Retry& state = retries_[&window];
    if (state.left == 0) return;  // a tick that was already on its way
    // Still refused at the last try: another program holds the key, and it is given up silently.
    if (!window.peer().isActive() || registerRefused(window) || --state.left == 0) {
        state.left = 0;
        window.peer().stopTimer(state.timer);
    }
}

void HotKeys::stopRetries() {
    for (auto& [window, state] : retries_) {
        // Only running timers are stopped, so stopTimer is never called twice for one run.
        if (state.left == 0) continue;
        state.left = 0;
        window->peer().stopTimer(state.timer);
    }
}

}  // namespace kit
