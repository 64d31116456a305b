/*
 * Checks TableView's layout, cell reuse, animated updates, scrolling and touch selection, and then
 * the controller that owns a table. The fixture puts a 320 by 440 table in a window, and a Rows
 * object serves as both data source and delegate, recording what the table asks and reports. A
 * test sets the counts, heights or headers on Rows first and then calls attach(), since the table
 * reads them on reload. Time comes from a virtual clock, so animations move only when a test
 * advances it. Most expected positions follow from the default row height of 44, which makes ten
 * rows fill the table exactly.
 */
#include "platform/ui/TableView.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "platform/foundation/Singleton.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

// Sections of rows with optional heights; counts cells made and the rows shown.
struct Rows : TableViewDataSource, TableViewDelegate {
    // One entry per section, so {5, 2} means two sections with five and two rows.
    std::vector<int> counts {10};
    // While empty, heightForRowAtIndexPath answers nullopt and the table's own row height applies.
    std::function<double(IndexPath)> height;
    // May be shorter than counts; sections past its end have no title.
    std::vector<std::optional<std::string>> headers;
    int cellsCreated = 0;
    std::vector<IndexPath> displayed;
    std::vector<std::string> selections;

    int numberOfSectionsInTableView(TableView&) override { return int(counts.size()); }
    int numberOfRowsInSection(TableView&, int s) override { return counts[size_t(s)]; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, IndexPath ip) override
    {
        // A cell is made only when the pool has none to give, so cellsCreated measures how well
        // reuse works.
        auto cell = table.dequeueReusableCellWithIdentifier("row");
        if (!cell) {
            ++cellsCreated;
            cell = TableViewCell::make(TableViewCellStyle::Subtitle, "row");
        }
        // Set on fresh and reused cells alike; a reused cell would otherwise still carry the text
        // of its former row.
        cell->textLabel()->setText(ip.description());
        return cell;
    }
    std::optional<std::string> titleForHeaderInSection(TableView&, int s) override
    {
        return size_t(s) < headers.size() ? headers[size_t(s)] : std::nullopt;
    }
    std::optional<double> heightForRowAtIndexPath(TableView&, IndexPath ip) override
    {
        return height ? std::optional<double>(height(ip)) : std::nullopt;
    }
    void willDisplayCell(TableView&, TableViewCell&, IndexPath ip) override { displayed.push_back(ip); }
    void didSelectRowAtIndexPath(TableView&, IndexPath ip) override
    {
        // The path is appended as text, giving entries such as "select{0, 2}", so one list shows
        // the order of selections and deselections.
        selections.push_back("select" + ip.description());
    }
    void didDeselectRowAtIndexPath(TableView&, IndexPath ip) override
    {
        selections.push_back("deselect" + ip.description());
    }
};

class TableViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = Window::make(Rect::make(0, 0, 320, 480));
        window->setHidden(false);
        table = TableView::make(Rect::make(0, 0, 320, 440));
        window->addSubview(table);
    }
    void TearDown() override
    {
        // The table and window are let go before the singletons are reset.
        table.reset();
        window.reset();
        resetSingletons();
    }
    void attach()
    {
        // Called again after a change to rows, this reloads the table so that the new counts and
        // heights take effect.
        table->setDataSource(rows);
        table->setDelegate(rows);
        table->reloadData();
    }
    std::vector<int> visibleRows()
    {
        std::vector<int> out;
        for (IndexPath ip : table->indexPathsForVisibleRows())
            out.push_back(ip.row);
        return out;
    }

    // Declared first, so it is in place before the other members are built and is destroyed after
    // them.
    VirtualClockScope clock;
    WindowPtr window;
    TableViewPtr table;
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
};

// Both ends are included: range(2, 4) gives 2, 3, 4.
std::vector<int> range(int from, int to)
{
    std::vector<int> out;
    for (int i = from; i <= to; ++i)
        out.push_back(i);
    return out;
}

