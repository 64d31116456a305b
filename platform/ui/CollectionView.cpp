/*
 * Keeps a scrolling view filled with cells and supplementary views, holding views just for what
 * the layout reports inside the current bounds. Loading is lazy: layout passes, queries and
 * updates go through ensureLoaded, which runs reloadData the first time and again after the data
 * source is replaced. From then on tile is the hub: scrolling, layout, reloads and updates end
 * there, and it compares the layout's wanted elements with visibleCells_ and
 * visibleSupplementary_. counts_ is a snapshot of the data source's numbers, and index paths are
 * checked against it, so changed data shows up only after a reload or an update call. Touches and
 * code share selected_, which outlives the cells, so selection survives scrolling.
 */
#include "platform/ui/CollectionView.h"

#include <algorithm>

#include "platform/ui/Touch.h"

namespace platform {

std::shared_ptr<CollectionView> CollectionView::make(
    const Rect& frame, std::shared_ptr<CollectionViewLayout> layout)
{
    return makeShared<CollectionView>(frame, std::move(layout));
}

CollectionView::CollectionView(MakeKey key, const Rect& frame, std::shared_ptr<CollectionViewLayout> layout)
    : ScrollView(key, frame)
{
    setBackgroundColor(Color::black());
    setCollectionViewLayout(std::move(layout));
}

CollectionView::~CollectionView()
{
    // The layout is shared and may outlive this view, so its raw back pointer has to be cleared
    // here or it would dangle.
    if (layout_) layout_->collectionView_ = nullptr;
}

void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout)
{
    // The old layout is detached before the new one is attached. In this order, passing the layout
    // already in use also works: its pointer is cleared and then set again.
    if (layout_) layout_->collectionView_ = nullptr;
    layout_ = std::move(layout);
    if (layout_) layout_->collectionView_ = this;
    layoutInvalidated();
}

void CollectionView::setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource)
{
    dataSource_ = std::move(dataSource);
    // Nothing is fetched here. The old cells and counts stay until the next layout pass or query
    // calls ensureLoaded, and until then tile does nothing.
    loaded_ = false;
}

void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> delegate)
{
    // The base class keeps its own reference for scrolling callbacks. It must be given the
    // delegate before the move on the next line empties the parameter.
    ScrollView::setDelegate(delegate);
    delegate_ = std::move(delegate);
    // A flow layout reads sizes from the delegate.
    layoutInvalidated();
}

void CollectionView::layoutInvalidated()
{
    layoutValid_ = false;
    // Before the first load there is nothing to arrange, and reloadData marks the layout invalid
    // itself.
    if (loaded_) setNeedsLayout();
}

// Reuse.

void CollectionView::registerClass(CellFactory factory, const std::string& identifier)
{
    // An empty factory unregisters the identifier. Cells already in the pool are not touched, so
    // they can still be dequeued under it.
    if (factory)
        cellFactories_[identifier] = std::move(factory);
    else
        cellFactories_.erase(identifier);
}

