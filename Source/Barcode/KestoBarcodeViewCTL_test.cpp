/*
 * Drives the scanned-deal screen through its real requests, with a loopback server answering and a
 * recording router standing where the app's page opener would be. The fixture installs the router.
 * open() then registers the deal's reply, pushes the screen on a navigation controller and waits
 * until the deal has arrived. From there the tests tap buttons, move the clock forward and check
 * tips, local stores, server requests, router records and rendered pixels. Tests that loop over
 * cases drop the window and advance the clock between them, so that one screen's delayed work does
 * not reach the next.
 */
#include "Source/Barcode/KestoBarcodeViewCTL.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "Source/Personal/Remind/KestoOpenGroupRemindSingleton.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoStartSellSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoFavoriteGoodsItem.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Render.h"
#include "platform/ui/ViewController.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/TipText.h"
#include "tests/support/Touch.h"
#include "tests/support/UsageEvents.h"

namespace {

using platform::Value;

// Gives the time that many seconds from now in the text form the deal's begin_time and expire_time
// use; a negative number gives a past time. Fractions of a second are lost in the format, so cases
// close to a limit need some slack.
std::string inSeconds(double seconds)
{
    return platform::DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(platform::Date::now().addingTimeInterval(seconds));
}

// Records what the screen asks the router to open.
class BarcodeRouter : public KestoForwardDelegate {
public:
    bool openDealDetailPage(const Value& params) override
    {
        details.push_back(params);
        return true;
    }
    void openMyRemindPage(const Value& params) override { reminders.push_back(params); }
    std::vector<Value> details;
    std::vector<Value> reminders;
};

// The test framework builds a new fixture for each test, so the router's records start empty
// there. Within a test they add up over all the screens opened.
class BarcodeScreenTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
    }
    std::string takeTip() { return takeTipText(*window); }
    std::shared_ptr<BarcodeRouter> router = std::make_shared<BarcodeRouter>();

    // The screen opened on deal 7, answered with the deal's JSON fields over these.
    std::shared_ptr<KestoBarcodeViewCTL> open(Value fields)
    {
        // The base deal is on sale: it began an hour ago, ends in a day and is not sold out. A
        // test therefore names only the fields that move it out of that state. Prices are in fen,
        // so 3990 is 39.9 yuan.
        auto deal = Value::dictionary({{"id", Value(7)}, {"title", Value("家用恒温电热水壶 限时抢购")},
            {"price", Value(3990)}, {"list_price", Value(19900)}, {"begin_time", Value(inSeconds(-3600))},
            {"expire_time", Value(inSeconds(86400))}, {"oos", Value(0)},
            {"image_url", Value::dictionary({{"big", Value(server.url("/pic/640x640/3d7ea6/a.png"))}})}});
        // A field given by the test replaces the default of the same key, and a new key such as
        // baoyou is added. The result is dereferenced unchecked, so a test without changes passes
        // an empty dictionary, not nil.
        for (const auto& [key, value] : *fields.dictionary()) deal.dictionaryPtr()->setObject(key, value);
        // The reply has to be in place before the push below, which sets the screen loading.
        server.reply("/UrlBase/v4/deals/ids",
            LoopbackReply::json(*platform::jsonEncode(Value::dictionary({{"objects", Value::array({deal})}}))));
        auto screen = platform::makeShared<KestoBarcodeViewCTL>();
        screen->setParameters(Value::dictionary({{"dealId", Value("7")}}));
        // Pushed as the router pushes it: onto a navigation controller whose bar shows.
        auto navigation = showNavigation(platform::ViewController::make());
        navigation->setNavigationBarHidden(false);
        navigation->pushViewController(screen, false);
        // An ASSERT cannot be used in a function that returns a value, so a timeout is recorded
        // here and the screen is still returned, with deal() null.
        EXPECT_TRUE(waitFor([&] { return screen->deal() != nullptr; }));
        // These 0.1 seconds count towards any delay the screen started when the deal arrived;
        // tests that measure one must add them.
        clock.advance(0.1);
        return screen;
    }
};

