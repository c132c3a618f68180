// Names in a control address: window and control names are compared as given, case aside; only
// property and method names lose their leading and trailing blanks.
#include <functional>

#include "kit_fixture.hpp"

namespace {

class Names : public KitTest {};

TEST_F(Names, AWindowOrControlNameWithBlanksIsNotDefined) {
    startProgram();
    struct Row {
        std::function<void()> call;
        const char* message;
    };
    const Row rows[] = {
        {[] { kit::SETPROPERTY(" Main ", "LSingla", "Value", std::string("1")); },
         "Control: LSingla Of  Main  Not defined. Program Terminated"},
        {[] { kit::GETPROPERTY("Main", "TSingle ", "Value"); },
         "Control: TSingle  Of Main Not defined. Program Terminated"},
        {[] { kit::SETPROPERTY("main", " StatusBar", "Item", 1, std::string()); },
         "Control:  StatusBar Of main Not defined. Program Terminated"},
        {[] { kit::DOMETHOD(" Main", "Center"); }, "Window:  Main is not defined. Program terminated"},
    };
    for (const Row& row : rows) {
        // Cleared before each row so that the size check below counts only the box raised by this
        // row's call.
        platform.boxes.clear();
        // A nonzero exit code shows the call took the failure path instead of matching the name
        // once its blanks were dropped.
        EXPECT_NE(exitCodeOf(row.call), 0) << row.message;
        ASSERT_EQ(platform.boxes.size(), 1u) << row.message;
        // The expected message need only appear within the box text, with the names' blanks kept
        // as given.
        EXPECT_NE(platform.boxes[0].text.find(row.message), std::string::npos) << platform.boxes[0].text;
    }
}

TEST_F(Names, AMethodNameIsTrimmedAndCaseDoesNotMatter) {
    startProgram();
    // Moved away first so the coordinates checked below can only come from the centring call.
    main().move(0, 0);
    kit::DOMETHOD("MAIN", " center ");
    EXPECT_EQ(main().x, 483);
    EXPECT_EQ(main().y, 184);
    // A leading-blank name on another method also works: exit code 0 and no box.
    EXPECT_EQ(exitCodeOf([] { kit::DOMETHOD("main", "  Release"); }), 0);
    EXPECT_TRUE(platform.boxes.empty());
}

}  // namespace
