#pragma once

// The bare side of a list's first frame: the same reply parsed with simdjson and the same
// scene drawn with Cairo and Pango alone. Times it and counts the items drawn.
#include <benchmark/benchmark.h>

#include <string>

#include <simdjson.h>

#include "bench/BareScene.h"
#include "bench/RatioTiming.h"

inline double bareFirstFrame(benchmark::State& state, const platform::View& root, const std::string& reply,
    double width, double height, double scale)
{
    Scene scene;
    collect(root, scene, height);
    simdjson::dom::parser parser;
    const double seconds = perRun(state, [&] {
        simdjson::dom::element document;
        auto error = parser.parse(reply.data(), reply.size(), true).get(document);
        benchmark::DoNotOptimize(error);
        bareRender(scene, width, height, scale);
    });
    state.counters["items_per_frame"] = double(scene.size());
    return seconds;
}
