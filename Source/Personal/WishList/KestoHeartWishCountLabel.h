#pragma once

#include <memory>

#include "platform/ui/Label.h"

// The red count badge at a bubble's top right, rounded at every corner.
class KestoHeartWishCountLabel : public platform::Label {
public:
    static std::shared_ptr<KestoHeartWishCountLabel> make(const platform::Rect& frame = {});
    KestoHeartWishCountLabel(MakeKey key, const platform::Rect& frame);

    void layoutSubviews() override;
};
