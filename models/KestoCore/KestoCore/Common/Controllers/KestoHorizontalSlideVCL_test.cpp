#include "models/KestoCore/KestoCore/Common/Controllers/KestoHorizontalSlideVCL.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/support/SlidePages.h"
#include "tests/support/Touch.h"
#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

using Slides = SlideScreen<KestoHorizontalSlideVCL>;

class KestoHorizontalSlideTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        slides = makeShared<Slides>();
        show(slides);
        items = slideItems(5);
        slides->setItems(items);
    }
    double width() { return slides->pagingScrollView()->bounds().size.width; }
    double offset() { return slides->pagingScrollView()->contentOffset().x; }
    void settle(double seconds = 2)
    {
        for (int i = 0; i < int(seconds * 60); ++i)
            clock.advance(1.0 / 60);
    }
    // A swipe let go while the finger still moves: the paging view goes one page on.
    void flick(double distance)
    {
        Point from {distance < 0 ? 300.0 : 20.0, 300};
        dragHorizontally(from, distance, false);
        window->sendTouch(TouchPhase::Ended, {from.x + distance, from.y});
    }
    std::set<int> madeIndexes()
    {
        std::set<int> out;
        for (const auto& page : slides->made)
            out.insert(page->params.dictionary()
                    ? page->params.dictionary()->objectForKey("pageType").intValue()
                    : -1);
        return out;
    }

    std::shared_ptr<Slides> slides;
    std::vector<std::shared_ptr<Object>> items;
};

TEST_F(KestoHorizontalSlideTest, FirstPageGeometryAndArrows)
{
    auto paging = slides->pagingScrollView();
    ASSERT_TRUE(paging);
    Rect view = slides->view()->frame();
    EXPECT_EQ(paging->frame(), view);
    EXPECT_TRUE(paging->isPagingEnabled());
    EXPECT_EQ(paging->contentSize(), (Size {5 * view.size.width, view.size.height}));
    EXPECT_EQ(slides->frameForPageAtIndex(3),
        Rect::make(3 * view.size.width, 0, view.size.width, view.size.height));

    // Page 0: made with its page type, a child of the screen, filled and loaded once.
    ASSERT_EQ(slides->made.size(), 1u);
    auto page = slides->pageAt(0);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->params.dictionary()->objectForKey("pageType").intValue(), 0);
    EXPECT_EQ(page->parent.lock(), slides);
    EXPECT_EQ(page->parentViewController().get(), slides.get());
    EXPECT_EQ(page->object, items[0]);
    EXPECT_EQ(page->loads, 1);
    EXPECT_EQ(slides->shown, (std::vector<int> {0}));
    EXPECT_EQ(slides->selectedPage(), 0);

    // The arrows: 20 x 44 pictures centred on the edges; on page 0 only the next one shows.
    auto left = slides->leftArrowButton();
    auto right = slides->rightArrowButton();
    double y = (view.size.height - 44) / 2;
    EXPECT_EQ(left->frame(), Rect::make(0, y, 20, 44));
    EXPECT_EQ(right->frame(), Rect::make(view.size.width - 20, y, 20, 44));
    EXPECT_TRUE(left->currentBackgroundImage());
    EXPECT_TRUE(left->isHidden());
    EXPECT_FALSE(right->isHidden());
}

TEST_F(KestoHorizontalSlideTest, SwipesRecycleTwoPagesAcrossTheList)
{
    size_t mostVisible = 0;
    for (int page = 1; page < 5; ++page) {
        flick(-60);
        mostVisible = std::max(mostVisible, slides->visiblePages().size());
        settle();
        EXPECT_DOUBLE_EQ(offset(), page * width());
        EXPECT_EQ(slides->selectedPage(), page);
        EXPECT_EQ(slides->visiblePages().size(), 1u);
        ASSERT_TRUE(slides->pageAt(page));
        EXPECT_EQ(slides->pageAt(page)->object, items[size_t(page)]);
        EXPECT_EQ(slides->pageAt(page)->params.isNil(), false);
    }
    EXPECT_EQ(mostVisible, 2u);
    // Two pages serve all five: each parked page was readied for reuse and reported hidden.
    EXPECT_EQ(slides->made.size(), 2u);
    EXPECT_EQ(slides->hidden, (std::vector<int> {0, 1, 2, 3}));
    int reuses = 0;
    for (const auto& p : slides->made)
        reuses += p->reuses;
    EXPECT_EQ(reuses, 4);
    EXPECT_EQ(slides->shown, (std::vector<int> {0, 1, 2, 3, 4}));
    // On the last page the next arrow hides; next only keeps the page.
    EXPECT_FALSE(slides->leftArrowButton()->isHidden());
    EXPECT_TRUE(slides->rightArrowButton()->isHidden());
    slides->nextPage(); // the hidden arrow's handler: no finger reaches it
    settle();
    EXPECT_EQ(slides->selectedPage(), 4);
    EXPECT_DOUBLE_EQ(offset(), 4 * width());

    // Back one: the middle page shows both arrows.
    flick(60);
    settle();
    EXPECT_EQ(slides->selectedPage(), 3);
    EXPECT_FALSE(slides->leftArrowButton()->isHidden());
    EXPECT_FALSE(slides->rightArrowButton()->isHidden());
}

