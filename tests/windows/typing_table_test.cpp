// The shared typing table over the real EDIT control, and the fonts of labels and boxes; the
// executable typing_tests, apart from win_tests. The test process runs a kit of its own over
// the Win32 backend: a window with the box under test and a second box to move the focus to. It
// types with real keystrokes (SendInput to its own foreground window) and pumps them through the
// same dialog navigation as the program's event loop, so the program's writes can run between
// keystrokes, which a driver in another process could not do. It also reads the fonts that the
// kit gives its controls, which only the owning process can see.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "kit/kit.hpp"
#include "kit/kit_core.hpp"
#include "kit/win32/win32_platform.hpp"
#include "kit/window.hpp"
#include "tests/common/typing_cases.hpp"
#include "tests/windows/driver.hpp"

namespace {

constexpr wchar_t kTitle[] = L"TYPING PROBE";
// Ends every batch of input: once its release is taken from the queue, the keys before it have
// been handled, the characters they made included (posted messages come before input).
constexpr WPARAM kFence = VK_F24;

kit::win32::Win32Platform& platform() {
    static kit::win32::Win32Platform instance;  // common controls and OLE once per process
    return instance;
}

class RealBox {
public:
    RealBox() {
        kit::WindowDef def;
        def.name = "Probe";
        def.title = "TYPING PROBE";
        def.x = 100;
        def.y = 100;
        def.width = 300;
        def.height = 200;
        kit::DEFINEWINDOW(def);
        // The other box first: the window's first tab stop takes the focus when it is shown, and
        // the box under test must start never focused.
        kit::DEFINEMASKEDTEXTBOX({"TOther", "", 10, 10, "999 999.99"});
        kit::DEFINEMASKEDTEXTBOX({"TBox", "", 10, 50, "999 999.99"});
        kit::ENDWINDOW();

        window_ = FindWindowW(L"Probe", kTitle);
        other_ = FindWindowExW(window_, nullptr, L"Edit", nullptr);
        edit_ = FindWindowExW(window_, other_, L"Edit", nullptr);
        // Shown as the kit's activation shows it, without entering its endless event loop.
        kit_.window("Probe").peer().show(false);
        kit_.control("Probe", "TOther").focus();
        pump();
    }

    bool ready() const {
        return window_ != nullptr && edit_ != nullptr && GetForegroundWindow() == window_ &&
               GetFocus() == other_;
    }

    void run(const typing::Step& step) {
        switch (step.action) {
            case typing::Action::Focus:
            case typing::Action::Blur:
                driver::pressKey(VK_TAB);  // two tab stops: Tab goes to the other one
                break;
            case typing::Action::Type:
                driver::typeText(std::wstring(step.text.begin(), step.text.end()));
                break;
            case typing::Action::Backspace:
                driver::pressKey(VK_BACK);
                break;
            case typing::Action::Delete:
                driver::pressKey(VK_DELETE);
                break;
            case typing::Action::Paste:
                putOnClipboard(step.text);
                driver::pressKey('V', driver::kCtrl);
                break;
            case typing::Action::Click:
                driver::pressKey(VK_HOME);
                for (int i = 0; i < step.position; ++i) driver::pressKey(VK_RIGHT);
                break;
            case typing::Action::Select:
                driver::pressKey(VK_HOME);
                for (int i = 0; i < step.position; ++i) driver::pressKey(VK_RIGHT);
                for (int i = 0; i < step.extent; ++i) driver::pressKey(VK_RIGHT, driver::kShift);
                break;
            case typing::Action::SelectAll:
                driver::pressKey(VK_HOME);
                driver::pressKey(VK_END, driver::kShift);
                break;
            case typing::Action::CtrlA:
                driver::pressKey('A', driver::kCtrl);
                break;
            case typing::Action::Write:
                kit::SETPROPERTY("Probe", "TBox", "Value", kit::Amount::decimal(step.number, 2));
                break;
        }
        pump();
    }

