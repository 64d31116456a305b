/*
 * Sets up a scroll view round a single image view, sizes each picture to the browser's width and
 * re-centres it as the zoom changes. Creation goes through make, which runs setUp once the view
 * has a shared owner, because the delegate and the tap handlers hold weak pointers to it. After
 * that, setImage starts each picture from the unzoomed state, and every zoom comes back through
 * scrollViewDidZoom.
 */
#include "framework/QKSDK/QKIM/iphone/Views/QKIMMessageImageBrowseView.h"

#include <algorithm>

#include "platform/ui/ImageView.h"
#include "platform/ui/TapGestureRecognizer.h"

using platform::Rect;

std::shared_ptr<QKIMMessageImageBrowseView> QKIMMessageImageBrowseView::make(const Rect& frame)
{
    auto browser = platform::makeShared<QKIMMessageImageBrowseView>(frame);
    browser->setUp();
    return browser;
}

void QKIMMessageImageBrowseView::setUp()
{
    setBounces(true);
    setBouncesZoom(true);
    // The scroll view pinches only with a maximum above the minimum and a view to zoom.
    setMinimumZoomScale(minimumZoom);
    setMaximumZoomScale(maximumZoom);
    setDelegate(weakAs<platform::ScrollViewDelegate>());
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
    setScrollEnabled(true);
    setClipsToBounds(true);
    imageView_ = platform::ImageView::make();
    imageView_->setContentMode(platform::ContentMode::ScaleAspectFit);
    addSubview(imageView_);
    std::weak_ptr<QKIMMessageImageBrowseView> weak = weakAs<QKIMMessageImageBrowseView>();
    // The view owns its recognizers and they own these closures, so a strong capture would keep
    // the view alive for ever.
    singleTap_ = platform::TapGestureRecognizer::make([weak](auto&) {
        if (auto self = weak.lock()) self->dismissSelf();
    });
    doubleTap_ = platform::TapGestureRecognizer::make([weak](auto&) {
        if (auto self = weak.lock()) self->handleDoubleTap();
    });
    doubleTap_->setNumberOfTapsRequired(2);
    // Without this the first tap of a double tap would already close the browser.
    singleTap_->requireGestureRecognizerToFail(doubleTap_);
    addGestureRecognizer(singleTap_);
    addGestureRecognizer(doubleTap_);
}

std::shared_ptr<platform::View> QKIMMessageImageBrowseView::viewForZoomingInScrollView(platform::ScrollView&)
{
    return imageView_;
}

void QKIMMessageImageBrowseView::scrollViewDidZoom(platform::ScrollView&)
{
    centreImage();
}

void QKIMMessageImageBrowseView::centreImage()
{
    // The zoom puts the picture at the content's corner: while smaller than the browser
    // it is kept in the middle on that axis.
    const platform::Size box = bounds().size;
    const platform::Size size = imageView_->frame().size;
    // On a 320-point-wide box a 240-point picture is centred at 160; zoomed to 480 it is centred
    // at 240, so its left edge stays at 0 and can be scrolled to.
    imageView_->setCenter({std::max(box.width, size.width) / 2, std::max(box.height, size.height) / 2});
}

void QKIMMessageImageBrowseView::setImage(const platform::ImagePtr& image)
{
    // The last picture's zoom and transform are undone first, so that the new frame is set in
    // unscaled points.
    setZoomScale(minimumZoom);
    imageView_->setTransform(platform::AffineTransform::identity());
    imageView_->setImage(image);
    platform::Size size = image ? image->size() : platform::Size {};
    const double width = bounds().size.width;
    // Only the width limits the size: in a 320-point browser 640 × 480 becomes 320 × 240, while a
    // narrower picture keeps its own size. A null image gives a zero size.
    if (size.width > width && size.width > 0) size = {width, size.height * width / size.width};
    imageView_->setFrame(Rect::make(0, 0, size.width, size.height));
    imageView_->setCenter({bounds().size.width / 2, bounds().size.height / 2});
    setContentSize(size);
}

void QKIMMessageImageBrowseView::handleDoubleTap()
{
    // Any zoom above the minimum, a pinched 1.5 included, goes back to 1; only from 1 does it go
    // to 3.
    setZoomScale(zoomScale() > minimumZoomScale() ? minimumZoomScale() : maximumZoomScale(), true);
}

void QKIMMessageImageBrowseView::dismissSelf()
{
    removeFromSuperview();
}
