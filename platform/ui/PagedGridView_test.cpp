#include "platform/ui/PagedGridView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Singleton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

// Numbered cells; positions listed in `empty` get none. Records what the delegate is told.
struct Cells : PagedGridViewDataSource, PagedGridViewDelegate {
    int count = 30;
    std::vector<int> empty;
    int asked = 0;
    int buttonTaps = 0;
    std::vector<std::string> told;
    int numberOfCellsInGridView(PagedGridView&) override { return count; }
    std::shared_ptr<PagedGridViewCell> gridViewCellAtIndex(PagedGridView&, int index) override
    {
        ++asked;
        if (std::find(empty.begin(), empty.end(), index) != empty.end()) return nullptr;
        auto cell = makeShared<PagedGridViewCell>();
        if (index == 9) {
            // A button over the cell's right half.
            auto button = Button::make(Rect::make(15, 0, 15, 50));
            button->addTarget([this](Control&) { ++buttonTaps; }, ControlEventTouchUpInside, this);
            cell->addSubview(button);
        }
        return cell;
    }
    void gridViewDidTapCellAtIndex(PagedGridView&, int index) override { told.push_back("tap " + std::to_string(index)); }
    void gridViewDidDoubleTapCellAtIndex(PagedGridView&, int index) override
    {
        told.push_back("double " + std::to_string(index));
    }
    void gridViewDidChangePage(PagedGridView&, int page) override { told.push_back("page " + std::to_string(page)); }
};

class PagedGridViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = Window::make(Rect::make(0, 0, 320, 480));
        window->setHidden(false);
        grid = PagedGridView::make(Rect::make(10, 20, 210, 100));
        grid->setNumberOfColumns(7);
        grid->setNumberOfRows(2);
        grid->setDataSource(cells);
        grid->setGridDelegate(cells);
        window->addSubview(grid);
    }
    void TearDown() override
    {
        window.reset();
        grid.reset();
        resetSingletons();
    }
    // The centre of a position in window space.
    Point centreOf(int index)
    {
        const Rect f = grid->frameOfCellAtIndex(index);
        return grid->convertPointToView(Point {f.origin.x + f.size.width / 2, f.origin.y + f.size.height / 2}, nullptr);
    }
    void drag(Point from, Point to)
    {
        window->sendTouch(TouchPhase::Began, from);
        for (int i = 1; i <= 10; ++i) {
            clock.advance(0.02);
            const double t = i / 10.0;
            window->sendTouch(TouchPhase::Moved, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
        clock.advance(0.2); // held still: the page is chosen by where it rests
        window->sendTouch(TouchPhase::Ended, to);
        clock.advance(2);
    }

    VirtualClockScope clock;
    WindowPtr window;
    std::shared_ptr<Cells> cells = std::make_shared<Cells>();
    std::shared_ptr<PagedGridView> grid;
};

TEST_F(PagedGridViewTest, CellsRunRowByRowWithinPagesOfEitherStyle)
{
    grid->setCellMargin(2);
    struct Case {
        PagedGridLayoutStyle style;
        int index;
        Rect frame;
    };
    const Case cases[] = {
        {PagedGridLayoutStyle::Vertical, 0, Rect::make(2, 2, 26, 46)},
        {PagedGridLayoutStyle::Vertical, 8, Rect::make(32, 52, 26, 46)},
        {PagedGridLayoutStyle::Vertical, 15, Rect::make(32, 102, 26, 46)},
        {PagedGridLayoutStyle::Vertical, 28, Rect::make(2, 202, 26, 46)},
        {PagedGridLayoutStyle::Horizontal, 15, Rect::make(242, 2, 26, 46)},
        {PagedGridLayoutStyle::Horizontal, 28, Rect::make(422, 2, 26, 46)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        grid->setLayoutStyle(c.style);
        grid->reloadData();
        EXPECT_EQ(grid->numberOfPages(), 3);
        EXPECT_EQ(grid->frameOfCellAtIndex(c.index), c.frame);
        ASSERT_EQ(grid->cells().size(), 30u);
        EXPECT_EQ(grid->cells()[c.index]->frame(), c.frame);
        EXPECT_EQ(grid->cells()[c.index]->index(), c.index);
        const Size content = c.style == PagedGridLayoutStyle::Vertical ? Size {210, 300} : Size {630, 100};
        EXPECT_EQ(grid->contentSize(), content);
    }
    // Columns of a width that does not divide evenly meet on half points, without a gap.
    grid->setFrame(Rect::make(0, 0, 200, 100));
    grid->setCellMargin(0);
    grid->reloadData();
    for (int i = 0; i + 1 < 7; ++i) {
        const Rect a = grid->frameOfCellAtIndex(i), b = grid->frameOfCellAtIndex(i + 1);
        EXPECT_EQ(a.origin.x + a.size.width, b.origin.x);
    }
}

TEST_F(PagedGridViewTest, AReloadAsksAfreshAndReplacesEveryCell)
{
    cells->empty = {3};
    grid->reloadData();
    EXPECT_EQ(cells->asked, 30);
    ASSERT_EQ(grid->cells().size(), 30u);
    EXPECT_FALSE(grid->cells()[3]);
    const auto first = grid->cells()[0];
    EXPECT_EQ(first->superview().get(), grid.get());

    cells->count = 9;
    cells->empty.clear();
    grid->reloadData();
    EXPECT_EQ(cells->asked, 39);
    ASSERT_EQ(grid->cells().size(), 9u);
    EXPECT_NE(grid->cells()[0], first);
    EXPECT_FALSE(first->superview());
    EXPECT_EQ(grid->numberOfPages(), 1);
    // One page does not scroll.
    EXPECT_FALSE(grid->isScrollEnabled());

    // A data source that has gone gives an empty grid; so does a negative count.
    cells->count = -4;
    grid->reloadData();
    EXPECT_TRUE(grid->cells().empty());
    grid->setDataSource(std::weak_ptr<PagedGridViewDataSource> {});
    grid->reloadData();
    EXPECT_TRUE(grid->cells().empty());
    EXPECT_EQ(grid->numberOfPages(), 0);
}

TEST_F(PagedGridViewTest, ATapIsToldOnceNoDoubleTapCanFollowAndADoubleTapAlone)
{
    grid->reloadData();
    window->sendTap(centreOf(8));
    EXPECT_TRUE(cells->told.empty()); // it might still become a double tap
    clock.advance(0.4);
    EXPECT_EQ(cells->told, (std::vector<std::string> {"tap 8"}));

    cells->told.clear();
    window->sendTap(centreOf(12));
    clock.advance(0.1);
    window->sendTap(centreOf(12));
    clock.advance(1);
    EXPECT_EQ(cells->told, (std::vector<std::string> {"double 12"}));

    // A tap on a button in a cell is the button's alone; beside it, the cell's.
    cells->told.clear();
    const Rect nine = grid->frameOfCellAtIndex(9);
    window->sendTap(grid->convertPointToView(Point {nine.origin.x + 22, nine.origin.y + 20}, nullptr));
    clock.advance(0.4);
    EXPECT_EQ(cells->buttonTaps, 1);
    EXPECT_TRUE(cells->told.empty());
    window->sendTap(grid->convertPointToView(Point {nine.origin.x + 5, nine.origin.y + 20}, nullptr));
    clock.advance(0.4);
    EXPECT_EQ(cells->told, (std::vector<std::string> {"tap 9"}));
    EXPECT_EQ(cells->buttonTaps, 1);

    // A tap on an empty position or outside the cells tells nothing; the grid lives on
    // without its delegate.
    cells->told.clear();
    cells->empty = {5};
    grid->reloadData();
    window->sendTap(centreOf(5));
    window->sendTap(Point {300, 400});
    clock.advance(1);
    EXPECT_TRUE(cells->told.empty());
    grid->setGridDelegate(std::weak_ptr<PagedGridViewDelegate> {});
    window->sendTap(centreOf(0));
    clock.advance(1);
    EXPECT_TRUE(cells->told.empty());
}

TEST_F(PagedGridViewTest, ThePageChangeIsToldOncePerNewPage)
{
    grid->setLayoutStyle(PagedGridLayoutStyle::Horizontal);
    grid->reloadData();
    EXPECT_EQ(grid->currentPage(), 0);
    // A drag of most of a page turns it; a short one falls back.
    drag(Point {200, 70}, Point {60, 70});
    EXPECT_EQ(cells->told, (std::vector<std::string> {"page 1"}));
    EXPECT_EQ(grid->contentOffset(), (Point {210, 0}));
    drag(Point {200, 70}, Point {170, 70});
    EXPECT_EQ(cells->told, (std::vector<std::string> {"page 1"}));
    EXPECT_EQ(grid->contentOffset(), (Point {210, 0}));

    // A tap after the turn reaches the cell of the page shown.
    cells->told.clear();
    window->sendTap(Point {25, 45});
    clock.advance(0.4);
    EXPECT_EQ(cells->told, (std::vector<std::string> {"tap 14"}));

    cells->told.clear();
    grid->scrollToPage(7, false); // beyond the last: the last
    EXPECT_EQ(cells->told, (std::vector<std::string> {"page 2"}));
    EXPECT_EQ(grid->currentPage(), 2);
    // Fewer cells than the page shown: back to the last page there is.
    cells->count = 10;
    grid->reloadData();
    EXPECT_EQ(cells->told, (std::vector<std::string> {"page 2", "page 0"}));
    EXPECT_EQ(grid->contentOffset(), (Point {0, 0}));
}

} // namespace
