/*
 * Exercises the collection view with real layouts, touches and a virtual clock. The fixture puts
 * one view in a 320 by 480 window, fed by a data source that records which item each cell was last
 * handed out for. Tests change the source's counts, then reload or announce an update, and compare
 * the view's visible cells with what the layout answers. That comparison is shared by two helpers,
 * so scrolling, updating and relayout are held to the same rule.
 */
#include "platform/ui/CollectionView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/foundation/Singleton.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Render.h"
#include "platform/ui/Window.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/VirtualClock.h"

using namespace platform;
using Pixel = Image::Pixel;

namespace {

// Items by section; cells and headers come from the registered classes and are counted.
struct Items : CollectionViewDataSource {
    // By default one section of 1000 items, far more than a screen holds, so cells have to be
    // reused.
    std::vector<int> counts {1000};
    int headersAsked = 0;
    // Keyed by cell address and overwritten on each hand-out, so the entry tells which item a
    // reused cell shows now, not which it showed first.
    std::map<CollectionViewCell*, IndexPath> shown;
    int numberOfSectionsInCollectionView(CollectionView&) override { return int(counts.size()); }
    int numberOfItemsInSection(CollectionView&, int section) override { return counts[size_t(section)]; }
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& view, IndexPath ip) override
    {
        auto cell = view.dequeueReusableCellWithReuseIdentifier("cell", ip);
        if (cell) shown[cell.get()] = ip;
        return cell;
    }
    std::shared_ptr<CollectionReusableView> viewForSupplementaryElementOfKind(
        CollectionView& view, const std::string& kind, IndexPath ip) override
    {
        ++headersAsked;
        return view.dequeueReusableSupplementaryViewOfKind(kind, "header", ip);
    }
};

// Records selection callbacks as text in the order they arrive, so a test can check both the order
// and the absence of calls. Setting refuse turns down new selections but leaves deselection
// allowed.
struct Selections : CollectionViewDelegate {
    std::vector<std::string> calls;
    bool refuse = false;
    bool shouldSelectItemAtIndexPath(CollectionView&, IndexPath) override { return !refuse; }
    void didSelectItemAtIndexPath(CollectionView&, IndexPath ip) override
    {
        calls.push_back("select " + ip.description());
    }
    void didDeselectItemAtIndexPath(CollectionView&, IndexPath ip) override
    {
        calls.push_back("deselect " + ip.description());
    }
};

class CollectionViewTest : public ::testing::Test {
protected:
    // The sizes fill the width exactly: 5 + 150 + 10 + 150 + 5 = 320. That gives two columns at x
    // = 5 and x = 165 and lines that repeat every 110 points, numbers the tests below rely on.
    void SetUp() override
    {
        window = Window::make(Rect::make(0, 0, 320, 480));
        window->setHidden(false);
        layout = CollectionViewFlowLayout::make();
        layout->setItemSize({150, 100});
        layout->setMinimumLineSpacing(10);
        layout->setMinimumInteritemSpacing(10);
        layout->setSectionInset(EdgeInsets::make(0, 5, 0, 5));
        view = CollectionView::make(Rect::make(0, 0, 320, 480), layout);
        view->registerClass<CollectionViewCell>("cell");
        view->setDataSource(items);
        window->addSubview(view);
    }
    void TearDown() override
    {
        // The view and window are released before the singletons are reset, so their destructors
        // run while the shared state is still in place.
        view.reset();
        window.reset();
        resetSingletons();
    }
    // Every visible cell sits where the layout puts its item and shows that item.
    void expectCellsMatchLayout()
    {
        // Holds trivially when nothing is visible, so callers that need cells on screen check that
        // separately.
        for (IndexPath ip : view->indexPathsForVisibleItems()) {
            auto cell = view->cellForItemAtIndexPath(ip);
            // A failed ASSERT leaves this helper only; the calling test carries on and is still
            // marked as failed.
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->frame(), view->layoutAttributesForItemAtIndexPath(ip)->frame) << ip.description();
            EXPECT_EQ(items->shown[cell.get()], ip);
            EXPECT_EQ(cell->superviewPointer(), view.get());
        }
    }
    // Works out the visible items from the layout alone, as an independent answer to compare with
    // the view's. It asks the fixture's flow layout, so it does not fit a test that has installed
    // another layout.
    std::vector<IndexPath> expectedVisible()
    {
        std::vector<IndexPath> out;
        // The bounds serve as the visible rectangle, which after scrolling depends on their origin
        // following the content offset.
        for (const auto& a : layout->layoutAttributesForElementsInRect(view->bounds()))
            if (a.isCell()) out.push_back(a.indexPath);
        // Layouts promise no order, while the view's list is compared element by element.
        std::sort(out.begin(), out.end());
        return out;
    }

    // Declared first, so it is constructed before the window and view and destroyed after them.
    VirtualClockScope clock;
    std::shared_ptr<Window> window;
    std::shared_ptr<CollectionViewFlowLayout> layout;
    std::shared_ptr<CollectionView> view;
    std::shared_ptr<Items> items = std::make_shared<Items>();
};

