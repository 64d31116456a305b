/*
 * Creates the button and, in vertical layout, centres a fixed-size icon above a title as wide as
 * the button.
 */
#include "models/KestoCore/KestoCore/Share/KestoShareButton.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

std::shared_ptr<KestoShareButton> KestoShareButton::make(const Rect& frame)
{
    auto button = makeShared<KestoShareButton>(frame);
    button->initContent();
    return button;
}

void KestoShareButton::layoutSubviews()
{
    // The base's own vertical layout is skipped; this one places icon and title.
    setFlag(true);
    KestoTabButton::layoutSubviews();
    if (!verticalLayout()) return;
    const Rect bounds = this->bounds();
    const auto& icon = imageView();
    const auto& title = titleLabel();
    // In a button 100 wide the icon starts at x 23.5 and ends at y 57, so the title begins at 57
    // plus vGap().
    icon->setFrame({(bounds.size.width - 53) / 2, 4, 53, 53});
    const double top = icon->frame().origin.y + icon->frame().size.height + vGap();
    const double needed = title->sizeThatFits({1e6, title->frame().size.height}).height;
    // The title gets the height its text needs, capped by its present height unless that is zero.
    title->setFrame({0, top, bounds.size.width,
        std::min(needed, title->frame().size.height > 0 ? title->frame().size.height : needed)});
}
