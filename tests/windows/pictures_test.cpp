// The toolbar picture of the real dorvel.exe under Wine when "first.bmp" holds another format:
// each is shown, through the system's picture loader or GDI+, or the button keeps its caption
// alone; the program lives and the button still clears. What is shown is read back from the screen.
#include <windows.h>
// commctrl.h builds on the types of windows.h.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdlib>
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

// The colours of the program's eraser (scripts/make_assets.py; the fixtures come from it through
// fixtures/make_fixtures.py) and of its icon's square.
constexpr COLORREF kSleeve = RGB(196, 40, 40);
constexpr COLORREF kKey = RGB(255, 0, 255);  // the top-left colour, which must show the face
constexpr COLORREF kIconGreen = RGB(30, 128, 84);
constexpr COLORREF kArrow = RGB(44, 150, 70);  // next.bmp's fill

// The pixels of a window's client rectangle as the screen shows them.
std::vector<COLORREF> screenPixels(HWND hwnd, const RECT& client) {
    POINT origin{client.left, client.top};
    ClientToScreen(hwnd, &origin);
    const int width = client.right - client.left, height = client.bottom - client.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
    std::vector<COLORREF> pixels;
    const auto* quads = static_cast<const RGBQUAD*>(bits);
    for (int i = 0; i < width * height; ++i)
        pixels.push_back(RGB(quads[i].rgbRed, quads[i].rgbGreen, quads[i].rgbBlue));
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

bool alike(COLORREF a, COLORREF b, int tolerance) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}
int count(const std::vector<COLORREF>& pixels, COLORREF colour, int tolerance = 0) {
    int n = 0;
    for (COLORREF p : pixels) n += alike(p, colour, tolerance) ? 1 : 0;
    return n;
}

// A folder of the test's own with the program, its icon, next.bmp and the given file as first.bmp.
class Folder {
public:
    explicit Folder(const std::wstring& firstBmp) {
        path_ = fs::temp_directory_path() / ("dorvel-pictures-" + std::to_string(std::random_device{}()));
        fs::create_directories(path_);
        for (const wchar_t* file : {L"dorvel.exe", L"next.bmp", L"p32x6x3b.ico"})
            fs::copy_file(kDorvelDir + L"\\" + file, path_ / file);
        fs::copy_file(fs::path(firstBmp), path_ / "first.bmp");
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    std::wstring path() const { return path_.wstring(); }

private:
    fs::path path_;
};

struct Case {
    const char* what;
    std::wstring file;
    bool shown;
    COLORREF mark;    // a colour of the picture that must show on the button
    int tolerance;    // for a lossy format
    bool keyMayShow;  // the top-left colour of a lossy picture matches only where it came out exact
};

TEST(Pictures, AnotherFormatUnderTheBitmapNameIsShownOrLeavesTheCaptionAlone) {
    const Case cases[] = {
        {"PNG with alpha, through GDI+", kFixtures + L"\\first-as-png.bmp", true, kSleeve, 0, false},
        {"TIFF, through GDI+", kFixtures + L"\\first-as-tiff.bmp", true, kSleeve, 0, false},
        {"GIF, through the picture loader", kFixtures + L"\\first-as-gif.bmp", true, kSleeve, 0, false},
        {"JPEG, through the picture loader", kFixtures + L"\\first-as-jpeg.bmp", true, kSleeve, 24, true},
        {"a metafile, drawn by the picture loader", kFixtures + L"\\first-as-wmf.bmp", true, kSleeve, 0,
         false},
        {"the program's icon, drawn by the picture loader", kDorvelDir + L"\\p32x6x3b.ico", true, kIconGreen,
         0, false},
        {"random bytes", kFixtures + L"\\first-random.bmp", false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Folder folder(c.file);
        {
            Process program = Process::launch(folder.path() + L"\\dorvel.exe", folder.path());
            const HWND main = program.waitWindow(L"TORVAK DORVEL");
            const HWND toolbar = child(main, TOOLBARCLASSNAMEW);
            const HWND single = child(main, L"Edit", 0);
            ASSERT_TRUE(toolbar && single);
            const std::vector<ToolButton> buttons = toolButtons(toolbar);
            ASSERT_EQ(buttons.size(), 2u);
            const ToolButton& clear = buttons[0];
            ASSERT_EQ(clear.text, L"&Czyść");
            const LRESULT image = SendMessageW(toolbar, TB_GETBITMAP, static_cast<WPARAM>(clear.command), 0);
            if (c.shown) {
                EXPECT_GE(image, 0) << "no picture";
            } else {
                EXPECT_EQ(image, I_IMAGENONE) << "a picture from bytes of no picture format";
            }
            EXPECT_GE(SendMessageW(toolbar, TB_GETBITMAP, static_cast<WPARAM>(buttons[1].command), 0), 0);

            activate(main);
            waitUntil([&] { return focusOf(main) == single; }, "the focus in TSingle");
            // The face of a button as drawn, the caption's rows left out. Once the arrow of BWylicz
            // shows, the toolbar has been painted.
            const auto face = [&](const ToolButton& button) {
                RECT r = button.rect;
                r.bottom = r.top + (r.bottom - r.top) * 2 / 3;
                return screenPixels(toolbar, r);
            };
            waitUntil([&] { return count(face(buttons[1]), kArrow) >= 10; }, "the arrow on BWylicz");
            const std::vector<COLORREF> pixels = face(clear);
            if (c.shown) {
                EXPECT_GE(count(pixels, c.mark, c.tolerance), 10) << "the picture's colour does not show";
                if (!c.keyMayShow) {
                    EXPECT_EQ(count(pixels, kKey), 0) << "the key colour shows";
                }
            } else {
                EXPECT_EQ(count(pixels, kSleeve, 24) + count(pixels, kKey, 24), 0) << "a picture shows";
            }

            // The button still runs WYCZYSC: the typed digits go, the box reads 0 again.
            typeText(L"5");
            waitUntil([&] { return windowText(single) != L"     0.00"; }, "the typed digit");
            POINT centre{(clear.rect.left + clear.rect.right) / 2, (clear.rect.top + clear.rect.bottom) / 2};
            clickAt(toolbar, centre);
            waitUntil([&] { return windowText(single) == L"     0.00"; }, "the box cleared");
            EXPECT_TRUE(program.running());
        }  // the program ends before its folder goes
    }
}

}  // namespace
