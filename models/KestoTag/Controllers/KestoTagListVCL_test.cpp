// The category deal list inside its slide menu against a real HTTP server: the
// mother-and-baby birthday row and the table header it shares with the banners, the
// birthday page's return, and pictures of the drop-down and the quick filter.
#include "models/KestoTag/Controllers/KestoTagListVCL.h"

#include "models/KestoCore/KestoCore/BabyBirthday/KestoPersonalBirthdayVCL.h"

#include <gtest/gtest.h>

#include "framework/Network/QKHostSettings.h"
#include "framework/Network/QKNetworkApiAdapter.h"
#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "models/KestoCore/KestoCore/BabyBirthday/KestoPersonalBirthdayVCL.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoHomeBannerView.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoTag/Components/FilterBar/QKVFilterBar.h"
#include "models/KestoTag/Components/FilterBar/QKVFilterItemButton.h"
#include "models/KestoTag/Components/FilterList/KestoQuickFilterList.h"
#include "models/KestoTag/Components/FilterList/QKVFilterList.h"
#include "models/KestoTag/Components/FilterList/QKVFilterListRightController.h"
#include "models/KestoTag/Components/FilterList/QKVFilterListView.h"
#include "models/KestoTag/Components/QKVMenuController.h"
#include "models/KestoTag/Controllers/KestoTagListOpener.h"
#include "models/KestoTag/Views/KestoTaglistSortView.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Quiet.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/TestImages.h"
#include "tests/support/Touch.h"
#include "tests/support/UsageEvents.h"

