// The real dorvel.exe takes GDI+ from the system folder alone: a gdiplus.dll planted in the
// program's folder is never loaded, and a PNG under the bitmap's name still shows through the
// system's GDI+. Windows looks for a library that is not one of its known ones in the program's
// folder first; Wine prefers its own builtin one unless told "native first", as the program is told
// here, so that the planted file would be found as Windows would find it.
#include <windows.h>
// commctrl.h builds on the types of windows.h.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "tests/windows/driver.hpp"

namespace {

using namespace driver;
namespace fs = std::filesystem;

const std::wstring kDorvelDir = winePath(DORVEL_DIR);
const std::wstring kFixtures = winePath(FIXTURES_DIR);
const std::wstring kPlanted = winePath(PLANTED_GDIPLUS);

// The program's copy here goes by a name of its own, which Wine is told to give native libraries
// first (its settings for a program live under AppDefaults, by the program's file name): no other
// program's load order changes, even if the setting were left behind.
constexpr wchar_t kProgram[] = L"dorvel-planted.exe";
constexpr wchar_t kAppDefaults[] = L"Software\\Wine\\AppDefaults\\dorvel-planted.exe";

class NativeGdiplusFirst {
public:
    NativeGdiplusFirst() {
        HKEY key = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, (std::wstring(kAppDefaults) + L"\\DllOverrides").c_str(), 0,
                            nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
            return;
        const wchar_t order[] = L"native,builtin";
        set_ = RegSetValueExW(key, L"gdiplus", 0, REG_SZ, reinterpret_cast<const BYTE*>(order),
                              sizeof order) == ERROR_SUCCESS;
        RegCloseKey(key);
    }
    ~NativeGdiplusFirst() { RegDeleteTreeW(HKEY_CURRENT_USER, kAppDefaults); }
    NativeGdiplusFirst(const NativeGdiplusFirst&) = delete;
    NativeGdiplusFirst& operator=(const NativeGdiplusFirst&) = delete;
    bool set() const { return set_; }

private:
    bool set_ = false;
};

// A folder of the test's own with the program under its name here, its icon, next.bmp, a PNG as first.bmp,
// and the planted gdiplus.dll.
class Folder {
public:
    Folder()
        : path_(fs::temp_directory_path() / ("dorvel-planted-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(path_);
        fs::copy_file(kDorvelDir + L"\\dorvel.exe", path_ / kProgram);
        for (const wchar_t* file : {L"next.bmp", L"p32x6x3b.ico"})
            fs::copy_file(kDorvelDir + L"\\" + file, path_ / file);
        fs::copy_file(kFixtures + L"\\first-as-png.bmp", path_ / "first.bmp");
        fs::copy_file(fs::path(kPlanted), path_ / "gdiplus.dll");
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

TEST(SystemLibraries, AGdiplusDllInTheProgramsFolderIsNotLoaded) {
    const Folder folder;  // made first, gone last: after the program has ended
    const NativeGdiplusFirst nativeFirst;
    ASSERT_TRUE(nativeFirst.set()) << "could not write the program's load order";
    Process program = Process::launch((folder.path() / kProgram).wstring(), folder.path().wstring());
    const HWND main = program.waitWindow(L"TORVAK DORVEL");
    const HWND toolbar = child(main, TOOLBARCLASSNAMEW);
    ASSERT_TRUE(toolbar);
    const std::vector<ToolButton> buttons = toolButtons(toolbar);
    ASSERT_EQ(buttons.size(), 2u);
    // The toolbar, its pictures with it, is built before the window shows.
    EXPECT_FALSE(fs::exists(folder.path() / "planted-gdiplus-loaded"))
        << "the planted gdiplus.dll was loaded";
    EXPECT_GE(SendMessageW(toolbar, TB_GETBITMAP, static_cast<WPARAM>(buttons[0].command), 0), 0)
        << "the PNG does not show: no GDI+ from the system folder";
}

}  // namespace
