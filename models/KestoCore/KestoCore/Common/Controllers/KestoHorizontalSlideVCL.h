#pragma once

#include "framework/QKUI/HScroll/QKHorizontalSlide.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoVCL.h"

// What a page of the app's slide screen implements.
using KestoHorizontalSlideVCLDelegate = QKHorizontalSlidePage;

// The app's sideways-paging screen of child pages of one class (brand, strolling,
// mother-and-baby and points pages stand on it). A jump of two or more pages slides in
// one page from the next slot, then settles at its own; the paging view can leave room
// above it. Main thread.
class KestoHorizontalSlideVCL : public QKHorizontalSlide<KestoVCL> {
public:
    explicit KestoHorizontalSlideVCL(MakeKey key);

    int pageGap() const { return pageGap_; }
    int moveToPageIndex() const { return moveToPageIndex_; }
    // Above 0.1 it is taken off the paging view's height; 0 after the view loads.
    double scrollViewTopMargin() const { return scrollViewTopMargin_; }
    void setScrollViewTopMargin(double margin) { scrollViewTopMargin_ = margin; }

    // Both arrows invisible and inert for good.
    void hideArrowButtonAlltime();

    platform::Rect frameForPagingScrollView() override;
};

extern template class QKHorizontalSlide<KestoVCL>;
