/*
 * Builds the refresh header in two steps: construct the shared object, then call build().
 */
#include "models/KestoMuying/Views/KestoMuyingRefreshHeaderView.h"

std::shared_ptr<KestoMuyingRefreshHeaderView> KestoMuyingRefreshHeaderView::make(const platform::Rect& frame)
{
    auto view = platform::makeShared<KestoMuyingRefreshHeaderView>(frame);
    view->build();
    return view;
}