TEST_F(KestoHorizontalSlideTest, TheNextArrowSlidesAndReportsWhenTheSlideEnds)
{
    auto right = slides->rightArrowButton();
    ASSERT_TRUE(touch::tap(right));
    clock.advance(0.05);
    EXPECT_GT(offset(), 0);
    EXPECT_LT(offset(), width());
    // Both arrows hide while the paging view moves; the page is not reported yet.
    EXPECT_TRUE(slides->leftArrowButton()->isHidden());
    EXPECT_TRUE(right->isHidden());
    EXPECT_EQ(slides->shown, (std::vector<int> {0}));
    settle(1);
    EXPECT_DOUBLE_EQ(offset(), width());
    EXPECT_EQ(slides->shown, (std::vector<int> {0, 1}));
    EXPECT_FALSE(slides->leftArrowButton()->isHidden());
    // The previous arrow goes back.
    ASSERT_TRUE(touch::tap(slides->leftArrowButton()));
    settle(1);
    EXPECT_EQ(slides->shown, (std::vector<int> {0, 1, 0}));
    EXPECT_TRUE(slides->leftArrowButton()->isHidden());
    slides->prePage(); // the hidden arrow's handler on page 0: no finger reaches it
    EXPECT_EQ(slides->selectedPage(), 0);
}

TEST_F(KestoHorizontalSlideTest, AJumpSlidesOnePageInAndSettlesAtItsOwnSlot)
{
    slides->toPageAnimate(3, true);
    EXPECT_EQ(slides->pageGap(), 3);
    EXPECT_EQ(slides->moveToPageIndex(), 3);
    EXPECT_EQ(slides->selectedPage(), 3);
    ASSERT_EQ(slides->made.size(), 2u);
    auto page = slides->made.back();
    EXPECT_EQ(page->index(), 3);
    EXPECT_EQ(page->parent.lock(), slides);
    EXPECT_EQ(page->object, items[3]);
    EXPECT_EQ(page->loads, 1);
    // It waits in the next slot while the slide runs; tiling stays off meanwhile.
    EXPECT_EQ(page->view()->frame(), slides->frameForPageAtIndex(1));
    clock.advance(0.1);
    EXPECT_EQ(slides->made.size(), 2u);
    settle(1);
    EXPECT_EQ(slides->pageGap(), 0);
    EXPECT_EQ(page->view()->frame(), slides->frameForPageAtIndex(3));
    EXPECT_DOUBLE_EQ(offset(), 3 * width());
    EXPECT_EQ(slides->visiblePages().size(), 1u);
    EXPECT_EQ(slides->shown, (std::vector<int> {0, 3}));
    // Pages 1 and 2 were never made; page 0 waits in the pool.
    EXPECT_EQ(madeIndexes(), (std::set<int> {0, 3}));
    EXPECT_EQ(slides->recycledPages().size(), 1u);

    // Back to 0: the parked page comes back for the jump.
    slides->toPageAnimate(0, true);
    EXPECT_EQ(slides->made.size(), 2u);
    settle(1);
    EXPECT_EQ(slides->shown.back(), 0);
    EXPECT_DOUBLE_EQ(offset(), 0);
    EXPECT_EQ(slides->pageAt(0)->object, items[0]);
}

