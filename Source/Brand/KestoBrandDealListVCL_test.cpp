// A brand's deal list against a real HTTP server on the virtual clock: its grid rows and
// pages, the footer, opening a deal, the count-down and the scrolling rules of its head,
// and the navigator bar that slides away.
#include "Source/Brand/KestoBrandDealListVCL.h"

#include <gtest/gtest.h>

#include "Source/Brand/KestoBrandDeaListModel.h"
#include "Source/Brand/KestoBrandDealListItem.h"
#include "Source/Brand/KestoBrandDealListTableHeardView.h"
#include "Source/Brand/KestoBrandListCell.h"
#include "Source/Brand/KestoBrandListScrollPageVCL.h"
#include "Source/Brand/KestoBrandTestServer.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Button/QKButton.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreFinishTipView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBrandItem.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListGridItemView.h"
#include "platform/foundation/Json.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "tests/support/ListScreenTest.h"
#include "tests/support/Quiet.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

// Stands in for the app's page opener: it keeps the parameters of each deal page asked for and
// answers true, so a test can read what a tap sent without a real page being pushed.
class Router : public KestoForwardDelegate {
public:
    std::vector<Value> dealPages;
    bool openDealDetailPage(const Value& params) override
    {
        dealPages.push_back(params);
        return true;
    }
};

constexpr const char* kDeals = "/UrlBase/v5/brand/getdealsbyid";

class KestoBrandDealListVCLTest : public ListScreenTest<KestoBrandDealListVCL> {
protected:
    void SetUp() override
    {
        ListScreenTest::SetUp();
        KestoBrandListScrollPageVCL::registerClass();
        // The lambda reads firstPage and secondPage when a request comes in, so a test sets them
        // before open(). A missing page number counts as page 1; a page other than 1 has five
        // deals and no follower. Deal ids are page x 100 + place counted from 1: the fifth deal of
        // page 1 is 105.
        server.handle(kDeals, [this](const LoopbackRequest& request) {
            const int number = std::stoi(request.queryValue("page").value_or("1"));
            const int count = number == 1 ? firstPage : 5;
            const bool more = number == 1 && secondPage;
            return LoopbackReply::json(dealpages::page(count, more,
                [number](int i) { return dealpages::deal(number * 100 + i, "好物" + std::to_string(i)); }));
        });
        router = std::make_shared<Router>();
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
    }
    // Starts from the shared brand JSON, then overwrites the deadline and the rules, so nullopt
    // takes away whatever the JSON held and the test alone decides both.
    std::shared_ptr<KestoBrandItem> brand(
        std::optional<std::string> deadline, std::optional<std::string> rules)
    {
        auto item = KestoBrandItem::fromJson(jsonDecode(brandpages::brand(5001, "木森衣舍")));
        item->brandVo->deadline = std::move(deadline);
        item->brandVo->descriString = std::move(rules);
        return item;
    }
    // The id and the key go in before the screen is shown, because its first request already
    // depends on them. The default key "today" is left out of that request, while a key such as
    // "kesfushi" goes out as url_name.
    void open(std::shared_ptr<KestoBrandItem> item, const char* keyword = "today")
    {
        auto made = KestoBrandDealListVCL::make();
        made->setBrandID(item->brandID);
        made->setBrandKeyword(std::string(keyword));
        made->setBrandItem(item);
        showList(made);
    }
    std::shared_ptr<KestoBrandDeaListModel> model() { return list->brandDealModel(); }
    // at() throws past the end, and the cast gives null for a row of another kind, such as the
    // load-more row that ends the list while a page follows.
    std::shared_ptr<KestoBrandDealListItem> row(std::size_t i)
    {
        return std::dynamic_pointer_cast<KestoBrandDealListItem>(model()->items().at(i));
    }
    std::string timeText() { return list->heardView()->timeLabel.lock()->text().value_or(""); }

    int firstPage = 5;
    bool secondPage = false;
    std::shared_ptr<Router> router;
    // The screen under its own name.
    std::shared_ptr<KestoBrandDealListVCL>& list = screen;
};

