/*
 * Drives a web view through loads from a loopback server and checks what its delegate, cookie
 * storage, snapshots and touch handling then show. The fixture gives each test a server, a cookie
 * file in the sandbox, a view and a recording delegate; a test starts a load, turns the run loop
 * until the log holds enough load ends, and then compares. Those counts run over the whole test,
 * so each further load waits for one more end. The last test does without the fixture: it runs
 * this program again, to look at a process that has made no web view yet.
 */
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/net/CookieStorage.h"
#include "tests/support/Await.h"
#include "tests/support/Quiet.h"
#include "tests/support/RefusedAddress.h"
#include "tests/support/Display.h"
#include "tests/support/KestoTest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ReplyGate.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

// Logs the delegate's calls in order. Requests asked about go to a list of their own, so that
// events can be compared as a plain run of start, finish and fail. Nothing clears the lists
// between the loads of a test.
struct Recorder : WebViewDelegate {
    std::vector<std::string> events;
    std::vector<std::pair<std::string, WebViewNavigationType>> asked;
    std::vector<WebError> errors;
    // Left empty, every request is allowed; a test sets it to turn some away.
    std::function<bool(const URLRequest&)> allow;

    // The request is noted before the answer is worked out, so a refused one appears in asked too.
    bool webViewShouldStartLoadWithRequest(
        WebView&, const URLRequest& request, WebViewNavigationType type) override
    {
        asked.emplace_back(request.url, type);
        return !allow || allow(request);
    }
    void webViewDidStartLoad(WebView&) override { events.push_back("start"); }
    void webViewDidFinishLoad(WebView&) override { events.push_back("finish"); }
    void webViewDidFailLoadWithError(WebView&, const WebError& error) override
    {
        events.push_back("fail");
        errors.push_back(error);
    }
    // A failure counts as an end just as a finish does, so a wait is not stuck when a load goes
    // wrong; the test then looks at events to see which it was. The log start, finish, start, fail
    // gives 2.
    std::size_t ends() const
    {
        std::size_t n = 0;
        for (const auto& e : events)
            n += (e == "finish" || e == "fail");
        return n;
    }
};

// Counts the page's resource loads.
class CountingWebView : public WebView {
public:
    using WebView::WebView;
    int started = 0;
    int ended = 0;
    int failed = 0;

protected:
    void resourceDidStart(const std::string&) override { ++started; }
    void resourceDidEnd(const std::string&, bool didFail) override
    {
        ++ended;
        // The bool adds 0 or 1: a failed resource is counted in ended and in failed.
        failed += didFail;
    }
};