namespace {

using platform::Value;

// Replies are set, requests counted and the last request looked up by these exact paths, so a
// request to another path would not show in the counts.
constexpr const char* kDeals = "/UrlBase/v4/deals";
constexpr const char* kBanners = "/UrlBase/kesto/bannerv2.json";

// Builds one page of six deals with ids 1 to 6 and has_next 0. The tests compare exact request
// counts, so the page says that nothing follows it.
std::string dealsJson()
{
    std::string objects;
    // The comma goes in front of every object but the first, which keeps the array valid JSON. The
    // std::string in the middle matters, since two character pointers cannot be joined with +.
    for (int id = 1; id <= 6; ++id)
        objects += (objects.empty() ? "" : ",") + std::string(R"({"id":)") + std::to_string(id)
            + R"(,"short_title":"宝宝好物)" + std::to_string(id) + R"(","price":1990,"list_price":3980})";
    return R"({"objects":[)" + objects + R"(],"meta":{"has_next":0}})";
}

std::shared_ptr<KestoCategoryVo> category(const char* name, const char* url)
{
    auto vo = std::make_shared<KestoCategoryVo>();
    vo->categoryName = name;
    vo->urlName = url;
    return vo;
}

// Each test sets its replies and saved values first and then calls open, because the list asks the
// server while it is being opened. Time moves when a test advances the clock, so waits and
// animations go through waitFor and settle.
class KestoTagListVCLTest : public LoopbackScreenTest {
protected:
    // The base class comes first because the server replies below are set on what it prepares. Two
    // banners are the default; a test that wants another number changes it before open.
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        server.reply(kDeals, LoopbackReply::json(dealsJson()));
        setBanners(true);
        KestoTagListVCL::registerClass();
        KestoPersonalBirthdayVCL::registerStoryboard();
    }
    // The screens are let go before the base class takes down what they were shown in. The
    // storyboard registry is shared by the whole process, so it is emptied here and filled again
    // by the next SetUp.
    void TearDown() override
    {
        list.reset();
        menu.reset();
        navigation.reset();
        platform::Storyboard::unregisterAll();
        LoopbackScreenTest::TearDown();
    }
    // Keeps the reply and the expected count in step: open waits until the list's model holds
    // exactly this number of banners, so changing one without the other would make it time out.
    void setBanners(bool some)
    {
        banners = some ? 2 : 0;
        server.reply(kBanners,
            LoopbackReply::json(some ? R"([{"id": 31, "banner_type": 1, "image_big_ios_url": ""},
                                          {"id": 32, "banner_type": 1, "image_big_ios_url": ""}])"
                                     : "[]"));
    }
    // The list of the category in its menu, pushed over a root screen, with page 1 shown
    // and the banner reply taken.
    void open(const std::shared_ptr<KestoCategoryVo>& vo)
    {
        navigation = showNavigation(platform::makeShared<QKBaseViewCTL>());
        navigation->setNavigationBarHidden(true, false);
        menu = KestoMakeCategoryMenu(Value::dictionary({{"catVo", Value(vo)}}));
        ASSERT_TRUE(menu);
        navigation->pushViewController(menu, false);
        // The push is not animated, but the clock still has to move a little before the menu's
        // contents are looked at.
        clock.advance(0.1);
        // The menu holds a navigation controller of its own, and the list is the top screen of
        // that inner one. A different structure gives a null list, and the assertion below stops
        // the helper.
        list = std::dynamic_pointer_cast<KestoTagListVCL>(
            std::dynamic_pointer_cast<platform::NavigationController>(menu->rootViewController())
                ->topViewController());
        ASSERT_TRUE(list);
        // Four things must hold together: exactly one banner request, its banners in the model, a
        // data source on the table, and at least one row. With no banners the size check is true
        // from the start, so the request count is what shows that the list has asked.
        ASSERT_TRUE(waitFor([&] {
            // The banner reply is applied, not only asked for.
            return server.requestCount(kBanners) == 1 && list->listModel()->banners.size() == banners
                && list->tableView()->dataSource() && list->tableView()->numberOfRowsInSection(0) > 0;
        }));
        settle();
    }
    // Every poll moves the clock by 0.05 s and lays the window out before the condition is tested,
    // so timers and animations go on during the wait and the condition sees current frames.
    bool waitFor(const std::function<bool()>& done)
    {
        return waitUntil([&] {
            clock.advance(0.05);
            window->layoutIfNeeded();
            return done();
        });
    }
    // Lets the replies already in and their animations finish.
    void settle()
    {
        // The network has to be quiet first: a reply that arrives later could start an animation
        // which the 0.5 s below would not cover.
        ASSERT_TRUE(waitForClientQuiet());
        clock.advance(0.5);
        window->layoutIfNeeded();
    }
    // The last request to the path.
    std::shared_ptr<const LoopbackRequest> last(std::string_view path) const
    {
        const auto all = server.requests();
        // Walks backwards so the newest match wins. The index is unsigned, so it is tested before
        // it is lowered: three requests give 2, 1, 0, and an empty list skips the loop and returns
        // null.
        for (std::size_t i = all.size(); i-- > 0;)
            if (all[i].path == path) return all.shared(i);
        return nullptr;
    }
    std::shared_ptr<platform::View> header() const { return list->tableView()->tableHeaderView(); }
    // Dereferences the row directly, so it may be used only where the category has one. The tests
    // that call it open the mother-and-baby category.
    KestoBabyBirthdayView& row() const { return *list->babayBirthdayView(); }

    // These three are filled by open and stay null before it. The navigation controller holds the
    // menu, and the menu in turn holds the list.
    std::shared_ptr<platform::NavigationController> navigation;
    std::shared_ptr<QKVMenuController> menu;
    std::shared_ptr<KestoTagListVCL> list;
    // The birthday page on top of the list's navigation controller, when it is.
    std::shared_ptr<KestoPersonalBirthdayVCL> page() const
    {
        // The cast gives null when another screen is on top, so a test can assert on the result to
        // learn whether the birthday page was really pushed.
        return std::dynamic_pointer_cast<KestoPersonalBirthdayVCL>(navigation->topViewController());
    }
    // The number of banners open waits for. A test that sets the banner reply by hand has to set
    // this too.
    std::size_t banners = 0;
};

// One expected look of the header. A null birthday means that none is saved, and shown is then
// empty. The heights are in points: 122 for the banners plus 44 for the row make 166, and without
// banners the row starts at 0.
struct BirthdayRowCase {
    bool banners;
    const char* birthday;
    double headerHeight, rowTop;
    const char* title;
    const char* shown;
};

