/*
 * Keeps a short window of cards loaded around a paged scroll position and decides which of them is
 * current. Scroll callbacks load or drop cards at the two ends of the window, dim the loaded ones
 * by distance and may pass the selection to a neighbour. Reloads, selections and inserts edit the
 * same shared state: the loaded cards, the index range they stand for, the page count and the
 * scroll offset. Entry k of the loaded cards stands for page location + k, so the list and the
 * range have to change together. Delegate calls follow from changes of the selection.
 */
#include "framework/QKUI/HScroll/QKHPagePaddingScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Format.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Transaction.h"

using namespace platform;

// Cards.

std::shared_ptr<QKPaddingPageView> QKPaddingPageView::make(const Rect& frame, std::optional<std::string> id)
{
    return makeShared<QKPaddingPageView>(frame, std::move(id));
}

QKPaddingPageView::QKPaddingPageView(MakeKey key, const Rect& frame, std::optional<std::string> id)
    : View(key, frame)
    , reuseIdentifier_(std::move(id))
{
}

void QKPaddingPageView::prepareForReuse()
{
    setTransform(AffineTransform::identity());
}

std::shared_ptr<QKPaddingTouchView> QKPaddingTouchView::make(const Rect& frame)
{
    return makeShared<QKPaddingTouchView>(frame);
}

QKPaddingTouchView::QKPaddingTouchView(MakeKey key, const Rect& frame)
    : View(key, frame)
{
}

// The touch view covers the viewport as a later sibling, so a drag that starts beside the narrow
// viewport still lands on it. Points outside give null.
std::shared_ptr<View> QKPaddingTouchView::hitTest(Point point)
{
    return pointInside(point) ? receiver_ : nullptr;
}

// The deck.

std::shared_ptr<QKHPagePaddingScrollView> QKHPagePaddingScrollView::make(
    const Rect& frame, double pagePadding, double viewportWidth)
{
    // Setup runs after construction because it needs a weak reference to the deck, which exists
    // only once a shared pointer owns it.
    auto view = makeShared<QKHPagePaddingScrollView>(frame, pagePadding, viewportWidth);
    view->setUp();
    return view;
}

QKHPagePaddingScrollView::QKHPagePaddingScrollView(
    MakeKey key, const Rect& frame, double pagePadding, double viewportWidth)
    : View(key, frame)
    , pagePadding_(pagePadding)
    , viewportWidth_(viewportWidth)
{
    // A viewport below 1 replaces both values, so a padding passed along with it is dropped too.
    if (viewportWidth_ < 1) {
        viewportWidth_ = 262;
        pagePadding_ = 14;
    }
    setBackgroundColor(Color {2.0 / 3, 2.0 / 3, 2.0 / 3, 1});
    // The viewport is centred: in a view 320 wide, a viewport of 262 starts at x = 29 and leaves
    // 29 on each side for the neighbours.
    scrollView_ = ScrollView::make(
        Rect::make((frame.size.width - viewportWidth_) / 2, 0, viewportWidth_, frame.size.height));
    addSubview(scrollView_);
    scrollView_->setPagingEnabled(true);
    scrollView_->setClipsToBounds(false);
    scrollView_->setDecelerationRate(1.0);
    scrollView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollViewTouch_ = QKPaddingTouchView::make(frame);
    addSubview(scrollViewTouch_);
    scrollViewTouch_->setReceiver(scrollView_);
}

void QKHPagePaddingScrollView::setUp()
{
    // The closure holds the deck weakly, since the deck owns the scroll view that the recognizer
    // is added to and a strong capture could keep the deck alive through its own child.
    auto self = weakAs<QKHPagePaddingScrollView>();
    auto tap = TapGestureRecognizer::make([self](GestureRecognizer&) {
        if (auto me = self.lock()) me->handleTapGesture();
    });
    tap->setDelegate(self);
    scrollView_->addGestureRecognizer(tap);
    scrollView_->setDelegate(self);
}

// The content width is a multiple of the viewport width, which can change with the autoresizing
// mask, so the unchanged count is applied again on layout.
void QKHPagePaddingScrollView::layoutSubviews()
{
    setNumberOfPages(numberOfPages_);
}

