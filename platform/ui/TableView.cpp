/*
 * Shows the rows of a data source in sections, with cells just for rows that meet the visible
 * bounds. rebuildLayout asks for counts and heights and turns them into absolute y positions in
 * sections_. tile compares these with the bounds, returns cells that left to a pool and requests
 * cells for rows that came in. Geometry queries pass through ensureLoaded, so the first one loads
 * the table. Row and section edits gather in pending_, and applyUpdates carries cells and
 * selection from the old index paths to the new ones before tiling again.
 */
#include "platform/ui/TableView.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "platform/ui/Palette.h"
#include "platform/ui/Touch.h"

namespace platform {

namespace {
constexpr double kRowAnimationDuration = 0.3;

// Where a row of the size travels to (leaving) or comes from (arriving) in the style.
Point rowSlide(TableViewRowAnimation animation, Size size)
{
    switch (animation) {
    case TableViewRowAnimation::Left:
        return {-size.width, 0};
    case TableViewRowAnimation::Right:
        return {size.width, 0};
    case TableViewRowAnimation::Top:
        return {0, -size.height};
    case TableViewRowAnimation::Bottom:
        return {0, size.height};
    // The remaining styles have no travel, so such a row changes just its alpha.
    default:
        return {0, 0};
    }
}
constexpr double kHeaderTitleMargin = 15;
} // namespace

std::shared_ptr<TableView> TableView::make(const Rect& frame, TableViewStyle style)
{
    return makeShared<TableView>(frame, style);
}

TableView::TableView(MakeKey key, const Rect& frame, TableViewStyle style)
    : ScrollView(key, frame)
    , style_(style)
    , sectionHeaderHeight_(style == TableViewStyle::Plain ? 22 : 28)
    , sectionFooterHeight_(style == TableViewStyle::Plain ? 22 : 28)
{
    setAlwaysBounceVertical(true);
    setBackgroundColor(style == TableViewStyle::Plain ? Color::white() : Color {0.94, 0.94, 0.96, 1});
}

TableView::~TableView() = default;

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> dataSource)
{
    dataSource_ = std::move(dataSource);
    // Nothing is asked of the new source here; the next ensureLoaded sees the flag down and does a
    // full reload.
    loaded_ = false;
}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate)
{
    // The base class gets its copy first, because the move on the following line empties the
    // parameter.
    ScrollView::setDelegate(delegate);
    tableDelegate_ = std::move(delegate);
    if (loaded_) reloadData();
}

void TableView::setRowHeight(double height)
{
    rowHeight_ = std::max(0.0, height);
    // Before the first load the value is just stored, and rebuildLayout reads it when the table
    // loads.
    if (loaded_) reloadData();
}

void TableView::setSectionHeaderHeight(double height)
{
    sectionHeaderHeight_ = std::max(0.0, height);
    if (loaded_) reloadData();
}

void TableView::setSectionFooterHeight(double height)
{
    sectionFooterHeight_ = std::max(0.0, height);
    if (loaded_) reloadData();
}

void TableView::setTableHeaderView(std::shared_ptr<View> view)
{
    if (tableHeaderView_) tableHeaderView_->removeFromSuperview();
    tableHeaderView_ = std::move(view);
    if (tableHeaderView_) addSubview(tableHeaderView_);
    if (loaded_) {
        // The header's height shifts the sections below it, so positions are recomputed. This is
        // not a reload: the selection and the cells still in view are kept.
        rebuildLayout();
        tile();
    }
}

void TableView::setTableFooterView(std::shared_ptr<View> view)
{
    if (tableFooterView_) tableFooterView_->removeFromSuperview();
    tableFooterView_ = std::move(view);
    if (tableFooterView_) addSubview(tableFooterView_);
    if (loaded_) {
        rebuildLayout();
        tile();
    }
}

void TableView::setSeparatorStyle(TableViewCellSeparatorStyle style)
{
    separatorStyle_ = style;
    for (auto& [ip, cell] : visible_)
        cell->setSeparatorColor(style == TableViewCellSeparatorStyle::None
                ? std::nullopt
                : std::optional<Color>(separatorColor_));
}

void TableView::setSeparatorColor(Color color)
{
    separatorColor_ = color;
    // Applying the current style again hands the new colour to the visible cells; cells made later
    // read it in makeCell.
    setSeparatorStyle(separatorStyle_);
}

// Reuse.

