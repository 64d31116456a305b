/*
 * Checks the drop-down together with its sort list, the default options and the rows' cells. A
 * virtual clock stands in for real time, so each test can stop before, during or after the 0.3 s
 * slide. The slip flag lives in a shared singleton, so the test that reads it sets it first.
 */
#include "models/KestoTag/Components/FilterList/QKVFilterListView.h"

#include <gtest/gtest.h>

#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoTag/Components/FilterList/QKVFilterList.h"
#include "models/KestoTag/Components/FilterList/QKVFilterListDataMaker.h"
#include "models/KestoTag/Components/FilterList/QKVFilterListItemCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tests/support/KestoTest.h"
#include "tests/support/Touch.h"
#include "tests/support/VirtualClock.h"

namespace {

// Takes both delegate roles and records the calls. Each pick holds the item, its request flag and
// whether it came from a right list, in that order.
struct Listener : platform::Object, QKVFilterListViewDelegate, QKVFilterListDelegate {
    int backgroundTaps = 0;
    std::vector<std::tuple<std::shared_ptr<QKVFilterListItem>, bool, bool>> picks;
    void didTouchBackgroundView() override { ++backgroundTaps; }
    void selectedItemInFilterList(
        const std::shared_ptr<QKVFilterListItem>& item, bool whetherRequest, bool isRightList) override
    {
        picks.emplace_back(item, whetherRequest, isRightList);
    }
};

class QKVFilterListViewTest : public KestoTest {
protected:
    // Declared first, so the clock is in place before the drop-down is made and is destroyed after
    // it.
    VirtualClockScope clock;
    std::shared_ptr<QKVFilterListView> dropDown = QKVFilterListView::make({{0, 0}, {375, 603}});
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(QKVFilterListViewTest, ClosedOpeningAndOpenOnTheClock)
{
    EXPECT_TRUE(dropDown->isHidden());
    EXPECT_EQ(dropDown->backView()->frame().origin.y, -450);
    EXPECT_EQ(dropDown->backgroundColor(), platform::Color::black().withAlpha(0.5));
    EXPECT_FALSE(dropDown->runStatus() || dropDown->openStatus());
    // Layout 2 is the one with a list of its own; 7 checks that a number with no handling is
    // ignored too.
    for (int type : {1, 3, 7}) {
        dropDown->initListView(type);
        EXPECT_EQ(dropDown->sortView(), nullptr) << type;
    }
    dropDown->initListView(2);
    const auto list = dropDown->sortView();
    ASSERT_TRUE(list);
    // Asking again must return the same list object, not a fresh one.
    dropDown->initListView(2);
    EXPECT_EQ(dropDown->sortView(), list);
    EXPECT_EQ(list->frame().size.height, 269);

    dropDown->showListView(2);
    EXPECT_FALSE(dropDown->isHidden()); // the dim shows at once
    EXPECT_TRUE(dropDown->openStatus());
    EXPECT_FALSE(dropDown->runStatus());
    // Already 220 with the clock not yet moved, which shows that the list is laid out before the
    // slide starts.
    EXPECT_EQ(list->frame().size.height, 220);
    clock.advance(0.15);
    EXPECT_FALSE(dropDown->runStatus());
    // Brings the total to 0.35 s, just past the end of the slide; the earlier stop at 0.15 s was
    // halfway.
    clock.advance(0.2);
    EXPECT_TRUE(dropDown->runStatus());
    EXPECT_EQ(dropDown->backView()->frame().origin.y, 0);
    EXPECT_EQ(dropDown->curLayoutType(), 2);

    dropDown->hiddenListView();
    EXPECT_TRUE(dropDown->isHidden());
    EXPECT_FALSE(dropDown->runStatus() || dropDown->openStatus());
    EXPECT_EQ(dropDown->backView()->frame().origin.y, -450);

    // Hidden in mid-slide: the slide's end does not reopen it.
    dropDown->showListView(2);
    // Stops a third of the way through; the 0.5 s after hiding then runs well past the time the
    // slide would have ended.
    clock.advance(0.1);
    dropDown->hiddenListView();
    clock.advance(0.5);
    EXPECT_FALSE(dropDown->runStatus());
    EXPECT_TRUE(dropDown->isHidden());
}

TEST_F(QKVFilterListViewTest, HidingClearsTheDragGateAndATapOnTheDimTellsTheDelegate)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.setIsSlip(true);
    dropDown->hiddenListView(); // never shown
    EXPECT_FALSE(model.isSlip());
    dropDown->setListViewDelegate(listener);
    dropDown->showListView(1);
    // Lets the slide finish, so the button has come down with the back view and can be tapped at
    // its open position.
    clock.advance(0.4);
    // Raised again because the first hide cleared it; the check after the tap would otherwise pass
    // without the tap doing anything.
    model.setIsSlip(true);
    const auto shown = touch::showAlone(dropDown);
    EXPECT_TRUE(touch::tap(dropDown->spaceButton()));
    EXPECT_EQ(listener->backgroundTaps, 1);
    EXPECT_FALSE(dropDown->openStatus());
    EXPECT_FALSE(model.isSlip());
}

TEST_F(QKVFilterListViewTest, DefaultSortOptionsMarkTheCurrentOne)
{
    dropDown->initListView(2);
    const auto list = dropDown->sortView();
    // The drop-down is not shown in this test, so the list gets its open size by hand.
    list->setFrame({{0, 0}, {375, 220}});
    QKVSortFilterListDataMaker::loadDefaultSortListByFromPage(1, false, list);
    ASSERT_EQ(list->itemListArray().size(), 4u);
    const char* names[] = {"默认排序", "价格最低", "价格最高", "最近更新"};
    const char* values[] = {"", "price", "priced", "publishTime"};
    for (int i = 0; i < 4; ++i) {
        auto option = std::dynamic_pointer_cast<QKVFilterListSubSortItem>(list->itemListArray()[i]);
        EXPECT_EQ(option->name, names[i]);
        EXPECT_EQ(option->requestVal, values[i]);
        EXPECT_TRUE(option->whetherRequest);
    }
    // Marks through the data maker and returns the row the list then has selected, so each check
    // covers both steps.
    const auto mark = [&](std::shared_ptr<QKVFilterListItem> current) {
        QKVSortFilterListDataMaker::checkAndMarkWithLeftItem(current, list);
        return list->indexPathForSelectedRow();
    };
    // No row is named "x", so a hit here proves that the match is made on the order value.
    EXPECT_EQ(mark(QKVFilterListDataMaker::wrapperSortItem("x", "publishTime", true)),
        (platform::IndexPath {0, 3}));
    EXPECT_EQ(list->selectedIndex(), 3);
    // Moves the selection from row 3 back to row 0, which shows that the empty value is matched
    // like any other.
    EXPECT_EQ(mark(QKVFilterListDataMaker::wrapperSortItem("x", "", true)), (platform::IndexPath {0, 0}));
    EXPECT_EQ(list->contentOffset().y, 0);
    // Unknown values and plain rows leave the selection.
    EXPECT_EQ(
        mark(QKVFilterListDataMaker::wrapperSortItem("x", "saled", true)), (platform::IndexPath {0, 0}));
    EXPECT_EQ(mark(QKVFilterListItem::make()), (platform::IndexPath {0, 0}));
    list->setListItems({});
    EXPECT_EQ(list->numberOfRowsInSection(*list, 0), 0);
}

TEST_F(QKVFilterListViewTest, APickReportsTheRowAsALeftListPick)
{
    dropDown->initListView(2);
    const auto list = dropDown->sortView();
    list->setFrame({{0, 0}, {375, 220}});
    list->setFilterListDelegate(listener);
    QKVSortFilterListDataMaker::loadDefaultSortListByFromPage(1, false, list);
    // The four default rows all ask for a request. This fifth one does not, so the test can tell
    // whether the reported flag comes from the row.
    auto quiet = QKVFilterListDataMaker::wrapperSortItem("安静", "quiet", false);
    // A copy, so adding a row does not touch the list until setListItems() is called.
    auto rows = list->itemListArray();
    rows.push_back(quiet);
    list->setListItems(rows);
    list->layoutSubviews();
    auto cell = std::dynamic_pointer_cast<QKVFilterListItemCell>(list->cellForRowAtIndexPath({0, 2}));
    ASSERT_TRUE(cell);
    // The sort cell fills its label during layout, so the text can be checked only after this
    // call.
    cell->layoutSubviews();
    EXPECT_EQ(cell->itemTextLabel()->text(), "价格最高");
    EXPECT_EQ(cell->reuseIdentifier(), "SortCells");
    EXPECT_EQ(list->rectForRowAtIndexPath({0, 1}).size.height, 50);
    // Picked as a person picks: the drop-down shown and slid in.
    const auto shown = touch::showAlone(dropDown);
    dropDown->showListView(2);
    clock.advance(0.4);
    EXPECT_TRUE(touch::tapRow(*list, {0, 2}));
    EXPECT_TRUE(touch::tapRow(*list, {0, 4}));
    ASSERT_EQ(listener->picks.size(), 2u);
    EXPECT_EQ(std::get<0>(listener->picks[0]), list->itemListArray()[2]);
    EXPECT_TRUE(std::get<1>(listener->picks[0]));
    EXPECT_FALSE(std::get<2>(listener->picks[0]));
    // Compares pointers: the delegate must get the very object that was put in the list.
    EXPECT_EQ(std::get<0>(listener->picks[1]), quiet);
    EXPECT_FALSE(std::get<1>(listener->picks[1]));
    // A new row starts at level 0; the 1 comes from the level initListView() gave the list.
    EXPECT_EQ(list->itemListArray()[2]->curLevel, 1);
}

} // namespace
