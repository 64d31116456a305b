/*
 * Runs the bridge commands end to end: a loaded test page calls a handler by name, and the tests
 * then check the page's replies, the navigation stack and the requests the server saw. stackOf
 * builds a fresh navigation stack of a chosen depth for each case, with the calling page on top.
 * The router, the data model and the application are shared instances, so what a test sets on them
 * outlives a single case. Login is observed through a stub screen registered under the name of the
 * login page class.
 */
#include <algorithm>

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/H5Command/KestoH5NetworkStatusCommand.h"
#include "models/KestoCore/KestoCore/Web/KestoInteractionWapWebVCL.h"
#include "models/KestoCore/KestoCore/Web/KestoSimpleWebVCL.h"
#include "models/KestoCore/KestoCore/Web/KestoWebScreenTest.h"
#include "platform/ui/Application.h"

using namespace platform;

namespace {

// Stands in for the login screen: it remembers what it was opened with.
class StubLogin : public QKBaseViewCTL {
public:
    using QKBaseViewCTL::QKBaseViewCTL;
    // Static because the router creates the screen itself and the tests hold no pointer to it;
    // SetUp empties it, so that a test counts just its own logins.
    static inline std::vector<Value> opened;
    void initWithParams(const Value& params) override
    {
        QKBaseViewCTL::initWithParams(params);
        opened.push_back(params);
    }
};

class KestoH5CommandsTest : public KestoWebScreenTest {
protected:
    void SetUp() override
    {
        KestoWebScreenTest::SetUp();
        // A skip or a fatal failure in the base SetUp ends that function but not this one, so it
        // has to be checked before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        StubLogin::opened.clear();
        // The router looks the login page up by this class name and so creates the stub in its
        // place.
        KestoForwardController::registerPageClass(
            {"KestoPersonalLoginViewCTL", [] { return platform::makeShared<StubLogin>(); }});
    }
    // [root, a bridge page on top of count - 1 plain screens]; the page when loaded.
    std::shared_ptr<KestoInteractionWapWebVCL> stackOf(
        std::size_t count, const std::string& path = "/H5Host/bridge")
    {
        auto root = KestoWebVCL::make();
        navigation = showNavigation(root);
        // The count includes the root and the bridge page: stackOf(5) pushes plain screens for i =
        // 2, 3 and 4, and stackOf(2) pushes none.
        for (std::size_t i = 2; i < count; ++i)
            navigation->pushViewController(KestoSimpleWebVCL::make(), false);
        auto page = KestoInteractionWapWebVCL::make();
        page->setParameters(params(server.url(path)));
        navigation->pushViewController(page, false);
        clock.advance(0.5);
        // The address being loaded is not enough: the handlers can be called only once the page's
        // own "call" function exists.
        EXPECT_TRUE(
            waitFor([&] { return !page->loadingURL() && evaluate(*page, "typeof call") == "function"; }));
        return page;
    }
    std::size_t depth() const { return navigation->viewControllers().size(); }
};

TEST_F(KestoH5CommandsTest, LoadPageOpensAnInteractionScreenAndDropsHistory)
{
    // From a stack of 2, "1" drops the calling page, leaving the root and the new page; "0" drops
    // nothing, giving 3. "2" is more than the one screen that may go and "-1" is negative, so
    // neither opens a page. The text "x" reads as 0.
    struct Case {
        const char* clear;
        std::size_t stackAfter; // 0: nothing opened
    } cases[] = {{"1", 2}, {"2", 0}, {"-1", 0}, {"0", 3}, {"\"x\"", 3}};
    for (const auto& c : cases) {
        auto page = stackOf(2);
        evaluate(*page,
            std::string("call('loadpage', JSON.stringify({url: '") + server.url("/H5Host/next")
                + "', title: 'T', clearhistory: " + c.clear + "}))");
        // The answer is the same in every case, so it is the depth that tells whether a page
        // opened.
        EXPECT_EQ(replies(*page, 1), R"(loadpage="{\"code\":1, \"message\":\"message\"}")") << c.clear;
        clock.advance(1);
        if (!c.stackAfter) {
            EXPECT_EQ(depth(), 2u) << c.clear;
            continue;
        }
        EXPECT_EQ(depth(), c.stackAfter) << c.clear;
        auto top = std::dynamic_pointer_cast<KestoInteractionWapWebVCL>(navigation->topViewController());
        ASSERT_TRUE(top) << c.clear;
        EXPECT_NE(top, page);
        EXPECT_EQ(top->url().value_or(""), server.url("/H5Host/next"));
        // At depth 2 the calling page itself has left the stack; at depth 3 it is still there
        // beneath the new one.
        EXPECT_EQ(c.stackAfter == 2,
            std::find(navigation->viewControllers().begin(), navigation->viewControllers().end(), page)
                == navigation->viewControllers().end());
    }
}

TEST_F(KestoH5CommandsTest, DestroyHistoryKeepsTheRootAndTheTopAndNeverAnswers)
{
    // With 5 screens, hisnum 2 takes indexes 2 and 3, leaving 3, while a missing hisnum takes all
    // between root and top, leaving 2. Hisnum 4 of 5 and 2 of 3 would reach the root, so nothing
    // goes. With 2 screens there is nothing in between to take.
    struct Case {
        std::size_t stack;
        const char* argument;
        std::size_t after;
    } cases[] = {{5, "{hisnum: 2}", 3}, {5, "{}", 2}, {5, "{hisnum: 4}", 5}, {3, "{hisnum: 1}", 2},
        {3, "{hisnum: 2}", 3}, {2, "{}", 2}, {2, "{hisnum: -3}", 2}};
    for (const auto& c : cases) {
        auto page = stackOf(c.stack);
        auto root = navigation->viewControllers().front();
        evaluate(*page, std::string("call('destroy_history', JSON.stringify(") + c.argument + "))");
        replies(*page, 0);
        EXPECT_EQ(depth(), c.after) << c.stack << " " << c.argument;
        EXPECT_EQ(navigation->viewControllers().front(), root);
        EXPECT_EQ(navigation->topViewController(), page);
        EXPECT_EQ(replies(*page, 0), "");
    }
}

TEST_F(KestoH5CommandsTest, NetworkStatusHomeAndTheSpecialList)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    // 1 and 2 change places on their way to the page, and a status outside them, such as 7,
    // becomes "0".
    for (auto [status, reply] :
        std::vector<std::pair<int, std::string>> {{1, "2"}, {2, "1"}, {0, "0"}, {7, "0"}}) {
        model.setNetworkStatus(status);
        EXPECT_EQ(KestoH5NetworkStatusCommand::getNetworkStatus(), reply);
    }
    model.setNetworkStatus(2);
    auto page = stackOf(3);
    // The calls pass no argument, and the replies are listed in the order of the calls.
    evaluate(*page, "call('network_status'); call('goto_speciallist'); call('goto_home')");
    EXPECT_EQ(replies(*page, 3), R"(network_status="1"|goto_speciallist=""|goto_home="")");
}

TEST_F(KestoH5CommandsTest, OpenBrowserHandsTheAddressToTheSystem)
{
    std::vector<std::string> opened;
    // Catches the addresses, so the test can see what would have gone to the system.
    Application::sharedApplication().setOpenURLHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    auto page = stackOf(2);
    // A null url and a missing argument open nothing, so one address is recorded for three calls.
    evaluate(*page,
        "call('open_browser', JSON.stringify({url: 'https://example.com/a'}));"
        "call('open_browser', JSON.stringify({url: null})); call('open_browser')");
    quiet(*page);
    EXPECT_EQ(opened, (std::vector<std::string> {"https://example.com/a"}));
    // The application is shared and the handler refers to a local variable, so it must not stay
    // installed after the test.
    Application::sharedApplication().setOpenURLHandler({});
}

TEST_F(KestoH5CommandsTest, LoginShowsTheLoginScreenOrContinuesForAUser)
{
    auto page = stackOf(2);
    evaluate(*page, "call('login', JSON.stringify({url: 'u1', isreload: true}))");
    EXPECT_EQ(replies(*page, 1), R"(login="")");
    ASSERT_EQ(StubLogin::opened.size(), 1u);
    EXPECT_EQ(StubLogin::opened[0]["url"].stringValue(), "u1");

    // A user: "isreload" opens the address in a new page, no login screen.
    auto user = std::make_shared<QKUserVo>();
    user->userId = "42";
    KestoDataModelSingleton::sharedInstance().setUser(user);
    page = stackOf(2);
    evaluate(
        *page, "call('login', JSON.stringify({url: '" + server.url("/H5Host/after") + "', isreload: true}))");
    replies(*page, 1);
    clock.advance(1);
    // Still the one login from before: with a user set, the router went straight on to the
    // address.
    EXPECT_EQ(StubLogin::opened.size(), 1u);
    EXPECT_EQ(depth(), 3u);
    auto top = std::dynamic_pointer_cast<KestoInteractionWapWebVCL>(navigation->topViewController());
    ASSERT_TRUE(top);
    EXPECT_EQ(top->url().value_or(""), server.url("/H5Host/after"));
}

TEST_F(KestoH5CommandsTest, BackReloadMakesTheInteractionScreenBeneathReload)
{
    // B needs the bridge to call back_reload, while A2 is merely loaded and can be a plain page.
    server.reply("/H5Host/b", html(bridgePage("B")));
    server.reply("/H5Host/a2", html(page("A2")));
    struct Case {
        std::string argument;
        std::string beneathAfter; // the address screen A loads afterwards
    } cases[] = {{"{url: '" + server.url("/H5Host/a2") + "'}", server.url("/H5Host/a2")},
        {"{}", server.url("/H5Host/bridge")}};
    for (const auto& c : cases) {
        auto a = stackOf(2);
        // Opened through the router, B lands on top of A, the screen that must reload once B goes
        // back.
        KestoForwardSingleton::sharedInstance().forward().openPage(
            Value::dictionary({{"url", Value(server.url("/H5Host/b"))}}), [] {});
        clock.advance(1);
        auto b = std::dynamic_pointer_cast<KestoInteractionWapWebVCL>(navigation->topViewController());
        ASSERT_TRUE(b && b != a);
        ASSERT_TRUE(waitFor([&] { return !b->loadingURL() && evaluate(*b, "typeof call") == "function"; }));
        evaluate(*b, "call('back_reload', JSON.stringify(" + c.argument + "))");
        EXPECT_EQ(replies(*b, 1), R"(back_reload="")");
        EXPECT_TRUE(b->backReload());
        // A has already requested the bridge address, so without this the "{}" case would count
        // that old request as the reload.
        server.clearRequests();
        b->goBack(false);
        ASSERT_TRUE(waitFor([&] { return navigation->topViewController() == a; }));
        clock.advance(1);
        EXPECT_EQ(a->originalURL().value_or(""), c.beneathAfter);
        // The server counts by path, so its base address is cut off the front, leaving for example
        // "/H5Host/a2".
        ASSERT_TRUE(
            waitFor([&] { return server.requestCount(c.beneathAfter.substr(server.url("").size())) >= 1; }));
    }
}

} // namespace
