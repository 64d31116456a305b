#pragma once

#include <memory>

#include "platform/ui/Button.h"

class QKImageView;

// The price button of the sort bar with its direction picture.
class KestoTagListPriceButton : public platform::Button {
public:
    static std::shared_ptr<KestoTagListPriceButton> make(const platform::Rect& frame = {});
    explicit KestoTagListPriceButton(MakeKey key, const platform::Rect& frame = {});

    const std::shared_ptr<QKImageView>& priceImg() const { return priceImg_; }

    // Each button of the bar is this much wider than on a 320-point screen.
    static double extraWidth();

    void layoutSubviews() override;

private:
    std::shared_ptr<QKImageView> priceImg_;
};
