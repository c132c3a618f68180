// The compute command end to end over the headless window system: two box readings, the scale,
// the status and label writes, as a click on the compute button runs them.
#include <benchmark/benchmark.h>

#include "calculator/commands.hpp"
#include "calculator/main_window.hpp"
#include "kit/headless/headless.hpp"
#include "kit/kit_core.hpp"

namespace {

void BM_WyliczEndToEnd(benchmark::State& state) {
    kit::headless::HeadlessPlatform platform;
    kit::Kit kit{platform};
    MAIN();
    platform.window()->edits.at(0)->type(u"50000");
    for (auto _ : state) {
        WYLICZ();
        // The headless bar logs every write; keep the log from growing through the run.
        if (platform.statusWrites.size() > 4096) platform.statusWrites.clear();
    }
}
BENCHMARK(BM_WyliczEndToEnd);

}  // namespace
