/*
 * Makes the button in two steps, construction and then initContent, and in the vertical layout
 * sets the picture and title frames itself after the base layout has run.
 */
#include "models/KestoHome/Home/KestoHomeTabButton.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

std::shared_ptr<KestoHomeTabButton> KestoHomeTabButton::make(const Rect& frame)
{
    auto button = makeShared<KestoHomeTabButton>(frame);
    button->initContent();
    return button;
}

void KestoHomeTabButton::layoutSubviews()
{
    KestoTabButton::layoutSubviews();
    setFlag(true);
    if (!verticalLayout()) return;
    const double width = bounds().size.width;
    // In a button 80 wide the picture starts at x 20.
    imageView()->setFrame(Rect::make((width - 40) / 2, 8, 40, 40));
    const double line = titleLabel()->font().lineHeight();
    titleLabel()->setFrame(Rect::make(0, 8 + 40 + vGap(), width, line));
}
