/*
 * Runs the older paging form on a screen that records the pages it makes, shows and hides. A near
 * move checks how a page is made and parked; a far move checks that scrolling passes through the
 * pages between.
 */
#include "framework/QKUI/HScroll/QKHorizontalSlideViewCTL.h"

#include <gtest/gtest.h>

#include "tests/support/SlidePages.h"
#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

using OldSlides = SlideScreen<QKHorizontalSlideViewCTL>;

class QKHorizontalSlideTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        slides = makeShared<OldSlides>();
        show(slides);
        items = slideItems(4);
        // The screen is shown before it gets its items, so its views exist when the first page is
        // placed.
        slides->setItems(items);
    }
    void settle()
    {
        for (int i = 0; i < 120; ++i)
            clock.advance(1.0 / 60);
    }
    std::shared_ptr<OldSlides> slides;
    std::vector<std::shared_ptr<Object>> items;
};

TEST_F(QKHorizontalSlideTest, PagesAreMadeBareAndParkedWithADisappearance)
{
    // Four items but one page: only pages meeting the visible area are made.
    ASSERT_EQ(slides->made.size(), 1u);
    auto first = slides->made.front();
    EXPECT_TRUE(first->params.isNil());
    EXPECT_EQ(first->parent.lock(), slides);
    // The page knows its screen through setHParentController, yet is no child controller of it.
    EXPECT_FALSE(first->parentViewController());
    EXPECT_EQ(first->object, items[0]);
    EXPECT_EQ(first->loads, 1);
    // The 1x arrow pictures.
    EXPECT_EQ(slides->leftArrowButton()->frame().size, (Size {20, 44}));

    slides->toPageAnimate(1, true);
    settle();
    EXPECT_EQ(slides->shown, (std::vector<int> {0, 1}));
    EXPECT_EQ(first->disappeared, 1);
    // Parking tells the page that it disappeared; prepareForReuse has not been called.
    EXPECT_EQ(first->reuses, 0);
    EXPECT_EQ(slides->hidden, (std::vector<int> {0}));
}

TEST_F(QKHorizontalSlideTest, AFarMoveScrollsThroughAndAShownPageKeepsItsObject)
{
    slides->toPageAnimate(3, true);
    settle();
    double w = slides->pagingScrollView()->bounds().size.width;
    EXPECT_DOUBLE_EQ(slides->pagingScrollView()->contentOffset().x, 3 * w);
    EXPECT_EQ(slides->shown.back(), 3);
    // No jump: the pages on the way were tiled, and two made pages served them all.
    EXPECT_EQ(slides->made.size(), 2u);
    // Pages leave in the order they scroll out. At most two meet the viewport at once, so a parked
    // page can serve the next index.
    EXPECT_EQ(slides->hidden, (std::vector<int> {0, 1, 2}));

    // A shown page is left with what it holds when the list changes under it.
    auto page = slides->pageAt(3);
    auto held = page->object;
    auto replaced = slideItems(4);
    // Only stores the number; it does not scroll.
    slides->setSelectedPage(3);
    slides->setItems(replaced);
    EXPECT_EQ(slides->pageAt(3), page);
    // The list now has new objects, but refillsShownPages is off in this form.
    EXPECT_EQ(page->object, held);
    // Page 3 is the last of four, so only the way back is offered.
    EXPECT_TRUE(slides->leftArrowButton()->isHidden() == false);
    EXPECT_TRUE(slides->rightArrowButton()->isHidden());
}

} // namespace
