#pragma once

#include <memory>
#include <optional>

#include "platform/ui/Control.h"

namespace platform {

// An on/off toggle, 51 x 31 points whatever its frame. A tap flips it and sends
// value-changed; setOn from code sends nothing.
class Switch : public Control {
public:
    static std::shared_ptr<Switch> make(const Rect& frame = {});
    explicit Switch(MakeKey key, const Rect& frame = {});

    bool isOn() const { return on_; }
    void setOn(bool on) { setOn(on, false); }
    // Animated: the knob slides over 0.25 s on the run loop's clock.
    void setOn(bool on, bool animated);

    std::optional<Color> onTintColor() const { return onTintColor_; }
    void setOnTintColor(std::optional<Color> color) { onTintColor_ = color; }
    // 0 (off) to 1 (on): where the knob is on screen now.
    double knobPosition() const;

    Size sizeThatFits(Size) const override { return {51, 31}; }
    void endTracking(const Touch* touch) override;
    void drawRect(Canvas& canvas, const Rect& rect) override;

private:
    bool on_ = false;
    double animationStart_ = -1;
    std::optional<Color> onTintColor_;
};

} // namespace platform