// Changes only the count and the scrollable width; no card is loaded or dropped. Three pages at a
// width of 262 give 786, and a negative count gives a width of 0.
void QKHPagePaddingScrollView::setNumberOfPages(int count)
{
    numberOfPages_ = count;
    Size b = scrollView_->bounds().size;
    scrollView_->setContentSize({std::max(0, count) * b.width, b.height});
}

std::shared_ptr<QKPaddingPageView> QKHPagePaddingScrollView::pageAtIndex(int index) const
{
    Range r = visibleIndexes_;
    if (index == QKPageNotFound || index < r.location || index >= r.location + r.length) return nullptr;
    size_t k = size_t(index - r.location);
    // The range alone does not prove that a card is there: it starts as {0, 1} while the list is
    // still empty, and callers can set it directly.
    return k < visiblePages_.size() ? visiblePages_[k] : nullptr;
}

int QKHPagePaddingScrollView::indexForVisiblePage(const std::shared_ptr<QKPaddingPageView>& page) const
{
    // The list can hold null entries for pages the data source gave no card for, so a null
    // argument must be turned away before the search could match one.
    if (!page) return QKPageNotFound;
    auto it = std::find(visiblePages_.begin(), visiblePages_.end(), page);
    if (it == visiblePages_.end()) return QKPageNotFound;
    return visibleIndexes_.location + int(it - visiblePages_.begin());
}

void QKHPagePaddingScrollView::scrollToPageAtIndex(int index, bool animated)
{
    scrollView_->setContentOffset({index * viewportWidth_, 0}, animated);
}

// Loading cards.

std::shared_ptr<QKPaddingPageView> QKHPagePaddingScrollView::loadPageAtIndex(int index, int position)
{
    auto ds = dataSource();
    auto page = ds ? ds->pageScrollView(*this, index) : nullptr;
    // The pool keeps each identified card once, even when a dequeued card comes back through here.
    // Cards are never taken out of it, so it holds them for the life of the deck.
    if (page && page->reuseIdentifier()) {
        auto& made = reusablePages_[*page->reuseIdentifier()];
        if (std::find(made.begin(), made.end(), page) == made.end()) made.push_back(page);
    }
    size_t at = std::min(size_t(std::max(0, position)), visiblePages_.size());
    // A null card is inserted as well: it keeps its slot so that the cards after it still match
    // their page indexes.
    visiblePages_.insert(visiblePages_.begin() + std::ptrdiff_t(at), page);
    return page;
}

void QKHPagePaddingScrollView::addPageToScrollView(const std::shared_ptr<QKPaddingPageView>& page, int index)
{
    if (!page) return;
    // The frame comes first because the shadow path and the overlay take their size from the
    // card's bounds.
    setFrameForPage(*page, index);
    setLayerPropertiesForPage(*page);
    scrollView_->insertSubviewAt(page, 0);
}

// Each page slot is one viewport wide and the padding is split between its two sides. With width
// 262 and padding 14, page 2 gets x = 524 + 7 = 531 and width 248, so neighbouring cards are 14
// apart.
void QKHPagePaddingScrollView::setFrameForPage(QKPaddingPageView& page, int index)
{
    Size s = scrollView_->frame().size;
    page.setFrame(Rect::make(index * s.width + pagePadding_ / 2, 0, s.width - pagePadding_, s.height));
}

void QKHPagePaddingScrollView::setLayerPropertiesForPage(QKPaddingPageView& page)
{
    // An overlay marks a card that is already dressed; without this check a reused card would gain
    // another overlay on every load.
    if (page.maskLayer()) return;
    auto layer = page.layer();
    layer->setShadowColor(Color::black());
    layer->setShadowOffset({3, 8});
    layer->setShadowOpacity(0.3);
    layer->setShadowRadius(7);
    layer->setMasksToBounds(false);
    Size s = page.bounds().size;
    layer->setShadowPath(Rect::make(0, 0, s.width, s.height));
    auto overlay = Layer::make();
    Transaction::begin();
    Transaction::setDisableActions(true);
    overlay->setFrame(Rect::make(0, 0, s.width, s.height));
    overlay->setBackgroundColor(Color::black());
    overlay->setOpacity(0);
    layer->addSublayer(overlay);
    Transaction::commit();
    // The card keeps only a weak reference to the overlay; the layer tree holds it from here on.
    page.setMaskLayer(overlay);
}

