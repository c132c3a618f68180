// The cost of a keystroke in a masked amount box: the change rule alone, and a whole number
// typed into a box over the headless edit field.
#include <benchmark/benchmark.h>

#include <memory>

#include "kit/headless/headless_edit.hpp"
#include "kit/masked_box.hpp"

namespace {

bool asciiDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

const kit::Pictures& amountPictures() {
    static const kit::Pictures pictures = kit::makePictures("999 999.99");
    return pictures;
}

// A digit typed in the middle of the integer places: one removal, no re-shaping beyond the one
// replacement.
void BM_ChangeRuleDigit(benchmark::State& state) {
    const kit::DigitTest isDigit = asciiDigit;
    for (auto _ : state)
        benchmark::DoNotOptimize(kit::applyChange(amountPictures(), u"50000  .  ", 5, isDigit));
}
BENCHMARK(BM_ChangeRuleDigit);

// A point typed into the integer places: the text is read and written again right-aligned,
// the deepest way through the rule.
void BM_ChangeRulePoint(benchmark::State& state) {
    const kit::DigitTest isDigit = asciiDigit;
    for (auto _ : state)
        benchmark::DoNotOptimize(kit::applyChange(amountPictures(), u"12.    .  ", 3, isDigit));
}
BENCHMARK(BM_ChangeRulePoint);

// "123456.78" typed over the selected text of a focused box, nine keystrokes each time.
void BM_TypeNumber(benchmark::State& state) {
    kit::MaskedBox box(amountPictures(), asciiDigit);
    auto peer = std::make_unique<kit::headless::HeadlessEdit>(box);
    kit::headless::HeadlessEdit& edit = *peer;
    box.attach(std::move(peer));
    edit.focus();
    for (auto _ : state) {
        edit.selectAll();
        edit.type(u"123456.78");
        benchmark::DoNotOptimize(edit.text());
    }
    state.SetItemsProcessed(state.iterations() * 9);
}
BENCHMARK(BM_TypeNumber);

}  // namespace
