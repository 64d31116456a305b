#pragma once

#include <memory>

#include "platform/graphics/Image.h"
#include "platform/ui/ScrollView.h"

namespace platform {
class ImageView;
class TapGestureRecognizer;
} // namespace platform

// A chat picture full screen on black: a double tap zooms between 1 and 3, a single tap
// (once the double tap has failed) closes it. Main thread.
class QKIMMessageImageBrowseView : public platform::ScrollView {
public:
    static constexpr double minimumZoomScale = 1;
    static constexpr double maximumZoomScale = 3;
    static std::shared_ptr<QKIMMessageImageBrowseView> make(const platform::Rect& frame);
    using platform::ScrollView::ScrollView;

    void setImage(const platform::ImagePtr& image);
    void dismissSelf();
    void handleDoubleTap();
    const std::shared_ptr<platform::ImageView>& viewForZoomingInScrollView() const { return imageView_; }
    double zoomScale() const { return zoomScale_; }
    void setZoomScale(double scale, bool animated);
    const std::shared_ptr<platform::TapGestureRecognizer>& singleTap() const { return singleTap_; }
    const std::shared_ptr<platform::TapGestureRecognizer>& doubleTap() const { return doubleTap_; }

private:
    void setUp();

    std::shared_ptr<platform::ImageView> imageView_;
    std::shared_ptr<platform::TapGestureRecognizer> singleTap_, doubleTap_;
    platform::Size baseSize_;
    double zoomScale_ = 1;
};