TEST_F(CollectionViewTest, FlowLayoutPlacesItemsInLinesSectionsAndSupplementaryViews)
{
    struct Case {
        const char* name;
        CollectionViewScrollDirection direction;
        Size item;
        EdgeInsets inset;
        Size header, footer;
        std::vector<int> counts;
        IndexPath probe;
        Rect expected;
        Size content;
    };
    using D = CollectionViewScrollDirection;
    // In the sections case each section is 30 + 8 + 100 + 12 + 20 = 170 tall, so the second starts
    // at 170 and the content is 340. In the horizontal case two 200-tall items with a gap of 10
    // use 410 of the 460 points, so the third starts a new line, (460 - 200) / 2 = 130 below the
    // inset.
    const Case cases[] = {
        // Two 150-wide columns in 310 points: 10 between them, none left over.
        {"two columns", D::Vertical, {150, 100}, EdgeInsets::make(0, 5, 0, 5), {}, {}, {5}, {0, 3},
            Rect::make(165, 110, 150, 100), {320, 320}},
        // Three 90-wide items in 310: 40 left over is spread over the two gaps.
        {"spread line", D::Vertical, {90, 50}, EdgeInsets::make(0, 5, 0, 5), {}, {}, {4}, {0, 1},
            Rect::make(115, 0, 90, 50), {320, 110}},
        // The last line keeps the minimum spacing.
        {"last line", D::Vertical, {90, 50}, EdgeInsets::make(0, 5, 0, 5), {}, {}, {5}, {0, 4},
            Rect::make(105, 60, 90, 50), {320, 110}},
        // One item a line is centred.
        {"single item", D::Vertical, {200, 50}, {}, {}, {}, {2}, {0, 1}, Rect::make(60, 60, 200, 50),
            {320, 110}},
        // Header, inset, lines, inset, footer, then the next section.
        {"sections", D::Vertical, {150, 100}, EdgeInsets::make(8, 5, 12, 5), {0, 30}, {0, 20}, {2, 2}, {1, 1},
            Rect::make(165, 170 + 30 + 8, 150, 100), {320, 340}},
        // Across: lines run top to bottom and follow each other to the right; the second
        // line holds one item, centred in the 460 points between the insets.
        {"horizontal", D::Horizontal, {100, 200}, EdgeInsets::make(10, 0, 10, 0), {40, 0}, {}, {3}, {0, 2},
            Rect::make(40 + 110, 10 + 130, 100, 200), {40 + 210, 480}},
    };
    // One view goes through all the cases, so each pass sets every property the table varies; the
    // line and inter-item spacing stay at the 10 points from SetUp.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layout->setScrollDirection(c.direction);
        layout->setItemSize(c.item);
        layout->setSectionInset(c.inset);
        layout->setHeaderReferenceSize(c.header);
        layout->setFooterReferenceSize(c.footer);
        items->counts = c.counts;
        // Changing the counts tells the view nothing, so it has to be reloaded before it is
        // probed.
        view->reloadData();
        auto a = view->layoutAttributesForItemAtIndexPath(c.probe);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->frame, c.expected);
        EXPECT_EQ(view->contentSize(), c.content);
        expectCellsMatchLayout();
    }
    // These checks see the state left by the last case, the horizontal one: its header is 40 wide
    // and spans the full 480 height, its footer has no size and so does not exist, and with three
    // items row 3 is out of range.
    auto header
        = layout->layoutAttributesForSupplementaryViewOfKind(CollectionElementKindSectionHeader, {0, 0});
    ASSERT_TRUE(header);
    EXPECT_EQ(header->frame, Rect::make(0, 0, 40, 480));
    EXPECT_FALSE(
        layout->layoutAttributesForSupplementaryViewOfKind(CollectionElementKindSectionFooter, {0, 0}));
    EXPECT_FALSE(view->layoutAttributesForItemAtIndexPath({0, 3}));
}

