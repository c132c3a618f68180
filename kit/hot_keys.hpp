#pragma once
// The kit's hot keys: system-wide key combinations, each owned by a window and bound to a
// callback. The window system holds them only while their owner is the window in use; a
// registration refused then is tried again for a short while, because the program's window that
// was left last (another copy, say) may let go of the same key only a moment later.
#include <map>
#include <vector>

#include "kit/call_chain.hpp"

namespace kit {

class Kit;
class Window;

struct HotKey {
    Window* owner = nullptr;
    int modifiers = 0;
    int key = 0;  // virtual-key code
    int id = 0;   // a command id of the kit
    Callback action;
    bool registered = false;
};

class HotKeys {
public:
    explicit HotKeys(Kit& kit) : kit_(kit) {}
    HotKeys(const HotKeys&) = delete;
    HotKeys& operator=(const HotKeys&) = delete;

    // A new entry with a fresh command id, registered with the window system at once.
    void bind(Window& owner, int modifiers, int key, Callback action);
    // The same, after the owner's entry of the same combination, if any, has gone.
    void replace(Window& owner, int modifiers, int key, Callback action);
    // Every key of the program unregistered, then the window's own registered again; a refused
    // one is tried again every kRetryMs, kRetries times at most, while the window stays in use.
    void registerFor(Window& window);
    void unregisterAll();
    const HotKey* find(int id) const;
    const std::vector<HotKey>& entries() const { return keys_; }

    static constexpr int kRetryMs = 100;
    static constexpr int kRetries = 10;

private:
    struct Retry {
        int timer = 0;
        int left = 0;  // 0: not running
    };
    bool registerRefused(Window& window);  // true when none of the window's keys is refused
    void retry(Window& window);
    void stopRetries();

    Kit& kit_;
    std::vector<HotKey> keys_;
    std::map<Window*, Retry> retries_;
};

}  // namespace kit
