/*
 * Drives the grid screen, its data source and its refresh views in a shown window on a virtual
 * clock. Grid is a small subclass with a model and a two-column layout, and the fixture sends
 * touches through the window, so drags reach the refresh code by the ordinary scrolling path. The
 * data source is also checked alone against a table of flat and sectioned lists. Grid's loadItems
 * only records the page asked for, so the tests end each load themselves.
 */
#include "framework/QKUI/CollectionView/QKCollectionViewCTL.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/QKUI/CollectionView/QKCollectionViewDataSource.h"
#include "platform/ui/Render.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/WindowTest.h"

using namespace platform;
using Pixel = Image::Pixel;

namespace {

// The object behind each cell; its colour can be checked in rendered pixels.
struct Swatch : Object {
    explicit Swatch(Color c)
        : colour(c)
    {
    }
    Color colour;
};

// Paints itself in its swatch's colour.
class SwatchCell : public QKCollectionViewCell {
public:
    using QKCollectionViewCell::QKCollectionViewCell;
    // Shadows the base's empty identifier. Having one makes the data source dequeue from the
    // view's pool instead of making a new cell each time.
    static std::optional<std::string> qkIdentifier() { return "SwatchCell"; }
    int objectsSet = 0;
    void setObject(std::shared_ptr<Object> object) override
    {
        // Comes first, because item() below reads what the base stores.
        QKCollectionViewCell::setObject(object);
        ++objectsSet;
        auto swatch = std::dynamic_pointer_cast<Swatch>(item());
        // A recycled cell still has its last colour, so an object that is no swatch has to clear
        // it.
        contentView()->setBackgroundColor(swatch ? swatch->colour : Color::clear());
    }
};

class Swatches : public QKCollectionViewDataSource {
public:
    QKCollectionCellClass cellClassForObject(CollectionView&, const std::shared_ptr<Object>&) override
    {
        // Naming SwatchCell as the template argument binds its own qkIdentifier; the base hook
        // would pick the plain cell, which has no identifier.
        return QKCollectionCellClass::of<SwatchCell>("SwatchCell");
    }
};

const Color kBlue {0, 0, 1, 1};
const Color kRed {1, 0, 0, 1};

// A two-column grid of 150 x 100 swatches, 10 apart, paging through its model.
class Grid : public QKCollectionViewCTL {
public:
    using QKCollectionViewCTL::QKCollectionViewCTL;
    int created = 0;
    std::vector<int> pagesLoaded;
    std::shared_ptr<Swatches> swatches = std::make_shared<Swatches>();

    void viewDidLoad() override
    {
        QKCollectionViewCTL::viewDidLoad();
        setModel(std::make_shared<QKModel>());
        auto layout = CollectionViewFlowLayout::make();
        layout->setItemSize({150, 100});
        layout->setMinimumLineSpacing(10);
        layout->setMinimumInteritemSpacing(10);
        // Two columns fill the width exactly: 5 + 150 + 10 + 150 + 5 = 320.
        layout->setSectionInset(EdgeInsets::make(10, 5, 10, 5));
        auto grid = CollectionView::make(Rect::make(0, 0, 320, 480), layout);
        grid->setBackgroundColor(Color::white());
        grid->registerClass(
            [this]() -> std::shared_ptr<CollectionViewCell> {
                // Counts cells really made; one served from the pool does not pass through here.
                ++created;
                return makeShared<SwatchCell>();
            },
            *SwatchCell::qkIdentifier());
        grid->setDelegate(weakAs<CollectionViewDelegate>());
        view()->addSubview(grid);
        // The screen holds the view weakly, and its superview is the lasting owner. This has to
        // precede the two calls below, which install the refresh views into collectionView().
        setCollectionView(grid);
        addHeaderRefreshView();
        addFooterRefreshView();
    }
    // Leaves the load open: loading() stays true until a test calls a doneLoading method or the
    // reset.
    void loadItems() override { pagesLoaded.push_back(model()->pageNumber()); }
    void fill(int count)
    {
        auto& items = swatches->items();
        items.clear();
        // Even items are blue and odd ones red, so in two columns the left is all blue and the
        // right all red.
        for (int i = 0; i < count; ++i)
            items.push_back(std::make_shared<Swatch>(i % 2 ? kRed : kBlue));
        setDataSource(swatches);
    }
};

class QKCollectionViewCTLTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        showWindow();
        grid = makeShared<Grid>();
        // Asking for view() loads it and runs viewDidLoad, so collectionView() is set when it is
        // read below.
        grid->view()->setFrame(Rect::make(0, 0, 320, 480));
        window->addSubview(grid->view());
        view = grid->collectionView();
    }
    void TearDown() override
    {
        view.reset();
        grid.reset();
        WindowTest::TearDown();
    }
    // A finger drag straight up or down by distance, 10 points a step.
    void dragVertically(double distance, double startY = 400)
    {
        window->sendTouch(TouchPhase::Began, {160, startY});
        const double step = distance < 0 ? -10 : 10;
        // A distance of -250 takes 25 moves, 0.4 seconds in all. One that is no multiple of 10
        // overshoots in its last move, and the touch then ends at the exact distance: 25 moves to
        // 10, 20, 30 and ends at 25.
        for (double moved = 0; std::abs(moved) < std::abs(distance);) {
            moved += step;
            clock.advance(0.016);
            window->sendTouch(TouchPhase::Moved, {160, startY + moved});
        }
        window->sendTouch(TouchPhase::Ended, {160, startY + distance});
    }
    // Every visible cell shows the object of its own index path.
    void expectCellsShowTheirItems()
    {
        for (IndexPath ip : view->indexPathsForVisibleItems()) {
            auto cell = std::dynamic_pointer_cast<SwatchCell>(view->cellForItemAtIndexPath(ip));
            // A failure here leaves only this helper; the calling test goes on.
            ASSERT_TRUE(cell) << ip.description();
            EXPECT_EQ(cell->item(), grid->swatches->objectForRowAtIndexPath(*view, ip)) << ip.description();
        }
    }

    std::shared_ptr<Grid> grid;
    std::shared_ptr<CollectionView> view;
};

