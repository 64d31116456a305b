#include "platform/ui/Render.h"

#include <optional>

#include <algorithm>
#include <cmath>

#include "platform/device/Screen.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageOps.h"
#include "platform/ui/Application.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

void drawContent(Layer& layer, const LayerState& s, Canvas& canvas, bool withShadow = true);

// A layer's shadow: the shape of its shadow path or filled background, or else the alpha
// of what it draws (a clear label's text, a picture with holes), blurred by its radius.
void drawShadow(Layer& layer, const LayerState& s, Canvas& canvas)
{
    if (s.bounds.isEmpty()) return;
    if (s.shadowOpacity <= 0 || s.shadowColor.a <= 0) return;
    Color color = s.shadowColor.withAlpha(s.shadowColor.a * std::min(1.0, s.shadowOpacity));
    bool filled = s.backgroundColor && s.backgroundColor->a > 0;
    if (layer.shadowPath() || filled) {
        Rect shape = layer.shadowPath().value_or(s.bounds);
        double corner = layer.shadowPath() ? 0 : s.cornerRadius;
        if (s.shadowRadius <= 0) { // a sharp shadow needs no offscreen pass
            canvas.save();
            canvas.beginPath();
            canvas.addRoundedRect(shape.offset(s.shadowOffset.width, s.shadowOffset.height), corner);
            canvas.setFillColor(color);
            canvas.fillPath();
            canvas.restore();
            return;
        }
        drawShadowOf(canvas, shape, s.shadowOffset, color, s.shadowRadius, [&](Canvas& c) {
            c.beginPath();
            c.addRoundedRect(shape, corner);
            c.setFillColor(Color::black());
            c.fillPath();
        });
        return;
    }
    // Only what is drawn within the bounds casts.
    drawShadowOf(canvas, s.bounds, s.shadowOffset, color, s.shadowRadius,
        [&](Canvas& c) { drawContent(layer, s, c, false); });
}

void drawGradient(const LayerState& s, Canvas& canvas)
{
    Gradient gradient;
    const auto& colors = s.colors;
    const auto& locations = s.locations;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const double even = colors.size() > 1 ? double(i) / double(colors.size() - 1) : 0;
        gradient.stops.push_back({i < locations.size() ? locations[i] : even, colors[i]});
    }
    const auto at = [&](Point unit) {
        return Point {s.bounds.origin.x + unit.x * s.bounds.size.width,
            s.bounds.origin.y + unit.y * s.bounds.size.height};
    };
    canvas.save();
    canvas.beginPath();
    canvas.addRoundedRect(s.bounds, s.cornerRadius);
    canvas.clip();
    canvas.drawLinearGradient(gradient, at(s.startPoint), at(s.endPoint));
    canvas.restore();
}

void drawUnmasked(Layer& layer, const LayerState& s, Canvas& canvas, bool withShadow);

// Most pixels a mask's picture has on a side: a huge mask is drawn coarser, not at all
// sizes.
constexpr double maskPixelLimit = 4096;

// A layer with a mask draws only where the mask does, as much as the mask's alpha there.
void drawContent(Layer& layer, const LayerState& s, Canvas& canvas, bool withShadow)
{
    const auto& mask = layer.mask();
    if (!mask) {
        drawUnmasked(layer, s, canvas, withShadow);
        return;
    }
    const LayerState m = mask->presentation();
    const Point corner = s.bounds.origin; // masks are placed from the bounds' top-left
    if (const auto* shape = dynamic_cast<const ShapeLayer*>(mask.get())) {
        // A shape keeps what its path covers: a clip, sharp at any scale.
        if (!shape->path()) {
            drawUnmasked(layer, s, canvas, withShadow);
            return;
        }
        RoundedRectPath path = *shape->path();
        const Rect frame = m.frame();
        path.rect = path.rect.offset(corner.x + frame.origin.x, corner.y + frame.origin.y);
        canvas.save();
        canvas.beginPath();
        addRoundedRectPath(canvas, path);
        canvas.clip();
        drawUnmasked(layer, s, canvas, withShadow);
        canvas.restore();
        return;
    }
    // Any other mask is drawn as a picture of its frame, at the pixels per point the
    // layer is drawn at, and its alpha clips the layer drawn as one group.
    if (mask->isHidden() || m.opacity <= 0) return;
    const Rect area = m.frame().offset(corner.x, corner.y);
    const AffineTransform t = canvas.transform();
    double pixels = canvas.scale() * std::sqrt(std::abs(t.a * t.d - t.b * t.c));
    if (!std::isfinite(pixels) || pixels <= 0 || !std::isfinite(area.size.width)
        || !std::isfinite(area.size.height) || area.isEmpty())
        return;
    pixels = std::min(pixels, maskPixelLimit / std::max(area.size.width, area.size.height));
    Canvas alpha(area.size, pixels);
    if (!alpha.isValid()) return;
    alpha.translate(corner.x - area.origin.x, corner.y - area.origin.y);
    alpha.concat(m.transformToSuperlayer());
    if (m.opacity < 1) alpha.setAlpha(m.opacity);
    drawContent(*mask, m, alpha, true);
    const auto picture = alpha.image();
    if (!picture) return;
    canvas.save();
    canvas.clipToMask(area, *picture);
    canvas.beginTransparencyLayer();
    drawUnmasked(layer, s, canvas, withShadow);
    canvas.endTransparencyLayer();
    canvas.restore();
}

