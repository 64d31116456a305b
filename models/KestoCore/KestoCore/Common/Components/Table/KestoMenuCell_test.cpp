/*
 * Drives a KestoMenuCell inside a test window and checks what its delegate hears. The fixture lays
 * the cell out once, which builds its scroll view, and the tests then move the offset directly or
 * send touches. Closing by a tap, a release or the notice is animated, so the clock has to run
 * before the outcome is checked.
 */
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoMenuCell.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

// Logs the delegate calls in order, so a test can check both their sequence and their number.
class Listener : public KestoMenuCellDelegate {
public:
    std::vector<std::string> heard;
    void cell(KestoMenuCell&, bool didShowMenu) override { heard.push_back(didShowMenu ? "open" : "closed"); }
    void cellDidSelectFavorite(KestoMenuCell&) override { heard.push_back("favourite"); }
    void cellDidSelect(KestoMenuCell&) override { heard.push_back("select"); }
};

class KestoMenuCellTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        host = ViewController::make();
        show(host);
        cell = makeShared<KestoMenuCell>();
        cell->setFrame(Rect::make(0, 100, 375, 99));
        cell->setDelegate(listener);
        host->view()->addSubview(cell);
        // The scroll view exists only after the first layout, so it is fetched below this call.
        window->layoutIfNeeded();
        scroll = cell->scrollView();
    }
    void TearDown() override
    {
        scroll.reset();
        cell.reset();
        host.reset();
        WindowTest::TearDown();
    }
    void tap(Point p)
    {
        window->sendTouch(TouchPhase::Began, p);
        window->sendTouch(TouchPhase::Ended, p);
        // Time for a closing animation to reach offset 0.
        clock.advance(0.5);
    }
    // The snap for a release at an exact offset, which no finger's drag lands on: told by hand.
    Point release(double x)
    {
        scroll->setContentOffset({x, 0});
        Point target = scroll->contentOffset();
        cell->scrollViewWillEndDragging(*scroll, {}, target);
        return target;
    }
    std::shared_ptr<ViewController> host;
    std::shared_ptr<KestoMenuCell> cell;
    std::shared_ptr<KestoMenuScrollView> scroll;
    // The cell holds its delegate weakly; this member keeps it alive.
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(KestoMenuCellTest, TheRowIsBuiltOverAColumnOneButtonWide)
{
    ASSERT_TRUE(scroll);
    // The content is 449 wide in a 375-point view, which leaves exactly the column's 74 points to
    // slide.
    EXPECT_EQ(scroll->contentSize(), Size::make(375 + 74, 99));
    EXPECT_EQ(scroll->backgroundColor(), Color::fromRGB(0xF6F6F6));
    EXPECT_EQ(cell->scrollViewButtonView()->frame(), Rect::make(375 - 74, 0, 74, 99));
    EXPECT_TRUE(cell->menuButton1()->isHidden());
    EXPECT_EQ(cell->scrollViewContentView()->frame(), Rect::make(0, 0, 375, 99));
    EXPECT_DOUBLE_EQ(KestoMenuCell::tableView(*TableView::make(), nullptr), 99);
}

TEST_F(KestoMenuCellTest, OnlyAReleaseBeyondTheColumnKeepsTheMenuOpen)
{
    // The helper's move to 74 opens the menu and the release sends it back: first open, then
    // closed.
    EXPECT_EQ(release(74).x, 0) << "exactly 74 closes";
    clock.advance(0.5);
    EXPECT_EQ(listener->heard, (std::vector<std::string> {"open", "closed"}));
    listener->heard.clear();

    // At 80 the menu already counts as open, so the moves to 74 and 76 add nothing to the log.
    EXPECT_EQ(release(80).x, 74);
    scroll->setContentOffset({74, 0});
    scroll->setContentOffset({76, 0});
    EXPECT_EQ(listener->heard, std::vector<std::string> {"open"}) << "once, however long it stays";
    EXPECT_TRUE(cell->isShowingMenu());
    EXPECT_TRUE(scroll->menuAppeared());
    EXPECT_DOUBLE_EQ(cell->scrollViewButtonView()->frame().origin.x, 76 + 375 - 74) << "pinned to the right";

    scroll->setContentOffset({30, 0});
    EXPECT_EQ(listener->heard.size(), 1u) << "nothing between 0 and 74";
    // The cell answers -5 by setting 0, and that second scroll is what closes the menu.
    scroll->setContentOffset({-5, 0});
    EXPECT_DOUBLE_EQ(scroll->contentOffset().x, 0) << "not pulled to the right";
    EXPECT_EQ(listener->heard.back(), "closed");
}

TEST_F(KestoMenuCellTest, TapsSelectTheClosedRowPressTheButtonOrCloseTheOpenOne)
{
    tap({100, 150});
    EXPECT_EQ(listener->heard, std::vector<std::string> {"select"});

    listener->heard.clear();
    release(80);
    scroll->setContentOffset({74, 0});
    // 345 is inside the 74-point column, which covers 301 to 375 on screen.
    tap({375 - 30, 150}); // on the button
    EXPECT_EQ(listener->heard, (std::vector<std::string> {"open", "favourite"}));
    EXPECT_TRUE(cell->isShowingMenu()) << "the button leaves the row open";
    tap({100, 150}); // elsewhere: closes, no select
    EXPECT_DOUBLE_EQ(scroll->contentOffset().x, 0);
    EXPECT_EQ(listener->heard.back(), "closed");
    EXPECT_EQ(std::count(listener->heard.begin(), listener->heard.end(), "select"), 0);
}

TEST_F(KestoMenuCellTest, TheNoticeClosesEveryRowAndEditingHidesTheColumn)
{
    release(80);
    scroll->setContentOffset({74, 0});
    // The post starts an animated return to 0, finished by the clock step below.
    NotificationCenter::defaultCenter().postNotificationName(KestoMenuCellShouldHideMenuNotification);
    clock.advance(0.5);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().x, 0);

    cell->setEditing(true);
    EXPECT_TRUE(cell->scrollViewButtonView()->isHidden());
    EXPECT_FALSE(scroll->isScrollEnabled());
    cell->setEditing(false);
    EXPECT_FALSE(cell->scrollViewButtonView()->isHidden());
}

} // namespace