void TableView::registerClass(CellFactory factory, const std::string& identifier)
{
    // Passing an empty factory removes the registration for the identifier.
    if (factory)
        factories_[identifier] = std::move(factory);
    else
        factories_.erase(identifier);
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const std::string& identifier)
{
    auto it = pool_.find(identifier);
    if (it == pool_.end() || it->second.empty()) return nullptr;
    auto cell = std::move(it->second.back());
    it->second.pop_back();
    // The cell is prepared before it is handed out, so the data source fills a cell already
    // cleared of its earlier use.
    cell->prepareForReuse();
    return cell;
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(
    const std::string& identifier, IndexPath)
{
    // A pooled cell is preferred; a registered factory makes one when the pool has none, and the
    // result is null when neither exists.
    if (auto cell = dequeueReusableCellWithIdentifier(identifier)) return cell;
    auto it = factories_.find(identifier);
    if (it == factories_.end()) return nullptr;
    return it->second(identifier);
}

size_t TableView::reusePoolSize() const
{
    size_t n = 0;
    for (const auto& [id, cells] : pool_)
        n += cells.size();
    return n;
}

void TableView::enqueue(const std::shared_ptr<TableViewCell>& cell)
{
    cell->removeFromSuperview();
    cell->setHighlighted(false);
    // A cell without a reuse identifier is taken off the table but not pooled, since no dequeue
    // could ask for it by name.
    if (!cell->reuseIdentifier().empty()) pool_[cell->reuseIdentifier()].push_back(cell);
}

// Layout.

void TableView::ensureLoaded()
{
    if (!loaded_) {
        reloadData();
        return;
    }
    // Row frames span the full width, so a new width needs new frames. A change of height alone is
    // left to tile, as it affects just which rows are in view.
    if (bounds().size.width != laidOutWidth_) {
        rebuildLayout();
        tile();
    }
}

void TableView::reloadData()
{
    // The flag goes up first: tile does nothing while it is down, and a data source that asks the
    // table for geometry during the reload would start another reload through ensureLoaded.
    loaded_ = true;
    clearVisible();
    // After a reload the old index paths may stand for other rows, so the selection is dropped and
    // not mapped.
    selected_.clear();
    rebuildLayout();
    Point offset = contentOffset();
    Point hi = maximumContentOffset();
    // With less content the old offset can lie past the new end; it is pulled back unless a finger
    // is dragging.
    if (!isDragging() && offset.y > hi.y) setContentOffset({offset.x, hi.y});
    tile();
}

void TableView::clearVisible()
{
    // Last row first: the pool hands cells back last in, first out, so a reload gives each
    // row the cell that showed it, with its texts and their layouts.
    for (auto it = visible_.rbegin(); it != visible_.rend(); ++it)
        enqueue(it->second);
    visible_.clear();
    for (auto* views : {&headerViews_, &footerViews_}) {
        for (auto& [s, view] : *views)
            if (view) view->removeFromSuperview();
        views->clear();
    }
}

std::shared_ptr<View> TableView::makeSectionView(int section, bool header)
{
    // A view from the delegate wins over a title from the data source. With neither, the result is
    // null and the section has no header or footer view.
    auto d = delegate();
    if (d) {
        if (auto view
            = header ? d->viewForHeaderInSection(*this, section) : d->viewForFooterInSection(*this, section))
            return view;
    }
    auto ds = dataSource();
    if (!ds) return nullptr;
    auto title
        = header ? ds->titleForHeaderInSection(*this, section) : ds->titleForFooterInSection(*this, section);
    if (!title) return nullptr;
    auto view = View::make();
    if (style_ == TableViewStyle::Plain) view->setBackgroundColor(barGrey);
    auto label = Label::make();
    label->setText(*title);
    label->setFont(style_ == TableViewStyle::Plain ? Font::boldSystemFont(14) : Font::systemFont(13));
    label->setTextColor(style_ == TableViewStyle::Plain ? Color::black() : Color {0.43, 0.43, 0.45, 1});
    label->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    view->addSubview(label);
    view->setTag(header ? 1 : 2);
    return view;
}

void TableView::rebuildLayout()
{
    auto ds = dataSource();
    auto d = delegate();
    for (auto* views : {&headerViews_, &footerViews_}) {
        for (auto& [s, view] : *views)
            if (view) view->removeFromSuperview();
        views->clear();
    }
    // Stored before the callbacks below run, because ensureLoaded compares it with the current
    // width and would otherwise start a second rebuild from inside this one.
    laidOutWidth_ = bounds().size.width;
    // From here y is the running bottom edge of what has been placed: table header, then section
    // header, rows and footer in turn, then the table footer. Its final value is the content
    // height.
    double y = tableHeaderView_ ? tableHeaderView_->frame().size.height : 0;
    // Without a data source, or with a negative count, the table has no sections.
    int count = ds ? std::max(0, ds->numberOfSectionsInTableView(*this)) : 0;
    sections_.assign(static_cast<size_t>(count), Section {});
    for (int s = 0; s < count; ++s) {
        Section& section = sections_[static_cast<size_t>(s)];
        auto header = makeSectionView(s, true);
        auto footer = makeSectionView(s, false);
        headerViews_[s] = header;
        footerViews_[s] = footer;
        std::optional<double> hh = d ? d->heightForHeaderInSection(*this, s) : std::nullopt;
        std::optional<double> fh = d ? d->heightForFooterInSection(*this, s) : std::nullopt;
        bool plain = style_ == TableViewStyle::Plain;
        // A height from the delegate comes first. Otherwise the default applies if there is a view
        // or the style is not plain, so a grouped section without a header still leaves a gap
        // while a plain one leaves none.
        section.headerHeight = std::max(0.0, hh ? *hh : (header || !plain) ? sectionHeaderHeight_ : 0);
        section.footerHeight = std::max(0.0, fh ? *fh : (footer || !plain) ? sectionFooterHeight_ : 0);
        section.top = y;
        y += section.headerHeight;
        int rows = std::max(0, ds->numberOfRowsInSection(*this, s));
        // rowTops has one entry more than there are rows, the last being the bottom of the last
        // row. With the section at 0, a header of 22 and two rows of 44 it holds 22, 66, 110, so
        // row 1 runs from 66 to 110.
        section.rowTops.reserve(static_cast<size_t>(rows) + 1);
        for (int r = 0; r < rows; ++r) {
            section.rowTops.push_back(y);
            std::optional<double> h = d ? d->heightForRowAtIndexPath(*this, {s, r}) : std::nullopt;
            y += std::max(0.0, h ? *h : rowHeight_);
        }
        section.rowTops.push_back(y);
        y += section.footerHeight;
    }
    double width = bounds().size.width;
    if (tableHeaderView_) {
        Rect f = tableHeaderView_->frame();
        tableHeaderView_->setFrame(Rect::make(0, 0, width, f.size.height));
    }
    if (tableFooterView_) {
        Rect f = tableFooterView_->frame();
        tableFooterView_->setFrame(Rect::make(0, y, width, f.size.height));
        y += f.size.height;
    }
    setContentSize({width, y});
    // Cells already on screen move to their new places right away; applyUpdates relies on this to
    // learn where an animation should end.
    for (auto& [ip, cell] : visible_)
        if (valid(ip)) cell->setFrame(rectForRowAtIndexPath(ip));
}

bool TableView::valid(IndexPath ip) const
{
    // The extra entry in rowTops is why the test uses row + 1: two rows give three entries, so row
    // 1 passes with 2 < 3 and row 2 fails.
    return ip.section >= 0 && ip.section < static_cast<int>(sections_.size()) && ip.row >= 0
        && ip.row + 1 < static_cast<int>(sections_[static_cast<size_t>(ip.section)].rowTops.size());
}

std::shared_ptr<TableViewCell> TableView::makeCell(IndexPath ip)
{
    auto ds = dataSource();
    std::shared_ptr<TableViewCell> cell = ds ? ds->cellForRowAtIndexPath(*this, ip) : nullptr;
    // A data source without a cell for the row gets a blank one rather than a hole.
    if (!cell) cell = TableViewCell::make();
    cell->setFrame(rectForRowAtIndexPath(ip));
    // A cell from the pool may still carry the alpha, selection or editing state of its last row,
    // so these are set again from the table's own state.
    cell->setAlpha(1);
    cell->setSelected(selected_.count(ip) > 0);
    cell->setEditing(editing_);
    cell->setSeparatorColor(separatorStyle_ == TableViewCellSeparatorStyle::None
            ? std::nullopt
            : std::optional<Color>(separatorColor_));
    cell->setNeedsLayout();
    // Layout is done at once so that the delegate, which is called last, sees the arranged cell
    // and its changes are not overwritten here.
    cell->layoutIfNeeded();
    if (auto d = delegate()) d->willDisplayCell(*this, *cell, ip);
    return cell;
}

void TableView::tile()
{
    // Scrolling and layout both call tile, and callbacks below may cause either. A nested call
    // returns here, so visible_ does not change while an outer call walks it.
    if (tiling_ || !loaded_) return;
    tiling_ = true;
    Rect visible = bounds();
    std::vector<IndexPath> wanted = indexPathsForRowsInRect(visible);
    std::set<IndexPath> wantedSet(wanted.begin(), wanted.end());
    // Rows that left are handled before new ones are made: their cells are then in the pool when
    // makeCell asks the data source, and the same pass can reuse them.
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (wantedSet.count(it->first)) {
            ++it;
            continue;
        }
        enqueue(it->second);
        it = visible_.erase(it);
    }
    bool animate = tileAnimation_ != TableViewRowAnimation::None && View::areAnimationsEnabled();
    for (const IndexPath& ip : wanted) {
        if (visible_.count(ip)) continue;
        auto cell = makeCell(ip);
        visible_[ip] = cell;
        // Index 0 puts the cell beneath the other subviews, so section headers cover rows that
        // scroll under them.
        insertSubviewAt(cell, 0);
        // tileAnimation_ and fadingIn_ are filled during applyUpdates, so plain scrolling takes no
        // part in this. The cell starts transparent and shifted, then travels to its proper frame:
        // with style Left and a width of 320 it begins 320 points to the left.
        if (animate && fadingIn_.count(ip)) {
            cell->setAlpha(0);
            const Rect frame = cell->frame();
            const Point from = rowSlide(insertAnimation_, frame.size);
            cell->setFrame(frame.offset(from.x, from.y));
            View::animate(kRowAnimationDuration, [cell, frame] {
                cell->setAlpha(1);
                cell->setFrame(frame);
            });
        }
    }
    placeSectionViews(visible);
    tiling_ = false;
}

