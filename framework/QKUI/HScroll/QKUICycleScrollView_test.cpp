/*
 * Drives the banner through touches, a timer and direct calls on a test clock, and checks its
 * slots, offset, dots and rendered pixels. Banner serves as data source and delegate: it recycles
 * pages, stamps each with its index and counts how many it had to make. The fixture puts it in a
 * 320 by 480 window, and slots() reads the stamps back as previous, current and next. The last
 * test covers the page control alone.
 */
#include "framework/QKUI/HScroll/QKUICycleScrollView.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "framework/QKUI/HScroll/QKPageControlExt.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Render.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/TestImages.h"
#include "tests/support/Touch.h"
#include "tests/support/WindowTest.h"

using namespace platform;
using Pixel = Image::Pixel;

namespace {

// Has the banner's size, so that the slots fall at 0, 320 and 640, and carries the identifier
// Banner asks for when it recycles.
struct BannerPage : QKUICycleScrollSubView {
    explicit BannerPage(MakeKey key)
        : QKUICycleScrollSubView(key, Rect::make(0, 0, 320, 150), "bannerView")
    {
    }
    int index = -1;
};

// A banner as the app's banner views are: its own data source and delegate, turned by a
// repeating 4-second timer that stops while a finger drags it.
struct Banner : QKUICycleScrollViewDataSource, QKUICycleScrollViewDelegate {
    int pages = 5;
    // Counts only the pages that could not be recycled, which shows whether reuse works.
    int made = 0;
    std::vector<int> clicks;
    std::shared_ptr<QKUICycleScrollView> view;
    TimerId timer;
    int numberOfPagesInScrollView(QKUICycleScrollView&) override { return pages; }
    std::shared_ptr<QKUICycleScrollSubView> scrollView(QKUICycleScrollView& scroller, int index) override
    {
        auto page = std::static_pointer_cast<BannerPage>(scroller.dequeueReusablePage("bannerView"));
        if (!page) {
            page = makeShared<BannerPage>();
            ++made;
        }
        // A recycled page still carries its former index and colour, so both are set again on
        // every request.
        page->index = index;
        static const Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}};
        // The colour tells the page in rendered pixels: 0 is red and 4 is cyan.
        page->setBackgroundColor(colours[index % 5]);
        return page;
    }
    void cycleScrollView(QKUICycleScrollView&, int index) override { clicks.push_back(index); }
    void start()
    {
        // The current index always passes the range check here, and the animated call advances one
        // page whatever index it gets.
        timer = RunLoop::main().scheduleTimer(
            4, true, [this] { view->setCenterPageIndex(unsigned(view->currentPage()), 0, true); });
    }
    void stop() { RunLoop::main().cancel(timer); }
    void cycleScrollViewWillBeginDragging(QKUICycleScrollView&) override { stop(); }
    // Starts a new timer, so the next turn comes a full 4 seconds after the finger lifts.
    void cycleScrollViewDidEndDragging(QKUICycleScrollView&, bool) override { start(); }
};

class CycleBannerTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        showWindow(Rect::make(0, 0, 320, 480));
        banner->view = QKUICycleScrollView::make(Rect::make(0, 0, 320, 150));
        window->addSubview(banner->view);
        // Only the delegate is set here. Each test sets the data source itself, since that call
        // loads the pages at once.
        banner->view->setDelegate(banner);
    }
    void TearDown() override
    {
        // The timer's callback uses the banner and its view, so it is cancelled before the view is
        // dropped.
        banner->stop();
        banner->view.reset();
        WindowTest::TearDown();
    }
    std::vector<int> slots() const
    {
        std::vector<int> out;
        // Needs a data source that filled every slot, as the stamps are read without a null check.
        for (const auto& v : banner->view->curViews())
            out.push_back(std::static_pointer_cast<BannerPage>(v)->index);
        return out;
    }
    void swipe(double dx)
    {
        window->sendTouch(TouchPhase::Began, {160, 75});
        // Ten moves over 0.1 seconds, starting from the banner's middle. A negative dx drags left,
        // towards the next page.
        for (int i = 1; i <= 10; ++i) {
            clock.advance(0.01);
            window->sendTouch(TouchPhase::Moved, {160 + dx * i / 10, 75});
        }
        window->sendTouch(TouchPhase::Ended, {160 + dx, 75});
    }
    void settle(double seconds)
    {
        // Advances in frame-sized steps, so that scrolling and animations run on as they would on
        // screen.
        for (int i = 0; i < int(seconds * 60); ++i)
            clock.advance(1.0 / 60);
    }

    std::shared_ptr<Banner> banner = std::make_shared<Banner>();
};

