#pragma once

#include <deque>
#include <limits>

#include "platform/ui/GestureRecognizer.h"

namespace platform {

// A continuous gesture: fingers moving across the view. It begins once the centroid has
// moved minimumMovement points from where the fingers went down; translation is counted
// from there.
class PanGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<PanGestureRecognizer> make(Action action = {});
    explicit PanGestureRecognizer(MakeKey) { }

    size_t minimumNumberOfTouches() const { return minimumTouches_; }
    void setMinimumNumberOfTouches(size_t touches) { minimumTouches_ = touches > 0 ? touches : 1; }
    size_t maximumNumberOfTouches() const { return maximumTouches_; }
    void setMaximumNumberOfTouches(size_t touches) { maximumTouches_ = touches; }
    double minimumMovement() const { return minimumMovement_; }
    void setMinimumMovement(double points) { minimumMovement_ = points > 0 ? points : 0; }

    // The movement since the fingers went down, in the view's space (null: the window's).
    Point translationInView(const View* view) const;
    // Makes the translation read as translation from now on.
    void setTranslation(Point translation, const View* view);
    // Points per second in the view's space, from the last tenth of a second of movement.
    Point velocityInView(const View* view) const;

protected:
    void touchesBegan(const TouchSet& touches) override;
    void touchesMoved(const TouchSet& touches) override;
    void touchesEnded(const TouchSet& touches) override;
    void reset() override;

private:
    struct Sample {
        double time;
        Point location;
    };
    Point windowTranslation() const;
    void record(double time);
    void rebase();

    size_t minimumTouches_ = 1;
    size_t maximumTouches_ = std::numeric_limits<size_t>::max();
    double minimumMovement_ = 10;
    Point start_;
    Point offset_;
    Point current_;
    std::deque<Sample> samples_;
};

} // namespace platform
