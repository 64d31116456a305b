/*
 * Draws the whole screen into a picture and checks single pixels, to prove what is really visible
 * and where. Each test opens a screen, waits until a chosen point has the expected colour, keeps
 * the picture and then samples further points. The served pages have one flat background colour,
 * different from the red of the native parts, so a sample tells web content and native views
 * apart.
 */
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailGivePointVCL.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailOurWebVCL.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailTaoBaoWebVCL.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailTest.h"
#include "platform/ui/Render.h"
#include "tests/support/RenderArtifacts.h"

using namespace platform;

namespace {

constexpr Image::Pixel red {0xe6, 0x39, 0x55, 0xff};
// The same colour as the background #3d7ea6 in the served pages; the two have to change together.
constexpr Image::Pixel pageColour {0x3d, 0x7e, 0xa6, 0xff};

bool near(Image::Pixel a, Image::Pixel b, int tolerance = 8)
{
    // Each channel may differ by the tolerance, and alpha is not compared. For the page's red
    // channel of 0x3d, which is 61, values from 53 to 69 pass.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class KestoDealDetailRendersTest : public KestoDealDetailTest {
protected:
    void SetUp() override
    {
        KestoDealDetailTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        server.reply("/item/1", html("<html><head><title>宝贝</title></head><body style='margin:0;background:#3d7ea6'>"
                                     "<h1 style='color:#fff;padding:12px'>商城宝贝</h1></body></html>"));
        server.reply("/H5Host/goods", html("<html><head><title>自营</title></head><body style='margin:0;background:#3d7ea6'>"
                                           "<h1 style='color:#fff;padding:12px'>奎拉自营</h1></body></html>"));
    }
    // The screen's picture once the page colour shows at the point (screen points).
    std::shared_ptr<Image> settled(Point at, Image::Pixel colour)
    {
        std::shared_ptr<Image> picture;
        // Each try moves the test clock a little, so that animations go on between pictures. When
        // the wait runs out the last picture is still returned, so callers check the colour again
        // themselves.
        waitFor([&] {
            clock.advance(0.05);
            picture = renderScreen();
            return picture && near(pixel(*picture, at), colour);
        });
        return picture;
    }
    static Image::Pixel pixel(const Image& picture, Point at)
    {
        // Points become pixels through the picture's scale: at a scale of 2 the point (160, 200)
        // is pixel (320, 400).
        return picture.pixel(int(at.x * picture.scale()), int(at.y * picture.scale()));
    }
};

TEST_F(KestoDealDetailRendersTest, TheMarketplacePageWithItsBottomBarAndPriceTip)
{
    auto d = deal();
    d->promotion = true;
    d->wapUrl = server.url("/item/1");
    auto screen = push<KestoDealDetailTaoBaoWebVCL>(Value::dictionary({{"deal", Value(d)}}));
    ASSERT_TRUE(waitForLoaded(*screen));
    clock.advance(1);
    const Size size = screen->view()->bounds().size;
    auto picture = settled({160, 200}, pageColour);
    ASSERT_TRUE(picture);
    keepRender("deal-marketplace-page.png", picture);
    EXPECT_TRUE(near(pixel(*picture, {160, 10}), red)) << "the status strip";
    EXPECT_TRUE(near(pixel(*picture, {160, 200}), pageColour)) << "the page below the strip";
    ASSERT_FALSE(screen->cheapenView()->isHidden());
    // Converted to window coordinates, because the picture shows the whole screen and not just
    // this view.
    const Rect tip = screen->cheapenView()->convertRectToView(screen->cheapenView()->bounds(), nullptr);
    // The shown tip is clear: the page shows through it, inside its border.
    EXPECT_TRUE(near(pixel(*picture, {tip.origin.x + 3, tip.origin.y + 3}), pageColour)) << "the price tip";
    // Taken exactly on the top edge, where the border is drawn; the sample before it lies 3 points
    // inside.
    EXPECT_FALSE(near(pixel(*picture, {tip.origin.x + 20, tip.origin.y}), pageColour)) << "its border";
    EXPECT_LE(tip.maxY(), size.height - 44) << "above the bar";
    // 22 points from the bottom is the middle of the bar's 44.
    EXPECT_FALSE(near(pixel(*picture, {size.width / 2, size.height - 22}), pageColour)) << "the bar covers the bottom";
}

TEST_F(KestoDealDetailRendersTest, TheOwnGoodsPage)
{
    auto d = deal();
    d->sourceType = 1;
    // The address is passed as a parameter here, whereas the marketplace test sets it on the deal
    // as wapUrl.
    auto screen = push<KestoDealDetailOurWebVCL>(
        Value::dictionary({{"url", Value(server.url("/H5Host/goods"))}, {"deal", Value(d)}}));
    ASSERT_TRUE(waitForLoaded(*screen));
    auto picture = settled({160, 300}, pageColour);
    ASSERT_TRUE(picture);
    keepRender("deal-own-goods-page.png", picture);
    EXPECT_TRUE(near(pixel(*picture, {160, 10}), red)) << "the status strip";
    EXPECT_TRUE(near(pixel(*picture, {160, 300}), pageColour));
}

TEST_F(KestoDealDetailRendersTest, TheGivePointsPopup)
{
    auto d = deal();
    // Together with the logged-out user this brings up the popup by itself: the test only pushes
    // the page and moves the clock.
    d->isFanjifen = true;
    d->scores = makeDictionary({{"z0", Value(20)}});
    auto screen = push<KestoDealDetailWebVCL>(Value::dictionary({{"deal", Value(d)}}));
    clock.advance(0.5);
    auto popup = std::dynamic_pointer_cast<KestoDealDetailGivePointVCL>(screen->presentedViewController());
    ASSERT_TRUE(popup);
    const Rect top = popup->topBackgroundView()->convertRectToView(popup->topBackgroundView()->bounds(), nullptr);
    // Waits for the popup's red top and not for the page colour, as the popup is what must have
    // finished appearing. The point lies 4 points inside the corner, clear of the edge.
    auto picture = settled({top.origin.x + 4, top.origin.y + 4}, red);
    ASSERT_TRUE(picture);
    keepRender("deal-give-points-popup.png", picture);
    EXPECT_TRUE(near(pixel(*picture, {160, 10}), red)) << "the status strip";
    EXPECT_TRUE(near(pixel(*picture, {top.origin.x + 4, top.origin.y + 4}), red)) << "the popup's top";
    EXPECT_TRUE(near(pixel(*picture, {4, 300}), Image::Pixel {0xff, 0xff, 0xff, 0xff})) << "white around the card";
    // The label's plain text is compared, so the markup for the large number does not show up in
    // it.
    EXPECT_EQ(popup->pointShowHtml()->text(), "20积分");
}

} // namespace
