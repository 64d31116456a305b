#pragma once

namespace platform {

// The pace of an animation: a cubic Bézier curve from (0, 0) to (1, 1) through two
// control points, mapping elapsed time to progress (both 0...1).
struct TimingFunction {
    double x1 = 0.25, y1 = 0.1, x2 = 0.25, y2 = 1;

    static constexpr TimingFunction linear() { return {0, 0, 1, 1}; }
    static constexpr TimingFunction easeIn() { return {0.42, 0, 1, 1}; }
    static constexpr TimingFunction easeOut() { return {0, 0, 0.58, 1}; }
    static constexpr TimingFunction easeInEaseOut() { return {0.42, 0, 0.58, 1}; }
    // What an animation uses when none is set.
    static constexpr TimingFunction defaultTiming() { return {0.25, 0.1, 0.25, 1}; }

    constexpr bool operator==(const TimingFunction&) const = default;

    // Progress at time t (clamped to 0...1).
    double evaluate(double t) const;
};

} // namespace platform