void QKHPagePaddingScrollView::shiftPage(QKPaddingPageView& page, double offset)
{
    page.setFrame(page.frame().offset(offset, 0));
    setAlphaForPage(page);
}

// The distance is measured against the width of the whole deck, not the viewport. In a deck 320
// wide, a card 7 away gives 7 / 320 * 0.4, about 0.009, which is under 0.05 and shows as 0;
// shading begins at 40 and reaches its limit of 0.2 at 160.
void QKHPagePaddingScrollView::setAlphaForPage(QKPaddingPageView& page)
{
    double width = frame().size.width;
    if (width <= 0) return;
    double d = std::abs((scrollView_->contentOffset().x - page.frame().origin.x) / width);
    d = std::min(d * 2 / 5, 0.2);
    if (auto mask = page.maskLayer()) {
        Transaction::begin();
        // Implicit animations are off so that the shade follows the scroll position directly
        // instead of trailing behind it.
        Transaction::setDisableActions(true);
        mask->setOpacity(d < 0.05 ? 0 : d);
        Transaction::commit();
    }
}

// Leaves the range untouched: the caller either shortens it or puts a new card in the same
// position. An identified card stays in the pool and can be dequeued from now on.
void QKHPagePaddingScrollView::removeVisiblePageAt(size_t position)
{
    if (position >= visiblePages_.size()) return;
    if (auto page = visiblePages_[position]) page->removeFromSuperview();
    visiblePages_.erase(visiblePages_.begin() + std::ptrdiff_t(position));
}

// Rebuilds the loaded window from the data source. The selection is remembered as a position in
// the window, not as a page index, and falls back to the first loaded card if that position is
// gone. Without a data source, or without an answer from it, the count is 1.
void QKHPagePaddingScrollView::reloadData()
{
    auto ds = dataSource();
    int n = 1;
    if (ds)
        if (auto count = ds->numberOfPagesInScrollView(*this)) n = *count;
    auto selected = std::find(visiblePages_.begin(), visiblePages_.end(), selectedPage_);
    size_t c = selectedPage_ && selected != visiblePages_.end() ? size_t(selected - visiblePages_.begin())
                                                                : visiblePages_.size();
    bool found = c < visiblePages_.size();
    visiblePages_.clear();
    while (!scrollView_->subviews().empty()) {
        auto last = scrollView_->subviews().back();
        last->removeFromSuperview();
    }
    setNumberOfPages(n);
    if (n < 1) {
        selectedPage_ = nullptr;
        return;
    }
    // A loaded range past the new count is cut to what exists.
    Range& r = visibleIndexes_;
    // The location is cut first because the length limit depends on it. With a range of {5, 3} and
    // 4 pages left, the location becomes 3 and the length 1.
    r.location = std::clamp(r.location, 0, n - 1);
    r.length = std::clamp(r.length, 0, n - r.location);
    for (int k = 0; k < r.length; ++k)
        addPageToScrollView(loadPageAtIndex(r.location + k, k), r.location + k);
    updateVisiblePages();
    for (const auto& page : visiblePages_)
        if (page) setAlphaForPage(*page);
    size_t at = found && c < visiblePages_.size() ? c : 0;
    selectedPage_ = at < visiblePages_.size() ? visiblePages_[at] : nullptr;
}