// Both strings go in unescaped, which lets a caller pass markup and scripts as the body.
std::string page(const std::string& title, const std::string& body = {})
{
    return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

LoopbackReply html(std::string body)
{
    LoopbackReply reply = LoopbackReply::text(std::move(body));
    // The charset is spelled out so that the engine does not have to guess the encoding of the
    // body.
    reply.contentType = "text/html; charset=utf-8";
    return reply;
}

class WebViewTest : public KestoTest {
protected:
    void SetUp() override
    {
        KestoTest::SetUp();
        // Asked before the view is made, as making one is of no use to a test without a display.
        KESTO_NEED_DISPLAY(WebView::isAvailable(), "web view tests need an X server");
        ASSERT_TRUE(server.start());
        cookies = std::make_shared<CookieStorage>(sandbox.file("cookies.plist"));
        webView = makeShared<CountingWebView>(Rect {0, 0, 375, 667});
        // Storage and delegate are in place before any load, so the first request already carries
        // the stored cookies and its start is recorded.
        webView->setCookieStorage(cookies);
        webView->setDelegate(recorder);
    }

    // Turns the run loop until the delegate has heard of n ends of loads.
    bool waitForEnds(std::size_t n, double seconds = 120)
    {
        // n is the total since the test began, not the number of new ends: after one load has
        // ended, the wait for a second is waitForEnds(2).
        return waitUntil([&] { return recorder->ends() >= n; }, seconds);
    }

    // Asks the page itself by script, so it does not depend on when the engine reports the title
    // to the view.
    std::string title()
    {
        return webView->stringByEvaluatingJavaScriptFromString("document.title", hangGuard(120));
    }

    // The script's answer once it has come: an empty answer is then the script's own.
    std::string answerTo(const std::string& script)
    {
        // The synchronous call returns a bare string, in which no answer and an empty answer look
        // alike. Waiting on the completion tells them apart, and the count of calls shows that it
        // ran exactly once.
        Awaited<std::string> answer;
        webView->evaluateJavaScript(script, answer.completion());
        EXPECT_TRUE(answer.wait(120)) << script << ": no answer";
        EXPECT_EQ(answer.calls(), 1) << script;
        return answer.result();
    }

    LoopbackServer server;
    std::shared_ptr<CookieStorage> cookies;
    // The fixture keeps its own reference, so the recorder lasts as long as the test whatever the
    // view does with it.
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<CountingWebView> webView;
};

TEST_F(WebViewTest, LoadsTextEvaluatesScriptsAndHearsScriptMessages)
{
    std::vector<std::string> messages;
    // Added before the load, because the page's inline script posts its message while the page is
    // still being parsed.
    webView->addScriptMessageHandler("native", [&](const std::string& json) { messages.push_back(json); });
    // The tall div is there for the scrollHeight case below, and the base URL for the
    // location.href case.
    webView->loadHTMLString(
        page("你好 Hello",
            "<div style='height:2000px'></div>"
            "<script>window.webkit.messageHandlers.native.postMessage({a: 1, b: 'x'})</script>"),
        server.url("/base/"));
    ASSERT_TRUE(waitForEnds(1));
    EXPECT_EQ(recorder->events, (std::vector<std::string> {"start", "finish"}));
    // A page given as a string is asked about as well, once, with the type Other.
    ASSERT_EQ(recorder->asked.size(), 1u);
    EXPECT_EQ(recorder->asked[0].second, WebViewNavigationType::Other);
    // The engine reports the title on its own time, after the load may have finished.
    ASSERT_TRUE(waitUntil([&] { return !webView->title().empty(); }, 120));
    EXPECT_EQ(webView->title(), "你好 Hello");

    // Strings come back bare, numbers and booleans as their text, and objects as JSON. Undefined,
    // null, a thrown error and a syntax error all give an empty string. The width of 375 is that
    // of the fixture's frame.
    struct Case {
        std::string script;
        std::string result;
    } cases[] = {
        {"document.title", "你好 Hello"},
        {"1 + 2", "3"},
        {"1 / 4", "0.25"},
        {"true", "true"},
        {"({k: [1, 'v']})", R"({"k":[1,"v"]})"},
        {"undefined", ""},
        {"null", ""},
        {"throw new Error('bad')", ""},
        {"this is not a script", ""},
        {"document.body.scrollWidth", "375"},
        {"document.body.scrollHeight > 2000", "true"},
        {"location.href", server.url("/base/")},
    };
    for (const auto& c : cases) {
        // Each script is run both ways, so the asynchronous and the synchronous call are held to
        // the same conversions.
        EXPECT_EQ(answerTo(c.script), c.result) << c.script;
        EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString(c.script, hangGuard(120)), c.result)
            << c.script;
    }

    // The message may come in after the page's finish, so it is waited for on its own. The extra
    // turn of the run loop then lets a second delivery show up in the comparison.
    ASSERT_TRUE(waitUntil([&] { return !messages.empty(); }, 120));
    RunLoop::main().runPending();
    EXPECT_EQ(messages, (std::vector<std::string> {R"({"a":1,"b":"x"})"}));

    // A page whose own script throws still loads.
    webView->loadHTMLString(page("Thrown", "<script>throw new Error('page fault')</script>"), "");
    ASSERT_TRUE(waitForEnds(2));
    EXPECT_EQ(recorder->events.back(), "finish");
    EXPECT_EQ(answerTo("document.title"), "Thrown");
}

