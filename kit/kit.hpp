#pragma once
// The window kit's public face: what the program calls. Windows and controls are defined in
// order and then reached only by name (window, control, property), never by handle, so the
// program does not know which backend runs it.
#include <optional>
#include <string>
#include <string_view>

#include "kit/call_chain.hpp"
#include "kit/definitions.hpp"
#include "kit/text_date.hpp"  // DATE, DTOC, TIME and the other text and date routines

namespace kit {

// A routine below that can end the program through the failure path takes a last `CalledFrom`,
// which the caller leaves to its default: the level of the caller in the call chain.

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
// The structs they take (WindowDef and the rest) and the hot keys' codes are in definitions.hpp.

void DEFINEWINDOW(const WindowDef& def);
void ENDWINDOW();

void DEFINELABEL(const LabelDef& def, CalledFrom = {});
void DEFINEMASKEDTEXTBOX(const MaskedTextBoxDef& def, CalledFrom = {});
void DEFINEHOTKEY(const HotKeyDef& def, CalledFrom = {});

void DEFINEMAINMENU(CalledFrom = {});
void DEFINEMENUPOPUP(std::string caption, std::string name, CalledFrom = {});
void DEFINEMENUITEM(const MenuItemDef& def, CalledFrom = {});
void ENDMENUPOPUP();
void ENDMENU(CalledFrom = {});

void DEFINETOOLBAR(const ToolbarDef& def, CalledFrom = {});
void DEFINETOOLBUTTON(const ToolButtonDef& def, CalledFrom = {});
void ENDTOOLBAR();

void STARTSTATUSBAR(const StatusBarDef& def);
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

}  // namespace kit
