/*
 * Drives the start-up window queue, the page openers and the banner dispatch against screens
 * registered by the tests, then checks which screen appeared and with which parameters. A launch
 * dictionary goes into initStartQueue, which fills the queue with window addresses, and
 * runStartQueueNext opens the window in front. That window keeps its place until a go-back
 * notification carrying its hash arrives, after which the next one gets its turn. The router, the
 * facade singleton and the data model share state such as the user type and the start flags, so
 * they are set before each launch is queued. Delayed work runs when the test advances the clock.
 */
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/MorvelAPI/HistoricalLegacy/Gps/QKGpsManagerV2.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/QKUI/Common/Forward/QKForwardSegue.h"
#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoNavigationVCL.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoSettingParamsTaker.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoTaobaoVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoHomeNavigationViewCTL.h"
#include "models/KestoCore/KestoCore/Share/KestoShareVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "tests/support/UsageEvents.h"
#include "tests/support/WindowTest.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

// Three subclasses without behaviour of their own: what matters is that their types differ, so a
// dynamic cast on the top or child controller tells which start window opened. WebScreen stands
// behind window 4, IdentityScreen behind window 2 and DealScreen behind window 5.
class WebScreen : public QKBaseViewCTL {
public:
    using QKBaseViewCTL::QKBaseViewCTL;
};
class IdentityScreen : public QKBaseViewCTL {
public:
    using QKBaseViewCTL::QKBaseViewCTL;
};
class DealScreen : public QKBaseViewCTL {
public:
    using QKBaseViewCTL::QKBaseViewCTL;
};

// Goes back the way every base screen does: the notification carries its parameters.
void windowGoesBack(const std::shared_ptr<QKBaseViewCTL>& screen)
{
    // A start window's parameters include "_windowKey_md5", and posting them lets the router match
    // the closing screen with the item at the front of its queue. A notification without that key
    // leaves the queue as it was.
    NotificationCenter::defaultCenter().postNotificationName(
        QKBaseViewCTLWillGobackNotifyCation, nullptr, screen->paramDict());
}

// Fixture for the queue and page tests: one navigation controller with a plain root, one router
// wired into the facade, and a counter of finish notifications. The test bodies call either the
// router directly or the facade, and both reach the same queue as long as router_ is the one set
// as delegate here.
class KestoStartQueueTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        QKHostSettings::sharedInstance().setHostForKey(QKHostKey::MobileSiteHost, "http://m.kesto.test");
        // Screens exist for windows 4, 2 and 5 and for no other window used here. A window without
        // a registered screen is passed over, which lets the tests drain the queue without closing
        // each window by hand.
        Storyboard::registerFactory("QKVWebViewCTL", "KestoWebVCL", [] { return makeShared<WebScreen>(); });
        Storyboard::registerFactory(
            "KestoPersonalIdentity", "KestoPersonalIdentityVCL", [] { return makeShared<IdentityScreen>(); });
        Storyboard::registerFactory(
            "KestoDealDetail", "KestoDealDetailVCL", [] { return makeShared<DealScreen>(); });
        root_ = makeShared<QKBaseViewCTL>();
        navigation_ = KestoNavigationVCL::makeWithRoot(root_);
        show(navigation_);
        router_ = KestoForwardController::make();
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router_);
        KestoForwardSingleton::sharedInstance().setAppRootViewController(navigation_);
        // Counts the posts instead of setting a flag, so that a second finish would show up as 2.
        // The observer captures the fixture, whose counter starts at 0 for each test because gtest
        // builds a new fixture object every time.
        NotificationCenter::defaultCenter().addObserver(nullptr, KestoForwardStartQueueDidFinishNotification,
            nullptr, [this](const Notification&) { ++finished_; });
    }
    void TearDown() override
    {
        // The window is let go first, then the router, then the storyboard factories. The base
        // teardown comes last, mirroring SetUp, where the base goes first.
        window.reset();
        router_.reset();
        Storyboard::unregisterAll();
        WindowTest::TearDown();
    }
    // Reduces the queue to its window keys, in queue order, so that a whole launch can be compared
    // with one short list.
    std::vector<std::string> queuedKeys() const
    {
        std::vector<std::string> keys;
        for (const auto& item : router_->startQueueArray()) {
            const auto at = item->url.find("_windowKey=");
            keys.push_back(item->url.substr(at + 11, item->url.find('&', at) - at - 11));
        }
        return keys;
    }
    // Gives null when the top controller is of another type, so asserting on the result checks
    // both that a screen opened and that it is the right one.
    template <class T> std::shared_ptr<T> top() const
    {
        return std::dynamic_pointer_cast<T>(navigation_->topViewController());
    }

    std::shared_ptr<QKBaseViewCTL> root_;
    std::shared_ptr<KestoNavigationVCL> navigation_;
    std::shared_ptr<KestoForwardController> router_;
    int finished_ = 0;
};