// Adds or drops at most one card at each end per call, so a long jump needs the range set
// beforehand, as selectPageAtIndex does. For a deck 320 wide, a viewport of 262, offset 262 and
// range {1, 1}, the card's left edge is at 29: page 0 is loaded because 29 > 0, page 2 because 29
// + 262 < 320, and the range becomes {0, 3}.
void QKHPagePaddingScrollView::updateVisiblePages()
{
    double w = scrollView_->frame().size.width;
    double x = scrollView_->frame().origin.x;
    double o = scrollView_->contentOffset().x;
    double v = frame().size.width;
    Range& r = visibleIndexes_;
    // Both ends are judged by the range as it was on entry, so the change at the left does not
    // disturb the test at the right.
    const int l0 = r.location, n0 = r.length;

    // Left edge of the first loaded slot in the deck's coordinates. A card loaded when this is
    // above 0 lands above -w, so the next pass at the same offset does not drop it again.
    double edge = x - o + w * l0;
    if (edge > 0 && r.location > 0) {
        r.location -= 1;
        r.length += 1;
        addPageToScrollView(loadPageAtIndex(r.location, 0), r.location);
    } else if (edge < -w && !visiblePages_.empty()) {
        removeVisiblePageAt(0);
        r.location += 1;
        r.length -= 1;
    }

    // Left edge of the last loaded slot. A card is dropped once it starts beyond the deck's right
    // side, and the next one is loaded only if it would start inside.
    double right = x - o + w * (l0 + n0 - 1);
    if (right > v && !visiblePages_.empty()) {
        removeVisiblePageAt(visiblePages_.size() - 1);
        r.length -= 1;
    } else if (right + w < v && r.location + r.length < numberOfPages_) {
        // The sum is still right after the left step, which moves location and length by one in
        // opposite directions.
        int index = r.location + r.length;
        addPageToScrollView(loadPageAtIndex(index, r.length), index);
        r.length += 1;
    }
}

// Scrolling and the current card.

void QKHPagePaddingScrollView::scrollViewDidScroll(ScrollView&)
{
    if (movingForReload_) return;
    updateVisiblePages();
    for (const auto& page : visiblePages_)
        if (page) setAlphaForPage(*page);
    if (!selectedPage_ || visiblePages_.size() < 2) return;
    // The selection moves once the offset is more than half a viewport from the current card's
    // left edge, one card per call. With a viewport of 262 and padding 14, card 1 starts at 269:
    // it yields to card 2 above 400 and to card 0 below 138.
    double delta = scrollView_->contentOffset().x - selectedPage_->frame().origin.x;
    if (std::abs(delta) <= scrollView_->frame().size.width / 2) return;
    auto it = std::find(visiblePages_.begin(), visiblePages_.end(), selectedPage_);
    if (it == visiblePages_.end()) return;
    int p = int(it - visiblePages_.begin());
    int next = delta < 0 ? p - 1 : p + 1;
    if (next < 0 || next >= int(visiblePages_.size())) return;
    updateScrolledPage(visiblePages_[size_t(next)], visibleIndexes_.location + next);
}

void QKHPagePaddingScrollView::updateScrolledPage(const std::shared_ptr<QKPaddingPageView>& page, int index)
{
    if (!page) {
        selectedPage_ = nullptr;
        return;
    }
    // Sent before the selection changes, so the delegate can still read the previous card from the
    // deck.
    if (auto d = delegate()) d->willScrollToPage(*this, page, index);
    selectedPage_ = page;
    // During a drag the arrival notice is held back. Passing several cards in one drag announces
    // each in advance, but only the card current at the end is reported as reached.
    if (scrollView_->isDragging()) {
        pendingScrolledPage_ = true;
        return;
    }
    pendingScrolledPage_ = false;
    if (auto d = delegate()) d->didScrollToPage(*this, page, index);
}

void QKHPagePaddingScrollView::scrollViewWillBeginDragging(ScrollView&)
{
    if (auto d = delegate()) d->pageScrollViewWillBeginDragging(*this);
}

void QKHPagePaddingScrollView::scrollViewDidEndDragging(ScrollView&, bool decelerate)
{
    if (auto d = delegate()) d->pageScrollViewDidEndDragging(*this, decelerate);
    if (!pendingScrolledPage_) return;
    // Cleared before the call, so the held notice goes out once per drag.
    pendingScrolledPage_ = false;
    if (auto d = delegate()) d->didScrollToPage(*this, selectedPage_, indexForSelectedPage());
}

