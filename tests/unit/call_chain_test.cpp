// The call chain that the failure path shows, over the headless window system: every level from the
// kit's operation out to the event, the program's procedures and helpers each with the line of the
// call it was making, a callback's lambda under the name of the function that bound it.
#include <filesystem>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <string>

#include "calculator/commands.hpp"
#include "kit/window.hpp"
#include "kit_fixture.hpp"

namespace {

namespace fs = std::filesystem;

const std::string kVersion = sizeof(void*) == 8 ? "OKNO 1.0 Stable (64 bits)" : "OKNO 1.0 Stable (32 bits)";

// The tree's root, from this file's place in it.
fs::path sourceRoot() {
    std::string file = __FILE__;
#ifdef _WIN32
    if (file.starts_with('/')) file = "Z:" + file;  // built on Linux, run under Wine: "/" is drive Z:
#endif
    return fs::path(file).parent_path().parent_path().parent_path();
}

// The number of the one line of a source file that holds `text`: the program's lines move as it
// is edited, the statement they stand for does not.
std::string lineOf(const char* file, const std::string& text) {
    std::ifstream in(sourceRoot() / file);
    std::string line;
    int number = 0, found = 0, count = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.find(text) != std::string::npos) {
            found = number;
            ++count;
        }
    }
    EXPECT_EQ(count, 1) << "\"" << text << "\" in " << file;
    return std::to_string(found);
}

// The kit's own lines follow its sources; those are held to digits only.
std::string kitLinesHidden(const std::string& text) {
    static const std::regex kitLevel(R"(((?:SETPROPERTY|MSGEXCLAMATION|DOMETHOD|Main\.EVENTS)\()\d+\))");
    return std::regex_replace(text, kitLevel, "$1#)");
}

std::string chain(std::initializer_list<std::string> levels) {
    std::string text;
    for (const std::string& level : levels) text += "Called from " + level + "\r\n";
    return text;
}

class CallChain : public KitTest {
protected:
    // Runs `action`, which must end the process after the box "Program Error" of `shown`: its text.
    template <typename Action>
    std::string boxOf(Action action, const kit::headless::HeadlessPlatform& shown) {
        EXPECT_EQ(exitCodeOf(action), 1);
        if (shown.boxes.empty() || shown.boxes.back().title != "Program Error") {
            ADD_FAILURE() << "no box \"Program Error\"";
            return {};
        }
        return kitLinesHidden(shown.boxes.back().text);
    }
    template <typename Action>
    std::string boxOf(Action action) {
        return boxOf(action, platform);
    }
};

// ---- A failure in PDOF2018's status write, raised inside WYLICZ -----------------------------

int g_initLine = 0, g_activateLine = 0;

// The program's window "Main" without its status bar, so that the first status write of PDOF2018
// fails; the window's init callback computes, as a click on "Wylicz" would.
void activateMainWithoutStatusBar(double single, double joint) {
    kit::SETDEFAULTWINDOWNAME("Main");
    kit::WindowDef def;
    def.title = "TORVAK DORVEL";
    def.width = 400;
    def.height = 400;
    g_initLine = __LINE__ + 1;
    def.onInit = [] { WYLICZ(); };
    kit::DEFINEWINDOW(def);
    kit::DEFINEMASKEDTEXTBOX({.name = "TSingle", .mask = "999 999.99", .initialValue = single});
    kit::DEFINEMASKEDTEXTBOX({.name = "TCouple", .mask = "999 999.99", .initialValue = joint});
    for (const char* label : {"LWyniki", "LSingla", "LCouple"}) kit::DEFINELABEL({.name = label});
    kit::ENDWINDOW();
    g_activateLine = __LINE__ + 1;
    kit::DOMETHOD("Main", "Activate");
}

