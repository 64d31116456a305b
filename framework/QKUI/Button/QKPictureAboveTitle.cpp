/*
 * Stacks a button's picture over its title, working from the button's bounds and the measured
 * height of the text.
 */
#include "framework/QKUI/Button/QKPictureAboveTitle.h"

#include "platform/graphics/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

void QKLayoutPictureAboveTitle(Button& button, double vGap, Size pictureSize)
{
    const auto& title = button.titleLabel();
    const auto& picture = button.imageView();
    const Size size = button.bounds().size;
    const double textHeight = title && title->hasText() ? sizeWithFont(*title->text(), title->font(),
                                  Size::make(kUnbounded, title->frame().size.height), title->lineBreakMode())
                                                              .height
                                                        : 0;
    const Size own = picture && picture->image() ? picture->image()->size() : Size {};
    // Width and height fall back separately: a 0 in pictureSize means the picture's own measure on
    // that side.
    const double width = pictureSize.width != 0 ? pictureSize.width : own.width;
    const double height = pictureSize.height != 0 ? pictureSize.height : own.height;
    // With a height of 100, gap 5, text 15 and an own-size picture 40 high, y is (100 - 60) / 2 =
    // 20 and the title starts at 65.
    const double y = (size.height - (vGap + textHeight + own.height)) / 2;
    if (picture) picture->setFrame(Rect::make((size.width - width) / 2, y, width, height));
    const double titleY = (picture ? picture->frame().maxY() : y) + vGap;
    if (title) title->setFrame(Rect::make(0, titleY, size.width, textHeight));
}
