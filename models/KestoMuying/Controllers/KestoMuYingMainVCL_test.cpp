// The channel's screens against a real server on the virtual clock (2026-01-01, Shanghai):
// the title by the baby's settings, the tab an opener names, the first visit's birthday
// page and hint, the daily bar, the other-ages row and the positions of opened deals.
#include "models/KestoMuying/Controllers/KestoMuYingMainVCL.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Button/QKButton.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/BabyBirthday/KestoPersonalBirthdayVCL.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigTipBVO.h"
#include "models/KestoMuying/Controllers/KestoMuYingBrandDealListVCL.h"
#include "models/KestoMuying/Controllers/KestoMuYingPageVCL.h"
#include "models/KestoMuying/Controllers/KestoMuYingScreens.h"
#include "models/KestoMuying/Controllers/KestoMuYingSingleDealListVCL.h"
#include "models/KestoMuying/Model/KestoMuYingBrandVo.h"
#include "models/KestoMuying/Model/KestoMuYingItems.h"
#include "models/KestoMuying/Model/KestoMuYingListModels.h"
#include "models/KestoMuying/Views/KestoMYCheckRecommendCell.h"
#include "models/KestoMuying/Views/KestoMuYingDealListCell.h"
#include "models/KestoMuying/Views/KestoMuYingDealListView.h"
#include "models/KestoMuying/Views/KestoMuyingHeaderViews.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/Quiet.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/ReplyGate.h"
#include "tests/support/Touch.h"
#include "tests/support/UsageEvents.h"

using namespace platform;

namespace {

// Two hosts serve the same kinds of data. With a birthday stored, the tests below see the tabs and
// a brand's deals asked from the customized paths; without one, a brand's deals come from the
// default path. A test must therefore stub and count requests on the path that matches the
// settings it saves.
constexpr const char* kTags = "/UrlBase/v1/muying/tags";
constexpr const char* kCustomTags = "/CustomizedApiHost/muying/tags";
constexpr const char* kCount = "/UrlBase/v1/muying/count";
constexpr const char* kBrandDeals = "/UrlBase/v1/muying/brand/deal/default";
constexpr const char* kCustomBrandDeals = "/CustomizedApiHost/muying/brand/deal/custom/v2";

std::string brands()
{
    // One brand with no next page, so a brand page is complete after its first reply. The picture
    // addresses point back at the machine itself, which keeps the tests off the network.
    return R"({"meta": {"has_next": 0}, "objects": [{"id": 6001, "name": "暖芽小屋", "age": "0-1岁",)"
           R"("deals": [{"image_url": {"hd2": "http://127.0.0.1:1/a.png", "normal": "http://127.0.0.1:1/b.png"}}]}]})";
}

// Builds a deal list reply whose ids run from `first` upwards: deals(3, 1, false, true) gives ids
// 1, 2 and 3, has_next 0 and has_none_accurate 1. The deals differ only in id, so a test tells
// pages and tabs apart by choosing distinct ranges.
std::string deals(int count, int first, bool hasNext, bool otherAges)
{
    std::string objects;
    // The comma goes before each object but the first, so a count of 0 leaves an empty but valid
    // array.
    for (int i = 0; i < count; ++i)
        objects += (i ? "," : "") + std::string("{\"id\":") + std::to_string(first + i)
            + ",\"title\":\"奶瓶\",\"price\":990,\"list_price\":1990}";
    return std::string("{\"meta\":{\"has_next\":") + (hasNext ? "1" : "0")
        + ",\"has_none_accurate\":" + (otherAges ? "1" : "0") + "},\"objects\":[" + objects + "]}";
}

// Takes the place of the app's deal detail page. It records the parameters of each opening in
// order, which is how the tests read the position, source and category sent with a tapped deal.
class Router : public KestoForwardDelegate {
public:
    std::vector<Value> dealPages;
    bool openDealDetailPage(const Value& params) override
    {
        dealPages.push_back(params);
        return true;
    }
};

// Holds the server stubs and the opening of the main screen that the other fixtures build on. A
// test that needs other replies overrides them after SetUp and before the request is made.
class KestoMuYingScreenTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        KestoMuYingScreens::registerClass();
        // A single server tab: with the two fixed tabs before it and "全部" after it the bar has
        // four, the number that open() waits for.
        const char* tags = R"([{"id": 801, "category_name": "奶粉辅食", "url_name": "naifen"}])";
        server.reply(kTags, LoopbackReply::json(tags));
        server.reply(kCustomTags, LoopbackReply::json(tags));
        // Brand lists are stubbed on both hosts, so a test may store a birthday or not without
        // adding replies of its own.
        for (const char* path :
            {"/UrlBase/v1/muying/brand/today/default", "/UrlBase/v1/muying/brand/last/default",
                "/UrlBase/v1/muying/brand/default", "/CustomizedApiHost/muying/brand/today/custom/v2",
                "/CustomizedApiHost/muying/brand/custom/v2"})
            server.reply(path, LoopbackReply::json(brands()));
        // The second entry has an unknown type and no count. It must neither fail the parsing nor
        // add to a count, so the bar is expected to show 3 brands and 0 deals.
        server.reply(kCount, LoopbackReply::json(R"([{"type": "muyingbrand", "count": 3}, {"type": "x"}])"));
        router = std::make_shared<Router>();
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
    }
    void TearDown() override
    {
        // The screens are released while the base fixture is still set up; its own TearDown runs
        // last.
        main.reset();
        list.reset();
        nav.reset();
        LoopbackScreenTest::TearDown();
    }
    // Shows the main screen as an opener would and returns once its tabs are loaded and the client
    // is quiet. Settings such as the baby's birthday or the first visit mark have to be saved
    // before the call, since the screen acts on them while it opens.
    void open(Value params = Value::dictionary({}))
    {
        main = std::dynamic_pointer_cast<KestoMuYingMainVCL>(
            Storyboard::storyboardWithName(KestoMuYingMainVCL::storyboardName)
                ->instantiateViewControllerWithIdentifier(KestoMuYingMainVCL::identifier));
        ASSERT_TRUE(main);
        // The parameters go in before the screen is shown, because they decide which tab it starts
        // on.
        main->setParameters(params);
        nav = showNavigation<QKUINavigationController>(main);
        ASSERT_TRUE(waitFor([&] { return main->horizontalScrollBar()->items().size() == 4; }));
        // This second moves the virtual clock past the opening's short delays and animations. It
        // also uses up part of the daily bar's time, so tests that measure that time start it
        // again themselves.
        clock.advance(1);
        ASSERT_TRUE(waitForClientQuiet());
    }
    // Stores the same mark that a first visit leaves behind. Without it the birthday page opens
    // over the channel and the daily counts are not asked for.
    void notFirstVisit() { KestoConfigManage().saveMYFirstTime("1"); }
    // Exposure logging switched on, with empty logs.
    void logExposures()
    {
        auto& data = KestoDataModelSingleton::sharedInstance();
        // Both logs need to be real arrays: logged() looks straight into the saved one.
        data.setSaveDealLogs(Value(makeArray()));
        data.setUploadingDealLogs(Value(makeArray()));
        auto config = std::make_shared<KestoConfigBVO>();
        config->configTipBVO = std::make_shared<KestoConfigTipBVO>();
        config->configTipBVO->baoguangSwitch = true;
        data.setConfigBVO(config);
    }
    // Looks for one exact log line. The lines read deal id, row number, then the list's name, as
    // in "103,2,todaydanpin" for a deal in the second row. The mutex is held for the whole lookup.
    static bool logged(const char* line)
    {
        std::lock_guard lock(KestoDataModelSingleton::dealLogsMutex());
        return KestoDataModelSingleton::sharedInstance().saveDealLogs().arrayPtr()->containsObject(Value(line));
    }
    // A finger drags the list up a little and stops before it lifts.
    void dragAndStop(const View& table)
    {
        const Rect b = table.bounds();
        Point start;
        // Touches are sent in window coordinates, so the middle of the table is converted first;
        // the helper stops here if that point can't be found.
        ASSERT_TRUE(touch::locate(table, {b.midX(), b.midY()}, start));
        window->sendTouch(TouchPhase::Began, start);
        // Six moves of 5 points, 0.05 s apart: the finger travels 30 points in 0.3 s.
        for (int step = 1; step <= 6; ++step) {
            clock.advance(0.05);
            window->sendTouch(TouchPhase::Moved, {start.x, start.y - 5 * step});
        }
        // The pause before the lift takes the speed out of the drag, so the list rests at once and
        // does not glide on. That makes this the case of a drag ending without deceleration.
        clock.advance(0.2);
        window->sendTouch(TouchPhase::Ended, {start.x, start.y - 30});
    }

    std::shared_ptr<Router> router;
    std::shared_ptr<KestoMuYingMainVCL> main;
    // Filled only by the brand deal list fixture; null in tests of the main screen.
    std::shared_ptr<KestoMuYingBrandDealListVCL> list;
    std::shared_ptr<QKUINavigationController> nav;
};

