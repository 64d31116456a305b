// Where each entry and tile of the promotion home leads, with what it logs, and the
// coupons page through a login.
#include "models/KestoHome/PromotionHome/KestoPromotionHomeForwardController.h"

#include <gtest/gtest.h>

#include "framework/Core/Dao/QKLogDao.h"
#include "framework/Core/QKFileUtil.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/QKUI/Button/QKButton.h"
#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoNavigationVCL.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoActivityVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoPromotionHomeOperationVo.h"
#include "models/KestoHome/PromotionHome/KestoPromotionHomeButtons.h"
#include "models/KestoHome/PromotionHome/KestoPromotionHomeCategoryModel.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Storyboard.h"
#include "tests/support/UsageEvents.h"
#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

// Keeps the parameters it was opened with.
class OpenedScreen : public QKBaseViewCTL {
public:
    using QKBaseViewCTL::QKBaseViewCTL;
    // Stays nil until the segue hands parameters over; the tests read the target's input from
    // here.
    Value opened;
    void setParameters(const Value& params) override
    {
        opened = params;
        QKBaseViewCTL::setParameters(params);
    }
};

// The router's openers, recorded as (name, parameters).
class Router : public KestoForwardController {
public:
    // In call order, and cleared by the tests between steps. The overrides do not call the base
    // class, so a routed tap is recorded without a real page opening.
    std::vector<std::pair<std::string, Value>> calls;
    void openCategoryPage(const Value& params) override { calls.emplace_back("category", params); }
    bool openDealDetailPage(const Value& params) override
    {
        calls.emplace_back("deal", params);
        return true;
    }
    void openSpecialShop(const Value& params, std::function<void()> completion) override
    {
        calls.emplace_back("shop", params);
        // Runs the completion at once, as if the shop had opened, so a caller waiting for it is
        // not left hanging.
        if (completion) completion();
    }
    void openLoginPage(const Value& params) override { calls.emplace_back("login", params); }
};

// The segue targets the tests replace with OpenedScreen. A new target has to be added here, or
// opening it leaves no trace in opened. The lottery name stands without the trailing blank the
// controller passes, so the draw case also covers the trimming.
constexpr const char* targets[] = {"KestoPersonalCheckInVCL", "KestoDailyTen@KestoDailyTenVCL",
    "Lottery@KestoLotteryDetailVCL", "KestoForenotice@KestoForenoticeVCL", "KestoMobile@KestoMobileVCL",
    "KestoSaunter@KestoSaunterVCL", "QKVWebViewCTL@KestoWebVCL", "KestoPromotionList@KestoPromotionScrollPageVCL",
    "KestoTopic", "KestoTopicSection", "KestoVFittingRoomTopicList@KestoVFittingRoomTopicListVCL", "KestoTopicLock",
    "KestoMuYing@KestoMuYingMainVCL", "KestoDealDetail@KestoDealDetailOurWebVCL"};

