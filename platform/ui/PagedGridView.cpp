/*
 * Lays out a data source's cells in fixed pages of columns by rows on a paging scroll view. A
 * reload drops the old cells, counts, sizes the content, then places each new cell with its own
 * pair of tap recognizers, which report through the grid to its delegate. Setters of columns,
 * rows, style and margin only store their value, so existing cells keep their frames until the
 * next reload. The current page is derived from the scroll offset and written in one place,
 * however the scroll came about.
 */
#include "platform/ui/PagedGridView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Control.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace platform {

// Keeps the cells' taps off touches that begin on a control within the cell.
class PagedGridView::TouchFilter : public GestureRecognizerDelegate {
public:
    bool shouldReceiveTouch(GestureRecognizer& recognizer, const Touch& touch) override
    {
        const auto cell = recognizer.view();
        // Climbs from the touched view and stops at the cell, so a label inside a button still
        // counts as the button, while controls around the grid don't matter.
        for (auto view = touch.view(); view && view != cell; view = view->superview())
            if (dynamic_cast<Control*>(view.get())) return false;
        return true;
    }
};

PagedGridViewCell::PagedGridViewCell(MakeKey key)
    : View(key)
{
}

PagedGridViewCell::PagedGridViewCell(MakeKey key, const Rect& frame)
    : View(key, frame)
{
}

PagedGridView::PagedGridView(MakeKey key)
    : ScrollView(key)
{
    setPagingEnabled(true);
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
    setScrollsToTop(false);
    touchFilter_ = std::make_shared<TouchFilter>();
}

std::shared_ptr<PagedGridView> PagedGridView::make(const Rect& frame)
{
    auto grid = makeShared<PagedGridView>();
    grid->setFrame(frame);
    return grid;
}

Rect PagedGridView::frameOfCellAtIndex(int index) const
{
    if (index < 0) return {};
    const Size size = bounds().size;
    // At least 1, since the setters keep columns and rows positive, so the divisions below hold.
    // With 7 columns and 2 rows, index 15 is page 1, row 0, column 1.
    const int perPage = columns_ * rows_;
    const int page = index / perPage;
    const int inPage = index % perPage;
    const double width = size.width / columns_;
    const double height = size.height / rows_;
    const int column = inPage % columns_;
    const int row = inPage / columns_;
    // Column edges on half points, so that neighbouring cells meet without a seam.
    auto snap = [](double v) { return std::round(v * 2) / 2; };
    // Neighbours snap the same product for their shared edge: at 200 points over 7 columns, 28.57
    // becomes 28.5 both as the right of column 0 and the left of column 1.
    const double left = snap(column * width), right = snap((column + 1) * width);
    const double pageX = style_ == PagedGridLayoutStyle::Horizontal ? page * size.width : 0;
    const double pageY = style_ == PagedGridLayoutStyle::Vertical ? page * size.height : 0;
    return Rect {pageX + left + cellMargin_, pageY + row * height + cellMargin_,
        right - left - 2 * cellMargin_, height - 2 * cellMargin_};
}

int PagedGridView::numberOfPages() const
{
    const int perPage = columns_ * rows_;
    // Rounds up: 30 cells at 14 a page give 43 / 14 = 3 pages.
    return count_ <= 0 ? 0 : (count_ + perPage - 1) / perPage;
}

void PagedGridView::reloadData()
{
    for (const auto& cell : cells_)
        if (cell) cell->removeFromSuperview();
    cells_.clear();
    auto source = dataSource();
    count_ = source ? std::max(0, source->numberOfCellsInGridView(*this)) : 0;
    const Size size = bounds().size;
    // An empty grid still gets content of one page's size.
    const int pages = std::max(1, numberOfPages());
    setContentSize(style_ == PagedGridLayoutStyle::Horizontal ? Size {size.width * pages, size.height}
                                                              : Size {size.width, size.height * pages});
    // The recognizers hang on cells that the grid holds, so a strong capture would keep the grid
    // alive through its own cells.
    std::weak_ptr<PagedGridView> weak = sharedAs<PagedGridView>();
    for (int i = 0; i < count_; ++i) {
        // The data source may have gone while it was asked.
        source = dataSource();
        auto cell = source ? source->gridViewCellAtIndex(*this, i) : nullptr;
        // Null is stored too, so that a cell's place in the vector stays equal to its index.
        cells_.push_back(cell);
        if (!cell) continue;
        cell->index_ = i;
        cell->setFrame(frameOfCellAtIndex(i));
        auto twice = TapGestureRecognizer::make([weak, i](GestureRecognizer&) {
            if (auto self = weak.lock()) self->cellTapped(i, true);
        });
        twice->setNumberOfTapsRequired(2);
        auto once = TapGestureRecognizer::make([weak, i](GestureRecognizer&) {
            if (auto self = weak.lock()) self->cellTapped(i, false);
        });
        // Holds the single tap back until the double tap has failed.
        once->requireGestureRecognizerToFail(twice);
        // One filter serves all cells, as it finds the cell through the recognizer it is asked
        // about.
        once->setDelegate(touchFilter_);
        twice->setDelegate(touchFilter_);
        cell->addGestureRecognizer(once);
        cell->addGestureRecognizer(twice);
        addSubview(cell);
        cell->setNeedsLayout();
    }
    // One page does not scroll, so drags reach the views around the grid.
    setScrollEnabled(pages > 1);
    // Fewer pages than before: shrinking from 3 to 1 while on page 2 scrolls to page 0, and the
    // offset change then updates the current page.
    if (currentPage_ >= pages) scrollToPage(pages - 1, false);
}

void PagedGridView::cellTapped(int index, bool twice)
{
    auto delegate = gridDelegate();
    if (!delegate) return;
    if (twice)
        delegate->gridViewDidDoubleTapCellAtIndex(*this, index);
    else
        delegate->gridViewDidTapCellAtIndex(*this, index);
}

void PagedGridView::scrollToPage(int page, bool animated)
{
    page = std::clamp(page, 0, std::max(0, numberOfPages() - 1));
    const Size size = bounds().size;
    setContentOffset(style_ == PagedGridLayoutStyle::Horizontal ? Point {page * size.width, 0}
                                                                : Point {0, page * size.height},
        animated);
}

int PagedGridView::pageAtOffset() const
{
    const Size size = bounds().size;
    const double extent = style_ == PagedGridLayoutStyle::Horizontal ? size.width : size.height;
    const double offset = style_ == PagedGridLayoutStyle::Horizontal ? contentOffset().x : contentOffset().y;
    // A grid without size has no pages to measure, and the division below would be by zero.
    if (extent <= 0) return 0;
    // The nearest page wins: with pages 210 wide, offset 104 is page 0 and 105 is page 1. The
    // clamp covers offsets beyond either end.
    return std::clamp(static_cast<int>(std::lround(offset / extent)), 0, std::max(0, numberOfPages() - 1));
}

void PagedGridView::contentOffsetDidChange()
{
    const int page = pageAtOffset();
    if (page == currentPage_) return;
    // Stored before the delegate is told, so that it reads the new page, and further offset
    // changes within that page stay silent.
    currentPage_ = page;
    if (auto delegate = gridDelegate()) delegate->gridViewDidChangePage(*this, page);
}

} // namespace platform