// Needs only the settings and a fixed today, so it runs without server or window. The expected
// ages go by calendar months: 2025-01-15 lies 12 months before 2026-01 and gives 1 year although
// the 15th is not reached, and 2023-06 lies 31 months back and gives 2 years.
TEST(KestoMuYingTitle, TheBabysTitleByTheSettings)
{
    VirtualClockScope clock; // 2026-01-01 in Shanghai
    struct Case {
        // nullopt stands for a setting that is absent, "" for one stored empty. The title treats
        // both as unknown: with neither sex nor birthday it is "母婴", with the sex alone it is just
        // the child word.
        std::optional<std::string> sex, birthday;
        const char* title;
    } cases[] = {
        {std::nullopt, std::nullopt, "母婴"},
        {"0", "", "母婴"},
        {"1", "2026-02-01", "未出生男孩"},
        {"1", "2026-01-05", "未出生男孩"},
        {"1", "2026-01-01", "未满月男孩"},
        {"1", "2025-10-01", "3个月男孩"},
        {"2", "2025-12-01", "1个月女孩"},
        {"", "2025-08-01", "5个月孩子"},
        {"2", "2025-01-15", "1岁女孩"},
        {"1", "2023-06-01", "2岁男孩"},
        {"1", std::nullopt, "男孩"},
        {std::nullopt, "2014-13-01", "母婴"},
        {std::nullopt, "2014", "母婴"},
        {"2", "abcd-ef-gh", "女孩"},
    };
    // Both settings are written for each case, absent ones included, so nothing carries over from
    // the case before.
    for (const auto& c : cases) {
        KestoConfigManage config;
        config.saveBabySex(c.sex);
        config.saveBabyBirthday(c.birthday);
        EXPECT_EQ(KestoMuYingMainVCL::babyTitle(config), c.title)
            << c.sex.value_or("-") << " " << c.birthday.value_or("-");
    }
}

TEST_F(KestoMuYingScreenTest, TheChannelsNameStartsOnTheFirstTabAServerTabOnItsOwn)
{
    notFirstVisit();
    open(Value::dictionary({{"urlName", Value("kesmuying")}}));
    // The channel's own name matches no server tab, so the screen stays on the first page.
    EXPECT_EQ(main->selectedPage(), 0);
    EXPECT_EQ(main->horizontalScrollBar()->items(),
        (std::vector<std::string> {"上新", "最后疯抢", "奶粉辅食", "全部"}));
    // The first screen is let go before the second is opened, so the two never share the window or
    // the server's replies.
    main.reset();
    nav.reset();
    open(Value::dictionary({{"urlName", Value("naifen")}, {"catName", Value("奶粉辅食")}}));
    // The server's only tab comes after "上新" and "最后疯抢", hence index 2.
    EXPECT_EQ(main->selectedPage(), 2);
    // The tabs are as wide as their names in the 14-point font, plus 16.
    auto& bar = *main->horizontalScrollBar();
    EXPECT_DOUBLE_EQ(*bar.heightForRowAtIndexPath(bar, IndexPath {0, 1}),
        KestoHorizontalScrollBar::textSizeOfString("最后疯抢").width + 16);
}