TEST_F(KestoStartQueueTest, WhatALaunchQueues)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    const std::string site = "quilla://m.kesto.test?_windowKey=";
    // Each row pairs a launch with the keys it should queue. Window 2 appears for user type 1 but
    // not for 0. The two notification launches and the unknown address stop after window 1, while
    // the deal address puts window 5 straight after window 1 and keeps the home windows 7, 8, 10
    // and 11.
    const struct {
        const char* name;
        Value options;
        int userType;
        std::vector<std::string> keys;
        bool homeWindows;
    } cases[] = {
        {"first start", Value(makeDictionary()), 0, {"1", "7", "8", "10", "11"}, true},
        {"old user without identity", Value(makeDictionary()), 1, {"1", "2", "7", "8", "10", "11"}, true},
        {"push", Value(makeDictionary({{UIApplicationLaunchOptionsRemoteNotificationKey, makeDictionary()}})),
            1, {"1"}, false},
        {"local notification", Value(makeDictionary({{UIApplicationLaunchOptionsLocalNotificationKey, 1}})),
            0, {"1"}, false},
        {"deal URL",
            Value(makeDictionary({{UIApplicationLaunchOptionsURLKey, "quilla://special_deal?dealid=123"}})),
            1, {"1", "5", "2", "7", "8", "10", "11"}, true},
        {"unknown URL", Value(makeDictionary({{UIApplicationLaunchOptionsURLKey, "quilla://elsewhere?x=1"}})),
            0, {"1"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new router starts with an empty queue, but the flags checked below live in the
        // singleton and outlast it. Each launch therefore has to write them again: the push row
        // expects false right after two rows that expected true.
        router_ = KestoForwardController::make();
        model.setUserType(c.userType);
        router_->initStartQueue(c.options);
        EXPECT_EQ(queuedKeys(), c.keys);
        EXPECT_EQ(KestoForwardSingleton::sharedInstance().enableHomeStartQueue(), c.homeWindows);
        EXPECT_TRUE(KestoForwardSingleton::sharedInstance().isInstallStart());
    }
    // router_ is still the one from the last row, the unknown address, and holds just window 1.
    // The next launch on it meets that window again and must add 7, 8, 10 and 11 without a second
    // 1. The user type is still 0 from that row, so window 2 stays out.
    EXPECT_EQ(router_->startQueueArray().front()->url, site + "1");
    // The same launch twice queues each window once.
    router_->initStartQueue(Value(makeDictionary()));
    EXPECT_EQ(queuedKeys(), (std::vector<std::string> {"1", "7", "8", "10", "11"}));

    router_ = KestoForwardController::make();
    router_->initStartQueue(
        Value(makeDictionary({{UIApplicationLaunchOptionsURLKey, "quilla://special_deal?dealid=123"}})));
    // The deal id from the opened address is carried over into the window's own address as dealId,
    // behind a fixed tagId and pageFrom. The comparison is on the full string, so the order of
    // these parameters counts too.
    EXPECT_EQ(router_->startQueueArray()[1]->url, site + "5&tagId=1&pageFrom=4&dealId=123");

    // Back from the background: no introduction.
    router_ = KestoForwardController::make();
    model.setUserType(1);
    // The flag has to be set before the queue is built, since it decides whether window 1 is put
    // in. With user type 1 the list then begins with window 2.
    KestoForwardSingleton::sharedInstance().setIsBackToFront(true);
    router_->initStartQueue(Value(makeDictionary()));
    EXPECT_EQ(queuedKeys(), (std::vector<std::string> {"2", "7", "8", "10", "11"}));
}

TEST_F(KestoStartQueueTest, GoingHomeFromAnOpenedURLQueuesNoHomeWindows)
{
    int home = 0;
    NotificationCenter::defaultCenter().addObserver(
        nullptr, KestoAppHandlerSelfWillGoHomeNotification, nullptr, [&](const Notification&) { ++home; });
    // A second screen is pushed so that going home has something to remove; with the root alone,
    // the check on the top controller would pass even if nothing happened.
    navigation_->pushViewController(makeShared<QKBaseViewCTL>(), false);
    // The scheme is in capitals on purpose of the check: it must be recognised whatever its case.
    // The launch leaves window 1 queued and drops the home windows, as the user is being taken
    // home already.
    router_->initStartQueue(
        Value(makeDictionary({{UIApplicationLaunchOptionsURLKey, "QUILLA://goto_home"}})));
    clock.advance(1);
    EXPECT_EQ(home, 1);
    EXPECT_EQ(navigation_->topViewController(), root_);
    EXPECT_EQ(queuedKeys(), (std::vector<std::string> {"1"}));
}

TEST_F(KestoStartQueueTest, WindowsOpenOneAtATimeAndTheFinishIsPostedOnce)
{
    // User type 1 brings in window 2, the identity question, which this test needs as its second
    // screen.
    KestoDataModelSingleton::sharedInstance().setUserType(1);
    int locating = 0;
    NotificationCenter::defaultCenter().addObserver(
        nullptr, QKGpsManagerDidStartNotification, nullptr, [&locating](const Notification&) { ++locating; });
    // The address arrives escaped once, and reaches the web window decoded once.
    router_->initStartQueue(Value(makeDictionary({{UIApplicationLaunchOptionsURLKey,
        "quilla://webpage?url=http%3A%2F%2Fm.kesto.test%2Fpage%3Fa%3D1%26b%3D%2541"}})));
    EXPECT_EQ(queuedKeys(), (std::vector<std::string> {"1", "4", "2", "7", "8", "10", "11"}));

    // Window 1 has no screen yet: passed over; the web window opens and holds the queue.
    KestoForwardSingleton::sharedInstance().runStartQueueNext();
    clock.advance(1);
    auto web = top<WebScreen>();
    ASSERT_TRUE(web);
    // One decoding turns "%2541" into "%41". A second one would turn that into "A", and "%26"
    // decoded too early would cut the address at the '&', so the exact text proves that it was
    // decoded once and after the split.
    EXPECT_EQ(web->paramDict()["url"].stringValue(), "http://m.kesto.test/page?a=1&b=%41");
    // Window 1 has left the queue, but the open web window is still at its front. The screen gets
    // that item's hash, which is what its go-back notification will be matched by.
    EXPECT_EQ(web->paramDict()["_windowKey_md5"].stringValue(), router_->startQueueArray().front()->urlMd5);
    // Further runs while a window is open must do nothing. The stack stays at root plus web
    // screen, and the identity question is not laid over the root either.
    KestoForwardSingleton::sharedInstance().runStartQueueNext();
    KestoForwardSingleton::sharedInstance().runStartQueueNext();
    clock.advance(1);
    EXPECT_EQ(navigation_->viewControllers().size(), 2u);
    EXPECT_TRUE(root_->childViewControllers().empty());

    // An ordinary screen going back changes nothing.
    NotificationCenter::defaultCenter().postNotificationName(
        QKBaseViewCTLWillGobackNotifyCation, nullptr, Value(makeDictionary({{"url", "x"}})));
    // Seven windows were queued and window 1 was passed over, which leaves six, including the open
    // web window. A go-back without a window hash must not take that one away.
    EXPECT_EQ(router_->queueCount(), 6u);

    web->goBack(false);
    clock.advance(1);
    // The identity question lies over the top screen; the rest wait for it.
    ASSERT_EQ(root_->childViewControllers().size(), 1u);
    auto identity = std::dynamic_pointer_cast<IdentityScreen>(root_->childViewControllers().front());
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity->paramDict()["startPage"].stringValue(), "YES");
    // The identity screen is not pushed: it becomes a child of the root and its view sits inside
    // the root's view. That is why the test looks at the child controllers and not at the top of
    // the stack.
    EXPECT_EQ(identity->view()->superview(), root_->view());
    EXPECT_EQ(finished_, 0);

    windowGoesBack(identity);
    // Closing the identity window releases 2, and then 7, 8, 10 and 11 are passed over in the same
    // go because they have no screens here. The queue reaches zero, which triggers the finish.
    clock.advance(0.1);
    EXPECT_EQ(router_->queueCount(), 0u);
    EXPECT_TRUE(router_->executeLastFinish());
    EXPECT_EQ(finished_, 1);
    EXPECT_EQ(locating, 1); // the device is located once the windows are done
    // Running an empty queue again, or hearing the same go-back twice, must not repeat the finish
    // or start locating a second time.
    KestoForwardSingleton::sharedInstance().runStartQueueNext();
    windowGoesBack(identity);
    EXPECT_EQ(finished_, 1);
    EXPECT_EQ(locating, 1);
}

