/*
 * Builds the form's foot in make(): a view of fixed height with one centred button, whose action
 * the holder adds.
 */
#include "Source/Personal/PublishPosts/KestoPublishPostsFooterView.h"

#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using namespace platform;

std::shared_ptr<KestoPublishPostsFooterView> KestoPublishPostsFooterView::make(double width)
{
    auto footer = makeShared<KestoPublishPostsFooterView>(Rect {0, 0, width, height});
    // Centred by halving what is left of the width: at 320 the button starts at 10. Its height of
    // 40 leaves 10 points free below it.
    footer->submitButton = Button::make(Rect {(width - 300) / 2, 0, 300, 40});
    // A single coloured point is enough, since a background image is stretched to fill the button.
    footer->submitButton->setBackgroundImage(
        KestoUtil::imageWithColor(Color::fromRGB(0xE63955), Rect {0, 0, 1, 1}), ControlStateNormal);
    footer->submitButton->setTitle(std::string("发 布"), ControlStateNormal);
    footer->submitButton->setTitleColor(Color::white(), ControlStateNormal);
    if (auto label = footer->submitButton->titleLabel()) label->setFont(Font::systemFont(14));
    footer->addSubview(footer->submitButton);
    return footer;
}

KestoPublishPostsFooterView::KestoPublishPostsFooterView(MakeKey key, const Rect& frame)
    : View(key, frame)
{
}