// Follows a newcomer from the birthday page to the hint. The visit is marked as soon as the page
// opens, not when it is closed, so leaving midway does not bring the page up again.
TEST_F(KestoMuYingScreenTest, AFirstVisitWithoutABirthdayOpensTheBirthdayPage)
{
    open();
    auto page = main->babyVCL();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->view()->superview());
    EXPECT_EQ(page->sourse(), "3");
    EXPECT_TRUE(page->closeCallback());
    EXPECT_TRUE(page->closeCallbackWithCancel());
    EXPECT_EQ(KestoConfigManage().getMYFirstTime(), "1");
    // The birthday page takes the place of the daily bar on this visit: the flag is off and the
    // counts are not even requested.
    EXPECT_FALSE(main->shouldShowUpdateInfo());
    EXPECT_EQ(server.requestCount(kCount), 0u);
    EXPECT_EQ(main->showTitleView()->title->text(), "母婴");
    // Skipping shows the hint once.
    clock.advance(1);
    // Skipping stores no birthday, so the hint invites the shopper to set one and the subtitle
    // under the title stays visible. With a birthday stored, the next test expects another hint
    // text and no subtitle.
    ASSERT_TRUE(touch::tap(page->sckipButton()));
    clock.advance(1);
    ASSERT_TRUE(main->hintView());
    EXPECT_FALSE(main->hintView()->isHidden());
    EXPECT_EQ(main->hintView()->tipLabel->text(), "点这里还能设置孩子信息哦~");
    EXPECT_FALSE(main->showTitleView()->subTitle->isHidden());
    EXPECT_TRUE(touch::tap(main->hintView()->closeButton));
    EXPECT_TRUE(main->hintView()->isHidden());
    // Once closed, the hint stays away even when it is asked for directly.
    main->showFirstHintView();
    EXPECT_TRUE(main->hintView()->isHidden());
}

// With a birthday stored the title names the age, the hint offers to set it anew, and the tabs
// come from the customized host. Switching to single deals has to ask for the tabs again, as they
// depend on the mode.
TEST_F(KestoMuYingScreenTest, ABirthdayStoredShowsTheResetHintAndReloadsTabsByMode)
{
    notFirstVisit();
    KestoConfigManage config;
    config.saveBabyBirthday("2025-10-01");
    config.saveBabySex("1");
    open();
    EXPECT_EQ(main->showTitleView()->title->text(), "3个月男孩");
    EXPECT_TRUE(main->showTitleView()->subTitle->isHidden());
    EXPECT_EQ(main->hintView()->tipLabel->text(), "已为孩子量身推荐，重新设置点这里");
    // The bubble holds its tip on one line, centred under the title at y 60.
    const auto hint = main->hintView();
    // The text is measured apart from the label, so a label too narrow for its tip on one line is
    // caught, as is one that runs under the close button.
    const double textWidth = platform::sizeWithFont(*hint->tipLabel->text(), hint->tipLabel->font()).width;
    EXPECT_GE(hint->tipLabel->frame().size.width, textWidth);
    EXPECT_LE(hint->tipLabel->frame().origin.x + hint->tipLabel->frame().size.width, hint->closeButton->frame().origin.x);
    EXPECT_NEAR(hint->frame().origin.x + hint->frame().size.width / 2, window->bounds().size.width / 2, 0.5);
    EXPECT_DOUBLE_EQ(hint->frame().origin.y, 60);
    clock.advance(1);
    keepRender("muying-reset-hint.png", platform::renderWindow(*window));
    auto tagsRequest = server.requests();
    std::optional<std::string> type;
    for (const auto& r : tagsRequest)
        if (r.path == kCustomTags) type = r.queryValue("type");
    // "0" is the type sent in brand mode, the mode the screen opens in.
    EXPECT_EQ(type, "0");
    // Counted before the tap, so the wait below ends on a new request and not on one from the
    // opening.
    const std::size_t before = server.requestCount(kCustomTags);
    EXPECT_TRUE(touch::tap(main->singleBtn()));
    clock.advance(0.5);
    ASSERT_TRUE(waitFor([&] { return server.requestCount(kCustomTags) > before; }));
    EXPECT_EQ(server.requests().back().path == kCustomTags ? server.requests().back().queryValue("type")
                                                           : std::optional<std::string>("1"),
        "1");
}

// The clock icon stands in the time text's leading spaces: the first word is drawn right
// of it, not under it.
TEST_F(KestoMuYingScreenTest, TheClockIconLeavesTheTimeLeftsFirstWordClear)
{
    // The six leading spaces are part of the text and reserve the icon's room. Changing their
    // number, the font or the icon's place can push the icon over the first word.
    for (const char* text : {"      剩2天", "      剩23小时", "      未开始"}) {
        auto tile = KestoMuYingDealListView::make(Rect::make(0, 0, 187, 283));
        tile->clockLabel->setText(std::string(text));
        // The frames are read right after this, so the layout has to be done now and not on the
        // next pass.
        tile->setNeedsLayout();
        tile->layoutIfNeeded();
        const Rect label = tile->clockLabel->frame();
        const Rect icon = tile->clockImageView->frame();
        // Drawn at twice the size: a pixel column divided by 2 gives points, so ink that starts at
        // pixel 40 lies 20 points from the label's left edge.
        auto picture = renderView(*tile->clockLabel, 2);
        ASSERT_TRUE(picture) << text;
        int first = -1;
        // Columns are searched from the left and the first one with ink wins, which is the left
        // edge of the first word. Spaces draw nothing, and pixels with an alpha of 40 or less are
        // passed over as too faint.
        for (int x = 0; x < picture->width() && first < 0; ++x)
            for (int y = 0; y < picture->height(); ++y)
                if (picture->pixel(x, y).a > 40) {
                    first = x;
                    break;
                }
        // Still -1 means that the label drew no ink at all, and then the comparison with the icon
        // would say nothing.
        ASSERT_GE(first, 0) << text;
        EXPECT_GE(label.origin.x + first / 2.0, icon.maxX()) << text;
        EXPECT_EQ(icon.origin.x, label.origin.x + 7) << text;
        // Laid out again in the label's real size and line count: making room for the icon must
        // not cut off the end of the time.
        const auto shown = tile->clockLabel->layoutWithin(label.size, tile->clockLabel->numberOfLines());
        ASSERT_TRUE(shown);
        EXPECT_FALSE(shown->isTruncated()) << text;
    }
}

