#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform {
class Label;
}

// The state overlay of a deal tile: the whole tile dimmed (black at 0.6), or with
// showCircle a dimmed disc of 50 points outlined in white; the state text centred.
class KestoDealListItemMaskView : public platform::View {
public:
    static std::shared_ptr<KestoDealListItemMaskView> make(const platform::Rect& frame = {});
    KestoDealListItemMaskView(MakeKey key, const platform::Rect& frame);

    bool showCircle() const { return showCircle_; }
    void setShowCircle(bool show) { showCircle_ = show; }
    std::shared_ptr<platform::Label> titleLabel() const { return titleLabel_.lock(); }

    void layoutSubviews() override;
    void drawRect(platform::Canvas& canvas, const platform::Rect& rect) override;

private:
    bool showCircle_ = false;
    std::weak_ptr<platform::Label> titleLabel_;
};