    std::u16string text() const {
        wchar_t buffer[64] = {};
        const int length = GetWindowTextW(edit_, buffer, 64);
        return std::u16string(buffer, buffer + length);
    }
    // The lower end of the selection and the caret, its upper end.
    std::pair<int, int> selection() const {
        DWORD start = 0, end = 0;
        SendMessageW(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {static_cast<int>(start), static_cast<int>(end)};
    }
    double value() const {
        const kit::Value value = kit::GETPROPERTY("Probe", "TBox", "Value");
        return std::get<kit::Amount>(value).toDouble();
    }

private:
    // Handles the window's events as the program's loop does, up to the fence.
    void pump() {
        driver::pressKey(static_cast<WORD>(kFence));
        const ULONGLONG deadline = GetTickCount64() + 5000;
        MSG msg;
        while (GetTickCount64() < deadline) {
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if ((msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) && msg.wParam == kFence) {
                    if (msg.message == WM_KEYUP) return;
                    continue;
                }
                if (IsDialogMessageW(window_, &msg)) continue;
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
        ADD_FAILURE() << "the keystrokes never came back through the queue";
    }

    void putOnClipboard(std::u16string_view text) {
        const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
        auto* target = static_cast<wchar_t*>(GlobalLock(memory));
        std::copy(text.begin(), text.end(), target);
        target[text.size()] = L'\0';
        GlobalUnlock(memory);
        ASSERT_TRUE(OpenClipboard(window_));
        EmptyClipboard();
        SetClipboardData(CF_UNICODETEXT, memory);
        CloseClipboard();
    }

    kit::Kit kit_{platform()};
    HWND window_ = nullptr, other_ = nullptr, edit_ = nullptr;
};

class RealTyping : public testing::TestWithParam<typing::Case> {};

TEST_P(RealTyping, ShowsAndReads) {
    const typing::Case& c = GetParam();
    RealBox box;
    ASSERT_TRUE(box.ready()) << "the probe window did not come forward with the focus in its first box";
    for (const typing::Step& step : c.steps) box.run(step);
    EXPECT_EQ(box.text(), c.text);
    EXPECT_EQ(box.selection(), std::make_pair(c.selectionStart, c.caret));
    EXPECT_EQ(box.value(), c.value);
}

INSTANTIATE_TEST_SUITE_P(Table, RealTyping, testing::ValuesIn(typing::cases()),
                         [](const testing::TestParamInfo<typing::Case>& param) {
                             return std::string(param.param.name);
                         });

// A font lives in the process that made it, so another process cannot see which face a control
// draws with: this one can. Labels and boxes without a font of their own take the kit's Arial 9.
TEST(KitFont, LabelsAndBoxesDrawInArialAtNinePoints) {
    kit::Kit kit{platform()};
    kit::WindowDef def;
    def.name = "Fonts";
    def.title = "FONT PROBE";
    def.width = 300;
    def.height = 200;
    kit::DEFINEWINDOW(def);
    kit::DEFINELABEL({"LCaption", "", 10, 10, "małżonków:"});
    kit::DEFINEMASKEDTEXTBOX({"TBox", "", 120, 10, "999 999.99"});
    kit::ENDWINDOW();

    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ASSERT_EQ(dpi, 96) << "the character height below is for 96 dots per inch";
    HWND window = FindWindowW(L"Fonts", L"FONT PROBE");
    for (const wchar_t* cls : {L"Static", L"Edit"}) {
        SCOPED_TRACE(testing::Message() << "class " << (cls[0] == L'S' ? "Static" : "Edit"));
        const auto font = reinterpret_cast<HFONT>(
            SendMessageW(FindWindowExW(window, nullptr, cls, nullptr), WM_GETFONT, 0, 0));
        ASSERT_NE(font, nullptr);
        LOGFONTW logical{};
        ASSERT_EQ(GetObjectW(font, sizeof logical, &logical), static_cast<int>(sizeof logical));
        EXPECT_EQ(std::wstring(logical.lfFaceName), L"Arial");
        EXPECT_EQ(logical.lfHeight, -12);  // 9 points at 96 dots per inch, as a character height
        EXPECT_EQ(logical.lfWeight, FW_NORMAL);
        EXPECT_FALSE(logical.lfItalic || logical.lfUnderline || logical.lfStrikeOut);
        EXPECT_EQ(logical.lfCharSet, DEFAULT_CHARSET);
        // What the system actually draws with (Arial resolves by name in the test prefix).
        HGDIOBJ old = SelectObject(screen, font);
        wchar_t face[LF_FACESIZE] = {};
        GetTextFaceW(screen, LF_FACESIZE, face);
        SelectObject(screen, old);
        EXPECT_EQ(std::wstring(face), L"Arial");
    }
    ReleaseDC(nullptr, screen);
}

}  // namespace
