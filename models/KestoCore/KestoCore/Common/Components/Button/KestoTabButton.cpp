/*
 * Lets the base button do its normal touch handling and layout, then departs from it in two cases:
 * a second tap goes to a separate block, and the vertical layout moves the picture above the
 * title.
 */
#include "models/KestoCore/KestoCore/Common/Components/Button/KestoTabButton.h"

#include "framework/QKUI/Button/QKPictureAboveTitle.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Touch.h"

using namespace platform;

std::shared_ptr<KestoTabButton> KestoTabButton::make(const Rect& frame)
{
    return makeShared<KestoTabButton>(frame);
}

KestoTabButton::KestoTabButton(MakeKey key, const Rect& frame)
    : QKButton(key, frame)
{
    initContent();
}

void KestoTabButton::initContent()
{
    vGap_ = 3;
    verticalLayout_ = true;
    if (const auto& title = titleLabel()) title->setTextAlignment(TextAlignment::Center);
}

void KestoTabButton::touchesBegan(const TouchSet& touches)
{
    // The second tap is swallowed even when no block is set. Other tap counts, a third tap
    // included, reach the base button.
    if (!touches.empty() && touches.front()->tapCount() == 2) {
        if (doubleTapBlock_) doubleTapBlock_();
        return;
    }
    QKButton::touchesBegan(touches);
}

void KestoTabButton::layoutSubviews()
{
    QKButton::layoutSubviews();
    // Turning verticalLayout_ off or flag_ on has the same effect: the base button's layout
    // stands.
    if (!verticalLayout_ || flag_) return;
    QKLayoutPictureAboveTitle(*this, vGap_, Size::make(imgWidth_, imgHeight_));
}
