/*
 * Builds the button and, on each layout pass, restyles its title and stacks picture and title in
 * place of the base button's arrangement.
 */
#include "Source/Personal/Home/KestoSettingButton.h"

#include "platform/graphics/TextLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

std::shared_ptr<KestoSettingButton> KestoSettingButton::make(const Rect& frame)
{
    auto button = makeShared<KestoSettingButton>();
    button->setFrame(frame);
    return button;
}

void KestoSettingButton::layoutSubviews()
{
    // The base layout runs first, so the frames set below are the ones that stay.
    Button::layoutSubviews();
    const auto& label = titleLabel();
    label->setFont(Font::systemFont(10));
    label->setTextAlignment(TextAlignment::Left);
    const Size text = sizeWithFont(label->text().value_or(""), Font::systemFont(10),
        {kUnbounded, label->frame().size.height > 0 ? label->frame().size.height : kUnbounded},
        label->lineBreakMode());
    const double w = bounds().size.width;
    const double h = bounds().size.height;
    if (auto picture = currentImage()) {
        // A picture 40 wide in a button 100 wide starts at x = 30; it keeps its own size and isn't
        // scaled.
        const Size size = picture->size();
        imageView()->setFrame({(w - size.width) / 2, 0, size.width, size.height});
    }
    label->setFrame({(w - text.width) / 2, h - text.height, text.width, text.height});
}