// Five deals at two to a row need three rows, and each row's sortId is the place of its first
// deal: 0, 2, 4. The fifth deal stands alone in the last row, so a deal with id 0 fills the place
// beside it.
TEST_F(KestoBrandDealListVCLTest, FiveDealsMakeThreeRowsTheLastWithAFillerAndTheListEnds)
{
    open(brand(brandpages::inSeconds(86400), std::nullopt));
    ASSERT_EQ(model()->items().size(), 3u);
    EXPECT_EQ(row(0)->sortId, 0);
    EXPECT_EQ(row(1)->sortId, 2);
    EXPECT_EQ(row(2)->sortId, 4);
    ASSERT_EQ(row(2)->items.size(), 2u);
    EXPECT_EQ(row(2)->items[0]->dealId, 105);
    EXPECT_EQ(row(2)->items[1]->dealId, 0) << "the filler";
    EXPECT_EQ(row(0)->dealDetailFrom, 6);
    const auto request = server.requests().back();
    EXPECT_EQ(request.queryValue("brand_id"), "5001");
    EXPECT_FALSE(request.queryValue("url_name"));
    auto footer = list->tableView()->tableFooterView();
    ASSERT_TRUE(std::dynamic_pointer_cast<KestoLoadMoreFinishTipView>(footer));
    EXPECT_EQ(footer->frame().size.height, 60);

    // The filler's tile stays hidden.
    auto cell = std::dynamic_pointer_cast<KestoBrandListCell>(
        list->tableView()->cellForRowAtIndexPath(IndexPath::make(2, 0)));
    // cellForRowAtIndexPath gives null for a row that is off the screen, so in that case the third
    // row is scrolled into view and laid out before it is asked for again.
    if (!cell) {
        list->tableView()->scrollToRowAtIndexPath(
            IndexPath::make(2, 0), TableViewScrollPosition::Bottom, false);
        window->layoutIfNeeded();
        cell = std::dynamic_pointer_cast<KestoBrandListCell>(
            list->tableView()->cellForRowAtIndexPath(IndexPath::make(2, 0)));
    }
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->itemViews()[0]->isHidden());
    EXPECT_TRUE(cell->itemViews()[1]->isHidden());
}

// Twenty deals make ten rows, and the load-more row is the eleventh. Page 2 replaces that row with
// three of its own, 10 + 3 = 13, and their places go on from the 20 deals before them: 20, 22, 24.
TEST_F(KestoBrandDealListVCLTest, ATagPageSendsItsUrlNameAndPageTwoCarriesOnTheRowsPlaces)
{
    firstPage = 20;
    secondPage = true;
    open(brand(brandpages::inSeconds(86400), std::nullopt), "kesfushi");
    EXPECT_EQ(server.requests().back().queryValue("url_name"), "kesfushi");
    ASSERT_EQ(model()->items().size(), 11u);
    auto more = std::dynamic_pointer_cast<KestoLoadMoreItem>(model()->items().back());
    ASSERT_TRUE(more);
    EXPECT_EQ(more->text, "努力加载中...");
    EXPECT_FALSE(list->tableView()->tableFooterView()) << "no footer while a page follows";

    model()->setPageNumber(2);
    list->loadItems();
    ASSERT_TRUE(waitFor([&] { return model()->items().size() == 13u; }));
    EXPECT_EQ(row(10)->sortId, 20);
    EXPECT_EQ(row(11)->sortId, 22);
    EXPECT_EQ(row(12)->sortId, 24);

    // The second deal of the third row: position 5, with the page before the loaded one.
    list->tableView()->scrollToRowAtIndexPath(IndexPath::make(2, 0), TableViewScrollPosition::Top, false);
    window->layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<KestoBrandListCell>(
        list->tableView()->cellForRowAtIndexPath(IndexPath::make(2, 0)));
    ASSERT_TRUE(cell);
    auto mask = cell->itemViews()[1]->maskButton();
    ASSERT_TRUE(mask);
    // The third row starts at place 4, so its right tile has 5; that is the sixth deal of page 1,
    // id 106.
    EXPECT_EQ(mask->tag(), 5);
    EXPECT_TRUE(touch::tap(*mask));
    ASSERT_EQ(router->dealPages.size(), 1u);
    const Value opened = router->dealPages.back();
    EXPECT_EQ(opened["sortId"].stringValue(), "26"); // 5 + 20 x (2 - 1) + 1
    EXPECT_EQ(opened["cId"].stringValue(), "kesfushi");
    EXPECT_EQ(opened["pageFrom"].intValue(), 6);
    EXPECT_EQ(opened["deal"].objectAs<KestoDealVo>()->dealId, 106);
}

