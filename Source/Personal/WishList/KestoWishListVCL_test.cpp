/*
 * Drives the local wish list screen through typing, taps and swipes in a test window, then checks
 * what the screen, the wish store and a loopback server hold. The fixture pushes the screen onto a
 * navigation stack, gives wish reports a canned answer and puts a recording screen in place of the
 * search page. Animations and tips run on a clock the tests advance by hand, so a result that
 * needs time is read after an advance. Wishes a test wants to find on opening are put into the
 * shared manager before open() is called.
 */
#include "Source/Personal/WishList/KestoWishListVCL.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Source/Personal/Remind/KestoPersonalRemindEditBar.h"
#include "Source/Personal/WishList/KestoWishListCell.h"
#include "Source/Personal/WishList/KestoWishListDataSource.h"
#include "Source/Personal/WishList/KestoWishListItem.h"
#include "Source/Personal/WishList/KestoWishManager.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoScreenTipView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoNavigationVCL.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Render.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/Touch.h"
#include "tests/support/UsageEvents.h"

using namespace platform;

namespace {

// Takes the place of the search page and keeps the parameters it was given, so a test can tell
// what a tapped row passed on.
class OpenedSearch : public QKBaseViewCTL {
public:
    using QKBaseViewCTL::QKBaseViewCTL;
    void setParameters(const Value& params) override
    {
        QKBaseViewCTL::setParameters(params);
        received.push_back(params);
    }
    // Static because the storyboard factory makes the instance out of the test's reach. It
    // outlives a single test, so SetUp empties it.
    static inline std::vector<Value> received;
};

class LocalWishListTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        OpenedSearch::received.clear();
        Storyboard::registerFactory(
            "KestoSearchHomeVCL", "KestoSearchHomeVCLID", [] { return makeShared<OpenedSearch>(); });
        server.reply("/UrlBase/kesto/wishlist", LoopbackReply::json(R"({"code": 0})"));
    }
    // The screens are let go while the base fixture is still up, the navigation first because its
    // stack holds the wish screen too.
    void TearDown() override
    {
        navigation.reset();
        screen.reset();
        LoopbackScreenTest::TearDown();
    }
    // The parameters go in before the push, so the screen has them by the time its view is built.
    // The half second and the layout pass let the push settle before a test looks for cells.
    void open(Value params = Value::dictionary({}))
    {
        screen = makeShared<KestoWishListVCL>();
        screen->setParameters(params);
        navigation = KestoNavigationVCL::makeWithRoot(makeShared<QKBaseViewCTL>());
        show(navigation);
        navigation->pushViewController(screen, false);
        clock.advance(0.5);
        window->layoutIfNeeded();
    }
    // Returns the text of the tip the tap brought up, or nullopt when there was none. The tip is
    // read right after the tap; the 2.5 seconds then let it go away, or the next call would find
    // the old tip by its tag and take it for a new answer.
    std::optional<std::string> makeWish(const std::string& word)
    {
        EXPECT_TRUE(touch::typeInto(*screen->wishTextField(), word)) << word;
        EXPECT_TRUE(touch::tap(*screen->makeWishBtn())) << word;
        auto hud = std::dynamic_pointer_cast<ProgressHUD>(window->viewWithTag(kQKTipTag));
        auto text = hud ? hud->labelText() : std::nullopt;
        clock.advance(2.5);
        return text;
    }
    // Reads the data source rather than the visible cells, so rows out of sight count too. With no
    // data source the list is empty.
    std::vector<std::string> rows()
    {
        std::vector<std::string> words;
        if (auto source = screen->wishDataSource())
            for (const auto& object : source->items())
                if (auto row = std::dynamic_pointer_cast<KestoWishListItem>(object))
                    words.push_back(row->wishVo->wishWord.value_or(""));
        return words;
    }
    // Lays the window out first, so that a row added or moved just before has its cell. Null when
    // the table gives no cell of this type.
    std::shared_ptr<KestoWishListCell> cellAt(int row)
    {
        window->layoutIfNeeded();
        return std::dynamic_pointer_cast<KestoWishListCell>(
            screen->tableView()->cellForRowAtIndexPath(IndexPath::make(row, 0)));
    }

    // A leftward swipe over the row opens its menu, whose 删除 is then touched.
    void swipeAndDelete(int row)
    {
        auto cell = cellAt(row);
        // A failed ASSERT returns from this helper alone; the calling test goes on to its own row
        // checks.
        ASSERT_TRUE(cell);
        EXPECT_TRUE(touch::swipeLeft(*cell, 120, [this](double seconds) { clock.advance(seconds); }));
        clock.advance(0.5);
        EXPECT_TRUE(touch::tap(cell->menuButton1()));
        // Gives the removal time to finish before the rows are read or the next row is swiped.
        clock.advance(1);
    }

    std::shared_ptr<KestoNavigationVCL> navigation;
    std::shared_ptr<KestoWishListVCL> screen;
};

} // namespace