TEST_F(CycleBannerTest, SwipesWrapBothWaysOnThreeRecycledPages)
{
    banner->view->setDataSource(banner);
    // Page 0 is current, so the slot before it wraps to page 4.
    EXPECT_EQ(slots(), (std::vector<int> {4, 0, 1}));
    EXPECT_EQ(banner->view->scrollView()->contentOffset().x, 320);
    EXPECT_EQ(banner->view->scrollView()->subviews().size(), 3u);
    EXPECT_EQ(banner->view->pageControl()->numberOfPages(), 5);
    swipe(-200); // to the next slot
    settle(2);
    EXPECT_EQ(banner->view->currentPage(), 1);
    EXPECT_EQ(slots(), (std::vector<int> {0, 1, 2}));
    EXPECT_EQ(banner->view->scrollView()->contentOffset().x, 320);
    // Two swipes back from page 1 go to page 0 and then wrap to page 4.
    swipe(200);
    settle(2);
    swipe(200);
    settle(2);
    EXPECT_EQ(banner->view->currentPage(), 4); // back past page 0 to the last
    EXPECT_EQ(slots(), (std::vector<int> {3, 4, 0}));
    EXPECT_EQ(banner->view->pageControl()->currentPage(), 4);
    swipe(-200);
    settle(2);
    EXPECT_EQ(banner->view->currentPage(), 0);
    // Never more than the three slots plus the one being refilled.
    EXPECT_LE(banner->made, 4);
    // Every page the data source returns is cached once, so the cache is as large as the number
    // made.
    EXPECT_EQ(banner->view->cacheDict().at("bannerView").size(), size_t(banner->made));
    ASSERT_TRUE(touch::tap(banner->view)); // the banner's middle
    EXPECT_EQ(banner->clicks, (std::vector<int> {0}));
}

TEST_F(CycleBannerTest, TimerTurnsPagesAndStopsWhileDragged)
{
    banner->view->setDataSource(banner);
    banner->start();
    clock.advance(4);
    // The move to the third slot is handled within the timer's call, so the page has changed while
    // the 0.2-second animation is still marked as running.
    EXPECT_EQ(banner->view->currentPage(), 1);
    EXPECT_TRUE(banner->view->animating());
    // Just past the 0.2 seconds, so the completion has refilled the slots and cleared the flag.
    clock.advance(0.25);
    EXPECT_FALSE(banner->view->animating());
    EXPECT_EQ(banner->view->scrollView()->contentOffset().x, 320);
    clock.advance(4);
    EXPECT_EQ(banner->view->currentPage(), 2);
    // A finger down and dragging: no turn however long it stays.
    window->sendTouch(TouchPhase::Began, {160, 75});
    // Drags 40 points in all, enough to start a drag and stop the timer but far from half the
    // 320-point page.
    for (int i = 1; i <= 5; ++i) {
        clock.advance(0.01);
        window->sendTouch(TouchPhase::Moved, {160 - 8.0 * i, 75});
    }
    // Three timer periods long, so a timer left running would have turned the page.
    clock.advance(12);
    EXPECT_EQ(banner->view->currentPage(), 2);
    window->sendTouch(TouchPhase::Ended, {120, 75});
    settle(1);
    EXPECT_EQ(banner->view->currentPage(), 2); // a short drag springs back
    // The timer restarted when the finger lifted and 1 second has passed since, so these 4 seconds
    // hold exactly one tick.
    clock.advance(4);
    EXPECT_EQ(banner->view->currentPage(), 3);
    // From the last page the turn wraps to page 0.
    clock.advance(4);
    clock.advance(4);
    EXPECT_EQ(banner->view->currentPage(), 0);
}

TEST_F(CycleBannerTest, TurnsByCodeCountsAndOnePage)
{
    banner->view->setDataSource(banner);
    // The valid indexes are 0 to 4, so this call returns before it moves or animates anything.
    banner->view->setCenterPageIndex(5, 0, true); // not a page
    EXPECT_EQ(banner->view->currentPage(), 0);
    EXPECT_FALSE(banner->view->animating());
    banner->view->setCenterPageIndex(3, 0, true); // any page advances one
    EXPECT_EQ(banner->view->currentPage(), 1);
    // Takes the path without animation: page 1 stays current, its slots are refilled and the flag
    // is cleared.
    banner->view->setCenterPageIndex(3, 0, true); // while animating: refills at once
    EXPECT_FALSE(banner->view->animating());
    EXPECT_EQ(banner->view->currentPage(), 1);
    // Runs past the first turn's end, whose completion refills around page 1 again and must not
    // advance it.
    clock.advance(0.3);
    EXPECT_EQ(slots(), (std::vector<int> {0, 1, 2}));

    // No pages: the scroller stays as it was.
    banner->pages = 0;
    banner->view->reloadData();
    EXPECT_EQ(banner->view->pageControl()->numberOfPages(), 5);
    EXPECT_EQ(slots(), (std::vector<int> {0, 1, 2}));

    banner->pages = 1;
    // Page 1 was current and does not exist in a one-page banner, so the index is put in range
    // before the reload.
    banner->view->setCurrentPage(0);
    banner->view->reloadData();
    EXPECT_EQ(slots(), (std::vector<int> {0, 0, 0}));
    // The index after page 0 is 1, which equals the count and wraps to 0.
    swipe(-200);
    settle(2);
    EXPECT_EQ(banner->view->currentPage(), 0);
    std::set<QKUICycleScrollSubView*> distinct;
    for (const auto& v : banner->view->curViews())
        distinct.insert(v.get());
    // One view cannot sit in three places, so the three slots need separate views even when they
    // show the same page.
    EXPECT_EQ(distinct.size(), 3u);
}

