#pragma once

#include <memory>

#include "platform/foundation/Geometry.h"

namespace platform {

class ScrollView;
class View;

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
    // The subview that zooming scales; none: the scroll view does not zoom.
    virtual std::shared_ptr<View> viewForZoomingInScrollView(ScrollView&) { return nullptr; }
    virtual void scrollViewWillBeginZooming(ScrollView&, View* /*view*/) { }
    // After every change of the zoom scale.
    virtual void scrollViewDidZoom(ScrollView&) { }
    // A pinch ended (after springing back into the range, when it went past it).
    virtual void scrollViewDidEndZooming(ScrollView&, View* /*view*/, double /*scale*/) { }
};

} // namespace platform