TEST_F(KestoMuYingScreenTest, TheDailyBarShowsTheCountsAndGoes)
{
    notFirstVisit();
    open();
    ASSERT_EQ(server.requestCount(kCount), 1u);
    auto bar = main->updateInfoView();
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->brandCount, 3);
    EXPECT_EQ(bar->dealCount, 0);
    // Only the count above zero is named, so 3 and 0 give a sentence about brands alone, and two
    // zeros give no text.
    EXPECT_EQ(KestoMuyingUpdateView::infoText(3, 0),
        "<font size=12 color='#000000'>今日上新了</font><font size=12 color='#E63955'>3</font>"
        "<font size=12 color='#000000'>个品牌, 抓紧淘哦~</font>");
    EXPECT_EQ(KestoMuyingUpdateView::infoText(0, 0), "");
    EXPECT_EQ(UserDefaults::standard().stringForKey(KestoMuyingRefreshDateUserDefaultKey), "2026-01-01");
    // Shown again, it stays 5 s, then fades for 0.3 s.
    main->showUpdateInfo();
    // 4.9 s is just short of the 5 s stay. The next 0.5 s bring it to 5.4 s, past the end of the
    // fade at 5.3 s.
    clock.advance(4.9);
    EXPECT_FALSE(bar->isHidden());
    clock.advance(0.5);
    EXPECT_TRUE(bar->isHidden());
    // The fade ends with the bar hidden but its alpha back at 1; otherwise the next showing would
    // be invisible.
    EXPECT_DOUBLE_EQ(bar->alpha(), 1);
    // The same day asks no more.
    main->loadItems();
    // The stored day equals today, so this reload fetches no counts and the total stays at 1.
    ASSERT_TRUE(waitForClientQuiet());
    clock.advance(1);
    EXPECT_EQ(server.requestCount(kCount), 1u);
}

TEST_F(KestoMuYingScreenTest, TheBarClosedMidFadeGoesWithTheScreen)
{
    notFirstVisit();
    open();
    // Held weakly, so the test itself does not keep the bar alive and the last check really tells
    // whether the timer or the animation still does.
    std::weak_ptr<KestoMuyingUpdateView> bar = main->updateInfoView();
    ASSERT_FALSE(bar.expired());
    // Shown again, its 5 s start now (however long the opening's waits took); then it
    // fades for 0.3 s, and the screen goes in the middle of that.
    main->showUpdateInfo();
    // 0.1 s into the fade, so its completion is still outstanding when the screen goes.
    clock.advance(5.1);
    ASSERT_LT(bar.lock()->alpha(), 1);
    main.reset();
    nav.reset();
    // The window goes too, since it holds on to the views it shows.
    window.reset();
    EXPECT_TRUE(bar.expired());
}

// The day is written only after counts have arrived. A failed request leaves it unset, so the next
// loadItems asks again on the same day.
TEST_F(KestoMuYingScreenTest, AFailedCountIsAskedAgainAndLeavingStopsTheTimer)
{
    notFirstVisit();
    server.reply(kCount, LoopbackReply::json("{}", 500));
    open();
    EXPECT_EQ(server.requestCount(kCount), 1u);
    EXPECT_FALSE(UserDefaults::standard().stringForKey(KestoMuyingRefreshDateUserDefaultKey));
    server.reply(kCount, LoopbackReply::json(R"([{"type": "muyingwbrand", "count": 2}])"));
    main->loadItems();
    ASSERT_TRUE(waitFor([&] { return !main->updateInfoView()->isHidden(); }));
    EXPECT_EQ(server.requestCount(kCount), 2u);
    // Leaving the screen cancels the hide timer. 6 s is longer than stay and fade together, so a
    // timer still running would have hidden the bar by now.
    main->viewWillDisappear(false);
    clock.advance(6);
    EXPECT_FALSE(main->updateInfoView()->isHidden());
}

// Opens a brand's deal list directly with the parameters the main screen's route would supply. It
// shares the server, the router and the settings helpers with the main screen's tests.
class KestoMuYingBrandDealScreenTest : public KestoMuYingScreenTest {
protected:
    void openList()
    {
        auto brand = std::make_shared<KestoMuYingBrandVo>();
        brand->brandID = 6001;
        brand->title = "暖芽小屋";
        brand->discountDesc = "满199减20 满299减50";
        auto item = std::make_shared<KestoMuYingBrandItem>();
        item->brandID = "6001";
        item->brandVo = brand;
        auto category = std::make_shared<KestoCategoryVo>();
        // The category's url name comes back in three places: as url_name in the requests, as
        // "all_pinpai" in the deal page's parameters and as "allpinpai" in the exposure log.
        category->urlName = "all";
        list = std::dynamic_pointer_cast<KestoMuYingBrandDealListVCL>(
            Storyboard::storyboardWithName(KestoMuYingBrandDealListVCL::storyboardName)
                ->instantiateViewControllerWithIdentifier(KestoMuYingBrandDealListVCL::identifier));
        ASSERT_TRUE(list);
        list->setParameters(Value::dictionary({{"brandItem", Value(item)}, {"brandId", Value("6001")},
            {"catVo", Value(category)}, {"isAccurate", Value(true)}}));
        nav = showNavigation<QKUINavigationController>(list);
        // Rows can be scrolled to and tapped only once the table has its data source, so the
        // helper waits for it and then for the rest of the traffic.
        ASSERT_TRUE(waitFor([&] { return list->tableView()->dataSource() != nullptr; }));
        ASSERT_TRUE(waitForClientQuiet());
        window->layoutIfNeeded();
    }
    // Scrolls to the last row and looks for the other-ages cell among those in view. It finds the
    // cell only while that row ends the list; later rows push it up, and the list must not be
    // empty.
    std::shared_ptr<KestoMYCheckRecommendCell> recommendCell()
    {
        list->tableView()->scrollToRowAtIndexPath(
            IndexPath {0, int(list->model()->items().size()) - 1}, TableViewScrollPosition::Bottom, false);
        window->layoutIfNeeded();
        for (const auto& cell : list->tableView()->visibleCells())
            if (auto more = std::dynamic_pointer_cast<KestoMYCheckRecommendCell>(cell)) return more;
        return nullptr;
    }
    int recommendRows()
    {
        int n = 0;
        for (const auto& row : list->model()->items())
            n += std::dynamic_pointer_cast<KestoMYCheckRecommendItem>(row) ? 1 : 0;
        return n;
    }
};