TEST_F(CycleBannerTest, RendersThePageAndPictureDots)
{
    banner->view->setDataSource(banner);
    auto control = banner->view->pageControl();
    control->setActiveImage(makeTestImage(7, 7, 1, Color::white()));
    control->setInactiveImage(makeTestImage(7, 7, 1, Color::black()));
    // The pictures are taken up when the page is set, so it is set again after they are assigned.
    control->setCurrentPage(0);
    auto image = renderView(*banner->view, 1);
    keepRender("qkui-cycle-banner.png", image);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixel(20, 20), (Pixel {255, 0, 0, 255})); // page 0 in the middle slot
    // Five 7-point dots 9 apart centred on the bottom 30 points: the first from x 124.5,
    // rows 131.5 to 138.5.
    EXPECT_EQ(image->pixel(128, 135), (Pixel {255, 255, 255, 255}));
    // The second dot spans x 140.5 to 147.5, so 144 falls inside it and shows the inactive
    // picture.
    EXPECT_EQ(image->pixel(144, 135), (Pixel {0, 0, 0, 255}));
    // Just left of the first dot, where the red page shows through the control.
    EXPECT_EQ(image->pixel(120, 135), (Pixel {255, 0, 0, 255}));
}

TEST_F(CycleBannerTest, RendersTheWrappedLastPageBesideTheFirstMidSwipe)
{
    banner->view->setDataSource(banner);
    // A finger holds the banner half-way back from page 0: the last page comes in on the left.
    window->sendTouch(TouchPhase::Began, {100, 75});
    // Sixteen moves of 10 points bring the offset from 320 down to 160, so the edge between the
    // two pages stands at x 160.
    for (int i = 1; i <= 16; ++i) {
        clock.advance(0.02);
        window->sendTouch(TouchPhase::Moved, {100 + 10.0 * i, 75});
    }
    auto image = renderView(*banner->view, 1);
    keepRender("qkui-cycle-banner-wrap.png", image);
    ASSERT_TRUE(image);
    // The offset has not reached 0, so page 0 is still current and page 4 shows from the slot
    // before it.
    EXPECT_EQ(image->pixel(30, 40), (Pixel {0, 255, 255, 255})); // page 4
    EXPECT_EQ(image->pixel(290, 40), (Pixel {255, 0, 0, 255})); // page 0
    window->sendTouch(TouchPhase::Ended, {260, 75});
    settle(2);
    EXPECT_EQ(banner->view->currentPage(), 4);
    EXPECT_EQ(renderView(*banner->view, 1)->pixel(160, 40), (Pixel {0, 255, 255, 255}));
}

TEST(PageControlExt, PicturesShowFromTheNextPageChange)
{
    auto control = QKPageControlExt::make(Rect::make(0, 0, 100, 30));
    control->setNumberOfPages(3);
    auto active = makeTestImage(7, 7);
    auto inactive = makeTestImage(7, 7);
    // Each dot is an image view among the control's subviews, in page order.
    auto dotImage
        = [&](size_t i) { return std::static_pointer_cast<ImageView>(control->subviews()[i])->image(); };
    control->setActiveImage(active);
    EXPECT_FALSE(dotImage(0)); // not until the page changes
    control->setCurrentPage(1);
    EXPECT_EQ(dotImage(1), active);
    EXPECT_FALSE(dotImage(0));
    control->setInactiveImage(inactive);
    control->setCurrentPage(2);
    EXPECT_EQ(dotImage(0), inactive);
    EXPECT_EQ(dotImage(2), active);
    // Only the active picture: the others are cleared.
    control->setInactiveImage(nullptr);
    control->setCurrentPage(0);
    EXPECT_EQ(dotImage(0), active);
    EXPECT_FALSE(dotImage(1));
    // Without an active picture nothing changes.
    auto plain = QKPageControlExt::make();
    plain->setNumberOfPages(2);
    plain->setInactiveImage(inactive);
    plain->setCurrentPage(1);
    EXPECT_FALSE(std::static_pointer_cast<ImageView>(plain->subviews()[0])->image());
}

} // namespace
