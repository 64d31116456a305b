/*
 * Creates the carousel in two steps, construction and then initData, and overrides the page
 * factory so that its pages are KestoHomeBannerItemView objects with the current spacing.
 */
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoHomeBannerView.h"

#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoHomeBannerItemView.h"

std::shared_ptr<KestoHomeBannerView> KestoHomeBannerView::make(const platform::Rect& frame)
{
    auto view = platform::makeShared<KestoHomeBannerView>(frame);
    view->initData();
    return view;
}

std::shared_ptr<KestoBannerItemView> KestoHomeBannerView::makePage(const platform::Rect& frame)
{
    return KestoHomeBannerItemView::make(frame, pageSpacing());
}
