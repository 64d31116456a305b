#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>

#include "platform/graphics/Image.h"

namespace platform {

class Canvas;
class Layer;
class View;
class Window;

// Draws a layer tree as it is on screen now (presentation values): shadows (unblurred),
// backgrounds with rounded corners, contents by gravity, the owning view's drawRect,
// sublayers by zPosition and order, borders on top; masksToBounds clips what lies inside;
// opacity multiplies the alpha of the layer and everything in it (each part on its own:
// overlapping sublayers of a faded layer show through each other). The canvas is in the
// layer's space.
void renderLayer(Layer& layer, Canvas& canvas);

// The view and its subviews as an image of its bounds size at scale pixels per point,
// laid out first; the view's own transform and position are not applied. A frame as
// renderWindow's below.
std::shared_ptr<Image> renderView(View& view, double scale);
// A snapshot of the view as an opaque picture of its bounds at the screen's scale: what
// the view leaves uncovered is black, as in an opaque bitmap context.
std::shared_ptr<Image> snapshotView(View& view);
// The window at the given scale (0: the screen's). Frames come from buffers of the
// drawing thread: once every holder of a frame has let it go, its buffer serves a later
// frame of the same size.
// A frame drawn in a buffer that still shows this thread's last frame in it is drawn only
// where the layers' drawing changed (what a view draws itself in a way the platform does
// not know the changes of counts as changed every frame).
std::shared_ptr<Image> renderWindow(Window& window, double scale = 0);
// The device pixels the last frame of renderView or renderWindow on this thread drew: all
// of its pixels, or those of what changed since the frame its buffer showed.
long long lastFrameDrawnPixels();
// Rows of scroll views (their sublayers) that fill their bounds with an opaque background
// on whole pixels keep their drawn pictures, and frames copy them while nothing the rows
// draw changed; a row is kept once it stayed in view a few frames in a row. The pictures
// this thread keeps take at most the budget in bytes (least recently shown first out;
// 32 MB unless set) and go with their scroll views.
void setKeptPictureBudget(std::size_t bytes);
std::size_t keptPictureBudget();
std::size_t keptPictureBytes();
// The rows the last frame of this thread copied from their kept pictures.
int lastFrameKeptRows();
// A frame whose scroll view's content only moved by whole device pixels since the frame its
// buffer shows (the content's rows in the same places within their pixels) moves those
// pixels along and draws only what came into view and what changed; this counts the rows
// the last frame of this thread moved so.
int lastFrameMovedRows();
// Views of a class whose drawRect draws only within their bounds, from nothing but their
// bounds, what `digest` gives of them and, for a label, its own text settings: frames and
// kept rows drawn again then know when such a view changed. Any other view that draws
// itself is drawn again every frame.
void trustDrawingOf(const std::type_info& type, std::function<std::uint64_t(const View&)> digest);
// Whether every pixel of the picture is opaque, looked at once per change of its pixels
// (pictures asked about on this thread, as long as they live).
bool isOpaquePicture(const ImagePtr& picture);
// Every visible window over the screen bounds, lowest level first; a frame as above.
std::shared_ptr<Image> renderScreen(double scale = 0);

} // namespace platform