// 86400 + 3600 + 60 + 1 seconds is one day, one hour, one minute and one second. One second later
// the seconds read 00, and two more borrow from the minute: 00分58秒. With a day left the day clock
// is shown, below a day the hour clock.
TEST_F(KestoBrandDealListVCLTest, TheCountDownTicksEverySecondWithItsClock)
{
    open(brand(brandpages::inSeconds(86400 + 3600 + 60 + 1), std::string("满199减20")));
    const auto picture = [](const char* name) { return QKURLCache::sharedCache()->imageForURL(name); };
    ASSERT_TRUE(waitFor([&] { return timeText() == "剩1天01时01分01秒"; }));
    EXPECT_EQ(list->heardView()->timeImage.lock()->image(), picture("bundle://muying_day_clock@2x.png"));
    clock.advance(1);
    ASSERT_TRUE(waitFor([&] { return timeText() == "剩1天01时01分00秒"; }));
    clock.advance(2);
    ASSERT_TRUE(waitFor([&] { return timeText() == "剩1天01时00分58秒"; }));
    EXPECT_TRUE(list->heardView()->timerRunning());

    auto hours = KestoBrandDealListVCL::make();
    hours->setBrandItem(brand(brandpages::inSeconds(3599), std::nullopt));
    nav->pushViewController(hours, false);
    clock.advance(1);
    // The text is checked up to the tens digit of the seconds, so a reading from 50 to 59 passes
    // and the test does not depend on how many ticks have run.
    ASSERT_TRUE(waitFor([&] {
        return hours->heardView()->timeLabel.lock()->text().value_or("").starts_with("剩0天00时59分5");
    }));
    EXPECT_EQ(hours->heardView()->timeImage.lock()->image(), picture("bundle://muying_hour_clock@2x.png"));
    EXPECT_EQ(KestoBrandDealListTableHeardView::leftTimeText(3599), "剩0天00时59分59秒");
}

// The label's width comes from a sample text and not from the time itself: two-digit days from ten
// days up, one digit below that. A deadline that is missing or is no real date gets the one-digit
// width too.
TEST_F(KestoBrandDealListVCLTest, TheTimeLabelIsSizedForTheDaysLeft)
{
    const Font font = Font::systemFont(12);
    struct Case {
        std::optional<std::string> deadline;
        const char* sample;
    };
    const Case cases[] = {
        {brandpages::inSeconds(10 * 86400 + 5), "剩99天23时59分59秒"},
        {brandpages::inSeconds(9 * 86400), "剩9天23时59分59秒"},
        {std::nullopt, "剩9天23时59分59秒"},
        {std::string("2026-02-30 25:00:00"), "剩9天23时59分59秒"},
    };
    for (const auto& c : cases) {
        open(brand(c.deadline, std::nullopt));
        auto head = list->heardView();
        const double width = sizeWithFont(c.sample, font, {100000, 100000}).width;
        auto time = head->timeLabel.lock();
        EXPECT_DOUBLE_EQ(time->frame().size.width, width) << c.sample;
        // Placement runs from the right edge inwards: 10 points of margin, the label, 5 points of
        // gap, then the clock picture, so a wider label pushes the clock to the left.
        EXPECT_DOUBLE_EQ(time->frame().origin.x, head->frame().size.width - width - 10);
        auto clockView = head->timeImage.lock();
        EXPECT_DOUBLE_EQ(clockView->frame().maxX(), time->frame().origin.x - 5);
        if (!c.deadline || c.deadline->starts_with("2026-02-30")) {
            ASSERT_TRUE(waitFor([&] { return timeText() == "剩0天00时00分00秒"; }));
            ASSERT_TRUE(waitFor([&] { return !head->timerRunning(); })) << "a missing deadline stops at once";
        }
        list.reset();
        nav.reset();
        window.reset();
    }
}

