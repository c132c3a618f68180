// The costs behind every text on the screen: STR of whole and decimal amounts, and PDOF2018 over
// every income 0..1000000 with its two status writes going through the kit to the headless bar.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "calculator/names.hpp"
#include "calculator/tax2018.hpp"
#include "kit/amount.hpp"
#include "kit/headless/headless.hpp"
#include "kit/kit.hpp"
#include "kit/kit_core.hpp"

namespace {

using kit::Amount;

void BM_StrWhole(benchmark::State& state) {
    std::int64_t v = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kit::STR(Amount::whole(v)));
        v = (v + 7919) % 1000001;
    }
}
BENCHMARK(BM_StrWhole);

void BM_StrDecimal(benchmark::State& state) {
    // Values such as the program shows: cents of 0..1000000 as doubles near two-decimal numbers.
    std::int64_t cents = 0;
    for (auto _ : state) {
        const double v = static_cast<double>(cents) / 100.0;
        benchmark::DoNotOptimize(kit::STR(Amount::decimal(v, 10, 2)));
        cents = (cents + 7919) % 100000001;
    }
}
BENCHMARK(BM_StrDecimal);

void BM_StrDecimalJustBelowAHalf(benchmark::State& state) {
    // The slow road of STR: g is 4 and the nines run to the 16th significant digit.
    const Amount a = Amount::decimal(2.675, 10, 2);
    for (auto _ : state) benchmark::DoNotOptimize(kit::STR(a));
}
BENCHMARK(BM_StrDecimalJustBelowAHalf);

void BM_Round2(benchmark::State& state) {
    const Amount fall = Amount::decimal(556.02, 10, 2);
    std::int64_t d = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kit::ROUND(fall * Amount::whole(d) / Amount::whole(41472), 2));
        d = (d + 1) % 41473;
    }
}
BENCHMARK(BM_Round2);

// A kit over the headless backend with the window "Main" and its four status items.
struct HeadlessMain {
    kit::headless::HeadlessPlatform platform;
    kit::Kit kit{platform};
    HeadlessMain() {
        kit::WindowDef window;
        window.name = names::Main;
        window.title = "bench";
        window.width = 600;
        window.height = 400;
        kit::DEFINEWINDOW(window);
        kit::STARTSTATUSBAR({});
        for (int i = 0; i < 4; ++i) kit::DEFINESTATUSBARITEM({});
        kit::ENDSTATUSBAR();
        kit::ENDWINDOW();
    }
};

void BM_Pdof2018Sweep(benchmark::State& state) {
    HeadlessMain main;
    constexpr std::int64_t kIncomes = 1000001;
    for (auto _ : state) {
        for (std::int64_t income = 0; income < kIncomes; ++income) {
            benchmark::DoNotOptimize(PDOF2018(Amount::whole(income)));
            if ((income & 1023) == 0) main.platform.statusWrites.clear();
        }
        main.platform.statusWrites.clear();
    }
    state.SetItemsProcessed(state.iterations() * kIncomes);
    state.counters["ns_per_income"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kIncomes),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Pdof2018Sweep)->Unit(benchmark::kMillisecond);

void BM_SetStatusItem(benchmark::State& state) {
    HeadlessMain main;
    const std::string text = "     10000";
    std::int64_t n = 0;
    for (auto _ : state) {
        kit::SETPROPERTY(names::Main, names::StatusBar, names::Item, 1, kit::Value{text});
        if ((++n & 1023) == 0) main.platform.statusWrites.clear();
    }
}
BENCHMARK(BM_SetStatusItem);

}  // namespace