TEST_F(WebViewTest, KeepsHistoryAndTellsTheNavigationTypes)
{
    server.reply("/one", html(page("One", "<a id='next' href='/two'>next</a>")));
    server.reply("/two", html(page("Two")));
    webView->loadRequest(URLRequest(server.url("/one")));
    ASSERT_TRUE(waitForEnds(1));
    EXPECT_FALSE(webView->canGoBack());
    EXPECT_FALSE(webView->canGoForward());
    EXPECT_EQ(webView->request().url, server.url("/one"));

    // The click is made by script, yet it has to be told as LinkClicked, just like a user's. No
    // completion is passed, as the end of the load is what the test waits for.
    webView->evaluateJavaScript("document.getElementById('next').click()", {});
    ASSERT_TRUE(waitForEnds(2));
    EXPECT_EQ(title(), "Two");
    EXPECT_TRUE(webView->canGoBack());
    EXPECT_FALSE(webView->canGoForward());

    // Steps through history are loads with ends of their own: back is the third, forward the
    // fourth, and the reload the fifth.
    webView->goBack();
    ASSERT_TRUE(waitForEnds(3));
    EXPECT_EQ(title(), "One");
    EXPECT_TRUE(webView->canGoForward());
    webView->goForward();
    ASSERT_TRUE(waitForEnds(4));
    EXPECT_EQ(title(), "Two");
    webView->reload();
    ASSERT_TRUE(waitForEnds(5));

    std::vector<WebViewNavigationType> types;
    for (const auto& [url, type] : recorder->asked)
        types.push_back(type);
    // In order: the first request, the click, back, forward, and the reload.
    EXPECT_EQ(types,
        (std::vector<WebViewNavigationType> {WebViewNavigationType::Other, WebViewNavigationType::LinkClicked,
            WebViewNavigationType::BackForward, WebViewNavigationType::BackForward,
            WebViewNavigationType::Reload}));
    // The click and the reload make 2. A forward step that asked the server again would make it 3.
    EXPECT_EQ(server.requestCount("/two"), 2u); // the reload went to the server; history may come from memory
}

TEST_F(WebViewTest, ARefusedNavigationIsNotLoaded)
{
    server.reply("/one", html(page("One", "<a id='next' href='/forbidden'>x</a>")));
    server.reply("/forbidden", html(page("Forbidden")));
    // The first page's address lacks the word and is let through; only the link's target is
    // refused.
    recorder->allow
        = [](const URLRequest& request) { return request.url.find("forbidden") == std::string::npos; };
    webView->loadRequest(URLRequest(server.url("/one")));
    ASSERT_TRUE(waitForEnds(1));
    webView->evaluateJavaScript("document.getElementById('next').click()", {});
    // A refused navigation gives neither a start nor an end, so the test waits for the question
    // instead. The wait's result can be dropped because the next line asserts the same condition.
    waitUntil([&] { return recorder->asked.size() >= 2; });
    ASSERT_EQ(recorder->asked.size(), 2u);
    EXPECT_EQ(recorder->asked[1].first, server.url("/forbidden"));
    // The refusal leaves the old page in place, and its scripts still run.
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("document.title", hangGuard()), "One");
    EXPECT_EQ(server.requestCount("/forbidden"), 0u);
    EXPECT_EQ(recorder->events, (std::vector<std::string> {"start", "finish"}));
}

TEST_F(WebViewTest, FailedLoadsReportThePlatformsCodes)
{
    std::string refused = refusedAddress("/page");

    // The .invalid domain is reserved and never resolves, so the lookup fails on any network. No
    // handler is registered here for the scheme of the last case.
    struct Case {
        std::string url;
        int code;
    } cases[] = {
        {refused, URLErrorCannotConnectToHost},
        {"http://no-such-host.invalid/", URLErrorCannotFindHost},
        {"weixin://pay?id=1", URLErrorUnsupportedURL},
    };
    std::size_t n = 0;
    // After the k-th address there must be k ends and k errors. An error reported twice for one
    // load would break the size check.
    for (const auto& c : cases) {
        webView->loadRequest(URLRequest(c.url));
        ASSERT_TRUE(waitForEnds(++n)) << c.url;
        EXPECT_EQ(recorder->events.back(), "fail") << c.url;
        ASSERT_EQ(recorder->errors.size(), n) << c.url;
        EXPECT_EQ(recorder->errors.back().code, c.code)
            << c.url << ": " << recorder->errors.back().description;
    }
}

