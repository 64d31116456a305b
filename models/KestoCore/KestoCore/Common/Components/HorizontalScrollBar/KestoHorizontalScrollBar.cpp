/*
 * Builds a sideways strip of text tabs from a vertical table that is turned, with each cell's
 * content turned back. Row heights therefore act as tab widths, and the cell's frame width is the
 * strip's height. The bar answers its own table callbacks from items_, while a tap is recorded in
 * selectedIndex_ and passed on to the bar's delegate. Selection from code goes through selectItem,
 * which records the index itself.
 */
#include "models/KestoCore/KestoCore/Common/Components/HorizontalScrollBar/KestoHorizontalScrollBar.h"

#include <algorithm>

#include "framework/QKUI/Additions/UIColor+Hex.h"
#include "framework/QKUI/Common/QKUIFunctions.h"
#include "framework/QKUI/HScroll/QKSidewaysTable.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Label.h"

using namespace platform;

KestoHorizontalScrollBarCell::KestoHorizontalScrollBarCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(key, style, std::move(reuseIdentifier))
{
    auto label = textLabel();
    label->setBackgroundColor(Color::clear());
    label->setTextAlignment(TextAlignment::Center);
    label->setHighlightedTextColor(Color::red());
    label->setTextColor(Color::black());
    auto selected = View::make(Rect::make(0, 0, bounds().size.width, bounds().size.height));
    // A provisional frame: layoutSubviews replaces both the underline's position and its colour.
    colorView_ = View::make(Rect::make(0, 32, 30, 3));
    Point centre = colorView_->center();
    centre.x = contentView()->frame().size.height / 2;
    colorView_->setCenter(centre);
    colorView_->setBackgroundColor(colorWithHex(0xFB5C0D));
    selected->addSubview(colorView_);
    selected->setBackgroundColor(Color::clear());
    // The bar is turned by -90 degrees: the content turns back.
    QKTurnCellUpright(*this, selected);
    setBackgroundColor(Color::clear());
}

void KestoHorizontalScrollBarCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    // In the turned table w is the bar's height and h the tab's width.
    double w = frame().size.width;
    // For a 60-point tab in a bar 40 high, w is 40 and h is 60, so the label below becomes 60 wide
    // and 40 high.
    double h = frame().size.height;
    Rect content = contentView()->frame();
    contentView()->setFrame(Rect::make(content.origin.x, content.origin.y, w, h));
    auto label = textLabel();
    label->setFrame(Rect::make(0, label->frame().origin.y, h, w));
    label->setBackgroundColor(Color::clear());
    if (auto selected = selectedBackgroundView()) selected->setFrame(contentView()->frame());
    // Lies on the bottom 3 points, at y 37 in a bar 40 high. With a width_ of 60 it is still 80
    // long and runs 20 points past its tab.
    colorView_->setFrame(Rect::make(0, w - 3, std::max(width_, 80), 3));
    colorView_->setBackgroundColor(Color::red());
    if (sepView_) sepView_->setFrame(Rect::make(0, (w - 17) / 2, SuitOnePixelHeight(), 17));
}

std::shared_ptr<KestoHorizontalScrollBar> KestoHorizontalScrollBar::make(const Rect& frame)
{
    auto bar = makeShared<KestoHorizontalScrollBar>(frame);
    // The table gets weak pointers to the bar itself, which can be taken only once a shared
    // pointer owns it, so this cannot move into the constructor.
    bar->setDataSource(bar->weakAs<KestoHorizontalScrollBar>());
    bar->setDelegate(bar->weakAs<KestoHorizontalScrollBar>());
    return bar;
}

KestoHorizontalScrollBar::KestoHorizontalScrollBar(MakeKey key, const Rect& frame)
    : TableView(key, frame, TableViewStyle::Plain)
{
    QKTurnTableSideways(*this, frame);
    layer()->setBorderWidth(1);
    layer()->setBorderColor(colorWithHex(0xF2F2F2));
}

void KestoHorizontalScrollBar::setItems(std::vector<std::string> items)
{
    // The selected index is left as it was, even when the new list is shorter.
    items_ = std::move(items);
    reloadData();
}

const std::shared_ptr<Layer>& KestoHorizontalScrollBar::lineLayer()
{
    // A layer given through setLineLayer is returned as it is and is not added to the bar here;
    // after a null one, the next call makes a new layer.
    if (!lineLayer_) {
        lineLayer_ = Layer::make();
        lineLayer_->setBackgroundColor(Color {0.7529, 0.7529, 0.7530, 1});
        QKAddSublayerWithoutAnimation(layer(), lineLayer_);
    }
    return lineLayer_;
}

void KestoHorizontalScrollBar::selectItem(int index, bool animated)
{
    // Stored here because selecting from code does not pass through didSelectRowAtIndexPath. The
    // index is not checked against items_.
    selectedIndex_ = index;
    selectRowAtIndexPath(IndexPath {0, index}, animated, TableViewScrollPosition::Middle);
}

Size KestoHorizontalScrollBar::textSizeOfString(const std::string& text)
{
    return QKTabTitleSize(text);
}

std::shared_ptr<TableViewCell> KestoHorizontalScrollBar::cellForRowAtIndexPath(TableView&, IndexPath ip)
{
    auto cell
        = std::dynamic_pointer_cast<KestoHorizontalScrollBarCell>(dequeueReusableCellWithIdentifier("Cell"));
    if (!cell) {
        cell = makeShared<KestoHorizontalScrollBarCell>(TableViewCellStyle::Default, "Cell");
        // Set when the cell is made, with any fraction cut off; a dequeued cell keeps the width it
        // already has.
        cell->setWidth(int(itemWidth_));
        cell->textLabel()->setFont(Font::systemFont(14));
    }
    // A row outside the list gets an empty title instead of reading past the vector.
    cell->textLabel()->setText(ip.row >= 0 && ip.row < int(items_.size()) ? items_[size_t(ip.row)] : "");
    return cell;
}

void KestoHorizontalScrollBar::willDisplayCell(TableView&, TableViewCell& cell, IndexPath)
{
    cell.setBackgroundColor(Color::clear());
}

// The height of a row is the width of a tab. With itemWidth_ 0, a title of two 14-point characters
// gives 28 + 20 = 48; with itemWidth_ 80 the title does not matter.
std::optional<double> KestoHorizontalScrollBar::heightForRowAtIndexPath(TableView&, IndexPath ip)
{
    bool inside = ip.row >= 0 && ip.row < int(items_.size());
    return QKTabWidth(itemWidth_, inside ? items_[size_t(ip.row)] : std::string());
}

void KestoHorizontalScrollBar::didSelectRowAtIndexPath(TableView&, IndexPath ip)
{
    // Stored before the delegate is called, so a delegate that reads selectedIndex() sees the new
    // tab.
    selectedIndex_ = ip.row;
    if (auto d = barDelegate()) d->didSelectItemAtIndex(ip.row);
}
