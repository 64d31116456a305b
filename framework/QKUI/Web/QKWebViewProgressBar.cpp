/*
 * Shows page load progress in two ranges that share the base view's progress value: a timed creep
 * fills the part below 0.1, and reported progress fills the rest. Both entry points store the
 * value through the base class and ask for a redraw, and the drawing code turns it into a filled
 * width.
 */
#include "framework/QKUI/Web/QKWebViewProgressBar.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/ViewAnimation.h"

QKWebViewProgressBar::QKWebViewProgressBar(MakeKey key, const platform::Rect& frame)
    : platform::ProgressView(key, platform::ProgressViewStyle::Bar)
{
    setFrame(frame);
    if (RequireSysVerGreaterOrEqual("5.0")) setTrackTintColor(platform::Color::clear());
}

void QKWebViewProgressBar::setProgress(double value, bool animated)
{
    if (value > 0 && value < 0.1) return;
    // Without animation only a larger value is stored, so 0.3 after 0.5 changes nothing; the flag
    // lifts that rule, yet the base is still told not to animate.
    if (animated || value > progress()) platform::ProgressView::setProgress(value, false);
    setNeedsDisplay();
}

void QKWebViewProgressBar::setProgress2(double value)
{
    // Ends the creep once real progress has overtaken it: with 0.3 stored, a pending step of 0.05
    // stops here and posts no further step. Zero passes, so a creep can restart from an empty bar.
    if (value < progress() && value > 0) return;
    if (value >= 0.1) return;
    platform::ProgressView::setProgress(value, false);
    setNeedsDisplay();
    auto weak = weakAs<QKWebViewProgressBar>();
    platform::RunLoop::main().postDelayed(0.03, [weak, value] {
        if (auto self = weak.lock()) self->setProgress2(value + 0.01);
    });
}

void QKWebViewProgressBar::hideWithFadeOut()
{
    auto weak = weakAs<QKWebViewProgressBar>();
    platform::View::animate(
        1.0,
        [weak] {
            if (auto self = weak.lock()) self->setAlpha(0);
        },
        [weak](bool) {
            if (auto self = weak.lock()) {
                // Hidden before the alpha returns to 1, or the full bar would flash up again.
                self->setHidden(true);
                self->setAlpha(1.0);
                // Calls the base directly because this class's setProgress(0, false) would refuse
                // to go back.
                self->platform::ProgressView::setProgress(0, false);
            }
        });
}

void QKWebViewProgressBar::drawRect(platform::Canvas& canvas, const platform::Rect&)
{
    platform::Size size = bounds().size;
    canvas.fillRect(platform::Rect {{0, 0}, {size.width * progress(), size.height}}, tintColor_);
}