TEST_F(WebViewTest, StopAndTimeOutEndASlowPage)
{
    LoopbackReply slow = html(page("Slow"));
    // Long enough for the stop to come while the page is still on its way.
    slow.delaySeconds = 2;
    server.reply("/slow", slow);

    webView->loadRequest(URLRequest(server.url("/slow")));
    // The stop has to wait for the start; otherwise there might be no load under way to cancel.
    ASSERT_TRUE(waitUntil([&] { return !recorder->events.empty(); }));
    EXPECT_TRUE(webView->isLoading());
    webView->stopLoading();
    ASSERT_TRUE(waitForEnds(1));
    // Stopping is told to the delegate as a failure with the cancelled code, not passed over in
    // silence.
    EXPECT_EQ(recorder->errors.back().code, URLErrorCancelled);
    EXPECT_FALSE(webView->isLoading());

    // The clock is virtual only from here on; the stopped load above ran in real time.
    VirtualClockScope virtualClock;
    URLRequest request(server.url("/slow"));
    request.timeoutInterval = 30;
    webView->loadRequest(request);
    // The log so far is start and fail from the stopped load; a third entry means that the second
    // load has started. Only then may the clock be moved, so that the time passes during the load.
    ASSERT_TRUE(waitUntil([&] { return recorder->events.size() >= 3; }));
    // 31 seconds is just past the request's limit of 30, and no real time has to be spent on it.
    virtualClock.advance(31);
    ASSERT_TRUE(waitForEnds(2));
    EXPECT_EQ(recorder->errors.back().code, URLErrorTimedOut);
}

// Three cookies with three origins, the storage, the page's script and the server's reply, must
// all end up in the storage.
TEST_F(WebViewTest, SharesCookiesWithTheCookieStorageBothWays)
{
    cookies->setCookieFromHeader("client=from-http; Path=/", server.url("/"));
    // A lambda called on the spot, so that the reply can be given its extra header within the
    // argument.
    server.reply("/page", [] {
        LoopbackReply reply
            = html(page("Cookies", "<script>document.cookie = 'page=from-script; path=/'</script>"));
        reply.headers.emplace_back("Set-Cookie", "server=from-reply; Path=/; Max-Age=3600");
        return reply;
    }());
    webView->loadRequest(URLRequest(server.url("/page")));
    ASSERT_TRUE(waitForEnds(1));
    auto requests = server.requests();
    ASSERT_FALSE(requests.empty());
    // At the first request only the stored cookie exists; the other two are made by the reply to
    // it.
    EXPECT_EQ(requests[0].header("Cookie").value_or(""), "client=from-http");
    // The engine commits a cookie written by script on its own schedule, which can fall
    // after the page's finish; the next navigation's copy-back carries it at the latest.
    server.reply("/next", html(page("Next", "")));
    webView->loadRequest(URLRequest(server.url("/next")));
    ASSERT_TRUE(waitForEnds(2));

    // Looking up a missing name in the map gives an empty value, so a cookie that never arrived
    // fails the comparison instead of ending the test.
    std::map<std::string, std::string> stored;
    for (const auto& cookie : cookies->cookiesForURL(server.url("/page")))
        stored[cookie.name] = cookie.value;
    EXPECT_EQ(stored["client"], "from-http");
    EXPECT_EQ(stored["page"], "from-script");
    EXPECT_EQ(stored["server"], "from-reply");
    // Max-Age counts from the moment of receipt, so the stored expiry has to lie in the future.
    // That the cookie is there at all was checked just above.
    for (const auto& cookie : cookies->cookiesForURL(server.url("/page")))
        if (cookie.name == "server") {
            EXPECT_GT(cookie.expires, clock::now());
        }
}

