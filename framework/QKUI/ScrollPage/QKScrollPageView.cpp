/*
 * A paging scroll view that decides whether its own pan may begin and reports size changes to its
 * owner. The pan asks gestureRecognizerShouldBegin(), which leaves the decision to
 * panShouldBegin().
 */
#include "framework/QKUI/ScrollPage/QKScrollPageView.h"

#include "platform/ui/PanGestureRecognizer.h"

using namespace platform;

std::shared_ptr<QKScrollPageView> QKScrollPageView::make(const Rect& frame)
{
    auto view = platform::makeShared<QKScrollPageView>(frame);
    view->panGestureRecognizer()->setDelegate(view->weakAs<QKScrollPageView>());
    return view;
}

QKScrollPageView::QKScrollPageView(MakeKey key, const Rect& frame)
    : ScrollView(key, frame)
    , laidOutSize_(bounds().size)
{
}

void QKScrollPageView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    if (bounds().size == laidOutSize_) return;
    // Stored before the handler runs, so a layout it causes at the same size does not call it
    // again.
    laidOutSize_ = bounds().size;
    if (sizeDidChange_) sizeDidChange_();
}

bool QKScrollPageView::gestureRecognizerShouldBegin(GestureRecognizer& recognizer)
{
    auto* pan = dynamic_cast<PanGestureRecognizer*>(&recognizer);
    if (!pan) return true;
    return panShouldBegin(pan->velocityInView(superviewPointer()).x);
}

bool QKScrollPageView::panShouldBegin(double v) const
{
    // With six pages 320 wide the last offset is 1920 - 320 = 1600; there a velocity of -5 is at
    // the edge and 5 is not. A velocity of 0 counts as leftwards.
    double x = contentOffset().x;
    bool atEdge = (v > 0 && x == 0) || (v <= 0 && x >= contentSize().width - frame().size.width);
    return atEdge ? enableDragToRight_ : true;
}