void QKHPagePaddingScrollView::scrollViewWillBeginDecelerating(ScrollView&)
{
    if (auto d = delegate()) d->pageScrollViewWillBeginDecelerating(*this);
}

void QKHPagePaddingScrollView::scrollViewDidEndDecelerating(ScrollView&)
{
    if (auto d = delegate()) d->pageScrollViewDidEndDecelerating(*this);
}

// Taps are ignored while the deck is moving, so a touch meant to stop it does not select the card
// passing by.
bool QKHPagePaddingScrollView::shouldReceiveTouch(GestureRecognizer&, const Touch&)
{
    return !scrollView_->isDecelerating() && !scrollView_->isDragging();
}

// Selects the current card wherever the tap lands. As the index is already the selected one, this
// only sends the selection notice.
void QKHPagePaddingScrollView::handleTapGesture()
{
    if (selectedPage_) selectPageAtIndex(indexForSelectedPage(), true);
}

// Jumps to a page by setting the window around it and reloading, then reports the selection. The
// scroll notices are not sent from here. Selecting the page that is already current skips the jump
// and only reports.
void QKHPagePaddingScrollView::selectPageAtIndex(int a, bool)
{
    if (a == QKPageNotFound || numberOfPages_ == 0) return;
    if (a != indexForSelectedPage()) {
        // The window holds the target and its existing neighbours, and p is the target's position
        // in it. With 5 pages, page 2 gives {1, 3} and p = 1, page 4 gives {3, 2} and p = 1, and
        // page 0 gives {0, 2} and p = 0.
        int n = numberOfPages_;
        int p = 0;
        if (n == 1) {
            visibleIndexes_ = {a, 1};
        } else if (a == n - 1) {
            visibleIndexes_ = {a - 1, 2};
            p = 1;
        } else if (a == 0) {
            visibleIndexes_ = {0, 2};
        } else {
            visibleIndexes_ = {a - 1, 3};
            p = 1;
        }
        // The range already describes the new window while the list still holds the old cards, so
        // a scroll callback at this point would pair them wrongly. The offset has to move before
        // the reload, which checks the window against it.
        movingForReload_ = true;
        scrollView_->setContentOffset({a * scrollView_->frame().size.width, 0});
        movingForReload_ = false;
        reloadData();
        // The reload restores the selection by its old position, so the target is set afterwards.
        selectedPage_ = size_t(p) < visiblePages_.size() ? visiblePages_[size_t(p)] : nullptr;
    }
    if (auto d = delegate()) d->didSelectPageAtIndex(*this, indexForSelectedPage());
}

// A card counts as free when it is not in the loaded list; there is no separate step to return
// one. Null tells the data source to make a new card.
std::shared_ptr<QKPaddingPageView> QKHPagePaddingScrollView::dequeueReusablePageWithIdentifier(
    const std::string& identifier)
{
    auto it = reusablePages_.find(identifier);
    if (it == reusablePages_.end()) return nullptr;
    for (const auto& page : it->second) {
        if (std::find(visiblePages_.begin(), visiblePages_.end(), page) != visiblePages_.end()) continue;
        page->prepareForReuse();
        return page;
    }
    return nullptr;
}

// Updates.

std::optional<std::string> QKHPagePaddingScrollView::prepareForDataUpdate(
    Update kind, const std::set<int>& indexes, Split& split)
{
    // Runs before anything is changed, so a refusal needs no undoing. With 4 pages, inserting two
    // indexes requires the data source to report 6 already; a source that gives no count is not
    // checked.
    if (auto ds = dataSource()) {
        if (auto count = ds->numberOfPagesInScrollView(*this)) {
            int changed = int(indexes.size());
            int added = kind == Update::Insert ? changed : 0;
            int removed = kind == Update::Delete ? changed : 0;
            int expected = numberOfPages_ + added - removed;
            if (*count != expected)
                return stringWithFormat(
                    "Invalid update: the number of pages after the update (%d) must be "
                    "equal to the number before it (%d), plus %d added and minus %d removed",
                    *count, numberOfPages_, added, removed);
        }
    }
    // Sorts the indexes against the window as it is before the update. For {2, 3}, index 1 is
    // before, 2 to 4 are within and 5 is after. With an empty window, everything from its location
    // on counts as within, so that it gets loaded.
    const Range r = visibleIndexes_;
    for (int i : indexes) {
        if (i < r.location)
            split.before.push_back(i);
        else if (r.length == 0 || i < r.location + r.length)
            split.within.push_back(i);
        else
            split.after.push_back(i);
    }
    return std::nullopt;
}

