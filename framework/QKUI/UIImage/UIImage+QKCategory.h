#pragma once

#include <memory>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/ContentMode.h"
#include "platform/graphics/ImageOps.h"

namespace platform {
class Canvas;
class Image;
} // namespace platform

// Drawing and resizing helpers for pictures (global free functions). Sizes of pictures
// are in points. The drawing functions draw into the current canvas
// (platform::currentCanvas(), the current image context) and do nothing without one.

// Where the picture lands when drawn into `rect` by `mode`: `rect` itself when the sizes
// are equal. The aspect modes pick their side by whether the picture is wider than tall
// (not by comparing ratios) and centre the result on whole points; the placing modes keep
// the picture's size; scale to fill and redraw give `rect`.
platform::Rect convertRect(
    const platform::Image& image, const platform::Rect& rect, platform::ContentMode mode);

// Draws the picture into the converted rectangle: the aspect modes unclipped (an
// aspect-fill picture spills over `rect`), every other mode clipped to `rect`.
void drawInRect(const platform::Image& image, const platform::Rect& rect, platform::ContentMode mode);
// The same with the corners rounded by `radius` (0: square corners); scale to fill when
// no mode is given.
void drawInRect(const platform::Image& image, const platform::Rect& rect, double radius,
    platform::ContentMode mode = platform::ContentMode::ScaleToFill);

// Adds a closed rounded rectangle to the canvas's path: from the middle of the right
// edge through the bottom right, bottom left, top left and top right corners. A radius of
// 0 or less adds the plain rectangle; one over half the shorter side is cut to it.
void addRoundedRectToPath(platform::Canvas& canvas, const platform::Rect& rect, double radius);

// The picture redrawn into a bitmap of width x height pixels at scale 1, stretched. With
// `rotate`, a picture stored turned (orientation down, left or right) is turned upright
// first; the other orientations are drawn as stored. Null when a side is not positive.
std::shared_ptr<platform::Image> transformWidth(const platform::Image& image, int width, int height,
    bool rotate, platform::ImageOrientation orientation = platform::ImageOrientation::Up);

// The picture stretched into a new picture of `size` points at scale 1 (null when the
// size is empty).
std::shared_ptr<platform::Image> imageScaleToSize(const platform::Image& image, platform::Size size);