// Scrolls through the whole content in small steps and bounds how many cells ever exist.
TEST_F(CollectionViewTest, ScrollingAThousandItemsReusesCells)
{
    view->reloadData();
    // 480 points of 110-point lines show five lines of two.
    EXPECT_EQ(view->indexPathsForVisibleItems(), expectedVisible());
    size_t firstScreen = view->visibleCells().size();
    EXPECT_EQ(firstScreen, 10u);
    double end = view->maximumContentOffset().y;
    // 500 lines of 100 with 499 gaps of 10 make 54990.
    EXPECT_EQ(view->contentSize().height, 500 * 110 - 10);
    size_t most = 0;
    // A step of 13 is not a divisor of the 110-point line pitch, so lines enter and leave at many
    // different offsets. The full comparison runs at every hundredth step only, to keep the loop
    // quick.
    for (double y = 0; y <= end; y += 13) {
        view->setContentOffset({0, y});
        most = std::max(most, view->visibleCells().size());
        if (int(y) % 1300 == 0) {
            EXPECT_EQ(view->indexPathsForVisibleItems(), expectedVisible());
            expectCellsMatchLayout();
        }
    }
    // The end is 54990 - 480 = 54510, which is no multiple of 13, so the loop stops just short of
    // it.
    view->setContentOffset({0, end});
    EXPECT_EQ(view->indexPathsForVisibleItems().back(), (IndexPath {0, 999}));
    expectCellsMatchLayout();
    // A 480-point window over 100-tall lines repeating every 110 touches at most six lines, which
    // is 12 cells.
    EXPECT_LE(most, 12u);
    // Allows one spare line of two cells in the pool beyond the busiest screen.
    EXPECT_LE(view->visibleCells().size() + view->reusePoolSize(), most + 2);
    // Back to the top: nothing new is made.
    size_t alive = view->visibleCells().size() + view->reusePoolSize();
    view->setContentOffset({0, 0});
    EXPECT_EQ(view->visibleCells().size() + view->reusePoolSize(), alive);
}

TEST_F(CollectionViewTest, SyntheticPanScrollsAndGlidesWithReuse)
{
    view->reloadData();
    // A quick upward flick, then the glide on the clock.
    window->sendTouch(TouchPhase::Began, {160, 400});
    // Thirty points every 10 ms is 3000 points a second, fast enough to leave the view gliding
    // when the finger lifts.
    for (int i = 1; i <= 10; ++i) {
        clock.advance(0.01);
        window->sendTouch(TouchPhase::Moved, {160, 400 - 30.0 * i});
    }
    EXPECT_TRUE(view->isDragging());
    // Lifts at the last moved position, 400 - 300 = 100, so the release adds no movement of its
    // own.
    window->sendTouch(TouchPhase::Ended, {160, 100});
    EXPECT_TRUE(view->isDecelerating());
    size_t most = 0;
    // The cap of 600 frames, ten seconds of virtual time, makes an endless glide fail the check
    // below instead of hanging the test.
    for (int i = 0; i < 600 && view->isDecelerating(); ++i) {
        clock.advance(1.0 / 60);
        most = std::max(most, view->visibleCells().size());
    }
    EXPECT_FALSE(view->isDecelerating());
    // The finger travelled 300 points, so an offset beyond that must come from the glide.
    EXPECT_GT(view->contentOffset().y, 300);
    EXPECT_EQ(view->indexPathsForVisibleItems(), expectedVisible());
    expectCellsMatchLayout();
    EXPECT_LE(view->visibleCells().size() + view->reusePoolSize(), most + 2);
}