// Five resources are expected: the page, its three pictures and the one the server has no reply
// for. The missing one must be started and ended like the others.
TEST_F(WebViewTest, CountsTheResourcesOfAPage)
{
    std::string body;
    for (int i = 0; i < 3; ++i)
        body += "<img src='/pic" + std::to_string(i) + ".png'>";
    body += "<img src='/missing.png'>";
    server.reply("/pictures", html(page("Pictures", body)));
    LoopbackReply picture; // a 1x1 PNG
    picture.contentType = "image/png";
    // The bytes contain zeros, so the length is passed; without it the string would stop at the
    // first one. The literal is split where a hex escape is followed by a letter that is also a
    // hex digit, as the escape would otherwise swallow it.
    picture.body = std::string(
        "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0\x1f\x15\xc4\x89\0\0\0\r"
        "IDATx\x9c"
        "c\xf8\xcf\xc0\xf0\x1f\0\x05\0\x01\xff\x89\x99=\x1d\0\0\0\0IEND\xae"
        "B`\x82",
        67);
    for (int i = 0; i < 3; ++i)
        server.reply("/pic" + std::to_string(i) + ".png", picture);
    webView->loadRequest(URLRequest(server.url("/pictures")));
    ASSERT_TRUE(waitForEnds(1));
    // A late resource gets time to end here. The exact comparisons below fail both when one is
    // lost and when one is counted twice.
    waitUntil([&] { return webView->ended >= 5; });
    EXPECT_EQ(webView->started, 5);
    EXPECT_EQ(webView->ended, 5);
}

TEST_F(WebViewTest, ACustomSchemeAnswersThePage)
{
    ASSERT_TRUE(
        WebView::registerURLScheme("kesto", [](const std::string& url) -> std::optional<URLSchemeResponse> {
            // No response means that the load fails, which the second load below relies on.
            if (url.find("missing") != std::string::npos) return std::nullopt;
            return URLSchemeResponse {"text/html", page("Scheme " + url.substr(url.find("//") + 2))};
        }));
    // A scheme that the engine serves itself cannot be taken over, and the return value says so.
    EXPECT_FALSE(WebView::registerURLScheme("http", [](const std::string&) { return std::nullopt; }));
    webView->loadRequest(URLRequest("kesto://bridge"));
    ASSERT_TRUE(waitForEnds(1));
    EXPECT_EQ(recorder->events.back(), "finish");
    EXPECT_EQ(title(), "Scheme bridge");
    webView->loadRequest(URLRequest("kesto://missing"));
    ASSERT_TRUE(waitForEnds(2));
    EXPECT_EQ(recorder->events.back(), "fail");
}

TEST_F(WebViewTest, DrawsThePagesPixels)
{
    webView->loadHTMLString("<html><body style='margin:0;background:#ff0000'>"
                            "<div style='width:100px;height:100px;background:#0000ff'></div></body></html>",
        "");
    ASSERT_TRUE(waitForEnds(1));
    // The load can end before anything has been drawn; until then there is no snapshot.
    ASSERT_TRUE(waitUntil([&] { return webView->snapshot() != nullptr; }));
    const Image& shot = *webView->snapshot();
    EXPECT_EQ(shot.width(), 375);
    EXPECT_EQ(shot.height(), 667);
    // The point (50, 50) lies inside the 100 by 100 blue box. The point (300, 600) lies below the
    // body's content, where the body's red still shows because a page's canvas takes the body's
    // background.
    EXPECT_EQ(shot.pixel(50, 50), (Image::Pixel {0, 0, 255, 255}));
    EXPECT_EQ(shot.pixel(300, 600), (Image::Pixel {255, 0, 0, 255}));
}

