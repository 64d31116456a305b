#pragma once

// How the ratio benchmarks time a side and print the client's time over the bare one.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

// Mean seconds of one run of the body, over the benchmark's iterations; for the ratio
// benchmarks that compare two sides.
template <typename F> double perRun(benchmark::State& state, F&& body)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        body();
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    return state.iterations() > 0 ? spent.count() / double(state.iterations()) : 0;
}

// The ratio benchmark's own run: the client's mean time over the bare one, as its counter.
inline double ratioOf(benchmark::State& state, double client, double bare)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(client);
    const double ratio = bare > 0 ? client / bare : 0;
    state.counters["ratio"] = ratio;
    return ratio;
}

// The ratio benchmark's body: the ratio as a counter and a printed line.
inline void reportRatio(benchmark::State& state, const char* what, double client, double bare, double target = 2)
{
    const double ratio = ratioOf(state, client, bare);
    std::printf(
        "%s: client %.3f ms, bare %.3f ms, ratio %.2f (target %g)\n", what, client * 1e3, bare * 1e3, ratio, target);
}

// The line a ratio benchmark prints, for sides timed in their own unit:
// "<what>: <client> 1.0 <unit>, <bare> 2.0 <unit>, ratio 0.50<tail>".
struct RatioLine {
    const char* what;
    const char* client = "client";
    const char* bare = "bare";
    double scale = 1e3; // seconds to the unit
    const char* unit = "ms";
    const char* tail = "";
};

inline void reportRatio(benchmark::State& state, const RatioLine& line, double client, double bare)
{
    const double ratio = ratioOf(state, client, bare);
    std::printf("%s: %s %.1f %s, %s %.1f %s, ratio %.2f%s\n", line.what, line.client, client * line.scale, line.unit,
        line.bare, bare * line.scale, line.unit, ratio, line.tail);
}
