/*
 * Lays out a list row from fixed and measured parts. The constructor sets fonts, colours and the
 * fixed frames on views that the base class supplies, and layoutSubviews then places whatever
 * depends on the row width or on the texts. Each pass works in a chain: the picture fixes the left
 * edge and the bottom line, the title takes the room beside it, and the price is centred in the
 * gap between title and bottom line. Later steps read frames set by earlier ones, so their order
 * matters.
 */
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItemView.h"

#include <algorithm>

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Components/Label/KestoDeleteLineLabel.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItemMaskView.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListPictures.h"
#include "platform/ui/Label.h"

using platform::Color;
using platform::Font;
using platform::Rect;
using platform::Size;

namespace {

Size fitted(const platform::Label& label, double maxWidth, double maxHeight)
{
    // The measured size may exceed the limits it was given, so both sides are capped again.
    const Size size = label.sizeThatFits({maxWidth, maxHeight});
    return {std::min(size.width, maxWidth), std::min(size.height, maxHeight)};
}

} // namespace

std::shared_ptr<KestoDealListItemView> KestoDealListItemView::make(const Rect& frame)
{
    return platform::makeShared<KestoDealListItemView>(frame);
}

KestoDealListItemView::KestoDealListItemView(MakeKey key, const Rect& frame)
    : KestoDealListItemBaseView(key, frame)
{
    setBackgroundColor(Color::white());
    imageView->setFrame(Rect::make(10, 10, 79, 79));
    imageView->setDefaultImage(QKURLCache::sharedCache()->imageForURL(KestoDealListPictures::listDefault));
    imageViewRect = imageView->frame();
    // The shop mark sits in the picture's top-left corner.
    imageView->addSubview(tianMaoImageView);
    maskView2->setFrame(imageViewRect);
    // The sold-out and today badges get only their size and y here; their x depends on the row
    // width and is set on every layout pass.
    soldOutImageView->setFrame(Rect::make(0, 0, 46, 46));
    todayImageView->setFrame(Rect::make(0, 10, 28, 14));
    privilegeImageView->setFrame(Rect::make(10, 10, 28, 14));
    tipPrivilegeLabel->setFrame(Rect::make(10, 75, 79, 14));
    tipPrivilegeLabel->setFont(Font::systemFont(10));
    tipPrivilegeLabel->setTextColor(Color::white());
    tipPrivilegeLabel->setTextAlignment(platform::TextAlignment::Center);
    tipLabel->setHidden(true);

    titleLabel->setTextColor(Color::fromRGB(0x333333));
    titleLabel->setFont(Font::systemFont(14));
    titleLabel->setNumberOfLines(2);
    priceLabel->setTextColor(Color::fromRGB(0xE63B53));
    priceLabel->setFont(Font::systemFont(16));
    for (const auto& label : {pointLabel, discountLabel, postLabel, soldCountLabel}) {
        label->setTextColor(Color::fromRGB(0xA0A0A0));
        label->setFont(Font::systemFont(11));
    }
    marketPriceLabel->setFont(Font::systemFont(11));
}

void KestoDealListItemView::layoutSubviews()
{
    KestoDealListItemBaseView::layoutSubviews();
    const Rect picture = imageView->frame();
    // The right-hand parts are measured back from this width, so a resized row needs no other
    // change.
    const double width = bounds().size.width;

    Rect soldOut = soldOutImageView->frame();
    soldOut.origin.x = width - soldOut.size.width;
    soldOutImageView->setFrame(soldOut);

    // The title stops short of the first badge shown on the right.
    const double x = picture.maxX() + 7;
    const double margin = badgeMargin(10);
    // With a width of 320, a picture ending at 89 and a margin of 10, the title starts at 96 and
    // gets 214. A row too narrow for both gives 0, not a negative width.
    const double titleWidth = std::max(0.0, width - x - margin);
    double titleHeight = fitted(*titleLabel, titleWidth, 100).height;
    // Any height above 32 becomes exactly 35, so a tall title can't push the price down further.
    if (titleHeight > 32) titleHeight = 35;
    titleLabel->setFrame(Rect::make(x, picture.origin.y - 1, titleWidth, titleHeight));

    const Size discount = fitted(*discountLabel, 300, 100);
    // The discount label's height sets this line for the whole bottom row: a picture bottom of 89
    // and a height of 14 give 76.
    const double lowY = picture.maxY() - discount.height + 1;
    discountLabel->setFrame(Rect::make(x + 1, lowY, discount.width, discount.height));
    const Size post = fitted(*postLabel, 300, 100);
    postLabel->setFrame(Rect::make(width - post.width - 7, lowY, post.width, discount.height));
    Rect sold = soldCountLabel->frame();
    sold.origin.y = lowY;
    sold.size.height = discount.height;
    // Beside the discount, whose width follows its text: a reused row moves it on.
    sold.origin.x = x + 1 + discount.width + 8;
    // A width set earlier is kept; 88 is used only when the label has none yet.
    if (sold.size.width <= 0) sold.size.width = 88;
    soldCountLabel->setFrame(sold);

    const Size price = fitted(*priceLabel, 300, 100);
    const double titleBottom = titleLabel->frame().maxY();
    // Half of the free height goes above the price: a title ending at 44, a bottom row at 76 and a
    // price 20 high give 50.
    const double priceY = titleBottom + (lowY - titleBottom - price.height) / 2;
    priceLabel->setFrame(Rect::make(x, priceY, price.width, price.height));
    const double priceBottom = priceY + price.height;
    const Size market = fitted(*marketPriceLabel, 200, 1000);
    // Market price and points both end one point above the price's bottom edge, so smaller text
    // lines up with the larger price.
    marketPriceLabel->setFrame(
        Rect::make(x + price.width + 10, priceBottom - 1 - market.height, market.width, market.height));
    const Size point = fitted(*pointLabel, 200, 1000);
    pointLabel->setFrame(
        Rect::make(width - point.width - 7, priceBottom - 1 - point.height, point.width, point.height));

    Rect today = todayImageView->frame();
    today.origin.x = width - today.size.width - 10;
    todayImageView->setFrame(today);
}