TEST_F(CollectionViewTest, SupplementaryViewsAreReusedByKindAndIdentifier)
{
    layout->setHeaderReferenceSize({0, 40});
    view->registerClassForSupplementaryViewOfKind(
        [] { return makeShared<CollectionReusableView>(); }, CollectionElementKindSectionHeader, "header");
    items->counts = std::vector<int>(50, 4); // 40 + 2 lines of 110 - 10 = 250 a section
    view->reloadData();
    auto first = view->supplementaryViewForElementKind(CollectionElementKindSectionHeader, {0, 0});
    ASSERT_TRUE(first);
    // The reference width of 0 does not matter: a vertical layout reads the height and stretches
    // the header across the view.
    EXPECT_EQ(first->frame(), Rect::make(0, 0, 320, 40));
    // Sections start at 0, 250 and 500, so a 480-point view shows the first two headers and not
    // the third.
    EXPECT_TRUE(view->supplementaryViewForElementKind(CollectionElementKindSectionHeader, {1, 0}));
    EXPECT_FALSE(view->supplementaryViewForElementKind(CollectionElementKindSectionHeader, {2, 0}));
    std::set<CollectionReusableView*> distinct;
    // The content is 50 * 250 = 12500, and 12500 - 480 = 12020 is a multiple of 20, so the scan
    // finishes exactly at the bottom with the last header on screen.
    for (double y = 0; y <= view->maximumContentOffset().y; y += 20) {
        view->setContentOffset({0, y});
        for (int s = 0; s < 50; ++s)
            if (auto h = view->supplementaryViewForElementKind(CollectionElementKindSectionHeader, {s, 0}))
                distinct.insert(h.get());
    }
    // Up to three headers can show at once, for example at offsets between 20 and 40; the limit
    // leaves room for one more view against fifty sections.
    EXPECT_LE(distinct.size(), 4u);
    auto last = view->supplementaryViewForElementKind(CollectionElementKindSectionHeader, {49, 0});
    ASSERT_TRUE(last);
    EXPECT_EQ(last->frame().origin.y, 49 * 250);
    // An unregistered kind is asked for but gives nothing, without a crash.
    EXPECT_FALSE(view->dequeueReusableSupplementaryViewOfKind("other", "header", {0, 0}));
}

TEST_F(CollectionViewTest, TapsSelectAndCodeSelectionIsQuiet)
{
    auto delegate = std::make_shared<Selections>();
    view->setDelegate(delegate);
    items->counts = {20};
    view->reloadData();
    // Item 0 covers x 5 to 155 and y 0 to 100; item 3 covers x 165 to 315 and y 110 to 210.
    window->sendTap({80, 50}); // item 0
    window->sendTap({240, 160}); // item 3
    // With single selection the old item is reported as deselected before the new one is reported
    // as selected.
    EXPECT_EQ(
        delegate->calls, (std::vector<std::string> {"select {0, 0}", "deselect {0, 0}", "select {0, 3}"}));
    EXPECT_EQ(view->indexPathsForSelectedItems(), (std::vector<IndexPath> {{0, 3}}));
    EXPECT_TRUE(view->cellForItemAtIndexPath({0, 3})->isSelected());
    EXPECT_FALSE(view->cellForItemAtIndexPath({0, 0})->isSelected());

    delegate->calls.clear();
    view->setAllowsMultipleSelection(true);
    // With multiple selection a second tap on the same item takes it out again, and item 3 stays
    // selected throughout.
    window->sendTap({80, 50});
    window->sendTap({80, 50});
    EXPECT_EQ(delegate->calls, (std::vector<std::string> {"select {0, 0}", "deselect {0, 0}"}));
    delegate->refuse = true;
    // This lands on item 2, whose selection the delegate refuses, so neither the selection nor the
    // list of calls changes.
    window->sendTap({80, 160});
    EXPECT_EQ(view->indexPathsForSelectedItems(), (std::vector<IndexPath> {{0, 3}}));
    window->sendTap({318, 50}); // the inset between items and edge: no item
    EXPECT_EQ(delegate->calls.size(), 2u);

    delegate->calls.clear();
    // Selecting from code scrolls to the item but calls no delegate method. Item 19 is in the last
    // line, so aligning it to the bottom gives the maximum offset.
    view->selectItemAtIndexPath(IndexPath {0, 19}, false, CollectionViewScrollPosition::Bottom);
    EXPECT_TRUE(delegate->calls.empty());
    EXPECT_EQ(view->contentOffset().y, view->maximumContentOffset().y);
    ASSERT_TRUE(view->cellForItemAtIndexPath({0, 19}));
    EXPECT_TRUE(view->cellForItemAtIndexPath({0, 19})->isSelected());
    // A selected cell scrolled away comes back selected; a reused cell does not carry it.
    view->setContentOffset({0, 0});
    for (auto& cell : view->visibleCells())
        EXPECT_EQ(cell->isSelected(), (view->indexPathForCell(*cell) == IndexPath {0, 3}));
}