TEST_F(KestoStartQueueTest, TheFinalStepChecksAStoredPartnerAccount)
{
    // A first run with a partner account kept from the last automatic login.
    auto& model = KestoDataModelSingleton::sharedInstance();
    // Both the missing old version and the partner account are set before the launch, as the final
    // step reads them only when the queue has run out.
    model.setOldCurrVersion(std::nullopt);
    model.setTaobaoVo(std::make_shared<KestoTaobaoVo>());
    const auto& manager = model.autoLoginManager();
    ASSERT_TRUE(manager);
    // The stored login answer carries the phone number under partner_login_info. It is expected to
    // come out as mergePhoneNumber once the final step has run, so its value is checked after the
    // loop.
    manager->setAutoLoginParams(jsonDecode(
        R"({"id": 42, "partner_login_info": {"partner_api": 1, "merged_phone_number": "13700000000"}})"));
    router_->initStartQueue(Value());
    while (router_->queueCount() > 0) {
        // The hash is copied before the run, because running the queue can drop the front item and
        // with it the string. If the window opened, the notification below closes it; if it was
        // passed over, the hash no longer matches anything at the front. Either way the loop moves
        // forward.
        const std::string md5 = router_->startQueueArray().front()->urlMd5;
        router_->runStartQueueNext();
        NotificationCenter::defaultCenter().postNotificationName(QKBaseViewCTLWillGobackNotifyCation, nullptr,
            Value(makeDictionary({{"_windowKey_md5", md5}})));
        clock.advance(1);
    }
    // One more run on the empty queue shows that the finish and its alert come once, however often
    // the queue is asked to go on.
    router_->runStartQueueNext();
    EXPECT_EQ(finished_, 1);
    EXPECT_EQ(manager->mergePhoneNumber(), std::optional<std::string>("13700000000"));
    const auto alerts = AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->tag(), KestoAccountAlertTag::merged);
    EXPECT_TRUE(touch::tapButton(*alerts[0], 0));
}

