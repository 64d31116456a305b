#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/ContentMode.h"
#include "platform/graphics/Image.h"

typedef struct _cairo cairo_t;

namespace platform {

enum class FillRule { NonZero, EvenOdd };
enum class LineCap { Butt, Round, Square };
enum class LineJoin { Miter, Round, Bevel };

// The platform's blend modes. The separable and non-separable ones and the Porter-Duff
// ones map to Cairo operators of the same formula; PlusDarker has none and draws as
// Darken.
enum class BlendMode {
    Normal,
    Multiply,
    Screen,
    Overlay,
    Darken,
    Lighten,
    ColorDodge,
    ColorBurn,
    SoftLight,
    HardLight,
    Difference,
    Exclusion,
    Hue,
    Saturation,
    Color,
    Luminosity,
    Clear,
    Copy,
    SourceIn,
    SourceOut,
    SourceAtop,
    DestinationOver,
    DestinationIn,
    DestinationOut,
    DestinationAtop,
    XOR,
    PlusDarker,
    PlusLighter,
};

struct GradientStop {
    double location = 0; // 0...1 along the gradient
    platform::Color color;
};

struct Gradient {
    std::vector<GradientStop> stops;
    // Colours spaced evenly from 0 to 1.
    static Gradient make(std::vector<platform::Color> colors);
};

// A drawing context over an Image. Coordinates are points with the origin at the top
// left and y growing downwards; one point is image.scale() pixels. Drawing happens in a
// premultiplied buffer of Cairo; the image's straight-alpha pixels are brought up to date
// by flush(), image() and the destructor (pixels nothing touched keep their exact value).
// A canvas made with a size draws in the new image's own buffer: its pixels are straight
// after a flush until the next drawing.
//
// Paths, fills, strokes, clips, gradients and pictures work as on the platform: the
// current path is not part of the saved state and each fill, stroke or clip consumes it.
// Shadows are not drawn yet. The Porter-Duff modes that clear outside the source
// (source in/out, destination in/atop) are limited to the shape for fills, rectangles
// and pictures; a stroke with them affects the whole clip, as in Cairo.
class Canvas {
public:
    // Draws onto the image (null: the canvas draws into nothing and every call is a no-op).
    explicit Canvas(ImagePtr target);
    // A new transparent image of `size` points at `scale` pixels per point (sides
    // rounded up to whole pixels).
    Canvas(Size size, double scale);
    // The same, in an image of the pool that nobody else holds any more, made transparent
    // again, when one has that pixel size and scale; else in a new image the pool keeps.
    // With `overwritten` the caller paints every pixel opaque first, so a reused image
    // is not cleared: it holds its last frame until then.
    Canvas(Size size, double scale, class FrameBuffers& pool, bool overwritten = false);
    // The same, where `keepsFrame` tells of the reused image whether its last frame is
    // taken as it stands (the caller draws over what changed) instead of being cleared.
    Canvas(Size size, double scale, class FrameBuffers& pool,
        const std::function<bool(const Image&)>& keepsFrame);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool isValid() const;
    Size size() const; // points
    double scale() const;
    void flush();
    // The target, brought up to date.
    ImagePtr image();

    // Graphics state: transform, clip, colours, line style, alpha, blend mode, masks.
    void save();
    void restore();

    // Each applies to what is drawn after it, before the transform already there.
    void translate(double dx, double dy);
    void scaleBy(double sx, double sy);
    void rotate(double angle); // radians, clockwise on screen
    void concat(const AffineTransform& transform);
    // User space to the canvas's points.
    AffineTransform transform() const;
    void setTransform(const AffineTransform& transform);

    // Path building, in user space.
    void beginPath();
    void moveTo(Point p);
    void lineTo(Point p);
    void curveTo(Point control1, Point control2, Point end);
    void quadCurveTo(Point control, Point end);
    void closePath();
    void addRect(const Rect& rect);
    // Corners of one radius, clamped to half the shorter side; 0 gives the plain rectangle.
    void addRoundedRect(const Rect& rect, double radius);
    // An arc around `center` from `startAngle` to `endAngle` (radians, 0 along +x,
    // growing clockwise on screen); `clockwise` as seen on screen. A line joins the
    // current point to the arc's start.
    void addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise);
    // The tangent arc: a line from the current point towards `corner`, then an arc of the
    // radius that touches both that line and the line from `corner` to `toward`. Without a
    // current point the path starts at `corner`; a zero radius or points in one line give
    // the line to `corner` alone.
    void addArcToPoint(Point corner, Point toward, double radius);
    void addEllipse(const Rect& rect);
    bool hasCurrentPoint() const;
    Point currentPoint() const;

