/*
 * Sets the idiom, size, orientation and model on the shared platform device and screen, then
 * checks what the QKUI functions answer from that state. The fixture tests change the state
 * without putting it back; they count on starting as a phone of 375 by 667 in portrait. The
 * picture and layer tests stand apart from the fixture: the first feed bytes to the decoder, the
 * second watch layers and transactions, two of them under a virtual clock.
 */
#include "framework/QKUI/Common/QKUIFunctions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Transaction.h"
#include "tests/support/KestoTest.h"
#include "tests/support/TestImages.h"
#include "tests/support/VirtualClock.h"

namespace {

// A lossless 2 x 2 WebP: red, green / blue, transparent.
// clang-format off
const platform::Data webP2x2 = {
    0x52, 0x49, 0x46, 0x46, 0x2a, 0x00, 0x00, 0x00, 0x57, 0x45, 0x42, 0x50,
    0x56, 0x50, 0x38, 0x4c, 0x1e, 0x00, 0x00, 0x00, 0x2f, 0x01, 0x40, 0x00,
    0x10, 0x1f, 0x20, 0x10, 0x48, 0xda, 0x1f, 0x7a, 0x8d, 0xf9, 0x17, 0x10,
    0x14, 0xf9, 0x3f, 0xda, 0xfc, 0x07, 0xf0, 0xa5, 0x60, 0x17, 0x22, 0xfa,
    0x1f, 0x01
};
// clang-format on

class QKUIFunctionsTest : public KestoTest {
protected:
    // The size stays portrait, 768 by 1024, whatever the orientation. With orientation 3 or 4 this
    // gives the mismatch of width below height that makes the fetch functions swap.
    static void usePad(int orientation)
    {
        platform::device().userInterfaceIdiom = 1;
        platform::screen().width = 768;
        platform::screen().height = 1024;
        platform::screen().statusBarOrientation = orientation;
    }
};

TEST_F(QKUIFunctionsTest, IdiomQuestions)
{
    EXPECT_FALSE(QKIsPad());
    EXPECT_EQ(QKGroupedTableCellInset(), 9.0);
    platform::device().userInterfaceIdiom = 1;
    EXPECT_TRUE(QKIsPad());
    EXPECT_EQ(QKGroupedTableCellInset(), 42.0);
    // The idiom is still 1 here, so this shows that the number alone does not make a pad: the
    // device must also answer the query.
    platform::device().answersIdiomQuery = false;
    EXPECT_FALSE(QKIsPad());
}

TEST_F(QKUIFunctionsTest, InterfaceOrientationReportsUnknownAsUpsideDown)
{
    const struct {
        int reported, answer;
    } cases[] = {{0, 2}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
    for (const auto& c : cases) {
        platform::screen().statusBarOrientation = c.reported;
        EXPECT_EQ(QKInterfaceOrientation(), c.answer) << c.reported;
    }
}

TEST_F(QKUIFunctionsTest, ToolbarHeight)
{
    // Orientation 0, the unknown one, gets 44 like portrait; on a pad landscape keeps 44 as well.
    const struct {
        bool pad;
        int orientation;
        double height;
    } cases[] = {{false, 1, 44}, {false, 2, 44}, {false, 0, 44}, {false, 3, 33}, {false, 4, 33},
        {true, 3, 44}, {true, 4, 44}, {true, 1, 44}};
    for (const auto& c : cases) {
        platform::device().userInterfaceIdiom = c.pad ? 1 : 0;
        platform::screen().statusBarOrientation = c.orientation;
        EXPECT_EQ(QKToolbarHeight(), c.height) << c.pad << " " << c.orientation;
    }
}

TEST_F(QKUIFunctionsTest, SupportedOrientations)
{
    // Indexed by orientation. 0 and 5 lie outside the four real ones: a phone refuses them as it
    // does 2, a pad accepts even these.
    const bool phone[] = {false, true, false, true, true, false};
    for (int orientation = 0; orientation <= 5; ++orientation)
        EXPECT_EQ(QKIsSupportedOrientation(orientation), phone[orientation]) << orientation;
    platform::device().userInterfaceIdiom = 1;
    for (int orientation = 0; orientation <= 5; ++orientation)
        EXPECT_TRUE(QKIsSupportedOrientation(orientation));
}

TEST_F(QKUIFunctionsTest, FetchFunctionsSwapOnlyForAPadInLandscapeWithPortraitSize)
{
    EXPECT_EQ(fetchRealWidthWithParameters(768, 1024), 768);
    EXPECT_EQ(fetchRealHeightWithParameters(768, 1024), 1024);
    usePad(3);
    EXPECT_EQ(fetchRealWidthWithParameters(768, 1024), 1024);
    EXPECT_EQ(fetchRealHeightWithParameters(768, 1024), 768);
    // Width already exceeds height, so nothing is swapped. Passing an already turned size through
    // again therefore changes nothing.
    EXPECT_EQ(fetchRealWidthWithParameters(1024, 768), 1024);
    usePad(1);
    EXPECT_EQ(fetchRealWidthWithParameters(768, 1024), 768);
}

TEST_F(QKUIFunctionsTest, RealRectIsZeroUnlessPadInLandscape)
{
    const auto rect = platform::Rect::make(5, 6, 100, 200);
    EXPECT_EQ(fetRealRectWithParameters(rect), platform::Rect::zero());
    platform::screen().statusBarOrientation = 3;
    EXPECT_EQ(fetRealRectWithParameters(rect), platform::Rect::zero());
    usePad(4);
    EXPECT_EQ(fetRealRectWithParameters(rect), platform::Rect::make(5, 6, 200, 100));
    usePad(2);
    EXPECT_EQ(fetRealRectWithParameters(rect), platform::Rect::zero());
}

TEST_F(QKUIFunctionsTest, ScreenAndNavigationFrames)
{
    EXPECT_EQ(QKScreenBounds(), platform::Rect::make(0, 0, 375, 667));
    // The 20 is what the application frame lacks of the screen's height: 667 - 20 - 44 leaves 603.
    EXPECT_EQ(QKNavigationFrame(), platform::Rect::make(0, 0, 375, 667 - 20 - 44));
    platform::screen().statusBarOrientation = 4;
    // The fetch functions leave a phone's size alone, so the turned 667 by 375 comes from the
    // screen's own bounds.
    EXPECT_EQ(QKScreenBounds(), platform::Rect::make(0, 0, 667, 375));
    EXPECT_EQ(QKNavigationFrame(), platform::Rect::make(0, 0, 667, 375 - 20 - 33));
    usePad(3);
    EXPECT_EQ(QKScreenBounds(), platform::Rect::make(0, 0, 1024, 768));
}

TEST_F(QKUIFunctionsTest, AfterIphone4)
{
    EXPECT_TRUE(QKIsAfterIphone4());
    platform::screen().width = 320;
    platform::screen().height = 480;
    EXPECT_FALSE(QKIsAfterIphone4());
    platform::screen().height = 568;
    EXPECT_TRUE(QKIsAfterIphone4());
    usePad(1);
    EXPECT_FALSE(QKIsAfterIphone4());
}

TEST_F(QKUIFunctionsTest, MachineIsTheHardwareModel)
{
    EXPECT_EQ(QKMachine(), "iPhone7,2");
    // The second answer must follow the new model, so a value cached on the first call would fail
    // here.
    platform::device().machine = "iPad4,1";
    EXPECT_EQ(QKMachine(), "iPad4,1");
}

TEST(DataToImage, DecodesWebPAsAnOpaquePicture)
{
    const auto image = DataToImage(webP2x2);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 2);
    EXPECT_EQ(image->height(), 2);
    EXPECT_EQ(image->pixel(0, 0), (platform::Image::Pixel {255, 0, 0, 255}));
    EXPECT_EQ(image->pixel(1, 0), (platform::Image::Pixel {0, 255, 0, 255}));
    EXPECT_EQ(image->pixel(0, 1), (platform::Image::Pixel {0, 0, 255, 255}));
    EXPECT_EQ(image->pixel(1, 1).a, 255); // no alpha information on this path
}

TEST(DataToImage, OtherPicturesGoThroughTheGenericDecoder)
{
    // Alpha 4 / 255 becomes the byte 4 exactly, a value near zero that would show at once if the
    // picture were made opaque.
    const auto png = makeTestPng(3, 1, {0, 0, 0, 4 / 255.0});
    ASSERT_FALSE(png.empty());
    const auto image = DataToImage(png);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 3);
    EXPECT_EQ(image->pixel(0, 0).a, 4); // alpha kept
}