TEST_F(KestoStartQueueTest, AWindowURLThatNamesNoWindowIsPassedOver)
{
    const std::string site = "quilla://m.kesto.test?_windowKey=";
    // Keys must be whole numbers of a known window: text, 0, negative numbers, 12, 9, trailing
    // letters as in "3x" and an empty key are all turned down. The last two addresses carry the
    // valid key 4 but have the wrong host or the wrong scheme.
    for (const std::string& url :
        {site + "abc", site + "0", site + "12", site + "-3", site + "9", site + "3x", site,
            std::string("quilla://other.host?_windowKey=4"), std::string("http://m.kesto.test?_windowKey=4")})
        router_->addURLToQueue(url, 1);
    // Here dealId comes before tagId, unlike in the address a launch builds, so the parameters are
    // read by name and not by position.
    router_->addURLToQueue(site + "5&dealId=77&tagId=1&pageFrom=4", 2);
    router_->runStartQueueNext();
    clock.advance(1);
    auto deal = top<DealScreen>();
    ASSERT_TRUE(deal);
    EXPECT_EQ(deal->paramDict()["dealId"].stringValue(), "77");
    // One run gets past the bad addresses and opens the deal. The single item left is the open
    // window itself, which is why the finish has not been posted yet and follows only after it
    // goes back.
    EXPECT_EQ(router_->queueCount(), 1u);
    EXPECT_EQ(finished_, 0);
    deal->goBack(false);
    clock.advance(0.1);
    EXPECT_EQ(finished_, 1);
}

TEST_F(KestoStartQueueTest, RouterPagesOpenByStoryboardAndIdentifier)
{
    class RewardScreen : public QKBaseViewCTL {
    public:
        using QKBaseViewCTL::QKBaseViewCTL;
    };
    Storyboard::registerFactory(
        "KestoMyReward", "KestoMyRewardScrollPageVCL", [] { return makeShared<RewardScreen>(); });
    // The caller's dictionary reaches the screen with its own key intact, and the router adds the
    // page tag 13 to it.
    router_->openMyRewardPage(Value(makeDictionary({{"own", "v"}})));
    clock.advance(1);
    auto reward = top<RewardScreen>();
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->paramDict()["own"].stringValue(), "v");
    EXPECT_EQ(reward->paramDict()[QKNavigationCTLPageTagKey].intValue(), 13);
    // Pages whose screens are not registered yet open nothing.
    router_->openMyLuckyDrawPage(Value());
    router_->openPromotionPage(Value(7));
    clock.advance(1);
    EXPECT_EQ(top<RewardScreen>(), reward);

    // The deal detail: a caller's identifier never survives.
    router_->openDealDetailPage(Value(makeDictionary(
        {{QKVForwardSegueIdentifierKey, "KestoDealDetail@KestoDealDetailWebVCL"}, {"dealId", "5"}})));
    clock.advance(1);
    ASSERT_TRUE(top<DealScreen>());
    EXPECT_EQ(top<DealScreen>()->paramDict()[QKVForwardSegueIdentifierKey].stringValue(),
        "KestoDealDetail@KestoDealDetailVCL");
}

TEST_F(KestoStartQueueTest, FacadeFindsThePresentedNavigationController)
{
    auto& facade = KestoForwardSingleton::sharedInstance();
    EXPECT_EQ(facade.navigationController(), navigation_);
    auto modalRoot = makeShared<IdentityScreen>();
    auto modal = KestoNavigationVCL::makeWithRoot(modalRoot);
    // Once a controller is presented, the facade answers with that one instead of the app root, so
    // pages opened from then on land in the modal and not behind it.
    facade.presentModelViewCTL(modal);
    clock.advance(1);
    EXPECT_EQ(facade.navigationController(), modal);
    // The same single-screen modal is never stacked twice.
    facade.presentModelViewCTL(KestoNavigationVCL::makeWithRoot(makeShared<IdentityScreen>()));
    clock.advance(1);
    EXPECT_FALSE(modal->presentedViewController());
}

TEST_F(KestoStartQueueTest, AccountPagesOpenByClass)
{
    class AccountScreen : public QKBaseViewCTL {
    public:
        using QKBaseViewCTL::QKBaseViewCTL;
    };
    // One screen class is registered under four names. The openers find a page by its name, and
    // registration is a static call, so it belongs to the controller class and not to router_.
    for (const char* name : {"KestoPersonalRegisterViewCTL", "KestoPersonalChangePasswordViewCTL",
             "KestoPersonalAwakeAcountViewCTL", "KestoTaoBaoAccountMergeWebViewCTL"})
        KestoForwardController::registerPageClass(QKViewControllerClass::of<AccountScreen>(name));
    struct Case {
        std::function<void()> open;
        std::optional<int> pageTag;
        bool keepsCallersKeys;
    };
    const Value params = Value(makeDictionary({{"status", "绑定手机"}, {"url", "http://p.test/merge"}}));
    // Registration and password pages start from fresh parameters with a tag, so the caller's
    // status and url are gone. The awake page keeps the caller's keys and gets no tag, and the
    // merge page keeps them and is tagged 58.
    const Case cases[] = {
        {[&] { router_->openUserRegistPage(params); }, 22, false},
        {[&] { router_->openFetchPasswordPage(params); }, 24, false},
        {[&] { router_->openAwakeAcountPage(params); }, std::nullopt, true},
        {[&] { router_->openTaoBaoAccountMergeWebPage(params); }, 58, true},
    };
    for (const auto& c : cases) {
        // Screens from earlier rows stay on the stack, so the depth is measured anew and each
        // opener must add exactly one.
        const auto depth = navigation_->viewControllers().size();
        c.open();
        clock.advance(1);
        ASSERT_EQ(navigation_->viewControllers().size(), depth + 1);
        auto screen = top<AccountScreen>();
        ASSERT_TRUE(screen);
        const Value tag = screen->paramDict()[QKNavigationCTLPageTagKey];
        // A missing tag becomes nullopt instead of 0, so a page without a tag can be told from one
        // tagged 0.
        EXPECT_EQ(tag.isNil() ? std::nullopt : std::optional<int>(tag.intValue()), c.pageTag);
        EXPECT_EQ(bool(screen->paramDict()["status"]), c.keepsCallersKeys);
        EXPECT_EQ(bool(screen->paramDict()["url"]), c.keepsCallersKeys);
    }
    // "isModel": the merge page comes modally in its own navigation controller.
    router_->openTaoBaoAccountMergeWebPage(
        Value(makeDictionary({{"url", "http://p.test/merge"}, {"isModel", true}})));
    clock.advance(1);
    auto modal = std::dynamic_pointer_cast<KestoNavigationVCL>(navigation_->presentedViewController());
    ASSERT_TRUE(modal);
    auto merge = std::dynamic_pointer_cast<AccountScreen>(modal->topViewController());
    ASSERT_TRUE(merge);
    EXPECT_EQ(merge->paramDict()["url"].stringValue(), "http://p.test/merge");
}