void drawUnmasked(Layer& layer, const LayerState& s, Canvas& canvas, bool withShadow)
{
    if (withShadow) drawShadow(layer, s, canvas);
    if (s.backgroundColor && s.backgroundColor->a > 0) {
        canvas.beginPath();
        canvas.addRoundedRect(s.bounds, s.cornerRadius);
        canvas.setFillColor(*s.backgroundColor);
        canvas.fillPath();
    }
    if (!s.colors.empty() && dynamic_cast<GradientLayer*>(&layer)) drawGradient(s, canvas);
    canvas.save();
    if (layer.masksToBounds()) {
        canvas.beginPath();
        canvas.addRoundedRect(s.bounds, s.cornerRadius);
        canvas.clip();
    }
    if (const auto& image = layer.contents()) canvas.drawImage(*image, s.bounds, layer.contentsGravity());
    if (View* view = layer.owningView()) {
        canvas.save();
        pushCanvas(&canvas);
        view->drawRect(canvas, s.bounds);
        popCanvas();
        canvas.restore();
    }
    std::vector<Layer*> sublayers;
    for (const auto& sub : layer.sublayers())
        sublayers.push_back(sub.get());
    std::stable_sort(sublayers.begin(), sublayers.end(),
        [](const Layer* a, const Layer* b) { return a->zPosition() < b->zPosition(); });
    for (Layer* sub : sublayers) {
        if (sub->isHidden()) continue;
        LayerState state = sub->presentation();
        if (state.opacity <= 0) continue;
        canvas.save();
        canvas.concat(state.transformToSuperlayer());
        if (state.opacity < 1) canvas.setAlpha(canvas.alpha() * state.opacity);
        drawContent(*sub, state, canvas);
        canvas.restore();
    }
    canvas.restore();
    if (s.borderWidth > 0 && s.borderColor.a > 0) {
        double w = s.borderWidth;
        canvas.beginPath();
        canvas.addRoundedRect(s.bounds.inset(w / 2, w / 2).isNull() ? s.bounds : s.bounds.inset(w / 2, w / 2),
            std::max(0.0, s.cornerRadius - w / 2));
        canvas.setStrokeColor(s.borderColor);
        canvas.setLineWidth(w);
        canvas.strokePath();
    }
}

} // namespace

void renderLayer(Layer& layer, Canvas& canvas)
{
    if (layer.isHidden()) return;
    LayerState state = layer.presentation();
    if (state.opacity <= 0) return;
    canvas.save();
    if (state.opacity < 1) canvas.setAlpha(canvas.alpha() * state.opacity);
    drawContent(layer, state, canvas);
    canvas.restore();
}

namespace {

// The buffers of the windows and screens drawn on this thread, frame after frame.
FrameBuffers& frameBuffers()
{
    thread_local FrameBuffers buffers;
    return buffers;
}

// Whether the view's own background, drawn first, covers every pixel of its bounds at
// `scale` with an opaque colour: then nothing of what the buffer held shows.
bool paintsEveryPixelOpaque(View& view, double scale)
{
    const Layer& layer = *view.layer();
    const LayerState s = layer.presentation();
    if (layer.mask()) return false;
    // A pattern's picture may have see-through pixels.
    if (!s.backgroundColor || s.backgroundColor->a < 1 || s.backgroundColor->isPattern() || s.cornerRadius > 0
        || s.opacity < 1)
        return false;
    const Rect bounds = view.bounds();
    const auto whole = [scale](double v) { return v * scale == std::floor(v * scale); };
    return s.bounds == bounds && whole(bounds.size.width) && whole(bounds.size.height);
}

// The view's bounds drawn on a canvas, over a background when one is given; a frame (of
// a window or a view drawn again and again) is drawn in a buffer of the frame pool.
std::shared_ptr<Image> drawView(View& view, double scale, std::optional<Color> background, bool frame = false)
{
    view.layoutIfNeeded();
    Rect bounds = view.bounds();
    scale = scale > 0 ? scale : 1;
    std::optional<Canvas> made;
    if (frame)
        made.emplace(bounds.size, scale, frameBuffers(), !background && paintsEveryPixelOpaque(view, scale));
    else
        made.emplace(bounds.size, scale);
    Canvas& canvas = *made;
    if (!canvas.isValid()) return nullptr;
    if (background) canvas.fillAll(*background);
    canvas.translate(-bounds.origin.x, -bounds.origin.y);
    // The view is drawn even when hidden: it was asked for.
    bool hidden = view.layer()->isHidden();
    view.layer()->setHidden(false);
    renderLayer(*view.layer(), canvas);
    view.layer()->setHidden(hidden);
    return canvas.image();
}

} // namespace

std::shared_ptr<Image> renderView(View& view, double scale)
{
    return drawView(view, scale, std::nullopt, true);
}

std::shared_ptr<Image> snapshotView(View& view)
{
    return drawView(view, screen().scale, Color::black());
}

std::shared_ptr<Image> renderWindow(Window& window, double scale)
{
    return drawView(window, scale > 0 ? scale : screen().scale, std::nullopt, true);
}

std::shared_ptr<Image> renderScreen(double scale)
{
    if (scale <= 0) scale = screen().scale;
    Rect bounds = screenBounds();
    Canvas canvas(bounds.size, scale, frameBuffers());
    if (!canvas.isValid()) return nullptr;
    for (const auto& window : Application::sharedApplication().windows()) {
        window->layoutIfNeeded();
        LayerState state = window->layer()->presentation();
        canvas.save();
        canvas.concat(state.transformToSuperlayer());
        renderLayer(*window->layer(), canvas);
        canvas.restore();
    }
    return canvas.image();
}

} // namespace platform
