/*
 * Builds an outlined keyword button and measures its text, while the owner sets its title, frame
 * and pressed background. The text is kept apart from the title, so the size can be asked for
 * before a title is set.
 */
#include "Source/DailyTen/KestoDailyRecommandButton.h"

#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Label.h"

using platform::Color;

std::shared_ptr<KestoDailyRecommandButton> KestoDailyRecommandButton::make(
    const platform::Rect& frame, const std::optional<std::string>& recommandText)
{
    return platform::makeShared<KestoDailyRecommandButton>(frame, recommandText);
}

KestoDailyRecommandButton::KestoDailyRecommandButton(
    MakeKey key, const platform::Rect& frame, const std::optional<std::string>& text)
    : Button(key, platform::ButtonType::Custom, frame)
    , recommandString_(text.value_or(""))
{
    titleLabel()->setFont(platform::Font::systemFont(11));
    titleLabel()->setTextAlignment(platform::TextAlignment::Center);
    setTitleColor(Color::fromRGB(0xE63B53), platform::ControlStateNormal);
    setTitleColor(Color::fromRGB(0xFFFFFF), platform::ControlStateHighlighted);
    layer()->setBorderColor(Color::fromRGB(0xE63B53));
    layer()->setBorderWidth(SuitOnePixelHeight());
    layer()->setCornerRadius(8);
}

platform::Size KestoDailyRecommandButton::buttonSizeWithRecommandText() const
{
    if (recommandString_.empty()) return {};
    // The font has to match the one given to the title label in the constructor, or the measured
    // width won't fit the drawn text.
    return platform::sizeWithFont(recommandString_, platform::Font::systemFont(11),
        {platform::kUnbounded, 15}, platform::LineBreakMode::WordWrap);
}

void KestoDailyRecommandButton::layoutSubviews()
{
    // The base class must place the label first; only its x is then changed. A label 38 wide in a
    // button of 60 starts at 11.
    Button::layoutSubviews();
    const auto& label = titleLabel();
    platform::Rect frame = label->frame();
    frame.origin.x = (bounds().size.width - frame.size.width) * 0.5;
    label->setFrame(frame);
}
