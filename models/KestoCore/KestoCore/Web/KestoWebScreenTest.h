#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "framework/Network/QKHostSettings.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Web/KestoWebVCL.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "tests/support/Await.h"
#include "tests/support/Display.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Quiet.h"
#include "tests/support/WindowTest.h"

// Web screens in a navigation controller of the key window, with every host of the
// table a path prefix of one loopback server, and the router installed.
class KestoWebScreenTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        KESTO_NEED_DISPLAY(platform::WebView::isAvailable(), "web screen tests need an X server");
        ASSERT_TRUE(server.start());
        QKHostSettings::sharedInstance().pointAllHostsAt(server.url(""));
        KestoWebVCL::registerStoryboard();
        KestoForwardSingleton::sharedInstance().setForwardDelegate(KestoForwardController::make());
        server.reply("/H5Host/bridge", html(bridgePage("桥")));
    }

    static platform::Value params(const std::string& url)
    {
        return platform::Value::dictionary({{"url", platform::Value(url)}});
    }
    // A screen of class T opened through the storyboard route, as root of the window's
    // navigation controller.
    template <typename T> std::shared_ptr<T> open(const platform::Value& parameters)
    {
        auto screen = T::make();
        screen->setParameters(parameters);
        navigation = showNavigation(screen);
        return screen;
    }
    // Turns the main run loop until done() holds (true) or the hang guard is up (false;
    // the bound is hangGuard(seconds)).
    bool waitFor(const std::function<bool()>& done, double seconds = kHangGuardSeconds)
    {
        return waitUntil(done, seconds);
    }
    bool waitForLoaded(const KestoBaseWebVCL& screen)
    {
        return waitFor([&] { return screen.pageLoaded() && !screen.loadingURL(); });
    }
    // Until the screen shows its own bridge page of that title, loaded, with call() in
    // place: a test that calls the page before then may call the document it replaces.
    bool waitForBridgePage(const KestoBaseWebVCL& screen, const std::string& title = "桥")
    {
        return waitFor([&] {
            return screen.pageLoaded() && !screen.loadingURL() && evaluate(screen, "document.title") == title
                && evaluate(screen, "typeof call") == "function";
        });
    }
    static std::string evaluate(const KestoBaseWebVCL& screen, const std::string& script)
    {
        return screen.webView()->stringByEvaluatingJavaScriptFromString(script, hangGuard());
    }
    // A point where the page and the client are quiet: every bridge message the page has
    // posted so far is handled and every reply the client gave at once or through posted
    // work is in the page. The engine keeps the order of its messages, so an answer to a
    // script comes after what the page posted before it; the second round trip brings the
    // replies the first one's messages caused. Replies that wait on the network are not
    // covered: wait for the server's count first.
    static void quiet(const KestoBaseWebVCL& screen) { EXPECT_TRUE(waitForEngineQuiet(*screen.webView())); }
    // The replies the bridge page holds once it holds at least n and the page is quiet:
    // more than n shows in the text.
    std::string replies(const KestoBaseWebVCL& screen, std::size_t n)
    {
        waitFor([&] { return std::stoul("0" + evaluate(screen, "window.replies.length")) >= n; });
        quiet(screen);
        return evaluate(screen, "window.replies.join('|')");
    }

    static LoopbackReply html(std::string body)
    {
        LoopbackReply reply = LoopbackReply::text(std::move(body));
        reply.contentType = "text/html; charset=utf-8";
        return reply;
    }
    static std::string page(const std::string& title, const std::string& body = {})
    {
        return "<html><head><title>" + title + "</title></head><body style='margin:0'>" + body
            + "</body></html>";
    }
    // call(name, data) keeps each reply in window.replies as name=JSON.
    static std::string bridgePage(const std::string& title, const std::string& more = {})
    {
        return page(title,
            "<script>window.replies = [];"
            "function call(name, data) { KestoJSBridge.callHandler(name, data, function (r) {"
            " window.replies.push(name + '=' + JSON.stringify(r)); }); }"
                + more + "</script>");
    }

    LoopbackServer server;
    std::shared_ptr<platform::NavigationController> navigation;
};
