/*
 * Runs web screens against a loopback server and checks how the base class handles titles,
 * progress, failed loads, leaving and returning, and rotation. A test sets the server's answers,
 * opens a screen and then watches it through its public state, script values read from the page
 * and the server's request counts. Two kinds of time are in play: waitFor waits for the engine and
 * the server, while clock.advance moves the timers behind fades and transitions, so many steps
 * need both.
 */
#include "models/KestoCore/KestoCore/Web/KestoBaseWebVCL.h"

#include <algorithm>

#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Web/KestoInteractionWapWebVCL.h"
#include "models/KestoCore/KestoCore/Web/KestoSimpleWebVCL.h"
#include "models/KestoCore/KestoCore/Web/KestoWebScreenTest.h"
#include "platform/device/Device.h"
#include "platform/foundation/Text.h"
#include "platform/ui/ViewController.h"
#include "tests/support/RefusedAddress.h"
#include "tests/support/ReplyGate.h"

using namespace platform;

namespace {

class KestoBaseWebVCLTest : public KestoWebScreenTest { };

TEST_F(KestoBaseWebVCLTest, TitleProgressAndTheLoadedMark)
{
    // The second of delay holds the page in its loading state long enough for the waiting title
    // and the disabled refresh button to be seen; with an instant answer both could be gone before
    // the first check.
    LoopbackReply slow = html(page("第一页", "<img src='/H5Host/pic.png'>"));
    slow.delaySeconds = 1;
    server.reply("/H5Host/one", slow);
    // An image that cannot be decoded still ends as a resource: the page must reach the loaded
    // mark and the count must be 0 afterwards.
    server.reply("/H5Host/pic.png", LoopbackReply::text("not a picture"));
    auto screen = open<KestoWebVCL>(params(server.url("/H5Host/one")));
    EXPECT_EQ(screen->originalURL().value_or(""), server.url("/H5Host/one"));
    ASSERT_TRUE(screen->progressBar());
    ASSERT_TRUE(waitFor([&] { return screen->title() == std::optional<std::string>("正在载入..."); }));
    EXPECT_FALSE(screen->pageLoaded());
    EXPECT_FALSE(screen->refreshButton()->isEnabled());
    ASSERT_TRUE(waitForLoaded(*screen));
    ASSERT_TRUE(waitFor([&] { return screen->title() == std::optional<std::string>("第一页"); }));
    EXPECT_TRUE(screen->refreshButton()->isEnabled());
    EXPECT_TRUE(screen->stopButton()->isHidden());
    // The refresh button lies whole within the screen's bar.
    if (auto bar = screen->qkNavigatorView()) {
        EXPECT_EQ(screen->refreshButton()->superview(), bar);
        const Rect button = screen->refreshButton()->frame();
        EXPECT_GE(button.origin.y, 0);
        EXPECT_LE(button.maxY(), bar->bounds().size.height);
    }
    EXPECT_EQ(screen->webView()->resourceCount(), 0);
    clock.advance(2); // the bar fades 0.3 s after the last resource
    EXPECT_TRUE(screen->progressBar()->isHidden());

    auto state = Value::dictionary({});
    EXPECT_TRUE(screen->persistView(state.dictionaryPtr()));
    EXPECT_EQ(state.objectForKey("URL").stringValue(), server.url("/H5Host/one"));
}

TEST_F(KestoBaseWebVCLTest, TheErrorPageIsShownOnlyForNetworkFailuresWithTheTextEscaped)
{
    // The failure text goes into markup, so angle brackets, ampersands and quotes must come out as
    // entities; left raw, the b tag would become an element instead of readable text.
    EXPECT_EQ(KestoBaseWebVCL::errorPageHTML("<b>x</b> & \"y\""),
        "<br/><br/><br/><br/><br/><br/><br/><br/><br/><br/><br/><font size=\"25\">\n页面加载失败 "
        "&lt;b&gt;x&lt;/b&gt; &amp; &quot;y&quot;</font>");

    const std::string refused = refusedAddress("/gone");
    auto screen = open<KestoWebVCL>(params(refused));
    ASSERT_TRUE(waitFor([&] {
        return contains(evaluate(*screen, "document.body ? document.body.innerText : ''"), "页面加载失败");
    }));

    // A server's 5xx page and a refused certificate (an https address the server cannot
    // answer) show the error page too: never the server's page, never a blank one.
    server.reply("/H5Host/bad-gateway", [] {
        auto reply = LoopbackReply::text(
            "<html><head><title>502 Bad Gateway</title></head><body><h1>502 Bad Gateway</h1></body></html>", 502);
        reply.contentType = "text/html";
        return reply;
    }());
    std::string secure = server.url("/H5Host/kept");
    // Swaps the four letters of http for https and keeps host and port, so a TLS handshake reaches
    // a server that speaks plain HTTP and the load fails before any page arrives.
    secure.replace(0, 4, "https");
    server.reply("/H5Host/before", html(page("Before")));
    for (const std::string& address : {server.url("/H5Host/bad-gateway"), secure}) {
        // A good page goes in between, so the error text left by the previous address cannot
        // satisfy the wait for the next one.
        screen->openURL(server.url("/H5Host/before"));
        ASSERT_TRUE(waitFor([&] { return evaluate(*screen, "document.title") == "Before"; }));
        screen->openURL(address);
        ASSERT_TRUE(waitFor([&] {
            return contains(evaluate(*screen, "document.body ? document.body.innerText : ''"), "页面加载失败");
        })) << address;
        EXPECT_FALSE(contains(evaluate(*screen, "document.body.innerText"), "Bad Gateway")) << address;
    }

    // A cancelled load leaves the page as it is.
    server.reply("/H5Host/kept", html(page("Kept")));
    screen->openURL(server.url("/H5Host/kept"));
    ASSERT_TRUE(waitFor([&] { return evaluate(*screen, "document.title") == "Kept"; }));
    // The failure is handed to the delegate method directly; the half second afterwards gives a
    // wrongly loaded error page time to replace the title Kept.
    WebError cancelled;
    cancelled.code = URLErrorCancelled;
    screen->webViewDidFailLoadWithError(*screen->webView(), cancelled);
    clock.advance(0.5);
    EXPECT_EQ(evaluate(*screen, "document.title"), "Kept");
    EXPECT_FALSE(screen->loadingURL());
}

TEST_F(KestoBaseWebVCLTest, LeavingWhileLoadingReloadsOnReturnAndARequestWinsOverUrl)
{
    // The first answer is held until the screen has gone: it is still loading when left.
    auto gate = std::make_shared<ReplyGate>();
    server.handle("/H5Host/slow", gate->hold([] { return html(page("Slow")); }));
    server.reply("/H5Host/fast", html(page("Fast")));
    auto screen = open<KestoWebVCL>(params(server.url("/H5Host/slow")));
    // What the screen makes of each resource's end.
    struct LoadedMarks : QKWebViewProgressDelegate {
        std::shared_ptr<KestoBaseWebVCL> screen;
        std::vector<bool> marks;
        void webViewDidReceiveResourceNumber(QKProgressBarWebView& view, int number, int total) override
        {
            // The screen counts first and the mark is read afterwards, so marks holds the screen's
            // verdict after each resource.
            screen->webViewDidReceiveResourceNumber(view, number, total);
            marks.push_back(screen->pageLoaded());
        }
    };
    auto spy = std::make_shared<LoadedMarks>();
    spy->screen = screen;
    // The spy takes the screen's place as progress delegate, so without its forwarding the screen
    // would miss these resource reports.
    screen->webView()->setProgressDelegate(spy);
    // The engine sends it from the run loop's turns.
    ASSERT_TRUE(waitFor([&] { return gate->arrived() >= 1 && screen->webView()->isLoading(); }));
    navigation->pushViewController(KestoSimpleWebVCL::make(), false);
    EXPECT_TRUE(screen->needReloadPage());
    // The stopped page's resource ends (failed) while the screen is away, and may do so
    // before the end of the stopped load is told: it does not make the page loaded.
    ASSERT_TRUE(waitFor([&] { return !screen->loadingURL(); }));
    quiet(*screen);
    EXPECT_EQ(std::count(spy->marks.begin(), spy->marks.end(), true), 0);
    EXPECT_FALSE(screen->pageLoaded());
    clock.advance(0.5);
    EXPECT_TRUE(screen->needReloadPage());
    // The address gets an ungated answer before the screen returns, so the reload is not held like
    // the first request. With the held one counted, the reload makes two requests in all.
    server.reply("/H5Host/slow", html(page("Slow")));
    gate->release();
    navigation->popViewControllerAnimated(false);
    clock.advance(0.5);
    EXPECT_FALSE(screen->needReloadPage());
    // The reloaded document itself, not the end of the stopped load.
    ASSERT_TRUE(waitFor([&] {
        return server.requestCount("/H5Host/slow") == 2 && screen->pageLoaded() && !screen->loadingURL()
            && evaluate(*screen, "document.title") == "Slow";
    }));
    screen->webView()->setProgressDelegate(screen);
    spy->screen.reset();

    auto both = Value::dictionary(
        {{"url", Value(server.url("/H5Host/slow"))}, {"request", Value(server.url("/H5Host/fast"))}});
    auto second = open<KestoWebVCL>(both);
    ASSERT_TRUE(waitFor([&] {
        return second->pageLoaded() && !second->loadingURL() && evaluate(*second, "document.title") == "Fast";
    }));
    // With both keys given the request is loaded, and the plain url is not even kept as the
    // original address.
    EXPECT_FALSE(second->originalURL());

    // Neither: nothing loads, nothing reloads.
    auto empty = open<KestoWebVCL>(Value::dictionary({{"url", Value(12)}}));
    EXPECT_FALSE(empty->url());
    EXPECT_TRUE(empty->webView()->request().url.empty());
}

TEST_F(KestoBaseWebVCLTest, APlainScreenReloadsAPageCompletedWhileHiddenAndAnInteractionScreenDoesNot)
{
    server.reply("/H5Host/late", html(page("Late")));
    struct Case {
        bool interaction;
        std::size_t pagesAfterReturn;
    } cases[] = {{false, 2}, {true, 1}};
    for (const auto& c : cases) {
        // Requests are counted per case: without clearing, the second case would start with the
        // first one's two pages.
        server.clearRequests();
        std::shared_ptr<KestoBaseWebVCL> screen;
        if (c.interaction)
            screen = open<KestoInteractionWapWebVCL>(params(server.url("/H5Host/late")));
        else
            screen = open<KestoWebVCL>(params(server.url("/H5Host/late")));
        ASSERT_TRUE(waitForLoaded(*screen));
        // The document has finished; a resource it asked for is still on its way.
        screen->setPageLoaded(false);
        navigation->pushViewController(KestoSimpleWebVCL::make(), false);
        clock.advance(0.5);
        EXPECT_TRUE(screen->needReloadPage());
        // One outstanding resource, followed by the report 1 of 1, makes it the last one, which
        // sets the loaded mark while the screen is covered.
        screen->webView()->setResourceCount(1);
        screen->webViewDidReceiveResourceNumber(*screen->webView(), 1, 1); // it arrives while hidden
        EXPECT_TRUE(screen->pageLoaded());
        navigation->popViewControllerAnimated(false);
        clock.advance(0.5);
        // For the interaction screen the bound of 1 is already met by the first load, so this wait
        // ends at once; the exact count taken after quiet is what would show an unwanted reload.
        waitFor([&] { return server.requestCount("/H5Host/late") >= c.pagesAfterReturn; });
        quiet(*screen);
        EXPECT_EQ(server.requestCount("/H5Host/late"), c.pagesAfterReturn) << c.interaction;
        EXPECT_EQ(screen->needReloadPage(), !c.interaction)
            << c.interaction; // the plain one reloads every time
    }
}

TEST_F(KestoBaseWebVCLTest, OnlyATabletRotates)
{
    auto screen = KestoWebVCL::make();
    EXPECT_FALSE(screen->shouldAutorotate());
    // The same screen object is asked again after the device changes, so the answer must be worked
    // out at call time and not kept from creation.
    device().answersIdiomQuery = true;
    device().userInterfaceIdiom = 1;
    EXPECT_TRUE(screen->shouldAutorotate());
    EXPECT_EQ(screen->supportedInterfaceOrientations(), static_cast<unsigned>(InterfaceOrientationMaskAll));
}

} // namespace
