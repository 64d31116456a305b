/*
 * Plays a three-frame GIF made in memory through the view on a virtual clock, reading a displayed
 * pixel to tell which frame is up, then feeds the same view empty and frameless bytes.
 */
#include "platform/ui/GifImageView.h"

#include <gtest/gtest.h>

#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"
#include "tests/support/KestoTest.h"
#include "tests/support/VirtualClock.h"

namespace platform {
namespace {

// Colours are 0xRRGGBB, one solid 6 x 4 frame each; delays are in hundredths of a second, so 10 is
// 0.1 s.
Data gifOf(const std::vector<std::uint32_t>& colours, const std::vector<int>& delays)
{
    std::vector<ImagePtr> frames;
    for (auto rgb : colours) {
        auto frame = Image::make(6, 4);
        frame->fill({std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb), 255});
        frames.push_back(frame);
    }
    return *encodeGIF(frames, delays);
}

class GifImageViewTest : public KestoTest {
protected:
    VirtualClockScope clock;
};

TEST_F(GifImageViewTest, EachFrameForItsDelayThenStopsOnTheFirst)
{
    auto view = GifImageView::make(Rect::make(0, 0, 135, 44));
    EXPECT_FALSE(view->isGifAnimating());
    // Three frames: red 0.1 s, green 0.2 s, blue 0.3 s.
    view->setData(gifOf({0xFF0000, 0x00FF00, 0x0000FF}, {10, 20, 30}));
    ASSERT_TRUE(view->picture());
    EXPECT_TRUE(view->isGifAnimating());
    const auto colourShown = [&] {
        const auto p = view->displayedImage()->pixel(1, 1);
        return p.r > 128 ? 'r' : p.g > 128 ? 'g' : 'b';
    };
    EXPECT_EQ(colourShown(), 'r');
    // The advances add up: 0.15 s lies in green (0.1 to 0.3), 0.35 s in blue (0.3 to 0.6), and
    // 0.65 s is 0.05 s into the second round.
    clock.advance(0.15);
    EXPECT_EQ(colourShown(), 'g');
    clock.advance(0.2);
    EXPECT_EQ(colourShown(), 'b');
    clock.advance(0.3);
    EXPECT_EQ(colourShown(), 'r') << "it loops";
    view->stopGif();
    EXPECT_FALSE(view->isGifAnimating());
    // Had it kept playing, this would land 0.2 s into the round, on green.
    clock.advance(0.15);
    EXPECT_EQ(colourShown(), 'r');
    view->startGif();
    EXPECT_TRUE(view->isGifAnimating());

    view->setData({});
    EXPECT_FALSE(view->picture());
    EXPECT_FALSE(view->isGifAnimating());
    view->setData(Data {'G', 'I', 'F', '8', '9', 'a'});
    EXPECT_FALSE(view->isGifAnimating());
}

} // namespace
} // namespace platform
