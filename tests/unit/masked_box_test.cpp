// The masked box over the headless edit field: the shared typing table, writes, and the edit
// field's own contract, which the box relies on.
#include "kit/masked_box.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kit/headless/headless_edit.hpp"
#include "tests/common/typing_cases.hpp"

namespace {

using kit::Amount;
using kit::headless::HeadlessEdit;

// The digit test handed to every box here accepts ASCII 0 to 9 only.
bool asciiDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// A box defined with the program's mask, its edit field at hand.
struct AmountBox {
    // The edit field is built with the box as its event receiver, then handed over to the box.
    // edit keeps a plain pointer taken before the move, so it stays valid only as long as box owns
    // the field.
    AmountBox() : box(kit::makePictures("999 999.99"), asciiDigit) {
        auto peer = std::make_unique<HeadlessEdit>(box);
        edit = peer.get();
        box.attach(std::move(peer));
    }
    kit::MaskedBox box;
    HeadlessEdit* edit = nullptr;
};

// Maps one step of the shared typing table onto one call. Write bypasses the field and goes
// through the box with two decimals, as the program does.
void run(AmountBox& b, const typing::Step& step) {
    switch (step.action) {
        case typing::Action::Focus:
            b.edit->focus();
            break;
        case typing::Action::Blur:
            b.edit->blur();
            break;
        case typing::Action::Type:
            b.edit->type(step.text);
            break;
        case typing::Action::Backspace:
            b.edit->backspace();
            break;
        case typing::Action::Delete:
            b.edit->del();
            break;
        case typing::Action::Paste:
            b.edit->paste(step.text);
            break;
        case typing::Action::Click:
            b.edit->click(step.position);
            break;
        case typing::Action::Select:
            b.edit->select(step.position, step.position + step.extent);
            break;
        case typing::Action::SelectAll:
            b.edit->selectAll();
            break;
        case typing::Action::CtrlA:
            b.edit->selectAllKey();
            break;
        case typing::Action::Write:
            b.box.write(Amount::decimal(step.number, 2));
            break;
    }
}

class MaskedTyping : public testing::TestWithParam<typing::Case> {};

TEST_P(MaskedTyping, ShowsAndReads) {
    const typing::Case& c = GetParam();
    AmountBox b;
    // A fresh box for each case, so no case depends on another; the caret compared below is the
    // selection's end.
    for (const typing::Step& step : c.steps) run(b, step);
    EXPECT_EQ(b.edit->text(), c.text);
    EXPECT_EQ(b.edit->selection().start, c.selectionStart);
    EXPECT_EQ(b.edit->selection().end, c.caret);
    EXPECT_EQ(b.box.value().toDouble(), c.value);
}

INSTANTIATE_TEST_SUITE_P(Masked, MaskedTyping, testing::ValuesIn(typing::cases()),
                         [](const testing::TestParamInfo<typing::Case>& param) {
                             return std::string(param.param.name);
                         });

TEST(MaskedBox, NeverFocusedReadsDecimalZero) {
    AmountBox b;
    const Amount value = b.box.value();
    EXPECT_EQ(value.kind(), Amount::Kind::Decimal);
    EXPECT_EQ(value.toDouble(), 0.0);
    // Width 6 and 2 decimals come from the mask's "999 999.99": six places before the point.
    EXPECT_EQ(value.width(), 6);
    EXPECT_EQ(value.decimals(), 2);
}

TEST(MaskedBox, ReadingChangesNothing) {
    AmountBox b;
    b.edit->focus();
    b.edit->type(u"12.5");
    b.edit->click(3);
    // The report count taken after the edits lets the last check show that value() fired no
    // change.
    const int reports = b.edit->changeReports;
    EXPECT_EQ(b.box.value().toDouble(), 12.5);
    EXPECT_EQ(b.edit->text(), u"    12.50");
    EXPECT_EQ(b.edit->selection().end, 3);
    EXPECT_EQ(b.edit->changeReports, reports);
}

TEST(MaskedBox, WritingTheValueItHoldsTouchesNothing) {
    AmountBox b;
    b.edit->focus();
    b.edit->type(u"50000");
    b.edit->select(1, 3);
    const int reports = b.edit->changeReports;
    // Writing 50000 over the typed "50000 .  " changes neither the text nor the selection from 1
    // to 3, and reports nothing.
    b.box.write(Amount::whole(50000));
    EXPECT_EQ(b.edit->text(), u"50000 .  ");
    EXPECT_EQ(b.edit->selection().start, 1);
    EXPECT_EQ(b.edit->selection().end, 3);
    EXPECT_EQ(b.edit->changeReports, reports);

    AmountBox fresh;
    fresh.box.write(Amount::whole(0));
    EXPECT_EQ(fresh.edit->text(), u"");
    EXPECT_EQ(fresh.edit->changeReports, 1);  // only the definition's own empty text
}

TEST(MaskedBox, WritingWhatNeedsMorePlaces) {
    AmountBox unfocused;
    unfocused.box.write(Amount::whole(1234567));
    // 1234567 needs seven places where the picture has six: an unfocused box shows asterisks,
    // which read back as 0.
    EXPECT_EQ(unfocused.edit->text(), u" *** ***.**");
    EXPECT_EQ(unfocused.box.value().toDouble(), 0.0);

    AmountBox focused;
    focused.edit->focus();
    focused.box.write(Amount::whole(1234567));
    // A focused box shows the empty edit shape instead, with the caret at 0.
    EXPECT_EQ(focused.edit->text(), u"      .  ");
    EXPECT_EQ(focused.edit->selection().end, 0);
}

TEST(MaskedBox, InitialValueShownThroughDisplayPicture) {
    kit::MaskedBox box(kit::makePictures("999 999.99"), asciiDigit);
    auto peer = std::make_unique<HeadlessEdit>(box);
    HeadlessEdit* edit = peer.get();
    box.attach(std::move(peer), Amount::whole(1000));
    // An initial value given to attach goes through the display picture, with the group space,
    // without focus.
    EXPECT_EQ(edit->text(), u"   1 000.00");
    EXPECT_FALSE(box.editing());
}

TEST(MaskedBox, EditingFlagFollowsTheFocus) {
    AmountBox b;
    EXPECT_FALSE(b.box.editing());
    b.edit->focus();
    EXPECT_TRUE(b.box.editing());
    b.edit->blur();
    EXPECT_FALSE(b.box.editing());
    // Not editing: a change the program makes is left as it is.
    b.edit->setText(u"abc");
    EXPECT_EQ(b.edit->text(), u"abc");
}

// ---- The headless field's contract, as the window system's edit field keeps it --------------

struct Recorder final : kit::EditEvents {
    // The logged hasFocus shows that the field already has the focus when onFocusIn runs and has
    // already lost it when onFocusOut runs.
    void onFocusIn() override { log += "in:" + std::string(edit->hasFocus() ? "1" : "0") + " "; }
    void onFocusOut() override { log += "out:" + std::string(edit->hasFocus() ? "1" : "0") + " "; }
    // The logged number is the caret, that is, the selection's end, at the time of the report.
    void onChange() override { log += "change:" + std::to_string(edit->selection().end) + " "; }
    HeadlessEdit* edit = nullptr;
    std::string log;
};

// events is declared before edit, so it exists when edit's constructor takes it; the body then
// links the recorder back to the field.
struct RecordedEdit {
    RecordedEdit() { events.edit = &edit; }
    Recorder events;
    HeadlessEdit edit{events};
};

TEST(MaskedHeadlessEdit, SetTextReportsInsideTheCallWithCaretAtStart) {
    RecordedEdit r;
    r.edit.setText(u"abc");
    r.edit.setSelection(1, -1);
    // Setting the same text again still reports, and it resets the selection to 0.
    r.edit.setText(u"abc");
    EXPECT_EQ(r.events.log, "change:0 change:0 ");
    EXPECT_EQ(r.edit.selection().start, 0);
    EXPECT_EQ(r.edit.selection().end, 0);
}

TEST(MaskedHeadlessEdit, UserEditsReplaceTheSelectionAndReportAfterIt) {
    RecordedEdit r;
    r.edit.type(u"x");  // no focus, no keystroke
    r.edit.focus();
    r.edit.type(u"ab\x01");  // the control character is a key, not text
    r.edit.select(0, 1);
    r.edit.type(u"Z");
    r.edit.click(2);
    r.edit.paste(u"12\r\n34");
    r.edit.backspace();
    r.edit.click(0);
    r.edit.backspace();  // nothing before the caret: no change
    r.edit.del();
    r.edit.blur();
    EXPECT_EQ(r.edit.text(), u"b1");
    // Trace: "a" and "b" report carets 1 and 2, and \x01 reports nothing. "Z" over "a" reports 1.
    // The paste keeps only "12" before the line break, giving "Zb12" and caret 4. The backspace
    // gives "Zb1" at 3, the delete at 0 gives "b1" at 0, and blur logs out:0.
    EXPECT_EQ(r.events.log, "in:1 change:1 change:2 change:1 change:4 change:3 change:0 out:0 ");
}

TEST(MaskedHeadlessEdit, SelectionEnds) {
    RecordedEdit r;
    r.edit.setText(u"12345");
    r.edit.setSelection(4, 1);  // reported lower end first, the caret at 1
    EXPECT_EQ(r.edit.selection().start, 1);
    EXPECT_EQ(r.edit.selection().end, 4);
    r.edit.setSelection(-1, -1);  // drops the selection, the caret stays
    EXPECT_EQ(r.edit.selection().start, 1);
    EXPECT_EQ(r.edit.selection().end, 1);
    r.edit.setSelection(2, 99);
    // An end past the text is clamped to its length, 5.
    EXPECT_EQ(r.edit.selection().end, 5);
}

}  // namespace
