// The personal tab's red dot: the day it was opened, the three reasons to show it as their
// answers arrive against a real server, and where the dot is set.
#include "Source/Personal/Home/KestoPersonalCenterRedDotManager.h"

#include <gtest/gtest.h>

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoNavigationVCL.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoPersonalCenterService.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ImageView.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/LoopbackServer.h"

using namespace platform;

namespace {

// SetUp answers these two paths, and evaluate() counts a logged-in user's requests to them.
constexpr const char* coupons = "/H5Host/h5/api/coupons/usercoupons";
constexpr const char* reached = "/CheckInApiHost/cn/wish_lists/reached";

// The first screen of the navigation root, carrying the dot as the tab container does.
class DotScreen : public QKBaseViewCTL, public KestoPersonalRedDotHolder {
public:
    using QKBaseViewCTL::QKBaseViewCTL;
    std::shared_ptr<ImageView> personalRedDotMark() const override { return mark; }
    std::shared_ptr<ImageView> mark = ImageView::make(Rect {{0, 0}, {8, 8}});
};

// Runs the manager against the loopback server. Each handler returns its reply member when a
// request comes in, so a test changes couponReply or wishReply first and calls evaluate()
// afterwards.
class RedDotTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        // The expectations pin the query of each coupon request: first page, ten per page, status
        // 0.
        server.handle(coupons, [this](const LoopbackRequest& request) {
            EXPECT_EQ(request.queryValue("page"), "1");
            EXPECT_EQ(request.queryValue("per_page"), "10");
            EXPECT_EQ(request.queryValue("status"), "0");
            return couponReply;
        });
        server.handle(reached, [this](const LoopbackRequest&) { return wishReply; });
        screen = makeShared<DotScreen>();
        // Starts hidden, so dotShown() is false until something unhides the mark.
        screen->mark->setHidden(true);
        show(KestoNavigationVCL::makeWithRoot(screen));
    }
    static void logIn()
    {
        auto user = std::make_shared<QKUserVo>();
        user->userId = "u1";
        KestoDataModelSingleton::sharedInstance().setUser(user);
    }
    // Posts the state directly, so the first-order answer changes without a request. The tests
    // read the dot right after this call and so rely on the observer having run by the time the
    // post returns.
    static void firstOrder(const char* showEntry)
    {
        NotificationCenter::defaultCenter().postNotificationName(KestoFirstOrderStateDidChangeNotifyCation, nullptr,
            Value::dictionary({{"showEntry", showEntry}, {"showMark", "NO"}}));
    }
    // Sets the dot and waits until both of a logged-in user's requests have been answered.
    void evaluate()
    {
        // The server's count runs on through the test, so the wait is relative: with 4 requests
        // counted so far it waits for 6.
        const auto before = server.requestCount();
        KestoPersonalCenterRedDotManager::personalCenterHideOrShowRedDot();
        // The logged-out test expects no requests at all, so waiting for two here would only time
        // out.
        if (!KestoDataModelSingleton::sharedInstance().isLoggedIn()) return;
        auto& manager = KestoPersonalCenterRedDotManager::shareInstance();
        // A failed ASSERT_TRUE leaves evaluate() only; the calling test carries on with its next
        // line.
        ASSERT_TRUE(
            waitUntil([&] {
                // Two requests at the server don't yet mean two handled answers, so both request
                // arrays must be empty as well. Only the personal centre service is checked for
                // null, as the manager's constructor creates the deal service.
                return server.requestCount() >= before + 2 && manager.personalCenterService()
                    && manager.personalCenterService()->requestArray().empty()
                    && manager.dealService()->requestArray().empty();
            }));
    }
    bool dotShown() const { return !screen->mark->isHidden(); }

    // By default neither request gives a reason for the dot.
    LoopbackReply couponReply = LoopbackReply::json(R"({"CouponInfoListPaginate": {"Total": 0}})");
    LoopbackReply wishReply = LoopbackReply::json(R"({"response": {"reached": 0}})");
    std::shared_ptr<DotScreen> screen;
};

TEST_F(RedDotTest, ALoggedOutUserSeesTheDotOnlyForTheFirstOrderEntryUntilTheTabIsOpened)
{
    auto& manager = KestoPersonalCenterRedDotManager::shareInstance();
    std::vector<bool> answers;
    manager.wetherPersonalCenterShouldShowTheRedDot([&](bool show) { answers.push_back(show); });
    // The first-order check answers at once too: the remote switch is off.
    EXPECT_EQ(answers, (std::vector<bool> {false, false, false}));
    EXPECT_EQ(server.requestCount(), 0u);
    // With the switch on, a logged-out user's entry shows, and so does the dot.
    KestoDataModelSingleton::sharedInstance().setShowFirstOrderEntry(true);
    // Cleared so that back() belongs to the second evaluation.
    answers.clear();
    manager.wetherPersonalCenterShouldShowTheRedDot([&](bool show) { answers.push_back(show); });
    ASSERT_FALSE(answers.empty());
    // Only the last answer counts here: each one passes on the flags combined so far, so an
    // earlier one may still be false.
    EXPECT_TRUE(answers.back());
    EXPECT_EQ(server.requestCount(), 0u);
    // Off again, so the dot changes below come from the posted states alone.
    KestoDataModelSingleton::sharedInstance().setShowFirstOrderEntry(false);

    evaluate();
    EXPECT_FALSE(dotShown());
    firstOrder("YES");
    EXPECT_TRUE(dotShown());
    firstOrder("NO");
    EXPECT_FALSE(dotShown());
    // Leaves the first-order flag set, so the hidden dot that follows is due to the day record and
    // not to a missing reason.
    firstOrder("YES");

    // Opening the tab puts the dot out for the day, whatever comes later.
    KestoPersonalCenterRedDotManager::saveTodaysDateIfUserClickPersonalCenter();
    KestoPersonalCenterRedDotManager::personalCenterHideOrShowRedDot();
    EXPECT_FALSE(dotShown());
    firstOrder("YES");
    EXPECT_FALSE(dotShown());

    // The next day evaluates again.
    clock.advance(24 * 3600);
    // The clock has moved 86400 seconds, so today's date is no longer in the day record and
    // answers reach the dot again.
    evaluate();
    firstOrder("YES");
    EXPECT_TRUE(dotShown());
}

