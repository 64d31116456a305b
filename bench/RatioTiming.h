#pragma once

// How the ratio benchmarks time a side and print the client's time over the bare one.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <utility>
#include <vector>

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

// Mean seconds of one call of the body over `times` calls.
template <typename F> double secondsEach(int times, F&& body)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i)
        body();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / times;
}

// The middle value (of an even count, the mean of the two middle ones).
inline double medianOf(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Seconds a run of each side, the two timed in turn in rounds of `runs` runs a side, each
// the median of its rounds. A shared machine's speed can drift by half and more over seconds
// (every part of a run alike); sides timed one after the other each meet another stretch
// of it, sides in turn meet the same.
struct TurnSeconds {
    double client = 0;
    double bare = 0;
};
template <typename C, typename B> TurnSeconds inTurns(int rounds, int runs, C&& client, B&& bare)
{
    std::vector<double> clientRounds, bareRounds;
    for (int round = 0; round < rounds; ++round) {
        clientRounds.push_back(secondsEach(runs, client));
        bareRounds.push_back(secondsEach(runs, bare));
    }
    return {medianOf(std::move(clientRounds)), medianOf(std::move(bareRounds))};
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

// Mean seconds of one frame, for a body that draws `frames` frames a run.
template <typename F> double perFrame(benchmark::State& state, std::size_t frames, F&& body)
{
    return frames > 0 ? perRun(state, std::forward<F>(body)) / double(frames) : 0;
}

// The scrolling benchmarks' last run: the client's frame time and its ratio to the bare one.
inline void reportFrameRatio(benchmark::State& state, const char* what, double client, double bare)
{
    const double ratio = ratioOf(state, client, bare);
    state.counters["frame_ms"] = client * 1e3;
    std::printf("%s: client %.3f ms a frame, bare %.3f ms, ratio %.2f (a 60 Hz frame is 16.7 ms)\n", what,
        client * 1e3, bare * 1e3, ratio);
}
