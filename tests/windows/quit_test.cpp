// A program on the kit whose event loop is ended from outside, by a WM_QUIT that another program
// posts to its thread or to its window: the loop ends, and the program goes out as through the
// release, with its release callback run, its notification-area icon gone and exit code 0.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <random>
#include <string>

#include "tests/windows/driver.hpp"

namespace {

using namespace driver;
namespace fs = std::filesystem;

const std::wstring kDorvelDir = winePath(DORVEL_DIR);
const std::wstring kDorvel = kDorvelDir + L"\\dorvel.exe";
const std::wstring kReleaseProbe = winePath(PROBE_DIR) + L"\\release_probe.exe";

struct QuitWay {
    const char* name;
    bool toWindow;  // PostMessage to the window, else PostThreadMessage to its thread
};

void PrintTo(const QuitWay& way, std::ostream* out) {
    *out << way.name;
}

void postQuit(const QuitWay& way, HWND window) {
    if (way.toWindow)
        ASSERT_TRUE(PostMessageW(window, WM_QUIT, 0, 0));
    else
        ASSERT_TRUE(PostThreadMessageW(threadOf(window), WM_QUIT, 0, 0));
}

class QuitFromOutside : public testing::TestWithParam<QuitWay> {};

// The program's own window: its tray icon is gone once the process has ended. (Wine also drops
// the icon of a window that goes with its process, so the release callback below is what tells
// the release apart.)
TEST_P(QuitFromOutside, EndsTheProgramWithCodeZeroAndItsTrayIconGone) {
    waitUntil([] { return trayIcons().empty(); }, "the tray empty of earlier runs' icons");
    Process app = Process::launch(kDorvel, kDorvelDir);
    const HWND window = app.waitWindow(L"TORVAK DORVEL");
    waitUntil([] { return trayIcons().size() == 1; }, "the program's tray icon");
    postQuit(GetParam(), window);
    EXPECT_EQ(app.waitExit(), 0u);
    EXPECT_TRUE(trayIcons().empty());
}

TEST_P(QuitFromOutside, RunsTheReleaseCallback) {
    const fs::path folder =
        fs::temp_directory_path() / ("dorvel-quit-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
    {
        Process probe = Process::launch(kReleaseProbe, folder.wstring());
        postQuit(GetParam(), probe.waitWindow(L"RELEASE PROBE"));
        EXPECT_EQ(probe.waitExit(), 0u);
    }
    EXPECT_TRUE(fs::exists(folder / "released.txt"));
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

INSTANTIATE_TEST_SUITE_P(Posted, QuitFromOutside,
                         testing::Values(QuitWay{"ToTheThread", false}, QuitWay{"ToTheWindow", true}),
                         [](const testing::TestParamInfo<QuitWay>& param) { return param.param.name; });

}  // namespace