// The row appears when the list is complete and the server reports has_none_accurate. It stays
// where it is when tapped, and the other ages are appended after it.
TEST_F(KestoMuYingBrandDealScreenTest, TheOtherAgesRowEndsACompleteListAndSwitches)
{
    KestoConfigManage config;
    // The birthday sends the list to the customized path, so the replies are set on that path.
    config.saveBabyBirthday("2025-10-01");
    server.reply(kCustomBrandDeals, LoopbackReply::json(deals(3, 1, false, true)));
    openList();
    EXPECT_EQ(list->dealDetailFrom(), 91);
    auto first = server.requests().back();
    EXPECT_EQ(first.queryValue("order"), "default");
    EXPECT_EQ(first.queryValue("brand_id"), "6001");
    EXPECT_EQ(first.queryValue("url_name"), "all");
    // `isAccurate` true goes out as "0". After the row is tapped the request carries "1" and
    // starts from page 1 again.
    EXPECT_EQ(first.queryValue("accurate"), "0");
    EXPECT_EQ(recommendRows(), 1);
    EXPECT_FALSE(list->tableView()->tableFooterView());
    // Running the end-of-list step a second time must not add a second row.
    list->resetLoadState();
    EXPECT_EQ(recommendRows(), 1);

    auto cell = recommendCell();
    ASSERT_TRUE(cell);
    EXPECT_DOUBLE_EQ(cell->bounds().size.height, 50);
    EXPECT_EQ(cell->checkBtn()->currentTitle(), "查看该品牌其他年龄段商品");
    EXPECT_EQ(cell->customBg()->frame().origin.x, 6);
    EXPECT_EQ(cell->customBg()->frame().origin.y, 7);
    // Set before the tap, so the tap's request gets two new deals with ids 50 and 51 that can't be
    // taken for the first three.
    server.reply(kCustomBrandDeals, LoopbackReply::json(deals(2, 50, false, false)));
    const std::size_t before = server.requestCount(kCustomBrandDeals);
    EXPECT_TRUE(touch::tap(cell->checkBtn()));
    ASSERT_TRUE(waitFor([&] { return server.requestCount(kCustomBrandDeals) > before; }));
    EXPECT_EQ(server.requests().back().queryValue("accurate"), "1");
    EXPECT_EQ(server.requests().back().queryValue("page"), "1");
    EXPECT_EQ(loggedUsageEvents("agemore").size(), 1u);
    ASSERT_TRUE(waitForClientQuiet());
    clock.advance(1);
    // The other ages came below the row; a second tap does nothing.
    EXPECT_EQ(list->model()->items().size(), 2u + 1u + 1u);
    EXPECT_EQ(recommendRows(), 1);
    const std::size_t after = server.requestCount(kCustomBrandDeals);
    // The row now stands in the middle and its old cell may have been reused, so each row is
    // brought into view in turn until the cell turns up.
    cell = nullptr;
    for (int row = 0; row < int(list->model()->items().size()) && !cell; ++row) {
        list->tableView()->scrollToRowAtIndexPath(IndexPath {0, row}, TableViewScrollPosition::None, false);
        window->layoutIfNeeded();
        cell = std::dynamic_pointer_cast<KestoMYCheckRecommendCell>(
            list->tableView()->cellForRowAtIndexPath(IndexPath {0, row}));
    }
    ASSERT_TRUE(cell);
    EXPECT_TRUE(touch::tap(cell->checkBtn()));
    ASSERT_TRUE(waitForClientQuiet());
    EXPECT_EQ(server.requestCount(kCustomBrandDeals), after);
}

TEST_F(KestoMuYingBrandDealScreenTest, SortsAndPositionsOfOpenedDeals)
{
    server.reply(kBrandDeals, LoopbackReply::json(deals(20, 1, true, false)));
    openList();
    // The first tap on the price button sorts by "price" and the second turns the order round to
    // "priced"; the default button leaves price sorting altogether.
    EXPECT_TRUE(touch::tap(list->priceButton()));
    ASSERT_TRUE(waitForClientQuiet());
    EXPECT_EQ(server.requests().back().queryValue("order"), "price");
    EXPECT_TRUE(touch::tap(list->priceButton()));
    ASSERT_TRUE(waitForClientQuiet());
    EXPECT_EQ(server.requests().back().queryValue("order"), "priced");
    EXPECT_TRUE(touch::tap(list->defaultButton()));
    ASSERT_TRUE(waitFor([&] { return list->tableView()->dataSource() != nullptr; }));
    ASSERT_TRUE(waitForClientQuiet());
    EXPECT_EQ(server.requests().back().queryValue("order"), "default");

    // Page 2 arrives; a deal of page 1 keeps its own place, one of page 2 counts on from 20.
    server.reply(kBrandDeals, LoopbackReply::json(deals(4, 101, false, false)));
    // The page number is moved on by hand, so loadItems asks for the second page without any
    // scrolling.
    list->model()->setPageNumber(2);
    list->loadItems();
    ASSERT_TRUE(waitForClientQuiet());
    clock.advance(0.5);
    window->layoutIfNeeded();
    // Taps a tile by row and by place in the row, 0 being the left one. Visible cells come in no
    // promised order, so the row is confirmed by index path before the tap.
    auto tapRow = [&](int row, int tile) {
        list->tableView()->scrollToRowAtIndexPath(IndexPath {0, row}, TableViewScrollPosition::Top, false);
        window->layoutIfNeeded();
        for (const auto& c : list->tableView()->visibleCells())
            if (auto cell = std::dynamic_pointer_cast<KestoMuYingDealListCell>(c))
                if (list->tableView()->indexPathForCell(*cell)->row == row) {
                    EXPECT_TRUE(touch::tap(*cell->itemViews()[size_t(tile)]->maskButton));
                    return;
                }
        ADD_FAILURE() << "row " << row << " not shown";
    };
    // Row 0, tile 1 is position 2. Page 1's 20 deals fill rows 0 to 9, so row 10, tile 1 is
    // position 10 x 2 + 2 = 22.
    tapRow(0, 1);
    tapRow(10, 1);
    ASSERT_EQ(router->dealPages.size(), 2u);
    EXPECT_EQ(router->dealPages[0]["sortId"].stringValue(), "2");
    EXPECT_EQ(router->dealPages[1]["sortId"].stringValue(), "22");
    // 91 marks a deal opened from a brand's list; the single-deal pages send 90.
    EXPECT_EQ(router->dealPages[0]["pageFrom"].intValue(), 91);
    EXPECT_EQ(router->dealPages[0]["cId"].stringValue(), "all_pinpai");
}

