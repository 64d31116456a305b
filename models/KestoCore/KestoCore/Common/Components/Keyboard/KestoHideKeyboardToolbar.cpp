/*
 * Builds a toolbar with a single button that runs the caller's closure. The style decides the
 * colours, and a flexible space before the button pushes it to the trailing edge.
 */
#include "models/KestoCore/KestoCore/Common/Components/Keyboard/KestoHideKeyboardToolbar.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Toolbar.h"

std::shared_ptr<platform::Toolbar> KestoHideKeyboardToolbar(std::function<void()> hide, KestoHideKeyboardBarStyle style)
{
    auto bar = platform::Toolbar::make({0, 0, 320, platform::ToolbarHeight});
    if (style == KestoHideKeyboardBarStyle::BlackTranslucent) {
        bar->setBackgroundColor(platform::Color {0, 0, 0, 0.7});
        // The tint is set for the dark style alone; the light one keeps the toolbar's default.
        bar->setTintColor(platform::Color::white());
    } else {
        // The system's light bar, the keyboard showing through a little; its blue tint.
        bar->setBackgroundColor(platform::Color {0.97, 0.97, 0.97, 0.9});
    }
    auto item = platform::BarButtonItem::make("隐藏键盘", std::move(hide));
    item->style = platform::BarButtonItemStyle::Done;
    bar->setItems(
        {platform::BarButtonItem::makeWithSystemItem(platform::BarButtonSystemItem::FlexibleSpace), item});
    return bar;
}
