/*
 * A collection view in waterfall layout that acts as its own data source and layout delegate,
 * turning their questions into calls on a simpler source that works with plain indexes. That
 * source is held weakly, and without one there are no items. Header and footer are ordinary
 * subviews: their heights go to the layout, which answers with the bands where placeBands puts
 * them after each layout pass.
 */
#include "framework/QKUI/CollectionView/QKWaterfallView.h"

#include <algorithm>

using namespace platform;

void QKWaterfallViewCell::fill(QKWaterfallView& waterfall, std::shared_ptr<Object> object, int index)
{
    // Weak, so that a cell does not keep alive the view that shows it.
    waterfallView_ = waterfall.weakAs<QKWaterfallView>();
    object_ = std::move(object);
    index_ = index;
}

void QKWaterfallViewCell::prepareForReuse()
{
    // object_, index_ and the link to the waterfall stay as they are until the next fill.
    CollectionViewCell::prepareForReuse();
}

std::shared_ptr<QKWaterfallView> QKWaterfallView::make(const Rect& frame)
{
    auto view = makeShared<QKWaterfallView>(frame, CollectionViewWaterfallLayout::make());
    // Wired here and not in the constructor, because weak references need an object already owned
    // by a shared pointer.
    view->setDataSource(view->weakAs<CollectionViewDataSource>());
    view->waterfall_->setDelegate(view->weakAs<CollectionViewWaterfallLayoutDelegate>());
    view->setAlwaysBounceVertical(true);
    return view;
}

// The base is initialised before the member, so it copies the layout pointer before waterfall_
// takes it over by move.
QKWaterfallView::QKWaterfallView(
    MakeKey key, const Rect& frame, std::shared_ptr<CollectionViewWaterfallLayout> layout)
    : CollectionView(key, frame, layout)
    , waterfall_(std::move(layout))
{
}

double QKWaterfallView::columnWidth() const
{
    return CollectionViewWaterfallLayout::columnWidthFor(bounds().size.width, columnCount(), gap());
}

void QKWaterfallView::setHeaderView(std::shared_ptr<View> view)
{
    // Setting the same view again keeps it in place and reads its height anew, which is how a
    // changed height reaches the layout.
    if (headerView_ && headerView_ != view) headerView_->removeFromSuperview();
    headerView_ = std::move(view);
    if (headerView_) addSubview(headerView_);
    waterfall_->setHeaderHeight(headerView_ ? headerView_->frame().size.height : 0);
    setNeedsLayout();
}

void QKWaterfallView::setFooterView(std::shared_ptr<View> view)
{
    if (footerView_ && footerView_ != view) footerView_->removeFromSuperview();
    footerView_ = std::move(view);
    if (footerView_) addSubview(footerView_);
    waterfall_->setFooterHeight(footerView_ ? footerView_->frame().size.height : 0);
    setNeedsLayout();
}

std::vector<std::shared_ptr<QKWaterfallViewCell>> QKWaterfallView::visibleWaterfallCells()
{
    std::vector<std::pair<int, std::shared_ptr<QKWaterfallViewCell>>> cells;
    for (const auto& cell : visibleCells())
        if (auto waterfallCell = std::dynamic_pointer_cast<QKWaterfallViewCell>(cell))
            if (auto path = indexPathForCell(*cell)) cells.emplace_back(path->row, std::move(waterfallCell));
    // Ordered by row alone: rows 4, 0, 2 come out as 0, 2, 4.
    std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::shared_ptr<QKWaterfallViewCell>> ordered;
    for (auto& [index, cell] : cells)
        ordered.push_back(std::move(cell));
    return ordered;
}

void QKWaterfallView::layoutSubviews()
{
    // Goes first, so that placeBands reads the frames of the finished pass.
    CollectionView::layoutSubviews();
    placeBands();
}

void QKWaterfallView::placeBands()
{
    const Rect header = waterfall_->headerFrame();
    const Rect footer = waterfall_->footerFrame();
    if (headerView_) headerView_->setFrame(Rect::make(0, 0, bounds().size.width, header.size.height));
    if (footerView_) {
        footerView_->setFrame(
            Rect::make(footer.origin.x, footer.origin.y, bounds().size.width, footer.size.height));
        bringSubviewToFront(footerView_.get());
    }
}

int QKWaterfallView::numberOfItemsInSection(CollectionView&, int section)
{
    auto source = source_.lock();
    // A negative count from the source becomes 0, and sections other than 0 are empty.
    return source && section == 0 ? std::max(0, source->numberOfViewsInWaterfallView(*this)) : 0;
}

std::shared_ptr<CollectionViewCell> QKWaterfallView::cellForItemAtIndexPath(
    CollectionView&, IndexPath indexPath)
{
    auto source = source_.lock();
    if (!source) return CollectionViewCell::make();
    // Set before the call, so it already holds this row while the source builds the cell.
    asking_ = indexPath.row;
    auto cell = source->waterfallView(*this, indexPath.row);
    // A null from the source becomes a blank cell, as the collection view needs one for each item.
    if (!cell) return CollectionViewCell::make();
    return cell;
}

double QKWaterfallView::heightForItemAtIndexPath(CollectionView&, IndexPath indexPath, double columnWidth)
{
    auto source = source_.lock();
    // The overload with a column width answers a height; the one without answers a cell.
    return source ? source->waterfallView(*this, indexPath.row, columnWidth) : 0;
}

bool QKWaterfallView::registered(const std::string& identifier) const
{
    return std::find(identifiers_.begin(), identifiers_.end(), identifier) != identifiers_.end();
}

void QKWaterfallView::registerCell(CellFactory factory, const std::string& identifier)
{
    registerClass(std::move(factory), identifier);
    // A repeated identifier is listed twice, which does not change what registered() answers.
    identifiers_.push_back(identifier);
}
