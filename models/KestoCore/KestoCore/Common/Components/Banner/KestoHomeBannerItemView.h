#pragma once

#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerItemView.h"

// A page of the carousel that lists other than the home list place above themselves.
class KestoHomeBannerItemView : public KestoBannerItemView {
public:
    static std::shared_ptr<KestoHomeBannerItemView> make(const platform::Rect& frame, double pageSpacing)
    {
        return platform::makeShared<KestoHomeBannerItemView>(frame, pageSpacing);
    }
    using KestoBannerItemView::KestoBannerItemView;
};
