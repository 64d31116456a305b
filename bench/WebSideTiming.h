#pragma once

// How the web benchmarks time one side (the client's or a bare web view's): a Side that
// the benchmark makes once and whose run() is one timed step.

#include <benchmark/benchmark.h>

#include "bench/RatioTiming.h"
#include "platform/ui/WebView.h"
#include "tests/support/Display.h"

struct WebSideTiming {
    const char* counter; // the per-step counter
    double scale = 1e3; // seconds to the counter's unit
    double callsPerRun = 1; // the mean is of one call when a run makes several
    bool warmUp = false; // one untimed run first (the engine's first start)
};

// The mean seconds of one call into `seconds` and the counter; the benchmark is skipped
// without an X server or the web engine.
template <typename Side> void timeWebSide(benchmark::State& state, double& seconds, const WebSideTiming& timing)
{
    if (!ensureDisplay() || !platform::WebView::isAvailable()) {
        state.SkipWithError("needs an X server");
        return;
    }
    Side side;
    if (timing.warmUp) side.run();
    seconds = perRun(state, [&] { side.run(); }) / timing.callsPerRun;
    state.counters[timing.counter] = seconds * timing.scale;
}