TEST_F(KestoStartQueueTest, TheLoginPageIsLoggedAsItOpens)
{
    class LoginScreen : public QKBaseViewCTL {
    public:
        using QKBaseViewCTL::QKBaseViewCTL;
    };
    KestoForwardController::registerPageClass(QKViewControllerClass::of<LoginScreen>("KestoPersonalLoginViewCTL"));
    router_->openLoginPage(Value());
    clock.advance(1);
    // The login page is presented modally and not pushed, so it has to be looked for inside the
    // presented navigation controller.
    auto modal = std::dynamic_pointer_cast<NavigationController>(navigation_->presentedViewController());
    ASSERT_TRUE(modal);
    EXPECT_TRUE(std::dynamic_pointer_cast<LoginScreen>(modal->topViewController()));
    // Comparing the whole list means that one opening gives one login event, not merely at least
    // one.
    EXPECT_EQ(loggedUsageEvents(Event_Login), std::vector<std::string> {""});
}

TEST_F(KestoStartQueueTest, LaterPagesOpenByClassOnlyOnceTheirClassIsRegistered)
{
    class LaterScreen : public QKBaseViewCTL {
    public:
        using QKBaseViewCTL::QKBaseViewCTL;
    };
    using Open = void (KestoForwardController::*)(const Value&);
    // Each row holds a member function pointer, the class name it looks up, and what should reach
    // the screen. The two address pages share tag 28, the two present pages have no tag, and the
    // feedback page is the one that drops the caller's keys. The calls go through router_.get()
    // because std::shared_ptr has no ->* operator.
    const struct {
        Open open;
        const char* name;
        std::optional<int> pageTag;
        bool keepsCallersKeys;
    } cases[] = {
        {&KestoForwardController::openPersonalInfoPage, "KestoPersonalInfoViewCTL", 53, true},
        {&KestoForwardController::openEditAddressPage, "KestoPersonalAddressViewCTL", 28, true},
        {&KestoForwardController::openAddressPage, "KestoAddressListVCL", 28, true},
        {&KestoForwardController::openBarcodePage, "KestoBarcodeViewCTL", 51, true},
        {&KestoForwardController::openUserFeedbackPage, "KestoSettingsFeedbackViewCTL", 14, false},
        {&KestoForwardController::openMyScorePage, "KestoMyScoreViewCTL", 42, true},
        {&KestoForwardController::openPointRulePage, "KestoPointRuleCTL", 43, true},
        {&KestoForwardController::openExchangePage, "KestoPointDetailExchangeCTL", 35, true},
        {&KestoForwardController::openMyPresentDetailPage, "KestoPresentViewCTL", std::nullopt, true},
        {&KestoForwardController::openMyPresentAuctionDetailPage, "KestoPointDetailAuctionCTL", std::nullopt,
            true},
        {&KestoForwardController::openScoreFeedbackOrderListPage, "KestoScoreRewordOrderListCTL", 46, true},
        {&KestoForwardController::openScoreRewardDetailPage, "KestoPointDealDetailCTL", 34, true},
        {&KestoForwardController::openPublishPostsPage, "KestoPublishPostsViewCTL", 32, true},
    };
    const Value params = Value(makeDictionary({{"goodsId", "88"}}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first call needs the name to be unregistered still, and the second must then succeed
        // with the same parameters, so a failed look-up is not remembered. With 13 rows and
        // nothing popped, the stack grows from 1 to 14.
        const auto depth = navigation_->viewControllers().size();
        // Before its part of the app registers the class, nothing opens.
        (router_.get()->*c.open)(params);
        clock.advance(1);
        EXPECT_EQ(navigation_->viewControllers().size(), depth);
        KestoForwardController::registerPageClass(QKViewControllerClass::of<LaterScreen>(c.name));
        (router_.get()->*c.open)(params);
        clock.advance(1);
        ASSERT_EQ(navigation_->viewControllers().size(), depth + 1);
        auto screen = top<LaterScreen>();
        ASSERT_TRUE(screen);
        const Value tag = screen->paramDict()[QKNavigationCTLPageTagKey];
        EXPECT_EQ(tag.isNil() ? std::nullopt : std::optional<int>(tag.intValue()), c.pageTag);
        EXPECT_EQ(screen->paramDict()["goodsId"].optionalString(),
            c.keepsCallersKeys ? std::optional<std::string>("88") : std::nullopt);
    }
}

TEST_F(KestoStartQueueTest, TheShareEditorAndTheFollowPageOpenFromTheirStoryboards)
{
    class ShareEditor : public QKBaseViewCTL {
    public:
        using QKBaseViewCTL::QKBaseViewCTL;
    };
    // Takes its parameters through settingParams and keeps them in given, so the test can read
    // what was handed over by that route instead of through paramDict.
    class FollowPage : public QKBaseViewCTL, public KestoSettingParamsTaker {
    public:
        using QKBaseViewCTL::QKBaseViewCTL;
        void settingParams(const Value& params) override { given = params; }
        Value given;
    };
    // Neither storyboard is there yet: nothing opens.
    router_->openShareEditPage(std::make_shared<KestoShareVo>());
    router_->openAttentionPublicAccountPage(Value(makeDictionary({{"attentionType", "weixin"}})));
    clock.advance(1);
    EXPECT_EQ(navigation_->viewControllers().size(), 1u);
    EXPECT_FALSE(navigation_->presentedViewController());

    Storyboard::registerFactory("KestoShare", "KestoShareVCL", [] { return makeShared<ShareEditor>(); });
    Storyboard::registerFactory("KestoAttentionPublicAccount", "KestoAttentionPublicAccountVCL",
        [] { return makeShared<FollowPage>(); });
    Storyboard::registerInitialViewController(
        "KestoAttentionPublicAccount", "KestoAttentionPublicAccountVCL");
    auto share = std::make_shared<KestoShareVo>();
    share->title = "好物分享";
    bool completed = false;
    router_->openShareEditPage(share, [&] { completed = true; });
    clock.advance(1);
    auto editor = top<ShareEditor>();
    ASSERT_TRUE(editor);
    // Compares pointers: the editor receives the very share object that was passed in, not a copy,
    // so changes made there are seen by the caller.
    EXPECT_EQ(editor->paramDict()["shareVo"].objectAs<KestoShareVo>(), share);
    // Opening the editor does not call the completion. This differs from openPage, where the
    // completion has run by the time the page is open.
    EXPECT_FALSE(completed);

    router_->openAttentionPublicAccountPage(
        Value(makeDictionary({{"attentionType", "qqzone"}, {"followCode", "K7"}})));
    clock.advance(1);
    auto modal
        = std::dynamic_pointer_cast<KestoHomeNavigationViewCTL>(navigation_->presentedViewController());
    ASSERT_TRUE(modal);
    auto follow = std::dynamic_pointer_cast<FollowPage>(modal->topViewController());
    ASSERT_TRUE(follow);
    EXPECT_EQ(follow->given["attentionType"].optionalString(), "qqzone");
    EXPECT_EQ(follow->given["followCode"].optionalString(), "K7");
}

} // namespace

