/*
 * Declares a progress bar that keeps a fraction, a style and two optional tints, from which
 * drawRect paints it.
 */
#pragma once

#include <memory>
#include <optional>

#include "platform/ui/View.h"

namespace platform {

enum class ProgressViewStyle { Default, Bar };

// A bar filled to its progress (0...1, clamped), 2 points high.
class ProgressView : public View {
public:
    static std::shared_ptr<ProgressView> make(ProgressViewStyle style = ProgressViewStyle::Default);
    explicit ProgressView(MakeKey key, ProgressViewStyle style = ProgressViewStyle::Default);

    ProgressViewStyle progressViewStyle() const { return style_; }
    double progress() const { return progress_; }
    void setProgress(double progress, bool animated = false);
    std::optional<Color> progressTintColor() const { return progressTint_; }
    void setProgressTintColor(std::optional<Color> color) { progressTint_ = color; }
    std::optional<Color> trackTintColor() const { return trackTint_; }
    void setTrackTintColor(std::optional<Color> color) { trackTint_ = color; }

    Size sizeThatFits(Size size) const override;
    void drawRect(Canvas& canvas, const Rect& rect) override;

private:
    ProgressViewStyle style_;
    // Written only by setProgress, which keeps it within 0...1; drawRect relies on that to stay
    // inside the bounds.
    double progress_ = 0;
    std::optional<Color> progressTint_;
    // When empty, the style decides: a clear track for Bar, grey for Default.
    std::optional<Color> trackTint_;
};

} // namespace platform
