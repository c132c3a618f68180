// The real dorvel.exe takes its libraries from the system folder alone: it imports none that
// Windows would look for beside it, and a gdiplus.dll planted in the program's folder is never
// loaded, while a PNG under the bitmap's name still shows through the system's GDI+. Windows looks
// for a library that is not one of its known ones in the program's folder first; Wine prefers its
// own builtin one unless told "native first", as the program is told here, so that the planted file
// would be found as Windows would find it.
#include <windows.h>
// commctrl.h builds on the types of windows.h.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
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

// The names of the libraries in a 64-bit program's import table, as written there; none when the
// file is no such program or its table runs past the file's end.
std::vector<std::string> importedLibraries(const fs::path& program) {
    std::ifstream in(program, std::ios::binary);
    const std::vector<char> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto read = [&file](std::size_t offset, auto& out) {
        if (offset > file.size() || file.size() - offset < sizeof out) return false;
        std::memcpy(&out, file.data() + offset, sizeof out);
        return true;
    };
    IMAGE_DOS_HEADER dos{};
    IMAGE_NT_HEADERS64 nt{};
    if (!read(0, dos) || dos.e_magic != IMAGE_DOS_SIGNATURE || dos.e_lfanew < 0 ||
        !read(static_cast<std::size_t>(dos.e_lfanew), nt) || nt.Signature != IMAGE_NT_SIGNATURE ||
        nt.OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC)
        return {};
    const std::size_t sections = static_cast<std::size_t>(dos.e_lfanew) +
                                 offsetof(IMAGE_NT_HEADERS64, OptionalHeader) +
                                 nt.FileHeader.SizeOfOptionalHeader;
    // The file offset of an address in the loaded image; 0 (the DOS header) when no section holds it.
    const auto offsetOf = [&](DWORD address) -> std::size_t {
        for (WORD i = 0; i < nt.FileHeader.NumberOfSections; ++i) {
            IMAGE_SECTION_HEADER section{};
            if (!read(sections + i * sizeof section, section)) return 0;
            const DWORD size = std::max<DWORD>(section.Misc.VirtualSize, section.SizeOfRawData);
            if (address >= section.VirtualAddress && address - section.VirtualAddress < size)
                return section.PointerToRawData + (address - section.VirtualAddress);
        }
        return 0;
    };
    std::vector<std::string> names;
    std::size_t entry =
        offsetOf(nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress);
    if (entry == 0) return {};
    // The table ends with an entry of zeros.
    for (IMAGE_IMPORT_DESCRIPTOR import{}; read(entry, import) && import.Name != 0; entry += sizeof import) {
        const std::size_t name = offsetOf(import.Name);
        if (name == 0 || name >= file.size()) return {};
        const auto start = file.begin() + static_cast<std::ptrdiff_t>(name);
        const auto end = std::find(start, file.end(), '\0');
        if (end == file.end()) return {};
        names.emplace_back(start, end);
    }
    return names;
}

// Libraries that Windows takes from its own folder whatever lies beside the program: those of its
// known DLLs that the program links (each one known from Windows 7 on, the oldest system it is
// built for), and the common controls, which the manifest takes from the side-by-side store. Any
// other import is looked for in the program's folder first and loaded before WinMain. GDI+ and
// OLE's picture loader are no imports: they are loaded at run time, from the system folder only.
constexpr std::array<std::string_view, 7> kFromTheSystem{
    "kernel32.dll", "user32.dll", "gdi32.dll", "shell32.dll", "ole32.dll", "msvcrt.dll", "comctl32.dll"};

TEST(SystemLibraries, TheProgramImportsOnlyLibrariesTheSystemTakesFromItsOwnFolder) {
    const fs::path program = fs::path(kDorvelDir) / L"dorvel.exe";
    const std::vector<std::string> imported = importedLibraries(program);
    ASSERT_FALSE(imported.empty()) << "no import table read from " << program.string();
    for (std::string name : imported) {
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        EXPECT_TRUE(std::find(kFromTheSystem.begin(), kFromTheSystem.end(), name) != kFromTheSystem.end())
            << "dorvel.exe imports " << name << ", which Windows looks for in the program's folder first";
    }
}

}  // namespace