// ---- banners ----

namespace {

// Fixture for banners and web addresses. Its screens are all plain base controllers, so they are
// told apart by the label that each factory records in opened when it builds one.
class BannerForwardTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        QKHostSettings::sharedInstance().setHostForKey(QKHostKey::MobileSiteHost, "http://m.kesto.test");
        for (const auto& [name, identifier] : std::vector<std::pair<std::string, std::string>> {
                 {"QKVWebViewCTL", "KestoWebVCL"}, {"QKVWebViewCTL", "KestoSimpleWebVCL"},
                 {"QKVWebViewCTL", "KestoInteractionWapWebVCL"}, {"KestoDealDetail", "KestoDealDetailVCL"},
                 {"KestoSaunter", "KestoSaunterVCL"}, {"KestoMuYing", "KestoMuYingMainVCL"},
                 {"KestoTopic", "first"}, {"KestoTopicLock", "first"}, {"KestoTopicSection", "first"},
                 {"KestoSaunterTopic", "first"}, {"KestoPersonalCheckInVCL", "first"}, {"KestoTagList", "first"}}) {
            // The label is built as a copy in the capture, because name and identifier belong to a
            // list that is gone after SetUp while the factory runs later. The factory also
            // captures the fixture, so it has to be unregistered before the fixture ends.
            Storyboard::registerFactory(name, identifier, [this, label = name + "@" + identifier] {
                auto screen = makeShared<QKBaseViewCTL>();
                // Holding the screen here keeps it alive after it is popped, so its parameters can
                // still be read and its go-back can still be posted.
                opened.push_back({label, screen});
                return screen;
            });
            // Entries named "first" are also made the initial controller of their storyboard, for
            // pages that are opened without naming an identifier.
            if (identifier == "first") Storyboard::registerInitialViewController(name, identifier);
        }
        navigation = KestoNavigationVCL::makeWithRoot(makeShared<QKBaseViewCTL>());
        show(navigation);
        router = KestoForwardController::make();
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
        KestoForwardSingleton::sharedInstance().setAppRootViewController(navigation);
        // Not a first run: no introduction window goes first.
        auto& model = KestoDataModelSingleton::sharedInstance();
        model.setOldCurrVersion(model.currentVersion());
    }
    void TearDown() override
    {
        // The recorded screens are released before the router and the navigation controller, as
        // opened would otherwise keep them alive through the rest of the teardown.
        opened.clear();
        router.reset();
        navigation.reset();
        Storyboard::unregisterAll();
        WindowTest::TearDown();
    }
    static std::shared_ptr<KestoBannerVo> banner(int type, std::optional<std::string> value, int origin = 2)
    {
        auto b = std::make_shared<KestoBannerVo>();
        b->bannerType = Value(type);
        b->value = std::move(value);
        b->dealDetailFrom = origin;
        b->bannerId = Value(9);
        return b;
    }
    // The screen the banner opened ("storyboard@identifier", "" for none) and its keys.
    std::pair<std::string, Value> open(const std::shared_ptr<KestoBannerVo>& b, int index = -1)
    {
        // Cleared first, so an empty list afterwards means that this banner opened nothing. If
        // several screens were built, the last one is reported.
        opened.clear();
        KestoForwardSingleton::sharedInstance().forward().bannerForward(b, true, index);
        clock.advance(1);
        if (opened.empty()) return {"", Value()};
        return {opened.back().first, opened.back().second->paramDict()};
    }

    std::shared_ptr<KestoNavigationVCL> navigation;
    std::shared_ptr<KestoForwardController> router;
    std::vector<std::pair<std::string, std::shared_ptr<QKBaseViewCTL>>> opened;
};

} // namespace

