/*
 * Finds the curve parameter whose x equals the given time and returns the y there as the progress.
 */
#include "platform/ui/TimingFunction.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
double bezier(double t, double p1, double p2)
{
    double u = 1 - t;
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}
double bezierSlope(double t, double p1, double p2)
{
    double u = 1 - t;
    return 3 * u * u * p1 + 6 * u * t * (p2 - p1) + 3 * t * t * (1 - p2);
}
} // namespace

double TimingFunction::evaluate(double t) const
{
    t = std::clamp(t, 0.0, 1.0);
    if (t == 0 || t == 1) return t;
    // With both control points on the diagonal, x and y are the same polynomial, so progress
    // equals time.
    if (x1 == y1 && x2 == y2) return t;
    // Solve x(s) = t for the curve parameter s: Newton first, bisection when it stalls.
    double s = t;
    for (int i = 0; i < 8; ++i) {
        double err = bezier(s, x1, x2) - t;
        if (std::abs(err) < 1e-7) return bezier(s, y1, y2);
        double slope = bezierSlope(s, x1, x2);
        // Dividing by an almost flat slope would throw s far off, so bisection takes over.
        if (std::abs(slope) < 1e-6) break;
        s -= err / slope;
    }
    // Halving relies on x rising with s, as it does for x1 and x2 within 0...1.
    double lo = 0, hi = 1;
    s = t;
    for (int i = 0; i < 60; ++i) {
        double x = bezier(s, x1, x2);
        if (std::abs(x - t) < 1e-7) break;
        if (x < t)
            lo = s;
        else
            hi = s;
        s = (lo + hi) / 2;
    }
    return bezier(s, y1, y2);
}

} // namespace platform
