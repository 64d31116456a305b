/*
 * Lets the base button lay itself out first and then, in vertical mode without a flag, stacks
 * picture and title with vGap_ between them, so the stacked frames win.
 */
#include "framework/QKSDK/QKIM/iphone/Views/QKIMTabButton.h"

#include "framework/QKUI/Button/QKPictureAboveTitle.h"
#include "platform/ui/Label.h"

using namespace platform;

std::shared_ptr<QKIMTabButton> QKIMTabButton::make(const Rect& frame)
{
    return makeShared<QKIMTabButton>(frame);
}

QKIMTabButton::QKIMTabButton(MakeKey key, const Rect& frame)
    : Button(key, ButtonType::Custom, frame)
{
    if (const auto& title = titleLabel()) title->setTextAlignment(TextAlignment::Center);
}

void QKIMTabButton::layoutSubviews()
{
    Button::layoutSubviews();
    if (verticalLayout_ && !flag_) QKLayoutPictureAboveTitle(*this, vGap_);
}