void TableView::placeSectionViews(const Rect& visible)
{
    double width = bounds().size.width;
    for (int s = 0; s < static_cast<int>(sections_.size()); ++s) {
        const Section& section = sections_[static_cast<size_t>(s)];
        for (bool header : {true, false}) {
            auto& view = header ? headerViews_[s] : footerViews_[s];
            if (!view) continue;
            Rect r = header ? rectForHeaderInSection(s) : rectForFooterInSection(s);
            if (header && style_ == TableViewStyle::Plain) {
                // The header stays at the top while its section is in view.
                double top = visible.minY() + contentInset().top;
                // The header follows the top edge but stops at the end of its section. For a
                // header 22 high at y 100 in a section ending at 300, a top of 150 puts it at 150,
                // while a top of 290 gives 278, so the section's end pushes it out of view.
                r.origin.y = std::max(r.origin.y, std::min(top, section.bottom() - r.size.height));
            }
            r.size.width = width;
            bool shown = r.size.height > 0 && r.intersects(visible);
            if (!shown) {
                // A view out of sight leaves the hierarchy but stays in its map, ready to be added
                // again when its section returns.
                if (view->superviewPointer() == this) view->removeFromSuperview();
                continue;
            }
            view->setFrame(r);
            if (view->superviewPointer() != this)
                addSubview(view);
            else
                bringSubviewToFront(view.get());
            // Labels directly inside a section view get a margin of 15 on both sides and the full
            // height. This also reaches labels in a view the delegate supplied.
            for (const auto& sub : view->subviews())
                if (auto* label = dynamic_cast<Label*>(sub.get()))
                    label->setFrame(Rect::make(
                        kHeaderTitleMargin, 0, std::max(0.0, width - 2 * kHeaderTitleMargin), r.size.height));
        }
    }
}