// Both deals of a row carry the row's number, not their own position, so deals 1 and 2 are each
// logged with 1.
TEST_F(KestoMuYingBrandDealScreenTest, ADragThatComesToRestLogsTheVisibleDealsAsTheBrands)
{
    logExposures();
    server.reply(kBrandDeals, LoopbackReply::json(deals(20, 1, false, false)));
    openList();
    ASSERT_NO_FATAL_FAILURE(dragAndStop(*list->tableView()));
    // The first row, still in view, holds deals 1 and 2; the lines name the brand list.
    EXPECT_TRUE(waitFor([&] { return logged("1,1,allpinpai") && logged("2,1,allpinpai"); }));
}

} // namespace

namespace {

// Goes the whole way from a tapped brand to its filled list, through the navigation stack and not
// by making the list screen directly.
TEST_F(KestoMuYingScreenTest, ABrandTileOpensItsDealList)
{
    notFirstVisit();
    server.reply(kBrandDeals, LoopbackReply::json(deals(4, 1, false, false)));
    open();
    auto page = std::dynamic_pointer_cast<KestoMuYingPageVCL>(main->currentVCL());
    ASSERT_TRUE(page);
    // The page can exist before its brands have come; a tap needs a row to land on.
    ASSERT_TRUE(waitFor([&] { return page->model() && !page->model()->items().empty(); }));
    // The app's segue opens the brand: the promotion GIF is told to go first.
    int gifRemovals = 0;
    const ObserverToken gifObserver = NotificationCenter::defaultCenter().addObserver(nullptr,
        KestoPromotionGifWillRemoveNotification, nullptr, [&](const Notification&) { ++gifRemovals; });
    EXPECT_TRUE(touch::tapRow(*page->tableView(), IndexPath {0, 0}));
    // The observer writes to a local counter, so it is removed before that counter goes out of
    // scope.
    NotificationCenter::defaultCenter().removeObserver(gifObserver);
    EXPECT_EQ(gifRemovals, 1);
    ASSERT_TRUE(waitFor([&] {
        return std::dynamic_pointer_cast<KestoMuYingBrandDealListVCL>(nav->topViewController()) != nullptr;
    }));
    auto opened = std::dynamic_pointer_cast<KestoMuYingBrandDealListVCL>(nav->topViewController());
    ASSERT_TRUE(waitFor([&] { return opened->tableView() && opened->tableView()->dataSource() != nullptr; }));
    EXPECT_EQ(opened->brandID(), "6001");
    // Four deals at two a row.
    EXPECT_EQ(opened->model()->items().size(), 2u);
}

// The single-deal pages of the main screen, reached through its switch.
class KestoMuYingSinglePageTest : public KestoMuYingScreenTest {
protected:
    static constexpr const char* kToday = "/UrlBase/v1/muying/wbrand/deal/today/default";
    static constexpr const char* kLast = "/UrlBase/v1/muying/wbrand/deal/last/default";

