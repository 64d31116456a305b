#pragma once
// What a window shows of a drawn frame: its drawing form, the premultiplied pixels the
// desktop window copies, as the bare sides keep their Cairo surfaces. Reading the frame as
// RGBA bytes would add a conversion only encoders and pixel checks need.
#include <benchmark/benchmark.h>

#include <utility>

#include "platform/graphics/Image.h"

inline void useShownFrame(const platform::Image& frame)
{
    benchmark::DoNotOptimize(std::as_const(frame).premultipliedPixels());
}
