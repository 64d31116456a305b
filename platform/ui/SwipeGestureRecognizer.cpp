/*
 * Recognizes a quick, fairly straight stroke. The first touch stores a start point and time, moves
 * measure the stroke from there, and the state becomes Recognized or Failed as soon as the answer
 * is known. Lifting the finger runs the move check a last time and fails a stroke that is still
 * undecided.
 */
#include "platform/ui/SwipeGestureRecognizer.h"

#include <cmath>

namespace platform {

std::shared_ptr<SwipeGestureRecognizer> SwipeGestureRecognizer::make(unsigned direction, Action action)
{
    auto recognizer = makeWithAction<SwipeGestureRecognizer>(std::move(action));
    recognizer->setDirection(direction);
    return recognizer;
}

void SwipeGestureRecognizer::touchesBegan(const TouchSet& touches)
{
    if (numberOfTouches() > touchesRequired_) return setState(State::Failed);
    start_ = centroidInWindow();
    startTime_ = touches.front()->timestamp();
}

void SwipeGestureRecognizer::touchesMoved(const TouchSet& touches)
{
    if (touches.front()->timestamp() - startTime_ > maximumDuration) return setState(State::Failed);
    if (numberOfTouches() != touchesRequired_) return;
    Point p = centroidInWindow();
    double dx = p.x - start_.x, dy = p.y - start_.y;
    bool horizontal = std::abs(dx) >= std::abs(dy);
    double along = horizontal ? std::abs(dx) : std::abs(dy);
    double across = horizontal ? std::abs(dy) : std::abs(dx);
    if (along < minimumDistance) return;
    // A stroke of dx 60 and dy 20 has along 60 and across 20, within the limit of 30; with dy 35
    // it is too slanted and fails.
    if (across > along / 2) return setState(State::Failed);
    unsigned stroke = horizontal ? (dx > 0 ? SwipeDirectionRight : SwipeDirectionLeft)
                                 : (dy > 0 ? SwipeDirectionDown : SwipeDirectionUp);
    if (!(direction_ & stroke)) return setState(State::Failed);
    recognized_ = stroke;
    setState(State::Recognized);
}

void SwipeGestureRecognizer::touchesEnded(const TouchSet& touches)
{
    touchesMoved(touches);
    if (state() == State::Possible) setState(State::Failed);
}

void SwipeGestureRecognizer::reset()
{
    start_ = {};
    startTime_ = 0;
}

} // namespace platform
