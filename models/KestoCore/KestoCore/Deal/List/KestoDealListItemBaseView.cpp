/*
 * Creates the parts shared by the deal tiles and does the layout that depends on their texts.
 * Subclasses position the parts in their constructors, and their layoutSubviews calls this one to
 * size the prices. The parts exist from construction on, so the code here uses them without null
 * checks, except for the overlay's title.
 */
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItemBaseView.h"

#include <algorithm>

#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Components/Label/KestoDeleteLineLabel.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItemMaskView.h"
#include "platform/ui/Label.h"

using platform::Rect;

namespace {

// The size a label reports may exceed the limits it was asked to fit, so both sides are capped
// again.
platform::Size fitted(const platform::Label& label, double maxWidth, double maxHeight)
{
    platform::Size size = label.sizeThatFits({maxWidth, maxHeight});
    return {std::min(size.width, maxWidth), std::min(size.height, maxHeight)};
}

} // namespace

std::shared_ptr<KestoDealListItemBaseView> KestoDealListItemBaseView::make(const Rect& frame)
{
    return platform::makeShared<KestoDealListItemBaseView>(frame);
}

KestoDealListItemBaseView::KestoDealListItemBaseView(MakeKey key, const Rect& frame)
    : platform::View(key, frame)
{
    // The loops go over the members' addresses so that each new view is stored in its member. The
    // order of adding is the stacking order: pictures at the back, then texts.
    for (auto* view :
        {&imageView, &tianMaoImageView, &soldOutImageView, &todayImageView, &privilegeImageView}) {
        *view = QKImageView::make();
        addSubview(*view);
    }
    for (auto* label : {&titleLabel, &postLabel, &pointLabel, &discountLabel, &soldCountLabel, &priceLabel,
             &tipLabel, &tipPrivilegeLabel}) {
        *label = platform::Label::make();
        addSubview(*label);
    }
    marketPriceLabel = KestoDeleteLineLabel::make();
    addSubview(marketPriceLabel);
    maskView2 = KestoDealListItemMaskView::make(bounds());
    maskView2->setHidden(true);
    // Added last so that it covers the pictures and texts when shown.
    addSubview(maskView2);
}

void KestoDealListItemBaseView::layoutSubviews()
{
    Rect price = priceLabel->frame();
    price.size = fitted(*priceLabel, 200, 1000);
    priceLabel->setFrame(price);
    const platform::Size market = fitted(*marketPriceLabel, 200, 1000);
    // With a price at (5, 194) sized 40 x 20 and a list price 13 high, x is 45 + 5 = 50 and y is
    // 214 - 1 - 13 = 200.
    marketPriceLabel->setFrame(
        Rect::make(price.maxX() + 5, price.maxY() - 1 - market.height, market.width, market.height));
}

void KestoDealListItemBaseView::prepareForReuse()
{
    for (const auto& label :
        {titleLabel, discountLabel, pointLabel, priceLabel, postLabel, tipLabel, tipPrivilegeLabel})
        label->setText(std::nullopt);
    marketPriceLabel->setText(std::nullopt);
    if (auto title = maskView2->titleLabel()) title->setText(std::nullopt);
    htmlString.reset();
    imageView->unsetImage();
}

double KestoDealListItemBaseView::badgeMargin(double plain) const
{
    // The order sets the priority when several badges show: a visible 46-point state picture gives
    // 51, whatever the other two do.
    if (!soldOutImageView->isHidden()) return soldOutImageView->frame().size.width + 5;
    if (!todayImageView->isHidden()) return todayImageView->frame().size.width + 12;
    if (!privilegeImageView->isHidden()) return privilegeImageView->frame().size.width + 12;
    return plain;
}