TEST_F(CallChain, AFailureInPdof2018sStatusWriteNamesEveryLevelAtItsLine) {
    struct Row {
        double single, joint;
        const char* call;  // the statement of WYLICZ that calls PDOF2018
    };
    const Row rows[] = {
        {30000.00, 0, "PDOF2018(kit::ROUND(single, 0))"},
        {0, 60000.00, "PDOF2018(kit::ROUND(half, 0))"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.call);
        kit::headless::HeadlessPlatform own;  // a program of its own for each row
        const kit::Kit fresh(own);
        const std::string box = boxOf([&] { activateMainWithoutStatusBar(row.single, row.joint); }, own);
        EXPECT_EQ(box,
                  kVersion + "\r\nControl: StatusBar Of Main Not defined. Program Terminated\r\n\r\n" +
                      chain({
                          "SETPROPERTY(#)",
                          "writeStatusItem(" +
                              lineOf("calculator/tax2018.cpp",
                                     "kit::SETPROPERTY(names::Main, names::StatusBar, names::Item, item") +
                              ")",
                          "PDOF2018(" +
                              lineOf("calculator/tax2018.cpp", "writeStatusItem(kItemIncome, income);") + ")",
                          "WYLICZ(" + lineOf("calculator/commands.cpp", row.call) + ")",
                          "activateMainWithoutStatusBar(" + std::to_string(g_initLine) + ")",
                          "Main.EVENTS(#)",
                          "DOMETHOD(#)",
                          "activateMainWithoutStatusBar(" + std::to_string(g_activateLine) + ")",
                      }));
    }
}

// ---- The program's own window: a timer's callback that fails while WYLICZ's box is open -------

TEST_F(CallChain, ACallbackThatFailsInsideTheProgramsBoxHasTheProgramsLevelsOutside) {
    startProgram();
    const int timerLine = __LINE__ + 1;
    kit.window("Main").addTimer(2, [] { kit::SETPROPERTY("Main", "LNope", "Value", std::string("1")); });
    platform.whileBoxOpen = [this](const kit::headless::ShownBox& box) {
        if (box.kind == kit::MessageKind::Exclamation) main().tick(2);
    };
    platform.focus(nullptr);
    kit::SETPROPERTY("Main", "TSingle", "Value", kit::Amount::decimal(1000.0, 2));
    kit::SETPROPERTY("Main", "TCouple", "Value", kit::Amount::decimal(2000.0, 2));
    int compute = 0;
    for (const kit::ToolButtonSpec& button : main().toolbars.at(0)->buttons)
        if (button.caption == u"&Wylicz") compute = button.id;

    const std::string box = boxOf([&] { main().command(compute); });
    EXPECT_EQ(
        box,
        kVersion + "\r\nControl: LNope Of Main Not defined. Program Terminated\r\n\r\n" +
            chain({
                "SETPROPERTY(#)",
                "TestBody(" + std::to_string(timerLine) + ")",
                "Main.EVENTS(#)",
                "MSGEXCLAMATION(#)",
                "refuse(" + lineOf("calculator/commands.cpp", "kit::MSGEXCLAMATION(message, kWrongInput);") +
                    ")",
                "WYLICZ(" +
                    lineOf("calculator/commands.cpp",
                           "refuse(\"albo singiel - albo małżeństwo: ale nie i to i tamto\")") +
                    ")",
                "toolbar(" + lineOf("calculator/main_window.cpp", "[] { WYLICZ(); }") + ")",
                "Main.EVENTS(#)",
            }));
}

// ---- An exception keeps the program's levels that it unwound ----------------------------------

int g_raiseLine = 0;

void raiseHere(kit::CalledFrom = {}) {
    throw std::out_of_range("AT");
}
void passOn(kit::CalledFrom = {}) {
    g_raiseLine = __LINE__ + 1;
    raiseHere();
}

TEST_F(CallChain, AnExceptionKeepsTheProgramsLevelsThatItUnwound) {
    defineMain();
    const int callbackLine = __LINE__ + 1;
    const kit::Callback callback = [] { passOn(); };
    const std::string box = boxOf([&] { kit.run(callback, kit.window("Main")); });
    // The level of raiseHere itself is left out: where in it the exception arose, nothing tells.
    EXPECT_EQ(box, "Error STD/2  Index or value out of range: AT\r\n\r\n" +
                       chain({
                           "passOn(" + std::to_string(g_raiseLine) + ")",
                           "TestBody(" + std::to_string(callbackLine) + ")",
                           "Main.EVENTS(#)",
                       }));
}

}  // namespace