void CollectionView::registerClassForSupplementaryViewOfKind(
    ReusableViewFactory factory, const std::string& kind, const std::string& identifier)
{
    if (factory)
        supplementaryFactories_[{kind, identifier}] = std::move(factory);
    else
        supplementaryFactories_.erase({kind, identifier});
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCellWithReuseIdentifier(
    const std::string& identifier, IndexPath)
{
    // The pool is tried before the factory, taking the cell put back last. prepareForReuse runs
    // only on this path, not on newly made cells.
    if (auto it = cellPool_.find(identifier); it != cellPool_.end() && !it->second.empty()) {
        auto cell = std::move(it->second.back());
        it->second.pop_back();
        cell->prepareForReuse();
        return cell;
    }
    auto it = cellFactories_.find(identifier);
    if (it == cellFactories_.end()) return nullptr;
    auto cell = it->second();
    // The identifier is stamped on the cell because enqueueCell uses it to choose the pool the
    // cell returns to.
    if (cell) cell->reuseIdentifier_ = identifier;
    return cell;
}

std::shared_ptr<CollectionReusableView> CollectionView::dequeueReusableSupplementaryViewOfKind(
    const std::string& kind, const std::string& identifier, IndexPath)
{
    if (auto it = supplementaryPool_.find({kind, identifier});
        it != supplementaryPool_.end() && !it->second.empty()) {
        auto view = std::move(it->second.back());
        it->second.pop_back();
        view->prepareForReuse();
        return view;
    }
    auto it = supplementaryFactories_.find({kind, identifier});
    if (it == supplementaryFactories_.end()) return nullptr;
    auto view = it->second();
    if (view) {
        // Both values are needed later: enqueueSupplementary files the view under the pair of kind
        // and identifier, the same key that is looked up above.
        view->reuseIdentifier_ = identifier;
        view->elementKind_ = kind;
    }
    return view;
}

size_t CollectionView::reusePoolSize() const
{
    size_t n = 0;
    for (const auto& [id, cells] : cellPool_)
        n += cells.size();
    for (const auto& [key, views] : supplementaryPool_)
        n += views.size();
    return n;
}

void CollectionView::enqueueCell(const std::shared_ptr<CollectionViewCell>& cell, IndexPath ip)
{
    // The cell enters the pool last, so a dequeue made from the delegate's callback cannot hand
    // out this cell while it is still being retired. The selected flag is left alone, as tile sets
    // it again before the cell is shown for another item.
    cell->removeFromSuperview();
    cell->setHighlighted(false);
    if (auto d = delegate()) d->didEndDisplayingCell(*this, *cell, ip);
    // A cell without an identifier, such as the blank one tile makes, has no pool to go to and is
    // simply let go.
    if (!cell->reuseIdentifier().empty()) cellPool_[cell->reuseIdentifier()].push_back(cell);
}

void CollectionView::enqueueSupplementary(const std::shared_ptr<CollectionReusableView>& view)
{
    view->removeFromSuperview();
    if (!view->reuseIdentifier().empty())
        supplementaryPool_[{view->elementKind_, view->reuseIdentifier()}].push_back(view);
}

void CollectionView::clearVisible()
{
    for (auto& [ip, cell] : visibleCells_)
        enqueueCell(cell, ip);
    visibleCells_.clear();
    for (auto& [key, view] : visibleSupplementary_)
        enqueueSupplementary(view);
    visibleSupplementary_.clear();
}

// Loading and tiling.

void CollectionView::loadCounts()
{
    // Negative numbers from the data source count as zero. Without a data source there are no
    // sections at all.
    counts_.clear();
    auto ds = dataSource();
    if (!ds) return;
    int sections = std::max(0, ds->numberOfSectionsInCollectionView(*this));
    counts_.reserve(size_t(sections));
    for (int s = 0; s < sections; ++s)
        counts_.push_back(std::max(0, ds->numberOfItemsInSection(*this, s)));
}

void CollectionView::reloadData()
{
    // Set before anything calls out, so that a delegate or data source that queries this view
    // during the reload does not start another one through ensureLoaded.
    loaded_ = true;
    clearVisible();
    selected_.clear();
    loadCounts();
    layoutValid_ = false;
    prepareLayoutIfNeeded();
    Point offset = contentOffset();
    Point hi = maximumContentOffset();
    // Shorter content can leave the offset past the new end. With an offset of 1200 and a new
    // maximum of 100 it becomes 100. A drag in progress is left to the user's finger.
    if (!isDragging() && (offset.y > hi.y || offset.x > hi.x))
        setContentOffset({std::min(offset.x, hi.x), std::min(offset.y, hi.y)});
    tile();
}

void CollectionView::ensureLoaded()
{
    if (!loaded_) reloadData();
}

void CollectionView::prepareLayoutIfNeeded()
{
    if (!layout_) return;
    // Even a valid layout is prepared again when it says the current bounds call for it, which is
    // asked on each pass, scrolling included.
    if (layoutValid_ && !layout_->shouldInvalidateLayoutForBoundsChange(bounds())) return;
    // The flag is set before prepareLayout, so an invalidation raised during preparation stays in
    // force instead of being overwritten.
    layoutValid_ = true;
    layout_->preparedSize_ = bounds().size;
    layout_->prepareLayout();
    setContentSize(layout_->collectionViewContentSize());
}

void CollectionView::tile()
{
    // Preparing the layout or calling the data source can change the offset and lead back here. A
    // nested run would alter the maps this one is iterating, so it is turned away.
    if (tiling_ || !loaded_ || !layout_) return;
    tiling_ = true;
    prepareLayoutIfNeeded();
    auto ds = dataSource();
    auto d = delegate();
    std::vector<CollectionViewLayoutAttributes> wanted = layout_->layoutAttributesForElementsInRect(bounds());
    std::set<IndexPath> wantedCells;
    std::set<SupplementaryKey> wantedViews;
    for (const auto& a : wanted) {
        if (a.isCell())
            wantedCells.insert(a.indexPath);
        else
            wantedViews.insert({a.representedElementKind, a.indexPath});
    }
    // Leaving views are pooled before arriving ones are requested, so the data source can reuse
    // them in the same pass. If items 0 to 5 are shown and 2 to 7 are wanted, 0 and 1 go to the
    // pool, 2 to 5 stay, and 6 and 7 can take the two freed cells.
    for (auto it = visibleCells_.begin(); it != visibleCells_.end();) {
        if (wantedCells.count(it->first)) {
            ++it;
            continue;
        }
        enqueueCell(it->second, it->first);
        it = visibleCells_.erase(it);
    }
    for (auto it = visibleSupplementary_.begin(); it != visibleSupplementary_.end();) {
        if (wantedViews.count(it->first)) {
            ++it;
            continue;
        }
        enqueueSupplementary(it->second);
        it = visibleSupplementary_.erase(it);
    }
    for (const auto& a : wanted) {
        if (a.isCell()) {
            // The layout may report items that the loaded counts do not contain, and the data
            // source is not asked for those.
            if (!valid(a.indexPath)) continue;
            if (auto it = visibleCells_.find(a.indexPath); it != visibleCells_.end()) {
                // A cell that stays is touched only when its frame has changed, which keeps plain
                // scrolling cheap.
                if (it->second->frame() != a.frame) it->second->applyLayoutAttributes(a);
                continue;
            }
            std::shared_ptr<CollectionViewCell> cell
                = ds ? ds->cellForItemAtIndexPath(*this, a.indexPath) : nullptr;
            // A data source without a cell for the item gets a blank one rather than a hole.
            if (!cell) cell = CollectionViewCell::make();
            cell->applyLayoutAttributes(a);
            // A pooled cell may still carry the flag of its previous item, so the state is taken
            // from selected_.
            cell->setSelected(selected_.count(a.indexPath) > 0);
            cell->layoutIfNeeded();
            if (d) d->willDisplayCell(*this, *cell, a.indexPath);
            visibleCells_[a.indexPath] = cell;
            // Index 0 puts the new view ahead of the existing subviews in the list, so it does not
            // cover them.
            insertSubviewAt(cell, 0);
            continue;
        }
        SupplementaryKey key {a.representedElementKind, a.indexPath};
        if (auto it = visibleSupplementary_.find(key); it != visibleSupplementary_.end()) {
            if (it->second->frame() != a.frame) it->second->applyLayoutAttributes(a);
            continue;
        }
        auto view = ds ? ds->viewForSupplementaryElementOfKind(*this, a.representedElementKind, a.indexPath)
                       : nullptr;
        // Unlike a cell, a missing supplementary view just leaves a gap. It is not recorded, so
        // the data source is asked again on the next pass that wants it.
        if (!view) continue;
        // A view that was not dequeued from here may have no kind, and its pool key needs one.
        if (view->elementKind_.empty()) view->elementKind_ = a.representedElementKind;
        view->applyLayoutAttributes(a);
        view->layoutIfNeeded();
        visibleSupplementary_[key] = view;
        insertSubviewAt(view, 0);
    }
    tiling_ = false;
}

void CollectionView::layoutSubviews()
{
    // A first load already tiles, but when the data is loaded this does nothing, and the tile
    // below is what picks up new bounds or an invalidated layout.
    ensureLoaded();
    tile();
}

void CollectionView::contentOffsetDidChange()
{
    // This is the scrolling path. An offset set before the first load must not reach the data
    // source.
    if (loaded_) tile();
}

// Counts and geometry.

int CollectionView::numberOfSections()
{
    ensureLoaded();
    return int(counts_.size());
}

int CollectionView::numberOfItemsInSection(int section)
{
    ensureLoaded();
    return section < 0 || section >= int(counts_.size()) ? 0 : counts_[size_t(section)];
}

// Tells whether the path names an item in the loaded counts. The section is checked first because
// the row test indexes counts_ with it.
bool CollectionView::valid(IndexPath ip) const
{
    return ip.section >= 0 && ip.section < int(counts_.size()) && ip.row >= 0
        && ip.row < counts_[size_t(ip.section)];
}

std::optional<CollectionViewLayoutAttributes> CollectionView::layoutAttributesForItemAtIndexPath(IndexPath ip)
{
    ensureLoaded();
    if (!layout_ || !valid(ip)) return std::nullopt;
    prepareLayoutIfNeeded();
    return layout_->layoutAttributesForItemAtIndexPath(ip);
}

std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(Point point)
{
    ensureLoaded();
    if (!layout_) return std::nullopt;
    prepareLayoutIfNeeded();
    std::optional<CollectionViewLayoutAttributes> best;
    // The layout is queried with a 1 by 1 rectangle, which may touch neighbouring items, so each
    // frame is tested against the exact point. The highest z-index wins and a tie goes to the
    // later element: with 1, 0 and 1 in that order, the third is chosen.
    for (const auto& a : layout_->layoutAttributesForElementsInRect(Rect::make(point.x, point.y, 1, 1)))
        if (a.isCell() && !a.hidden && a.frame.contains(point) && (!best || a.zIndex >= best->zIndex))
            best = a;
    if (!best) return std::nullopt;
    return best->indexPath;
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell& cell) const
{
    // Compares addresses among the visible cells, so a pooled cell or one from another view gives
    // no path.
    for (const auto& [ip, c] : visibleCells_)
        if (c.get() == &cell) return ip;
    return std::nullopt;
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(IndexPath ip)
{
    ensureLoaded();
    auto it = visibleCells_.find(ip);
    return it == visibleCells_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells()
{
    ensureLoaded();
    std::vector<std::shared_ptr<CollectionViewCell>> out;
    out.reserve(visibleCells_.size());
    // The map is keyed by index path, so the cells come out in index path order, not in the order
    // they appeared.
    for (const auto& [ip, cell] : visibleCells_)
        out.push_back(cell);
    return out;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems()
{
    ensureLoaded();
    std::vector<IndexPath> out;
    out.reserve(visibleCells_.size());
    for (const auto& [ip, cell] : visibleCells_)
        out.push_back(ip);
    return out;
}

std::shared_ptr<CollectionReusableView> CollectionView::supplementaryViewForElementKind(
    const std::string& kind, IndexPath ip)
{
    ensureLoaded();
    auto it = visibleSupplementary_.find({kind, ip});
    return it == visibleSupplementary_.end() ? nullptr : it->second;
}

void CollectionView::scrollToItemAtIndexPath(
    IndexPath ip, CollectionViewScrollPosition position, bool animated)
{
    // Gives nothing for a path outside the counts or without a layout, and the call then has no
    // effect.
    auto a = layoutAttributesForItemAtIndexPath(ip);
    if (!a) return;
    Rect item = a->frame;
    EdgeInsets inset = contentInset();
    Size shown {
        bounds().size.width - inset.left - inset.right, bounds().size.height - inset.top - inset.bottom};
    Point offset = contentOffset();
    using P = CollectionViewScrollPosition;
    // Positions are relative to the area inside the insets, and only one axis changes. With an
    // item from 1000 to 1100, a height of 500 and insets of 20 above and 30 below, 450 is shown:
    // Top gives 980, CenteredVertically 1050 - 20 - 225 = 805, and Bottom 1100 - 20 - 450 = 630.
    switch (position) {
    case P::Top:
        offset.y = item.minY() - inset.top;
        break;
    case P::CenteredVertically:
        offset.y = item.midY() - inset.top - shown.height / 2;
        break;
    case P::Bottom:
        offset.y = item.maxY() - inset.top - shown.height;
        break;
    case P::Left:
        offset.x = item.minX() - inset.left;
        break;
    case P::CenteredHorizontally:
        offset.x = item.midX() - inset.left - shown.width / 2;
        break;
    case P::Right:
        offset.x = item.maxX() - inset.left - shown.width;
        break;
    case P::None:
        scrollRectToVisible(item, animated);
        return;
    }
    // Items near either end cannot reach the requested position, so the offset stops at the
    // scrolling limits. std::clamp requires lo not to exceed hi on both axes.
    Point lo = minimumContentOffset(), hi = maximumContentOffset();
    setContentOffset({std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y)}, animated);
}

// Selection.

void CollectionView::selectItemAtIndexPath(
    std::optional<IndexPath> ip, bool animated, CollectionViewScrollPosition position)
{
    ensureLoaded();
    // A null or out-of-range path clears the whole selection. The loop runs over a copy because
    // deselectItemAtIndexPath erases from selected_.
    if (!ip || !valid(*ip)) {
        for (const IndexPath& old : std::set<IndexPath>(selected_))
            deselectItemAtIndexPath(old, animated);
        return;
    }
    if (!allowsMultipleSelection_)
        for (const IndexPath& old : std::set<IndexPath>(selected_))
            if (old != *ip) deselectItemAtIndexPath(old, animated);
    selected_.insert(*ip);
    if (auto cell = cellForItemAtIndexPath(*ip)) cell->setSelected(true);
    // With None the view does not scroll at all here, whereas scrollToItemAtIndexPath treats None
    // as scrolling the item into view.
    if (position != CollectionViewScrollPosition::None) scrollToItemAtIndexPath(*ip, position, animated);
}

void CollectionView::deselectItemAtIndexPath(IndexPath ip, bool)
{
    // An item that is off screen loses just its entry; one that was not selected is unaffected.
    selected_.erase(ip);
    if (auto it = visibleCells_.find(ip); it != visibleCells_.end()) it->second->setSelected(false);
}

void CollectionView::tapItem(IndexPath ip)
{
    auto d = delegate();
    // With multiple selection a second tap toggles the item off, if the delegate agrees. With
    // single selection a tap on the selected item goes through the select path again.
    if (allowsMultipleSelection_ && selected_.count(ip)) {
        if (d && !d->shouldDeselectItemAtIndexPath(*this, ip)) return;
        deselectItemAtIndexPath(ip, false);
        if (d) d->didDeselectItemAtIndexPath(*this, ip);
        return;
    }
    // The delegate is asked before anything is cleared, so a refusal keeps the old selection. With
    // item 2 selected and 5 tapped, the calls are shouldSelect for 5, didDeselect for 2, then
    // didSelect for 5.
    if (d && !d->shouldSelectItemAtIndexPath(*this, ip)) return;
    if (!allowsMultipleSelection_) {
        for (const IndexPath& old : std::set<IndexPath>(selected_)) {
            if (old == ip) continue;
            deselectItemAtIndexPath(old, false);
            if (d) d->didDeselectItemAtIndexPath(*this, old);
        }
    }
    selected_.insert(ip);
    if (auto cell = cellForItemAtIndexPath(ip)) cell->setSelected(true);
    if (d) d->didSelectItemAtIndexPath(*this, ip);
}

void CollectionView::touchesBegan(const TouchSet& touches)
{
    touchedItem_.reset();
    if (!allowsSelection_ || touches.empty()) return;
    touchedItem_ = indexPathForItemAtPoint(touches.front()->locationInView(this));
    if (!touchedItem_) return;
    auto d = delegate();
    // A refusal only suppresses the highlight. touchedItem_ stays set, so lifting the finger can
    // still select the item.
    if (d && !d->shouldHighlightItemAtIndexPath(*this, *touchedItem_)) return;
    if (auto cell = cellForItemAtIndexPath(*touchedItem_)) cell->setHighlighted(true);
}

// The highlight stays on while the finger moves; whether it counts as a tap is decided in
// touchesEnded.
void CollectionView::touchesMoved(const TouchSet&) { }

void CollectionView::touchesEnded(const TouchSet& touches)
{
    if (!touchedItem_ || touches.empty()) return;
    // The item is copied and the member reset before any callback runs, so the delegate finds no
    // touch in progress.
    IndexPath item = *touchedItem_;
    touchedItem_.reset();
    if (auto cell = cellForItemAtIndexPath(item)) cell->setHighlighted(false);
    // Only a finger lifted over the item it came down on is a tap. Content that scrolled in
    // between is accounted for, since the point is looked up afresh.
    if (indexPathForItemAtPoint(touches.front()->locationInView(this)) == item) tapItem(item);
}

void CollectionView::touchesCancelled(const TouchSet&)
{
    if (touchedItem_)
        if (auto cell = cellForItemAtIndexPath(*touchedItem_)) cell->setHighlighted(false);
    touchedItem_.reset();
}

// Updates.

void CollectionView::queueUpdate(const std::function<void(Updates&)>& change)
{
    // Updates are described relative to the old counts, so those must be loaded before a change is
    // recorded.
    ensureLoaded();
    change(pending_);
    // Inside performBatchUpdates the change just waits in pending_; a call outside a batch is
    // applied at once.
    if (updateDepth_ > 0) return;
    Updates u = std::move(pending_);
    // pending_ is emptied before applying, so changes requested from callbacks during the update
    // start a new set.
    pending_ = Updates {};
    applyUpdates(std::move(u));
}

void CollectionView::insertSections(const std::vector<int>& sections)
{
    queueUpdate([&](Updates& u) { u.insertedSections.insert(sections.begin(), sections.end()); });
}

void CollectionView::deleteSections(const std::vector<int>& sections)
{
    queueUpdate([&](Updates& u) { u.deletedSections.insert(sections.begin(), sections.end()); });
}

void CollectionView::reloadSections(const std::vector<int>& sections)
{
    queueUpdate([&](Updates& u) {
        // A reload is a deletion and an insertion at the same index. Reloading section 1 of 3 maps
        // 0 to 0 and 2 to 2 and drops 1, so its cells are pooled and its items lose their
        // selection.
        u.deletedSections.insert(sections.begin(), sections.end());
        u.insertedSections.insert(sections.begin(), sections.end());
    });
}

void CollectionView::insertItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths)
{
    queueUpdate([&](Updates& u) { u.insertedItems.insert(indexPaths.begin(), indexPaths.end()); });
}

void CollectionView::deleteItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths)
{
    queueUpdate([&](Updates& u) { u.deletedItems.insert(indexPaths.begin(), indexPaths.end()); });
}

void CollectionView::reloadItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths)
{
    // These are old index paths. They leave the counts unchanged and only decide which visible
    // cells are replaced.
    queueUpdate([&](Updates& u) { u.reloadedItems.insert(indexPaths.begin(), indexPaths.end()); });
}

