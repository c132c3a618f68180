#pragma once
// What the program hands the kit and the kit's core keeps: the value of a property, a colour, and
// the definitions of windows and controls with the callbacks they bind. The public face (kit.hpp)
// takes them from here; the core builds on them without the face above it.
#include <optional>
#include <string>
#include <variant>

#include "kit/amount.hpp"
#include "kit/call_chain.hpp"
#include "kit/status_border.hpp"

namespace kit {

// What crosses a get-property or set-property call. An empty value is "none".
using Value = std::variant<std::monostate, bool, Amount, std::string>;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// ---- The definitions of windows and controls -------------------------------------------------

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

struct LabelDef {
    std::string name;
    std::string parent;  // empty: the window being defined
    int x = 0, y = 0;
    std::string text;
    std::optional<int> width, height;  // none: 120 x 24
};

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

// The modifiers of a hot key, added up, and the codes of its keys.
inline constexpr int MOD_ALT_KEY = 1;
inline constexpr int MOD_CONTROL_KEY = 2;
inline constexpr int MOD_SHIFT_KEY = 4;
// Keys without a character by their virtual-key code; a letter or a digit key is its capital or digit ('W').
inline constexpr int KEY_ESCAPE = 27;
inline constexpr int KEY_F1 = 112;

struct HotKeyDef {
    std::string owner;  // empty: the window being defined
    int modifiers = 0;
    int key = 0;  // virtual-key code
    Callback action;
};

struct MenuItemDef {
    std::string caption;
    Callback action;
    std::string name;
};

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

struct ToolButtonDef {
    std::string name;
    std::string picture;
    std::string caption;
    Callback action;
};

struct StatusBarDef {
    std::string parent;  // ignored while a window is being defined
    std::string fontName = "Arial";
    int fontSize = 9;
    bool top = false;
};

struct StatusItemDef {
    std::string text;
    std::optional<int> width;  // none: 120
    std::string tooltip;
    Callback action;  // empty: no action
    StatusBorder border = StatusBorder::Sunken;
};

}  // namespace kit