TEST_F(BannerForwardTest, EachTypeOpensItsScreen)
{
    auto push = banner(22, "1001", 4);
    auto [deal, dealParams] = open(push);
    EXPECT_EQ(deal, "KestoDealDetail@KestoDealDetailVCL");
    EXPECT_EQ(dealParams["dealId"], Value("1001"));
    // pageFrom comes from the banner's dealDetailFrom: 4 for this one, and 2 for the home banner
    // below, which uses the default.
    EXPECT_EQ(dealParams["pageFrom"], Value(4));
    EXPECT_EQ(dealParams["pushid"], Value("")); // no push id
    push->pushId = "77";
    EXPECT_EQ(open(push).second["pushid"], Value("77"));

    auto [home, homeParams] = open(banner(0, "1002"), 0);
    EXPECT_EQ(home, "KestoDealDetail@KestoDealDetailVCL");
    EXPECT_EQ(homeParams["pageFrom"], Value(2));
    EXPECT_EQ(homeParams["bannerid"], Value(9));

    auto web = banner(1, std::nullopt);
    web->wapUrl = "http://m.kesto.test/hd?a=1";
    auto [page, pageParams] = open(web);
    EXPECT_EQ(page, "QKVWebViewCTL@KestoWebVCL");
    // The address already has a query, so the extra parameters join with '&' and not with a second
    // '?'. Searching backwards from position 0 makes this a test of the beginning, and more
    // parameters may follow.
    EXPECT_EQ(pageParams["url"].stringValue().rfind("http://m.kesto.test/hd?a=1&platform=iphone&source=kesto_app", 0), 0u);

    const struct {
        int type;
        int origin;
        const char* screen;
    } topics[] = {
        {5, 2, "KestoPersonalCheckInVCL@first"},
        {8, 17, "KestoSaunter@KestoSaunterVCL"},
        {10, 17, "KestoSaunterTopic@first"},
        {10, 16, "KestoSaunterTopic@first"},
        {10, 2, "KestoTopic@first"},
        {11, 2, "KestoTopic@first"},
        {13, 2, "KestoTopic@first"},
        {16, 2, "KestoTopicLock@first"},
        {100, 4, "KestoTopic@first"},
        {370, 4, "KestoTopicLock@first"},
    };
    for (const auto& t : topics) {
        auto b = banner(t.type, "31", t.origin);
        const auto [screen, params] = open(b);
        EXPECT_EQ(screen, t.screen) << t.type;
        if (t.type != 5) {
            EXPECT_EQ(params["bannerVo"].objectAs<KestoBannerVo>(), b) << t.type;
        }
        if (t.type >= 100) {
            EXPECT_EQ(params["topicId"], Value("31"));
        }
    }
    auto sections = banner(10, std::nullopt);
    // A single child topic is enough to move a type 10 banner from the ordinary topic screen to
    // the one with sections, even without a value.
    sections->childTopics.emplace().push_back(std::make_shared<KestoActivityVo>());
    EXPECT_EQ(open(sections).first, "KestoTopicSection@first");

    // A mother-and-baby banner by its parent's name; the old name is rewritten.
    auto baby = banner(2, "kesmuying");
    baby->parentUrlName = "kesmuying";
    auto [channel, channelParams] = open(baby);
    EXPECT_EQ(channel, "KestoMuYing@KestoMuYingMainVCL");
    EXPECT_EQ(channelParams["urlName"], Value("muying"));
    // The new name is written into the caller's banner itself, not just into the screen's
    // parameters, so code that keeps the banner sees "muying" from then on.
    EXPECT_EQ(baby->value, "muying");

    // No banner: the service's banner page in the older web screen (by class), so
    // nothing of the storyboards opens.
    EXPECT_EQ(open(nullptr).first, "");
    // Types outside the table, a web banner without an address and a category nobody
    // knows open nothing.
    EXPECT_EQ(open(banner(77, "1")).first, "");
    EXPECT_EQ(open(banner(1, std::nullopt)).first, "");
    EXPECT_EQ(open(banner(2, "no-such-category")).first, "");
}

