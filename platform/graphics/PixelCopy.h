#pragma once

namespace platform {

class Canvas;
class Image;

// The picture's pixels onto the canvas's device pixels from (x, y) on, one for one,
// composited as the canvas draws (its clip, alpha, blend mode): an opaque picture is copied
// as it is, whatever the canvas's transform.
void drawPixelsAt(Canvas& canvas, const Image& picture, int x, int y);

// The same for a picture the caller knows to be opaque in every pixel that lands on the
// canvas (within its bounds and clip): where the canvas blends normally its pixels are then
// copied, not blended, which gives the same pixels without reading the canvas's.
void drawOpaquePixelsAt(Canvas& canvas, const Image& picture, int x, int y);

// Within the box x0..x1, y0..y1 of the canvas's device pixels, each pixel whose pixel
// (dx, dy) before it lies in the box takes that one's value (as it was before the move);
// the others keep theirs. Nothing is blended: a scroll of drawn pixels.
void movePixels(Canvas& canvas, int x0, int y0, int x1, int y1, int dx, int dy);

} // namespace platform
