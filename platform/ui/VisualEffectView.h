#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform {

enum class BlurEffectStyle { ExtraLight, Light, Dark };

// Shows what was drawn beneath it, within its bounds, blurred and tinted by its style
// (the frosted backdrop of bars). Only what lies under it in the same drawing counts; its
// own subviews are drawn sharp on top. Under a rotated or skewed drawing it shows the
// tint alone.
class VisualEffectView : public View {
public:
    static std::shared_ptr<VisualEffectView> make(BlurEffectStyle style, const Rect& frame = {});
    VisualEffectView(MakeKey key, BlurEffectStyle style, const Rect& frame);

    BlurEffectStyle style() const { return style_; }

    void drawRect(Canvas& canvas, const Rect& rect) override;

private:
    BlurEffectStyle style_;
    // The last frame's pixels beneath and their blur, shown again while the pixels beneath
    // are the same (a bar over a still screen is drawn every frame).
    ImagePtr keptBeneath_;
    ImagePtr keptBlurred_;
};

} // namespace platform
