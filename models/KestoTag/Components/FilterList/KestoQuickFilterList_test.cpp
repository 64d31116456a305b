/*
 * Drives the quick filter through the real menu, navigation and right controller, with a fake list
 * at the root that supplies the starting state and records commits. Tests show the right side,
 * advance the clock a little so that the showing takes effect, then touch the controls as a finger
 * would. They check three things: what a load keeps or resets, how typed text becomes prices and a
 * commit, and where the controls lie on a 320-point screen.
 */
#include "models/KestoTag/Components/FilterList/KestoQuickFilterList.h"

#include <gtest/gtest.h>

#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoTag/Components/FilterList/KestoSingleBoxManage.h"
#include "models/KestoTag/Components/FilterList/QKVFilterListRightController.h"
#include "models/KestoTag/Components/KestoTagListMenuScreen.h"
#include "platform/device/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Switch.h"
#include "tests/support/Touch.h"
#include "tests/support/WindowTest.h"

namespace {

// Stands in for the list on both sides of the panel: box, low and high are read at each showing,
// and commits collects what comes back. Change the first three before showing the right side, or
// the panel will not pick them up.
struct FakeList : QKBaseViewCTL, KestoTagListMenuScreen {
    using QKBaseViewCTL::QKBaseViewCTL;
    int box = 0;
    std::optional<double> low, high;
    std::vector<std::tuple<int, std::optional<double>, std::optional<double>>> commits;
    bool requestIng() const override { return false; }
    std::shared_ptr<KestoCategoryVo> currentCategory() const override { return nullptr; }
    bool todayMode() const override { return false; }
    void selectedCategoryInLeftList(const std::shared_ptr<KestoCategoryVo>&, bool) override { }
    void switchArrowView() override { }
    int boxSelected() const override { return box; }
    std::optional<double> lowPrice() const override { return low; }
    std::optional<double> highPrice() const override { return high; }
    void didTouchCommit(int shop, std::optional<double> l, std::optional<double> h) override
    {
        // Kept in order and with repeats, so a test can tell a second equal commit from none.
        commits.emplace_back(shop, l, h);
    }
};

class KestoQuickFilterListTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Set before the controllers are made, because the expected frames are worked out from
        // this screen size.
        platform::screen().width = 320;
        platform::screen().height = 568;
        list = platform::makeShared<FakeList>();
        navigation = platform::NavigationController::make(list);
        menu = QKVMenuController::initWithRootViewController(navigation);
        right = QKVFilterListRightController::make();
        // The right controller needs the menu to reach the list, and the menu needs the controller
        // to show it, so both links are made before the window shows.
        right->setMenu(menu);
        menu->setRightViewController(right);
        show(menu);
    }
    // Touches the field where it is drawn and types into it as the number pad would.
    void type(const std::shared_ptr<platform::TextField>& field, const std::string& text)
    {
        // A failed ASSERT leaves this helper but not the calling test, which goes on with its next
        // line.
        ASSERT_TRUE(field);
        EXPECT_TRUE(touch::typeInto(*field, text));
    }

    // The fixture owns the whole chain. The panel refers to the menu weakly, so the menu has to be
    // held here for commits to arrive.
    std::shared_ptr<FakeList> list;
    std::shared_ptr<platform::NavigationController> navigation;
    std::shared_ptr<QKVMenuController> menu;
    std::shared_ptr<QKVFilterListRightController> right;
};

TEST_F(KestoQuickFilterListTest, LoadsFromTheListModelBeforeEveryShowing)
{
    // The high price is left unset, so one load covers both a given and an absent price.
    list->box = 4;
    list->low = 20;
    menu->showRightController(false);
    clock.advance(0.01);
    auto panel = right->quickFilter();
    EXPECT_TRUE(right->viewLoad());
    EXPECT_TRUE(KestoDataModelSingleton::sharedInstance().isSlip());
    // The panel starts 40 points in and fills the remaining 280 of 320. Its top, 64, is the lower
    // edge of the top bar, 20 + 44.
    EXPECT_EQ(panel->frame(), (platform::Rect {{40, 64}, {280, 568}}));
    EXPECT_TRUE(panel->switchShop()->isOn());
    EXPECT_EQ(panel->lowField()->text(), "20");
    EXPECT_EQ(panel->lowPrice(), 20);
    EXPECT_EQ(panel->highField()->text(), "");
    EXPECT_EQ(panel->highPrice(), std::nullopt);

    // Unconfirmed edits go when the panel shows again; code 0 turns the switch off, another
    // code leaves it.
    type(panel->highField(), "99");
    // Going back to the root and showing the right side again triggers the second load, which must
    // replace both the typed 99 and the switch.
    list->box = 0;
    menu->showRootController(false);
    clock.advance(0.01);
    menu->showRightController(false);
    clock.advance(0.01);
    EXPECT_EQ(panel->highField()->text(), "");
    EXPECT_FALSE(panel->switchShop()->isOn());
    // Turned on by hand first, so that the load of code 2 has an on state it could wrongly clear.
    EXPECT_TRUE(touch::tap(panel->switchShop()));
    ASSERT_TRUE(panel->switchShop()->isOn());
    panel->customLoadData(2, std::nullopt, std::nullopt);
    EXPECT_TRUE(panel->switchShop()->isOn());
    EXPECT_EQ(panel->boxManage()->currentSelected(), 2);
    // Codes of labels the panel hides, or of none: no finger gives them, the handler falls back.
    for (int code : {0, -1, 3, 7}) {
        // Back to box 2 on each pass; otherwise box 0 could be left over from the code before and
        // the check would prove nothing.
        panel->customLoadData(2, std::nullopt, std::nullopt);
        panel->buttonBoxClick(code);
        EXPECT_EQ(panel->boxManage()->currentSelected(), 0) << code;
    }
    panel->customLoadData(2, std::nullopt, std::nullopt);
    EXPECT_TRUE(touch::tapButton(*panel, "只看特卖商城")); // box 0, and the switch stays
    EXPECT_EQ(panel->boxManage()->currentSelected(), 0);
    EXPECT_TRUE(panel->switchShop()->isOn());
}

