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
#include "tests/support/Display.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/WindowTest.h"

// Web screens in a navigation controller of the key window, with every host of the
// table a path prefix of one loopback server, and the router installed.
class KestoWebScreenTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        if (!ensureDisplay() || !platform::WebView::isAvailable())
            GTEST_SKIP() << "web screen tests need an X server";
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
    bool waitFor(const std::function<bool()>& done, double seconds = 20)
    {
        return platform::RunLoop::main().runUntil(done, seconds);
    }
    bool waitForLoaded(const KestoBaseWebVCL& screen)
    {
        return waitFor([&] { return screen.pageLoaded() && !screen.loadingURL(); });
    }
    static std::string evaluate(const KestoBaseWebVCL& screen, const std::string& script)
    {
        return screen.webView()->stringByEvaluatingJavaScriptFromString(script);
    }
    // The replies the bridge page holds, once it holds n (or after a short while for 0).
    std::string replies(const KestoBaseWebVCL& screen, std::size_t n)
    {
        waitFor([&] { return evaluate(screen, "window.replies.length") == std::to_string(n); }, n ? 10 : 0.5);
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
