#pragma once

#include "platform/foundation/Geometry.h"

namespace platform {

// How a picture is placed in a rectangle of another size (the platform's view content
// modes, in their order).
enum class ContentMode {
    ScaleToFill,
    ScaleAspectFit,
    ScaleAspectFill,
    Redraw,
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};

// Where content of `contentSize` lands in `bounds`: the aspect modes compare the aspect
// ratios and centre the result (an aspect-fill result spills over the bounds); the
// placing modes keep the content size; scale to fill and redraw give the bounds.
Rect rectForContentMode(ContentMode mode, Size contentSize, const Rect& bounds);

} // namespace platform
