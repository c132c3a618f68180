#pragma once
// The kit's inner model: one Kit instance owns its settings, its windows and their controls, and
// the hot keys; the free functions of kit.hpp act on the current instance. Tests make a Kit of
// their own over the headless backend, so nothing leaks from one test into the next.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/definitions.hpp"
#include "kit/hot_keys.hpp"
#include "kit/platform.hpp"

namespace kit {

class Window;
class Toolbar;
struct StatusBarDraft;

struct Settings {
    bool century = false;
    std::string dateFormat = "mm/dd/yy";
    // The look of the window's own tooltips, kept as set: no definition of the kit gives a control
    // or a menu item such a tooltip, so nothing is drawn with it.
    bool tooltipCustomDraw = false;
    bool tooltipBalloon = false;
    std::optional<Rgb> tooltipBackColour;
    bool enterMovesFocus = false;
    std::string language = "EN";
    std::string defaultWindowName;
    std::string fontName = "Arial";
    int fontSize = 9;
};

// A control of a window, reached by name. Unknown properties read as none and write nothing.
class Control {
public:
    Control(std::string name, Window& owner) : name_(std::move(name)), owner_(owner) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& name() const { return name_; }
    Window& owner() const { return owner_; }
    virtual Value get(std::string_view /*property*/) { return {}; }
    virtual void set(std::string_view /*property*/, const Value& /*value*/) {}
    virtual void setItem(std::string_view /*property*/, int /*item*/, const Value& /*value*/) {}
    virtual bool isTabStop() const { return false; }
    virtual bool hasFocus() const { return false; }
    virtual void focus() {}
    // The default command (Enter) reached the window while this control had the focus.
    virtual bool takesEnter() const { return false; }

private:
    std::string name_;
    Window& owner_;
};

class Kit {
public:
    explicit Kit(Platform& platform);
    ~Kit();
    Kit(const Kit&) = delete;
    Kit& operator=(const Kit&) = delete;

    // The kit that the free functions act on; the failure path when there is none.
    static Kit& current();

    Platform& platform() { return platform_; }
    Settings& settings() { return settings_; }

    // Finding by name, without regard to case. The failure path when not defined.
    Window& window(std::string_view name);
    Control& control(std::string_view window, std::string_view control);
    Window* findWindow(std::string_view name);

    Window& addWindow(std::unique_ptr<Window> window);
    Window& definingWindow();  // the failure path when no definition is open
    // The window that a definition names as its parent; none named: the window being defined.
    Window& ownerOf(const std::string& parent);
    void setDefining(Window* window) { defining_ = window; }

    int nextCommandId() { return nextCommandId_++; }
    HotKeys& hotKeys() { return hotKeys_; }

    // Runs a callback with the window in which its event arose as the current window.
    void run(const Callback& action, Window& window);
    const std::string& currentWindowName() const { return currentWindow_; }

    // The toolbar and the status bar whose definitions are open.
    Toolbar*& openToolbar() { return openToolbar_; }
    std::unique_ptr<StatusBarDraft>& statusDraft() { return statusDraft_; }

    // Every window released, icons removed, hot keys gone: the process ends.
    [[noreturn]] void releaseAll(int exitCode);

private:
    Platform& platform_;
    Settings settings_;
    std::vector<std::unique_ptr<Window>> windows_;
    Window* defining_ = nullptr;
    int nextCommandId_ = 100;  // the ids below are left to a backend's own commands
    HotKeys hotKeys_{*this};
    std::string currentWindow_;
    Toolbar* openToolbar_ = nullptr;
    std::unique_ptr<StatusBarDraft> statusDraft_;
    Kit* previous_ = nullptr;
};

// The kit's messages for a name that is not defined.
std::string windowNotDefined(std::string_view name);
std::string controlNotDefined(std::string_view control, std::string_view window);

// Window and control names are compared as given, without regard to (ASCII) case; property and
// method names also without their leading and trailing blanks.
bool sameName(std::string_view a, std::string_view b);
bool sameProperty(std::string_view a, std::string_view b);
std::string_view trimBlanks(std::string_view text);

}  // namespace kit
