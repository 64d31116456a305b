/*
 * Lays two left-aligned picture views over each other and narrows the upper one, so a rating shows
 * as the part of the foreground left uncut.
 */
#include "models/KestoCore/KestoCore/Common/Components/RatingView/KestoRatingView.h"

using namespace platform;

std::shared_ptr<KestoRatingView> KestoRatingView::make(const Rect& frame)
{
    return platform::makeShared<KestoRatingView>(frame);
}

KestoRatingView::KestoRatingView(MakeKey key, const Rect& frame)
    : View(key, frame)
{
    auto background = ImageView::make(Rect::zero());
    auto foreground = ImageView::make(Rect::zero());
    background->setContentMode(ContentMode::Left);
    foreground->setContentMode(ContentMode::Left);
    foreground->setClipsToBounds(true);
    addSubview(background);
    addSubview(foreground);
    background_ = background;
    foreground_ = foreground;
}

void KestoRatingView::setRating(double rating)
{
    rating_ = rating;
    auto background = backgroundImageView();
    auto foreground = foregroundImageView();
    if (!background || !foreground) return;
    // The background's width is read just here, so after its frame changes setRating must run
    // again. A rating of 2.5 over 100 points gives 100 * 2.5 / 5 = 50.
    foreground->setFrame(
        Rect::make(0, 0, background->frame().size.width * rating / 5, foreground->frame().size.height));
}
