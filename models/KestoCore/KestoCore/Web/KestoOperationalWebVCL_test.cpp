/*
 * Runs the bridge from the page's side: a page from a local server calls handlers by script, and
 * the tests compare the collected replies with what the client shows. Replies are read as
 * name=value parts joined by "|", each value in JSON. Page events arrive in their own time and are
 * waited for, while the client's own delays pass only when the test clock is advanced.
 */
#include "models/KestoCore/KestoCore/Web/KestoOperationalWebVCL.h"

#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"
#include "framework/MorvelAPI/Store/vo/QKCityVo.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Web/KestoWebScreenTest.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Text.h"
#include "platform/sdk/ChatApp.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

class KestoOperationalWebVCLTest : public KestoWebScreenTest {
protected:
    // Returns only after the load has finished, so the scripts that follow find the page's call
    // function in place.
    std::shared_ptr<KestoWebVCL> openBridgePage(const std::string& path = "/H5Host/bridge")
    {
        auto screen = open<KestoWebVCL>(params(server.url(path)));
        EXPECT_TRUE(waitForLoaded(*screen));
        return screen;
    }
    // The client's alerts on screen, newest last.
    static std::vector<std::shared_ptr<EFAlertView>> alerts()
    {
        // Searches the direct subviews of each window and takes only EFAlertView, so the install
        // alert, an AlertView, is not counted.
        std::vector<std::shared_ptr<EFAlertView>> found;
        for (const auto& window : Application::sharedApplication().windows())
            for (const auto& view : window->subviews())
                if (auto alert = std::dynamic_pointer_cast<EFAlertView>(view)) found.push_back(alert);
        return found;
    }
};

TEST_F(KestoOperationalWebVCLTest, ListsItsMethodsAndAnswersToastAndTheChatApp)
{
    auto screen = openBridgePage();
    evaluate(
        *screen, "call('get_allmethod'); call('openWX'); call('toast', JSON.stringify({text: '你好'}));");
    const std::string all = replies(*screen, 3);
    // Splitting at "|" works here because none of the three replies contains that character.
    const auto parts = split(all, "|");
    ASSERT_EQ(parts.size(), 3u) << all;
    // Decoded twice: the first pass turns the JSON value into a string, the second reads the
    // object written in that string.
    const Value list
        = jsonDecode(jsonDecode(parts[0].substr(std::string("get_allmethod=").size())).stringValue());
    ASSERT_TRUE(list.isDictionary()) << parts[0];
    const char* supported[] = {"back_reload", "open_cameraWidget", "favorite", "getfav_status", "goto_home",
        "login", "network_status", "loadpage", "open_browser", "ali_pay", "weixin_pay", "union_pay",
        "get_pay_message", "get_pay_isok", "openShareDialog", "set_alarm", "dialog", "loadingbar", "start_upload",
        "user_rank", "set_useraddress", "get_location", "toast", "destroy_history", "refresh", "get_nativeinfo",
        "dialogv2", "get_locationv2", "goto_speciallist"};
    // The equal count together with the check of each name rules out extra names as well as
    // missing ones.
    EXPECT_EQ(list.count(), std::size(supported));
    for (const char* name : supported)
        EXPECT_EQ(list.objectForKey(name).stringValue(), "true") << name;
    // "openWX" answers just below, yet is deliberately absent from the list.
    EXPECT_TRUE(list.objectForKey("openWX").isNil());
    EXPECT_EQ(parts[1], "openWX=\"\"");
    EXPECT_EQ(parts[2], "toast=\"\"");
    // Without the chat app the install alert asks.
    ASSERT_FALSE(AlertView::visibleAlerts().empty());
    // The empty reply came without waiting for this alert, which is still on screen.
    EXPECT_EQ(AlertView::visibleAlerts().back()->tag(), KestoChatAppInstallAlertTag);
}