class KestoTagListBirthdayRowTest : public KestoTagListVCLTest,
                                    public ::testing::WithParamInterface<BirthdayRowCase> { };

TEST_P(KestoTagListBirthdayRowTest, SitsUnderTheBannersOrAlone)
{
    const auto& c = GetParam();
    setBanners(c.banners);
    // Saved before the list opens, so the row has the birthday from its first display. The object
    // is a temporary, so the value has to outlive it in storage for the list to find it.
    if (c.birthday) KestoConfigManage().saveBabyBirthday(std::string(c.birthday));
    open(category("母婴", "kesmuying"));
    ASSERT_TRUE(header());
    ASSERT_TRUE(list->babayBirthdayView());
    EXPECT_EQ(header()->frame().size.height, c.headerHeight);
    EXPECT_EQ(row().superview(), header());
    EXPECT_EQ(row().frame(), (platform::Rect {{0, c.rowTop}, {375, 44}}));
    // The banner view exists in both cases; without banners it is just not placed in the header,
    // which is why its superview is compared rather than the pointer tested for null.
    EXPECT_EQ(list->bannerView()->superview() == header(), c.banners);
    EXPECT_EQ(row().titleLabel->text(), c.title);
    // The label's text is optional, and value_or lets a label without text compare equal to the
    // empty string of the cases.
    EXPECT_EQ(row().birthdayLabel->text().value_or(""), c.shown);
    // The setting text and the arrow invite the user to enter a birthday, so both are hidden once
    // there is one.
    EXPECT_EQ(row().settingLabel->isHidden(), c.birthday != nullptr);
    EXPECT_EQ(row().buttonImgView->isHidden(), c.birthday != nullptr);
    // The arrow 15 points from the right, the setting text 5 points before it.
    row().layoutIfNeeded();
    const auto arrow = row().buttonImgView->frame();
    // On the 375 point wide row the arrow has to end at x = 360. The frame is read after the
    // layout pass above, as it is not settled before that.
    EXPECT_EQ(arrow.origin.x + arrow.size.width, 375 - 15);
    // With a birthday the setting text is hidden, so its place is checked only when it can be
    // seen.
    if (!c.birthday) {
        EXPECT_EQ(row().settingLabel->frame().origin.x + row().settingLabel->frame().size.width,
            arrow.origin.x - 5);
    }
}

// All four pairings of banners and birthday. The saved date 2015-03-08 is shown as year and month,
// without the day and without a zero before the 3.
INSTANTIATE_TEST_SUITE_P(Cases, KestoTagListBirthdayRowTest,
    ::testing::Values(BirthdayRowCase {true, nullptr, 166, 122, "设置宝宝生日优先推荐宝宝适龄商品哦", ""},
        BirthdayRowCase {false, nullptr, 44, 0, "设置宝宝生日优先推荐宝宝适龄商品哦", ""},
        BirthdayRowCase {true, "2015-03-08", 166, 122, "优先显示宝宝适龄商品", "宝宝生日：2015年3月"},
        BirthdayRowCase {false, "2015-03-08", 44, 0, "优先显示宝宝适龄商品", "宝宝生日：2015年3月"}));

TEST_F(KestoTagListVCLTest, OtherCategoriesShowTheBannersAloneAndNoRow)
{
    open(category("女装", "kesfushi"));
    // Without the birthday row no container is needed: the banner view itself is the table header,
    // where the other category has a header that holds both.
    EXPECT_EQ(header(), list->bannerView());
    EXPECT_EQ(header()->frame().size.height, 122);
    EXPECT_FALSE(list->babayBirthdayView());
    EXPECT_EQ(last(kBanners)->queryValue("url_name"), "kesfushi");
}

