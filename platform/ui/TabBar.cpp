/*
 * Draws a row of equal slots with centred titles and reports which slot a tap lands in. The bar
 * keeps an index into its items, where -1 means no selection. A tap leaves that index alone and
 * goes to the select action; TabBarController uses it to decide and then calls setSelectedIndex.
 */
#include "platform/ui/TabBar.h"

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Palette.h"
#include "platform/ui/Touch.h"

namespace platform {

std::shared_ptr<TabBar> TabBar::make(const Rect& frame)
{
    return makeShared<TabBar>(frame);
}

TabBar::TabBar(MakeKey key, const Rect& frame)
    : View(key, frame)
{
    setBackgroundColor(barGrey);
}

void TabBar::setBarTintColor(std::optional<Color> color)
{
    barTintColor_ = color;
    // Clearing the tint brings back the grey set in the constructor.
    setBackgroundColor(color ? color : std::optional<Color>(barGrey));
}

void TabBar::setItems(std::vector<TabBarItem> items)
{
    items_ = std::move(items);
    // If the index falls past the new end, the first item is selected: index 3 with two new items
    // becomes 0, and with none it becomes -1.
    if (selected_ >= static_cast<int>(items_.size())) selected_ = items_.empty() ? -1 : 0;
    setNeedsDisplay();
}

void TabBar::setSelectedIndex(int index)
{
    selected_ = index >= 0 && index < static_cast<int>(items_.size()) ? index : -1;
    setNeedsDisplay();
}

int TabBar::indexAt(Point point) const
{
    if (items_.empty() || !pointInside(point)) return -1;
    // Four items on a bar 320 wide give slots of 80, so x 170 falls in slot 2.
    double slot = bounds().size.width / static_cast<double>(items_.size());
    int index = static_cast<int>(point.x / slot);
    return index >= 0 && index < static_cast<int>(items_.size()) ? index : -1;
}

void TabBar::drawRect(Canvas& canvas, const Rect&)
{
    Size size = bounds().size;
    canvas.fillRect(Rect {{0, 0}, {size.width, 0.5}}, Color {0.7, 0.7, 0.7, 1});
    if (items_.empty()) return;
    double slot = size.width / static_cast<double>(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) {
        Color color = static_cast<int>(i) == selected_ ? tintColor_ : Color {0.57, 0.57, 0.57, 1};
        if (items_[i].title)
            drawText(canvas, *items_[i].title,
                Rect {{slot * static_cast<double>(i), size.height - 16}, {slot, 14}}, Font::systemFont(10),
                color, TextAlignment::Center, LineBreakMode::TruncateTail, 1);
    }
}

void TabBar::touchesEnded(const TouchSet& touches)
{
    if (touches.empty()) return;
    int index = indexAt(touches.front()->locationInView(this));
    if (index >= 0 && selectAction_) selectAction_(index);
}

} // namespace platform
