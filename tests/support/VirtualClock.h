#pragma once

// 2026-01-01 00:00:00 UTC.
inline constexpr double virtualClockDefaultStart = 1767225600;

// Puts the process on the virtual clock for one test. advance() moves time forward,
// firing the main run loop's due timers and delayed calls in time order (including those
// scheduled by a firing callback that fall due within the span). On destruction the real
// clock comes back and every pending timer of the main run loop is dropped.
class VirtualClockScope {
public:
    explicit VirtualClockScope(double startSeconds = virtualClockDefaultStart);
    ~VirtualClockScope();
    VirtualClockScope(const VirtualClockScope&) = delete;
    VirtualClockScope& operator=(const VirtualClockScope&) = delete;

    void advance(double seconds);
    // The virtual time now.
    double now() const;
};
