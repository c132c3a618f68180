// Labels and status items over the real controls: the executable kit_controls_tests, apart from
// win_tests. The test process runs a kit of its own over the Win32 backend and reads what the
// controls draw and hold, which only the owning process can: a label's pixels, an item's drawing
// type after the kit's item writes.
#include <windows.h>
// commctrl.h builds on the types of windows.h.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "kit/kit.hpp"
#include "kit/kit_core.hpp"
#include "kit/win32/win32_platform.hpp"

namespace {

kit::win32::Win32Platform& platform() {
    static kit::win32::Win32Platform instance;  // the common controls once per process
    return instance;
}

// The status bar keeps each item's border through every write of its text.
TEST(KitStatusBar, EveryItemKeepsItsBorderThroughItsWrites) {
    kit::Kit kit{platform()};
    kit::WindowDef def;
    def.name = "Borders";
    def.title = "BORDER PROBE";
    def.width = 400;
    def.height = 200;
    kit::DEFINEWINDOW(def);
    kit::STARTSTATUSBAR({});
    kit::DEFINESTATUSBARITEM({"sunken", 100});
    kit::DEFINESTATUSBARITEM({"none", 100, "", {}, kit::StatusBorder::None});
    kit::DEFINESTATUSBARITEM({"raised", 100, "", {}, kit::StatusBorder::Raised});
    kit::ENDSTATUSBAR();
    kit::ENDWINDOW();
    const HWND bar =
        FindWindowExW(FindWindowW(L"Borders", L"BORDER PROBE"), nullptr, STATUSCLASSNAMEW, nullptr);
    ASSERT_NE(bar, nullptr);

    const int drawTypes[] = {0, SBT_NOBORDERS, SBT_POPOUT};
    for (const char* written : {"", "first", "second"}) {
        for (int part = 0; part < 3; ++part) {
            SCOPED_TRACE(testing::Message()
                         << "item " << part + 1 << " after the write \"" << written << "\"");
            if (*written != '\0')
                kit::SETPROPERTY("Borders", "StatusBar", "Item", part + 1, std::string(written));
            const auto reply = static_cast<DWORD>(SendMessageW(bar, SB_GETTEXTLENGTHW, WPARAM(part), 0));
            EXPECT_EQ(HIWORD(reply), drawTypes[part]);
            if (*written == '\0') continue;
            wchar_t text[32] = {};
            SendMessageW(bar, SB_GETTEXTW, WPARAM(part), reinterpret_cast<LPARAM>(text));
            EXPECT_EQ(std::wstring(text),
                      std::wstring(written, written + std::char_traits<char>::length(written)));
        }
    }
}

// The rightmost column of a bitmap that holds a dark pixel; -1 for none.
int rightmostInk(HDC dc, int width, int height) {
    for (int x = width - 1; x >= 0; --x) {
        for (int y = 0; y < height; ++y) {
            const COLORREF pixel = GetPixel(dc, x, y);
            if (GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) < 3 * 128) return x;
        }
    }
    return -1;
}

// A label shows its text as written: an "&" is a character of it, not the mark of an access key
// that would vanish and underline the next letter.
TEST(KitLabel, ShowsAnAmpersandAsWritten) {
    kit::Kit kit{platform()};
    kit::WindowDef def;
    def.name = "Labels";
    def.title = "LABEL PROBE";
    def.width = 300;
    def.height = 200;
    kit::DEFINEWINDOW(def);
    kit::DEFINELABEL({"LAmp", "", 10, 10, "W&W"});
    kit::ENDWINDOW();
    const HWND label = FindWindowExW(FindWindowW(L"Labels", L"LABEL PROBE"), nullptr, L"Static", nullptr);
    ASSERT_NE(label, nullptr);
    wchar_t text[16] = {};
    GetWindowTextW(label, text, 16);
    EXPECT_EQ(std::wstring(text), L"W&W");

    // The label paints itself into a bitmap of its size; its ink must reach past the two letters.
    RECT client{};
    GetClientRect(label, &client);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SendMessageW(label, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    const int ink = rightmostInk(dc, client.right, client.bottom);

    HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    SIZE letters{}, all{};
    GetTextExtentPoint32W(dc, L"WW", 2, &letters);
    GetTextExtentPoint32W(dc, L"W&W", 3, &all);
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);

    // Half way between the ends of "WW" and of "W&W": clear of either's antialiased edge.
    EXPECT_GT(ink, (letters.cx + all.cx) / 2) << "\"WW\" is " << letters.cx << " px wide, \"W&W\" " << all.cx;
    EXPECT_LT(ink, all.cx + 2) << "\"W&W\" is " << all.cx << " px wide";
}

}  // namespace