// Checks that cells and the selection follow their items through index changes. The source's
// counts are changed before each update is announced, because the view compares them with the
// count it expects.
TEST_F(CollectionViewTest, InsertsDeletesAndReloadsKeepCellsWithTheirItems)
{
    items->counts = {10, 10};
    view->reloadData();
    view->selectItemAtIndexPath(IndexPath {0, 4}, false, CollectionViewScrollPosition::None);
    auto cell4 = view->cellForItemAtIndexPath({0, 4});
    ASSERT_TRUE(cell4);

    items->counts = {12, 10};
    // Two items inserted in front move the selected item from 4 to 6, and the very same cell
    // object has to move with it.
    view->insertItemsAtIndexPaths({{0, 0}, {0, 1}});
    EXPECT_EQ(view->numberOfItemsInSection(0), 12);
    EXPECT_EQ(view->indexPathForCell(*cell4), (IndexPath {0, 6}));
    EXPECT_EQ(view->indexPathsForSelectedItems(), (std::vector<IndexPath> {{0, 6}}));
    EXPECT_EQ(view->indexPathsForVisibleItems(), expectedVisible());

    items->counts = {9, 10};
    // The paths use the numbering from before the batch: 12 - 3 leaves 9, and {0, 6} is the
    // selected item, whatever else is deleted alongside it.
    view->performBatchUpdates([&] { view->deleteItemsAtIndexPaths({{0, 0}, {0, 1}, {0, 6}}); });
    EXPECT_TRUE(view->indexPathsForSelectedItems().empty());
    // Shifting 6 down by the two deletions before it would give 4, a place that now belongs to the
    // former item 7.
    EXPECT_NE(view->indexPathForCell(*cell4), (IndexPath {0, 4}));

    auto cell0 = view->cellForItemAtIndexPath({0, 0});
    view->reloadItemsAtIndexPaths({{0, 0}});
    EXPECT_TRUE(view->cellForItemAtIndexPath({0, 0}));
    EXPECT_EQ(items->shown[view->cellForItemAtIndexPath({0, 0}).get()], (IndexPath {0, 0}));

    items->counts = {10, 9, 10};
    view->insertSections({1});
    EXPECT_EQ(view->numberOfSections(), 3);
    EXPECT_EQ(view->numberOfItemsInSection(2), 10);
    items->counts = {10, 10};
    // Removing the middle section brings the former section 2, with its 10 items, to index 1.
    view->deleteSections({1});
    EXPECT_EQ(view->numberOfItemsInSection(1), 10);

    // Counts that do not add up: the view reloads rather than guessing.
    items->counts = {3, 10};
    // One insertion into 10 items would make 11, but the source answers 3, and the source's count
    // has to win.
    view->insertItemsAtIndexPaths({{0, 0}});
    EXPECT_EQ(view->numberOfItemsInSection(0), 3);
    EXPECT_EQ(view->indexPathsForVisibleItems(), expectedVisible());
    expectCellsMatchLayout();
    (void)cell0;
}

// A layout of columns that takes each item into the shortest column so far, as a
// channel's picture wall does; only the layout protocol is used.
class WaterfallLayout : public CollectionViewLayout {
public:
    int columns = 2;
    double spacing = 10;
    // One height per item of section 0; prepareLayout indexes it by row, so it needs at least as
    // many entries as there are items.
    std::vector<double> heights;
    std::vector<Rect> frames;
    Size content;
    void prepareLayout() override
    {
        frames.clear();
        CollectionView* view = collectionView();
        // Spacing lies between the columns only, with no outer margin: (320 - 10) / 2 = 155.
        double width = (view->bounds().size.width - spacing * (columns - 1)) / columns;
        std::vector<double> bottoms(size_t(columns), 0);
        for (int i = 0; i < view->numberOfItemsInSection(0); ++i) {
            // min_element returns the first of equal values, so ties go to the leftmost column.
            size_t c = size_t(std::min_element(bottoms.begin(), bottoms.end()) - bottoms.begin());
            frames.push_back(
                Rect::make(double(c) * (width + spacing), bottoms[c], width, heights[size_t(i)]));
            bottoms[c] += heights[size_t(i)] + spacing;
        }
        // The bottoms carry a trailing spacing, so the content ends 10 points below the last item
        // of the longest column.
        content = {view->bounds().size.width, *std::max_element(bottoms.begin(), bottoms.end())};
    }
    Size collectionViewContentSize() const override { return content; }
    std::vector<CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(
        const Rect& rect) const override
    {
        std::vector<CollectionViewLayoutAttributes> out;
        for (size_t i = 0; i < frames.size(); ++i)
            if (frames[i].intersects(rect)) out.push_back({{0, int(i)}, {}, frames[i]});
        return out;
    }
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(
        IndexPath ip) const override
    {
        // The section is not looked at, as this layout places section 0 alone.
        if (ip.row < 0 || ip.row >= int(frames.size())) return std::nullopt;
        return CollectionViewLayoutAttributes {ip, {}, frames[size_t(ip.row)]};
    }
};

