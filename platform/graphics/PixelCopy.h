#pragma once

namespace platform {

class Canvas;
class Image;

// The picture's pixels onto the canvas's device pixels from (x, y) on, one for one,
// composited as the canvas draws (its clip, alpha, blend mode): an opaque picture is copied
// as it is, whatever the canvas's transform.
void drawPixelsAt(Canvas& canvas, const Image& picture, int x, int y);

} // namespace platform