    void fillPath(FillRule rule = FillRule::NonZero);
    void strokePath();
    void clip(FillRule rule = FillRule::NonZero);
    void clipToRect(const Rect& rect);
    // Later drawing is limited by the alpha of `mask` stretched over `rect`, multiplied
    // with earlier masks of the state.
    void clipToMask(const Rect& rect, const Image& mask);
    // The clip's bounding box in user space.
    Rect clipBoundingBox() const;

    void fillRect(const Rect& rect);
    void fillRect(const Rect& rect, platform::Color color);
    void strokeRect(const Rect& rect);
    // Transparent black in the rectangle, whatever the blend mode.
    void clearRect(const Rect& rect);
    void fillEllipse(const Rect& rect);
    void strokeEllipse(const Rect& rect);
    // Everything inside the clip.
    void fillAll(platform::Color color);

    void setFillColor(platform::Color color);
    void setStrokeColor(platform::Color color);
    platform::Color fillColor() const;
    platform::Color strokeColor() const;
    void setLineWidth(double width);
    void setLineCap(LineCap cap);
    void setLineJoin(LineJoin join);
    void setMiterLimit(double limit);
    // Dash lengths alternate on and off; an empty list draws solid lines.
    void setLineDash(double phase, const std::vector<double>& lengths);
    void setAlpha(double alpha); // multiplies everything drawn, 0...1
    double alpha() const;
    void setBlendMode(BlendMode mode);
    BlendMode blendMode() const;
    void setShouldAntialias(bool antialias);

    // Gradients paint the whole clip; `extend` carries the end colours on beyond the ends.
    void drawLinearGradient(const Gradient& gradient, Point start, Point end, bool extend = true);
    void drawRadialGradient(const Gradient& gradient, Point startCenter, double startRadius, Point endCenter,
        double endRadius, bool extend = true);

    // The picture stretched over the rectangle (nine-sliced when it is resizable).
    void drawImage(const Image& image, const Rect& rect);
    // The picture placed by the content mode; not clipped to the rectangle.
    void drawImage(const Image& image, const Rect& rect, ContentMode mode);
    // Nine-slice: the corners (insets in the picture's points) keep their size, the edges
    // stretch or tile along one direction, the middle along both. Caps larger than the
    // rectangle shrink in proportion.
    void drawImage(const Image& image, const Rect& rect, const EdgeInsets& capInsets,
        ResizingMode mode = ResizingMode::Stretch);

    // Draws into an empty layer that is then composited with the alpha, blend mode and
    // masks of the state at begin; inside, those start again at their defaults.
    void beginTransparencyLayer();
    void endTransparencyLayer();

    // For drawing code of the graphics library (text): runs `draw` on the Cairo context
    // with the fill colour as source, composited with the state's alpha, blend mode and
    // masks.
    void drawWithContext(const std::function<void(cairo_t*)>& draw);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// The images of frames drawn one after another at one size: a frame its user has let go
// is drawn again, which spares a buffer of some megabytes, its page faults and its
// unmapping each frame. Not shared between threads.
class FrameBuffers {
public:
    explicit FrameBuffers(std::size_t count = 2)
        : images_(count)
    {
    }

private:
    friend class Canvas;
    std::vector<ImagePtr> images_;
};

// The current canvas of drawing code (the platform's current graphics context): a stack
// per thread.
Canvas* currentCanvas();
void pushCanvas(Canvas* canvas);
void popCanvas();

// An image context as the platform has it: begin pushes a new canvas of `size` points
// (transparent; an opaque one starts black), imageFromCurrentImageContext gives a copy of
// what is drawn so far (nullptr without an image context), end pops it. A scale of 0
// or less means 1.
void beginImageContext(Size size, bool opaque, double scale);
ImagePtr imageFromCurrentImageContext();
void endImageContext();

} // namespace platform
