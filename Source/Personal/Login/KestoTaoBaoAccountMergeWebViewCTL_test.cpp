// The account-merge page: its bar, the reports its script sends through "feedback" (one through a
// real page on the passport host), what each status opens, and which ways out log out.
#include "Source/Personal/Login/KestoTaoBaoAccountMergeWebViewCTL.h"

#include "framework/QKUI/Navigator/QKNavigatorItem.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Web/KestoWebScreenTest.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Render.h"
#include "platform/ui/ViewController.h"
#include "tests/support/PixelCheck.h"
#include "tests/support/Touch.h"

namespace {

using platform::Value;

// Records the two pages this screen can open, the login together with the phone number it was
// given.
class MergeRouter : public KestoForwardDelegate {
public:
    void openLoginPage(const Value& p) override
    {
        opened.push_back("login " + p["phoneNumber"].stringValue());
    }
    void openUserRegistPage(const Value&) override { opened.push_back("register"); }
    std::vector<std::string> opened;
};

// Pushes the merge page over a plain screen and counts the will-logout notifications, so a test
// can tell leaving with a logout from leaving without one.
class MergePageTest : public KestoWebScreenTest {
protected:
    void SetUp() override
    {
        KestoWebScreenTest::SetUp();
        // An ASSERT or a skip in the base's SetUp returns just from that function, so this one has
        // to look for itself before it goes on.
        if (IsSkipped() || HasFatalFailure()) return;
        router = std::make_shared<MergeRouter>();
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
        platform::NotificationCenter::defaultCenter().addObserver(observer,
            KestoSettingsViewCTLWillLogoutNotifyCation, nullptr,
            [this](const platform::Notification&) { ++logouts; });
    }
    void TearDown() override
    {
        // The block captures this fixture, so it is removed before the fixture goes; a later post
        // would otherwise reach a destroyed object.
        platform::NotificationCenter::defaultCenter().removeObserver(observer.get());
        KestoWebScreenTest::TearDown();
    }
    // The merge page pushed over a plain screen.
    std::shared_ptr<KestoTaoBaoAccountMergeWebViewCTL> openMerge(const std::string& url)
    {
        auto screen = QKBaseViewCTL::makeWithParams<KestoTaoBaoAccountMergeWebViewCTL>(
            Value::dictionary({{"url", url}, {"sso", true}, {"title", "淘宝账户合并"}}));
        // The plain screen underneath gives the controller two entries, which is what makes goBack
        // pop the page.
        navigation = showNavigation(platform::makeShared<platform::ViewController>());
        navigation->pushViewController(screen, false);
        clock.advance(0.5);
        return screen;
    }

