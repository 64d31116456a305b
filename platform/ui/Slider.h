#pragma once

#include <memory>

#include "platform/graphics/Image.h"
#include "platform/ui/Control.h"

namespace platform {

// A value between a minimum and a maximum, set by dragging anywhere along the track: the
// value follows the touch's x over the track (the bounds less half a thumb each side).
// Continuous sliders send value-changed at every move, others once at the end. Drawn with a
// round thumb on a thin two-colour track, or with the pictures given: the thumb's at its own
// size, the track's stretched over each side of the thumb at the height of its picture.
class Slider : public Control {
public:
    static std::shared_ptr<Slider> make(const Rect& frame = {});
    explicit Slider(MakeKey key, const Rect& frame = {});

    double value() const { return value_; }
    // Clamped to the range; sends nothing.
    void setValue(double value, bool animated = false);
    double minimumValue() const { return minimum_; }
    void setMinimumValue(double minimum);
    double maximumValue() const { return maximum_; }
    void setMaximumValue(double maximum);
    bool isContinuous() const { return continuous_; }
    void setContinuous(bool continuous) { continuous_ = continuous; }

    const ImagePtr& thumbImage() const { return thumbImage_; }
    void setThumbImage(ImagePtr image);
    const ImagePtr& minimumTrackImage() const { return minimumTrackImage_; }
    void setMinimumTrackImage(ImagePtr image);
    const ImagePtr& maximumTrackImage() const { return maximumTrackImage_; }
    void setMaximumTrackImage(ImagePtr image);

    static constexpr double thumbSize = 28;
    Rect trackRectForBounds(const Rect& bounds) const;
    Rect thumbRect() const;

    Size sizeThatFits(Size size) const override;
    bool beginTracking(const Touch& touch) override;
    bool continueTracking(const Touch& touch) override;
    void endTracking(const Touch* touch) override;
    void drawRect(Canvas& canvas, const Rect& rect) override;

private:
    bool follow(const Touch& touch);
    Size thumbExtent() const;

    double value_ = 0;
    double minimum_ = 0;
    double maximum_ = 1;
    bool continuous_ = true;
    bool changedWhileTracking_ = false;
    ImagePtr thumbImage_;
    ImagePtr minimumTrackImage_;
    ImagePtr maximumTrackImage_;
};

} // namespace platform
