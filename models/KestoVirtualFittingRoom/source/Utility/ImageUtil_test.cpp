// The fitting room's picture rules: the colour matrix byte by byte, the zoom and shrink
// that keep the photo on the face hole, and the firework's speeds by screen.
#include "models/KestoVirtualFittingRoom/source/Utility/ImageUtil.h"

#include <gtest/gtest.h>

#include "models/KestoVirtualFittingRoom/source/controller/KestoVFittingRoomVCL.h"
#include "models/KestoVirtualFittingRoom/source/view/KestoVFittingRoomEmitterView.h"
#include "framework/Core/QKURLCache.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Bundle.h"
#include "tests/support/KestoTest.h"

using namespace platform;

namespace {

class KestoVFittingRoomPictureTest : public KestoTest { };

// The pure colours pick out single columns of the matrix. For red, the first column gives 168.6,
// 17.1 and -24.6; adding 76.7 and truncating leaves 245, 93 and 52. Blue does the same for the
// third column, so swapped channels or a transposed matrix would fail.
TEST_F(KestoVFittingRoomPictureTest, TheColourMatrixLiftsDarkTonesAndKeepsWhite)
{
    struct Case {
        Image::Pixel in, out;
    };
    // Sums in single precision, truncated: black 76.7 each; white about 280.7, clamped.
    for (const Case& c : {Case {{0, 0, 0, 255}, {76, 76, 76, 255}}, Case {{255, 255, 255, 255}, {255, 255, 255, 255}},
             Case {{255, 0, 0, 255}, {245, 93, 52, 255}}, Case {{0, 0, 255, 255}, {121, 66, 250, 255}}}) {
        // Two pixels wide, with the second one checked, so that a wrong step from pixel to pixel
        // shows up.
        auto picture = Image::make(2, 1);
        picture->setPixel(0, 0, c.in);
        picture->setPixel(1, 0, c.in);
        const auto out = ImageUtil::processImage(*picture, ImageUtil::fittingRoomColorMatrix().data());
        ASSERT_TRUE(out);
        EXPECT_EQ(out->pixel(1, 0), c.out) << int(c.in.r) << "," << int(c.in.g) << "," << int(c.in.b);
    }
    // The argument types choose the overload: a null picture goes to the enhancement, and a null
    // matrix goes to the colour loop.
    EXPECT_FALSE(ImageUtil::processImage(ImagePtr()));
    EXPECT_FALSE(ImageUtil::processImage(*Image::make(1, 1), nullptr));
}

// Checks that the two frames undo each other. At W = 375 the zoomed picture starts at -150 and is
// 675 wide, so u = 50 shows at -60. The shrunk frame starts at about 83.3 with a factor of 1 /
// 1.8, and -33.3 + 83.3 is 50 again.
TEST_F(KestoVFittingRoomPictureTest, AZoomedPointShrinksBackOntoItsPlace)
{
    const double W = 375;
    const Rect unzoomed = Rect::make(0, 0, W, W * 1.5);
    const Rect zoomed = KestoVFittingRoomVCL::zoomedFrame(unzoomed);
    const Rect shrunk = KestoVFittingRoomVCL::shrunkFrame(unzoomed.size);
    // The ends matter: while zoomed, 0 and 375 lie outside the screen, at -150 and 525, and must
    // still map back.
    for (double u : {0.0, 50.0, 187.5, 300.0, 375.0}) {
        // Where the point u of the picture lies while zoomed...
        const double shown = zoomed.origin.x + u * zoomed.size.width / W;
        EXPECT_NEAR(shown, 1.8 * u - 0.4 * W, 1e-9);
        // ...and where that screen point of the flat partial result lands after the shrink.
        EXPECT_NEAR(shrunk.origin.x + shown * shrunk.size.width / W, u, 1e-9);
    }
    EXPECT_EQ(zoomed.origin.y, 0);
}

// The two cases 320 wide differ only in height, which shows that the height speed changes while
// the width speed stays at 175. Speeds are compared as text, so the six decimals are part of what
// is expected.
TEST_F(KestoVFittingRoomPictureTest, TheFireworkSpeedsFollowTheScreen)
{
    struct Case {
        double width, height;
        const char *widthSpeed, *heightSpeed;
    };
    for (const Case& c : {Case {320, 480, "175.000000", "360.000000"}, Case {320, 568, "175.000000", "450.000000"},
             Case {375, 667, "225.000000", "567.000000"}, Case {414, 736, "300.000000", "648.000000"},
             Case {600, 900, "400.000000", "720.000000"}}) {
        // The screen object is shared, so its size is set before the view is made, and the last
        // case's size is still there when the loop ends.
        screen().width = c.width;
        screen().height = c.height;
        const auto speeds = KestoVFittingRoomEmitterView::make()->getEmitterWidthAndHeightSpeed();
        EXPECT_EQ(speeds["widthSpeed"].stringValue(), c.widthSpeed) << c.height;
        EXPECT_EQ(speeds["heightSpeed"].stringValue(), c.heightSpeed) << c.height;
    }
}

// Loads each picture by name, so a renamed or missing resource fails here with its name in the
// message. The misspelt "defualt" has to match the resource's own name.
TEST_F(KestoVFittingRoomPictureTest, EveryPictureAndTheSoundTheRoomNamesAreInTheBundle)
{
    for (const char* name : {"vfroom_shot_btn@2x.png", "vfroom_select_btn@2x.png", "vfroom_done_btn@2x.png",
             "vfroom_share_btn@2x.png", "vfroom_save_btn@2x.png", "vfroom_photo_btn@2x.png",
             "vfroom_close_btn@2x.png", "vfroom_line@2x.png", "vfroom_watermark@2x.png", "vfroom_emitter.png",
             "vfroom_sample_face.png", "vfroom_lock.png", "vfroom_close.png", "vfroom_topic_defualt.png",
             "vfroom_topic_default_image@2x.png"})
        EXPECT_TRUE(QKURLCache::sharedCache()->imageForURL(std::string("bundle://") + name)) << name;
    EXPECT_TRUE(Bundle::main().pathForResource("result", "wav"));
}

} // namespace
