/*
 * Draws a navigation item as a bar and turns taps on it into actions. setTopItem stores the item
 * and adds its custom views as subviews; layoutSubviews centres those views, while drawRect paints
 * the plain titles as text. Since plain items have no views of their own, tapAt works out from the
 * x position which item was meant. Drawing and tapping share the same margin and item width, so a
 * change to either constant moves both.
 */
#include "platform/ui/NavigationBar.h"

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Palette.h"
#include "platform/ui/Touch.h"

namespace platform {

namespace {
// The margin is used both at the bar's ends and between items, so plain items are 60 + 8 = 68
// points apart.
constexpr double SideMargin = 8;
constexpr double ItemWidth = 60;
const Font TitleFont = Font::boldSystemFont(17);
const Font ItemFont = Font::systemFont(17);
} // namespace

std::shared_ptr<NavigationBar> NavigationBar::make(const Rect& frame)
{
    return makeShared<NavigationBar>(frame);
}

NavigationBar::NavigationBar(MakeKey key, const Rect& frame)
    : View(key, frame)
{
    setBackgroundColor(barGrey);
}

// Null is stored as null, so barTintColor() still reports that no colour was chosen, while the
// background goes back to the grey of a new bar.
void NavigationBar::setBarTintColor(std::optional<Color> color)
{
    barTintColor_ = color;
    setBackgroundColor(color ? color : std::optional<Color>(barGrey));
}

void NavigationBar::setBackgroundImage(std::shared_ptr<Image> image, BarMetrics metrics)
{
    // The enum value is the array index. The array has two entries for the two values, so a
    // further value needs a larger array.
    backgroundImages_[static_cast<size_t>(metrics)] = std::move(image);
    setNeedsDisplay();
}

void NavigationBar::setTopItem(NavigationItem item, std::optional<std::string> backTitle)
{
    // Walks a copy of the list, because removing a subview changes the list itself. Every subview
    // goes, including one that was added to the bar from elsewhere.
    for (auto& subview : std::vector<ViewPtr>(subviews()))
        subview->removeFromSuperview();
    item_ = std::move(item);
    // Reads item_, not the parameter, which has just been moved from. Left items replace the back
    // button, so backTitle_ is null whenever there are any.
    backTitle_
        = item_.hidesBackButton || !item_.leftBarButtonItems.empty() ? std::nullopt : std::move(backTitle);
    if (item_.titleView) addSubview(item_.titleView);
    for (auto& items : {item_.leftBarButtonItems, item_.rightBarButtonItems})
        for (auto& button : items)
            if (button && button->customView) addSubview(button->customView);
    setNeedsLayout();
    layoutIfNeeded();
    setNeedsDisplay();
}

// Positions only the title view and custom views. A plain item has nothing to place but still
// takes up its 60 points: after one, x is 8 + 60 + 8 = 76, and a 40-point custom view is centred
// at 96.
void NavigationBar::layoutSubviews()
{
    Size size = bounds().size;
    if (auto& title = item_.titleView) {
        Size s = title->bounds().size;
        title->setCenter({size.width / 2, size.height / 2});
        (void)s;
    }
    double x = SideMargin;
    for (auto& button : item_.leftBarButtonItems) {
        if (!button) continue;
        double w = button->customView ? button->customView->bounds().size.width : ItemWidth;
        if (button->customView) button->customView->setCenter({x + w / 2, size.height / 2});
        x += w + SideMargin;
    }
    // Right items run inwards from the edge, so the first in the list is the outermost. In a bar
    // 320 wide, x starts at 312 and a 40-point view is centred at 292.
    x = size.width - SideMargin;
    for (auto& button : item_.rightBarButtonItems) {
        if (!button) continue;
        double w = button->customView ? button->customView->bounds().size.width : ItemWidth;
        if (button->customView) button->customView->setCenter({x - w / 2, size.height / 2});
        x -= w + SideMargin;
    }
}

void NavigationBar::drawRect(Canvas& canvas, const Rect&)
{
    Size size = bounds().size;
    // The picture goes first so that the bottom line and the texts are painted over it.
    if (auto& image = backgroundImages_[static_cast<size_t>(BarMetrics::Default)])
        canvas.drawImage(*image, bounds(), ContentMode::ScaleToFill);
    canvas.fillRect(Rect {{0, size.height - 0.5}, {size.width, 0.5}}, Color {0.7, 0.7, 0.7, 1});
    // The title keeps 68 points free on both sides; a bar 320 wide leaves it 184, and longer text
    // is cut at the tail.
    if (!item_.titleView && item_.title) {
        drawText(canvas, *item_.title,
            Rect {{ItemWidth + SideMargin, (size.height - 21) / 2},
                {size.width - 2 * (ItemWidth + SideMargin), 22}},
            TitleFont, titleColor_, TextAlignment::Center, LineBreakMode::TruncateTail, 1);
    }
    if (backTitle_) {
        drawText(canvas, "\u2039 " + *backTitle_,
            Rect {{SideMargin, (size.height - 21) / 2}, {ItemWidth * 1.5, 22}}, ItemFont, tintColor_,
            TextAlignment::Left, LineBreakMode::TruncateTail, 1);
    }
    double x = SideMargin;
    for (auto& button : item_.leftBarButtonItems) {
        if (!button || button->customView) continue;
        if (button->title)
            drawText(canvas, *button->title, Rect {{x, (size.height - 21) / 2}, {ItemWidth, 22}}, ItemFont,
                tintColor_, TextAlignment::Left, LineBreakMode::TruncateTail, 1);
        x += ItemWidth + SideMargin;
    }
    x = size.width - SideMargin;
    for (auto& button : item_.rightBarButtonItems) {
        if (!button || button->customView) continue;
        if (button->title)
            drawText(canvas, *button->title, Rect {{x - ItemWidth, (size.height - 21) / 2}, {ItemWidth, 22}},
                ItemFont, tintColor_, TextAlignment::Right, LineBreakMode::TruncateTail, 1);
        x -= ItemWidth + SideMargin;
    }
}

// The left half serves the left items or the back button, the right half the right items. A tap on
// an empty slot, or on an item that is null, disabled or without an action, does nothing.
void NavigationBar::tapAt(Point point)
{
    double width = bounds().size.width;
    if (point.x < width / 2) {
        if (!item_.leftBarButtonItems.empty()) {
            // A tap at x = 80 gives (80 - 8) / 68, cut to index 1. The lower bound of 0 matters
            // because a negative double cannot be converted to size_t; a tap in the margin counts
            // for the first item.
            size_t index
                = static_cast<size_t>(std::max(0.0, point.x - SideMargin) / (ItemWidth + SideMargin));
            if (index < item_.leftBarButtonItems.size()) {
                auto& button = item_.leftBarButtonItems[index];
                if (button && button->enabled && button->action) button->action();
            }
        } else if (backTitle_ && point.x < ItemWidth * 1.5 + SideMargin && backAction_) {
            backAction_();
        }
    } else if (!item_.rightBarButtonItems.empty()) {
        // Mirrors the left side by measuring from the right edge: at width 320 a tap at 300 gives
        // 12 / 68, so index 0, the outermost item.
        size_t index
            = static_cast<size_t>(std::max(0.0, width - SideMargin - point.x) / (ItemWidth + SideMargin));
        if (index < item_.rightBarButtonItems.size()) {
            auto& button = item_.rightBarButtonItems[index];
            if (button && button->enabled && button->action) button->action();
        }
    }
}

void NavigationBar::touchesEnded(const TouchSet& touches)
{
    if (touches.empty()) return;
    Point p = touches.front()->locationInView(this);
    // A finger lifted outside the bar does nothing. Only the first touch of the set is looked at.
    if (pointInside(p)) tapAt(p);
}

} // namespace platform