void CollectionView::performBatchUpdates(
    const std::function<void()>& updates, const std::function<void(bool)>& completion)
{
    // Loading happens before the block runs, because the block usually changes the data and the
    // old counts would otherwise be lost.
    ensureLoaded();
    ++updateDepth_;
    if (updates) updates();
    --updateDepth_;
    // Nested batches only add to pending_; the outermost one applies everything together.
    if (updateDepth_ == 0) {
        Updates u = std::move(pending_);
        pending_ = Updates {};
        applyUpdates(std::move(u));
    }
    if (completion) completion(true);
}

void CollectionView::applyUpdates(Updates u)
{
    auto ds = dataSource();
    // The old counts are saved before loadCounts overwrites them, as the maps below translate old
    // positions into new ones.
    std::vector<int> old = counts_;
    loadCounts();
    int oldCount = int(old.size()), newCount = int(counts_.size());

    // Old sections keep their order among the new ones that were not inserted.
    std::vector<int> sectionMap(size_t(oldCount), -1);
    int next = 0, kept = 0;
    // Each kept section takes the next new index that is not an insertion. With 3 old sections, 0
    // deleted and 1 inserted, old 1 becomes 0 and old 2 becomes 2; 2 kept plus 1 inserted must
    // equal the new count of 3.
    for (int s = 0; s < oldCount; ++s) {
        if (u.deletedSections.count(s)) continue;
        while (u.insertedSections.count(next))
            ++next;
        sectionMap[size_t(s)] = next++;
        ++kept;
    }
    bool consistent = ds && kept + int(u.insertedSections.size()) == newCount
        && std::all_of(u.insertedSections.begin(), u.insertedSections.end(),
            [&](int s) { return s >= 0 && s < newCount; });
    std::vector<std::vector<int>> itemMap(static_cast<size_t>(oldCount));
    for (int s = 0; consistent && s < oldCount; ++s) {
        int n = sectionMap[size_t(s)];
        if (n < 0) continue;
        int ni = 0, deleted = 0;
        // Rows are mapped the same way, with deletions looked up by old section and insertions by
        // new section n. With 4 rows, row 1 deleted and row 0 inserted, the map is 1, -1, 2, 3,
        // and 4 - 1 + 1 must equal the new count.
        for (int i = 0; i < old[size_t(s)]; ++i) {
            if (u.deletedItems.count({s, i})) {
                itemMap[size_t(s)].push_back(-1);
                ++deleted;
                continue;
            }
            while (u.insertedItems.count({n, ni}))
                ++ni;
            itemMap[size_t(s)].push_back(ni++);
        }
        int inserted = int(std::count_if(u.insertedItems.begin(), u.insertedItems.end(),
            [&](const IndexPath& ip) { return ip.section == n; }));
        if (old[size_t(s)] - deleted + inserted != counts_[size_t(n)]) consistent = false;
    }
    if (!consistent) {
        // No cell has been moved yet, so a full reload can start from the old state. It also
        // clears the selection.
        reloadData();
        return;
    }
    // Turns an old index path into its new one, or nothing when the item or its section was
    // deleted or never existed.
    auto map = [&](IndexPath ip) -> std::optional<IndexPath> {
        if (ip.section < 0 || ip.section >= oldCount) return std::nullopt;
        int n = sectionMap[size_t(ip.section)];
        const auto& items = itemMap[size_t(ip.section)];
        if (n < 0 || ip.row < 0 || ip.row >= int(items.size()) || items[size_t(ip.row)] < 0)
            return std::nullopt;
        return IndexPath {n, items[size_t(ip.row)]};
    };
    // Kept cells follow their items; deleted and reloaded ones go back to the pool.
    std::map<IndexPath, std::shared_ptr<CollectionViewCell>> moved;
    for (auto& [ip, cell] : visibleCells_) {
        auto n = map(ip);
        // The cell is retired under its old path, the one the delegate knew it by. A reloaded item
        // then has no visible cell, which makes tile ask the data source for a fresh one.
        if (!n || u.reloadedItems.count(ip))
            enqueueCell(cell, ip);
        else
            moved[*n] = cell;
    }
    visibleCells_ = std::move(moved);
    // Supplementary views are not mapped; all go to the pool and tile requests the wanted ones
    // again.
    for (auto& [key, view] : visibleSupplementary_)
        enqueueSupplementary(view);
    visibleSupplementary_.clear();
    std::set<IndexPath> selected;
    // Selection follows the items to their new paths. Deleted items drop out, while individually
    // reloaded ones stay selected.
    for (const IndexPath& ip : selected_)
        if (auto n = map(ip)) selected.insert(*n);
    selected_ = std::move(selected);

    // The layout is prepared against the new counts before the offset is checked, since the
    // scrolling limits depend on the new content size.
    layoutValid_ = false;
    prepareLayoutIfNeeded();
    Point offset = contentOffset();
    Point hi = maximumContentOffset(), lo = minimumContentOffset();
    if (!isDragging() && (offset.y > hi.y || offset.x > hi.x))
        setContentOffset(
            {std::max(lo.x, std::min(offset.x, hi.x)), std::max(lo.y, std::min(offset.y, hi.y))});
    // Kept cells whose frames changed are moved here, and newly exposed items get their cells.
    tile();
}

} // namespace platform