TEST_F(TableViewTest, VisibleRowsFollowOffsetAndHeights)
{
    struct Case {
        const char* name;
        std::function<double(IndexPath)> height;
        double offset;
        std::vector<int> visible;
    };
    std::vector<Case> cases {
        {"default 44", nullptr, 0, range(0, 9)}, // 440 / 44 = 10 rows exactly
        {"default 44 scrolled", nullptr, 50, range(1, 11)}, // 50..490
        {"alternating", [](IndexPath ip) { return ip.row % 2 ? 100.0 : 20.0; }, 130, range(2, 9)}, // 120..
        {"zero height rows have no cell", [](IndexPath ip) { return ip.row < 5 ? 0.0 : 200.0; }, 0,
            range(5, 7)},
    };
    rows->counts = {40};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rows->height = c.height;
        attach();
        table->setContentOffset({0, c.offset});
        EXPECT_EQ(visibleRows(), c.visible);
        for (const auto& cell : table->visibleCells()) {
            auto ip = table->indexPathForCell(*cell);
            ASSERT_TRUE(ip);
            EXPECT_EQ(cell->frame(), table->rectForRowAtIndexPath(*ip));
            EXPECT_EQ(cell->superviewPointer(), table.get());
        }
    }
    rows->height = nullptr;
    attach();
    EXPECT_EQ(table->contentSize().height, 40 * 44);
    // y is 309 here, just inside row 7, which spans 308 to 352; the next check uses 1761, one past
    // the content's end at 1760, where no row answers.
    EXPECT_EQ(table->indexPathForRowAtPoint({10, 44 * 7 + 1}), (IndexPath {0, 7}));
    EXPECT_FALSE(table->indexPathForRowAtPoint({10, 44 * 40 + 1}));
    // Row 30 exists but starts at 1320, far below the visible area, so it has no cell.
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 30}));
}

TEST_F(TableViewTest, HeadersFootersAndTableViewsLayout)
{
    rows->counts = {2, 3, 1};
    rows->headers = {"First", std::nullopt, "Third"};
    auto header = View::make(Rect::make(0, 0, 100, 50));
    auto footer = View::make(Rect::make(0, 0, 100, 30));
    table->setTableHeaderView(header);
    table->setTableFooterView(footer);
    // The positions below add up from the top: table header 0 to 50, section 0 to 160, section 1
    // with its three rows to 292, section 2 to 358, table footer to 388. Both table views were
    // made 100 wide and are stretched to 320, keeping their heights.
    attach();
    // Plain: 22 for a titled header, nothing without one; footers without titles are 0.
    EXPECT_EQ(table->rectForHeaderInSection(0), Rect::make(0, 50, 320, 22));
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}), Rect::make(0, 72, 320, 44));
    EXPECT_EQ(table->rectForHeaderInSection(1), Rect::make(0, 160, 320, 0));
    EXPECT_EQ(table->rectForRowAtIndexPath({1, 0}), Rect::make(0, 160, 320, 44));
    EXPECT_EQ(table->rectForHeaderInSection(2), Rect::make(0, 292, 320, 22));
    EXPECT_EQ(table->rectForSection(2), Rect::make(0, 292, 320, 66));
    EXPECT_EQ(footer->frame(), Rect::make(0, 358, 320, 30));
    EXPECT_EQ(header->frame(), Rect::make(0, 0, 320, 50));
    EXPECT_EQ(table->contentSize().height, 388);
    auto titled = table->headerViewForSection(0);
    ASSERT_TRUE(titled);
    EXPECT_EQ(titled->frame(), table->rectForHeaderInSection(0));
    EXPECT_FALSE(table->headerViewForSection(1));
    auto label = std::dynamic_pointer_cast<Label>(titled->subviews().at(0));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "First");

    // A plain table keeps the section's header at the top while the section shows.
    rows->counts = {20, 20};
    rows->headers = {"A", "B"};
    table->setTableHeaderView(nullptr);
    table->setTableFooterView(nullptr);
    table->reloadData();
    // Section 0 runs from 0 to 902, so at offset 300 its header has left its own place and sits at
    // the offset.
    table->setContentOffset({0, 300});
    EXPECT_DOUBLE_EQ(table->headerViewForSection(0)->frame().origin.y, 300);
    // The offset is 892, but section 1's header starts at 902, so the 22-high header above it can
    // start no lower than 880.
    table->setContentOffset({0, 22 + 20 * 44 - 10}); // the next header pushes it up
    EXPECT_DOUBLE_EQ(table->headerViewForSection(0)->frame().origin.y, 22 + 20 * 44 - 22);

    // Grouped: every section has the grouped header and footer heights.
    auto grouped = TableView::make(Rect::make(0, 0, 320, 440), TableViewStyle::Grouped);
    rows->counts = {1, 1};
    rows->headers = {};
    grouped->setDataSource(rows);
    grouped->setDelegate(rows);
    // Above this row lie the first section's header (28), row (44) and footer (28), then its own
    // section's header (28), which makes 128.
    EXPECT_EQ(grouped->rectForRowAtIndexPath({1, 0}), Rect::make(0, 28 + 44 + 28 + 28, 320, 44));
}

