#pragma once

#include <memory>

#include "platform/graphics/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"

namespace platform {
class ImageView;
class TapGestureRecognizer;
} // namespace platform

// A chat picture full screen on black: a pinch zooms it between 1 and 3 and a double tap
// jumps between the two; a single tap (once the double tap has failed) closes it. The
// picture stays centred while it is smaller than the browser. Main thread.
class QKIMMessageImageBrowseView : public platform::ScrollView, public platform::ScrollViewDelegate {
public:
    static constexpr double minimumZoom = 1;
    static constexpr double maximumZoom = 3;
    static std::shared_ptr<QKIMMessageImageBrowseView> make(const platform::Rect& frame);
    using platform::ScrollView::ScrollView;

    void setImage(const platform::ImagePtr& image);
    void dismissSelf();
    void handleDoubleTap();
    const std::shared_ptr<platform::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<platform::TapGestureRecognizer>& singleTap() const { return singleTap_; }
    const std::shared_ptr<platform::TapGestureRecognizer>& doubleTap() const { return doubleTap_; }

    std::shared_ptr<platform::View> viewForZoomingInScrollView(platform::ScrollView&) override;
    void scrollViewDidZoom(platform::ScrollView&) override;

private:
    void setUp();
    void centreImage();

    std::shared_ptr<platform::ImageView> imageView_;
    std::shared_ptr<platform::TapGestureRecognizer> singleTap_, doubleTap_;
};
