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
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
    setScrollEnabled(true);
    setClipsToBounds(true);
    imageView_ = platform::ImageView::make();
    imageView_->setContentMode(platform::ContentMode::ScaleAspectFit);
    addSubview(imageView_);
    std::weak_ptr<QKIMMessageImageBrowseView> weak = weakAs<QKIMMessageImageBrowseView>();
    singleTap_ = platform::TapGestureRecognizer::make([weak](auto&) {
        if (auto self = weak.lock()) self->dismissSelf();
    });
    doubleTap_ = platform::TapGestureRecognizer::make([weak](auto&) {
        if (auto self = weak.lock()) self->handleDoubleTap();
    });
    doubleTap_->setNumberOfTapsRequired(2);
    singleTap_->requireGestureRecognizerToFail(doubleTap_);
    addGestureRecognizer(singleTap_);
    addGestureRecognizer(doubleTap_);
}

void QKIMMessageImageBrowseView::setImage(const platform::ImagePtr& image)
{
    imageView_->setImage(image);
    platform::Size size = image ? image->size() : platform::Size {};
    const double width = bounds().size.width;
    if (size.width > width && size.width > 0) size = {width, size.height * width / size.width};
    baseSize_ = size;
    zoomScale_ = 1;
    imageView_->setFrame(Rect::make(0, 0, size.width, size.height));
    imageView_->setCenter({bounds().size.width / 2, bounds().size.height / 2});
    setContentSize(size);
}

void QKIMMessageImageBrowseView::setZoomScale(double scale, bool animated)
{
    zoomScale_ = std::clamp(scale, minimumZoomScale, maximumZoomScale);
    const platform::Size size {baseSize_.width * zoomScale_, baseSize_.height * zoomScale_};
    const platform::Size box = bounds().size;
    // Centred while smaller than the browser, from the content's origin once larger.
    const Rect target = Rect::make(std::max(0.0, (box.width - size.width) / 2),
        std::max(0.0, (box.height - size.height) / 2), size.width, size.height);
    std::weak_ptr<platform::ImageView> weakView = imageView_;
    auto apply = [weakView, target] {
        if (auto view = weakView.lock()) view->setFrame(target);
    };
    if (animated)
        View::animate(0.3, apply);
    else
        apply();
    setContentSize({std::max(size.width, box.width), std::max(size.height, box.height)});
}

void QKIMMessageImageBrowseView::handleDoubleTap()
{
    setZoomScale(zoomScale_ > minimumZoomScale ? minimumZoomScale : maximumZoomScale, true);
}

void QKIMMessageImageBrowseView::dismissSelf()
{
    removeFromSuperview();
}
