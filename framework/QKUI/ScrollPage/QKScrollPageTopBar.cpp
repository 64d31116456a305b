#include "framework/QKUI/ScrollPage/QKScrollPageTopBar.h"

#include <numbers>

using namespace platform;

QKScrollPageTopBarCell::QKScrollPageTopBarCell(TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier))
{
    // The strip is turned by -90 degrees: the content turns back.
    Rect before = contentView()->frame();
    contentView()->setTransform(AffineTransform::makeRotation(std::numbers::pi / 2));
    contentView()->setFrame(before);
    auto selected = View::make(Rect::make(0, 0, bounds().size.width, bounds().size.height));
    selected->setTransform(AffineTransform::makeRotation(std::numbers::pi / 2));
    setSelectedBackgroundView(selected);
}

std::shared_ptr<QKScrollPageTopBar> QKScrollPageTopBar::make(const Rect& frame)
{
    auto bar = std::make_shared<QKScrollPageTopBar>(frame);
    bar->setUp();
    return bar;
}

QKScrollPageTopBar::QKScrollPageTopBar(const Rect& frame)
    : TableView(frame, TableViewStyle::Plain)
{
    setTransform(AffineTransform::makeRotation(-std::numbers::pi / 2));
    setFrame(frame);
    setSeparatorStyle(TableViewCellSeparatorStyle::None);
    setScrollsToTop(false);
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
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
    if (!source) return std::nullopt;
    auto object = source->objectForRowAtIndexPath(table, ip);
    return source->cellClassForObject(table, object).columnWidthForObject(*this, object);
}

void QKScrollPageTopBar::didSelectRowAtIndexPath(TableView&, IndexPath ip)
{
    selectedIndex_ = ip.row;
    if (auto d = barDelegate()) d->didSelectItemAtIndex(ip);
}