    std::shared_ptr<MergeRouter> router;
    std::shared_ptr<int> observer = std::make_shared<int>(0);
    int logouts = 0;
};

// Calls feedback directly, without the page's script, and checks four results for each status:
// closing, logging out, what is opened, and that the opening comes later.
TEST_F(MergePageTest, EachReportedStatusHasItsWayOut)
{
    struct Case {
        std::int32_t status;
        bool closes;
        int logouts;
        std::vector<std::string> opened;
    };
    // Status 5 closes without a logout and 4 does neither. 9 stands for a status without a rule
    // and behaves like 4.
    const Case cases[] = {
        {1, true, 1, {"login 13800000000"}},
        {2, true, 1, {}},
        {3, true, 1, {"register"}},
        {4, false, 0, {}},
        {5, true, 0, {}},
        {6, true, 1, {"login 13800000000"}},
        {9, false, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        logouts = 0;
        router->opened.clear();
        auto screen = openMerge(server.url("/PassportHost/account/wap_merge/bind_info"));
        screen->feedback({c.status, "13800000000"});
        EXPECT_EQ(screen->feedbackStatus(), c.status);
        EXPECT_TRUE(router->opened.empty()) << "the opening waits a second";
        // Just past the one-second delay of the opening, and long enough for the page to have
        // closed.
        clock.advance(1.1);
        EXPECT_EQ(navigation->topViewController() != screen, c.closes);
        EXPECT_EQ(logouts, c.logouts);
        EXPECT_EQ(router->opened, c.opened);
    }
}

// The navigator takes the hidden platform bar's place under the status strip, with the
// page's title; the page starts under it, and its back button, touched where drawn, leaves
// (before any report: logging out).
TEST_F(MergePageTest, TheBarWithTitleAndBackLiesAboveThePage)
{
    auto screen = openMerge(server.url("/PassportHost/account/wap_merge/bind_info"));
    window->layoutIfNeeded();
    auto navigator = screen->qkNavigatorView();
    ASSERT_TRUE(navigator && navigator->navigatorItem() && screen->webView());
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_EQ(navigator->navigatorItem()->title(), std::optional<std::string>("淘宝账户合并"));
    const auto barShown = navigator->convertRectToView(navigator->bounds(), nullptr);
    const auto pageShown = screen->webView()->convertRectToView(screen->webView()->bounds(), nullptr);
    EXPECT_EQ(barShown.origin.y, 20);
    EXPECT_EQ(pageShown.origin.y, barShown.maxY());
    // The status strip above the bar is the bar's red, not the page's white.
    const auto drawn = platform::renderWindow(*window);
    ASSERT_TRUE(drawn);
    // Samples the middle of the strip, at y = 10 for a bar that starts at 20.
    EXPECT_TRUE(pixelNear(*drawn, *window, {barShown.midX(), barShown.origin.y / 2}, 0xE63955));
    std::shared_ptr<platform::Button> back;
    // The first button among the bar's subviews is taken as the back button; later ones are passed
    // over.
    for (const auto& view : navigator->subviews())
        if (auto button = std::dynamic_pointer_cast<platform::Button>(view); button && !back) back = button;
    ASSERT_TRUE(back);
    ASSERT_TRUE(touch::tap(back));
    clock.advance(1);
    // No report has come, so the status is still 0 and leaving logs out.
    EXPECT_EQ(logouts, 1);
    EXPECT_NE(navigation->topViewController(), screen);
}

TEST_F(MergePageTest, ThePagesScriptReportsThroughTheBridge)
{
    // The stub is set before the page is opened, because the script reports as soon as it runs.
    server.reply("/PassportHost/account/wap_merge/bind_info",
        html(bridgePage("合并", "call('feedback', JSON.stringify({status: 1}));")));
    auto screen = openMerge(server.url("/PassportHost/account/wap_merge/bind_info"));
    // The report comes from a real page at a moment the test doesn't control, so it waits for the
    // status rather than advancing the clock.
    ASSERT_TRUE(waitFor([&] { return screen->feedbackStatus() == 1; }, 20));
    clock.advance(1.1);
    // Without a number the login opens with "0".
    EXPECT_EQ(router->opened, (std::vector<std::string> {"login 0"}));
    EXPECT_EQ(logouts, 1);
}

TEST_F(MergePageTest, ReportsAreReadFromTextOrNumbers)
{
    // The cases cover a number, a numeric text, an object encoded twice, a text that is no JSON,
    // and no message at all. The twice-encoded one has no phone number and so yields "0".
    const std::pair<std::optional<std::string>, std::optional<std::pair<int, std::string>>> cases[] = {
        {R"({"status": 3, "phone_number": 13800000000})", std::pair<int, std::string> {3, "13800000000"}},
        {R"({"status": "6", "phone_number": "13900000000"})", std::pair<int, std::string> {6, "13900000000"}},
        {R"("{\"status\": 2}")", std::pair<int, std::string> {2, "0"}},
        {"not json", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [message, expected] : cases) {
        const auto report = KestoParsePartnerFeedback(message);
        // ASSERT stops here on a mismatch, so `expected` is not read below when it is empty.
        ASSERT_EQ(report.has_value(), expected.has_value()) << message.value_or("(none)");
        if (report) {
            EXPECT_EQ(std::make_pair(report->status, report->phoneNumber), *expected);
        }
    }
}

} // namespace
