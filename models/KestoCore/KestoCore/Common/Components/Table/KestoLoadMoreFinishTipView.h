#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform {
class ImageView;
}

// The table footer once the last page is in: a fixed 287 x 25 picture, centred, on white.
class KestoLoadMoreFinishTipView : public platform::View {
public:
    static std::shared_ptr<KestoLoadMoreFinishTipView> make(const platform::Rect& frame = {});
    explicit KestoLoadMoreFinishTipView(MakeKey key);

    std::shared_ptr<platform::ImageView> imageView() const { return imageView_.lock(); }
    void layoutSubviews() override;

private:
    std::weak_ptr<platform::ImageView> imageView_;
};
