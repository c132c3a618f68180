/*
 * Implements the kit's public routines over the current Kit, along with the Kit's own name lookup,
 * callback running and shutdown. Each Kit makes itself current when constructed and restores the
 * previous one when destroyed, so kits nest like a stack. Definitions run in order: DEFINEWINDOW
 * creates a window and opens it for definition, and later DEFINE routines attach to it unless they
 * name a parent. The menu routines build the defining window's menu bar, which ENDMENU attaches.
 * Afterwards, windows and controls are reached only by name through window and control, which take
 * the failure path for a name not defined.
 */
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "kit/controls.hpp"
#include "kit/failure.hpp"
#include "kit/kit.hpp"
#include "kit/kit_core.hpp"
#include "kit/utf.hpp"
#include "kit/window.hpp"

namespace kit {

namespace {
// The kit that Kit::current returns; each Kit keeps the value it replaced in previous_.
Kit* g_current = nullptr;

}  // namespace

std::string windowNotDefined(std::string_view name) {
    return "Window: " + std::string(name) + " is not defined. Program terminated";
}

std::string controlNotDefined(std::string_view control, std::string_view window) {
    return "Control: " + std::string(control) + " Of " + std::string(window) +
           " Not defined. Program Terminated";
}

// ---- Names ----------------------------------------------------------------------------------

bool sameName(std::string_view a, std::string_view b) {
    // ASCII folding only: names are ASCII, and the locale's toupper costs a call per character.
    const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    // The size check comes first, so std::equal never reads past b. For example, "Main" and "MAIN"
    // match; bytes outside a to z are compared unchanged.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return fold(x) == fold(y); });
}

bool sameProperty(std::string_view a, std::string_view b) {
    return sameName(trimBlanks(a), trimBlanks(b));
}

std::string_view trimBlanks(std::string_view text) {
    // Only spaces count as blanks. For "  Value  ": first is 2, the last non-blank is 6, and
    // substr(2, 5) gives "Value". An empty or all-blank text gives an empty view.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// ---- Kit ------------------------------------------------------------------------------------

Kit::Kit(Platform& platform) : platform_(platform), previous_(g_current) {
    g_current = this;
}

Kit::~Kit() {
    // The current kit is right only when kits are destroyed in the reverse order of their
    // construction.
    g_current = previous_;
}

Kit& Kit::current() {
    // With no kit there are no settings or windows to report through, so the message goes to
    // stderr and the process aborts.
    if (g_current == nullptr) {
        std::fputs("kit: called before the kit started\n", stderr);
        std::abort();
    }
    return *g_current;
}

Window* Kit::findWindow(std::string_view name) {
    // The first window in definition order wins, so a later window with the same name is never
    // found.
    for (auto& window : windows_)
        if (sameName(window->name(), name)) return window.get();
    return nullptr;
}

Window& Kit::window(std::string_view name) {
    if (Window* window = findWindow(name)) return *window;
    kitError(windowNotDefined(name));
}

Control& Kit::control(std::string_view window, std::string_view control) {
    // A missing window and a missing control of a found window both give the same control message.
    if (Window* owner = findWindow(window))
        if (Control* found = owner->find(control)) return *found;
    kitError(controlNotDefined(control, window));
}

Window& Kit::addWindow(std::unique_ptr<Window> window) {
    windows_.push_back(std::move(window));
    return *windows_.back();
}

Window& Kit::definingWindow() {
    // The message is built with an empty window name.
    if (defining_ == nullptr) kitError(windowNotDefined(""));
    return *defining_;
}

void Kit::run(const Callback& action, Window& window) {
    // An empty callback changes nothing: no frame is pushed, and the current window stays.
    if (!action) return;
    KIT_FRAME_RUNNING(window.name(), "EVENTS", action);
    // The outer name is saved, so nested runs, such as a timer callback inside a message box's
    // loop, restore it. With "Main" running, a run for "Dlg" sets "Dlg", and "Main" is back
    // afterwards.
    std::string outer = std::exchange(currentWindow_, window.name());
    try {
        action();
    } catch (...) {
        failOnCurrentException();  // an exception out of a callback is a run-time error
    }
    currentWindow_ = std::move(outer);
}

void Kit::releaseAll(int exitCode) {
    // Only windows that were activated are released.
    for (auto& window : windows_)
        if (window->activated()) window->releaseOwn();
    // All of this has to happen before exitProcess, which does not return.
    hotKeys_.unregisterAll();
    platform_.exitProcess(exitCode);
    std::abort();  // a backend's exit does not come back
}

// ---- Settings -------------------------------------------------------------------------------

void SETCENTURY(std::string_view onOff) {
    // Blanks and case are ignored, so " on " turns the century on; any other text turns it off.
    Kit::current().settings().century = sameProperty(onOff, "ON");
}

std::string SET(int setting) {
    // SET_DATEFORMAT is the only setting known; any other number reads as empty.
    if (setting == SET_DATEFORMAT) return Kit::current().settings().dateFormat;
    return {};
}

std::string SET(int setting, std::string value) {
    if (setting != SET_DATEFORMAT) return {};
    // The old format is returned: the first SET(SET_DATEFORMAT, "dd.mm.yyyy") gives "mm/dd/yy".
    return std::exchange(Kit::current().settings().dateFormat, std::move(value));
}

void SETTOOLTIPCUSTOMDRAW(bool on) {
    Kit::current().settings().tooltipCustomDraw = on;
}
void SETTOOLTIPBALLOON(bool on) {
    Kit::current().settings().tooltipBalloon = on;
}
void SETTOOLTIPBACKCOLOR(Rgb colour) {
    Kit::current().settings().tooltipBackColour = colour;
}
void SETENTERMOVESFOCUS(bool on) {
    Kit::current().settings().enterMovesFocus = on;
}
void SETLANGUAGE(std::string_view code) {
    Kit::current().settings().language = std::string(trimBlanks(code));
}
void SETDEFAULTWINDOWNAME(std::string name) {
    Kit::current().settings().defaultWindowName = std::move(name);
}

// ---- Window and simple controls -------------------------------------------------------------

void DEFINEWINDOW(const WindowDef& def) {
    Kit& kit = Kit::current();
    // A window defined without a name takes the default window name from the settings.
    std::string name = def.name.empty() ? kit.settings().defaultWindowName : def.name;
    auto owned = std::make_unique<Window>(kit, def, std::move(name));
    Window& window = kit.addWindow(std::move(owned));
    window.create();
    // The window stays the target of later definitions until ENDWINDOW or the next DEFINEWINDOW.
    kit.setDefining(&window);
}

void ENDWINDOW() {
    Kit::current().setDefining(nullptr);
}

Window& Kit::ownerOf(const std::string& parent) {
    // An empty parent means the window being defined, which takes the failure path when none is
    // open.
    return parent.empty() ? definingWindow() : window(parent);
}

void DEFINEHOTKEY(const HotKeyDef& def, CalledFrom) {
    KIT_FRAME("DEFINEHOTKEY");
    Kit& kit = Kit::current();
    Window& owner = kit.ownerOf(def.owner);
    // bind registers the key with the window system at once, whether or not the owner is in use.
    kit.hotKeys().bind(owner, def.modifiers, def.key, def.action);
}

// ---- Menu -----------------------------------------------------------------------------------

void DEFINEMAINMENU(CalledFrom) {
    KIT_FRAME("DEFINEMAINMENU");
    // Any earlier menu bar of the window is dropped, so its pop-ups start afresh.
    Kit::current().definingWindow().menuBar().clear();
}

void DEFINEMENUPOPUP(std::string caption, std::string /*name*/, CalledFrom) {
    KIT_FRAME("DEFINEMENUPOPUP");
    // The name argument is ignored, and the pop-up itself takes id 0: it runs no action.
    Kit::current().definingWindow().menuBar().push_back({toUtf16(caption), 0, {}});
}

void DEFINEMENUITEM(const MenuItemDef& def, CalledFrom) {
    KIT_FRAME("DEFINEMENUITEM");
    Kit& kit = Kit::current();
    Window& window = kit.definingWindow();
    if (window.menuBar().empty()) return;  // an item outside a pop-up has nowhere to go
    // Menu items and hot keys draw ids from the same counter, so their ids never clash within one
    // kit.
    const int id = kit.nextCommandId();
    window.menuBar().back().items.push_back({toUtf16(def.caption), id, {}});
    window.menuActions()[id] = def.action;
}

void ENDMENUPOPUP() {}

void ENDMENU(CalledFrom) {
    KIT_FRAME("ENDMENU");
    Kit::current().definingWindow().attachMenu();
}

// ---- By name --------------------------------------------------------------------------------

Value GETPROPERTY(std::string_view window, std::string_view control, std::string_view property, CalledFrom) {
    KIT_FRAME("GETPROPERTY");
    // Only the property name is trimmed; window and control names are compared as given, without
    // regard to case.
    return Kit::current().control(window, control).get(trimBlanks(property));
}

void SETPROPERTY(std::string_view window, std::string_view control, std::string_view property,
                 const Value& value, CalledFrom) {
    KIT_FRAME("SETPROPERTY");
    Kit::current().control(window, control).set(trimBlanks(property), value);
}

void SETPROPERTY(std::string_view window, std::string_view control, std::string_view property, int item,
                 const Value& value, CalledFrom) {
    KIT_FRAME("SETPROPERTY");
    // The item number goes to the control as given: counted from 1.
    Kit::current().control(window, control).setItem(trimBlanks(property), item, value);
}

void DOMETHOD(std::string_view window, std::string_view method, CalledFrom) {
    KIT_FRAME("DOMETHOD");
    Kit& kit = Kit::current();
    Window& target = kit.window(window);
    // The window is looked up first, so an undefined window fails even with an unknown method. An
    // unknown method then does nothing.
    if (sameProperty(method, "Center")) {
        target.center();
    } else if (sameProperty(method, "Activate")) {
        target.activate();
    } else if (sameProperty(method, "Maximize")) {
        target.maximize();
    } else if (sameProperty(method, "Release")) {
        // Release only requires the named window to be active; it then releases every window and
        // ends the process.
        if (!target.activated())
            kitError("Window: " + std::string(window) + " is not active. Program terminated");
        kit.releaseAll(0);
    }
}

std::string CURRENTWINDOW() {
    return Kit::current().currentWindowName();
}

// ---- Message boxes --------------------------------------------------------------------------

// A level of the chain: the box runs its own event loop, and so the callbacks of its timers.
void MSGINFO(std::string_view text, std::string_view title, CalledFrom) {
    KIT_FRAME("MSGINFO");
    Kit::current().platform().messageBox(MessageKind::Info, text, title);
}

void MSGEXCLAMATION(std::string_view text, std::string_view title, CalledFrom) {
    KIT_FRAME("MSGEXCLAMATION");
    Kit::current().platform().messageBox(MessageKind::Exclamation, text, title);
}

}  // namespace kit