void TableView::layoutSubviews()
{
    ensureLoaded();
    // ensureLoaded does not tile when the width is unchanged, so a change of height is picked up
    // here.
    tile();
}

void TableView::contentOffsetDidChange()
{
    if (loaded_) tile();
}

// Counts and geometry.

int TableView::numberOfSections()
{
    ensureLoaded();
    return static_cast<int>(sections_.size());
}

int TableView::numberOfRowsInSection(int section)
{
    ensureLoaded();
    if (section < 0 || section >= static_cast<int>(sections_.size())) return 0;
    // The closing entry of rowTops is not a row and is taken off the count.
    return static_cast<int>(sections_[static_cast<size_t>(section)].rowTops.size()) - 1;
}

Rect TableView::rectForSection(int section)
{
    ensureLoaded();
    if (section < 0 || section >= static_cast<int>(sections_.size())) return Rect::zero();
    const Section& s = sections_[static_cast<size_t>(section)];
    return Rect::make(0, s.top, bounds().size.width, s.bottom() - s.top);
}

Rect TableView::rectForHeaderInSection(int section)
{
    ensureLoaded();
    if (section < 0 || section >= static_cast<int>(sections_.size())) return Rect::zero();
    const Section& s = sections_[static_cast<size_t>(section)];
    return Rect::make(0, s.top, bounds().size.width, s.headerHeight);
}

Rect TableView::rectForFooterInSection(int section)
{
    ensureLoaded();
    if (section < 0 || section >= static_cast<int>(sections_.size())) return Rect::zero();
    const Section& s = sections_[static_cast<size_t>(section)];
    // The last entry of rowTops is the bottom of the rows and so the top of the footer; this also
    // holds for a section with no rows.
    return Rect::make(0, s.rowTops.back(), bounds().size.width, s.footerHeight);
}

Rect TableView::rectForRowAtIndexPath(IndexPath ip)
{
    ensureLoaded();
    if (!valid(ip)) return Rect::zero();
    const auto& tops = sections_[static_cast<size_t>(ip.section)].rowTops;
    size_t r = static_cast<size_t>(ip.row);
    return Rect::make(0, tops[r], bounds().size.width, tops[r + 1] - tops[r]);
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point)
{
    ensureLoaded();
    if (point.x < 0 || point.x >= bounds().size.width) return std::nullopt;
    for (size_t s = 0; s < sections_.size(); ++s) {
        const auto& tops = sections_[s].rowTops;
        // Points over a section's header or footer lie outside its rows; if no section matches,
        // the result is empty.
        if (point.y < tops.front() || point.y >= tops.back()) continue;
        // upper_bound finds the first top beyond the point, and the entry before it is the row.
        // With tops 22, 66, 110 a y of 66 finds 110 at position 2 and gives row 1, so a shared
        // edge belongs to the lower row. Rows of zero height are passed over.
        auto it = std::upper_bound(tops.begin(), tops.end(), point.y);
        return IndexPath {static_cast<int>(s), static_cast<int>(it - tops.begin()) - 1};
    }
    return std::nullopt;
}

