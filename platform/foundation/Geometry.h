#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

// A point in screen points.
struct Point {
    double x = 0;
    double y = 0;

    static constexpr Point zero() { return {}; }
    static constexpr Point make(double x, double y) { return {x, y}; }
    constexpr bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;

    static constexpr Size zero() { return {}; }
    static constexpr Size make(double width, double height) { return {width, height}; }
    constexpr bool operator==(const Size&) const = default;
};

// Insets from each edge of a rectangle (positive values shrink it).
struct EdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;

    static constexpr EdgeInsets zero() { return {}; }
    static constexpr EdgeInsets make(double top, double left, double bottom, double right)
    {
        return {top, left, bottom, right};
    }
    constexpr bool operator==(const EdgeInsets&) const = default;
};

// A rectangle given by its origin and size. A negative width or height is allowed and
// read as its standardized form, as the platform's geometry functions do. The null
// rectangle (an infinite origin) is what intersecting disjoint rectangles gives.
struct Rect {
    Point origin;
    Size size;

    static constexpr Rect zero() { return {}; }
    static constexpr Rect make(double x, double y, double width, double height)
    {
        return {{x, y}, {width, height}};
    }
    static constexpr Rect null()
    {
        return {{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()}, {0, 0}};
    }
    constexpr bool operator==(const Rect&) const = default;

    bool isNull() const { return std::isinf(origin.x) || std::isinf(origin.y); }
    // The same rectangle with a non-negative width and height.
    Rect standardized() const
    {
        Rect r = *this;
        if (r.size.width < 0) {
            r.origin.x += r.size.width;
            r.size.width = -r.size.width;
        }
        if (r.size.height < 0) {
            r.origin.y += r.size.height;
            r.size.height = -r.size.height;
        }
        return r;
    }

    double minX() const { return std::min(origin.x, origin.x + size.width); }
    double maxX() const { return std::max(origin.x, origin.x + size.width); }
    double midX() const { return origin.x + size.width / 2; }
    double minY() const { return std::min(origin.y, origin.y + size.height); }
    double maxY() const { return std::max(origin.y, origin.y + size.height); }
    double midY() const { return origin.y + size.height / 2; }
    double width() const { return std::abs(size.width); }
    double height() const { return std::abs(size.height); }
    Point center() const { return {midX(), midY()}; }

    bool isEmpty() const { return isNull() || size.width == 0 || size.height == 0; }

    // Half-open: a point on the maximum edges is outside.
    bool contains(Point p) const
    {
        return !isNull() && p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
    }
    bool contains(const Rect& other) const
    {
        if (isNull() || other.isNull()) return false;
        return other.minX() >= minX() && other.maxX() <= maxX() && other.minY() >= minY()
            && other.maxY() <= maxY();
    }
    // Rectangles that only touch along an edge do not intersect.
    bool intersects(const Rect& other) const
    {
        if (isNull() || other.isNull()) return false;
        return minX() < other.maxX() && other.minX() < maxX() && minY() < other.maxY()
            && other.minY() < maxY();
    }
    // The common part, or the null rectangle when there is none.
    Rect intersection(const Rect& other) const
    {
        if (!intersects(other)) return null();
        double x0 = std::max(minX(), other.minX());
        double y0 = std::max(minY(), other.minY());
        double x1 = std::min(maxX(), other.maxX());
        double y1 = std::min(maxY(), other.maxY());
        return make(x0, y0, x1 - x0, y1 - y0);
    }
    // The smallest rectangle holding both; a null rectangle adds nothing.
    Rect unionWith(const Rect& other) const
    {
        if (isNull()) return other.standardized();
        if (other.isNull()) return standardized();
        double x0 = std::min(minX(), other.minX());
        double y0 = std::min(minY(), other.minY());
        double x1 = std::max(maxX(), other.maxX());
        double y1 = std::max(maxY(), other.maxY());
        return make(x0, y0, x1 - x0, y1 - y0);
    }
    Rect offset(double dx, double dy) const
    {
        if (isNull()) return *this;
        return make(origin.x + dx, origin.y + dy, size.width, size.height);
    }
    // Shrinks each side by dx / dy (grows for negative values); null when nothing is left.
    Rect inset(double dx, double dy) const
    {
        if (isNull()) return *this;
        Rect r = standardized();
        r.origin.x += dx;
        r.origin.y += dy;
        r.size.width -= 2 * dx;
        r.size.height -= 2 * dy;
        if (r.size.width < 0 || r.size.height < 0) return null();
        return r;
    }
    // The rectangle inside the insets (the insets may make the size negative, as the
    // platform's function allows).
    Rect inset(const EdgeInsets& insets) const
    {
        return make(origin.x + insets.left, origin.y + insets.top, size.width - insets.left - insets.right,
            size.height - insets.top - insets.bottom);
    }
};

inline Rect unionRect(const Rect& a, const Rect& b)
{
    return a.unionWith(b);
}
inline Rect intersectionRect(const Rect& a, const Rect& b)
{
    return a.intersection(b);
}

// An affine transform mapping (x, y) to (a x + c y + tx, b x + d y + ty).
struct AffineTransform {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    static constexpr AffineTransform make(double a, double b, double c, double d, double tx, double ty)
    {
        return {a, b, c, d, tx, ty};
    }
    // Counter-clockwise in a y-up space; clockwise on screen, where y grows downwards.
    static AffineTransform makeRotation(double angle)
    {
        double s = std::sin(angle);
        double k = std::cos(angle);
        return {k, s, -s, k, 0, 0};
    }
    static constexpr AffineTransform makeScale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static constexpr AffineTransform makeTranslation(double tx, double ty) { return {1, 0, 0, 1, tx, ty}; }

    constexpr bool operator==(const AffineTransform&) const = default;
    constexpr bool isIdentity() const { return *this == identity(); }

    // This transform followed by `then`.
    constexpr AffineTransform concat(const AffineTransform& then) const
    {
        const AffineTransform& t = then;
        return {a * t.a + b * t.c, a * t.b + b * t.d, c * t.a + d * t.c, c * t.b + d * t.d,
            tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
    }
    // The operation applied first, then this transform (the platform's Translate, Scale
    // and Rotate functions).
    constexpr AffineTransform translated(double dx, double dy) const
    {
        return makeTranslation(dx, dy).concat(*this);
    }
    constexpr AffineTransform scaled(double sx, double sy) const { return makeScale(sx, sy).concat(*this); }
    AffineTransform rotated(double angle) const { return makeRotation(angle).concat(*this); }
    // The inverse, or this transform itself when it cannot be inverted.
    AffineTransform inverted() const
    {
        double det = a * d - b * c;
        if (det == 0) return *this;
        return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }

    constexpr Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // A size is a vector: the translation does not apply.
    constexpr Size apply(Size s) const { return {a * s.width + c * s.height, b * s.width + d * s.height}; }
    // The bounding box of the transformed corners.
    Rect apply(const Rect& r) const
    {
        if (r.isNull()) return r;
        Point corners[4] = {apply(Point {r.minX(), r.minY()}), apply(Point {r.maxX(), r.minY()}),
            apply(Point {r.minX(), r.maxY()}), apply(Point {r.maxX(), r.maxY()})};
        double x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
        for (const Point& p : corners) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        return Rect::make(x0, y0, x1 - x0, y1 - y0);
    }
};

} // namespace platform