TEST_F(TableViewTest, WillDisplayAsRowsComeIntoViewAndReuseKeepsCellsFew)
{
    rows->counts = {1000};
    attach();
    EXPECT_EQ(rows->displayed.size(), 10u);
    rows->displayed.clear();
    // The view now covers 142 to 582. Rows 3 to 9 were already showing and are not reported again;
    // row 13 starts at 572 and is the last to come in.
    table->setContentOffset({0, 44 * 3 + 10});
    EXPECT_EQ(rows->displayed, (std::vector<IndexPath> {{0, 10}, {0, 11}, {0, 12}, {0, 13}}));

    // Drag through the table: cells leave into the pool and come back for new rows.
    size_t most = 0;
    // A step of 37 is less than a row's height, so rows enter one at a time at most, as in a slow
    // drag.
    for (double y = 0; y <= table->maximumContentOffset().y; y += 37) {
        table->setContentOffset({0, y});
        most = std::max(most, table->visibleCells().size());
    }
    // The loop's last step stops at 43549, short of the maximum 43560, so the end is set exactly
    // here.
    table->setContentOffset({0, table->maximumContentOffset().y});
    EXPECT_EQ(table->indexPathsForVisibleRows().back(), (IndexPath {0, 999}));
    // Up to 11 rows can touch the visible area at once, so about a dozen cells serve a thousand
    // rows.
    EXPECT_LE(rows->cellsCreated, int(most) + 2);
    // A cell that was both on screen and in the pool would be counted twice and could push the sum
    // past the number made.
    EXPECT_LE(table->visibleCells().size() + table->reusePoolSize(), size_t(rows->cellsCreated));
    // Every cell shows its own row.
    for (const auto& cell : table->visibleCells())
        EXPECT_EQ(cell->textLabel()->text(), table->indexPathForCell(*cell)->description());
}

TEST_F(TableViewTest, RegisteredFactoryAndPrepareForReuse)
{
    struct Counted : TableViewCell {
        using TableViewCell::TableViewCell;
        int prepared = 0;
        void prepareForReuse() override
        {
            TableViewCell::prepareForReuse();
            ++prepared;
        }
    };
    table->registerClass<Counted>("c");
    auto a = std::dynamic_pointer_cast<Counted>(table->dequeueReusableCellWithIdentifier("c", {0, 0}));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->reuseIdentifier(), "c");
    EXPECT_FALSE(table->dequeueReusableCellWithIdentifier("other", {0, 0}));
    // Without an index path the call does not build from the registered class: with nothing in the
    // pool it answers null, which Rows relies on to make its own cell.
    EXPECT_FALSE(table->dequeueReusableCellWithIdentifier("c"));

    rows->counts = {100};
    attach();
    auto first = table->cellForRowAtIndexPath({0, 0});
    // Set on the cell itself rather than through the table, so the flag has to be cleared by
    // prepareForReuse when the cell is handed out again.
    first->setSelected(true);
    // Rows 0 to 9 all leave and rows 20 to 29 come in, so the ten old cells are needed again.
    table->setContentOffset({0, 44 * 20});
    // Handed out again for a row coming in, prepared for reuse.
    ASSERT_EQ(first->superviewPointer(), table.get());
    EXPECT_NE(table->indexPathForCell(*first), (IndexPath {0, 0}));
    EXPECT_FALSE(first->isSelected());
}