TEST(QKCollectionViewDataSource, FlatAndSectionedItems)
{
    auto view = CollectionView::make(Rect::make(0, 0, 320, 480), CollectionViewFlowLayout::make());
    auto source = std::make_shared<QKCollectionViewDataSource>();
    std::shared_ptr<Object> a = std::make_shared<Swatch>(kBlue), b = std::make_shared<Swatch>(kRed),
                            c = std::make_shared<Swatch>(kBlue);
    // probe is {section, row}. The section values are mere labels, since only their number counts.
    // In the last case section 1 has no array, so the lookup falls back to the flat list, whose
    // entry 0 is itself an array and yields no object.
    struct Case {
        const char* name;
        std::vector<Value> items;
        std::vector<Value> sections;
        std::vector<int> counts;
        IndexPath probe;
        std::shared_ptr<Object> expected;
    } cases[] = {
        {"no sections: one of all items", {a, b, c}, {}, {3}, {0, 2}, c},
        {"past the flat list", {a, b, c}, {}, {3}, {0, 3}, nullptr},
        {"three sections read their arrays", {Value::array({a}), Value::array({}), Value::array({b, c})},
            {"一", "二", "三"}, {1, 0, 2}, {2, 1}, c},
        {"past a section's array", {Value::array({a}), Value::array({}), Value::array({b, c})},
            {"一", "二", "三"}, {1, 0, 2}, {0, 1}, nullptr},
        {"a section without its array is empty", {Value::array({a})}, {"一", "二"}, {1, 0}, {1, 0}, nullptr},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        source->setItems(k.items);
        source->setSections(k.sections);
        ASSERT_EQ(source->numberOfSectionsInCollectionView(*view), int(k.counts.size()));
        for (size_t s = 0; s < k.counts.size(); ++s)
            EXPECT_EQ(source->numberOfItemsInSection(*view, int(s)), k.counts[s]);
        EXPECT_EQ(source->objectForRowAtIndexPath(*view, k.probe), k.expected);
        // The base cell class has no identifier, so its cells are new and hold the object.
        auto cell
            = std::dynamic_pointer_cast<QKCollectionViewCell>(source->cellForItemAtIndexPath(*view, k.probe));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->item(), k.expected);
    }
}

TEST_F(QKCollectionViewCTLTest, EmptyUntilASourceIsSet)
{
    ASSERT_TRUE(view);
    // Makes the screen its own view's source, to get its answer of zero sections; fill() then puts
    // the swatches in its place.
    view->setDataSource(grid->weakAs<CollectionViewDataSource>());
    view->reloadData();
    EXPECT_EQ(view->numberOfSections(), 0);
    grid->fill(8);
    EXPECT_EQ(view->dataSource(), grid->swatches);
    EXPECT_EQ(view->numberOfItemsInSection(0), 8);
    EXPECT_EQ(view->delegate(), grid);
}

