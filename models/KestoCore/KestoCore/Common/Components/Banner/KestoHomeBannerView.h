#pragma once

#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerView.h"

// The twin of the home list's carousel that the category list and the channels place at
// the top of their lists; it behaves alike, with pages of its own class.
class KestoHomeBannerView : public KestoBannerView {
public:
    static std::shared_ptr<KestoHomeBannerView> make(const platform::Rect& frame);
    using KestoBannerView::KestoBannerView;

protected:
    std::shared_ptr<KestoBannerItemView> makePage(const platform::Rect& frame) override;
};
