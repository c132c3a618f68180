/*
 * Defines the window Main through the kit in a fixed order: settings, the window, hot keys and
 * menu, toolbar, status bar, then labels and masked boxes, after which ENDWINDOW closes the
 * definition. MAIN then enables the two toolbar buttons and centres and activates the window. The
 * buttons run WYCZYSC and WYLICZ, which read the boxes TSingle and TCouple and write the labels
 * and status items defined here.
 */
#include "calculator/main_window.hpp"

#include "calculator/commands.hpp"
#include "calculator/help_texts.hpp"
#include "calculator/names.hpp"
#include "kit/kit.hpp"

namespace {

// The empty handler given to window events that need no action.
void nothing() {}

void settings() {
    kit::SETCENTURY("ON");
    kit::SET(kit::SET_DATEFORMAT, "dd-mm-yyyy");
    kit::SETTOOLTIPCUSTOMDRAW(true);
    kit::SETTOOLTIPBALLOON(true);
    kit::SETTOOLTIPBACKCOLOR({250, 250, 210});
    kit::SETENTERMOVESFOCUS(true);
    kit::SETLANGUAGE("PL");
    // window() sets no name of its own, while every later call reaches the window as names::Main.
    kit::SETDEFAULTWINDOWNAME(std::string(names::Main));
}

void window() {
    kit::WindowDef def;
    def.title = "TORVAK DORVEL";
    def.x = 0;
    def.y = 0;
    def.width = 400;
    def.height = 400;
    def.onInit = def.onRelease = def.onSize = nothing;
    def.mainWindow = true;
    def.icon = "p32x6x3b.ico";
    def.notifyIcon = "p32x6x3b.ico";
    def.notifyTooltip = "TORVAK DORVEL";
    def.onNotifyClick = [] { kit::DOMETHOD(names::Main, "Maximize"); };
    def.onGotFocus = def.onLostFocus = nothing;
    def.onInteractiveClose = nothing;
    kit::DEFINEWINDOW(def);
}

// The parts that can fail are levels of the call chain, each through its last parameter.
void hotKeysAndMenu(kit::CalledFrom = {}) {
    // Escape releases whichever window is current, not only Main.
    kit::DEFINEHOTKEY({"", 0, kit::KEY_ESCAPE, [] { kit::DOMETHOD(kit::CURRENTWINDOW(), "Release"); }});
    kit::DEFINEHOTKEY({"", 0, kit::KEY_F1, [] { POMOC(); }});

    kit::DEFINEMAINMENU();
    kit::DEFINEMENUPOPUP("&Plik", "File");
    kit::DEFINEMENUITEM({"&Koniec\tESC", [] { kit::DOMETHOD(names::Main, "Release"); }, "Exit"});
    kit::ENDMENUPOPUP();
    kit::DEFINEMENUPOPUP("P&omoc", "Help");
    kit::DEFINEMENUITEM({"&Pomoc\tF1", [] { POMOC(); }, "F1"});
    kit::DEFINEMENUITEM({"&O programie", [] { ABOUT(); }, "About"});
    kit::ENDMENUPOPUP();
    kit::ENDMENU();
}

void toolbar(kit::CalledFrom = {}) {
    kit::ToolbarDef def;
    def.name = std::string(names::Polecenia);
    def.buttonWidth = 50;
    def.buttonHeight = 30;
    def.flat = true;
    def.border = true;
    kit::DEFINETOOLBAR(def);
    kit::DEFINETOOLBUTTON({std::string(names::BCzysc), "first.bmp", "&Czyść", [] { WYCZYSC(); }});
    kit::DEFINETOOLBUTTON({std::string(names::BWylicz), "next.bmp", "&Wylicz", [] { WYLICZ(); }});
    kit::ENDTOOLBAR();
}

void statusBar(kit::CalledFrom = {}) {
    kit::STARTSTATUSBAR({"", "Arial", 9, false});
    // These first two items are the ones PDOF2018 writes as items 1 and 2 and WYCZYSC clears.
    kit::DEFINESTATUSBARITEM({"<podstawa>", {}, "wpisz dochód", [] { kit::MSGINFO("podstawa PIT"); }});
    kit::DEFINESTATUSBARITEM(
        {"<kwota wolna>", {}, "jaką kwotę wolną odjęto", [] { kit::MSGINFO("kwota wolna"); }});
    kit::SETSTATUSCLOCK(std::string(names::Main));
    // The width reads the date format back, so settings() must run first; its dd-mm-yyyy gives 90.
    kit::DEFINESTATUSBARITEM({kit::DTOC(kit::DATE()), dateItemWidth(kit::SET(kit::SET_DATEFORMAT)), "", {}});
    kit::ENDSTATUSBAR();
}

void labelsAndInputs(kit::CalledFrom = {}) {
    kit::DEFINELABEL({std::string(names::Label1), "", 10, 60, "Wpisz dochód"});
    kit::DEFINELABEL({std::string(names::Label2), "", 10, 90, "singla:   "});
    kit::DEFINEMASKEDTEXTBOX({std::string(names::TSingle), "", 120, 90, "999 999.99"});
    kit::DEFINELABEL({std::string(names::Label3), "", 10, 120, "małżonków:"});
    kit::DEFINEMASKEDTEXTBOX({std::string(names::TCouple), "", 120, 120, "999 999.99"});
    kit::DEFINELABEL({std::string(names::LWyniki), "", 10, 150, ""});
    kit::DEFINELABEL({std::string(names::LSingla), "", 10, 180, ""});
    kit::DEFINELABEL({std::string(names::LCouple), "", 10, 210, ""});
}

}  // namespace

// Only the first and last four characters are compared, ignoring case: dd-mm-yyyy and YYYY/MM/DD
// give 90, dd-mm-yy gives 70.
int dateItemWidth(std::string_view dateFormat) {
    // Wide enough for a four-digit year at either end of the date.
    if (kit::LOWER(kit::LEFT(dateFormat, 4)) == "yyyy" || kit::LOWER(kit::RIGHT(dateFormat, 4)) == "yyyy")
        return 90;
    return 70;
}

void MAIN() {
    settings();
    window();
    hotKeysAndMenu();
    toolbar();
    statusBar();
    labelsAndInputs();
    kit::ENDWINDOW();
    // The buttons are enabled only once the definition is closed by ENDWINDOW.
    kit::SETPROPERTY(names::Main, names::BCzysc, names::Enabled, true);
    kit::SETPROPERTY(names::Main, names::BWylicz, names::Enabled, true);
    kit::DOMETHOD(names::Main, "Center");
    kit::DOMETHOD(names::Main, "Activate");
}
