#include "models/KestoCore/KestoCore/Common/Components/Button/KestoTabButton.h"

#include "platform/graphics/TextLayout.h"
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
    if (!touches.empty() && touches.front()->tapCount() == 2) {
        if (doubleTapBlock_) doubleTapBlock_();
        return;
    }
    QKButton::touchesBegan(touches);
}

void KestoTabButton::layoutSubviews()
{
    QKButton::layoutSubviews();
    if (!verticalLayout_ || flag_) return;
    const auto& title = titleLabel();
    const auto& picture = imageView();
    const Size size = bounds().size;
    const double textHeight = title && title->hasText() ? sizeWithFont(*title->text(), title->font(),
                                  Size::make(kUnbounded, title->frame().size.height), title->lineBreakMode())
                                                              .height
                                                        : 0;
    const Size own = picture && picture->image() ? picture->image()->size() : Size {};
    const double width = imgWidth_ != 0 ? imgWidth_ : own.width;
    const double height = imgHeight_ != 0 ? imgHeight_ : own.height;
    // The centring counts the picture's own height even when imgHeight is set.
    const double y = (size.height - (vGap_ + textHeight + own.height)) / 2;
    if (picture) picture->setFrame(Rect::make((size.width - width) / 2, y, width, height));
    const double titleY = (picture ? picture->frame().maxY() : y) + vGap_;
    if (title) title->setFrame(Rect::make(0, titleY, size.width, textHeight));
}