TEST_F(BannerForwardTest, AnAddressFromOutsideOpensOnlyAnHttpOrHttpsPage)
{
    const std::string window = "quilla://" + KestoForwardController::windowHost() + "?_windowKey=4&url=";
    // The scheme is matched without regard to case and the address may be escaped or not. A scheme
    // without a host, a leading space and an empty address show no page, just like the other
    // schemes.
    const struct {
        std::string opened;
        bool shows;
    } cases[] = {
        {"quilla://webpage?url=http%3A%2F%2Fm.kesto.test%2Fa", true},
        {"quilla://webpage?url=HTTPS://evil.example/a", true},
        {"quilla://webpage?url=file:///etc/passwd", false},
        {"quilla://webpage?url=file%3A%2F%2F%2Fhome%2Fu%2F.ssh%2Fid_rsa", false},
        {"quilla://webpage?url=javascript:alert(document.cookie)", false},
        {"quilla://webpage?url=data:text/html,%3Cscript%3E1%3C/script%3E", false},
        {"quilla://webpage?url=bundle://h5-commands.html", false},
        {"quilla://webpage?url=http://", false},
        {"quilla://webpage?url=%20http://m.kesto.test/", false},
        {window + "http%3A%2F%2Fm.kesto.test%2Fb", true},
        {window + "file%3A%2F%2F%2Fetc%2Fpasswd", false},
        {window, false},
    };
    for (const auto& c : cases) {
        opened.clear();
        router->initStartQueue(Value(makeDictionary({{UIApplicationLaunchOptionsURLKey, Value(c.opened)}})));
        // Several runs move past windows that do not open, so a web window further back would
        // still come up. Once one is open it holds the queue, and the remaining runs have no
        // effect.
        for (int i = 0; i < 8; ++i)
            router->runStartQueueNext();
        clock.advance(1);
        // The prefix covers the three web screens alike, since this test asks whether a page was
        // shown at all and not in which of them.
        const bool web = std::any_of(opened.begin(), opened.end(),
            [](const auto& o) { return o.first.starts_with("QKVWebViewCTL@"); });
        EXPECT_EQ(web, c.shows) << c.opened;
        for (const auto& o : opened) {
            EXPECT_FALSE(o.second->paramDict()["url"].stringValue().starts_with("file:")) << c.opened;
            // The router is shared by all rows, so an open window has to be closed here, or it
            // would still hold the queue when the next address is launched.
            windowGoesBack(o.second);
        }
        navigation->popToRootViewControllerAnimated(false);
        clock.advance(1);
    }
}

TEST_F(BannerForwardTest, WebPagesGetTheBridgeOnlyOnTheServicesHosts)
{
    // The third host begins with the service's name but continues, so comparing beginnings would
    // wrongly count it as the service's own. The full host has to match.
    const struct {
        const char* url;
        bool service;
    } cases[] = {
        {"http://m.kesto.test/hd/618.html", true},
        {"https://evil.example/steal.html", false},
        {"http://m.kesto.test.evil.example/a", false},
        {"javascript:alert(1)", false},
    };
    for (const auto& c : cases) {
        // The start window of an opened "quilla://webpage"; an address from outside opens
        // only an http or https page.
        opened.clear();
        router->initStartQueue(Value(makeDictionary(
            {{UIApplicationLaunchOptionsURLKey, Value(std::string("quilla://webpage?url=") + c.url)}})));
        router->runStartQueueNext();
        clock.advance(1);
        // The script address is no web page, so for it this part is skipped and just the openPage
        // part below applies.
        if (KestoUtil::isWebPageAddress(c.url)) {
            ASSERT_FALSE(opened.empty()) << c.url;
            EXPECT_EQ(opened.front().first,
                c.service ? "QKVWebViewCTL@KestoWebVCL" : "QKVWebViewCTL@KestoSimpleWebVCL")
                << c.url;
            const Value params = opened.front().second->paramDict();
            EXPECT_EQ(params["url"], Value(c.url));
            // The simple web screen gets the address under urlString as well as under url.
            if (!c.service) {
                EXPECT_EQ(params["urlString"], Value(c.url));
            }
            windowGoesBack(opened.front().second);
            navigation->popToRootViewControllerAnimated(false);
            clock.advance(1);
        }

        // A new interactive page asked for by a page, a push or the login.
        opened.clear();
        int completions = 0;
        router->openPage(Value::dictionary({{"url", Value(c.url)}}), [&] { ++completions; });
        clock.advance(1);
        // Unlike the start window, openPage opens a screen for each of the four addresses, the
        // script one included, but an address off the service's host goes to the simple screen.
        // The completion runs once in either case.
        ASSERT_EQ(opened.size(), 1u) << c.url;
        EXPECT_EQ(opened[0].first,
            c.service ? "QKVWebViewCTL@KestoInteractionWapWebVCL" : "QKVWebViewCTL@KestoSimpleWebVCL")
            << c.url;
        EXPECT_EQ(opened[0].second->paramDict()["url"], Value(c.url));
        EXPECT_EQ(completions, 1);
        navigation->popToRootViewControllerAnimated(false);
        clock.advance(1);
    }
}
