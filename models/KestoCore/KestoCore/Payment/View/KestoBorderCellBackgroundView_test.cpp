// The bordered cell background drawn into a bitmap: the outline of each place in a group,
// the bottom hairline over a repainted background, the covered bottom edge with its dash,
// and the colour rule.
#include "models/KestoCore/KestoCore/Payment/View/KestoBorderCellBackgroundView.h"

#include <gtest/gtest.h>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Image.h"

using namespace platform;

namespace {

using Pixel = Image::Pixel;
constexpr Pixel kWhite {255, 255, 255, 255};
constexpr Pixel kLine {0xD1, 0xD1, 0xD1, 255};

// The view drawn at scale 1 into a transparent 100 x 40 bitmap.
std::shared_ptr<Image> draw(const std::function<void(KestoBorderCellBackgroundView&)>& set)
{
    auto view = KestoBorderCellBackgroundView::make(Rect::make(0, 0, 100, 40));
    set(*view);
    Canvas canvas(Size {100, 40}, 1);
    view->drawRect(canvas, view->bounds());
    return canvas.image();
}

bool near(Pixel a, Pixel b, int tolerance = 40)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance
        && std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

} // namespace

TEST(KestoBorderCellBackgroundView, EachPlaceDrawsItsOutline)
{
    struct Probe {
        int x, y;
        bool line; // the outline's colour, else the white background
    };
    struct Case {
        int position;
        bool bottomLine;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        // Single: the four sides; the corners are rounded, so the corner pixels stay white.
        {1, false,
            {{50, 0, true}, {0, 20, true}, {99, 20, true}, {50, 39, true}, {50, 20, false}, {0, 0, false},
                {99, 39, false}}},
        // First: rounded top, square bottom.
        {2, false, {{50, 0, true}, {50, 39, true}, {0, 39, true}, {0, 0, false}}},
        // Middle: no top line of its own (it lies above the view), sides and bottom.
        {4, false, {{50, 0, false}, {0, 20, true}, {50, 39, true}, {0, 0, true}}},
        // Last: no top line, rounded bottom.
        {3, false, {{50, 0, false}, {50, 39, true}, {0, 20, true}, {0, 39, false}, {0, 0, true}}},
        // No place: the background and, asked for, only the bottom hairline.
        {0, true, {{50, 0, false}, {0, 20, false}, {50, 39, true}}},
        {0, false, {{50, 39, false}, {0, 20, false}}},
        // Single with the hairline: the outline goes under the repainted background.
        {1, true, {{50, 0, false}, {0, 20, false}, {50, 39, true}}},
    };
    for (const Case& c : cases) {
        auto image = draw([&](KestoBorderCellBackgroundView& v) {
            v.setPosition(c.position);
            v.setNeedDrawBottomLine(c.bottomLine);
        });
        for (const Probe& p : c.probes) {
            const Pixel got = image->pixel(p.x, p.y);
            if (p.line)
                EXPECT_TRUE(near(got, kLine) && got != kWhite)
                    << c.position << " at " << p.x << "," << p.y << ": " << int(got.r);
            else
                EXPECT_TRUE(near(got, kWhite, 4))
                    << c.position << " at " << p.x << "," << p.y << ": " << int(got.r);
        }
    }
}

TEST(KestoBorderCellBackgroundView, TheDashCoversTheBottomEdgeAndStartsTenPointsIn)
{
    auto image = draw([](KestoBorderCellBackgroundView& v) {
        v.setPosition(1);
        v.setNeedDrawDash(true);
    });
    for (int x : {2, 5, 8})
        EXPECT_EQ(image->pixel(x, 39), kWhite) << x;
    for (int x : {92, 95})
        EXPECT_EQ(image->pixel(x, 39), kWhite) << x;
    int drawn = 0, gaps = 0;
    for (int x = 10; x < 90; ++x)
        (image->pixel(x, 39) == kWhite ? gaps : drawn)++;
    EXPECT_GT(drawn, 10);
    EXPECT_GT(gaps, 30);
    EXPECT_NE(image->pixel(10, 39), kWhite);
}

TEST(KestoBorderCellBackgroundView, OnlyAColourOfFourComponentsPaintsAsItIs)
{
    auto rgba = draw([](KestoBorderCellBackgroundView& v) { v.setBgRGBAColor(Color::fromRGB(0x336699)); });
    EXPECT_EQ(rgba->pixel(50, 20), (Pixel {0x33, 0x66, 0x99, 255}));
    auto grey = draw([](KestoBorderCellBackgroundView& v) { v.setBgRGBAColor(Color::fromWhite(0.5)); });
    EXPECT_EQ(grey->pixel(50, 20), kWhite);
    EXPECT_FALSE(KestoBorderCellBackgroundView::make()->isOpaque());
}

TEST(KestoBorderCellBackgroundView, TheSamePlaceTwiceRedrawsOnce)
{
    auto view = KestoBorderCellBackgroundView::make(Rect::make(0, 0, 100, 40));
    view->setPosition(2);
    view->setPosition(2);
    EXPECT_EQ(view->redrawRequests(), 1);
    view->setPosition(3);
    EXPECT_EQ(view->redrawRequests(), 2);
}
