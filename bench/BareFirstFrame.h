#pragma once

// The bare side of a first-frame benchmark: the reply's bytes parsed with simdjson and the
// window's laid-out scene drawn with Cairo and Pango alone.

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <string>

#include "bench/BareScene.h"
#include "bench/RatioTiming.h"

// Mean seconds of one bare frame; the scene's item count as the "items_per_frame" counter.
inline double bareFirstFrame(benchmark::State& state, const platform::View& window, const std::string& text,
    double width, double height, double scale)
{
    Scene scene;
    collect(window, scene, height);
    simdjson::dom::parser parser;
    const double seconds = perRun(state, [&] {
        simdjson::dom::element root;
        auto error = parser.parse(text.data(), text.size(), true).get(root);
        benchmark::DoNotOptimize(error);
        bareRender(scene, width, height, scale);
    });
    state.counters["items_per_frame"] = double(scene.size());
    return seconds;
}
