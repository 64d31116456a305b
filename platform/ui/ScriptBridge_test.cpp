#include "platform/ui/ScriptBridge.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "tests/support/Await.h"
#include "tests/support/Display.h"
#include "tests/support/KestoTest.h"
#include "tests/support/LoopbackServer.h"

using namespace platform;

namespace {

struct Recorder : WebViewDelegate {
    int finished = 0;
    void webViewDidFinishLoad(WebView&) override { ++finished; }
};

LoopbackReply html(std::string body)
{
    LoopbackReply reply = LoopbackReply::text(std::move(body));
    reply.contentType = "text/html; charset=utf-8";
    return reply;
}

// Calls on load; every reply lands in window.replies.
const char* callingPage = R"(<html><body><iframe id='inner' src='/inner'></iframe><script>
window.replies = [];
window.ready = false;
document.addEventListener('KestoJSBridgeReady', function () { window.ready = true; });
function call(name, data) {
  KestoJSBridge.callHandler(name, data, function (reply) { window.replies.push(name + '=' + JSON.stringify(reply)); });
}
</script></body></html>)";

class ScriptBridgeTest : public KestoTest {
protected:
    void SetUp() override
    {
        KestoTest::SetUp();
        KESTO_NEED_DISPLAY(WebView::isAvailable(), "script bridge tests need an X server");
        ASSERT_TRUE(server.start());
        server.reply("/page", html(callingPage));
        server.reply("/inner",
            html("<script>try { window.webkit.messageHandlers.kestoBridge.postMessage('{}') } catch (e) {}"
                 "parent.postMessage('x', '*');</script>"));
        webView = WebView::make(Rect {0, 0, 320, 480});
        bridge = ScriptBridge::bridgeForWebView(webView, recorder, [this](const auto& data, auto reply) {
            calls.push_back("default " + data.value_or("(none)"));
            reply(Value("ack"));
        });
        bridge->registerHandler("echo", [this](const std::optional<std::string>& data, auto reply) {
            calls.push_back("echo " + data.value_or("(none)"));
            reply(Value(data.value_or("")));
            reply(Value("twice")); // a second answer goes nowhere
        });
        bridge->registerHandler("number", [](const auto&, auto reply) { reply(Value(7)); });
        bridge->registerHandler("silent", [this](const auto&, auto) { calls.push_back("silent"); });
    }

    void load(const std::string& address)
    {
        const int before = recorder->finished;
        webView->loadRequest(URLRequest(address));
        ASSERT_TRUE(waitUntil([&] { return recorder->finished > before; }));
    }
    std::string evaluate(const std::string& script)
    {
        return webView->stringByEvaluatingJavaScriptFromString(script, hangGuard());
    }
    // The page's replies once it holds at least n and is quiet: the engine keeps the order
    // of its messages, so the answer to a later script comes after every call the page
    // made before it, and a second one after the replies those calls were given.
    std::string replies(std::size_t n)
    {
        waitUntil([&] { return std::stoul("0" + evaluate("window.replies.length")) >= n; });
        for (int trip = 0; trip < 2; ++trip) {
            RunLoop::main().runPending();
            evaluate("0");
        }
        RunLoop::main().runPending();
        return evaluate("window.replies.join('|')");
    }

    LoopbackServer server;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<WebView> webView;
    std::shared_ptr<ScriptBridge> bridge;
    std::vector<std::string> calls;
};

TEST_F(ScriptBridgeTest, DeliversNamedCallsAndAnswersOnce)
{
    load(server.url("/page"));
    EXPECT_GE(recorder->finished, 1); // the delegate calls pass through to the receiver
    EXPECT_EQ(evaluate("window.ready"), "true");
    evaluate(
        "call('echo', JSON.stringify({a: '引号\"'})); call('number'); call('unknown', 'x'); call('silent');"
        "KestoJSBridge.send('hi', function (r) { window.replies.push('send=' + r); });");
    EXPECT_EQ(replies(3), R"(echo="{\"a\":\"引号\\\"\"}"|number=7|send=ack)");
    EXPECT_EQ(calls, (std::vector<std::string> {R"(echo {"a":"引号\""})", "silent", "default hi"}));
    // Nothing more arrives: no second answer of "echo", none for the unknown or silent names.
    EXPECT_EQ(replies(3), R"(echo="{\"a\":\"引号\\\"\"}"|number=7|send=ack)");

    // A second registration replaces the first.
    bridge->registerHandler("echo", [](const auto&, auto reply) { reply(Value("new")); });
    evaluate("window.replies = []; call('echo', 'x')");
    EXPECT_EQ(replies(1), R"(echo="new")");
}

TEST_F(ScriptBridgeTest, PagesTheFilterRefusesAndSubFramesReachNothing)
{
    bridge->setOriginFilter(
        [this](const std::string& address) { return hasPrefix(address, server.url("/page")); });
    LoopbackServer other;
    ASSERT_TRUE(other.start());
    other.reply("/page", html(callingPage));
    load(other.url("/page"));
    evaluate("call('echo', 'x'); KestoJSBridge.send('y', function () {})");
    EXPECT_EQ(replies(0), "");
    EXPECT_TRUE(calls.empty());

    load(server.url("/page"));
    // The page posting straight to the handler's name, from its own world, reaches nothing.
    evaluate("try { window.webkit.messageHandlers.kestoBridge.postMessage('x') } catch (e) {}");
    evaluate("call('echo', 'ok')");
    EXPECT_EQ(replies(1), R"(echo="ok")");
    EXPECT_EQ(calls, (std::vector<std::string> {"echo ok"}));
}

} // namespace
