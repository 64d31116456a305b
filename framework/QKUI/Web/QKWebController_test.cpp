/*
 * Drives the browser screen against a local HTTP server and checks what a user or a delegate would
 * see. The fixture starts the server, opens a page by path and shows the screen in a window, while
 * a listener records the delegate events as short strings. Loading is asynchronous, so the tests
 * wait for a recorded event or a visible state before they check or touch anything. Finishes are
 * counted over the whole test, so each further navigation waits for a higher number.
 */
#include "framework/QKUI/Web/QKWebController.h"

#include <gtest/gtest.h>

#include "framework/QKUI/Additions/UIToolbar+QKCategory.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/net/CookieStorage.h"
#include "platform/ui/Application.h"
#include "platform/ui/Render.h"
#include "tests/support/Await.h"
#include "tests/support/Display.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Quiet.h"
#include "tests/support/RefusedAddress.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/WindowTest.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

// Records events in the order they arrive, so a test can wait for one and count repeats.
struct Listener : QKWebControllerDelegate {
    std::vector<std::string> events;
    // Left empty, it allows every load; a test sets it to refuse some.
    std::function<bool(const URLRequest&)> allow;
    bool webControllerShouldStartLoadWithRequest(
        QKWebController&, WebView&, const URLRequest& request, WebViewNavigationType) override
    {
        // Keeps the address from its last slash on, so an address ending in "/one" is recorded as
        // "should /one" whatever port the server uses.
        events.push_back("should " + request.url.substr(request.url.rfind('/')));
        return !allow || allow(request);
    }
    void webControllerWebViewDidStartLoad(QKWebController&, WebView&) override { events.push_back("start"); }
    void webControllerWebViewDidFinishLoad(QKWebController&, WebView&) override
    {
        events.push_back("finish");
    }
    void webControllerDidFailLoadWithError(QKWebController&, WebView&, const WebError& error) override
    {
        events.push_back("fail " + std::to_string(error.code));
    }
    int count(const std::string& event) const
    {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
};

// The charset is stated so that the Chinese title is decoded as UTF-8.
LoopbackReply html(std::string body)
{
    LoopbackReply reply = LoopbackReply::text(std::move(body));
    reply.contentType = "text/html; charset=utf-8";
    return reply;
}

// The zero margin puts the body at the page's corner, which lets tests touch and sample it by
// plain coordinates.
std::string page(const std::string& title, const std::string& body = {})
{
    return "<html><head><title>" + title + "</title></head><body style='margin:0'>" + body + "</body></html>";
}

class QKWebControllerTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Without a display the engine cannot run, so this check comes before the server starts.
        KESTO_NEED_DISPLAY(WebView::isAvailable(), "web controller tests need an X server");
        ASSERT_TRUE(server.start());
        // The link fills the page's top left corner, where a finger finds it.
        server.reply("/one",
            html(page("第一页", "<a id='next' href='/two' style='display:block;width:200px;height:60px'>next</a>")));
        server.reply("/two", html(page("Two")));
    }

    std::shared_ptr<QKWebController> open(const std::string& path)
    {
        auto screen = QKBaseViewCTL::makeWithParams<QKWebController>(
            Value::dictionary({{"url", Value(server.url(path))}}));
        // The listener is attached before the screen is shown, so the events of the first load are
        // recorded too. The fixture owns it, as the controller holds it weakly.
        screen->setDelegate(listener);
        show(screen);
        return screen;
    }

    // A touch on the toolbar's item, where the bar draws it.
    static testing::AssertionResult tapItem(const QKWebController& screen, const BarButtonItemPtr& item)
    {
        const auto& bar = screen.toolbar();
        const auto& items = bar->items();
        // Looks the item up by identity, so an item that is not on the toolbar at this moment
        // fails the tap with a message.
        const auto at = std::find(items.begin(), items.end(), item);
        if (at == items.end()) return testing::AssertionFailure() << "the item is not on the toolbar";
        const Rect drawn = bar->itemFrames()[static_cast<std::size_t>(at - items.begin())];
        return touch::tap(*bar, {drawn.midX(), drawn.midY()});
    }

    bool waitFor(const std::function<bool()>& done) { return waitUntil(done); }
    // The count includes failed loads, since these also report a finish. Pass the total since the
    // test began, not the number of new loads.
    bool waitForEnds(int n)
    {
        return waitFor([&] { return listener->count("finish") >= n; });
    }

    LoopbackServer server;
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

