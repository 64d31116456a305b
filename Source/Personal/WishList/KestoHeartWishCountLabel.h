#pragma once

#include <memory>

#include "platform/ui/Label.h"

namespace platform {
class ShapeLayer;
}

// The red count badge at a bubble's top right, clipped by its mask to a rectangle rounded
// at every corner.
class KestoHeartWishCountLabel : public platform::Label {
public:
    static std::shared_ptr<KestoHeartWishCountLabel> make(const platform::Rect& frame = {});
    KestoHeartWishCountLabel(MakeKey key, const platform::Rect& frame);

    const std::shared_ptr<platform::ShapeLayer>& maskLayer() const { return maskLayer_; }
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ShapeLayer> maskLayer_;
};