std::optional<std::string> QKHPagePaddingScrollView::insertPagesAtIndexes(
    const std::set<int>& indexes, bool animated)
{
    Split split;
    if (auto refused = prepareForDataUpdate(Update::Insert, indexes, split)) return refused;
    double w = scrollView_->frame().size.width;
    Range& r = visibleIndexes_;
    // Pages added ahead of the window move cards, range and offset by the same amount, so the
    // picture on screen stays still. Two pages at a width of 262 turn {3, 3} into {5, 3} and add
    // 524 to the offset. The offset goes last so that a scroll callback finds the cards and the
    // range already in place.
    if (!split.before.empty()) {
        int b = int(split.before.size());
        numberOfPages_ += b;
        setNumberOfPages(numberOfPages_);
        auto subviews = scrollView_->subviews();
        for (const auto& sub : subviews)
            sub->setFrame(sub->frame().offset(b * w, 0));
        r.location += b;
        Point o = scrollView_->contentOffset();
        scrollView_->setContentOffset({o.x + b * w, o.y});
    }
    // The index is remembered, not the card: a page inserted at the current index becomes the
    // current one. For an empty deck 0 is used, so that the first page inserted can become
    // current.
    int s = numberOfPages_ > 0 ? indexForSelectedPage() : 0;
    setNumberOfPages(numberOfPages_ + int(split.within.size()));
    for (int i : split.within) {
        auto page = loadPageAtIndex(i, i - r.location);
        addPageToScrollView(page, i);
        if (page) {
            double x = page->frame().origin.x;
            // Makes room by moving the cards at or right of the new one by one slot; the new card
            // is skipped because it already has its final frame.
            auto move = [this, page, x, w] {
                auto subviews = scrollView_->subviews();
                for (const auto& sub : subviews)
                    if (sub != page && sub->frame().origin.x >= x) sub->setFrame(sub->frame().offset(w, 0));
                setAlphaForPage(*page);
            };
            if (animated)
                View::animate(0.4, move);
            else
                move();
        }
        r.length += 1;
        // The window is held to three cards here. Inserting page 2 into {1, 3} makes four, and the
        // old page 3, now page 4, is dropped from the end.
        if (r.length > 3) {
            removeVisiblePageAt(visiblePages_.size() - 1);
            r.length -= 1;
        }
    }
    if (s != QKPageNotFound && s >= r.location && s < r.location + r.length)
        updateScrolledPage(visiblePages_[size_t(s - r.location)], s);
    // Pages behind the window only widen the content; their cards are requested when scrolling
    // reaches them.
    setNumberOfPages(numberOfPages_ + int(split.after.size()));
    return std::nullopt;
}

// Replaces only loaded cards; others are requested afresh when they enter the window. The count
// has to be unchanged, or the update is refused.
std::optional<std::string> QKHPagePaddingScrollView::reloadPagesAtIndexes(const std::set<int>& indexes)
{
    Split split;
    if (auto refused = prepareForDataUpdate(Update::Reload, indexes, split)) return refused;
    for (int i : split.within) {
        size_t k = size_t(i - visibleIndexes_.location);
        if (k >= visiblePages_.size()) continue;
        bool wasSelected = visiblePages_[k] == selectedPage_;
        // The old card leaves the list before the new one is requested, so the data source can
        // dequeue and refill that same card. Loading at the same position keeps the range valid.
        removeVisiblePageAt(k);
        auto page = loadPageAtIndex(i, int(k));
        addPageToScrollView(page, i);
        if (page) setAlphaForPage(*page);
        // The current card stays current in its new form.
        if (wasSelected) selectedPage_ = page;
    }
    return std::nullopt;
}