TEST_F(KestoOperationalWebVCLTest, DialogsAnswerTheTappedIndexOnce)
{
    auto screen = openBridgePage();
    const std::string buttons = "btn_txt: ['取消', '确定']";
    evaluate(*screen,
        "call('dialog', JSON.stringify({content: 'a', " + buttons
            + "}));"
              "call('dialog', JSON.stringify({content: 'b', "
            + buttons
            + "}));"
              "call('dialogv2', JSON.stringify({title: 't', content: 'c', "
            + buttons
            + "}));"
              "call('dialog', JSON.stringify({content: 'no buttons'}));");
    // Four calls give three alerts: the one without buttons is dropped. In order they are "a", "b"
    // and the titled "c".
    ASSERT_TRUE(waitFor([&] { return alerts().size() == 3; }));
    auto shown = alerts();
    // The second dialog holds the pending reply; the v2 one its own. Each is answered on top.
    ASSERT_TRUE(touch::tapButton(*shown[2], "取消"));
    clock.advance(1);
    ASSERT_TRUE(touch::tapButton(*shown[1], "确定"));
    clock.advance(1);
    // Alert "a" has no reply left: "b" took over its slot and emptied it when tapped. The page
    // therefore sees only "0" from the first button of "c" and "1" from the second button of "b".
    ASSERT_TRUE(touch::tapButton(*shown[0], "确定"));
    clock.advance(1);
    EXPECT_EQ(replies(*screen, 2), R"(dialogv2="0"|dialog="1")");
}

TEST_F(KestoOperationalWebVCLTest, NativeInformationIsJsonWhateverTheValuesHold)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.setNetworkStatus(2);
    // A quote and a line break in the carrier name would break JSON put together by hand; the
    // exact name must come back after decoding.
    model.getHeaderVo()->carrier = Carrier {std::string("中国\"移动\"\n"), "460", "00"};
    // The chosen city, kept as its record.
    auto city = std::make_shared<QKCityVo>();
    city->cityId = "5";
    city->name = "杭州";
    model.setCity(Value(city));
    const Value info = jsonDecode(KestoOperationalWebVCL::nativeInfo());
    ASSERT_TRUE(info.isDictionary());
    std::vector<std::string> keys;
    for (const auto& [key, value] : *info.dictionaryPtr()) {
        keys.push_back(key);
        EXPECT_TRUE(value.isString()) << key;
    }
    // Compared as a list, so the order of the keys is checked along with their names.
    EXPECT_EQ(keys,
        (std::vector<std::string> {"source", "platform", "version", "channelId", "deviceId", "schoolCode",
            "cityId", "resolution", "utype", "networking", "sysversion", "lng", "lat", "operators", "phone",
            "mobileno", "mac"}));
    EXPECT_EQ(info["operators"].stringValue(), "中国\"移动\"\n");
    EXPECT_EQ(info["networking"].stringValue(), "wifi");
    EXPECT_EQ(info["source"].stringValue(), "kesto_app");
    EXPECT_EQ(info["cityId"].stringValue(), "5");
    // No school code or position is set in this test, and "phone" is always written empty: each
    // key must still be present.
    for (const char* empty : {"schoolCode", "lng", "lat", "phone"})
        EXPECT_EQ(info[empty].stringValue(), "") << empty;
    EXPECT_EQ(info["resolution"].stringValue(), "750X1334");

    auto screen = openBridgePage();
    evaluate(*screen, "call('get_nativeinfo')");
    const std::string reply = replies(*screen, 1);
    ASSERT_TRUE(hasPrefix(reply, "get_nativeinfo="));
    // 15 is the length of "get_nativeinfo=", so the rest is the reply value, which again needs two
    // passes to become an object.
    EXPECT_TRUE(jsonDecode(jsonDecode(reply.substr(15)).stringValue()).isDictionary()) << reply;
}

TEST_F(KestoOperationalWebVCLTest, TheLoadingBarAndRefreshOnReturn)
{
    auto screen = openBridgePage();
    // Looks in the window rather than in the screen's own view, by the tag of the popup.
    auto popup = [&] {
        auto window = screen->view()->window();
        return window && window->viewWithTag(kKestoPopupLoadingViewTag) != nullptr;
    };
    evaluate(*screen, "call('loadingbar', JSON.stringify({cmd: 'show', text: '加载中'}))");
    ASSERT_TRUE(waitFor(popup, 5));
    // Text that is not JSON has no "show" command, so it must take the hiding branch instead of
    // being ignored.
    evaluate(*screen, "call('loadingbar', 'not json')");
    ASSERT_TRUE(waitFor([&] { return !popup(); }, 5));

    evaluate(*screen, "call('refresh', JSON.stringify({status: 'true'}))");
    ASSERT_TRUE(waitFor([&] { return screen->goBackRefresh(); }, 5));
    // Counted after the first load, so only the reloads caused by returning are measured.
    const std::size_t before = server.requestCount("/H5Host/bridge");
    // Two rounds show that the mark outlives a return: the first must bring the count to at least
    // before + 1, the second to before + 2. A mark cleared after one reload would fail the second
    // round.
    for (int i = 0; i < 2; ++i) {
        navigation->pushViewController(KestoWebVCL::make(), false);
        clock.advance(0.5);
        navigation->popViewControllerAnimated(false);
        clock.advance(0.5);
        ASSERT_TRUE(waitFor([&] { return server.requestCount("/H5Host/bridge") >= before + i + 1; }));
    }
    evaluate(*screen, "call('refresh', JSON.stringify({status: 'false'}))");
    ASSERT_TRUE(waitFor([&] { return !screen->goBackRefresh(); }, 5));
}