TEST_F(KestoTagListVCLTest, TheBirthdayPageReloadsPageOneOnlyAfterAChange)
{
    open(category("母婴", "kesmuying"));
    // Taken after open has settled, so no page request is still on its way and the later
    // comparisons can be exact.
    const auto requests = server.requestCount(kDeals);
    // Taps the row's button and gives the push 0.6 s to finish. The \"3\" checked here as the
    // page's source comes back as s:3 in the usage event that is logged on skipping.
    const auto openPage = [&] {
        EXPECT_TRUE(touch::tap(row().backButton));
        clock.advance(0.6);
        ASSERT_TRUE(page());
        EXPECT_EQ(page()->sourse(), "3");
        EXPECT_EQ(page()->view()->tag(), 1);
    };

    // Skipped: back at the list, nothing asked for; the page speaks for the list.
    openPage();
    EXPECT_EQ(page()->sckipButton()->titleForState(platform::ControlStateNormal), "不用了，随便逛逛");
    EXPECT_TRUE(touch::tap(page()->sckipButton()));
    settle();
    EXPECT_EQ(navigation->topViewController(), menu) << "the list stays open";
    EXPECT_EQ(server.requestCount(kDeals), requests);
    EXPECT_EQ(loggedUsageEvents(Event_Baby), (std::vector<std::string> {"t:,s:3"}));

    // A birthday in March 2015 confirmed: page 1 again, and the row shows it.
    openPage();
    // The formatter gives an optional date, which is dereferenced at once; the fixed text matches
    // the pattern, so there is a value.
    page()->birthDatePicker()->pickDate(*platform::DateFormatter("yyyy-MM-dd").dateFromString("2015-03-08"));
    EXPECT_TRUE(touch::tap(page()->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return row().birthdayLabel->text() == "宝宝生日：2015年3月"; }));
    settle();
    EXPECT_EQ(navigation->topViewController(), menu);
    // Exactly one more request: the confirmed birthday must reload the list once, and neither the
    // opening of the page nor the return may add another.
    ASSERT_EQ(server.requestCount(kDeals), requests + 1);
    const auto sent = last(kDeals);
    // The reload starts again at page 1 and carries the birthday as separate numbers, the month as
    // 3 and not 03.
    EXPECT_EQ(sent->queryValue("page"), "1");
    EXPECT_EQ(sent->queryValue("year"), "2015");
    EXPECT_EQ(sent->queryValue("month"), "3");
    EXPECT_EQ(row().titleLabel->text(), "优先显示宝宝适龄商品");
    EXPECT_TRUE(row().settingLabel->isHidden());

    // With a birthday kept, the list's page offers to leave it as it is.
    openPage();
    EXPECT_EQ(page()->sckipButton()->titleForState(platform::ControlStateNormal), "不想改了");
    // Confirms without touching the picker, so the birthday stays the one saved before. The count
    // below must not move, which shows that the reload depends on a change and not on the button.
    EXPECT_TRUE(touch::tap(page()->confirmButton()));
    settle();
    EXPECT_EQ(navigation->topViewController(), menu);
    EXPECT_EQ(server.requestCount(kDeals), requests + 1) << "the same birthday again";
}

// The deal pages the router is asked for.
struct DealRouter : KestoForwardDelegate {
    // Collects the parameters of every page asked for, in order, so a test can check both how many
    // were asked for and what was in them.
    std::vector<Value> pages;
    bool openDealDetailPage(const Value& params) override
    {
        pages.push_back(params);
        return true;
    }
};

TEST_F(KestoTagListVCLTest, TheSortBarUnderTheFilterBarTakesATap)
{
    open(category("女装", "kesfushi"));
    ASSERT_TRUE(list->sortView());
    const auto requests = server.requestCount(kDeals);
    EXPECT_TRUE(touch::tap(list->sortView()->salesVolumeBtn()));
    // Waits for a request beyond the count taken before the tap, so the page that open loaded
    // cannot pass for the sorted one.
    ASSERT_TRUE(waitFor([&] { return server.requestCount(kDeals) > requests; }));
    EXPECT_EQ(last(kDeals)->queryValue("page"), "1");
    EXPECT_EQ(last(kDeals)->queryValue("order"), "saled");
}

