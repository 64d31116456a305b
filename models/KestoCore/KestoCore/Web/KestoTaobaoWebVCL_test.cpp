/*
 * Drives the marketplace screen through a series of pages from a loopback server and checks after
 * each whether the login tip is on show. The single test keeps one screen throughout, so each step
 * starts from the tip state the step before left behind. The closing tap comes near the end
 * because the tip cannot be brought back after it.
 */
#include "models/KestoCore/KestoCore/Web/KestoTaobaoWebVCL.h"

#include "framework/QKUI/Web/QKProgressBarWebView.h"
#include "models/KestoCore/KestoCore/Web/KestoWebScreenTest.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/Storyboard.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

class KestoTaobaoWebVCLTest : public KestoWebScreenTest {
protected:
    void SetUp() override
    {
        KestoWebScreenTest::SetUp();
        // The two login pages carry different element ids, J_Login and J_M_login, and the tip is
        // expected for both.
        server.reply("/OutLinkHost/login", html(page("登录", "<form id='J_Login'><input name='u'></form>")));
        server.reply("/OutLinkHost/m-login", html(page("登录", "<div id='J_M_login'>账号</div>")));
        server.reply("/OutLinkHost/orders", html(page("我的订单", "<p>已买到的宝贝</p>")));
        server.reply("/OutLinkHost/broken",
            html(page("坏页", "<script>document.getElementById = function () { throw 1; };</script>")));
    }
    // Opens a path and returns once that page is in place and its messages are handled.
    void load(KestoTaobaoWebVCL& screen, const std::string& path)
    {
        screen.openURL(server.url(path));
        // The path is compared as well, because pageLoaded() alone could still speak of the page
        // before. A failed assertion here leaves only this helper, not the test that called it.
        ASSERT_TRUE(waitFor([&] {
            return screen.pageLoaded() && !screen.loadingURL()
                && screen.webView()->stringByEvaluatingJavaScriptFromString("location.pathname", hangGuard())
                == path;
        }));
        quiet(screen);
    }
    static bool tipShown(const KestoTaobaoWebVCL& screen)
    {
        // The superview has to be checked too: a closed tip is out of the tree but was never
        // marked hidden.
        auto tip = screen.cheapenView();
        return tip && tip->superview() && !tip->isHidden();
    }
};

TEST_F(KestoTaobaoWebVCLTest, ALoginFormShowsTheTipTheNextPageHidesItAndAClosedTipStaysAway)
{
    // The screen is made by its storyboard name, so the factory registered in the fixture's set-up
    // is tested along with it.
    auto made = Storyboard::storyboardWithName(QKVWebViewCTLStoryboard)->instantiateViewControllerWithIdentifier("KestoTaobaoWebVCL");
    auto screen = std::dynamic_pointer_cast<KestoTaobaoWebVCL>(made);
    ASSERT_TRUE(screen);
    screen->setParameters(params(server.url("/OutLinkHost/orders")));
    navigation = showNavigation(screen);
    ASSERT_TRUE(waitForLoaded(*screen));
    EXPECT_FALSE(tipShown(*screen)) << "hidden at the start";

    // Loads in turn: whether the tip shows after each.
    const struct {
        const char* path;
        bool shown;
    } loads[] = {
        {"/OutLinkHost/login", true},
        {"/OutLinkHost/orders", false},
        {"/OutLinkHost/m-login", true},
        {"/OutLinkHost/broken", false}, // the check's script throws: not "true"
    };
    // The order matters: both pages that expect no tip follow one that showed it, so a tip that
    // failed to hide would be caught.
    for (const auto& l : loads) {
        SCOPED_TRACE(l.path);
        load(*screen, l.path);
        EXPECT_EQ(tipShown(*screen), l.shown);
    }
    load(*screen, "/OutLinkHost/login");
    ASSERT_TRUE(tipShown(*screen));
    EXPECT_EQ(screen->cheapLabel()->text(), "亲，用淘宝账号登录哦~");
    // A resizable picture shows that the border image was found and given its cap insets.
    EXPECT_TRUE(screen->cheapenBGImageView()->image() && screen->cheapenBGImageView()->image()->isResizable());
    clock.advance(0.5);
    auto picture = renderScreen();
    ASSERT_TRUE(picture);
    keepRender("web-marketplace-login-tip.png", picture);

    // A tip another text put up is left as it is by a page without a form.
    screen->displayBottomTips("别的提示");
    // The tip was visible with the login text before its words were replaced, so only the text
    // comparison keeps it on show here.
    load(*screen, "/OutLinkHost/orders");
    EXPECT_TRUE(tipShown(*screen));

    EXPECT_TRUE(touch::tap(screen->cheapenButton()));
    EXPECT_FALSE(tipShown(*screen));
    // A login form would normally bring the tip up, which makes this page the real check of the
    // closed state.
    load(*screen, "/OutLinkHost/login");
    EXPECT_FALSE(tipShown(*screen)) << "closed for the page's life";
}

} // namespace