TEST_F(KestoOperationalWebVCLTest, TheBackButtonAsksThePage)
{
    // Covers the three outcomes of goBack: the page agrees to leave, the page keeps the screen,
    // and a page that defines no $ at all, where the question itself fails and the screen leaves.
    struct Case {
        const char* script;
        bool leaves;
    } cases[] = {
        {"window.$ = {calljs: {goback: function () { return true; }}};", true},
        {"window.$ = {calljs: {goback: function () { return false; }}};", false},
        {"", true},
    };
    for (const auto& c : cases) {
        server.reply("/H5Host/back", html(bridgePage("Back", c.script)));
        // A fresh root for each case gives the pushed screen something to go back to, and nothing
        // carries over from the case before.
        auto root = KestoWebVCL::make();
        navigation = showNavigation(root);
        auto screen = KestoWebVCL::make();
        screen->setParameters(params(server.url("/H5Host/back")));
        navigation->pushViewController(screen, false);
        clock.advance(0.5);
        ASSERT_TRUE(waitForLoaded(*screen));
        screen->goBack(false);
        if (c.leaves)
            waitFor([&] { return navigation->topViewController() != screen; });
        else
            quiet(*screen); // the page has answered that it goes back itself
        EXPECT_EQ(navigation->topViewController() != screen, c.leaves) << c.script;
    }
}

// Checks the address filter from a foreign page and then directly. "/H5Hostile/a" begins with the
// text of "/H5Host", but the next character is neither "/", "?" nor "#", so a plain prefix
// comparison would wrongly accept it.
TEST_F(KestoOperationalWebVCLTest, PagesOfOtherSitesReachNoHandler)
{
    // A second server offers the same path and the same kind of page, so the base address is what
    // sets it apart from the service.
    LoopbackServer other;
    ASSERT_TRUE(other.start());
    other.reply("/H5Host/bridge", html(bridgePage("桥")));
    auto screen = open<KestoWebVCL>(params(other.url("/H5Host/bridge")));
    // The title shows that the page has loaded and runs scripts, so the silence below cannot come
    // from a page that never started.
    ASSERT_TRUE(
        waitFor([&] { return !screen->loadingURL() && evaluate(*screen, "document.title") == "桥"; }));
    evaluate(*screen,
        "call('get_allmethod'); call('toast', JSON.stringify({text: 'x'}));"
        "call('dialog', JSON.stringify({content: 'a', btn_txt: ['x']}));"
        "call('loadingbar', JSON.stringify({cmd: 'show'})); KestoJSBridge.send('hi', function () {"
        " window.replies.push('default'); });");
    // The last call names no handler and would add "default" if it were answered, so an empty
    // result covers the default reply too.
    EXPECT_EQ(replies(*screen, 0), "");
    EXPECT_TRUE(alerts().empty());
    EXPECT_FALSE(screen->view()->window()->viewWithTag(kKestoPopupLoadingViewTag));

    // A look-alike address is not the service's either.
    for (const auto& [address, service] :
        std::vector<std::pair<std::string, bool>> {{server.url("/H5Host"), true},
            {server.url("/H5Host/a?b"), true}, {server.url("/H5Hostile/a"), false},
            {server.url("/MarketplaceShopUrl/x"), false}, {"about:blank", false}, {"", false}})
        EXPECT_EQ(KestoOperationalWebVCL::isServiceAddress(address), service) << address;
}

} // namespace
