#pragma once
// The window kit's public face: what the program calls. Windows and controls are defined in
// order and then reached only by name (window, control, property), never by handle, so the
// program does not know which backend runs it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "kit/amount.hpp"
#include "kit/call_chain.hpp"
#include "kit/status_border.hpp"

namespace kit {

// A routine below that can end the program through the failure path takes a last `CalledFrom`,
// which the caller leaves to its default: the level of the caller in the call chain.

// What crosses a get-property or set-property call. An empty value is "none".
using Value = std::variant<std::monostate, bool, Amount, std::string>;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// ---- Start-up -------------------------------------------------------------------------------

// The kit's start-up over the window system of this build, then the program's start procedure,
// which does not come back: the process ends inside the kit.
int START(void (*startProcedure)());

// ---- Settings -----------------------------------------------------------------------------

inline constexpr int SET_DATEFORMAT = 4;

void SETCENTURY(std::string_view onOff);  // "ON" or "OFF"
// Reads a setting; with a value, changes it. Both give the setting as it was before.
std::string SET(int setting);
std::string SET(int setting, std::string value);
void SETTOOLTIPCUSTOMDRAW(bool on);
void SETTOOLTIPBALLOON(bool on);
void SETTOOLTIPBACKCOLOR(Rgb colour);
void SETENTERMOVESFOCUS(bool on);
void SETLANGUAGE(std::string_view code);  // language of run-time error descriptions, "EN" or "PL"
void SETDEFAULTWINDOWNAME(std::string name);

// ---- Definitions --------------------------------------------------------------------------

struct WindowDef {
    std::string name;  // empty: the default window name
    std::string title;
    int x = 0, y = 0, width = 0, height = 0;
    bool noMinimize = false, noMaximize = false, noSize = false, noSysMenu = false, noCaption = false;
    Callback onInit, onRelease, onSize;
    bool mainWindow = false;
    std::string icon;
    std::string fontName;
    std::optional<int> fontSize;
    std::string notifyIcon;
    std::string notifyTooltip;
    Callback onNotifyClick;
    Callback onGotFocus, onLostFocus;
    Callback onInteractiveClose;
};
void DEFINEWINDOW(const WindowDef& def);
void ENDWINDOW();

struct LabelDef {
    std::string name;
    std::string parent;  // empty: the window being defined
    int x = 0, y = 0;
    std::string text;
    std::optional<int> width, height;  // none: 120 x 24
};
void DEFINELABEL(const LabelDef& def, CalledFrom = {});

struct MaskedTextBoxDef {
    std::string name;
    std::string parent;  // empty: the window being defined
    int x = 0, y = 0;
    std::string mask;
    std::optional<int> width;  // none: 120
    std::optional<double> initialValue;
    std::string fontName;
    std::optional<int> fontSize;
    std::optional<int> height;  // none: 24
    std::string formatFunctions;
    std::string field;  // a bound data field; must be "alias->field"
};
void DEFINEMASKEDTEXTBOX(const MaskedTextBoxDef& def, CalledFrom = {});

inline constexpr int MOD_ALT_KEY = 1;
inline constexpr int MOD_CONTROL_KEY = 2;
inline constexpr int MOD_SHIFT_KEY = 4;
// Virtual-key codes of keys without a character; a letter or a digit key is its capital or digit ('W').
inline constexpr int KEY_ESCAPE = 27;
inline constexpr int KEY_F1 = 112;

struct HotKeyDef {
    std::string owner;  // empty: the window being defined
    int modifiers = 0;
    int key = 0;  // virtual-key code
    Callback action;
};
void DEFINEHOTKEY(const HotKeyDef& def, CalledFrom = {});

void DEFINEMAINMENU(CalledFrom = {});
void DEFINEMENUPOPUP(std::string caption, std::string name, CalledFrom = {});
struct MenuItemDef {
    std::string caption;
    Callback action;
    std::string name;
};
void DEFINEMENUITEM(const MenuItemDef& def, CalledFrom = {});
void ENDMENUPOPUP();
void ENDMENU(CalledFrom = {});

struct ToolbarDef {
    std::string name;
    std::string parent;  // empty: the window being defined
    int buttonWidth = 0, buttonHeight = 0;
    bool flat = false;
    bool bottom = false;
    bool captionsRight = false;
    bool border = false;
    std::optional<int> imageWidth, imageHeight;  // none: worked out from the button size
};
void DEFINETOOLBAR(const ToolbarDef& def, CalledFrom = {});
struct ToolButtonDef {
    std::string name;
    std::string picture;
    std::string caption;
    Callback action;
};
void DEFINETOOLBUTTON(const ToolButtonDef& def, CalledFrom = {});
void ENDTOOLBAR();

struct StatusBarDef {
    std::string parent;  // ignored while a window is being defined
    std::string fontName = "Arial";
    int fontSize = 9;
    bool top = false;
};
void STARTSTATUSBAR(const StatusBarDef& def);
struct StatusItemDef {
    std::string text;
    std::optional<int> width;  // none: 120
    std::string tooltip;
    Callback action;  // empty: no action
    StatusBorder border = StatusBorder::Sunken;
};
// Returns the number of items defined so far.
int DEFINESTATUSBARITEM(const StatusItemDef& def);
// The clock item: the time now, then a window timer "StatusTimer" that writes it every interval.
int SETSTATUSCLOCK(std::string window, std::optional<int> width = {}, std::optional<std::string> tooltip = {},
                   std::optional<int> intervalMs = {});
void ENDSTATUSBAR(CalledFrom = {});

// ---- Reaching windows and controls by name -------------------------------------------------

Value GETPROPERTY(std::string_view window, std::string_view control, std::string_view property,
                  CalledFrom = {});
void SETPROPERTY(std::string_view window, std::string_view control, std::string_view property,
                 const Value& value, CalledFrom = {});
// An item of a control, such as a status bar item, counted from 1.
void SETPROPERTY(std::string_view window, std::string_view control, std::string_view property, int item,
                 const Value& value, CalledFrom = {});
void DOMETHOD(std::string_view window, std::string_view method, CalledFrom = {});
// The window in which the running callback's event arose.
std::string CURRENTWINDOW();

// ---- Message boxes: system-modal, owned by the active window, one OK button ----------------

void MSGINFO(std::string_view text, std::string_view title = {}, CalledFrom = {});
void MSGEXCLAMATION(std::string_view text, std::string_view title = {}, CalledFrom = {});

// ---- Text and date routines ---------------------------------------------------------------

struct Date {
    int year = 0, month = 0, day = 0;
};
Date DATE();
std::string DTOC(const Date& date);  // in the date format
std::string TIME();                  // "hh:mm:ss", local time
std::string OSNEWLINE();
std::string LOWER(std::string_view text);
std::string LEFT(std::string_view text, int count);
std::string RIGHT(std::string_view text, int count);

}  // namespace kit
