#pragma once

#include "models/KestoCore/KestoCore/Common/Components/RefreshHeader/KestoRefreshTableHeaderView.h"

// The channel's pull-to-refresh header: its lists start 42 points lower than others, so a
// pull refreshes past 107 points and the list waits inset by 102.
class KestoMuyingRefreshHeaderView : public KestoRefreshTableHeaderView {
public:
    static constexpr double triggerDistance = 107;
    static constexpr double loadingDistance = 102;
    static std::shared_ptr<KestoMuyingRefreshHeaderView> make(const platform::Rect& frame);
    using KestoRefreshTableHeaderView::KestoRefreshTableHeaderView;

    double triggerOffset() const override { return triggerDistance; }
    double loadingInset() const override { return loadingDistance; }
};
