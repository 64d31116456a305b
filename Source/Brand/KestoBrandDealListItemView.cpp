/*
 * Adds a half-transparent tip to the grid tile and places it again on each layout pass, after the
 * base has arranged the picture it is measured from.
 */
#include "Source/Brand/KestoBrandDealListItemView.h"

#include "framework/QKUI/Button/QKButton.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"

using namespace platform;

std::shared_ptr<KestoBrandDealListItemView> KestoBrandDealListItemView::make()
{
    auto tile = makeShared<KestoBrandDealListItemView>();
    auto& tip = *tile->tipLabel;
    tip.setFont(Font::systemFont(11));
    tip.setTextColor(Color::white());
    tip.setBackgroundColor(Color::black().withAlpha(0.5));
    tip.setTextAlignment(TextAlignment::Center);
    return tile;
}

void KestoBrandDealListItemView::layoutSubviews()
{
    KestoDealListGridItemView::layoutSubviews();
    // "未开始" and the like along the picture's foot.
    const Rect picture = imageView->frame();
    // An empty tip would still show its dark strip, so it is hidden until it has text.
    tipLabel->setHidden(!tipLabel->hasText());
    tipLabel->setFrame(Rect::make(picture.origin.x, picture.maxY() - 18, picture.size.width, 18));
    bringSubviewToFront(tipLabel.get());
    // Repeated at every layout, so a heart shown in between is hidden again.
    if (auto heart = favoriteButton()) heart->setHidden(true);
}
