/*
 * Renders two web screens to pictures and compares single pixels with the colours of a known page.
 * The server hands out a page with a flat background and a red heading, and settledPicture()
 * repeats the rendering until that background appears. The first test checks where the page lies
 * on an interaction screen; the second checks the dimming and the share sheet over an older
 * screen. Positions are worked out in points and multiplied by the picture's scale to reach
 * pixels.
 */
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Web/KestoCommonWebViewCTL.h"
#include "models/KestoCore/KestoCore/Web/KestoInteractionWapWebVCL.h"
#include "models/KestoCore/KestoCore/Web/KestoWebScreenTest.h"
#include "platform/ui/Render.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

// A service page of one colour all over, with a heading, for the pictures below.
constexpr Image::Pixel pageColour {0xf2, 0xb1, 0x34, 0xff};
// The body colour is the same as pageColour; the two must change together, or settledPicture()
// would wait in vain.
const char* colouredPage = "<html><head><title>活动规则</title></head>"
                           "<body style='margin:0;background:#f2b134;font:16px sans-serif'>"
                           "<h1 style='margin:0;padding:12px;background:#e63b53;color:#fff'>活动规则</h1>"
                           "<p style='padding:12px'>每天 10 点开抢，数量有限。</p></body></html>";

// Compares red, green and blue, each within the tolerance, and ignores alpha. With the default of
// 6, a red of 242 matches 236 to 248.
bool near(Image::Pixel a, Image::Pixel b, int tolerance = 6)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance
        && std::abs(a.b - b.b) <= tolerance;
}

class KestoWebScreenRendersTest : public KestoWebScreenTest {
protected:
    void SetUp() override
    {
        KestoWebScreenTest::SetUp();
        // A skip or fatal failure in the base set-up only returns from that function, so it has to
        // be asked for here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        server.reply("/H5Host/page", html(colouredPage));
    }
    // The screen's scale picture of every window, once the engine has painted the page.
    std::shared_ptr<Image> settledPicture(const View& page)
    {
        // The point lies 40 above the page's lower edge, well below the heading and the one line
        // of text, where only the background is painted.
        const Point middle = page.convertPointToView({160, page.bounds().size.height - 40}, nullptr);
        std::shared_ptr<Image> picture;
        waitFor([&] {
            // The test clock moves a little on each try, so that timed drawing goes on while the
            // engine paints.
            clock.advance(0.05);
            picture = renderScreen();
            return picture
                && near(picture->pixel(int(middle.x * picture->scale()), int(middle.y * picture->scale())),
                    pageColour);
        });
        // This is the last picture taken, even if the wait ran out before the colour matched.
        return picture;
    }
};

TEST_F(KestoWebScreenRendersTest, AnInteractionScreenShowsItsPageOnceLoaded)
{
    auto screen = open<KestoInteractionWapWebVCL>(params(server.url("/H5Host/page")));
    ASSERT_TRUE(waitForLoaded(*screen));
    // Gives the loading view time to go before the next line looks for it by its tag.
    clock.advance(0.5);
    EXPECT_FALSE(screen->view()->viewWithTag(kKestoPageLoadingViewTag)) << "the loading view is gone";
    auto picture = settledPicture(*screen->webView());
    ASSERT_TRUE(picture);
    keepRender("web-interaction-screen.png", picture);
    // The page reaches down to the toolbar.
    EXPECT_DOUBLE_EQ(screen->webView()->frame().maxY(), screen->toolbar()->frame().origin.y);
    const double s = picture->scale();
    // Both samples avoid lettering: one is 20 above the page's lower edge, the other 4 below its
    // top, inside the heading's 12px padding.
    const Rect page = screen->webView()->convertRectToView(screen->webView()->bounds(), nullptr);
    EXPECT_TRUE(
        near(picture->pixel(int((page.origin.x + 160) * s), int((page.maxY() - 20) * s)), pageColour));
    // The heading strip at the page's top.
    EXPECT_TRUE(near(picture->pixel(int((page.origin.x + 200) * s), int((page.origin.y + 4) * s)),
        Image::Pixel {0xe6, 0x3b, 0x53, 0xff}));
}

TEST_F(KestoWebScreenRendersTest, TheOlderScreensShareSheetDimsThePage)
{
    auto screen = KestoCommonWebViewCTL::make();
    screen->initWithParams(params(server.url("/H5Host/page")));
    auto deal = std::make_shared<KestoDealVo>();
    deal->dealId = 123;
    deal->title = "好物";
    deal->dealUrl = "http://shop.example/item.htm?id=123";
    screen->setDeal(deal);
    navigation = showNavigation(screen);
    // The page has to be painted before the sheet opens, since the dimmed pixel checked below is
    // made from its colour.
    ASSERT_TRUE(settledPicture(*screen->webView()));

    // The bar's items need their final places before a tap can be aimed at one.
    screen->toolbar()->layoutIfNeeded();
    ASSERT_TRUE(touch::tapBarItem(*screen->toolbar(), screen->actionButton()));
    // Moves the clock on so that the sheet has finished sliding in before the picture is taken.
    clock.advance(0.6);
    auto picture = renderScreen();
    ASSERT_TRUE(picture);
    keepRender("web-common-screen-share-sheet.png", picture);
    const double s = picture->scale();
    // Above the sheet the page shows through black at 70%.
    const Image::Pixel dimmed {static_cast<std::uint8_t>(pageColour.r * 0.3),
        static_cast<std::uint8_t>(pageColour.g * 0.3), static_cast<std::uint8_t>(pageColour.b * 0.3), 0xff};
    // At 30% the channels 242, 177 and 52 become 72, 53 and 15, cut to whole numbers; near()
    // absorbs the rounding.
    EXPECT_TRUE(near(picture->pixel(int(160 * s), int(200 * s)), dimmed))
        << int(picture->pixel(int(160 * s), int(200 * s)).r);
    // The sheet itself is white, with the chat tile on it; its window has slid up.
    const Point origin = screen->shareWindow()->frame().origin;
    // The sheet's frame is relative to its own window, so the window's origin is added to get
    // screen points.
    const Rect sheet = screen->shareBottomView()->frame().offset(origin.x, origin.y);
    EXPECT_TRUE(near(picture->pixel(int((sheet.origin.x + 10) * s), int((sheet.origin.y + 10) * s)),
        Image::Pixel {0xff, 0xff, 0xff, 0xff}));
    EXPECT_TRUE(
        near(picture->pixel(int((sheet.origin.x + 42.5 + 4) * s), int((sheet.origin.y + 30 + 25) * s)),
            Image::Pixel {0x2d, 0xc1, 0x00, 0xff}));
}

} // namespace
