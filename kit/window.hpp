#pragma once
// A window of the kit: its definition, its controls in definition order (the tab order), and the
// routing of the window system's events to the program's callbacks.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/kit_core.hpp"

namespace kit {

class StatusBar;
class Toolbar;

class Window final : public WindowEvents {
public:
    Window(Kit& kit, const WindowDef& def, std::string name);

    const std::string& name() const { return name_; }
    const WindowDef& def() const { return def_; }
    WindowPeer& peer() { return *peer_; }
    bool created() const { return peer_ != nullptr; }
    void create();  // the window-system window, hidden, and its notification-area icon

    // Controls, in the order of their definition.
    Control& add(std::unique_ptr<Control> control);
    Control* find(std::string_view name);
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

    bool activated() const { return activated_; }
    void center();
    void activate();
    void maximize();
    // The release callback and the notification-area icon; the caller ends the process.
    void releaseOwn();

    // Menu definition, collected until ENDMENU attaches it.
    std::vector<MenuEntry>& menuBar() { return menuBar_; }
    std::map<int, Callback>& menuActions() { return menuActions_; }
    void attachMenu();

    void setStatusBar(StatusBar* bar) { statusBar_ = bar; }
    void addToolbar(Toolbar* toolbar) { toolbars_.push_back(toolbar); }
    void addTimer(int id, Callback action) { timers_[id] = std::move(action); }
    // Command ids of the toolbar buttons, with their callbacks.
    std::map<int, Callback>& buttonActions() { return buttonActions_; }

    // WindowEvents
    void onCommand(int id) override;
    void onDefaultCommand() override;
    void onHotKey(int id) override;
    void onActivate(bool active) override;
    void onKeyboardFocus() override;
    void onControlFocus() override;
    void onSize(SizeState state) override;
    void onClose() override;
    void onTimer(int id) override;
    void onNotifyIconClick() override;
    void onStatusClick(int index) override;

private:
    // The user turns to the window (it is active and not minimized) and away from it again
    // (deactivated or minimized): the hot keys are held only in between.
    void arrive();
    void leave();
    Control* focusedControl() const;
    bool hasNotifyIcon() const { return !def_.notifyIcon.empty() || !def_.notifyTooltip.empty(); }
    void runOwn(const Callback& action) { kit_.run(action, *this); }

    Kit& kit_;
    WindowDef def_;
    std::string name_;
    std::unique_ptr<WindowPeer> peer_;
    std::vector<std::unique_ptr<Control>> controls_;
    bool activated_ = false;
    bool attended_ = false;  // between arrive and leave
    bool minimized_ = false;
    // The control that last had the focus (or was given it at activation), which gets it back
    // when the window is in use again: kept as the focus moves, since a minimize or a restore may
    // leave no control with the focus at the moment the window is left or taken up.
    Control* remembered_ = nullptr;
    std::vector<MenuEntry> menuBar_;
    std::map<int, Callback> menuActions_;
    std::map<int, Callback> buttonActions_;
    std::map<int, Callback> timers_;
    StatusBar* statusBar_ = nullptr;
    std::vector<Toolbar*> toolbars_;
};

}  // namespace kit