TEST_F(TableViewTest, InsertsAndDeletesAnimateOnTheClock)
{
    rows->counts = {5};
    attach();
    auto third = table->cellForRowAtIndexPath({0, 2});
    auto fourth = table->cellForRowAtIndexPath({0, 3});
    // The data source must already give the new count when the table is told of the change: five
    // rows less one deleted is four.
    rows->counts = {4};
    table->deleteRowsAtIndexPaths({{0, 2}}, TableViewRowAnimation::Fade);
    EXPECT_EQ(table->numberOfRowsInSection(0), 4);
    // Logical positions change at once: the old row 3 answers as row 2 before the animation has
    // run.
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 2}), fourth);
    EXPECT_EQ(third->superviewPointer(), table.get()); // fading out
    clock.advance(0.31);
    EXPECT_FALSE(third->superviewPointer());
    EXPECT_EQ(fourth->frame(), Rect::make(0, 88, 320, 44));
    // frame() is the final position, while the presentation layer shows where the animation has
    // got to; after it ends the two agree.
    EXPECT_EQ(fourth->layer()->presentation().frame(), Rect::make(0, 88, 320, 44));
    EXPECT_EQ(table->contentSize().height, 4 * 44);

    // Inserts and deletes together: deletions by old paths, insertions by new.
    rows->counts = {5, 2};
    table->beginUpdates();
    table->deleteRowsAtIndexPaths({{0, 0}}, TableViewRowAnimation::Left);
    table->insertRowsAtIndexPaths({{0, 0}, {0, 3}}, TableViewRowAnimation::Fade);
    table->insertSections({1}, TableViewRowAnimation::Fade);
    table->endUpdates();
    clock.advance(0.31);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 2}), fourth);
    EXPECT_EQ(fourth->frame(), Rect::make(0, 88, 320, 44));
    EXPECT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(table->indexPathsForVisibleRows().size(), 7u);
    for (const auto& cell : table->visibleCells())
        EXPECT_DOUBLE_EQ(cell->layer()->presentation().opacity, 1);

    // Counts that do not add up: the table reloads rather than breaks.
    rows->counts = {1};
    table->insertRowsAtIndexPaths({{0, 0}}, TableViewRowAnimation::None);
    EXPECT_EQ(table->numberOfSections(), 1);
    EXPECT_EQ(table->indexPathsForVisibleRows().size(), 1u);
}

TEST_F(TableViewTest, ABatchDeletesAndInsertsEachInItsOwnDirection)
{
    rows->counts = {3, 3};
    attach();
    auto leaving = table->cellForRowAtIndexPath({1, 0});
    const Rect before = leaving->frame();
    rows->counts = {5, 0};
    table->beginUpdates();
    table->deleteRowsAtIndexPaths({{1, 0}, {1, 1}, {1, 2}}, TableViewRowAnimation::Bottom);
    table->insertRowsAtIndexPaths({{0, 3}, {0, 4}}, TableViewRowAnimation::Top);
    // leaving stood at 132, below the three rows of section 0, and its frame is already at 176,
    // the end of its way out.
    table->endUpdates();
    // The old row travels down by its height while it fades; the new one comes from above.
    EXPECT_EQ(leaving->frame(), before.offset(0, 44));
    auto arriving = table->cellForRowAtIndexPath({0, 4});
    ASSERT_TRUE(arriving);
    EXPECT_EQ(arriving->frame(), Rect::make(0, 176, 320, 44));
    // Partway through, the new row is shown between 132, one row above its place, and 176, its
    // final position.
    clock.advance(0.15);
    EXPECT_LT(arriving->layer()->presentation().frame().origin.y, 176);
    EXPECT_GT(arriving->layer()->presentation().frame().origin.y, 132);
    clock.advance(0.2);
    EXPECT_EQ(arriving->layer()->presentation().frame().origin.y, 176);
    EXPECT_FALSE(leaving->superviewPointer());
}

TEST_F(TableViewTest, ScrollToRowPositions)
{
    rows->counts = {100};
    attach();
    struct Case {
        TableViewScrollPosition position;
        int row;
        double offset;
    };
    for (const Case& c :
        std::vector<Case> {{TableViewScrollPosition::Top, 50, 2200},
            {TableViewScrollPosition::Middle, 50, 2200 + 22 - 220},
            {TableViewScrollPosition::Bottom, 50, 2244 - 440}, {TableViewScrollPosition::Top, 99, 4400 - 440},
            {TableViewScrollPosition::Bottom, 1, 0}, {TableViewScrollPosition::None, 2, 0}}) {
        table->scrollToRowAtIndexPath({0, c.row}, c.position, false);
        EXPECT_DOUBLE_EQ(table->contentOffset().y, c.offset) << c.row;
    }
    // From offset 0, row 30 lies below the view, and None scrolls just far enough to bring its
    // lower edge, at 1364, to the bottom: 924.
    table->scrollToRowAtIndexPath({0, 30}, TableViewScrollPosition::None, false);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 31 * 44 - 440);
    table->scrollToRowAtIndexPath({0, 80}, TableViewScrollPosition::Top, true);
    clock.advance(0.35);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 80 * 44);
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 80}));
}