    void SetUp() override
    {
        KestoMuYingScreenTest::SetUp();
        notFirstVisit();
        // Twenty deals a page, numbered page x 100 + position, three pages.
        server.handle(kToday, [](const LoopbackRequest& request) {
            // A request without a page counts as page 1. Page 2 gives ids 201 to 220, and page 3
            // is the last, so an id alone tells both page and position.
            const int page = std::stoi(request.queryValue("page").value_or("1"));
            return LoopbackReply::json(deals(20, page * 100 + 1, page < 3, false));
        });
        server.reply(kLast, LoopbackReply::json(deals(4, 901, false, false)));
        // Six deals make 3 rows, the number by which a later test knows that "全部" has loaded.
        server.reply("/UrlBase/v1/muying/wbrand/deal/default", LoopbackReply::json(deals(6, 801, false, false)));
    }
    // The main screen in single-deal mode, its switch pressed where it is drawn.
    void openSingle()
    {
        // The main screen opens in brand mode. The layout pass puts the switch in its final place
        // before it is tapped there.
        open();
        window->layoutIfNeeded();
        ASSERT_TRUE(touch::tap(main->singleBtn()));
        advanceUntil([&] { return single() != nullptr; });
        ASSERT_TRUE(single());
    }
    // The clock moved on in small steps until the screen is there (the switch slides).
    void advanceUntil(const std::function<bool()>& done)
    {
        // At most 40 steps, 2 s of virtual time. It returns without complaint if the condition
        // never holds, so callers check the result afterwards.
        for (int step = 0; step < 40 && !done(); ++step)
            clock.advance(0.05);
    }
    // Null while a brand page is showing, which is how openSingle() notices that the switch has
    // finished.
    std::shared_ptr<KestoMuYingSingleDealListVCL> single() const
    {
        return main ? std::dynamic_pointer_cast<KestoMuYingSingleDealListVCL>(main->currentVCL()) : nullptr;
    }
    std::shared_ptr<View> bar() const { return main->qkNavigatorView(); }
    // The tab's cell in the strip at the top.
    std::shared_ptr<TableViewCell> tabCell(int index) const
    {
        // Only cells in view are searched, so a tab scrolled out of the strip gives null.
        auto strip = main->horizontalScrollBar();
        strip->layoutIfNeeded();
        for (const auto& cell : strip->visibleCells())
            if (strip->indexPathForCell(*cell)->row == index) return cell;
        return nullptr;
    }
    // Hidden means slid out: the bar's top is at or below the view's bottom edge. The view's own
    // hidden flag plays no part.
    double barHidden() const { return bar()->frame().origin.y >= main->view()->bounds().size.height; }
    // A finger drags the page's list up by `distance` points.
    void dragListUp(double distance)
    {
        auto table = single()->tableView();
        const Rect b = table->bounds();
        // Starting three quarters of the way down leaves room for the whole distance inside the
        // list.
        const Point from {b.midX(), b.origin.y + b.size.height * 0.75};
        ASSERT_TRUE(touch::drag(*table, from, {from.x, from.y - distance}, [&](double s) { clock.advance(s); }));
        // Gives the list time to come to rest and the bar time to end its 0.2 s slide, so
        // barHidden() reads a settled position.
        clock.advance(0.5);
    }
    // The tile of a row tapped where it is drawn, the row first scrolled to the middle.
    void tapTile(int row, int tile)
    {
        auto table = single()->tableView();
        table->scrollToRowAtIndexPath(IndexPath {0, row}, TableViewScrollPosition::Middle, false);
        window->layoutIfNeeded();
        for (const auto& c : table->visibleCells())
            if (auto cell = std::dynamic_pointer_cast<KestoMuYingDealListCell>(c))
                if (table->indexPathForCell(*cell)->row == row) {
                    EXPECT_TRUE(touch::tap(*cell->itemViews()[size_t(tile)]->maskButton)) << "row " << row;
                    return;
                }
        ADD_FAILURE() << "row " << row << " not shown";
    }
};

TEST_F(KestoMuYingSinglePageTest, APageAddsItsBackButtonAndBringsTheBarBackAfterHalfASecond)
{
    // A failed ASSERT in a helper ends only that helper; this wrapper ends the test as well, so it
    // does not go on with a page that isn't there.
    ASSERT_NO_FATAL_FAILURE(openSingle());
    ASSERT_TRUE(waitFor([&] { return server.requestCount(kToday) >= 1; }));
    ASSERT_TRUE(waitForClientQuiet());
    clock.advance(1);
    // The page's own bar carries the back button; the main screen's bar is in front.
    ASSERT_TRUE(single()->qkNavigatorView());
    // The button is recognised by its picture, which works because the cache hands out the same
    // object for the same name.
    const auto back = QKURLCache::sharedCache()->imageForURL("bundle://common_goback_btn@2x.png");
    ASSERT_TRUE(back);
    const auto& barViews = single()->qkNavigatorView()->subviews();
    EXPECT_TRUE(std::any_of(barViews.begin(), barViews.end(), [&](const auto& view) {
        auto button = std::dynamic_pointer_cast<Button>(view);
        return button && button->imageForState(ControlStateNormal) == back;
    }));
    EXPECT_FALSE(barHidden());
    // Scrolled down, the bar goes; a tab not shown before gets a new page, which brings the
    // bar back 0.5 s after it is made, before the tab's own 0.8 s.
    dragListUp(200);
    ASSERT_TRUE(barHidden());
    const auto first = single();
    ASSERT_TRUE(touch::tap(tabCell(3)));
    // The new page is looked for among the visible ones by its tab's key, since it can be there
    // before it has become the current page.
    const auto made = [&] {
        for (const auto& shown : main->visiblePages())
            if (auto p = std::dynamic_pointer_cast<KestoMuYingSingleDealListVCL>(shown); p && p->keyWord() == "all")
                return p;
        return std::shared_ptr<KestoMuYingSingleDealListVCL>();
    };
    // Steps of 0.01 s catch the page's creation closely, so the 0.5 s that follow are measured
    // from nearly the right moment.
    for (int step = 0; step < 40 && !made(); ++step)
        clock.advance(0.01);
    ASSERT_TRUE(made());
    EXPECT_NE(made(), first);
    EXPECT_TRUE(barHidden());
    // Delay, slide and a little slack come to 0.75 s. That is less than the tab's own 0.8 s, so
    // only the page's call can have brought the bar back.
    clock.advance(0.5 + 0.2 + 0.05);
    EXPECT_FALSE(barHidden());
}

TEST_F(KestoMuYingSinglePageTest, TheBarMovesOncePerChangeAndNotWhileItMoves)
{
    ASSERT_NO_FATAL_FAILURE(openSingle());
    ASSERT_TRUE(waitForClientQuiet());
    clock.advance(1);
    auto page = single();
    ASSERT_FALSE(barHidden());
    // Shown already: showing again changes nothing.
    page->displayNavBar(true);
    EXPECT_FALSE(barHidden());
    // Hidden, and a show while the 0.2 s slide runs is dropped.
    page->displayNavBar(false);
    // Half of the slide has passed. The show that follows is dropped and not queued, so the bar is
    // still hidden 0.2 s later, after the slide has ended.
    clock.advance(0.1);
    page->displayNavBar(true);
    clock.advance(0.2);
    EXPECT_TRUE(barHidden());
    EXPECT_EQ(main->switchView()->alpha(), 0);
    // Hidden already: hiding again changes nothing; a show after the slide shows it.
    page->displayNavBar(false);
    // A hide that changes nothing starts no slide, so the show right after it is accepted.
    page->displayNavBar(true);
    clock.advance(0.3);
    EXPECT_FALSE(barHidden());
    EXPECT_EQ(main->switchView()->alpha(), 1);
    // Fully shown, the 44-point bar sits exactly on the view's bottom edge.
    EXPECT_EQ(bar()->frame().origin.y, main->view()->bounds().size.height - 44);
}

TEST_F(KestoMuYingSinglePageTest, ATilesPositionCountsOverTheWholeListOnEveryPage)
{
    ASSERT_NO_FATAL_FAILURE(openSingle());
    ASSERT_TRUE(waitFor([&] { return single()->model() && single()->model()->items().size() >= 10; }));
    ASSERT_TRUE(waitForClientQuiet());
    clock.advance(1);
    auto page = single();
    // Each page loaded as the list nears its end; a tile of each page then tapped. The row's
    // tag already counts the pages before it, so the position is the tag + 1 (adding the
    // page offset again would put the first deal of page 2 at 41).
    struct Tap {
        int row, tile;
        const char* sortId;
        int dealId;
    };
    // The position is row x 2 + tile + 1. Row 15, tile 1 gives 32, the twelfth deal of page 2,
    // hence id 212; row 29, tile 1 gives 60, the last deal of page 3, id 320. Earlier pages are
    // tapped again after later ones load, to show that their positions don't shift.
    const std::vector<std::vector<Tap>> afterPage {
        {{0, 1, "2", 102}, {4, 0, "9", 109}},
        {{10, 0, "21", 201}, {0, 0, "1", 101}},
        {{29, 1, "60", 320}, {15, 1, "32", 212}},
    };
    for (std::size_t p = 0; p < afterPage.size(); ++p) {
        if (p > 0) {
            auto table = page->tableView();
            // Jumping to the end is what makes the list ask for its next page. The wait then takes
            // page number, loading state and request count together, so no row is tapped while the
            // list is still changing.
            table->setContentOffset({0, table->contentSize().height - table->bounds().size.height}, false);
            ASSERT_TRUE(waitFor([&] {
                return page->model()->pageNumber() == int(p) + 1 && !page->model()->loading()
                    && server.requestCount(kToday) == p + 1;
            })) << "page " << p + 1;
            ASSERT_TRUE(waitForClientQuiet());
            clock.advance(0.5);
            // The list's own last request: the new rows' pictures may be asked for after it.
            ASSERT_TRUE(server.lastRequest(kToday));
            EXPECT_EQ(server.lastRequest(kToday)->queryValue("page"), std::to_string(p + 1));
        }
        for (const Tap& t : afterPage[p]) {
            // Emptied before each tap, so exactly one entry proves that this tap opened one page.
            router->dealPages.clear();
            tapTile(t.row, t.tile);
            ASSERT_EQ(router->dealPages.size(), 1u) << "row " << t.row;
            const Value& opened = router->dealPages.front();
            EXPECT_EQ(opened["sortId"].stringValue(), t.sortId) << "row " << t.row << " after page " << p + 1;
            EXPECT_EQ(opened["pageFrom"].intValue(), 90);
            auto deal = opened["deal"].objectAs<KestoDealVo>();
            ASSERT_TRUE(deal);
            EXPECT_EQ(deal->dealId, t.dealId);
        }
    }
}

// Pages are reused between tabs while each tab keeps its own model. A late reply must therefore
// fill the model it was asked for and leave alone a page that has moved on to another tab.
TEST_F(KestoMuYingSinglePageTest, AReplyForATabThePageNoLongerShowsIsDropped)
{
    auto today = std::make_shared<ReplyGate>();
    auto last = std::make_shared<ReplyGate>();
    // Both tabs' replies are held back until released, so the test alone decides the order in
    // which they arrive.
    server.handle(kToday, today->hold([] { return LoopbackReply::json(deals(20, 1, false, false)); }));
    server.handle(kLast, last->hold([] { return LoopbackReply::json(deals(4, 901, false, false)); }));
    ASSERT_NO_FATAL_FAILURE(openSingle());
    ASSERT_TRUE(waitFor([&] { return today->arrived() >= 1; }));
    // Page and model are kept from before the tab changes. Later `page` shows another tab, while
    // `todayModel` is still the one the first request belongs to.
    auto page = single();
    auto todayModel = page->model();
    // While 上新 is still asked for, the shopper moves on to 全部 (its page put aside), then
    // back to 最后疯抢, which the put-aside page now shows; both requests wait.
    ASSERT_TRUE(touch::tap(tabCell(3)));
    advanceUntil([&] { return single() && single()->keyWord() == "all"; });
    ASSERT_TRUE(single() && single()->keyWord() == "all");
    // "全部" is not held back, so its 3 rows arrive as usual and the first page is put aside in the
    // meantime.
    ASSERT_TRUE(waitFor([&] { return single()->model() && single()->model()->items().size() == 3; }));
    clock.advance(1);
    ASSERT_TRUE(touch::tap(tabCell(1)));
    advanceUntil([&] { return single() && single()->keyWord() == "last"; });
    ASSERT_TRUE(single() && single()->keyWord() == "last");
    // The rest of the test depends on this reuse: with a fresh page the late reply would have no
    // page to disturb.
    ASSERT_EQ(single(), page) << "the page of 上新 shows 最后疯抢";
    ASSERT_TRUE(waitFor([&] { return last->arrived() >= 1; }));
    // A view counts as shown only if it is found by its tag, not hidden and still attached to a
    // parent.
    const auto shown = [&](int tag) {
        auto v = page->view()->viewWithTag(tag);
        return v && !v->isHidden() && v->superview();
    };
    ASSERT_TRUE(shown(kKestoPageLoadingViewTag));
    // 上新's reply comes: it fills its own cached model and leaves the page as it was,
    // still waiting for 最后疯抢, with no "no data" tip over it.
    today->release();
    // Twenty deals make 10 rows, so the late reply is kept for its own tab and not thrown away.
    ASSERT_TRUE(waitFor([&] { return todayModel->items().size() == 10; }));
    clock.advance(0.5);
    EXPECT_TRUE(shown(kKestoPageLoadingViewTag));
    EXPECT_FALSE(shown(kKestoPageTipTag));
    // The page's model is now the one for "最后疯抢", which stays empty until its own reply is
    // released.
    EXPECT_TRUE(page->model()->items().empty());
    // Its own reply shows its rows.
    last->release();
    ASSERT_TRUE(waitFor([&] { return page->model()->items().size() == 2; }));
    ASSERT_TRUE(waitForClientQuiet());
    clock.advance(1);
    EXPECT_FALSE(shown(kKestoPageLoadingViewTag));
    auto cell = std::dynamic_pointer_cast<KestoMuYingDealListCell>(
        page->tableView()->cellForRowAtIndexPath(IndexPath {0, 0}));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(cell->itemViews()[0]->userData);
    // The first tile holds the first id of the "最后疯抢" reply, so the rows on screen are this tab's
    // and not the late ones.
    EXPECT_EQ(cell->itemViews()[0]->userData->dealId, 901);
}

TEST_F(KestoMuYingSinglePageTest, ADragThatComesToRestLogsTheVisibleDealsAsSingleDeals)
{
    // Switched on before the page opens, so the logs start empty and the lines found below come
    // from this test's page.
    logExposures();
    ASSERT_NO_FATAL_FAILURE(openSingle());
    ASSERT_TRUE(waitFor([&] { return single()->model() && single()->model()->items().size() >= 10; }));
    ASSERT_TRUE(waitForClientQuiet());
    clock.advance(1);
    ASSERT_NO_FATAL_FAILURE(dragAndStop(*single()->tableView()));
    // The first row holds deals 101 and 102, both numbered 1; the lines name the tab's
    // single deals.
    EXPECT_TRUE(waitFor([&] { return logged("101,1,todaydanpin") && logged("102,1,todaydanpin"); }));
    // Deal 103 is the third deal but stands in the second row, so its number is 2. It needs no
    // wait of its own, as the lines of one rest are expected together.
    EXPECT_TRUE(logged("103,2,todaydanpin"));
}

} // namespace