TEST_F(CollectionViewTest, AWaterfallLayoutFillsTheShortestColumnFirst)
{
    auto waterfall = std::make_shared<WaterfallLayout>();
    waterfall->heights = {100, 50, 80, 60, 200};
    items->counts = {5};
    // Replaces the fixture's flow layout, so the checks below go through the view's own attributes
    // and not through expectedVisible.
    view->setCollectionViewLayout(waterfall);
    view->reloadData();
    // Column bottoms (with spacing): 0 takes 100 (110), 1 takes 50 (60), 1 takes 80 (150),
    // 0 takes 60 (180), 1 takes 200 (360).
    const double x1 = 165;
    EXPECT_EQ(view->layoutAttributesForItemAtIndexPath({0, 2})->frame, Rect::make(x1, 60, 155, 80));
    EXPECT_EQ(view->layoutAttributesForItemAtIndexPath({0, 3})->frame, Rect::make(0, 110, 155, 60));
    EXPECT_EQ(view->layoutAttributesForItemAtIndexPath({0, 4})->frame, Rect::make(x1, 150, 155, 200));
    EXPECT_EQ(view->contentSize(), (Size {320, 360}));
    // The lowest item ends at 150 + 200 = 350, within the 480-point view, so all five have cells.
    EXPECT_EQ(view->visibleCells().size(), 5u);
    expectCellsMatchLayout();
    // A new width is a new layout.
    view->setFrame(Rect::make(0, 0, 210, 480));
    // Runs the layout pass now, so the frames can be read at once. The inherited size check asks
    // for the new preparation, which makes the columns (210 - 10) / 2 = 100 wide.
    view->layoutIfNeeded();
    EXPECT_EQ(view->layoutAttributesForItemAtIndexPath({0, 1})->frame.size.width, 100);
    expectCellsMatchLayout();
}

TEST_F(CollectionViewTest, TwoColumnCollectionRendersItsCells)
{
    items->counts = {8};
    // The top inset of 10 puts the lines at y 10 to 110 and 120 to 220, which the sampled pixels
    // below assume.
    layout->setSectionInset(EdgeInsets::make(10, 5, 10, 5));
    view->setBackgroundColor(Color::white());
    // Builds on the base source, so cells are still dequeued and recorded the usual way and differ
    // in colour only.
    struct Colours : Items {
        std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(
            CollectionView& view, IndexPath ip) override
        {
            auto cell = Items::cellForItemAtIndexPath(view, ip);
            // Set on every hand-out, since prepareForReuse clears selection and highlight but
            // leaves the content view's colour from the previous item.
            cell->contentView()->setBackgroundColor(ip.row % 2 ? Color {1, 0, 0, 1} : Color {0, 0, 1, 1});
            return cell;
        }
    };
    auto colours = std::make_shared<Colours>();
    colours->counts = {8};
    view->setDataSource(colours);
    view->reloadData();
    // At this scale one pixel stands for one point, so layout coordinates can be sampled directly.
    auto image = renderView(*view, 1);
    keepRender("ui-collection-two-columns.png", image);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixel(2, 50), (Pixel {255, 255, 255, 255})); // left inset
    EXPECT_EQ(image->pixel(80, 60), (Pixel {0, 0, 255, 255})); // item 0
    EXPECT_EQ(image->pixel(160, 60), (Pixel {255, 255, 255, 255})); // between the columns
    EXPECT_EQ(image->pixel(240, 60), (Pixel {255, 0, 0, 255})); // item 1
    // Between the first line's end at 110 and the second line's start at 120.
    EXPECT_EQ(image->pixel(80, 115), (Pixel {255, 255, 255, 255})); // between the lines
    EXPECT_EQ(image->pixel(240, 170), (Pixel {255, 0, 0, 255})); // item 3
}

} // namespace
