/*
 * Lays out a line and a bordered button on an inner view and passes the button's tap to the
 * delegate. The constructor builds the parts at fixed places and saves their frames, make connects
 * the button, and layoutSubviews places both anew from the saved frames. A view created without
 * make shows the button but does not react to it.
 */
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoAddToWishTipView.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using platform::Color;
using platform::Rect;

std::shared_ptr<KestoAddToWishTipView> KestoAddToWishTipView::make(const Rect& frame)
{
    auto view = platform::makeShared<KestoAddToWishTipView>(frame);
    // Weak, because the view holds the button and the button this closure; a strong pointer would
    // close a cycle.
    std::weak_ptr<KestoAddToWishTipView> weak = view->weakAs<KestoAddToWishTipView>();
    view->wishButton()->addTarget(
        [weak](platform::Control&) {
            if (auto self = weak.lock()) self->addToWishListBtnClicked();
        },
        platform::ControlEventTouchUpInside);
    return view;
}

KestoAddToWishTipView::KestoAddToWishTipView(MakeKey key, const Rect& frame)
    : platform::View(key, frame)
{
    setBackgroundColor(Color::white());
    // The content as laid out for a 320-point screen.
    customView_ = platform::View::make(Rect::make(0, 0, 320, KestoAddToWishTipViewHeight));
    customView_->setBackgroundColor(Color::white());
    auto line = platform::ImageView::make(Rect::make(20, 24, 280, 1));
    line->setBackgroundColor(Color::fromRGB(0xDDDDDD));
    customView_->addSubview(line);
    auto button = platform::Button::make(Rect::make(60, 58, 200, 40));
    button->setTitle("没找到想要的？许个心愿吧", platform::ControlStateNormal);
    button->setTitleColor(Color::fromRGB(0xE63B53), platform::ControlStateNormal);
    // The whole invitation fits the button with room to its border.
    button->titleLabel()->setFont(platform::Font::systemFont(15));
    button->layer()->setBorderColor(Color::fromRGB(0xE63B53));
    button->layer()->setBorderWidth(1);
    button->layer()->setCornerRadius(4);
    customView_->addSubview(button);
    addSubview(customView_);
    endingLine_ = line;
    wishButton_ = button;
    // Layout shifts from these saved frames and not from the current ones, so repeated passes do
    // not add up.
    endinglineRect_ = line->frame();
    wishButtonRect_ = button->frame();
}

void KestoAddToWishTipView::addToWishListBtnClicked()
{
    auto d = delegate();
    // Without a delegate the tap has no effect.
    if (d) d->addToWishList();
}

void KestoAddToWishTipView::layoutSubviews()
{
    Rect content = customView_->frame();
    // Only the width follows the view; the height stays at KestoAddToWishTipViewHeight.
    content.size.width = bounds().size.width;
    customView_->setFrame(content);
    // With 27 the button runs from 87 to 287, which is about the middle of a 375-point view.
    const double shift = (QKIsIPhone6() || QKIsIPhone6Plus()) ? 27 : 0;
    if (auto line = endingLine()) line->setFrame(endinglineRect_.offset(shift, 0));
    if (auto button = wishButton()) button->setFrame(wishButtonRect_.offset(shift, 0));
}