TEST_F(TableViewTest, TapSelectsAndDragDoesNot)
{
    rows->counts = {20};
    attach();
    // y is 108, inside row 2, which spans 88 to 132; the second tap, at 240, falls in row 5.
    window->sendTap({100, 44 * 2 + 20});
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath {0, 2}));
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 2})->isSelected());
    window->sendTap({100, 44 * 5 + 20});
    // The old row's deselection is reported before the new row's selection.
    EXPECT_EQ(
        rows->selections, (std::vector<std::string> {"select{0, 2}", "deselect{0, 2}", "select{0, 5}"}));
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 2})->isSelected());

    // A drag cancels the touch: no selection, no highlight left.
    rows->selections.clear();
    window->sendTouch(TouchPhase::Began, {100, 300});
    // The highlight shows as soon as the finger is down, before the touch is known to be a tap or
    // a drag.
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 6})->isHighlighted());
    clock.advance(0.5);
    window->sendTouch(TouchPhase::Moved, {100, 200});
    clock.advance(0.5);
    window->sendTouch(TouchPhase::Ended, {100, 200});
    EXPECT_TRUE(rows->selections.empty());
    // The finger moved up by 100 and the content followed by the same amount, with no further
    // glide.
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 100);
    for (const auto& cell : table->visibleCells())
        EXPECT_FALSE(cell->isHighlighted());

    // Passing no path clears the selection left by the earlier taps.
    table->selectRowAtIndexPath(std::nullopt, false, TableViewScrollPosition::None);
    EXPECT_FALSE(table->indexPathForSelectedRow());
}

TEST_F(TableViewTest, RotatedTableWorksAsTabStrip)
{
    // A 50-wide, 320-long table turned a quarter to run left to right across the window.
    table->setFrame(Rect::make(0, 0, 50, 320));
    table->setTransform(AffineTransform::makeRotation(-std::numbers::pi / 2));
    table->setCenter({160, 25});
    rows->counts = {10};
    rows->height = [](IndexPath) -> double { return 80; };
    attach();
    // Rows are 80 high along the 320-long axis, so exactly four fit.
    EXPECT_EQ(table->indexPathsForVisibleRows().size(), 4u);
    // Turned by -90 degrees, content y runs from the window's left to right.
    struct Case {
        double x;
        int row;
    };
    for (const Case& c : std::vector<Case> {{20, 0}, {100, 1}, {200, 2}, {300, 3}}) {
        rows->selections.clear();
        window->sendTap({c.x, 25});
        // From the second tap on, the previous row's deselection is logged first, so the new
        // selection is the last entry.
        EXPECT_EQ(rows->selections.back(), "select" + (IndexPath {0, c.row}).description()) << c.x;
    }
    // A swipe along the strip scrolls it.
    window->sendTouch(TouchPhase::Began, {260, 25});
    clock.advance(0.5);
    // Moving 160 to the left scrolls the content by two rows of 80, which makes row 2 the first
    // visible.
    window->sendTouch(TouchPhase::Moved, {100, 25});
    clock.advance(0.5);
    window->sendTouch(TouchPhase::Ended, {100, 25});
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 160);
    EXPECT_EQ(table->indexPathsForVisibleRows().front(), (IndexPath {0, 2}));
}

// A table screen: its view is its table, which it feeds and hears; the rows it selected
// are cleared each time it appears again, unless told to keep them.
TEST(TableViewController, ItsViewIsItsTableAndAppearingClearsTheSelection)
{
    VirtualClockScope clock;
    struct Screen : TableViewController {
        using TableViewController::TableViewController;
        int numberOfRowsInSection(TableView&, int) override { return 5; }
        std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, IndexPath) override
        {
            return TableViewCell::make();
        }
    };
    auto screen = makeShared<Screen>(TableViewStyle::Grouped);
    // Nothing has loaded the view yet; asking for the table does so through view(), which brings
    // loadView() into play.
    auto table = screen->tableView();
    ASSERT_TRUE(table);
    EXPECT_EQ(table.get(), screen->view().get());
    EXPECT_EQ(table->style(), TableViewStyle::Grouped);
    EXPECT_EQ(table->dataSource(), screen);
    EXPECT_EQ(table->delegate(), screen);
    table->reloadData();
    EXPECT_EQ(table->numberOfRowsInSection(0), 5);
    for (bool clears : {true, false}) {
        screen->setClearsSelectionOnViewWillAppear(clears);
        // Selected again on both passes, since the first one ends with the selection cleared.
        table->selectRowAtIndexPath(IndexPath {0, 3}, false, TableViewScrollPosition::None);
        screen->beginAppearanceTransition(true, false);
        screen->endAppearanceTransition();
        // With clears true no row may remain selected after appearing; with false row 3 must still
        // be selected.
        EXPECT_EQ(table->indexPathForSelectedRow().has_value(), !clears) << clears;
        // The screen disappears again so that the next pass is a new appearance.
        screen->beginAppearanceTransition(false, false);
        screen->endAppearanceTransition();
    }
    resetSingletons();
}

} // namespace