// The choice turns at eight hours before the start: nearer than that the start-sell button shows,
// further away the open-group button. A deal sold out or expired also gets the open-group button,
// and one on sale gets neither.
TEST_F(BarcodeScreenTest, TheSaleStateChoosesTheButton)
{
    // The 8 h case adds 30 seconds because time passes while the screen loads; at exactly eight
    // hours the remaining time would already have slipped under the limit when it is checked.
    const struct {
        const char* what;
        Value fields;
        bool remind, openGroup;
    } cases[] = {
        {"on sale", Value::dictionary({}), false, false},
        {"begins in 7 h 59 min", Value::dictionary({{"begin_time", Value(inSeconds(7 * 3600 + 59 * 60))}}), true, false},
        {"begins in 8 h", Value::dictionary({{"begin_time", Value(inSeconds(8 * 3600 + 30))}}), false, true},
        {"sold out", Value::dictionary({{"oos", Value(1)}}), false, true},
        {"expired", Value::dictionary({{"expire_time", Value(inSeconds(-60))}}), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto screen = open(c.fields);
        ASSERT_TRUE(screen->deal());
        EXPECT_EQ(screen->remindButton->isHidden(), !c.remind);
        EXPECT_EQ(screen->openGroupRemindButton->isHidden(), !c.openGroup);
        EXPECT_EQ(screen->titleLabel->text(), "家用恒温电热水壶 限时抢购");
        // Two seconds outlast the one-second wait after which a deal on sale opens its detail
        // page, so that delay has run out before the next case starts.
        window.reset();
        clock.advance(2);
    }
}

// Each badge shown takes 51 points, counted leftwards from 241: the next lies at 190 and the one
// after at 139. A hidden badge takes no room, so without the member badge the points badge has the
// same x as the hidden member badge.
TEST_F(BarcodeScreenTest, BadgesCloseUpFromTheRight)
{
    const struct {
        bool baoyou, member, points;
        double memberX, pointsX;
    } cases[] = {
        {false, false, true, 241, 241},
        {true, false, true, 190, 190},
        {false, true, true, 241, 190},
        {true, true, true, 190, 139},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.baoyou << c.member << c.points);
        auto screen = open(Value::dictionary(
            {{"baoyou", Value(c.baoyou ? 1 : 0)}, {"huiyuangou", Value(c.member ? 1 : 0)}, {"fanjifen", Value(c.points ? 1 : 0)}}));
        EXPECT_EQ(screen->huiyuangouImageView->frame().origin.x, c.memberX);
        EXPECT_EQ(screen->fanjifenImageView->frame().origin.x, c.pointsX);
        window.reset();
        clock.advance(2);
    }
}

TEST_F(BarcodeScreenTest, TheFavouriteButtonKeepsTheDealInTheLocalGoodsList)
{
    // A sold-out deal keeps the screen in place; one on sale would move on to its detail page
    // after a second.
    auto screen = open(Value::dictionary({{"oos", Value(1)}}));
    EXPECT_TRUE(touch::tap(screen->favoriteButton));
    EXPECT_EQ(screen->favoriteButton->titleForState(platform::ControlStateNormal), "取消收藏");
    // The list is read only after the restart, so the tap must have put the deal somewhere that
    // outlasts it.
    restart();
    const auto* goods = KestoDataModelSingleton::sharedInstance().goods().array();
    ASSERT_TRUE(goods);
    ASSERT_EQ(goods->count(), 1u);
    auto kept = goods->objectAtIndex(0).objectAs<KestoFavoriteGoodsItem>();
    ASSERT_TRUE(kept && kept->dealVo);
    EXPECT_EQ(kept->dealVo->dealId, 7);
}

TEST_F(BarcodeScreenTest, ADealOnSaleOpensItsDetailPageASecondLater)
{
    auto screen = open(Value::dictionary({}));
    EXPECT_EQ(takeTip(), "加载商品详情成功");
    // With the 0.1 seconds spent in open() this makes 0.9, just short of the second. The next 0.15
    // brings it to 1.05, and the page must have opened exactly once.
    clock.advance(0.8);
    EXPECT_TRUE(router->details.empty());
    clock.advance(0.15);
    ASSERT_EQ(router->details.size(), 1u);
    const Value& params = router->details[0];
    EXPECT_EQ(params["_standard_identifier"], Value("KestoDealDetail@KestoDealDetailWebVCL"));
    EXPECT_EQ(params["pageFrom"].intValue(), 20);
    EXPECT_EQ(params["tagId"], Value("1"));
    // Compares pointers: the detail page is handed the very deal object the screen holds, not an
    // equal copy.
    EXPECT_EQ(params["deal"].objectAs<KestoDealVo>(), screen->deal());
}