TEST_F(LocalWishListTest, MakesWishesReportsThemAndRefusesRepeats)
{
    // Twelve characters go in and ten stay. The cut counts characters, not bytes: each of these
    // takes three bytes in UTF-8.
    open(Value::dictionary({{"wishWord", Value("一二三四五六七八九十壹贰")}}));
    EXPECT_EQ(screen->wishTextField()->text(), "一二三四五六七八九十");
    EXPECT_TRUE(screen->makeWishBtn()->isEnabled());
    // With nothing listed the edit button is hidden and the page tip shows; the first wish turns
    // both round.
    EXPECT_TRUE(screen->editButton()->isHidden());
    EXPECT_TRUE(screen->view()->viewWithTag(kKestoPageTipTag));

    // Pasted past ten at once: refused at the button.
    EXPECT_EQ(makeWish("一二三四五六七八九十壹"), "心愿词不可以超过10个字哦");
    EXPECT_TRUE(KestoWishManager::sharedInstance().getWishList().empty());

    // No tip means the wish was taken, and then the field is emptied, which disables the button
    // again.
    EXPECT_EQ(makeWish("鞋"), std::nullopt);
    EXPECT_EQ(screen->wishTextField()->text(), "");
    EXPECT_FALSE(screen->makeWishBtn()->isEnabled());
    // The report may still be on its way when the tap returns, so the test waits before it reads
    // the request.
    ASSERT_TRUE(server.waitForRequests(1));
    const auto report = server.lastRequest();
    EXPECT_EQ(report->method, "GET");
    EXPECT_EQ(report->path, "/UrlBase/kesto/wishlist");
    EXPECT_NE(report->queryValue("wish").value_or("").find("鞋"), std::string::npos);

    EXPECT_EQ(makeWish("包"), std::nullopt);
    EXPECT_EQ(makeWish("鞋"), "该心愿已存在，不用重复许愿哦");
    EXPECT_EQ(screen->wishTextField()->text(), "鞋");
    // The later wish stands first, and the refused repeat did not move its word to the front.
    EXPECT_EQ(rows(), (std::vector<std::string> {"包", "鞋"}));
    EXPECT_FALSE(screen->editButton()->isHidden());
    EXPECT_FALSE(screen->view()->viewWithTag(kKestoPageTipTag));
    // Every try is logged, the repeat too.
    EXPECT_EQ(loggedUsageEvents("wish").size(), 3u);
    // Of the four taps, the overlong word is neither logged nor sent and the repeat is logged but
    // not sent. That leaves three usage events and two requests.
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_EQ(server.requestCount("/UrlBase/kesto/wishlist"), 2u);

    auto shown = cellAt(0);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->wishWordLabel()->text(), "包");
    EXPECT_EQ(shown->menuButton1()->currentTitle(), "删除");
    keepRender("local-wish-list.png", renderWindow(*window));
}

TEST_F(LocalWishListTest, ARowOpensASearchAndItsSwipeButtonDeletesIt)
{
    // 鞋 goes in first and so ends up in row 1, the row tapped below.
    for (const char* word : {"鞋", "包"}) {
        auto wish = std::make_shared<KestoWishVo>();
        wish->wishWord = word;
        wish->displayWord = word;
        KestoWishManager::sharedInstance().addWish(wish);
    }
    open();
    EXPECT_EQ(rows(), (std::vector<std::string> {"包", "鞋"}));
    EXPECT_TRUE(touch::tapRow(*screen->tableView(), IndexPath::make(1, 0)));
    clock.advance(1);
    ASSERT_EQ(OpenedSearch::received.size(), 1u);
    EXPECT_EQ(OpenedSearch::received[0]["keyword"], Value("鞋"));
    EXPECT_EQ(OpenedSearch::received[0]["pageFrom"], Value(21));
    // The search page covers the list, so it has to go before a row can be swiped.
    navigation->popViewControllerAnimated(false);
    clock.advance(1);

    swipeAndDelete(0);
    EXPECT_EQ(rows(), (std::vector<std::string> {"鞋"}));
    // Row 0 again: with 包 gone, 鞋 has moved up.
    swipeAndDelete(0);
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(KestoWishManager::sharedInstance().getWishList().empty());
    EXPECT_TRUE(screen->editButton()->isHidden());
    EXPECT_TRUE(screen->view()->viewWithTag(kKestoPageTipTag));
}

TEST_F(LocalWishListTest, TheEditBarSlidesInAndOut)
{
    auto wish = std::make_shared<KestoWishVo>();
    wish->wishWord = "鞋";
    wish->displayWord = "鞋";
    KestoWishManager::sharedInstance().addWish(wish);
    open();
    const double width = screen->view()->bounds().size.width;
    EXPECT_TRUE(touch::tap(screen->editButton()));
    auto bar = screen->editBar();
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->isHidden());
    clock.advance(0.6);
    // The presentation layer holds the frame as drawn at this moment, so this shows that the slide
    // has ended and not just that its target was set. The bar is 220 wide and flush with the right
    // edge.
    EXPECT_EQ(bar->layer()->presentation().frame(), (Rect {width - 220, 20, 220, 56}));
    EXPECT_EQ(bar->alpha(), 1);
    EXPECT_TRUE(touch::tap(bar->allButton()));
    EXPECT_EQ(bar->allButton()->currentTitle(), "全不选");
    EXPECT_EQ(bar->deleteButton()->currentTitleColor(), Color::fromRGB(0xE63955));
    EXPECT_TRUE(touch::tap(bar->allButton()));
    EXPECT_EQ(bar->allButton()->currentTitle(), "全选");
    EXPECT_EQ(bar->deleteButton()->currentTitleColor(), Color::fromRGB(0x848484));
    EXPECT_TRUE(touch::tap(bar->cancelButton()));
    // The frame takes its end value at once, -56 being the bar's height above the top edge, while
    // the bar leaves its superview after the animation.
    EXPECT_EQ(bar->frame().origin.y, -56);
    clock.advance(0.6);
    EXPECT_FALSE(bar->superview());
    // Dropped so that the test's own reference cannot be what keeps editBar() filled.
    bar.reset();
    EXPECT_FALSE(screen->editBar());
}