// Puts a home screen in a navigation controller inside a test window, replaces the segue's targets
// and the app's router by recorders, and lets the tests tap entries and tiles directly.
class KestoPromotionHomeForwardControllerTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        for (const char* key : targets) {
            // Each creation adds a pair to opened, so its length shows how many screens were
            // opened and its order shows which came first. The key is a string literal, so the
            // captured pointer stays valid.
            auto make = [this, key] {
                auto screen = makeShared<OpenedScreen>();
                opened.emplace_back(key, screen);
                return screen;
            };
            const std::string name(key);
            // A name with '@' gives storyboard and screen in one key and needs no initial screen.
            if (name.find('@') != std::string::npos) {
                Storyboard::registerFactory(std::string_view(key), make);
                continue;
            }
            // A storyboard named alone opens its first screen.
            Storyboard::registerFactory(name, name, make);
            Storyboard::registerInitialViewController(name, name);
        }
        home = makeShared<QKBaseViewCTL>();
        navigation = KestoNavigationVCL::makeWithRoot(home);
        // The home has to be on screen inside its navigation controller before a tap, since tiles
        // open from that controller and entries from the home itself.
        show(navigation);
        router = std::make_shared<Router>();
        // From here on the calls that the controller sends through the shared singleton land in
        // this recorder.
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
        promotionRouter = KestoPromotionHomeForwardController::make();
        // The controller keeps its source weakly, so the fixture has to own the home for as long
        // as it taps.
        promotionRouter->setSourceVCL(home);
    }
    void TearDown() override
    {
        // Destroyed first, which removes its login observer before the user and the screens go.
        promotionRouter.reset();
        // The singleton outlives the fixture; a user left in it would make the next test start
        // logged in.
        KestoDataModelSingleton::sharedInstance().setUser(nullptr);
        home.reset();
        navigation.reset();
        opened.clear();
        WindowTest::TearDown();
    }
    // The banner events logged, "d:..,s:.." and the position "t", without times.
    std::vector<std::string> events() const
    {
        std::vector<std::string> out;
        // The log grows through a test, so callers compare lengths or look at the last entry
        // instead of expecting a single one.
        for (const std::string& fields : loggedUsageEvents("b")) {
            const auto u = fields.find(",u:");
            const auto t = fields.find(",t:");
            // Cuts out the user part between ",u:" and ",t:", so "d:41,s:1,u:...,t:12" becomes
            // "d:41,s:1,t:12". Both marks have to be present: without ",t:" substr throws.
            out.push_back(fields.substr(0, u) + fields.substr(t));
        }
        return out;
    }
    // The router is what is tested: it is handed the button a cell reports (the cells' own
    // tests touch them), with records no screen here draws.
    void tapEntry(int tag, std::optional<std::string> catId = std::nullopt)
    {
        auto entries = KestoPromotionHomeCategoryModel().getCategories();
        // Entries are listed in tag order from 1, so tag 4 is index 3. The tag has to lie between
        // 1 and 8.
        auto entry = entries[static_cast<std::size_t>(tag - 1)];
        entry->catId = std::move(catId);
        auto button = QKButton::make();
        // Numbers the button as the rows do, 5 to 12. The expected events still show 1 to 8, which
        // proves that the record's tag is used and not the button's.
        button->setTag(tag + 4);
        button->setUserData(Value(entry));
        promotionRouter->handleCategoryItem(*button);
        settle();
    }
    // The tag is the tile's position and comes back as "s" in the event; cases that do not name
    // one therefore expect s:3.
    void tapTile(const std::string& json, int tag = 3)
    {
        auto button = KestoPromotionHomeOperation1Button::make();
        button->setTag(tag);
        // The record is parsed from JSON rather than filled by hand, so the cases also cover how a
        // value ends up in the tag and topic arrays.
        button->setPromotionVo(KestoPromotionHomePromotionVo::wrapperPromotionVo(jsonDecode(json)));
        promotionRouter->handlerOperationAction(*button);
        settle();
    }
    // Brings the window back to the home after a tap, so that the next one starts from the same
    // place. It moves the clock by 2 s, more than both coupons delays, which matters when it is
    // called after a login.
    void settle()
    {
        clock.advance(1);
        navigation->popToRootViewControllerAnimated(false);
        // A screen may have been presented over the navigation controller instead of pushed, and
        // popping does not remove that one.
        if (navigation->presentedViewController()) navigation->dismissViewController(false);
        clock.advance(1);
    }
    // Sets the user without posting a notification, so a test decides itself when the controller
    // hears of the login.
    void logIn()
    {
        auto user = std::make_shared<QKUserVo>();
        user->userId = "u9";
        KestoDataModelSingleton::sharedInstance().setUser(user);
    }
    // Names in the order of opening; an empty list means that the segue opened none of the
    // replaced targets.
    std::vector<std::string> openedNames() const
    {
        std::vector<std::string> names;
        for (const auto& [name, screen] : opened)
            names.push_back(name);
        return names;
    }

    std::shared_ptr<QKBaseViewCTL> home;
    std::shared_ptr<KestoNavigationVCL> navigation;
    std::shared_ptr<Router> router;
    std::shared_ptr<KestoPromotionHomeForwardController> promotionRouter;
    std::vector<std::pair<std::string, std::shared_ptr<OpenedScreen>>> opened;
};