TEST_F(BarcodeScreenTest, AReplyWithoutADealSaysSoAndGoesBack)
{
    // open() is not used here, as it waits for a deal and this reply has none.
    server.reply("/UrlBase/v4/deals/ids", LoopbackReply::json(R"({"objects": []})"));
    auto screen = platform::makeShared<KestoBarcodeViewCTL>();
    screen->setParameters(Value::dictionary({{"dealId", Value("7")}}));
    auto navigation = showNavigation(platform::ViewController::make());
    navigation->pushViewController(screen, false);
    std::string tip;
    // The tip is stored inside the condition, so the text that ended the wait is the one compared
    // below.
    ASSERT_TRUE(waitFor([&] { return !(tip = takeTip()).empty(); }));
    EXPECT_EQ(tip, "加载商品详情失败");
    EXPECT_TRUE(screen->subView->isHidden());
    EXPECT_TRUE(screen->remindButton->isHidden());
    EXPECT_TRUE(screen->openGroupRemindButton->isHidden());
    // The failed screen stays long enough for its tip to be read: it is still on top after 1.8
    // seconds and gone by 2.3.
    clock.advance(1.8);
    EXPECT_EQ(navigation->topViewController(), screen);
    clock.advance(0.5);
    EXPECT_NE(navigation->topViewController(), screen);
}

// Being under eight hours away is enough to show the button, but not to store a reminder. At 240
// seconds the tap only gives a tip; at two hours it stores the reminder, opens the reminders page,
// logs the event and subscribes on the server.
TEST_F(BarcodeScreenTest, TheRemindButtonStoresAReminderOnlyForADealMoreThanFiveMinutesAhead)
{
    const std::string subscription = "/WirelessBaseUrl/cn/deal_subscibe";
    server.reply(subscription, LoopbackReply::json(R"({"status": 1})"));
    auto& store = KestoStartSellSingleton::sharedInstance();
    {
        auto screen = open(Value::dictionary({{"begin_time", Value(inSeconds(240))}}));
        ASSERT_FALSE(screen->remindButton->isHidden());
        EXPECT_TRUE(touch::tap(screen->remindButton));
        EXPECT_EQ(takeTip(), "此宝贝将要开卖");
        EXPECT_TRUE(store.getStartSellByDealId(7).isNil());
        EXPECT_TRUE(router->reminders.empty());
        window.reset();
        clock.advance(2);
    }
    auto screen = open(Value::dictionary({{"begin_time", Value(inSeconds(2 * 3600))}}));
    EXPECT_TRUE(touch::tap(screen->remindButton));
    // The expected text is built from the screen's own start time, because the deal's begin_time
    // depends on when the test runs.
    EXPECT_EQ(takeTip(), screen->startTime() + "开抢");
    EXPECT_FALSE(store.getStartSellByDealId(7).isNil());
    EXPECT_EQ(screen->remindButton->titleForState(platform::ControlStateNormal), "取消提醒");
    EXPECT_EQ(router->reminders.size(), 1u);
    EXPECT_EQ(loggedUsageEvents("t_clock").size(), 1u);
    // The subscription travels separately from the local changes, which are already visible right
    // after the tap, so it has to be waited for.
    ASSERT_TRUE(waitFor([&] { return server.requestCount(subscription) == 1; }));
    EXPECT_EQ(server.lastRequest(subscription)->formValue("dealId"), "7");

    // Tapped again: the reminder goes on the device alone.
    EXPECT_TRUE(touch::tap(screen->remindButton));
    EXPECT_TRUE(store.getStartSellByDealId(7).isNil());
    EXPECT_EQ(screen->remindButton->titleForState(platform::ControlStateNormal), "提醒购买");
    // Leaves time for a second request to show up, so that the unchanged count means none was
    // sent.
    clock.advance(1);
    EXPECT_EQ(server.requestCount(subscription), 1u);
    EXPECT_EQ(router->reminders.size(), 1u);
}

