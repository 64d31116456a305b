/*
 * Gives a custom button a second picture view, priceImg, and shares extraWidth with the sort bar,
 * so that the picture and the button widths shift by the same amount.
 */
#include "models/KestoTag/Views/KestoTagListPriceButton.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "platform/ui/ImageView.h"

std::shared_ptr<KestoTagListPriceButton> KestoTagListPriceButton::make(const platform::Rect& frame)
{
    return platform::makeShared<KestoTagListPriceButton>(frame);
}

KestoTagListPriceButton::KestoTagListPriceButton(MakeKey key, const platform::Rect& frame)
    : Button(key, platform::ButtonType::Custom, frame)
    , priceImg_(QKImageView::make())
{
    addSubview(priceImg_);
}

double KestoTagListPriceButton::extraWidth()
{
    if (QKIsIPhone6()) return 13;
    if (QKIsIPhone6Plus()) return 23;
    return 0;
}

void KestoTagListPriceButton::layoutSubviews()
{
    Button::layoutSubviews();
    // Set after the base layout, so these frames win; with an extra width of 13 the picture spans
    // x 63 to 80.
    const platform::Rect picture {{50 + extraWidth(), 6}, {17, 17}};
    priceImg_->setFrame(picture);
    imageView()->setFrame(picture);
}
