/*
 * Makes a table turned on its side act as a strip of titles, in which a row's height is a column's
 * width. The table is its own delegate, so height questions and taps come back here: heights are
 * worked out from the data source, taps go on to barDelegate().
 */
#include "framework/QKUI/ScrollPage/QKScrollPageTopBar.h"

#include "framework/QKUI/HScroll/QKSidewaysTable.h"

using namespace platform;

QKScrollPageTopBarCell::QKScrollPageTopBarCell(MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(key, style, std::move(reuseIdentifier))
{
    // The strip is turned by -90 degrees: the content turns back.
    QKTurnCellUpright(*this, View::make(Rect::make(0, 0, bounds().size.width, bounds().size.height)));
}

std::shared_ptr<QKScrollPageTopBar> QKScrollPageTopBar::make(const Rect& frame)
{
    auto bar = platform::makeShared<QKScrollPageTopBar>(frame);
    // Must follow construction: weakAs() needs a shared pointer that already owns the bar.
    bar->setUp();
    return bar;
}

QKScrollPageTopBar::QKScrollPageTopBar(MakeKey key, const Rect& frame)
    : TableView(key, frame, TableViewStyle::Plain)
{
    QKTurnTableSideways(*this, frame);
    setScrollsToTop(false);
}

void QKScrollPageTopBar::setUp()
{
    TableView::setDelegate(weakAs<QKScrollPageTopBar>());
}

void QKScrollPageTopBar::selectItem(int index)
{
    selectedIndex_ = index;
    selectRowAtIndexPath(IndexPath {0, index}, false, TableViewScrollPosition::Middle);
}

std::optional<double> QKScrollPageTopBar::heightForRowAtIndexPath(TableView& table, IndexPath ip)
{
    auto source = std::dynamic_pointer_cast<QKScrollPageTopBarDataSource>(dataSource());
    // Without a source of this type no height is given. The object may be null past the last
    // title, so width functions must accept null.
    if (!source) return std::nullopt;
    auto object = source->objectForRowAtIndexPath(table, ip);
    return source->cellClassForObject(table, object).columnWidthForObject(*this, object);
}

void QKScrollPageTopBar::didSelectRowAtIndexPath(TableView&, IndexPath ip)
{
    // Stored before the delegate is told, so it already reads the new selectedIndex().
    selectedIndex_ = ip.row;
    if (auto d = barDelegate()) d->didSelectItemAtIndex(ip);
}
