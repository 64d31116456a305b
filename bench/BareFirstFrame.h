#pragma once

// The bare side of a first-frame benchmark: the reply's bytes parsed with simdjson and the
// window's laid-out scene drawn with Cairo and Pango alone.

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <cstddef>
#include <string>

#include "bench/BareScene.h"
#include "bench/RatioTiming.h"

// One bare frame a call: the window's scene is collected once, each call parses the reply
// and draws the scene.
class BareFirstFrame {
public:
    BareFirstFrame(
        const platform::View& window, const std::string& text, double width, double height, double scale)
        : text_(text)
        , width_(width)
        , height_(height)
        , scale_(scale)
    {
        collect(window, scene_, height);
    }
    void operator()()
    {
        simdjson::dom::element root;
        auto error = parser_.parse(text_.data(), text_.size(), true).get(root);
        benchmark::DoNotOptimize(error);
        bareRender(scene_, width_, height_, scale_);
    }
    std::size_t items() const { return scene_.size(); }

private:
    Scene scene_;
    simdjson::dom::parser parser_;
    std::string text_;
    double width_, height_, scale_;
};

// Mean seconds of one bare frame; the scene's item count as the "items_per_frame" counter.
inline double bareFirstFrame(benchmark::State& state, const platform::View& window, const std::string& text,
    double width, double height, double scale)
{
    BareFirstFrame bare(window, text, width, height, scale);
    const double seconds = perRun(state, bare);
    state.counters["items_per_frame"] = double(bare.items());
    return seconds;
}
