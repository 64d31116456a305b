/*
 * Works out a layer's geometry from its stored values and gives animations access to those values
 * by name. The frame and the point conversions derive from transformToSuperlayer(); setFrame()
 * solves the other way, for bounds size and position. valueForKeyPath() and setValueForKeyPath()
 * carry a property out and in as an AnimatedValue, and interpolate() blends two of them. Their key
 * lists and value types must stay in step, or a value read under a key can't be written back.
 */
#include "platform/ui/LayerState.h"

#include <cmath>
#include <numbers>

namespace platform {

namespace {

// A transform as separate parts: scale first, then rotation by angle in radians, then translation.
// Skew has no field, so it doesn't survive decompose() and compose().
struct Decomposed {
    double tx, ty, angle, sx, sy;
};

Decomposed decompose(const AffineTransform& t)
{
    double sx = std::hypot(t.a, t.b);
    double angle = std::atan2(t.b, t.a);
    // The determinant keeps the sign, so a mirrored transform shows up in sy while sx stays
    // positive: a = -1, d = 1 gives sx 1, angle pi, sy -1, which compose() turns back into the
    // same matrix. With sx 0 the division is impossible and the plain length of (c, d) is used.
    double sy = sx == 0 ? std::hypot(t.c, t.d) : (t.a * t.d - t.b * t.c) / sx;
    return {t.tx, t.ty, angle, sx, sy};
}

AffineTransform compose(const Decomposed& d)
{
    AffineTransform t = AffineTransform::makeScale(d.sx, d.sy).concat(AffineTransform::makeRotation(d.angle));
    t.tx = d.tx;
    t.ty = d.ty;
    return t;
}

// A t outside 0 to 1 extrapolates: from 10 to 20, t = 1.2 gives 22.
double lerp(double a, double b, double t)
{
    return a + (b - a) * t;
}

Point lerp(Point a, Point b, double t)
{
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}

Size lerp(Size a, Size b, double t)
{
    return {lerp(a.width, b.width, t), lerp(a.height, b.height, t)};
}

Color lerp(const Color& a, const Color& b, double t)
{
    return Color {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

template <typename T> const T* as(const AnimatedValue& v)
{
    return std::get_if<T>(&v);
}

} // namespace

// Moves the anchor to the origin, transforms around it, then places it at position; in another
// order the layer would not turn about its anchor. With bounds (0, 0, 100, 50), anchor (0.5, 0.5),
// position (200, 100) and no transform, the corner (0, 0) goes to (-50, -25) and then to (150,
// 75).
AffineTransform LayerState::transformToSuperlayer() const
{
    Point anchor {bounds.origin.x + anchorPoint.x * bounds.size.width,
        bounds.origin.y + anchorPoint.y * bounds.size.height};
    return AffineTransform::makeTranslation(-anchor.x, -anchor.y)
        .concat(transform)
        .concat(AffineTransform::makeTranslation(position.x, position.y));
}

Point LayerState::convertToSuperlayer(Point p) const
{
    return transformToSuperlayer().apply(p);
}

Point LayerState::convertFromSuperlayer(Point p) const
{
    return transformToSuperlayer().inverted().apply(p);
}

Rect LayerState::frame() const
{
    return transformToSuperlayer().apply(bounds);
}

void LayerState::setFrame(const Rect& f)
{
    Rect r = f.standardized();
    Size size = r.size;
    if (!transform.isIdentity()) {
        // Bounding box of the turned rectangle: W = |a| w + |c| h, H = |b| w + |d| h.
        double a = std::abs(transform.a), b = std::abs(transform.b);
        double c = std::abs(transform.c), d = std::abs(transform.d);
        double det = a * d - c * b;
        // For a quarter turn a = d = 0 and b = c = 1, so det is -1 and a 40 by 100 frame gives a
        // 100 by 40 size. At 45 degrees all four are equal, det is 0 and many sizes fit the same
        // box, so the current size stays and only the position changes.
        if (std::abs(det) > 1e-9) {
            size.width = std::max(0.0, (r.size.width * d - r.size.height * c) / det);
            size.height = std::max(0.0, (r.size.height * a - r.size.width * b) / det);
        } else {
            size = bounds.size;
        }
    }
    bounds.size = size;
    // Position is where the anchor lands, so the anchor's offset from the centre is transformed
    // and added to the frame's centre. For frame (0, 0, 100, 50), anchor (0, 0) and no transform
    // that is (50 - 50, 25 - 25) = (0, 0).
    Size fromCenter
        = transform.apply(Size {(anchorPoint.x - 0.5) * size.width, (anchorPoint.y - 0.5) * size.height});
    position = {r.midX() + fromCenter.width, r.midY() + fromCenter.height};
}

AnimatedValue interpolate(const AnimatedValue& from, const AnimatedValue& to, double t)
{
    // Values of different types can't be blended, so the result jumps to the target. Past this
    // check std::get on to can't fail in the branches below.
    if (from.index() != to.index()) return to;
    if (auto a = as<double>(from)) return lerp(*a, std::get<double>(to), t);
    if (auto a = as<Point>(from)) return lerp(*a, std::get<Point>(to), t);
    if (auto a = as<Size>(from)) return lerp(*a, std::get<Size>(to), t);
    if (auto a = as<Rect>(from)) {
        const Rect& b = std::get<Rect>(to);
        return Rect {lerp(a->origin, b.origin, t), lerp(a->size, b.size, t)};
    }
    if (auto a = as<Color>(from)) return lerp(*a, std::get<Color>(to), t);
    if (auto a = as<std::vector<double>>(from)) {
        const auto& b = std::get<std::vector<double>>(to);
        if (a->size() != b.size()) return to;
        std::vector<double> between(a->size());
        for (std::size_t i = 0; i < between.size(); ++i)
            between[i] = lerp((*a)[i], b[i], t);
        return between;
    }
    if (auto a = as<std::vector<Color>>(from)) {
        const auto& b = std::get<std::vector<Color>>(to);
        if (a->size() != b.size()) return to;
        std::vector<Color> between(a->size());
        for (std::size_t i = 0; i < between.size(); ++i)
            between[i] = lerp((*a)[i], b[i], t);
        return between;
    }
    // Blending matrix elements directly would collapse a half turn, as a goes from 1 to -1 through
    // 0, so the parts are blended instead. A new AnimatedValue type needs its own branch above, or
    // this std::get throws.
    Decomposed x = decompose(std::get<AffineTransform>(from));
    Decomposed y = decompose(std::get<AffineTransform>(to));
    // Takes the shorter way round: from 170 to -170 degrees the difference of -340 becomes +20,
    // and halfway is 180. Longer turns need the transform.rotation key, whose plain numbers are
    // not wrapped.
    double turn = y.angle - x.angle;
    while (turn > std::numbers::pi)
        turn -= 2 * std::numbers::pi;
    while (turn < -std::numbers::pi)
        turn += 2 * std::numbers::pi;
    return compose({lerp(x.tx, y.tx, t), lerp(x.ty, y.ty, t), x.angle + turn * t, lerp(x.sx, y.sx, t),
        lerp(x.sy, y.sy, t)});
}

std::optional<AnimatedValue> valueForKeyPath(const LayerState& s, std::string_view key)
{
    if (key == "position") return s.position;
    if (key == "position.x") return s.position.x;
    if (key == "position.y") return s.position.y;
    if (key == "bounds") return s.bounds;
    if (key == "bounds.size") return s.bounds.size;
    if (key == "bounds.origin") return s.bounds.origin;
    if (key == "anchorPoint") return s.anchorPoint;
    if (key == "transform") return s.transform;
    if (key == "transform.rotation" || key == "transform.rotation.z") return decompose(s.transform).angle;
    // Reading the uniform scale reports the x scale alone, while writing it sets both axes.
    if (key == "transform.scale" || key == "transform.scale.x") return decompose(s.transform).sx;
    if (key == "transform.scale.y") return decompose(s.transform).sy;
    if (key == "transform.translation.x") return s.transform.tx;
    if (key == "transform.translation.y") return s.transform.ty;
    if (key == "zPosition") return s.zPosition;
    if (key == "opacity") return s.opacity;
    if (key == "backgroundColor") return s.backgroundColor.value_or(Color::clear());
    if (key == "cornerRadius") return s.cornerRadius;
    if (key == "borderWidth") return s.borderWidth;
    if (key == "borderColor") return s.borderColor;
    if (key == "shadowColor") return s.shadowColor;
    if (key == "shadowOffset") return s.shadowOffset;
    if (key == "shadowRadius") return s.shadowRadius;
    if (key == "shadowOpacity") return s.shadowOpacity;
    if (key == "colors") return s.colors;
    if (key == "locations") return s.locations;
    if (key == "startPoint") return s.startPoint;
    if (key == "endPoint") return s.endPoint;
    return std::nullopt;
}

// Returns false and leaves the state untouched if the key is unknown or the value has the wrong
// type; a mismatch falls through to the end. In the returns below, the comma assigns first and
// then yields true.
bool setValueForKeyPath(LayerState& s, std::string_view key, const AnimatedValue& value)
{
    auto number = as<double>(value);
    auto point = as<Point>(value);
    auto size = as<Size>(value);
    auto color = as<Color>(value);
    auto setNumber = [&](double& field) {
        if (!number) return false;
        field = *number;
        return true;
    };
    // Changes one part and rebuilds the matrix, so setting a rotation on a transform scaled by 2
    // keeps the scale.
    auto editTransform = [&](auto edit) {
        if (!number) return false;
        Decomposed d = decompose(s.transform);
        edit(d, *number);
        s.transform = compose(d);
        return true;
    };
    if (key == "position" && point) return s.position = *point, true;
    if (key == "position.x") return setNumber(s.position.x);
    if (key == "position.y") return setNumber(s.position.y);
    if (key == "bounds" && as<Rect>(value)) return s.bounds = std::get<Rect>(value), true;
    if (key == "bounds.size" && size) return s.bounds.size = *size, true;
    if (key == "bounds.origin" && point) return s.bounds.origin = *point, true;
    if (key == "anchorPoint" && point) return s.anchorPoint = *point, true;
    if (key == "transform" && as<AffineTransform>(value))
        return s.transform = std::get<AffineTransform>(value), true;
    if (key == "transform.rotation" || key == "transform.rotation.z")
        return editTransform([](Decomposed& d, double v) { d.angle = v; });
    if (key == "transform.scale") return editTransform([](Decomposed& d, double v) { d.sx = d.sy = v; });
    if (key == "transform.scale.x") return editTransform([](Decomposed& d, double v) { d.sx = v; });
    if (key == "transform.scale.y") return editTransform([](Decomposed& d, double v) { d.sy = v; });
    if (key == "transform.translation.x") return setNumber(s.transform.tx);
    if (key == "transform.translation.y") return setNumber(s.transform.ty);
    if (key == "zPosition") return setNumber(s.zPosition);
    if (key == "opacity") return setNumber(s.opacity);
    if (key == "backgroundColor" && color) return s.backgroundColor = *color, true;
    if (key == "cornerRadius") return setNumber(s.cornerRadius);
    if (key == "borderWidth") return setNumber(s.borderWidth);
    if (key == "borderColor" && color) return s.borderColor = *color, true;
    if (key == "shadowColor" && color) return s.shadowColor = *color, true;
    if (key == "shadowOffset" && size) return s.shadowOffset = *size, true;
    if (key == "shadowRadius") return setNumber(s.shadowRadius);
    if (key == "shadowOpacity") return setNumber(s.shadowOpacity);
    if (key == "colors" && as<std::vector<Color>>(value)) return s.colors = std::get<std::vector<Color>>(value), true;
    if (key == "locations" && as<std::vector<double>>(value))
        return s.locations = std::get<std::vector<double>>(value), true;
    if (key == "startPoint" && point) return s.startPoint = *point, true;
    if (key == "endPoint" && point) return s.endPoint = *point, true;
    return false;
}

} // namespace platform
