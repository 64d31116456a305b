// The account-merge page: the reports its script sends through "feedback" (one through a
// real page on the passport host), what each status opens, and which ways out log out.
#include "Source/Personal/Login/KestoTaoBaoAccountMergeWebViewCTL.h"

#include <algorithm>

#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Web/KestoWebScreenTest.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

namespace {

using platform::Value;

class MergeRouter : public KestoForwardDelegate {
public:
    void openLoginPage(const Value& p) override
    {
        opened.push_back("login " + p["phoneNumber"].stringValue());
    }
    void openUserRegistPage(const Value&) override { opened.push_back("register"); }
    std::vector<std::string> opened;
};

class MergePageTest : public KestoWebScreenTest {
protected:
    void SetUp() override
    {
        KestoWebScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        router = std::make_shared<MergeRouter>();
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
        platform::NotificationCenter::defaultCenter().addObserver(observer,
            KestoSettingsViewCTLWillLogoutNotifyCation, nullptr,
            [this](const platform::Notification&) { ++logouts; });
    }
    void TearDown() override
    {
        platform::NotificationCenter::defaultCenter().removeObserver(observer.get());
        KestoWebScreenTest::TearDown();
    }
    // The merge page pushed over a plain screen.
    std::shared_ptr<KestoTaoBaoAccountMergeWebViewCTL> openMerge(const std::string& url)
    {
        auto screen = QKBaseViewCTL::makeWithParams<KestoTaoBaoAccountMergeWebViewCTL>(
            Value::dictionary({{"url", url}, {"sso", true}, {"title", "淘宝账户合并"}}));
        navigation = showNavigation(platform::makeShared<platform::ViewController>());
        navigation->pushViewController(screen, false);
        clock.advance(0.5);
        return screen;
    }

    std::shared_ptr<MergeRouter> router;
    std::shared_ptr<int> observer = std::make_shared<int>(0);
    int logouts = 0;
};

TEST_F(MergePageTest, EachReportedStatusHasItsWayOut)
{
    struct Case {
        std::int32_t status;
        bool closes;
        int logouts;
        std::vector<std::string> opened;
    };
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
        clock.advance(1.1);
        EXPECT_EQ(navigation->topViewController() != screen, c.closes);
        EXPECT_EQ(logouts, c.logouts);
        EXPECT_EQ(router->opened, c.opened);
    }
}

TEST_F(MergePageTest, TheBackButtonBeforeAnyReportLogsOut)
{
    auto screen = openMerge(server.url("/PassportHost/account/wap_merge/bind_info"));
    screen->goBack(true);
    clock.advance(1);
    EXPECT_EQ(logouts, 1);
    EXPECT_NE(navigation->topViewController(), screen);
}

// The page under the status bar in front of the moved bar: a tap on the page's top buttons
// meets the page, not the bar.
TEST_F(MergePageTest, ThePageLiesInFrontOfTheBar)
{
    auto screen = openMerge(server.url("/PassportHost/account/wap_merge/bind_info"));
    window->layoutIfNeeded();
    auto root = screen->view();
    auto navigator = screen->qkNavigatorView();
    ASSERT_TRUE(navigator && screen->webView());
    const auto& views = root->subviews();
    const auto at = [&](const platform::View* view) {
        return std::find_if(views.begin(), views.end(), [&](const auto& v) { return v.get() == view; })
            - views.begin();
    };
    EXPECT_LT(at(navigator.get()), at(screen->webView().get()));
    const platform::Point onTheBar {100, root->frame().origin.y + navigator->frame().midY()};
    auto hit = window->hitTest(onTheBar);
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit == screen->webView() || hit->isDescendantOfView(screen->webView().get()));
}

TEST_F(MergePageTest, ThePagesScriptReportsThroughTheBridge)
{
    server.reply("/PassportHost/account/wap_merge/bind_info",
        html(bridgePage("合并", "call('feedback', JSON.stringify({status: 1}));")));
    auto screen = openMerge(server.url("/PassportHost/account/wap_merge/bind_info"));
    ASSERT_TRUE(waitFor([&] { return screen->feedbackStatus() == 1; }, 20));
    clock.advance(1.1);
    // Without a number the login opens with "0".
    EXPECT_EQ(router->opened, (std::vector<std::string> {"login 0"}));
    EXPECT_EQ(logouts, 1);
}

TEST_F(MergePageTest, ReportsAreReadFromTextOrNumbers)
{
    const std::pair<std::optional<std::string>, std::optional<std::pair<int, std::string>>> cases[] = {
        {R"({"status": 3, "phone_number": 13800000000})", std::pair<int, std::string> {3, "13800000000"}},
        {R"({"status": "6", "phone_number": "13900000000"})", std::pair<int, std::string> {6, "13900000000"}},
        {R"("{\"status\": 2}")", std::pair<int, std::string> {2, "0"}},
        {"not json", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [message, expected] : cases) {
        const auto report = KestoParsePartnerFeedback(message);
        ASSERT_EQ(report.has_value(), expected.has_value()) << message.value_or("(none)");
        if (report) {
            EXPECT_EQ(std::make_pair(report->status, report->phoneNumber), *expected);
        }
    }
}

} // namespace