// The local store changes only when the server answers with the number 1 as status. A 0 is a
// refusal, and so is the text "1" in the last case; the store and the button then stay as they
// were.
TEST_F(BarcodeScreenTest, TheOpenGroupReminderFollowsTheServersAnswer)
{
    auto& groups = KestoOpenGroupRemindSingleton::sharedInstance();
    const struct {
        const char* what;
        bool stored;
        const char* path;
        const char* reply;
        const char* tip;
        bool storedAfter;
    } cases[] = {
        {"added", false, "/UrlBaseNeedLogin/cn/kt/add", R"({"status": 1})", "设置开团提醒成功", true},
        {"adding refused", false, "/UrlBaseNeedLogin/cn/kt/add", R"({"status": 0})", "设置开团提醒失败", false},
        {"removed", true, "/UrlBaseNeedLogin/cn/kt/del", R"({"status": 1})", "取消开团提醒成功", false},
        {"removal refused", true, "/UrlBaseNeedLogin/cn/kt/del", R"({"status": "1"})", "取消开团提醒失败", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto kept = std::make_shared<KestoDealVo>();
        kept->dealId = 7;
        // Each case sets its own starting state, since the one before changes the shared store:
        // "added" leaves deal 7 stored, and it must be removed again for "adding refused". This
        // comes before open(), so the screen finds that state when it loads. An id is all the deal
        // needs here.
        if (c.stored && groups.getByDealId(7).isNil()) groups.save(kept);
        if (!c.stored && !groups.getByDealId(7).isNil()) groups.deleteByDealVo(kept);
        auto screen = open(Value::dictionary({{"oos", Value(1)}}));
        server.reply(c.path, LoopbackReply::json(c.reply));
        router->reminders.clear();
        // Two cases share each path and the server's count keeps growing, so only a rise above
        // this number proves that the tap sent a request.
        const auto before = server.requestCount(c.path);
        EXPECT_TRUE(touch::tap(screen->openGroupRemindButton));
        std::string tip;
        ASSERT_TRUE(waitFor([&] { return server.requestCount(c.path) > before && !(tip = takeTip()).empty(); }));
        EXPECT_EQ(tip, c.tip);
        EXPECT_EQ(!groups.getByDealId(7).isNil(), c.storedAfter);
        EXPECT_EQ(screen->openGroupRemindButton->titleForState(platform::ControlStateNormal),
            c.storedAfter ? "取消提醒" : "开团提醒我");
        // Only a confirmed addition opens the reminders on their open-group tab.
        ASSERT_EQ(router->reminders.size(), std::string(c.what) == "added" ? 1u : 0u);
        if (!router->reminders.empty()) EXPECT_EQ(router->reminders[0]["selectedSegmentIndex"], Value("1"));
        window.reset();
        clock.advance(2);
    }
}

// Whether some pixel of the rect (points) is within 24 of the colour in every channel.
bool near(const platform::Image& image, const platform::Rect& rect, std::uint32_t rgb)
{
    // The rect is in points and the image in pixels. At scale 2 an x range from 10 to 20 covers
    // pixels 20 to 39, the far edge being left out.
    const double scale = image.scale();
    for (int y = int(rect.origin.y * scale); y < int(rect.maxY() * scale); ++y)
        for (int x = int(rect.origin.x * scale); x < int(rect.maxX() * scale); ++x) {
            const auto p = image.pixel(x, y);
            // The tolerance allows for smoothed text edges. For 0xFF6445, which is 255, 100, 69,
            // it accepts red from 231, green from 76 to 124 and blue from 45 to 93, all in the
            // same pixel.
            if (std::abs(p.r - int(rgb >> 16 & 0xFF)) <= 24 && std::abs(p.g - int(rgb >> 8 & 0xFF)) <= 24
                && std::abs(p.b - int(rgb & 0xFF)) <= 24)
                return true;
        }
    return false;
}

TEST_F(BarcodeScreenTest, TheBarLiesAlongTheBottomAndThePriceIsOrange)
{
    auto screen = open(Value::dictionary({{"oos", Value(1)}}));
    // Frames are settled by this layout pass, so it has to come before any of them is read.
    window->layoutIfNeeded();
    auto bar = screen->qkNavigatorView();
    ASSERT_TRUE(bar);
    // A null target converts to window coordinates, which lets views with different parents be
    // compared directly.
    const auto inWindow = [&](const std::shared_ptr<platform::View>& view) {
        return view->convertRectToView(view->bounds(), nullptr);
    };
    // Nothing of the screen's own red below the bar: the bar ends where the window does.
    EXPECT_EQ(inWindow(bar).maxY(), window->bounds().size.height);
    EXPECT_EQ(bar->frame().size.height, 44);
    EXPECT_EQ(inWindow(screen->contentView).maxY(), inWindow(bar).origin.y) << "the page reaches the bar";
    auto image = platform::renderWindow(*window, 2);
    ASSERT_TRUE(image);
    // Saved before the colour checks, so the picture is there to look at when one of them fails.
    keepRender("barcode-result.png", image);
    EXPECT_TRUE(near(*image, inWindow(screen->priceLabel), 0xFF6445));
    EXPECT_TRUE(near(*image, inWindow(screen->listPriceLabel), 0x767676));
}

} // namespace
