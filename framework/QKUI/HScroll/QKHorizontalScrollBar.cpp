/*
 * Fills a sideways table with one tab per item, the bar answering the table's questions itself.
 * Setting items reloads the table, which then asks back for widths and cells, and a tap is
 * recorded before it is passed on to the bar's delegate.
 */
#include "framework/QKUI/HScroll/QKHorizontalScrollBar.h"

#include "framework/QKUI/HScroll/QKSidewaysTable.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Label.h"

using namespace platform;

QKHorizontalScrollBarCell::QKHorizontalScrollBarCell(MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(key, style, std::move(reuseIdentifier))
{
    // The bar is turned by -90 degrees: the content turns back.
    QKTurnCellUpright(*this, View::make());
}

void QKHorizontalScrollBarCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    Rect f = contentView()->frame();
    // Keeps the origin from the base layout but stretches the content over the whole cell.
    contentView()->setFrame(Rect::make(f.origin.x, f.origin.y, bounds().size.width, bounds().size.height));
}

std::shared_ptr<QKHorizontalScrollBar> QKHorizontalScrollBar::make(const Rect& frame)
{
    auto bar = platform::makeShared<QKHorizontalScrollBar>(frame);
    // The bar can refer to itself only once a shared pointer owns it, so this is done here and not
    // in the constructor.
    bar->setDataSource(bar->weakAs<QKHorizontalScrollBar>());
    bar->setDelegate(bar->weakAs<QKHorizontalScrollBar>());
    return bar;
}

QKHorizontalScrollBar::QKHorizontalScrollBar(MakeKey key, const Rect& frame)
    : TableView(key, frame, TableViewStyle::Plain)
{
    QKTurnTableSideways(*this, frame);
    // cellForRowAtIndexPath calls the maker unchecked, so a default must be in place from the
    // start.
    setCellClass<QKHorizontalScrollBarCell>();
}

void QKHorizontalScrollBar::setItems(std::vector<Value> items)
{
    items_ = std::move(items);
    reloadData();
}

void QKHorizontalScrollBar::selectItem(int index)
{
    // Selecting by code does not come back through didSelectRowAtIndexPath, so the index is stored
    // here.
    selectedIndex_ = index;
    selectRowAtIndexPath(IndexPath {0, index}, false, TableViewScrollPosition::Middle);
}

Size QKHorizontalScrollBar::textSizeOfString(const std::string& text)
{
    return QKTabTitleSize(text);
}

std::shared_ptr<TableViewCell> QKHorizontalScrollBar::cellForRowAtIndexPath(TableView&, IndexPath ip)
{
    auto cell
        = std::dynamic_pointer_cast<QKHorizontalScrollBarCell>(dequeueReusableCellWithIdentifier("Cell"));
    // Null when the pool has no cell or one of another class; the font is set once, at creation.
    if (!cell) {
        cell = cellClass_("Cell");
        cell->textLabel()->setFont(Font::systemFont(14));
    }
    if (ip.row >= 0 && ip.row < int(items_.size())) cell->setObject(items_[size_t(ip.row)]);
    return cell;
}

void QKHorizontalScrollBar::willDisplayCell(TableView&, TableViewCell& cell, IndexPath)
{
    // Clear cells let the bar's grey show through. The grey is set again with each displayed cell,
    // replacing a colour set earlier.
    cell.setBackgroundColor(Color::clear());
    setBackgroundColor(Color {233 / 255.0, 233 / 255.0, 233 / 255.0, 1});
}

std::optional<double> QKHorizontalScrollBar::heightForRowAtIndexPath(TableView&, IndexPath ip)
{
    // A row out of range or an item that is not a string is measured as an empty title.
    const std::string title
        = ip.row >= 0 && ip.row < int(items_.size()) ? std::string(items_[size_t(ip.row)].string().value_or("")) : std::string();
    return QKTabWidth(itemWidth_, title);
}

void QKHorizontalScrollBar::didSelectRowAtIndexPath(TableView&, IndexPath ip)
{
    selectedIndex_ = ip.row;
    auto d = barDelegate();
    if (!d) return;
    d->didSelectItemAtIndex(ip.row);
    // The row is checked after the first call, since the delegate may replace the items there.
    if (ip.row >= 0 && ip.row < int(items_.size())) d->didSelectItem(items_[size_t(ip.row)]);
}
