#pragma once

#include "platform/foundation/Geometry.h"

namespace platform {

class ScrollView;

// What a scroll view tells and asks as it moves; every call has a default.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // After every change of the content offset.
    virtual void scrollViewDidScroll(ScrollView&) { }
    virtual void scrollViewWillBeginDragging(ScrollView&) { }
    // As the finger lifts: velocity in points per millisecond of the content offset; the
    // delegate may move the offset where the glide ends.
    virtual void scrollViewWillEndDragging(ScrollView&, Point /*velocity*/, Point& /*targetContentOffset*/) {
    }
    virtual void scrollViewDidEndDragging(ScrollView&, bool /*willDecelerate*/) { }
    virtual void scrollViewWillBeginDecelerating(ScrollView&) { }
    virtual void scrollViewDidEndDecelerating(ScrollView&) { }
    // After setContentOffset(animated) or scrollRectToVisible(animated) has arrived.
    virtual void scrollViewDidEndScrollingAnimation(ScrollView&) { }
    virtual bool scrollViewShouldScrollToTop(ScrollView&) { return true; }
    virtual void scrollViewDidScrollToTop(ScrollView&) { }
};

} // namespace platform