TEST_F(WebViewTest, AStoppedLoadEndsBeforeTheNextLoadIsAsked)
{
    // A load's end waits for its cookies to be copied back; the next load, started at once,
    // must not be heard of first.
    struct Order : WebViewDelegate {
        // Questions and load events share one list here, since their order relative to each other
        // is what is being tested.
        std::vector<std::string> events;
        bool webViewShouldStartLoadWithRequest(WebView&, const URLRequest& request, WebViewNavigationType) override
        {
            // Keeps the address from its last slash on, so the entry for the held page reads
            // "should /held" whatever the server's port.
            events.push_back("should " + request.url.substr(request.url.rfind('/')));
            return true;
        }
        void webViewDidStartLoad(WebView&) override { events.push_back("start"); }
        void webViewDidFinishLoad(WebView&) override { events.push_back("finish"); }
        void webViewDidFailLoadWithError(WebView&, const WebError&) override { events.push_back("fail"); }
    };
    auto order = std::make_shared<Order>();
    webView->setDelegate(order);
    // While the gate holds the reply, the first load of a round cannot finish before it is
    // stopped.
    auto gate = std::make_shared<ReplyGate>();
    server.handle("/held", gate->hold([] { return html(page("Held")); }));
    server.reply("/next", html(page("Next")));
    std::vector<std::string> expected;
    // The race is lost in most rounds when the order is not kept.
    for (int round = 1; round <= 5; ++round) {
        webView->loadRequest(URLRequest(server.url("/held")));
        // The gate's count runs on across rounds, so round 3 waits for the third arrival.
        ASSERT_TRUE(waitUntil([&] { return gate->arrived() >= round && webView->isLoading(); }));
        webView->stopLoading();
        webView->loadRequest(URLRequest(server.url("/next")));
        // Only /next can finish, so the finishes match the rounds once both loads of this one are
        // over.
        ASSERT_TRUE(waitUntil([&] {
            return std::count(order->events.begin(), order->events.end(), "finish") == round;
        }));
        // Each round adds these six entries, which makes 30 for the whole comparison.
        expected.insert(expected.end(), {"should /held", "start", "fail", "should /next", "start", "finish"});
    }
    EXPECT_EQ(order->events, expected);
    // The held replies are let go only now, so no finish counted above can have come from one of
    // them.
    gate->release();
}

TEST_F(WebViewTest, APageLeftAtOnceGetsNoPicture)
{
    // The red page is answered at once and the blue one is held back, which keeps the view between
    // two pages for as long as the test needs.
    auto gate = std::make_shared<ReplyGate>();
    server.reply("/red", html("<html><body style='margin:0;background:#ff0000'></body></html>"));
    server.handle("/blue",
        gate->hold([] { return html("<html><body style='margin:0;background:#0000ff'></body></html>"); }));
    webView->loadRequest(URLRequest(server.url("/red")));
    ASSERT_TRUE(waitForEnds(1));
    // Left as soon as it finished: while the next page is on its way, no picture of this one.
    webView->loadRequest(URLRequest(server.url("/blue")));
    // The engine sends it from the run loop's turns.
    ASSERT_TRUE(waitUntil([&] { return gate->arrived() >= 1; }));
    // Once the engine is quiet, a late picture of the red page would have arrived, so an empty
    // snapshot means that it was dropped.
    ASSERT_TRUE(waitForEngineQuiet(*webView));
    EXPECT_FALSE(webView->snapshot());

    gate->release();
    ASSERT_TRUE(waitForEnds(2));
    ASSERT_TRUE(waitUntil([&] { return webView->snapshot() != nullptr; }));
    // The first picture to appear must be of the new page: blue, not a leftover red.
    EXPECT_EQ(webView->snapshot()->pixel(10, 10), (Image::Pixel {0, 0, 255, 255}));
}

