// Typing into dorvel.exe and moving between its two income boxes with the keys a user presses:
// Tab, Shift+Tab and Enter. The box left shows its display text, the box reached its edit text,
// all of it selected. (The whole typing table runs in-process, in typing_table_test.cpp.)
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

#include "tests/windows/driver.hpp"

namespace {

using namespace driver;

const std::wstring kDir = winePath(DORVEL_DIR);
constexpr wchar_t kTitle[] = L"TORVAK DORVEL";

struct NavigationKey {
    const char* name;
    WORD key;
    unsigned modifiers;
};

void PrintTo(const NavigationKey& key, std::ostream* out) {
    *out << key.name;
}

class Navigation : public testing::TestWithParam<NavigationKey> {
protected:
    void SetUp() override {
        app.emplace(Process::launch(kDir + L"\\dorvel.exe", kDir));
        window = app->waitWindow(kTitle);
        single = child(window, L"Edit", 0);
        couple = child(window, L"Edit", 1);
        ASSERT_TRUE(single && couple);
        waitUntil([&] { return focusOf(window) == single; }, "the focus in TSingle");
        activate(window);
    }

    // The focus moves before the boxes have rewritten their texts: wait for the whole picture,
    // then compare it piece by piece, so that a failure shows what differs.
    void expectFocusIn(HWND focused, const std::wstring& focusedText, HWND left,
                       const std::wstring& leftText) {
        pollUntil([&] {
            return focusOf(window) == focused && windowText(focused) == focusedText &&
                   selection(focused) == Selection{0, 9} && windowText(left) == leftText;
        });
        EXPECT_EQ(focusOf(window), focused);
        EXPECT_EQ(windowText(focused), focusedText);
        EXPECT_EQ(selection(focused), (Selection{0, 9}));
        EXPECT_EQ(windowText(left), leftText);
    }

    std::optional<Process> app;
    HWND window = nullptr, single = nullptr, couple = nullptr;
};

TEST_P(Navigation, MovesBetweenTheTwoBoxesShowingTheAmountTyped) {
    const NavigationKey& k = GetParam();
    typeText(L"50000");
    waitUntil([&] { return windowText(single) == L"50000 .  "; }, "50000 typed into TSingle");

    pressKey(k.key, k.modifiers);
    expectFocusIn(couple, L"      .00", single, L"  50 000.00");

    pressKey(k.key, k.modifiers);
    expectFocusIn(single, L" 50000.00", couple, L"       0.00");
}

// With two tab stops, forwards and backwards both reach the other box.
INSTANTIATE_TEST_SUITE_P(Keys, Navigation,
                         testing::Values(NavigationKey{"Tab", VK_TAB, kNone},
                                         NavigationKey{"ShiftTab", VK_TAB, kShift},
                                         NavigationKey{"Enter", VK_RETURN, kNone}),
                         [](const testing::TestParamInfo<NavigationKey>& param) { return param.param.name; });

}  // namespace
