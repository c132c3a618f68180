#pragma once
// A kit of the test's own over the headless window system, and the ways to read what it shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "calculator/main_window.hpp"
#include "kit/headless/headless.hpp"
#include "kit/kit.hpp"
#include "kit/kit_core.hpp"
#include "kit/utf.hpp"

// A fresh current directory for the test, so that a failure's error log lands there and not
// among the sources or in the next test's way.
class ScratchDirectory {
public:
    ScratchDirectory() : previous_(std::filesystem::current_path()) {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() / ("dorvel-test-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
        std::filesystem::current_path(path_);
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

class KitTest : public ::testing::Test {
protected:
    // The window "Main" with a status bar of the program's four items and nothing else.
    void defineMain() {
        kit::SETDEFAULTWINDOWNAME("Main");
        kit::WindowDef def;
        def.title = "TORVAK DORVEL";
        def.width = 400;
        def.height = 400;
        kit::DEFINEWINDOW(def);
        kit::STARTSTATUSBAR({});
        kit::DEFINESTATUSBARITEM({"<podstawa>", {}, "wpisz dochód", {}});
        kit::DEFINESTATUSBARITEM({"<kwota wolna>", {}, "jaką kwotę wolną odjęto", {}});
        kit::SETSTATUSCLOCK("Main");
        kit::DEFINESTATUSBARITEM({"16-12-2026", 90, "", {}});
        kit::ENDSTATUSBAR();
        kit::ENDWINDOW();
        platform.statusWrites.clear();
    }

    kit::headless::HeadlessWindow& main() { return *platform.window(0); }

    // The program's own start: the window Main as the user first sees it, event loop aside.
    void startProgram();

    // The edit fields of TSingle and TCouple, in the order of their definition.
    kit::headless::HeadlessEdit& single() { return *main().edits.at(0); }
    kit::headless::HeadlessEdit& couple() { return *main().edits.at(1); }
    std::string text(const kit::headless::HeadlessEdit& edit) { return kit::toUtf8(edit.text()); }
    std::string label(std::string_view name) {
        const kit::Value value = kit::GETPROPERTY("Main", name, "Value");
        const auto* text = std::get_if<std::string>(&value);
        return text != nullptr ? *text : std::string("<none>");
    }
    // Runs `action`, which must end the process, and gives the exit code.
    template <typename Action>
    int exitCodeOf(Action action) {
        try {
            action();
        } catch (const kit::ProcessExit& exit) {
            return exit.code;
        }
        ADD_FAILURE() << "the process did not end";
        return -1;
    }

    // The text that status item n (from 1) shows.
    std::string statusText(int item) {
        const auto& texts = main().statusBar->texts;
        const auto index = static_cast<std::size_t>(item - 1);
        return index < texts.size() ? kit::toUtf8(texts[index]) : std::string();
    }
    const std::vector<kit::headless::StatusWrite>& statusWrites() const { return platform.statusWrites; }

    ScratchDirectory scratch;
    kit::headless::HeadlessPlatform platform;
    kit::Kit kit{platform};
};

inline void KitTest::startProgram() {
    MAIN();
    platform.statusWrites.clear();
}
