/*
 * Styles a button with stretchable border pictures and lays it out with the title at the left and
 * the arrow at the right. Styling happens only when resetButtonStyle is called, while the
 * positions are worked out anew on each layout pass.
 */
#include "models/KestoCore/KestoCore/Common/Components/Button/KestoRightArrowButton.h"

#include "framework/Core/QKURLCache.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

std::shared_ptr<KestoRightArrowButton> KestoRightArrowButton::make(const Rect& frame)
{
    return makeShared<KestoRightArrowButton>(frame);
}

KestoRightArrowButton::KestoRightArrowButton(MakeKey key, const Rect& frame)
    : Button(key, ButtonType::Custom, frame)
{
}

void KestoRightArrowButton::resetButtonStyle()
{
    auto& cache = *QKURLCache::sharedCache();
    const auto insets = EdgeInsets::make(6, 6, 6, 6);
    // Each background is set only if the cache has the picture; otherwise the one already set for
    // that state stays.
    if (auto normal = cache.imageForURL("bundle://v6_common_border_button_bg@2x.png"))
        setBackgroundImage(normal->resizableImageWithCapInsets(insets), ControlStateNormal);
    if (auto pressed = cache.imageForURL("bundle://v6_common_border_button_orange_bg@2x.png"))
        setBackgroundImage(pressed->resizableImageWithCapInsets(insets), ControlStateHighlighted);
    setTitleColor(Color::white(), ControlStateHighlighted);
    setBackgroundColor(Color::clear());
}

void KestoRightArrowButton::layoutSubviews()
{
    // The base lays out first, because the title height it sets is read below and its frames are
    // then replaced.
    Button::layoutSubviews();
    const Size size = bounds().size;
    const auto& title = titleLabel();
    if (title) {
        const double height = title->frame().size.height;
        // Measures the text with no limit on width, so the label becomes as wide as its text.
        // Without text the size is zero.
        const Size text = title->hasText() ? sizeWithFont(*title->text(), title->font(),
                              Size::make(kUnbounded, height), title->lineBreakMode())
                                           : Size {};
        title->setFrame(Rect::make(10, (size.height - text.height) / 2, text.width, text.height));
    }
    const auto& arrow = imageView();
    if (arrow && arrow->image()) {
        const Size picture = arrow->image()->size();
        // For a 200 by 40 button and an 8 by 14 arrow this gives x = 200 - 8 - 5 = 187 and y = (40
        // - 14) / 2 = 13.
        arrow->setFrame(Rect::make(size.width - picture.width - 5, (size.height - picture.height) / 2,
            picture.width, picture.height));
    }
}
