#include "models/KestoCore/KestoCore/Web/KestoFirstOrderRewardVCL.h"

#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "framework/QKUI/Web/QKProgressBarWebView.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Web/KestoWebScreenTest.h"
#include "platform/device/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Render.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

class KestoFirstOrderRewardVCLTest : public KestoWebScreenTest { };

TEST_F(KestoFirstOrderRewardVCLTest, ShowsTheRewardPageWithoutTheClientsBarAndClosesWithItsButton)
{
    server.reply("/H5Host/first-order",
        html(page("首单返积分", "<h1 style='margin:0;padding:40px 12px;background:#ff6445;color:#fff'>首单返积分</h1>")));
    auto root = KestoWebVCL::make();
    navigation = showNavigation(root);
    ASSERT_TRUE(KestoForwardSegue::ForwardTo(
        Value::dictionary({{"_standard_identifier", Value("KestoFirstOrderRewardVCL@KestoFirstOrderRewardVCL")},
            {"QKNavigationCTLIsModelKey", Value("YES")}, {"url", Value(server.url("/H5Host/first-order"))}}),
        navigation));
    clock.advance(1);
    std::shared_ptr<KestoFirstOrderRewardVCL> screen;
    ASSERT_TRUE(waitFor([&] {
        auto presented = navigation->presentedViewController();
        auto modal = presented ? std::dynamic_pointer_cast<NavigationController>(presented) : nullptr;
        screen = modal ? std::dynamic_pointer_cast<KestoFirstOrderRewardVCL>(modal->topViewController()) : nullptr;
        return screen && screen->pageLoaded() && !screen->loadingURL();
    }));
    EXPECT_EQ(server.lastRequest()->path, "/H5Host/first-order");
    EXPECT_TRUE(screen->qkNavigatorView()->isHidden());
    EXPECT_LT(screen->webView()->frame().origin.y, 44);
    ASSERT_TRUE(screen->closeButton());
    EXPECT_FALSE(screen->closeButton()->isHidden());
    // The close button lies whole below the status strip, at the page's top right.
    const Rect close = screen->closeButton()->convertRectToView(screen->closeButton()->bounds(), nullptr);
    EXPECT_GE(close.origin.y, statusBarFrame().size.height);
    // The page starts right below the status strip, none of it under the strip, and the
    // button stands in its top row.
    const Rect page = screen->webView()->convertRectToView(screen->webView()->bounds(), nullptr);
    EXPECT_EQ(page.origin.y, statusBarFrame().size.height);
    EXPECT_EQ(close.origin.y, page.origin.y);
    EXPECT_EQ(close.maxX(), screenBounds().size.width);
    EXPECT_EQ(evaluate(*screen, "document.title"), "首单返积分");
    quiet(*screen);
    clock.advance(0.5);
    auto picture = renderScreen();
    ASSERT_TRUE(picture);
    keepRender("web-first-order-reward.png", picture);

    // The page is asked about its own go-back first; its answer comes from the engine, then
    // the dismissal runs on the clock.
    EXPECT_TRUE(touch::tap(screen->closeButton()));
    EXPECT_TRUE(waitFor([&] {
        clock.advance(0.1);
        return !navigation->presentedViewController();
    })) << "closed";
}

} // namespace
