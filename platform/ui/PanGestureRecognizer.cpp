/*
 * Follows the centroid of the fingers and reports it as a translation and a velocity. Positions
 * are kept in window space and converted to a view's space only when asked for, so the view may
 * itself move during the gesture. The translation is current_ minus start_ plus offset_, which
 * lets start_ be moved when fingers join or leave while offset_ holds what was already covered.
 * Velocity comes from a short queue of timed samples, emptied whenever the centroid jumps for
 * another reason than movement.
 */
#include "platform/ui/PanGestureRecognizer.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {
// A vector between the window's space and a view's (translation does not apply).
Point vectorToView(Point v, const View* view)
{
    if (!view || !view->window()) return v;
    // Converting both the origin and the tip and subtracting them cancels the view's position,
    // leaving its scale and rotation.
    Point a = view->convertPointFromView(Point {0, 0}, view->window());
    Point b = view->convertPointFromView(v, view->window());
    return {b.x - a.x, b.y - a.y};
}
Point vectorFromView(Point v, const View* view)
{
    if (!view || !view->window()) return v;
    Point a = view->convertPointToView(Point {0, 0}, view->window());
    Point b = view->convertPointToView(v, view->window());
    return {b.x - a.x, b.y - a.y};
}
} // namespace

std::shared_ptr<PanGestureRecognizer> PanGestureRecognizer::make(Action action)
{
    return makeWithAction<PanGestureRecognizer>(std::move(action));
}

Point PanGestureRecognizer::windowTranslation() const
{
    return {current_.x - start_.x + offset_.x, current_.y - start_.y + offset_.y};
}

Point PanGestureRecognizer::translationInView(const View* view) const
{
    return vectorToView(windowTranslation(), view);
}

void PanGestureRecognizer::setTranslation(Point translation, const View* view)
{
    Point wanted = vectorFromView(translation, view);
    // With the fingers 30 points right of start_, a wanted 0 stores -30; moving 5 more then reads
    // as 5.
    offset_ = {wanted.x - (current_.x - start_.x), wanted.y - (current_.y - start_.y)};
    samples_.clear();
    if (!touches().empty()) samples_.push_back({touches().front()->timestamp(), current_});
}

Point PanGestureRecognizer::velocityInView(const View* view) const
{
    if (samples_.size() < 2) return {};
    const Sample& last = samples_.back();
    const Sample* first = &samples_[samples_.size() - 2];
    // Takes the oldest sample within 0.1 s of the last. For times 0.00, 0.05, 0.12 and 0.14 that
    // is 0.05, giving a dt of 0.09. If none is that recent, the last two samples are used.
    for (const Sample& s : samples_) {
        if (last.time - s.time <= 0.1 && &s != &last) {
            first = &s;
            break;
        }
    }
    double dt = last.time - first->time;
    if (dt <= 0) return {};
    return vectorToView(
        {(last.location.x - first->location.x) / dt, (last.location.y - first->location.y) / dt}, view);
}

void PanGestureRecognizer::record(double time)
{
    // Two samples with one time would give a dt of 0, so the later position replaces the earlier.
    if (!samples_.empty() && samples_.back().time == time)
        samples_.back().location = current_;
    else
        samples_.push_back({time, current_});
    while (samples_.size() > 2 && time - samples_.front().time > 0.2)
        samples_.pop_front();
}

// Keeps the translation continuous when fingers join or leave.
void PanGestureRecognizer::rebase()
{
    // Must be read before start_ and current_ change, since it is computed from them.
    Point sofar = windowTranslation();
    current_ = centroidInWindow();
    start_ = current_;
    offset_ = sofar;
    samples_.clear();
}

void PanGestureRecognizer::touchesBegan(const TouchSet& touches)
{
    // Equal counts mean that no finger was down before these.
    if (numberOfTouches() == touches.size() && state() == State::Possible) {
        start_ = current_ = centroidInWindow();
        offset_ = {};
        samples_.clear();
    } else {
        rebase();
    }
    record(touches.front()->timestamp());
    if (numberOfTouches() > maximumTouches_ && state() == State::Possible) setState(State::Failed);
}

void PanGestureRecognizer::touchesMoved(const TouchSet& touches)
{
    current_ = centroidInWindow();
    record(touches.front()->timestamp());
    size_t count = numberOfTouches();
    if (state() == State::Possible) {
        if (count < minimumTouches_ || count > maximumTouches_) return;
        Point t = windowTranslation();
        if (std::hypot(t.x, t.y) >= minimumMovement_) setState(State::Began);
    } else {
        setState(State::Changed);
    }
}

void PanGestureRecognizer::touchesEnded(const TouchSet& touches)
{
    // The lifting fingers are still counted in touches(); the min keeps the unsigned subtraction
    // from wrapping.
    size_t remaining = numberOfTouches() - std::min(numberOfTouches(), touches.size());
    if (state() == State::Possible) {
        if (remaining == 0) setState(State::Failed);
        return;
    }
    if (remaining < minimumTouches_) {
        setState(State::Ended);
        return;
    }
    // Fingers left but enough stay: carry on from the remaining ones.
    Point sofar = windowTranslation();
    // At least one finger stays here, because minimumTouches_ is never below 1, so n cannot be 0
    // in the division.
    Point sum;
    size_t n = 0;
    for (const auto& touch : this->touches()) {
        if (std::find(touches.begin(), touches.end(), touch) != touches.end()) continue;
        sum.x += touch->locationInWindow().x;
        sum.y += touch->locationInWindow().y;
        ++n;
    }
    current_ = start_ = {sum.x / static_cast<double>(n), sum.y / static_cast<double>(n)};
    offset_ = sofar;
    samples_.clear();
}

void PanGestureRecognizer::reset()
{
    start_ = offset_ = current_ = {};
    samples_.clear();
}

} // namespace platform