TEST_F(KestoTagListVCLTest, DealsOpenWithTheCategoryOrThePassedCid)
{
    auto router = std::make_shared<DealRouter>();
    KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
    KestoConfigManage().saveUserIdentity("4");
    auto banner = std::make_shared<KestoBannerVo>();
    // The banner case expects these two values back: the number 61 as the text cId \"61\", and 15
    // as the pageFrom.
    banner->bannerId = Value(61);
    banner->dealDetailFrom = 15;
    // Every case expects a different pageFrom, so taking the wrong branch shows. The cId is the
    // passed one, the banner's id, or the url name of the category when neither is given.
    const struct {
        const char* name;
        Value params;
        std::int32_t pageFrom;
        const char* cId;
    } cases[] = {
        {"category", Value::dictionary({}), 26, "kesfushi"},
        {"pageFrom 25", Value::dictionary({{"pageFrom", Value(25)}, {"cId", Value("c9")}}), 25, "c9"},
        {"banner", Value::dictionary({{"banner", Value(banner)}}), 15, "61"},
        {"today", Value::dictionary({{"today", Value("1")}}), 7, "kesfushi"},
    };
    auto deal = std::make_shared<KestoDealVo>();
    deal->dealId = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Works on a copy, because catVo is added below and the dictionary in the table of cases
        // should stay as written.
        auto params = c.params.dictionary() ? std::make_shared<platform::Dictionary>(*c.params.dictionary())
                                             : platform::makeDictionary();
        params->setObject("catVo", Value(category("女装", "kesfushi")));
        // Each case gets a new screen, so no parameters carry over. They are set before view() is
        // called, since that call loads the screen and the loading may read them.
        auto screen = platform::makeShared<KestoTagListVCL>();
        screen->setParameters(Value(params));
        screen->view();
        // Drops whatever loading may have asked for, so the one page counted below comes from
        // openDealPage.
        router->pages.clear();
        screen->openDealPage(deal, 2);
        ASSERT_EQ(router->pages.size(), 1u);
        EXPECT_EQ(router->pages[0]["pageFrom"].intValue(), c.pageFrom);
        EXPECT_EQ(router->pages[0]["cId"].stringValue(), c.cId);
    }
}

// Whether each channel of the pixel is within 2 of the colour.
::testing::AssertionResult near(platform::Image::Pixel got, std::uint32_t rgb)
{
    // Splits the colour into red, green and blue: 0xE53352 becomes 229, 51 and 82. With a
    // tolerance of 2, a red of 227 to 231 passes and 232 fails.
    const int want[] = {int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF)};
    const int have[] = {got.r, got.g, got.b};
    for (int i = 0; i < 3; ++i)
        if (std::abs(want[i] - have[i]) > 2)
            return ::testing::AssertionFailure() << "pixel " << std::hex << have[0] << "," << have[1] << ","
                                                 << have[2] << " wanted " << rgb;
    return ::testing::AssertionSuccess();
}

TEST_F(KestoTagListVCLTest, TheBannersFetchTheirOwnPictures)
{
    // A picture nobody else has shown, so it is in no cache.
    const auto png = makeTestPng(40, 20, platform::Color {0, 0, 1, 1});
    LoopbackReply picture;
    picture.body.assign(png.begin(), png.end());
    picture.contentType = "image/png";
    server.reply("/pictures/only-the-list.png", picture);
    server.reply(kBanners,
        LoopbackReply::json(R"([{"id": 31, "banner_type": 1, "image_big_ios_url": ")"
            + server.url("/pictures/only-the-list.png") + R"("}])"));
    // The reply was set directly and holds one banner, while SetUp left the count at 2; without
    // this line open would wait for a second banner that never comes.
    banners = 1;
    open(category("女装", "kesfushi"));
    ASSERT_TRUE(waitFor([&] { return server.requestCount("/pictures/only-the-list.png") > 0; }));
    // Draws the window anew on every call and samples the middle of the header. A 750 pixel wide
    // picture gives a scale of 2, so x = 187.5 points is read at pixel 375. A failed drawing
    // counts as not blue yet.
    const auto blue = [&] {
        auto shot = platform::renderWindow(*window);
        if (!shot) return false;
        const double scale = shot->width() / 375.0;
        const auto centre = header()->convertPointToView(
            {header()->bounds().size.width / 2, header()->bounds().size.height / 2}, nullptr);
        return bool(near(shot->pixel(int(centre.x * scale), int(centre.y * scale)), 0x0000FF));
    };
    // The request having arrived does not mean that the picture is on screen, so the drawing
    // itself is polled.
    EXPECT_TRUE(waitFor(blue));
    keepRender("category-list-banner.png", platform::renderWindow(*window));
}