// Runs a table of taps through one fixture. Each case states the screen or router call it expects,
// exactly one logged event, and a selection of the parameters passed on.
TEST_F(KestoPromotionHomeForwardControllerTest, EveryEntryAndTileLeadsToItsTargetAndLogsItsEvent)
{
    // A case with neither a screen in opened nor a name in call expects that the tap leads nowhere
    // but is still logged.
    struct Case {
        const char* what;
        std::function<void()> tap;
        std::vector<std::string> opened; // screens opened through the segue
        std::string call; // the router opener asked, if any
        std::string event;
        // What the opened screen or the opener received ("key=value" of texts and numbers).
        std::vector<std::string> params;
    };
    const Case cases[] = {
        {"check-in", [&] { tapEntry(1); }, {"KestoPersonalCheckInVCL"}, "", "d:,s:1,t:11", {}},
        {"today", [&] { tapEntry(2); }, {}, "category", "d:,s:2,t:11", {"today="}},
        {"daily ten", [&] { tapEntry(3); }, {"KestoDailyTen@KestoDailyTenVCL"}, "", "d:,s:3,t:11", {}},
        {"draw", [&] { tapEntry(4, "77"); }, {"Lottery@KestoLotteryDetailVCL"}, "", "d:,s:4,t:11", {"lotteryId=77"}},
        {"free shipping", [&] { tapEntry(5); }, {}, "category", "d:,s:5,t:11", {}},
        {"forenotice", [&] { tapEntry(6); }, {"KestoForenotice@KestoForenoticeVCL"}, "", "d:,s:6,t:11", {}},
        {"mobile", [&] { tapEntry(7); }, {"KestoMobile@KestoMobileVCL"}, "", "d:,s:7,t:11", {}},
        {"strolling", [&] { tapEntry(8); }, {"KestoSaunter@KestoSaunterVCL"}, "", "d:,s:8,t:11", {}},
        {"web tile", [&] { tapTile(R"({"homekey":1,"id":41,"value":"http://h5/a"})", 1); },
            {"QKVWebViewCTL@KestoWebVCL"}, "", "d:41,s:1,t:12", {"url=http://h5/a", "cId=41", "pageFrom=25"}},
        {"web tile without value", [&] { tapTile(R"({"homekey":1,"id":41})", 1); }, {}, "", "d:41,s:1,t:12", {}},
        {"category tag", [&] { tapTile(R"({"homekey":2,"id":42,"value":{"category_name":"女装","url_name":"kesfushi"}})"); },
            {}, "category", "d:42,s:3,t:12", {"cId=42", "pageFrom=25"}},
        {"mother-and-baby tag by parent",
            [&] {
                // The category's own name is not a mother-and-baby name; its parent "muying" alone
                // sends it to that screen, and "naifen" has to arrive unchanged.
                tapTile(R"({"homekey":2,"id":43,"value":{"category_name":"奶粉","url_name":"naifen","parent_url_name":"muying"}})");
            },
            {"KestoMuYing@KestoMuYingMainVCL"}, "", "d:43,s:3,t:12",
            {"cId=43", "pageFrom=25", "urlName=naifen", "catName=奶粉"}},
        {"mother-and-baby tag by name",
            [&] { tapTile(R"({"homekey":2,"id":44,"value":{"category_name":"母婴","url_name":"kesmuying"}})"); },
            {"KestoMuYing@KestoMuYingMainVCL"}, "", "d:44,s:3,t:12", {"urlName=muying"}},
        {"category tag without value", [&] { tapTile(R"({"homekey":2,"id":45})"); }, {}, "", "d:45,s:3,t:12", {}},
        {"deal by id", [&] { tapTile(R"({"homekey":3,"id":46,"value":"9001"})"); }, {}, "deal", "d:46,s:3,t:12",
            {"dealId=9001", "tagId=1", "cId=46", "pageFrom=25"}},
        {"timed lists", [&] { tapTile(R"({"homekey":4,"id":47,"value":"2026-01-01 10:00:00"})"); },
            {"KestoPromotionList@KestoPromotionScrollPageVCL"}, "", "d:47,s:3,t:12",
            {"timeString=2026-01-01 10:00:00", "cId=47", "pageFrom=25"}},
        {"topic", [&] { tapTile(R"({"homekey":5,"id":48,"value":"1,2,3"})"); }, {"KestoTopic"}, "", "d:48,s:3,t:12",
            {"cId=48", "pageFrom=25"}},
        {"topic section", [&] { tapTile(R"({"homekey":6,"id":49,"value":[{"title":"一","value":"7"}]})"); },
            {"KestoTopicSection"}, "", "d:49,s:3,t:12", {"cId=49"}},
        {"topic section without topics", [&] { tapTile(R"({"homekey":6,"id":50,"value":[]})"); }, {}, "",
            "d:50,s:3,t:12", {}},
        {"special shop", [&] { tapTile(R"({"homekey":7,"id":51})"); }, {}, "shop", "d:51,s:3,t:12",
            {"cId=51", "pageFrom=25"}},
        {"fitting room", [&] { tapTile(R"({"homekey":9,"id":52})"); },
            {"KestoVFittingRoomTopicList@KestoVFittingRoomTopicListVCL"}, "", "d:52,s:3,t:12", {"cId=52"}},
        {"locked topic", [&] { tapTile(R"({"homekey":10,"id":53,"value":"x"})"); }, {"KestoTopicLock"}, "",
            "d:53,s:3,t:12", {"cId=53"}},
        {"deal by address", [&] { tapTile(R"({"homekey":31,"id":54,"value":"http://d/1"})", 6); }, {}, "deal",
            "d:54,s:6,t:12", {"cId=54", "pageFrom=25"}},
        {"deal by address without value", [&] { tapTile(R"({"homekey":31})", 5); }, {}, "", "d:,s:5,t:12", {}},
        {"unknown homekey", [&] { tapTile(R"({"homekey":12,"id":55,"value":"v"})"); }, {}, "", "d:55,s:3,t:12", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Screens and calls are cleared for each case, but the event log is not, hence the count
        // taken before the tap.
        opened.clear();
        router->calls.clear();
        const auto before = events().size();
        c.tap();
        EXPECT_EQ(openedNames(), c.opened);
        // Stops the test on a wrong number of calls, since the next step indexes the first one.
        ASSERT_EQ(router->calls.size(), c.call.empty() ? 0u : 1u);
        if (!c.call.empty()) {
            EXPECT_EQ(router->calls[0].first, c.call);
        }
        const auto all = events();
        // Exactly one event per tap, also for tiles without a value and for an unknown homekey.
        ASSERT_EQ(all.size(), before + 1);
        EXPECT_EQ(all.back(), c.event);
        // Takes the parameters from the opened screen, else from the router call, else a nil
        // Value, so one list of pairs serves both ways of opening.
        Value params = !opened.empty() ? opened[0].second->opened : !router->calls.empty() ? router->calls[0].second : Value();
        for (const auto& pair : c.params) {
            // Splits at the first '=', so a value may contain further ones.
            const auto eq = pair.find('=');
            const Value got = params[pair.substr(0, eq)];
            // Texts are compared as they are and other values through their integer: pageFrom,
            // stored as the number 25, matches "pageFrom=25".
            EXPECT_EQ(got.isString() ? got.stringValue() : std::to_string(got.intValue()), pair.substr(eq + 1)) << pair;
        }
    }
}

// The table above compares texts and numbers, so the records passed as objects under "bannerVo"
// and "deal" are looked into here.
TEST_F(KestoPromotionHomeForwardControllerTest, TargetRecordsCarryTheTileValue)
{
    tapTile(R"({"homekey":5,"id":48,"value":"1,2,3"})");
    ASSERT_EQ(opened.size(), 1u);
    auto topic = opened[0].second->opened["bannerVo"].objectAs<KestoBannerVo>();
    ASSERT_TRUE(topic);
    EXPECT_EQ(topic->bannerType.intValue(), 10);
    EXPECT_EQ(topic->value, std::optional<std::string>("1,2,3"));

    opened.clear();
    // Two topics, to show that both are kept and that their order stays: index 1 has to be the
    // second title.
    tapTile(R"({"homekey":6,"id":49,"value":[{"title":"一","value":"7"},{"title":"二","value":"8"}]})");
    auto section = opened.at(0).second->opened["bannerVo"].objectAs<KestoBannerVo>();
    ASSERT_TRUE(section && section->childTopics);
    ASSERT_EQ(section->childTopics->size(), 2u);
    EXPECT_EQ((*section->childTopics)[1]->title, std::optional<std::string>("二"));

    router->calls.clear();
    // This target goes through the router, so its record is read from the recorded call and not
    // from a screen.
    tapTile(R"({"homekey":31,"id":54,"value":"http://d/1"})");
    auto deal = router->calls.at(0).second["deal"].objectAs<KestoDealVo>();
    ASSERT_TRUE(deal);
    EXPECT_EQ(deal->sourceType, 1);
    EXPECT_EQ(deal->wapUrl, std::optional<std::string>("http://d/1"));
}

// Follows the coupons wish through three situations: already logged in, a login that succeeds, and
// logins that fail before one succeeds.
TEST_F(KestoPromotionHomeForwardControllerTest, TheCouponsTileOpensThePageAtOnceOrOnceAfterALogin)
{
    // Built from the configured host as the controller does it, so the test holds for whichever
    // host is set.
    const std::string coupons = QKHost(QKHostKey::H5Host) + "/h5/coupons/my";
    // Counts the coupons pages opened since the last clear and checks the parameters of each one
    // on the way.
    auto couponsOpened = [&] {
        int n = 0;
        for (const auto& [name, screen] : opened)
            if (name == "KestoDealDetail@KestoDealDetailOurWebVCL") {
                ++n;
                EXPECT_EQ(screen->opened["url"].stringValue(), coupons);
                EXPECT_EQ(screen->opened["QKNavigationCTLIsModelKey"].stringValue(), "YES");
            }
        return n;
    };
    auto& centre = NotificationCenter::defaultCenter();

    // Logged in: the page at once.
    logIn();
    tapTile(R"({"homekey":8,"id":60})");
    EXPECT_EQ(couponsOpened(), 1);
    KestoDataModelSingleton::sharedInstance().setUser(nullptr);
    opened.clear();

    // Logged out: the login, then the page 0.7 s after it succeeds, once.
    router->calls.clear();
    // The tap settles for 2 s with nobody logged in. The tag still reads 11 afterwards because no
    // timer starts before a login notification.
    tapTile(R"({"homekey":8,"id":60})");
    ASSERT_EQ(router->calls.size(), 1u);
    EXPECT_EQ(router->calls[0].first, "login");
    EXPECT_EQ(promotionRouter->pageTag(), 11u);
    logIn();
    // Time zero for the delays: 0.6 s later the page is not yet due, at 0.8 s it has opened, and
    // at 1.0 s the tag has been cleared at 0.9.
    centre.postNotificationName(KestoSettingLoginCTLDidCheckLoginNotifyCation, nullptr);
    clock.advance(0.6);
    EXPECT_EQ(couponsOpened(), 0);
    clock.advance(0.2);
    EXPECT_EQ(couponsOpened(), 1);
    clock.advance(0.2);
    EXPECT_EQ(promotionRouter->pageTag(), 0u);
    settle();
    // The tag is 0 by now, so a repeated notification with the user still logged in has to leave
    // the count at one.
    centre.postNotificationName(KestoSettingLoginCTLDidCheckLoginNotifyCation, nullptr);
    clock.advance(2);
    EXPECT_EQ(couponsOpened(), 1);
    KestoDataModelSingleton::sharedInstance().setUser(nullptr);
    opened.clear();

    // Failed or given-up logins keep the wish; a failed automatic login's check opens no
    // second login page; the login that succeeds (from anywhere) opens the coupons page.
    router->calls.clear();
    tapTile(R"({"homekey":8,"id":60})");
    EXPECT_EQ(promotionRouter->pageTag(), 11u);
    // Giving up the login does not touch the tag. The check posted next finds no user and returns
    // before starting a timer.
    centre.postNotificationName(KestoSettingLoginCTLDidCanceledNotifyCation, nullptr);
    centre.postNotificationName(KestoSettingLoginCTLDidCheckLoginNotifyCation, nullptr);
    clock.advance(2);
    EXPECT_EQ(promotionRouter->pageTag(), 11u);
    // Still the one login call from the tap itself; a second would mean that the failed check had
    // opened the login page again.
    EXPECT_EQ(router->calls.size(), 1u);
    EXPECT_EQ(couponsOpened(), 0);
    logIn();
    centre.postNotificationName(KestoSettingLoginCTLDidCheckLoginNotifyCation, nullptr);
    // One step past both 0.7 s and 0.9 s, so the page has opened and the tag is cleared when they
    // are checked.
    clock.advance(2);
    EXPECT_EQ(couponsOpened(), 1);
    EXPECT_EQ(promotionRouter->pageTag(), 0u);
}

} // namespace