TEST_F(WebViewTest, AFingerTapsAndScrollsThePage)
{
    // The view goes into a visible window, so that the touches take the usual way through the
    // window's hit test.
    auto window = Window::make(Rect {0, 0, 375, 667});
    window->addSubview(webView);
    window->makeKeyAndVisible();
    webView->loadHTMLString("<html><body style='margin:0'>"
                            "<button style='position:absolute;left:20px;top:40px;width:100px;height:40px'"
                            " onclick='window.clicked = (window.clicked || 0) + 1'>go</button>"
                            "<div style='height:3000px'></div></body></html>",
        "");
    ASSERT_TRUE(waitForEnds(1));
    // The button covers x from 20 to 120 and y from 40 to 80, so (60, 60) is inside it.
    window->sendTouch(TouchPhase::Began, {60, 60});
    window->sendTouch(TouchPhase::Ended, {60, 60});
    // The click reaches the page in its own time, so the value is polled. Until then the script
    // answers "undefined".
    EXPECT_TRUE(waitUntil(
        [&] { return webView->stringByEvaluatingJavaScriptFromString("String(window.clicked)") == "1"; }));

    // A drag moves the page and clicks nothing.
    window->sendTouch(TouchPhase::Began, {200, 500});
    // The finger goes from 500 up to 200 in steps of 20, and the page must follow by the same 300.
    // At 3000 high in a view of 667 it has room to do so.
    for (double y = 480; y >= 200; y -= 20)
        window->sendTouch(TouchPhase::Moved, {200, y});
    window->sendTouch(TouchPhase::Ended, {200, 200});
    EXPECT_TRUE(waitUntil([&] {
        return webView->stringByEvaluatingJavaScriptFromString("String(window.scrollY)") == "300";
    })) << webView->stringByEvaluatingJavaScriptFromString("String(window.scrollY)");
    // Still 1 from the tap above: the drag did not count as another click.
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("String(window.clicked)", hangGuard()), "1");
}

// Whether a library whose file name holds `part` is mapped into this process.
bool mapped(const std::string& part)
{
    // The kernel lists each mapped file with its path, so a part of the name is enough to find a
    // library whatever version suffix it has.
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str().find(part) != std::string::npos;
}

// The engine's libraries come with the first web view, not with the program: a start that
// shows no page never loads them. The check runs in a fresh process of this program, as
// earlier cases of this one may have made web views.
TEST(WebEngineModuleTest, TheEngineIsLoadedWithTheFirstWebViewOnly)
{
#ifdef KESTO_WEB_ENGINE_LINKED
    GTEST_SKIP() << "this build links the engine with the program";
#endif
    // The same test runs in both processes. The variable marks the fresh one, which does the
    // checks and returns before it could fork again.
    if (std::getenv("KESTO_FRESH_WEB_ENGINE_CHECK")) {
        EXPECT_FALSE(mapped("libwebkit2gtk")) << "the program links the engine";
        EXPECT_FALSE(mapped("platform_webengine"));
        EXPECT_FALSE(mapped("libjavascriptcoregtk"));
        // These first checks have to come before this line, since making the view is what brings
        // the libraries in.
        auto view = WebView::make(Rect {0, 0, 100, 100});
        KESTO_NEED_DISPLAY(WebView::isAvailable(), "the web engine needs an X server");
        EXPECT_TRUE(mapped("platform_webengine"));
        EXPECT_TRUE(mapped("libwebkit2gtk"));
        return;
    }
    KESTO_NEED_DISPLAY(true, "the web engine needs an X server");
    const pid_t child = fork();
    if (child == 0) {
        // Set after the fork, so only the child's environment changes and the parent's later tests
        // do not see it.
        setenv("KESTO_FRESH_WEB_ENGINE_CHECK", "1", 1);
        // The link leads to the running program, wherever it was started from. The filter leaves
        // out the other tests, which might make a web view first.
        execl("/proc/self/exe", "/proc/self/exe", "--gtest_filter=WebEngineModuleTest.*", nullptr);
        // Reached only when the program could not be started. Leaving by _exit skips the exit
        // handlers and buffered output copied from the parent, and 127 makes the check below fail.
        _exit(127);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The child's expectations reach the parent only through its exit status, so a death by signal
    // is told apart first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the fresh process's checks failed (its output is above)";
}

} // namespace