std::vector<IndexPath> TableView::indexPathsForRowsInRect(const Rect& rect)
{
    ensureLoaded();
    std::vector<IndexPath> out;
    if (rect.isNull()) return out;
    double lo = rect.minY(), hi = rect.maxY();
    for (size_t s = 0; s < sections_.size(); ++s) {
        const auto& tops = sections_[s].rowTops;
        if (tops.back() <= lo || tops.front() >= hi) continue;
        // The first row ending below the top edge, up to the last starting above the bottom.
        auto first = std::upper_bound(tops.begin(), tops.end() - 1, lo);
        // The row before the one found may still reach into the rectangle, so the walk starts
        // there. With tops 22, 66, 110 and a top edge of 70 the search ends at position 2, and r
        // becomes 1, the row from 66 to 110.
        size_t r = first == tops.begin() ? 0 : static_cast<size_t>(first - tops.begin()) - 1;
        // Rows of zero height are left out, as are rows that merely touch the edge, so tile makes
        // no cells for them.
        for (; r + 1 < tops.size() && tops[r] < hi; ++r)
            if (tops[r + 1] > tops[r] && tops[r + 1] > lo)
                out.push_back({static_cast<int>(s), static_cast<int>(r)});
    }
    return out;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell)
{
    // This searches the cells on screen; a cell that has gone back to the pool has no index path.
    for (const auto& [ip, c] : visible_)
        if (c.get() == &cell) return ip;
    return std::nullopt;
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(IndexPath ip)
{
    ensureLoaded();
    // A row scrolled out of view has no cell, so null here does not mean that the path is wrong.
    auto it = visible_.find(ip);
    return it == visible_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells()
{
    ensureLoaded();
    std::vector<std::shared_ptr<TableViewCell>> out;
    out.reserve(visible_.size());
    for (const auto& [ip, cell] : visible_)
        out.push_back(cell);
    return out;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows()
{
    ensureLoaded();
    std::vector<IndexPath> out;
    out.reserve(visible_.size());
    for (const auto& [ip, cell] : visible_)
        out.push_back(ip);
    return out;
}

std::shared_ptr<View> TableView::headerViewForSection(int section)
{
    ensureLoaded();
    auto it = headerViews_.find(section);
    return it == headerViews_.end() ? nullptr : it->second;
}

std::shared_ptr<View> TableView::footerViewForSection(int section)
{
    ensureLoaded();
    auto it = footerViews_.find(section);
    return it == footerViews_.end() ? nullptr : it->second;
}

void TableView::scrollToRowAtIndexPath(IndexPath ip, TableViewScrollPosition position, bool animated)
{
    ensureLoaded();
    if (!valid(ip)) return;
    Rect row = rectForRowAtIndexPath(ip);
    EdgeInsets inset = contentInset();
    // Height left between the insets. For bounds 480 high, a top inset of 64 and a row from 440 to
    // 484, it is 416; Top then gives offset 376, Middle 190 and Bottom 4.
    double shown = bounds().size.height - inset.top - inset.bottom;
    double y = contentOffset().y;
    switch (position) {
    case TableViewScrollPosition::Top:
        y = row.minY() - inset.top;
        break;
    case TableViewScrollPosition::Middle:
        y = row.midY() - inset.top - shown / 2;
        break;
    case TableViewScrollPosition::Bottom:
        y = row.maxY() - inset.top - shown;
        break;
    case TableViewScrollPosition::None:
        // None moves as little as possible: a row already in full view stays put, one above is
        // aligned to the top and one below to the bottom.
        if (row.minY() < y + inset.top)
            y = row.minY() - inset.top;
        else if (row.maxY() > y + inset.top + shown)
            y = row.maxY() - inset.top - shown;
        break;
    }
    // Rows near either end cannot reach the requested place, so the offset is held within the
    // scrollable range.
    y = std::clamp(y, minimumContentOffset().y, maximumContentOffset().y);
    setContentOffset({contentOffset().x, y}, animated);
}

// Selection.

void TableView::selectRowAtIndexPath(
    std::optional<IndexPath> ip, bool animated, TableViewScrollPosition position)
{
    // Selecting from code sends the delegate no will or did calls; tapRow does that.
    ensureLoaded();
    if (!ip || !valid(*ip)) {
        // The loop runs over a copy, because deselectRowAtIndexPath erases from selected_ and
        // would invalidate the iterator.
        for (const IndexPath& old : std::set<IndexPath>(selected_))
            deselectRowAtIndexPath(old, animated);
        return;
    }
    if (!allowsMultipleSelection_) {
        for (const IndexPath& old : std::set<IndexPath>(selected_))
            if (old != *ip) deselectRowAtIndexPath(old, animated);
    }
    selected_.insert(*ip);
    if (auto cell = cellForRowAtIndexPath(*ip)) cell->setSelected(true, animated);
    if (position != TableViewScrollPosition::None) scrollToRowAtIndexPath(*ip, position, animated);
}

void TableView::deselectRowAtIndexPath(IndexPath ip, bool animated)
{
    // selected_ is the record that counts. A row out of view has no cell to change, and makeCell
    // reads this set when it comes back.
    selected_.erase(ip);
    auto it = visible_.find(ip);
    if (it != visible_.end()) it->second->setSelected(false, animated);
}

std::optional<IndexPath> TableView::indexPathForSelectedRow() const
{
    if (selected_.empty()) return std::nullopt;
    // With several rows selected this is the first in path order, not the latest one chosen.
    return *selected_.begin();
}

std::vector<IndexPath> TableView::indexPathsForSelectedRows() const
{
    return {selected_.begin(), selected_.end()};
}

void TableView::tapRow(IndexPath ip)
{
    auto d = delegate();
    // The delegate may name another row or refuse with an empty result. The answer is checked
    // against the layout, since it can be a path the table does not have.
    std::optional<IndexPath> target
        = d ? d->willSelectRowAtIndexPath(*this, ip) : std::optional<IndexPath>(ip);
    if (!target || !valid(*target)) return;
    // With multiple selection a tap on a selected row turns it off, and the tap ends there.
    if (allowsMultipleSelection_ && selected_.count(*target)) {
        deselectRowAtIndexPath(*target, false);
        if (d) d->didDeselectRowAtIndexPath(*this, *target);
        return;
    }
    if (!allowsMultipleSelection_) {
        for (const IndexPath& old : std::set<IndexPath>(selected_)) {
            // Tapping the row that is already selected keeps it, without a didDeselect, yet
            // didSelect is still sent below.
            if (old == *target) continue;
            deselectRowAtIndexPath(old, false);
            if (d) d->didDeselectRowAtIndexPath(*this, old);
        }
    }
    // The set and the cell are updated before the delegate hears of it, so it sees the new
    // selection and may deselect the row from its callback.
    selected_.insert(*target);
    if (auto cell = cellForRowAtIndexPath(*target)) cell->setSelected(true, false);
    if (d) d->didSelectRowAtIndexPath(*this, *target);
}

void TableView::unhighlight()
{
    if (!touchedRow_) return;
    if (auto cell = cellForRowAtIndexPath(*touchedRow_)) cell->setHighlighted(false);
}

void TableView::touchesBegan(const TouchSet& touches)
{
    touchedRow_.reset();
    // With touchedRow_ left empty, the later touch methods have nothing to do, which is how
    // editing and a disabled selection block taps.
    if (!allowsSelection_ || touches.empty() || editing_) return;
    touchedRow_ = indexPathForRowAtPoint(touches.front()->locationInView(this));
    if (!touchedRow_) return;
    // A cell with selection style None is not highlighted, but its row stays in touchedRow_ and
    // can still be tapped.
    if (auto cell = cellForRowAtIndexPath(*touchedRow_);
        cell && cell->selectionStyle() != TableViewCellSelectionStyle::None)
        cell->setHighlighted(true);
}

void TableView::touchesMoved(const TouchSet&) { }

void TableView::touchesEnded(const TouchSet& touches)
{
    if (!touchedRow_ || touches.empty()) return;
    // unhighlight reads touchedRow_, so it has to run before the reset below. The row is copied
    // out so that tapRow starts with no touch pending.
    unhighlight();
    IndexPath row = *touchedRow_;
    touchedRow_.reset();
    // Lifted over another row (the content did not move): no selection.
    auto now = indexPathForRowAtPoint(touches.front()->locationInView(this));
    if (now == row) tapRow(row);
}

void TableView::touchesCancelled(const TouchSet&)
{
    unhighlight();
    touchedRow_.reset();
}

// Editing.

void TableView::setEditing(bool editing, bool animated)
{
    // Cells made after this call take the flag from editing_ in makeCell; the loop covers those
    // already on screen.
    editing_ = editing;
    for (auto& [ip, cell] : visible_)
        cell->setEditing(editing, animated);
}

void TableView::commitEditingForRowAtIndexPath(IndexPath ip)
{
    auto ds = dataSource();
    if (!ds || !valid(ip) || !ds->canEditRowAtIndexPath(*this, ip)) return;
    auto d = delegate();
    // Without a delegate the style is Delete. The table changes nothing itself here: the data
    // source carries out the edit and reports it through the update methods.
    auto style = d ? d->editingStyleForRowAtIndexPath(*this, ip) : TableViewCellEditingStyle::Delete;
    if (style == TableViewCellEditingStyle::None) return;
    ds->commitEditingStyle(*this, style, ip);
}

// Updates.

void TableView::beginUpdates()
{
    // The old counts must be in sections_ before the data source changes, since applyUpdates
    // compares the two.
    ensureLoaded();
    ++updateDepth_;
}

void TableView::endUpdates()
{
    if (updateDepth_ == 0) return;
    // Calls can be nested, and only the outermost end applies the batch. An end without a begin is
    // ignored above.
    if (--updateDepth_ > 0) return;
    // pending_ is emptied before the batch is applied, so edits requested from a callback start a
    // new one.
    Updates updates = std::move(pending_);
    pending_ = Updates {};
    applyUpdates(std::move(updates));
}

void TableView::insertRowsAtIndexPaths(
    const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation)
{
    ensureLoaded();
    // Inserted paths are numbered as in the table after the batch, deleted ones as before it.
    // Being a set, it counts a repeated path once.
    pending_.insertedRows.insert(indexPaths.begin(), indexPaths.end());
    pending_.animation = animation;
    // Kept apart from the shared style, which the latest call overwrites, so one batch can delete
    // to the left and insert from the right.
    pending_.insertAnimation = animation;
    if (updateDepth_ == 0) endUpdatesNow();
}

void TableView::deleteRowsAtIndexPaths(
    const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation)
{
    ensureLoaded();
    pending_.deletedRows.insert(indexPaths.begin(), indexPaths.end());
    pending_.animation = animation;
    pending_.deleteAnimation = animation;
    if (updateDepth_ == 0) endUpdatesNow();
}

void TableView::insertSections(const std::vector<int>& sections, TableViewRowAnimation animation)
{
    ensureLoaded();
    pending_.insertedSections.insert(sections.begin(), sections.end());
    pending_.animation = animation;
    if (updateDepth_ == 0) endUpdatesNow();
}

void TableView::deleteSections(const std::vector<int>& sections, TableViewRowAnimation animation)
{
    ensureLoaded();
    pending_.deletedSections.insert(sections.begin(), sections.end());
    pending_.animation = animation;
    if (updateDepth_ == 0) endUpdatesNow();
}

void TableView::reloadRowsAtIndexPaths(
    const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation)
{
    ensureLoaded();
    pending_.reloadedRows.insert(indexPaths.begin(), indexPaths.end());
    pending_.animation = animation;
    if (updateDepth_ == 0) endUpdatesNow();
}

void TableView::reloadSections(const std::vector<int>& sections, TableViewRowAnimation animation)
{
    ensureLoaded();
    // A reload is a deletion of the old section and an insertion under the same number. With three
    // sections, reloading 1 maps 0 to 0 and 2 to 2, while 1 gets fresh cells and loses its
    // selected rows.
    pending_.deletedSections.insert(sections.begin(), sections.end());
    pending_.insertedSections.insert(sections.begin(), sections.end());
    pending_.animation = animation;
    if (updateDepth_ == 0) endUpdatesNow();
}

void TableView::endUpdatesNow()
{
    // An edit outside begin and end is a batch of its own and is applied at once.
    Updates updates = std::move(pending_);
    pending_ = Updates {};
    applyUpdates(std::move(updates));
}

// Works in stages: map old sections and rows to new numbers, check the result against the data
// source, move cells and selection over, rebuild the layout, then animate and tile. If the numbers
// do not add up it falls back to reloadData, which clears the selection and shows no animation.
void TableView::applyUpdates(Updates u)
{
    auto ds = dataSource();
    if (!ds) {
        reloadData();
        return;
    }
    // sections_ still describes the table before the edits, so these counts must be taken before
    // rebuildLayout replaces it.
    int oldCount = static_cast<int>(sections_.size());
    std::vector<int> oldRows;
    for (const Section& s : sections_)
        oldRows.push_back(static_cast<int>(s.rowTops.size()) - 1);
    int newCount = std::max(0, ds->numberOfSectionsInTableView(*this));

    // Old sections keep their order among the new ones that were not inserted.
    std::vector<int> sectionMap(static_cast<size_t>(oldCount), -1);
    int next = 0, kept = 0;
    // Surviving sections take the next number not claimed by an insertion. With sections 0, 1, 2,
    // a deletion of 0 and an insertion at 1, old 1 becomes 0 and old 2 becomes 2.
    for (int s = 0; s < oldCount; ++s) {
        if (u.deletedSections.count(s)) continue;
        while (u.insertedSections.count(next))
            ++next;
        sectionMap[static_cast<size_t>(s)] = next++;
        ++kept;
    }
    // In that example two are kept and one is inserted, so the data source has to report three
    // sections.
    bool consistent = kept + static_cast<int>(u.insertedSections.size()) == newCount
        && std::all_of(u.insertedSections.begin(), u.insertedSections.end(),
            [&](int s) { return s >= 0 && s < newCount; });
    std::vector<std::vector<int>> rowMap(static_cast<size_t>(oldCount));
    for (int s = 0; consistent && s < oldCount; ++s) {
        int n = sectionMap[static_cast<size_t>(s)];
        if (n < 0) continue;
        int nr = 0, deleted = 0;
        // Rows follow the same scheme within a kept section, with -1 for a deleted one. Four rows
        // with row 1 deleted and one inserted at 0 map to 1, -1, 2, 3, and 4 - 1 + 1 must equal
        // the new count of 4.
        for (int r = 0; r < oldRows[static_cast<size_t>(s)]; ++r) {
            if (u.deletedRows.count({s, r})) {
                rowMap[static_cast<size_t>(s)].push_back(-1);
                ++deleted;
                continue;
            }
            while (u.insertedRows.count({n, nr}))
                ++nr;
            rowMap[static_cast<size_t>(s)].push_back(nr++);
        }
        int inserted = static_cast<int>(std::count_if(u.insertedRows.begin(), u.insertedRows.end(),
            [&](const IndexPath& ip) { return ip.section == n; }));
        if (oldRows[static_cast<size_t>(s)] - deleted + inserted != ds->numberOfRowsInSection(*this, n))
            consistent = false;
    }
    if (!consistent) {
        reloadData();
        return;
    }
    // Gives the new path of an old row, or nothing if the row or its section was removed.
    auto map = [&](IndexPath ip) -> std::optional<IndexPath> {
        if (ip.section < 0 || ip.section >= oldCount) return std::nullopt;
        int n = sectionMap[static_cast<size_t>(ip.section)];
        const auto& rows = rowMap[static_cast<size_t>(ip.section)];
        if (n < 0 || ip.row < 0 || ip.row >= static_cast<int>(rows.size())
            || rows[static_cast<size_t>(ip.row)] < 0)
            return std::nullopt;
        return IndexPath {n, rows[static_cast<size_t>(ip.row)]};
    };

    bool animate = u.animation != TableViewRowAnimation::None && View::areAnimationsEnabled();
    std::map<IndexPath, std::shared_ptr<TableViewCell>> moved;
    std::vector<std::shared_ptr<TableViewCell>> leaving;
    fadingIn_ = u.insertedRows;
    for (auto& [ip, cell] : visible_) {
        auto n = map(ip);
        if (!n) {
            // The cell leaves visible_ but remains a subview, so it can still be seen while it
            // animates out below.
            leaving.push_back(cell);
        } else if (u.reloadedRows.count(ip)) {
            // A reloaded row is absent from visible_ afterwards, so tile asks the data source for
            // its cell again and brings it in like an inserted row.
            enqueue(cell);
            fadingIn_.insert(*n);
        } else {
            moved[*n] = cell;
        }
    }
    std::set<IndexPath> selected;
    for (const IndexPath& ip : selected_)
        if (auto n = map(ip)) selected.insert(*n);
    selected_ = std::move(selected);
    visible_ = std::move(moved);

    // Recorded before rebuildLayout overwrites the frames. The order is that of visible_, so the
    // loop below can pair frames and cells by position.
    std::vector<Rect> movedFrames;
    for (auto& [ip, cell] : visible_)
        movedFrames.push_back(cell->frame());
    rebuildLayout(); // sets the new frames at once
    // This has to follow rebuildLayout, since the row counts of the new sections come from the new
    // layout.
    for (int s : u.insertedSections)
        for (int r = 0; r < numberOfRowsInSection(s); ++r)
            fadingIn_.insert({s, r});

    if (animate) {
        // Moved cells travel from where they were.
        size_t i = 0;
        std::vector<std::pair<std::shared_ptr<TableViewCell>, Rect>> targets;
        for (auto& [ip, cell] : visible_) {
            targets.push_back({cell, cell->frame()});
            // A cell pushed down by an inserted row of 44 already sits at 176 after the rebuild;
            // it is put back at 132 and then animated to 176.
            cell->setFrame(movedFrames[i++]);
        }
        View::animate(kRowAnimationDuration, [&] {
            for (auto& [cell, frame] : targets)
                cell->setFrame(frame);
        });
    }
    // A weak pointer lets the table go away while the animation is running; the completion then
    // just detaches the cell.
    std::weak_ptr<TableView> weakSelf = weakAs<TableView>();
    for (const auto& cell : leaving) {
        if (!animate) {
            enqueue(cell);
            continue;
        }
        // Batches that removed no single rows have no delete style, so removed sections use the
        // style of the latest call.
        const Point slide = rowSlide(u.deleteAnimation.value_or(u.animation), cell->frame().size);
        View::animate(
            kRowAnimationDuration,
            [cell, slide] {
                cell->setAlpha(0);
                if (slide.x != 0 || slide.y != 0) cell->setFrame(cell->frame().offset(slide.x, slide.y));
            },
            [weakSelf, cell](bool) {
                // The fade left the cell transparent, so its alpha is restored before it enters
                // the pool.
                cell->setAlpha(1);
                if (auto self = weakSelf.lock())
                    self->enqueue(cell);
                else
                    cell->removeFromSuperview();
            });
    }

    Point offset = contentOffset();
    Point hi = maximumContentOffset();
    // Set before the offset changes, because contentOffsetDidChange also tiles and the new rows
    // have to animate there too.
    tileAnimation_ = u.animation;
    insertAnimation_ = u.insertAnimation.value_or(u.animation);
    if (!isDragging() && offset.y > hi.y)
        setContentOffset({offset.x, std::max(hi.y, minimumContentOffset().y)});
    tile();
    // Cleared again so that rows brought in by later scrolling appear at once, without sliding or
    // fading.
    tileAnimation_ = TableViewRowAnimation::None;
    insertAnimation_ = TableViewRowAnimation::None;
    fadingIn_.clear();
}

} // namespace platform