TEST(DataToImage, DataThatIsNoPictureGivesNothing)
{
    using namespace std::string_view_literals;
    const auto bytes = [](std::string_view text) { return platform::dataFromString(text); };
    // The sv literals carry their length, so the zero bytes inside stay; a plain C string would
    // end at the first one. The sizes 0, 12, 16, 20 and 25 all differ, so the printed size names
    // the failing case.
    const platform::Data cases[] = {
        {},
        bytes("RIFF\x2a\0\0\0WEBP"sv), // 12 bytes: never inspected for WebP
        bytes("RIFF\x2a\0\0\0WEBPVP8L"sv), // a header with nothing behind it
        bytes("RIFF\x2a\0\0\0WEBQVP8L\x1e\0\0\0"sv), // not WebP: the generic decoder refuses it
        bytes("hello, this is plain text"sv),
    };
    for (const auto& data : cases)
        EXPECT_FALSE(DataToImage(data)) << data.size();

    auto truncated = webP2x2;
    // Keeps 30 of the 50 bytes: the start still reads as WebP but the picture data is cut short.
    truncated.resize(30);
    EXPECT_FALSE(DataToImage(truncated));
}

} // namespace

TEST(QKAddSublayerWithoutAnimation, AddsAtOnceAndLeavesLaterChangesAnimated)
{
    VirtualClockScope clock;
    auto root = platform::Layer::make();
    auto parent = platform::Layer::make();
    root->addSublayer(parent);
    auto sublayer = platform::Layer::make();
    sublayer->setOpacity(0.5);

    QKAddSublayerWithoutAnimation(parent, sublayer);
    ASSERT_EQ(parent->sublayers().size(), 1u);
    EXPECT_EQ(parent->sublayers()[0], sublayer);
    EXPECT_EQ(sublayer->superlayer(), parent.get());
    EXPECT_TRUE(sublayer->animationKeys().empty());
    // The transaction is over: the implicit actions are back for the next change.
    EXPECT_FALSE(platform::Transaction::disableActions());
    sublayer->setOpacity(1);
    EXPECT_FALSE(sublayer->animationKeys().empty());
}

TEST(QKAddSublayerWithoutAnimation, KeepsTheSettingsOfAnEnclosingTransaction)
{
    VirtualClockScope clock;
    auto parent = platform::Layer::make();
    // The helper's own transaction nests in this one. Both settings are read before the commit,
    // while this transaction is still the current one; afterwards the duration of 2 could not be
    // seen.
    platform::Transaction::begin();
    platform::Transaction::setAnimationDuration(2);
    QKAddSublayerWithoutAnimation(parent, platform::Layer::make());
    EXPECT_FALSE(platform::Transaction::disableActions());
    EXPECT_EQ(platform::Transaction::animationDuration(), 2);
    platform::Transaction::commit();
    EXPECT_EQ(parent->sublayers().size(), 1u);
}

TEST(QKAddSublayerWithoutAnimation, NullLayersAreIgnored)
{
    auto layer = platform::Layer::make();
    QKAddSublayerWithoutAnimation(nullptr, layer);
    QKAddSublayerWithoutAnimation(layer, nullptr);
    EXPECT_TRUE(layer->sublayers().empty());
    EXPECT_EQ(layer->superlayer(), nullptr);
}