// Walks one history: the first page, its link to the second, then back and forward, which makes
// four finishes in all.
TEST_F(QKWebControllerTest, FollowsThePagesTitleHistoryAndLoadingState)
{
    auto screen = open("/one");
    EXPECT_EQ(screen->originalURL().value_or(""), server.url("/one"));
    // At the start event the should-start step is over, so the stop item and loadingURL_ must
    // already be set.
    ASSERT_TRUE(waitFor([&] { return listener->count("start") >= 1; }));
    EXPECT_EQ(screen->title().value_or(""), "正在载入...");
    EXPECT_EQ(itemWithTag(screen->toolbar(), 3), screen->stopButton());
    EXPECT_EQ(screen->loadingURL().value_or(""), server.url("/one"));
    ASSERT_TRUE(waitForEnds(1));
    // The title arrives by a script callback after the finish event, so it needs a wait of its
    // own.
    ASSERT_TRUE(waitFor([&] { return screen->title() == std::optional<std::string>("第一页"); }));
    EXPECT_FALSE(screen->loadingURL());
    EXPECT_FALSE(screen->backButton()->enabled);
    EXPECT_FALSE(screen->forwardButton()->enabled);
    // The refresh item returns when the resource counts meet, not at the finish event, hence
    // another wait.
    ASSERT_TRUE(waitFor([&] { return itemWithTag(screen->toolbar(), 3) == screen->refreshButton(); }));

    auto dict = Value::dictionary({});
    EXPECT_TRUE(screen->persistView(dict.dictionaryPtr()));
    EXPECT_EQ(dict.objectForKey("URL").stringValue(), server.url("/one"));

    // The point lies inside the link, which covers 200 by 60 from the corner.
    ASSERT_TRUE(touch::tap(*screen->webView(), {100, 30}));
    ASSERT_TRUE(waitForEnds(2));
    ASSERT_TRUE(waitFor([&] { return screen->title() == std::optional<std::string>("Two"); }));
    EXPECT_TRUE(screen->backButton()->enabled);
    ASSERT_TRUE(tapItem(*screen, screen->backButton()));
    ASSERT_TRUE(waitForEnds(3));
    ASSERT_TRUE(waitFor([&] { return screen->title() == std::optional<std::string>("第一页"); }));
    EXPECT_TRUE(screen->forwardButton()->enabled);
    ASSERT_TRUE(tapItem(*screen, screen->forwardButton()));
    ASSERT_TRUE(waitForEnds(4));
    ASSERT_TRUE(waitFor([&] { return screen->title() == std::optional<std::string>("Two"); }));
}

// Checks the two ways a load can fall short: a connection that fails reports both a failure and a
// finish, while a load refused by the delegate reports neither.
TEST_F(QKWebControllerTest, AFailedLoadEndsAsAFinishAndARefusedOneIsNotLoaded)
{
    std::string refused = refusedAddress("/gone");
    auto screen = open("/one");
    ASSERT_TRUE(waitForEnds(1));
    screen->openURL(refused);
    // The first finish belongs to "/one"; the second can come only from the failed load.
    ASSERT_TRUE(waitForEnds(2));
    EXPECT_EQ(listener->count("fail " + std::to_string(URLErrorCannotConnectToHost)), 1);
    EXPECT_FALSE(screen->loadingURL());

    listener->allow = [](const URLRequest& request) { return request.url.find("/two") == std::string::npos; };
    screen->openURL(server.url("/two"));
    ASSERT_TRUE(waitFor([&] { return listener->count("should /two") == 1; }));
    // Nothing signals that a refused load did not happen, so the test waits until the engine is
    // idle before checking that no event or server request followed.
    ASSERT_TRUE(waitForEngineQuiet(*screen->webView()));
    EXPECT_EQ(listener->count("finish"), 2);
    EXPECT_EQ(server.requestCount("/two"), 0u);
}