TEST_F(KestoQuickFilterListTest, TypedPricesAndTheCommit)
{
    menu->showRightController(false);
    clock.advance(0.01);
    auto panel = right->quickFilter();
    // The rows cover nothing typed, a zero that must differ from nothing, leading zeros, a low
    // price above the high one, and a number too large for a 32-bit int. Each row types over the
    // text of the row before.
    const struct {
        std::string low, high;
        std::optional<double> lowPrice, highPrice;
    } cases[] = {{"", "", std::nullopt, std::nullopt}, {"0", "", 0, std::nullopt}, {"007", "30", 7, 30},
        {"500", "20", 500, 20}, {"99999999999999", "1", 2147483647, 1}};
    for (const auto& c : cases) {
        type(panel->lowField(), c.low);
        type(panel->highField(), c.high);
        EXPECT_EQ(panel->lowPrice(), c.lowPrice) << c.low;
        EXPECT_EQ(panel->highPrice(), c.highPrice) << c.high;
    }
    type(panel->lowField(), "12");
    // Two presses remove both digits of "12". The price must follow the deletion itself, without a
    // commit or another field being touched.
    EXPECT_TRUE(touch::press(platform::WindowKey::Backspace));
    EXPECT_TRUE(touch::press(platform::WindowKey::Backspace));
    EXPECT_EQ(panel->lowPrice(), std::nullopt); // emptied
    type(panel->lowField(), "50");
    type(panel->highField(), "20");
    // The fake list's box is 0, so the switch starts off and one tap is enough to make the shop
    // kind 4.
    ASSERT_FALSE(panel->switchShop()->isOn());
    EXPECT_TRUE(touch::tap(panel->switchShop()));
    EXPECT_TRUE(panel->switchShop()->isOn());
    EXPECT_TRUE(touch::tap(panel->finishBtn()));
    ASSERT_EQ(list->commits.size(), 1u);
    // The low price 50 is above the high price 20, and both go out in the order of their fields,
    // not swapped.
    EXPECT_EQ(list->commits[0], (std::tuple<int, std::optional<double>, std::optional<double>> {4, 50, 20}));
    // An unchanged commit still goes.
    EXPECT_TRUE(touch::tap(panel->finishBtn()));
    EXPECT_EQ(list->commits.size(), 2u);

    // Without a right controller that answers, nothing is sent.
    menu->setRightViewController(platform::ViewController::make());
    EXPECT_TRUE(touch::tap(panel->finishBtn()));
    EXPECT_EQ(list->commits.size(), 2u);
}

TEST_F(KestoQuickFilterListTest, LayoutOnA320PointScreen)
{
    menu->showRightController(false);
    clock.advance(0.01);
    auto panel = right->quickFilter();
    // Laid out directly, so the frames are current when they are read.
    panel->layoutSubviews();
    EXPECT_EQ(panel->boxShopLbl()->frame(), (platform::Rect {{1, 71}, {100, 23}}));
    // The low field ends at 10 + 88 = 98 and the high field starts at 133, which leaves 35 points
    // between them for the sign and unit labels.
    EXPECT_EQ(panel->lowField()->frame(), (platform::Rect {{10, 181}, {88, 30}}));
    EXPECT_EQ(panel->highField()->frame(), (platform::Rect {{133, 181}, {88, 30}}));
    EXPECT_EQ(panel->finishBtn()->frame(), (platform::Rect {{10, 261}, {235, 38}}));
    const auto s = panel->switchShop()->frame();
    // Checks the right edge, not the width, so the switch may have any size. It lines up with the
    // confirm button, 10 + 235 = 245.
    EXPECT_EQ(s.origin.x + s.size.width, 245);
    EXPECT_EQ(s.origin.y, 67);
    EXPECT_EQ(right->topView()->frame(), (platform::Rect {{40, 20}, {280, 44}}));
}

} // namespace