TEST_F(QKCollectionViewCTLTest, AThousandSwatchesScrollOnRecycledCells)
{
    grid->fill(1000);
    view->layoutIfNeeded();
    const size_t firstScreen = view->visibleCells().size();
    // Lines start at y = 10, 120, 230, 340 and 450, all above 480: five lines of two cells.
    EXPECT_EQ(firstScreen, 10u);
    size_t most = firstScreen;
    // Flicks up to the end of the list, each glide run out on the clock.
    for (int flick = 0; flick < 400 && view->contentOffset().y < view->maximumContentOffset().y; ++flick) {
        dragVertically(-250);
        for (int frame = 0; frame < 600 && view->isDecelerating(); ++frame) {
            clock.advance(1.0 / 60);
            most = std::max(most, view->visibleCells().size());
        }
        expectCellsShowTheirItems();
    }
    EXPECT_DOUBLE_EQ(view->contentOffset().y, view->maximumContentOffset().y);
    auto visible = view->indexPathsForVisibleItems();
    ASSERT_FALSE(visible.empty());
    EXPECT_EQ(visible.back(), (IndexPath {0, 999}));
    // Cells made stay at the most ever visible and a few more.
    EXPECT_LE(most, 12u);
    EXPECT_LE(size_t(grid->created), most + 2);
}

TEST_F(QKCollectionViewCTLTest, TwoColumnsRenderTheirSwatches)
{
    grid->fill(8);
    // At scale 1 a pixel's coordinates are the view's points, which the probes below rely on.
    auto image = renderView(*grid->view(), 1);
    keepRender("qkui-collection-two-columns.png", image);
    ASSERT_TRUE(image);
    // Columns cover x 5 to 155 and 165 to 315; lines begin at y = 10 and every 110 after. Item 7
    // is thus on the right at y 340 to 440, and y = 470 lies below the last line.
    struct Probe {
        int x, y;
        Pixel expected;
        const char* where;
    } probes[] = {
        {2, 50, {255, 255, 255, 255}, "the left inset"},
        {80, 60, {0, 0, 255, 255}, "item 0"},
        {160, 60, {255, 255, 255, 255}, "between the columns"},
        {240, 60, {255, 0, 0, 255}, "item 1"},
        {80, 115, {255, 255, 255, 255}, "between the lines"},
        {80, 170, {0, 0, 255, 255}, "item 2"},
        {240, 390, {255, 0, 0, 255}, "item 7"},
        {160, 470, {255, 255, 255, 255}, "below the last line"},
    };
    for (const auto& p : probes)
        EXPECT_EQ(image->pixel(p.x, p.y), p.expected) << p.where;
}

TEST_F(QKCollectionViewCTLTest, PullToRefreshAndPagingGoThroughTheModel)
{
    grid->fill(20);
    auto header = grid->refreshHeaderView();
    ASSERT_TRUE(header);
    EXPECT_EQ(header->superview().get(), view.get());
    // Any page but 1 would do: it shows that the pull goes back to the first page.
    grid->model()->setPageNumber(3);
    // A real pull past the header's height.
    dragVertically(200, 100);
    EXPECT_EQ(grid->pagesLoaded, std::vector<int> {1});
    EXPECT_TRUE(grid->loading());
    EXPECT_EQ(header->state(), RefreshTableLoading);
    grid->doneLoadingHeaderRefresh();
    EXPECT_FALSE(grid->model()->loading());
    EXPECT_EQ(header->state(), RefreshTableFinished);
    // 0.9 seconds fall short of the 1.0 that doneLoadingHeaderRefresh passes on; the further 0.5
    // go past it.
    clock.advance(0.9);
    EXPECT_EQ(header->state(), RefreshTableFinished);
    clock.advance(0.5);
    EXPECT_EQ(header->state(), RefreshTableNormal);

    // A pull-up without a next page marks loading and loads nothing until the reset.
    auto footer = grid->refreshFooterView();
    // The trigger's own page rules, called as the footer calls it.
    grid->RefreshTableFooterDidTriggerRefresh(*footer);
    // Still just the header's load: hasNext has not been set yet.
    EXPECT_EQ(grid->pagesLoaded.size(), 1u);
    EXPECT_TRUE(grid->loading());
    EXPECT_TRUE(footer->IsLoading());
    grid->resetLoadState();
    EXPECT_FALSE(grid->loading());
    EXPECT_FALSE(footer->IsLoading());
    // With one, the next page.
    grid->model()->setHasNext(true);
    grid->RefreshTableFooterDidTriggerRefresh(*footer);
    // Page 2, not 3, because the pull-up without a next page left the number at 1.
    EXPECT_EQ(grid->pagesLoaded, (std::vector<int> {1, 2}));
    grid->doneLoadingFooterRefresh();
    EXPECT_FALSE(footer->IsLoading());

    // A programmatic refresh shows the header loading and leaves the load to the caller.
    view->setContentOffset({0, 0});
    // Works only because the footer's load was ended above; while loading() is true this call
    // returns at once. Showing the header moves the offset by its height of 65.
    grid->startRefreshHeaderLoading();
    EXPECT_EQ(grid->pagesLoaded.size(), 2u);
    EXPECT_DOUBLE_EQ(view->contentOffset().y, -65);
    EXPECT_EQ(header->state(), RefreshTableLoading);
}

} // namespace
