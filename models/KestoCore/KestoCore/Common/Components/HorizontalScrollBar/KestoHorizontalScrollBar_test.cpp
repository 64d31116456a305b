/*
 * Exercises the tab strip in a real window, covering tab widths, titles, taps and the drawn
 * underline. The fixture puts a bar of 320 by 40 at the window's origin, so window coordinates are
 * also bar coordinates. One test checks values and delegate calls; the other renders the window
 * and samples single pixels.
 */
#include "models/KestoCore/KestoCore/Common/Components/HorizontalScrollBar/KestoHorizontalScrollBar.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/WindowTest.h"

using namespace platform;
using Pixel = Image::Pixel;

namespace {

// Records the rows the delegate is told about, which lets a test tell a tap from a selection made
// by code.
struct Taps : KestoHorizontalScrollBarDelegate {
    std::vector<int> rows;
    void didSelectItemAtIndex(int index) override { rows.push_back(index); }
};

class KestoHorizontalScrollBarTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        showWindow(Rect::make(0, 0, 320, 480));
        bar = KestoHorizontalScrollBar::make(Rect::make(0, 0, 320, 40));
        window->addSubview(bar);
    }
    void TearDown() override
    {
        // Lets go of the bar before the base class takes the window down.
        bar.reset();
        WindowTest::TearDown();
    }
    std::shared_ptr<KestoHorizontalScrollBar> bar;
};

TEST_F(KestoHorizontalScrollBarTest, TabWidthsTitlesAndTaps)
{
    EXPECT_EQ(bar->numberOfRowsInSection(0), 0);
    bar->setItems({"女装", "男装鞋包", "a"});
    struct Case {
        double itemWidth;
        int row;
        double width;
    };
    // 14-point CJK characters are 14 wide; a width of 1 or less means the title's.
    for (const Case& c : std::vector<Case> {{0, 0, 48}, {0, 1, 76}, {1, 0, 48}, {80, 2, 80}, {60, 1, 60}}) {
        // Setting the width does not reload by itself, so the reload below is what makes the table
        // ask for row heights again.
        bar->setItemWidth(c.itemWidth);
        bar->reloadData();
        // The rectangle is in the table's own turned coordinates, where height runs along the
        // strip.
        EXPECT_EQ(bar->rectForRowAtIndexPath({0, c.row}).size.height, c.width) << c.itemWidth;
    }
    EXPECT_EQ(*std::static_pointer_cast<KestoHorizontalScrollBarCell>(bar->cellForRowAtIndexPath({0, 1}))
                   ->textLabel()
                   ->text(),
        "男装鞋包");

    auto taps = std::make_shared<Taps>();
    bar->setBarDelegate(taps);
    bar->selectItem(2); // by code: the delegate is not told
    EXPECT_EQ(bar->selectedIndex(), 2);
    EXPECT_TRUE(taps->rows.empty());
    // The last case left itemWidth at 60, so the second tab spans x 60 to 120 and 90 is its
    // middle.
    window->sendTap({90, 20}); // the second 60-point tab
    EXPECT_EQ(taps->rows, (std::vector<int> {1}));
    EXPECT_EQ(bar->selectedIndex(), 1);

    auto line = bar->lineLayer();
    EXPECT_EQ(bar->lineLayer(), line); // made once
    EXPECT_EQ(line->superlayer(), bar->layer().get());
    bar->setItems({});
    EXPECT_EQ(bar->numberOfRowsInSection(0), 0);
}

TEST_F(KestoHorizontalScrollBarTest, TheSelectedTabHasARedUnderlineAtLeastEightyWide)
{
    // Set before the items, so that the reload in setItems already makes cells with this width.
    bar->setItemWidth(60);
    bar->setItems({"女装", "男装", "鞋包", "美食"});
    bar->setBackgroundColor(Color::white());
    bar->selectItem(1);
    window->layoutIfNeeded();
    // At scale 1 one point is one pixel, so the coordinates below read as points.
    auto image = renderWindow(*window, 1);
    keepRender("kesto-horizontal-scroll-bar.png", image);
    ASSERT_TRUE(image);
    auto cell = std::static_pointer_cast<KestoHorizontalScrollBarCell>(bar->cellForRowAtIndexPath({0, 1}));
    EXPECT_EQ(cell->width(), 60);
    // The underline: the bottom 3 points from the tab's left edge (x 60), 80 long.
    for (double x : {62.0, 100.0, 137.0})
        EXPECT_EQ(image->pixel(int(x), 38), (Pixel {255, 0, 0, 255})) << x;
    // The underline ends at 60 + 80 = 140, so 145 is past it. The next two samples lie in the
    // unselected first tab and above the line's top edge at 37.
    EXPECT_NE(image->pixel(145, 38), (Pixel {255, 0, 0, 255}));
    EXPECT_NE(image->pixel(30, 38), (Pixel {255, 0, 0, 255}));
    EXPECT_NE(image->pixel(100, 33), (Pixel {255, 0, 0, 255}));
    // The light grey border.
    EXPECT_EQ(image->pixel(0, 20), (Pixel {0xF2, 0xF2, 0xF2, 255}));
}

} // namespace
