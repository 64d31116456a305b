#pragma once

// How the web benchmarks time one side (the client's or a bare web view's): a Side that
// the benchmark makes once and whose run() is one timed step.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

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

// Two sides loaded in turns, so a change of the machine's load while the benchmark runs
// falls on both alike: a Pair has `client` and `bare` members whose run() is one timed
// step and settle() lets the step's after-work end untimed (nothing of one side's step
// runs while the other's is timed). Every step of either side is kept.
struct TurnSamples {
    std::vector<double> client, bare; // seconds of each step
    std::vector<double> clientCpu, bareCpu; // CPU seconds of this process (all its threads) in each step
};

inline double processCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// One benchmark of the pair: each iteration runs a step of the client's side, then one of
// the bare side, so each step follows one of the other side (back-to-back steps of one
// side would meet the last step's after-work in the engine), and is timed (manual time)
// by the client's step or the bare one; the counter is that side's median step of this
// benchmark.
template <typename Pair>
void timeInTurns(
    benchmark::State& state, Pair& pair, bool clientTimed, TurnSamples& samples, const WebSideTiming& timing)
{
    auto step = [&](auto& side, std::vector<double>& cpu) {
        const double cpuStart = processCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        side.run();
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        cpu.push_back((processCpuSeconds() - cpuStart) / timing.callsPerRun);
        side.settle();
        return spent.count();
    };
    std::vector<double> own;
    for (auto _ : state) {
        const double client = step(pair.client, samples.clientCpu);
        const double bare = step(pair.bare, samples.bareCpu);
        samples.client.push_back(client / timing.callsPerRun);
        samples.bare.push_back(bare / timing.callsPerRun);
        own.push_back((clientTimed ? client : bare) / timing.callsPerRun);
        state.SetIterationTime(clientTimed ? client : bare);
    }
    state.counters[timing.counter] = medianOf(own) * timing.scale;
}
