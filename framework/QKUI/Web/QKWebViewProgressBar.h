#pragma once

#include "platform/graphics/Color.h"
#include "platform/ui/ProgressView.h"

// The thin bar over a web page: it creeps from 0.01 towards 0.1 until real progress takes
// over, never moves back when set without animation, and fades out when done.
class QKWebViewProgressBar : public platform::ProgressView {
public:
    explicit QKWebViewProgressBar(MakeKey key, const platform::Rect& frame = {});

    platform::Color tintColor() const { return tintColor_; }
    void setTintColor(platform::Color color) { tintColor_ = color; }

    // Values below 0.1 and above 0 are ignored here (the creep owns them).
    void setProgress(double value, bool animated);
    // The creep: below 0.1 shown and sent again 0.03 s later with 0.01 more.
    void setProgress2(double value);
    // Fades to transparent over 1 s, then hides and starts again from 0.
    void hideWithFadeOut();

    void drawRect(platform::Canvas& canvas, const platform::Rect& rect) override;

private:
    platform::Color tintColor_ {0.2, 0.6, 1.0, 1.0};
};