// The cases share one manager and its flags, so their order matters: the last one expects the dot
// only because the case before it left the coupon flag set.
TEST_F(RedDotTest, CouponsAndReachedWishesShowTheDotForALoggedInUser)
{
    logIn();
    struct Case {
        const char* name;
        LoopbackReply coupons;
        LoopbackReply wishes;
        bool shown;
    };
    // The total comes both as a number and as the string "3"; each must count as coupons held.
    const Case cases[] = {
        {"nothing to show", LoopbackReply::json(R"({"CouponInfoListPaginate": {"Total": 0}})"),
            LoopbackReply::json(R"({"response": {"reached": 0}})"), false},
        {"a coupon", LoopbackReply::json(R"({"CouponInfoListPaginate": {"Total": 1}})"),
            LoopbackReply::json(R"({"response": {"reached": 0}})"), true},
        // Coupons used up take the dot back; a failed request keeps the last answer.
        {"a coupon earlier, none now", LoopbackReply::json(R"({"CouponInfoListPaginate": {"Total": 0}})"),
            LoopbackReply::json("{}", 500), false},
        {"a coupon again", LoopbackReply::json(R"({"CouponInfoListPaginate": {"Total": "3"}})"),
            LoopbackReply::json("{}", 500), true},
        {"coupon request failed", LoopbackReply::json("{}", 502), LoopbackReply::json("{}", 500), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        couponReply = c.coupons;
        wishReply = c.wishes;
        evaluate();
        EXPECT_EQ(dotShown(), c.shown);
    }

    // A reached wish alone shows it; a failed wish request answers no.
    KestoTest::TearDown();
    // The loop ends with the coupon flag set, and a failed coupon request would keep it, so the
    // last checks below could not find the dot hidden without a fresh start. The hosts, the root
    // screen and the user are then set up again for evaluate().
    KestoTest::SetUp();
    QKHostSettings::sharedInstance().pointAllHostsAt(server.url(""));
    show(KestoNavigationVCL::makeWithRoot(screen));
    logIn();
    couponReply = LoopbackReply::json("{}", 502);
    wishReply = LoopbackReply::json(R"({"response": {"reached": 2}})");
    evaluate();
    // The coupon request failed with 502, so the 2 reached wishes are the only reason left.
    EXPECT_TRUE(dotShown());
    wishReply = LoopbackReply::json("{}", 500);
    evaluate();
    EXPECT_FALSE(dotShown());
    EXPECT_FALSE(KestoPersonalCenterRedDotManager::shareInstance().haveWishesBecomeTrue());
}

TEST_F(RedDotTest, TheDayRecordGrowsOncePerDayOfUseAndSurvivesARestart)
{
    KestoPersonalCenterRedDotManager::saveTodaysDateIfUserClickPersonalCenter();
    KestoPersonalCenterRedDotManager::saveTodaysDateIfUserClickPersonalCenter();
    clock.advance(24 * 3600);
    KestoPersonalCenterRedDotManager::saveTodaysDateIfUserClickPersonalCenter();
    window.reset();
    restart();
    // Read after the restart, so the entries must come from the archive and not from memory.
    const Value& days = KestoDataModelSingleton::sharedInstance().userClickPersonalCenterDotDic();
    ASSERT_TRUE(days.isDictionary());
    // Two saves on the first day make one entry and the save a day later makes the second.
    EXPECT_EQ(days.count(), 2u);
    const std::string today = KestoWirelessService::getShortDateString();
    // An entry has the date string as both its key and its value.
    EXPECT_EQ(days[today].optionalString(), today);
    EXPECT_TRUE(KestoPersonalCenterRedDotManager::shareInstance().userClickPersonalCenterToday());
}

// The bare root does carry a mark, so a dot that stays hidden is due to the kind of root and not
// to a missing mark.
TEST_F(RedDotTest, NothingIsEvaluatedUnlessTheRootIsTheAppsNavigationController)
{
    auto other = makeShared<DotScreen>();
    other->mark->setHidden(true);
    show(other);
    KestoPersonalCenterRedDotManager::personalCenterHideOrShowRedDot();
    firstOrder("YES");
    EXPECT_TRUE(other->mark->isHidden());
}

} // namespace