// The marquee starts when the rules are wider than the strip under them. Closing the screen has to
// stop both the count-down and the scrolling, since each would otherwise go on with the clock.
TEST_F(KestoBrandDealListVCLTest, OnlyRulesWiderThanTheirStripScrollAndBothEndWithTheScreen)
{
    open(brand(brandpages::inSeconds(86400), std::string("满199减20")));
    auto head = list->heardView();
    EXPECT_FALSE(head->marqueeRunning()) << "a short text stands still";
    const double x = head->discountLabel.lock()->frame().origin.x;
    clock.advance(9);
    EXPECT_EQ(head->discountLabel.lock()->frame().origin.x, x);

    std::string wide;
    for (int i = 0; i < 10; ++i)
        wide += "满199减20 满299减50 ";
    open(brand(brandpages::inSeconds(86400), wide));
    head = list->heardView();
    EXPECT_TRUE(head->marqueeRunning());
    auto rules = head->discountLabel.lock();
    const double width = rules->frame().size.width;
    EXPECT_GT(width, head->discountBGView.lock()->frame().size.width);
    // The frame already holds the end of the run, 20 points beyond its full width to the left,
    // while the layer's animation plays the way there.
    EXPECT_EQ(rules->frame().origin.x, -20 - width) << "on its way out to the left";
    EXPECT_FALSE(rules->layer()->animationKeys().empty());
    // Just past the eight seconds of one run, so an animation found now belongs to the next one.
    clock.advance(8.01);
    EXPECT_FALSE(rules->layer()->animationKeys().empty()) << "started again from the right";
    EXPECT_TRUE(head->marqueeRunning());

    // Closing the screen ends the count-down and the scrolling.
    auto other = ViewController::make();
    nav->setViewControllers({other}, false);
    clock.advance(1);
    EXPECT_FALSE(head->timerRunning());
    EXPECT_FALSE(head->marqueeRunning());
    clock.advance(9);
    EXPECT_TRUE(rules->layer()->animationKeys().empty()) << "the last run ends and none follows";
    const auto text = head->timeLabel.lock()->text();
    clock.advance(3);
    RunLoop::main().runPending();
    EXPECT_EQ(head->timeLabel.lock()->text(), text);
}

// Hiding moves the bar down by its 44 points, out of the view, and moves the table up by the
// summary's height while making it taller by the same amount, so its bottom edge stays put.
// Showing puts back the frames taken before the scroll.
TEST_F(KestoBrandDealListVCLTest, TheBarSlidesAwayWhenScrollingDownAndEachScreenStartsWithItShown)
{
    firstPage = 20;
    open(brand(brandpages::inSeconds(86400), std::nullopt));
    auto bar = list->qkNavigatorView();
    auto table = list->tableView();
    auto area = list->headerView();
    const Rect tableFrame = table->frame();
    const Rect areaFrame = area->frame();
    const double height = list->view()->bounds().size.height;
    EXPECT_EQ(bar->frame().origin.y, height - 44);

    // The distance is measured from the previous offset: 44 - 0 is not enough, 45 - 0 hides the
    // bar.
    list->setPreviousContentOffset({0, 0});
    list->hideAction(44, 0);
    EXPECT_TRUE(list->navBarShown()) << "44 points is not more than 44";
    list->hideAction(45, 0);
    EXPECT_FALSE(list->navBarShown());
    // 0.4 seconds outlasts the 0.35-second animation, so the frames read next are final.
    clock.advance(0.4);
    EXPECT_EQ(bar->frame().origin.y, height);
    EXPECT_EQ(table->frame().origin.y, tableFrame.origin.y - areaFrame.size.height);
    EXPECT_EQ(table->frame().size.height, tableFrame.size.height + areaFrame.size.height);
    EXPECT_EQ(area->frame().origin.y, -areaFrame.size.height);
    list->displayNavBar(false);
    EXPECT_FALSE(list->navBarAnimating()) << "a second hide does nothing";

    // A new screen, pushed while this one's bar is away, starts with its bar shown.
    auto next = KestoBrandDealListVCL::make();
    next->setBrandItem(brand(brandpages::inSeconds(86400), std::nullopt));
    nav->pushViewController(next, false);
    clock.advance(1);
    EXPECT_TRUE(next->navBarShown());
    next->displayNavBar(false);
    EXPECT_TRUE(next->navBarAnimating()) << "its first hide is not ignored";
    clock.advance(0.4);
    nav->popViewControllerAnimated(false);
    clock.advance(1);

    // From 200 to 155 is 45 points upwards, again one more than the limit, so the bar comes back.
    list->setPreviousContentOffset({0, 200});
    list->hideAction(155, 0);
    EXPECT_TRUE(list->navBarShown());
    clock.advance(0.4);
    EXPECT_EQ(bar->frame().origin.y, height - 44);
    EXPECT_EQ(table->frame(), tableFrame);
    EXPECT_EQ(area->frame(), areaFrame);
}

} // namespace
