/*
 * Lays two star pictures over each other and shows a score by narrowing the upper one's frame.
 */
#include "framework/QKUI/Vendor/RatingView/RatingView.h"

#include "framework/Core/QKURLCache.h"

using namespace platform;

namespace {

std::shared_ptr<ImageView> starRow(const char* address)
{
    // Without a picture the row gets an empty frame.
    auto picture = QKURLCache::sharedCache()->imageForURL(address);
    auto view = ImageView::make(picture);
    view->setFrame(
        Rect::make(0, 0, picture ? picture->size().width : 0, picture ? picture->size().height : 0));
    // Keeps the stars unscaled and at the left, so a narrower frame cuts them instead of squeezing
    // them.
    view->setContentMode(ContentMode::Left);
    return view;
}

} // namespace

std::shared_ptr<RatingView> RatingView::make(const Rect& frame)
{
    return makeShared<RatingView>(frame);
}

RatingView::RatingView(MakeKey key, const Rect& frame)
    : View(key, frame)
{
    background_ = starRow("bundle://StarsBackground.png");
    foreground_ = starRow("bundle://StarsForeground.png");
    foreground_->setClipsToBounds(true);
    addSubview(background_);
    addSubview(foreground_);
}

void RatingView::setRating(double rating)
{
    rating_ = rating;
    // Measured from the background's width, so repeated calls don't add up: 100 * 2.5 / 5 = 50.
    foreground_->setFrame(
        Rect::make(0, 0, background_->frame().size.width * rating / 5, foreground_->frame().size.height));
}
