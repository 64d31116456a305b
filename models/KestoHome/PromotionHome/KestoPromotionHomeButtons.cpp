/*
 * Builds and lays out the sale's buttons. The make functions finish what the constructors leave
 * out, such as the badge and the picture's content mode, and each layoutSubviews lets its base
 * class lay out first and then moves only what differs.
 */
#include "models/KestoHome/PromotionHome/KestoPromotionHomeButtons.h"

#include "framework/QKUI/Vendor/Badge/QKBadgeView.h"
#include "platform/graphics/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

std::shared_ptr<KestoPromotionHomeOperation1Button> KestoPromotionHomeOperation1Button::make(const Rect& frame)
{
    auto tile = makeShared<KestoPromotionHomeOperation1Button>(frame);
    tile->imageView()->setContentMode(ContentMode::ScaleToFill);
    return tile;
}

void KestoPromotionHomeOperation1Button::layoutSubviews()
{
    KestoPromotionHomeOperationBaseButton::layoutSubviews();
    // Set after the base layout, which would otherwise have the last word on the picture's frame.
    imageView()->setFrame(bounds());
}

std::shared_ptr<KestoPromotionHomeTabButton> KestoPromotionHomeTabButton::make(const Rect& frame)
{
    auto button = makeShared<KestoPromotionHomeTabButton>(frame);
    button->initContent();
    // The "+0" is only a starting text and stays hidden; the category cell puts in the real award
    // and decides whether it shows.
    auto badge = QKBadgeView::make("+0", Color::white(), Color::red(), Color::clear(), 0.8, false);
    badge->setHidden(true);
    button->addSubview(badge);
    button->customBadge_ = badge;
    button->titleLabel()->setLineBreakMode(LineBreakMode::TruncateTail);
    // The sale's pictures come at any pixel size; each fits its 40-point square.
    button->imageView()->setContentMode(ContentMode::ScaleAspectFit);
    return button;
}

void KestoPromotionHomeTabButton::layoutSubviews()
{
    KestoHomeTabButton::layoutSubviews();
    // Only the layout with the picture over the title has a place for the badge; in the other its
    // frame is left alone.
    if (!verticalLayout()) return;
    // Kept 10 points from the right and 5 from the top: in an 80-point-wide button x is 80 - 22 -
    // 10 = 48.
    if (auto badge = customBadge())
        badge->setFrame(Rect::make(bounds().size.width - badgeSide - 10, 5, badgeSide, badgeSide));
}

std::shared_ptr<KestoPromotionHomeOperationButton> KestoPromotionHomeOperationButton::make(const Rect& frame)
{
    return makeShared<KestoPromotionHomeOperationButton>(frame);
}

KestoPromotionHomeOperationButton::KestoPromotionHomeOperationButton(MakeKey key, const Rect& frame)
    : KestoHomeOperationBaseButton(key, frame)
{
    // These fields belong to the base class, so its defaults are replaced in the body, before any
    // layout reads them.
    titleLeftMargin = 5;
    titleMaxWidth = 80;
    subTitleMaxWidth = 60;
    titleGap = 3;
    imageSize = {40, 36};
    titleLabel()->setFont(Font::systemFont(14));
    subTitleLabel()->setFont(Font::systemFont(10));
}

void KestoPromotionHomeOperationButton::layoutSubviews()
{
    KestoHomeOperationBaseButton::layoutSubviews();
    const Rect b = bounds();
    placeTitles(titleLeftMargin, titleTopMargin);
    // Without a picture only the titles are placed.
    if (!imageView()->image()) return;
    const Size image = scaledImageSize();
    // For a 40 x 36 picture in a 160 x 80 tile, x is 60 when centred and 160 - 5 - 40 = 115
    // otherwise; y is 80 - 5 - 36 = 39 in both cases.
    const double x = imageCenter ? (b.size.width - image.width) / 2 : b.size.width - imageRightMargin - image.width;
    imageView()->setFrame(Rect::make(x, b.size.height - imageBottomMargin - image.height, image.width, image.height));
}
