// The failure path of the real kit under Wine, through fail_probe.exe started in a fresh working
// folder: the box "Program Error" with its text, the entry that "ErrorLog.Htm" gains, exit code 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

#include "tests/common/error_log_head.hpp"
#include "tests/windows/driver.hpp"

namespace {

using namespace driver;
namespace fs = std::filesystem;

const std::wstring kFailProbe = winePath(PROBE_DIR) + L"\\fail_probe.exe";

const std::string kKitBox =
    "OKNO 1.0 Stable (64 bits)\r\n"
    "Control: LNope Of Probe Not defined. Program Terminated\r\n\r\n"
    "Called from SETPROPERTY(#)\r\n"
    "Called from init(#)\r\n"
    "Called from Probe.EVENTS(#)\r\n"
    "Called from DOMETHOD(#)\r\n"
    "Called from start(#)\r\n";

const std::string kKitEntry =
    "Date:dd-mm-yyyy  Time: hh:mm:ss<BR>\r\n"
    "Error: OKNO 1.0 Stable (64 bits)<BR>\r\n"
    "Control: LNope Of Probe Not defined. Program Terminated<BR>\r\n"
    "Called from SETPROPERTY(#)\r\n<BR>\r\n"
    "Called from init(#)\r\n<BR>\r\n"
    "Called from Probe.EVENTS(#)\r\n<BR>\r\n"
    "Called from DOMETHOD(#)\r\n<BR>\r\n"
    "Called from start(#)\r\n<BR>\r\n"
    "<HR>\r\n";

// The clock and the kit's line numbers are not the test's to fix: only their form is checked.
std::string anyTimeOrLine(const std::string& text) {
    static const std::regex line(R"(\(\d+\))");
    static const std::regex date(R"(Date:\d\d-\d\d-\d\d\d\d  Time: \d\d:\d\d:\d\d)");
    return std::regex_replace(std::regex_replace(text, line, "(#)"), date, "Date:dd-mm-yyyy  Time: hh:mm:ss");
}

class Failure : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("dorvel-fail-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // Starts the probe in the folder, reads the box "Program Error" and closes it: the box's text.
    std::string failOnce(const std::wstring& mode = L"") {
        Process probe = Process::launch(kFailProbe, folder_.wstring(), mode);
        const MessageBoxInfo box = waitMessageBox(L"Program Error", probe.id());
        EXPECT_EQ(box.buttons, std::vector<std::wstring>{L"OK"});
        EXPECT_TRUE(GetWindowLongW(box.hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) << "not system-modal";
        if (mode != L"start") {  // the window was shown and active when it failed
            EXPECT_EQ(GetWindow(box.hwnd, GW_OWNER), probe.waitWindow(L"FAIL PROBE"));
        }
        closeMessageBox(box.hwnd);
        EXPECT_EQ(probe.waitExit(), 1u);
        return narrow(box.text);
    }

    std::string log() const {
        std::ifstream in(folder_ / "ErrorLog.Htm", std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }

    fs::path folder_;
};

TEST_F(Failure, AnUndefinedControlShowsTheBoxWritesTheLogAndEndsWithOne) {
    EXPECT_EQ(anyTimeOrLine(failOnce()), kKitBox);
    EXPECT_EQ(anyTimeOrLine(log()), kHead + kKitEntry);
}

TEST_F(Failure, ASecondFailureAppendsItsEntryAfterTheFirst) {
    failOnce();
    const std::string box = failOnce(L"callback");
    EXPECT_EQ(anyTimeOrLine(box),
              "Error STD/2  Indeks lub wartość poza zakresem: PROBE\r\n\r\n"
              "Called from Probe.EVENTS(#)\r\n"
              "Called from DOMETHOD(#)\r\n"
              "Called from start(#)\r\n");
    EXPECT_EQ(anyTimeOrLine(log()), kHead + kKitEntry +
                                        "<p class=\"updated\">Date:dd-mm-yyyy  Time: hh:mm:ss<BR>\r\n"
                                        "Error STD/2  Indeks lub wartość poza zakresem: PROBE</p><BR>\r\n"
                                        "Called from Probe.EVENTS(#)\r\n<BR>\r\n"
                                        "Called from DOMETHOD(#)\r\n<BR>\r\n"
                                        "Called from start(#)\r\n<BR>\r\n"
                                        "<HR>\r\n");
}

// Exceptions that no callback frame catches: out of the start procedure, and through a function
// that may not throw, where only the kit's error handler stands between them and std::terminate.
// A level that raised the exception itself, with no call in flight to place it, is left out.
TEST_F(Failure, ExceptionsOutsideCallbacksTakeTheRunTimeForm) {
    EXPECT_EQ(anyTimeOrLine(failOnce(L"start")),
              "Error STD/2  Indeks lub wartość poza zakresem: PROBE\r\n\r\n");
    EXPECT_EQ(anyTimeOrLine(failOnce(L"terminate")),
              "Error STD/2  Indeks lub wartość poza zakresem: PROBE\r\n\r\n"
              "Called from Probe.EVENTS(#)\r\n"
              "Called from DOMETHOD(#)\r\n"
              "Called from start(#)\r\n");
}

}  // namespace
