// A tiny program on the real kit for the failure tests under Wine. Its start procedure defines the
// window "Probe" and activates it; the window's init callback then writes to a control that does not
// exist. Given "callback", the init callback throws instead; "start" throws out of the start procedure
// before the window is shown; "terminate" throws through a function that may not throw.
#include <cwchar>
#include <stdexcept>
#include <string>

#include "kit/kit.hpp"

namespace {

std::wstring g_mode;

void raise() {
    throw std::out_of_range("PROBE");
}
void (*volatile g_raise)() = raise;  // out of the compiler's sight, so it cannot warn of terminate
void mayNotThrow() noexcept {
    g_raise();
}

void init() {
    if (g_mode == L"callback") raise();
    if (g_mode == L"terminate") mayNotThrow();
    kit::SETPROPERTY("Probe", "LNope", "Value", std::string("1"));
}

void start() {
    kit::SETCENTURY("ON");
    kit::SET(kit::SET_DATEFORMAT, "dd-mm-yyyy");
    kit::SETLANGUAGE("PL");
    kit::WindowDef def;
    def.name = "Probe";
    def.title = "FAIL PROBE";
    def.width = 300;
    def.height = 200;
    def.mainWindow = true;
    def.onInit = init;
    kit::DEFINEWINDOW(def);
    kit::DEFINELABEL({.name = "LJeden", .x = 10, .y = 10, .text = "próba"});
    kit::ENDWINDOW();
    kit::DOMETHOD("Probe", "Center");
    if (g_mode == L"start") raise();
    kit::DOMETHOD("Probe", "Activate");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc > 1) g_mode = argv[1];
    return kit::START(start);
}
