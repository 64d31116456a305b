#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/graphics/Image.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

// Whether the window's picture shows the colour (0xRRGGBB, within tolerance in each
// channel) at a point of the window, in points.
inline bool pixelNear(const platform::Image& picture, const platform::Window& window, platform::Point point,
    std::uint32_t rgb, int tolerance = 8)
{
    const double scale = picture.width() / window.bounds().size.width;
    const auto p = picture.pixel(int(point.x * scale), int(point.y * scale));
    return std::abs(p.r - int(rgb >> 16 & 0xFF)) <= tolerance && std::abs(p.g - int(rgb >> 8 & 0xFF)) <= tolerance
        && std::abs(p.b - int(rgb & 0xFF)) <= tolerance;
}

// The same inside a view, 4 points from its left edge at half its height: a button's or a
// bar's fill, clear of a centred title.
inline bool viewFillNear(const platform::Image& picture, const platform::Window& window, const platform::View& view,
    std::uint32_t rgb, int tolerance = 8)
{
    const platform::Rect frame = view.convertRectToView(view.bounds(), &window);
    return pixelNear(picture, window, {frame.origin.x + 4, frame.origin.y + frame.size.height / 2}, rgb, tolerance);
}