// Loads a page with four pictures, so the bar has several resources to count, and checks cookies
// in both directions on the same load.
TEST_F(QKWebControllerTest, TheBarGrowsWithThePicturesAndCookiesGoBothWays)
{
    // Set before the page opens, so that the very first request carries it.
    CookieStorage::shared().setCookieFromHeader("client=1; Path=/", server.url("/"));
    std::string body = "<script>document.cookie='page=2; path=/'</script>";
    for (int i = 0; i < 4; ++i)
        body += "<img src='/p" + std::to_string(i) + ".gif' width=20 height=20>";
    server.reply("/pictures", html(page("Pictures", body)));
    LoopbackReply gif;
    gif.contentType = "image/gif";
    // The length is given because the data holds zero bytes, and a plain C string would end at the
    // first one. The literal is split before the D, which would otherwise be read as part of the
    // hex escape.
    gif.body = std::string(
        "GIF89a\x01\0\x01\0\x80\0\0\xff\0\0\0\0\0!\xf9\x04\0\0\0\0\0,\0\0\0\0\x01\0\x01\0\0\x02\x02"
        "D\x01\0;",
        43);
    for (int i = 0; i < 4; ++i)
        server.reply("/p" + std::to_string(i) + ".gif", gif);

    auto screen = open("/pictures");
    // The bar exists as soon as the screen is shown, because viewDidLoad opens the address at
    // once.
    ASSERT_TRUE(screen->progressBar());
    ASSERT_TRUE(waitForEnds(1));
    ASSERT_TRUE(waitFor([&] { return itemWithTag(screen->toolbar(), 3) == screen->refreshButton(); }));
    // The counts go back to zero while the bar still shows full; it is cleared later, by the fade.
    EXPECT_DOUBLE_EQ(screen->progressBar()->progress(), 1.0);
    EXPECT_EQ(screen->webView()->resourceCount(), 0);
    EXPECT_EQ(screen->webView()->resourceCompletedCount(), 0);
    clock.advance(0.3 + 1.0 + 0.1); // hide after 0.3 s, then the 1 s fade
    EXPECT_TRUE(screen->progressBar()->isHidden());
    EXPECT_DOUBLE_EQ(screen->progressBar()->progress(), 0.0);

    auto requests = server.requests();
    ASSERT_FALSE(requests.empty());
    // The first request is the page itself, sent before its script could add the second cookie.
    EXPECT_EQ(requests[0].header("Cookie").value_or(""), "client=1");
    bool pageCookie = false;
    // The cookie set by the page's script must appear in the shared store as well.
    for (const auto& cookie : CookieStorage::shared().cookiesForURL(server.url("/")))
        pageCookie = pageCookie || (cookie.name == "page" && cookie.value == "2");
    EXPECT_TRUE(pageCookie);
}

TEST_F(QKWebControllerTest, TheActionSheetOpensThePageInTheSystemBrowser)
{
    std::vector<std::string> opened;
    // The opener records addresses instead of starting a real browser. Returning true reports the
    // opening as done.
    Application::setSystemOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    auto screen = open("/one");
    ASSERT_TRUE(waitForEnds(1));
    ASSERT_TRUE(tapItem(*screen, screen->actionButton()));
    ASSERT_TRUE(screen->actionSheet());
    EXPECT_EQ(screen->actionSheet()->buttonTitleAtIndex(0).value_or(""), "在浏览器中查看");
    EXPECT_TRUE(touch::tapButton(*screen->actionSheet(), 0));
    // Lets the dismissal run to its end, which is when the controller drops the sheet.
    clock.advance(1);
    EXPECT_FALSE(screen->actionSheet());
    EXPECT_EQ(opened, (std::vector<std::string> {server.url("/one")}));
    // Removes the recorder, which refers to a local variable of this test.
    Application::setSystemOpener({});
}

// Compares real pixels: a blue block of 200 by 120 in the corner over a red page, with one sample
// point in each colour.
TEST_F(QKWebControllerTest, RendersThePagesPixelsIntoTheScreen)
{
    server.reply("/colour",
        html("<html><body style='margin:0;background:#e63955'>"
             "<div style='width:200px;height:120px;background:#2060ff'></div></body></html>"));
    auto screen = open("/colour");
    ASSERT_TRUE(waitForEnds(1));
    // A finished load does not mean that a picture is ready, so the test waits for the first
    // snapshot.
    ASSERT_TRUE(waitFor([&] { return screen->webView()->snapshot() != nullptr; }));
    auto image = renderWindow(*window, 1);
    ASSERT_TRUE(image);
    keepRender("web_controller", image);
    Rect page = screen->webView()->frame();
    // The offset 100, 60 is the middle of the block, while 300, 300 below lies outside it. Both
    // are converted to window coordinates, because the image shows the whole window, at scale 1.
    Point blue = screen->webView()->superview()->convertPointToView(
        {page.origin.x + 100, page.origin.y + 60}, nullptr);
    Point red = screen->webView()->superview()->convertPointToView(
        {page.origin.x + 300, page.origin.y + 300}, nullptr);
    EXPECT_EQ(image->pixel(int(blue.x), int(blue.y)), (Image::Pixel {0x20, 0x60, 0xff, 255}));
    EXPECT_EQ(image->pixel(int(red.x), int(red.y)), (Image::Pixel {0xe6, 0x39, 0x55, 255}));
}

} // namespace