TEST_F(KestoHorizontalSlideTest, ItemListsOfEveryLength)
{
    // None: the paging view is emptied.
    slides->setItems({});
    EXPECT_TRUE(slides->pagingScrollView()->subviews().empty());
    // Again with a remembered page that is valid: that page shows.
    slides->setSelectedPage(2);
    slides->setItems(slideItems(4));
    EXPECT_EQ(slides->shown.back(), 2);
    // A new list whose count equals the remembered page shows page 0.
    slides->setSelectedPage(3);
    slides->setItems(slideItems(3));
    EXPECT_EQ(slides->shown.back(), 0);
    EXPECT_DOUBLE_EQ(offset(), 0);
    // A single item: no arrows.
    slides->setItems(slideItems(1));
    EXPECT_TRUE(slides->leftArrowButton()->isHidden());
    EXPECT_TRUE(slides->rightArrowButton()->isHidden());
    // Arrows hidden for good are invisible and inert.
    slides->setItems(slideItems(3));
    slides->hideArrowButtonAlltime();
    EXPECT_EQ(slides->rightArrowButton()->alpha(), 0);
    EXPECT_FALSE(slides->rightArrowButton()->isUserInteractionEnabled());
}

TEST_F(KestoHorizontalSlideTest, IndexesOutsideTheListAndPagesOfAnotherKindGoNowhere)
{
    for (int index : {5, 9, -1}) {
        slides->toPageAnimate(index, true);
        slides->toPage(index);
        settle(1);
        EXPECT_EQ(slides->pageGap(), 0) << index;
        EXPECT_DOUBLE_EQ(offset(), 0) << index;
        EXPECT_EQ(slides->made.size(), 1u) << index;
    }
    // A maker giving a controller that is no page makes nothing: the jump becomes a plain
    // slide, on which the one pooled page serves every index.
    slides->setInstanceClass([](const Value&) { return ViewController::make(); });
    slides->toPageAnimate(3, true);
    EXPECT_EQ(slides->pageGap(), 0);
    settle(1);
    EXPECT_DOUBLE_EQ(offset(), 3 * width());
    EXPECT_EQ(slides->made.size(), 1u);
    ASSERT_TRUE(slides->pageAt(3));
    EXPECT_EQ(slides->pageAt(3)->object, items[3]);
}

// A page class of the app's screens: opened with its parameters like any other screen.
struct ListPage : QKBaseViewCTL, QKHorizontalSlidePage {
    using QKBaseViewCTL::QKBaseViewCTL;
    int index_ = -1;
    int index() const override { return index_; }
    void setIndex(int index) override { index_ = index; }
    void setObject(const std::shared_ptr<Object>&) override { }
    void setHParentController(const std::shared_ptr<ViewController>&) override { }
    void loadData() override { }
    void prepareForReuse() override { }
};

TEST_F(KestoHorizontalSlideTest, APageClassIsOpenedWithItsPageType)
{
    auto screen = makeShared<KestoHorizontalSlideVCL>();
    screen->loadViewIfNeeded();
    screen->setInstanceClass<ListPage>();
    screen->setSelectedPage(2);
    screen->setItems(slideItems(4));
    auto page = std::dynamic_pointer_cast<ListPage>(screen->getDisplayingPageForIndex(2));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->paramDict().objectForKey("pageType").intValue(), 2);
}

TEST_F(KestoHorizontalSlideTest, TheTopMarginCountsAboveOneTenth)
{
    double height = slides->view()->frame().size.height;
    struct Case {
        double margin;
        double expected;
    } cases[] = {{0, height}, {0.1, height}, {30, height - 30}};
    for (const auto& c : cases) {
        slides->setScrollViewTopMargin(c.margin);
        EXPECT_DOUBLE_EQ(slides->frameForPagingScrollView().size.height, c.expected) << c.margin;
    }
}

TEST_F(KestoHorizontalSlideTest, InANavigationPagesFollowTheViewsFinalSize)
{
    // Loaded and filled before a navigation gives the view its size.
    auto pushed = makeShared<Slides>();
    pushed->loadViewIfNeeded();
    pushed->setItems(slideItems(3));
    showNavigation(pushed);
    Rect bounds = pushed->view()->bounds();
    auto paging = pushed->pagingScrollView();
    EXPECT_EQ(paging->frame(), bounds);
    EXPECT_EQ(paging->contentSize(), (Size {3 * bounds.size.width, bounds.size.height}));
    EXPECT_EQ(pushed->pageAt(0)->view()->frame(), Rect::make(0, 0, bounds.size.width, bounds.size.height));
    EXPECT_DOUBLE_EQ(pushed->rightArrowButton()->center().y, bounds.size.height / 2);
}

} // namespace
