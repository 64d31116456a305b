/*
 * Builds the bar as an image view with two stacked buttons; their pictures and actions are left to
 * whoever fetches them through the getters.
 */
#include "models/KestoCore/KestoCore/Deal/List/KestoGuaranteeView.h"

#include "platform/ui/Button.h"

using platform::Rect;

std::shared_ptr<KestoGuaranteeView> KestoGuaranteeView::make(const Rect& frame)
{
    return platform::makeShared<KestoGuaranteeView>(frame);
}

KestoGuaranteeView::KestoGuaranteeView(MakeKey key, const Rect& frame)
    : QKImageView(key, frame)
{
    setUserInteractionEnabled(true);
    guaranteeButton_ = platform::Button::make(Rect::make(-0.5, 5.25, 32, 32));
    addSubview(guaranteeButton_);
    // The first button ends at 5.25 + 32 = 37.25, which leaves a gap of 0.5.
    switchButton_ = platform::Button::make(Rect::make(-0.5, 37.75, 32, 32));
    addSubview(switchButton_);
}