TEST_F(KestoTagListVCLTest, PicturesOfTheSortDropDownAndTheQuickFilter)
{
    open(category("女装", "kesfushi"));
    // Kept for later: the dimmed pixel is compared with the same place in this picture, so it has
    // to be taken before the drop-down opens.
    auto before = platform::renderWindow(*window);
    ASSERT_TRUE(before);
    const double scale = before->width() / 375.0;
    // Takes a point in window coordinates and reads the pixel there. At a scale of 2 the point {2,
    // 10} is pixel (4, 20).
    const auto at = [&](const platform::Image& image, platform::Point p) {
        return image.pixel(static_cast<int>(p.x * scale), static_cast<int>(p.y * scale));
    };
    // The red filter bar (and the strip under the status bar above it).
    EXPECT_TRUE(near(at(*before, {2, 10}), 0xE53352));
    EXPECT_TRUE(near(at(*before, {2, 22}), 0xE53352));

    // The sort item drops its options down over a dim of black at 50%.
    // The sort item is drawn disabled, so no finger opens this drop-down: the bar's selection does.
    list->topFilerBar()->setSelectedIndex(0);
    clock.advance(0.5);
    window->layoutIfNeeded();
    auto dropDown = list->filterList();
    ASSERT_TRUE(dropDown->runStatus());
    auto down = platform::renderWindow(*window);
    ASSERT_TRUE(down);
    keepRender("tag-list-sort-375x667.png", down);
    const auto options = dropDown->sortView()->convertRectToView(dropDown->sortView()->bounds(), nullptr);
    // A place 60 points below the options, where nothing but the dim lies over the list. The check
    // that follows keeps it above y = 600, so the tap and the samples stay inside the window.
    const platform::Point dim {200, options.origin.y + options.size.height + 60};
    ASSERT_LT(dim.y, 600);
    const auto under = at(*before, dim), dimmed = at(*down, dim);
    // Half black over a colour halves each channel: 249 becomes 124.5. The tolerance of 2 takes up
    // the rounding.
    EXPECT_NEAR(dimmed.r, under.r / 2.0, 2);
    EXPECT_NEAR(dimmed.g, under.g / 2.0, 2);
    EXPECT_NEAR(dimmed.b, under.b / 2.0, 2);
    EXPECT_TRUE(near(at(*down, {2, 22}), 0xE53352)) << "the bar stays over the dim";

    // A tap on the dim closes it; the filter item uncovers the quick filter.
    EXPECT_TRUE(touch::tap(*dropDown, dropDown->convertPointFromView(dim, nullptr)));
    clock.advance(0.5);
    EXPECT_FALSE(dropDown->runStatus());
    // The filter item is the third button of the bar. at() throws when there are fewer, so a
    // missing button ends the test instead of reading past the array.
    EXPECT_TRUE(touch::tap(*list->topFilerBar()->buttonArray().at(2)));
    clock.advance(1);
    window->layoutIfNeeded();
    ASSERT_TRUE(menu->showingRightView());
    auto right = std::dynamic_pointer_cast<QKVFilterListRightController>(menu->rightViewController());
    ASSERT_TRUE(right);
    auto filter = platform::renderWindow(*window);
    ASSERT_TRUE(filter);
    keepRender("tag-list-quick-filter-375x667.png", filter);
    auto confirm = right->quickFilter()->finishBtn();
    const auto button = confirm->convertRectToView(confirm->bounds(), nullptr);
    // The samples lie 3 points in from the left and right edges, so the button must be wider than
    // 6 points for them to be two separate places inside it.
    ASSERT_GT(button.size.width, 6);
    EXPECT_TRUE(near(at(*filter, {button.origin.x + 3, button.origin.y + 3}), 0xE63955));
    EXPECT_TRUE(near(at(*filter, {button.origin.x + button.size.width - 3, button.origin.y + 3}), 0xE63955));
}

} // namespace
