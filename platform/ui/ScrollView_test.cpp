/*
 * Drives a ScrollView through a real Window with scripted touches and a virtual clock, then checks
 * the resulting offsets, states and delegate calls. The fixtures build a window holding one scroll
 * view; drag and pinch send touches while advancing the clock, and settle runs frames until motion
 * has died down. A recording delegate keeps the calls in order, so a test can compare a whole
 * gesture with one expected list. Time passes only when a test advances the clock, so the wait
 * before a lift decides whether the finger still has speed.
 */
#include "platform/ui/ScrollView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/device/Screen.h"
#include "platform/foundation/Singleton.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/Render.h"
#include "platform/ui/Window.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

// Records the delegate calls (didScroll once per run of them) and may move the target.
struct ScrollLog : ScrollViewDelegate {
    std::vector<std::string> calls;
    // Left empty, the target the scroll view proposes stands; set, it replaces that target at
    // every lift until a test changes it.
    std::optional<Point> newTarget;
    Point velocity;
    Point proposedTarget;
    // Only neighbouring repeats are dropped: scroll, scroll, willEndDragging, scroll is kept as
    // scroll, willEndDragging, scroll. The number of scroll calls depends on touch steps and
    // frames, so without this the expected lists would change with the timing.
    void note(const std::string& call)
    {
        if (call == "scroll" && !calls.empty() && calls.back() == "scroll") return;
        calls.push_back(call);
    }
    void scrollViewDidScroll(ScrollView&) override { note("scroll"); }
    void scrollViewWillBeginDragging(ScrollView&) override { note("willBeginDragging"); }
    void scrollViewWillEndDragging(ScrollView&, Point v, Point& target) override
    {
        velocity = v;
        // Saved before the override below, so a test can see what the scroll view offered even
        // when the delegate asks for something else.
        proposedTarget = target;
        if (newTarget) target = *newTarget;
        note("willEndDragging");
    }
    void scrollViewDidEndDragging(ScrollView&, bool decelerate) override
    {
        note(decelerate ? "didEndDragging(decelerate)" : "didEndDragging");
    }
    void scrollViewWillBeginDecelerating(ScrollView&) override { note("willBeginDecelerating"); }
    void scrollViewDidEndDecelerating(ScrollView&) override { note("didEndDecelerating"); }
    void scrollViewDidEndScrollingAnimation(ScrollView&) override { note("didEndScrollingAnimation"); }
    void scrollViewDidScrollToTop(ScrollView&) override { note("didScrollToTop"); }
};

// Content of 320 by 2000 in a 320 by 480 view gives vertical offsets from 0 to 1520 and no
// sideways room. Tests that need other axes or ranges change the content size themselves.
class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = Window::make(Rect::make(0, 0, 320, 480));
        window->setHidden(false);
        scroll = ScrollView::make(Rect::make(0, 0, 320, 480));
        scroll->setContentSize({320, 2000});
        scroll->setDelegate(log);
        window->addSubview(scroll);
    }
    // The views are let go before the singletons are reset. GoogleTest calls this before the
    // fixture's members are destroyed, so the virtual clock is still in place for both steps.
    void TearDown() override
    {
        scroll.reset();
        window.reset();
        resetSingletons();
    }
    // A finger moving in even steps over the given time; lifts unless told not to.
    void drag(Point from, Point to, int steps, double seconds, bool lift = true)
    {
        // The clock advances before each move and not between the last move and the lift, so the
        // finger leaves at its full steady speed: 100 points in 0.1 s is 1000 points per second.
        // Pass lift as false to hold the finger still first and lift it by hand.
        window->sendTouch(TouchPhase::Began, from);
        for (int i = 1; i <= steps; ++i) {
            clock.advance(seconds / steps);
            double t = double(i) / steps;
            window->sendTouch(
                TouchPhase::Moved, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
        if (lift) window->sendTouch(TouchPhase::Ended, to);
    }
    // Advances frame by frame rather than in one jump, so motion is stepped as it would be on a 60
    // Hz display. The default 10 seconds make 600 frames; a fraction of a frame is dropped.
    void settle(double seconds = 10)
    {
        for (int i = 0; i < int(seconds * 60); ++i)
            clock.advance(1.0 / 60);
    }

    // Declared first, so it is constructed before the window and the scroll view and destroyed
    // after them.
    VirtualClockScope clock;
    WindowPtr window;
    ScrollViewPtr scroll;
    std::shared_ptr<ScrollLog> log = std::make_shared<ScrollLog>();
};

TEST_F(ScrollViewTest, OffsetFollowsTheFingerAndIsTheBoundsOrigin)
{
    scroll->setContentOffset({0, 500});
    auto child = View::make(Rect::make(0, 600, 50, 50));
    scroll->addSubview(child);
    // The finger goes up 150 points, so the offset grows by the same amount, from 500 to 650.
    drag({100, 400}, {100, 250}, 10, 1.0, false);
    EXPECT_TRUE(scroll->isTracking());
    EXPECT_TRUE(scroll->isDragging());
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 650);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().x, 0); // content as wide as the view: no sideways move
    EXPECT_EQ(scroll->bounds().origin, scroll->contentOffset());
    // The child lies at 600 in the content; with the offset at 650 it shows 50 points above the
    // top of the window.
    EXPECT_DOUBLE_EQ(child->convertPointToView({0, 0}, nullptr).y, -50);
    // Slowly lifted: no glide.
    clock.advance(0.5);
    window->sendTouch(TouchPhase::Ended, {100, 250});
    EXPECT_FALSE(scroll->isTracking());
    EXPECT_FALSE(scroll->isDragging());
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 650);
    // The first scroll comes from the setContentOffset call that opens the test, before any finger
    // is down.
    EXPECT_EQ(log->calls,
        (std::vector<std::string> {
            "scroll", "willBeginDragging", "scroll", "willEndDragging", "didEndDragging"}));
}

// Both ends are tried with a 200-point pull. The bottom edge is 2000 - 480 = 1520; the top edge is
// 0.
TEST_F(ScrollViewTest, PastTheEdgeRubberBandsAndSpringsBack)
{
    struct Case {
        const char* name;
        Point from, to;
        double edge;
    };
    for (const Case& c :
        std::vector<Case> {{"top", {100, 100}, {100, 300}, 0}, {"bottom", {100, 300}, {100, 100}, 1520}}) {
        SCOPED_TRACE(c.name);
        scroll->setContentOffset({0, c.edge});
        // Drops the scroll logged by placing the content and whatever the previous case left, so
        // the last call checked belongs to this case.
        log->calls.clear();
        drag(c.from, c.to, 10, 1.0, false);
        double beyond = std::abs(scroll->contentOffset().y - c.edge);
        EXPECT_GT(beyond, 0);
        EXPECT_LT(beyond, 200); // less than the finger moved
        window->sendTouch(TouchPhase::Ended, c.to);
        // The spring back counts as decelerating, so it ends with didEndDecelerating just as a
        // glide does.
        EXPECT_TRUE(scroll->isDecelerating());
        settle(3);
        EXPECT_FALSE(scroll->isDecelerating());
        EXPECT_DOUBLE_EQ(scroll->contentOffset().y, c.edge);
        EXPECT_EQ(log->calls.back(), "didEndDecelerating");
    }
    // Without bouncing the edge holds.
    scroll->setBounces(false);
    scroll->setContentOffset({0, 0});
    drag({100, 100}, {100, 300}, 10, 1.0);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
}

TEST_F(ScrollViewTest, FlickGlidesOnTheClockInDelegateOrder)
{
    drag({100, 400}, {100, 300}, 5, 0.1); // 1000 points per second
    EXPECT_TRUE(scroll->isDecelerating());
    // 1000 points per second is 1 point per millisecond, and positive because an upward finger
    // makes the offset grow.
    EXPECT_NEAR(log->velocity.y, 1.0, 1e-3);
    // Resting point of an exponential slow-down at 0.998 per millisecond.
    EXPECT_NEAR(log->proposedTarget.y, 100 + 1.0 / -std::log(0.998), 1e-2);
    double before = scroll->contentOffset().y;
    clock.advance(0.1);
    EXPECT_GT(scroll->contentOffset().y, before);
    settle(10);
    EXPECT_FALSE(scroll->isDecelerating());
    // The glide has to end on the very target given to the delegate at the lift: the 100 points
    // dragged plus about 499.5 of slow-down, near 599.5.
    EXPECT_NEAR(scroll->contentOffset().y, log->proposedTarget.y, 1e-9);
    EXPECT_EQ(log->calls,
        (std::vector<std::string> {"willBeginDragging", "scroll", "willEndDragging",
            "didEndDragging(decelerate)", "willBeginDecelerating", "scroll", "didEndDecelerating"}));
}

// First the delegate sends a flick to 900 in place of its natural resting point; then it names the
// offset the finger has already reached.
TEST_F(ScrollViewTest, DelegateTargetIsHonoured)
{
    log->newTarget = Point {0, 900};
    drag({100, 400}, {100, 300}, 5, 0.1);
    settle(10);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 900);
    // A target at the present offset: no glide at all.
    log->newTarget = Point {0, 950};
    log->calls.clear();
    // Starts at 900 and drags 50 points, so the content is already at 950 when the finger lifts
    // and there is no distance left to glide, in spite of the speed.
    drag({100, 400}, {100, 350}, 5, 0.1);
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 950);
    EXPECT_EQ(log->calls[log->calls.size() - 1], "didEndDragging");
}

// Five pages of 320 points, numbered 0 to 4. A slow drag goes by the nearest page, a flick by its
// direction.
TEST_F(ScrollViewTest, PagingEndsOnPageBoundaries)
{
    scroll->setFrame(Rect::make(0, 0, 320, 480));
    scroll->setContentSize({320 * 5, 480});
    scroll->setPagingEnabled(true);
    struct Case {
        const char* name;
        double startPage;
        Point from, to;
        double seconds;
        double endPage;
    };
    // From page 1 at 320, a slow 50 points gives 370, or 1.16 pages, and returns to 1; a slow 200
    // gives 520, or 1.63 pages, and goes on to 2. The flicks also move 50 points, but in 0.05 s,
    // so speed alone turns the page. Page 4 at 1280 is the last, as 1600 - 320 = 1280.
    std::vector<Case> cases {
        {"slow short drag stays", 1, {200, 100}, {150, 100}, 2.0, 1},
        {"slow long drag goes to nearest", 1, {300, 100}, {100, 100}, 2.0, 2},
        {"flick left goes one page on", 1, {200, 100}, {150, 100}, 0.05, 2},
        {"flick right goes one page back", 2, {100, 100}, {150, 100}, 0.05, 1},
        {"flick past the last page stays", 4, {200, 100}, {150, 100}, 0.05, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scroll->setContentOffset({c.startPage * 320, 0});
        drag(c.from, c.to, 5, c.seconds);
        // A page comes to rest well within a second.
        settle(1);
        EXPECT_DOUBLE_EQ(scroll->contentOffset().x, c.endPage * 320);
        EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
    }
}

// A list inside pages: a sideways swipe over the list turns the page, an up-down drag
// scrolls the list, and a diagonal one goes to the axis it mostly follows.
TEST_F(ScrollViewTest, AListInsidePagesLeavesSidewaysSwipesToThePages)
{
    scroll->setContentSize({320 * 3, 480});
    scroll->setPagingEnabled(true);
    struct Case {
        const char* name;
        Point from, to;
        double pagesX, listY;
    };
    const Case cases[] = {
        {"sideways", {270, 300}, {70, 300}, 320, 0},
        {"up", {100, 400}, {100, 250}, 0, 150},
        {"mostly sideways", {270, 300}, {70, 240}, 320, 0},
        {"mostly up", {100, 400}, {130, 250}, 0, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scroll->setContentOffset({0, 0});
        // A fresh list for each case starts at offset 0, and removing it at the end keeps lists
        // from piling up inside the pages.
        auto list = ScrollView::make(Rect::make(0, 0, 320, 480));
        list->setContentSize({320, 3000});
        scroll->addSubview(list);
        drag(c.from, c.to, 6, 1.0, false);
        // Holding still before the lift takes away the speed, so the list stays where the finger
        // left it and the pages go by distance alone: 200 of 320 points is past half, hence page
        // 1.
        clock.advance(0.5);
        window->sendTouch(TouchPhase::Ended, c.to);
        settle(1);
        EXPECT_DOUBLE_EQ(scroll->contentOffset().x, c.pagesX);
        EXPECT_DOUBLE_EQ(list->contentOffset().y, c.listY);
        list->removeFromSuperview();
    }
}

// On its way a glide, a page settling and an animation show the content on whole device
// pixels, as a phone shows it; each ends on its target exactly.
TEST_F(ScrollViewTest, MotionRestsOnWholeDevicePixelsOnItsWay)
{
    struct Case {
        const char* name;
        double scale;
        bool paging;
        std::function<void()> start;
        // A negative x marks a case with no fixed end to compare; the glide's resting point
        // follows from its speed.
        Point end;
    };
    const std::vector<Case> cases {
        {"a page settling", 2, true, [this] { drag({250, 100}, {229, 100}, 3, 0.05); }, {320, 0}},
        {"a glide", 3, false, [this] { drag({100, 400}, {100, 300}, 4, 0.1); }, {-1, -1}},
        {"an animation", 2, false, [this] { scroll->setContentOffset({0, 333.3}, true); }, {0, 333.3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the motion starts, so every offset on the way is measured against this scale:
        // whole pixels are half points at 2 and thirds of a point at 3.
        screen().scale = c.scale;
        scroll->setContentSize(c.paging ? Size {320 * 3, 480} : Size {320, 2000});
        scroll->setPagingEnabled(c.paging);
        scroll->setContentOffset({0, 0});
        c.start();
        // Each offset shown on the way, a frame apart; the last is where it rests.
        std::vector<Point> shown {scroll->contentOffset()};
        // 600 frames are 10 seconds, enough for each motion to finish. Frames that leave the
        // offset unchanged add nothing, so the last entry is the resting place.
        for (int frame = 0; frame < 600; ++frame) {
            clock.advance(1.0 / 60);
            if (scroll->contentOffset() != shown.back()) shown.push_back(scroll->contentOffset());
        }
        // Guards against a motion that jumps straight to its end, which would leave the loop below
        // almost nothing to check.
        EXPECT_GT(shown.size(), 4u);
        // Stops before the last entry, since a target need not fall on a pixel: 333.3 points at
        // scale 2 is 666.6 pixels.
        for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
            EXPECT_DOUBLE_EQ(shown[i].x * c.scale, std::round(shown[i].x * c.scale)) << "frame " << i;
            EXPECT_DOUBLE_EQ(shown[i].y * c.scale, std::round(shown[i].y * c.scale)) << "frame " << i;
        }
        EXPECT_FALSE(scroll->isDecelerating());
        if (c.end.x >= 0) EXPECT_EQ(scroll->contentOffset(), c.end);
    }
    screen().scale = 2;
}

TEST_F(ScrollViewTest, AnimatedOffsetsVisibleRectsAndScrollToTop)
{
    scroll->setContentOffset({0, 300}, true);
    // An animated change does nothing until the clock moves.
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
    clock.advance(0.15);
    EXPECT_GT(scroll->contentOffset().y, 0);
    EXPECT_LT(scroll->contentOffset().y, 300);
    settle(0.3);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 300);
    EXPECT_EQ(log->calls.back(), "didEndScrollingAnimation");

    struct Case {
        Rect rect;
        double offset;
    };
    // The cases run on from one another, each starting at the offset the last one left. From 300
    // the first rect is already in view, so nothing moves. The second ends at 1100 and needs 1100
    // - 480 = 620. The third lies above and is brought to the top edge, at 100. The last reaches
    // past the content and stops at the largest offset, 1520.
    for (const Case& c :
        std::vector<Case> {{Rect::make(0, 400, 10, 10), 300}, {Rect::make(0, 1000, 10, 100), 620},
            {Rect::make(0, 100, 10, 100), 100}, {Rect::make(0, 1990, 10, 100), 1520}}) {
        scroll->scrollRectToVisible(c.rect, false);
        EXPECT_DOUBLE_EQ(scroll->contentOffset().y, c.offset) << c.rect.origin.y;
    }

    scroll->setContentOffset({0, 0});
    scroll->setContentInset({64, 0, 49, 0});
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0); // an inset never moves the content
    EXPECT_DOUBLE_EQ(scroll->minimumContentOffset().y, -64);
    // The insets widen the range at both ends: the top 64 allows -64, the bottom 49 allows 2049 -
    // 480 = 1569.
    EXPECT_DOUBLE_EQ(scroll->maximumContentOffset().y, 2000 + 49 - 480);
    log->calls.clear();
    EXPECT_TRUE(scroll->scrollToTop());
    settle(0.5);
    // The top is the smallest offset with the inset counted, not 0.
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, -64);
    EXPECT_EQ(log->calls.back(), "didScrollToTop");
    scroll->setScrollsToTop(false);
    EXPECT_FALSE(scroll->scrollToTop());
}

// A delegate that opens the top inset as the finger lifts: the content springs back to
// the new edge, not to the old one.
class InsetOnRelease : public ScrollLog {
public:
    void scrollViewDidEndDragging(ScrollView& s, bool decelerate) override
    {
        // Logs first, so the record stays the same as the plain delegate's; the inset then changes
        // while the scroll view is still handling the lift.
        ScrollLog::scrollViewDidEndDragging(s, decelerate);
        s.setContentInset({60, 0, 0, 0});
    }
};

// The new inset moves the top edge from 0 to -60 after the pull has ended, so the content must
// come to rest at -60.
TEST_F(ScrollViewTest, OverpullSpringsBackToTheInsetOpenedOnRelease)
{
    auto opener = std::make_shared<InsetOnRelease>();
    scroll->setDelegate(opener);
    drag({100, 100}, {100, 400}, 20, 2.0, false);
    // The rubber band shows less than the 300 points pulled. Unless the content is still beyond
    // -60 here, there would be nothing to spring back from, so the test stops at once.
    ASSERT_LT(scroll->contentOffset().y, -60);
    clock.advance(0.5);
    window->sendTouch(TouchPhase::Ended, {100, 400});
    settle();
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, -60);
}

TEST_F(ScrollViewTest, TouchCatchesGlideAndDisabledScrollStays)
{
    drag({100, 400}, {100, 200}, 5, 0.1);
    settle(0.2);
    // The glide must still be running, or the touch below would have nothing to catch.
    ASSERT_TRUE(scroll->isDecelerating());
    double caught = scroll->contentOffset().y;
    window->sendTouch(TouchPhase::Began, {100, 100});
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_TRUE(scroll->isTracking());
    // A full second with the finger resting shows that the glide was stopped for good and does not
    // carry on under the touch.
    clock.advance(1);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, caught);
    window->sendTouch(TouchPhase::Ended, {100, 100});

    scroll->setScrollEnabled(false);
    drag({100, 400}, {100, 200}, 5, 0.5);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, caught);
}

// The same drag, 20 points sideways and 150 up, is made with the lock on and then off; only the
// second may move x.
TEST_F(ScrollViewTest, DirectionalLockKeepsTheMainAxis)
{
    scroll->setContentSize({2000, 2000});
    scroll->setContentOffset({500, 500});
    scroll->setDirectionalLockEnabled(true);
    drag({200, 400}, {180, 250}, 10, 1.0, false);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().x, 500);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 650);
    window->sendTouch(TouchPhase::Ended, {180, 250});
    scroll->setDirectionalLockEnabled(false);
    // No time passes between the lift and this drag, so x still starts at 500 and ends at 520.
    drag({200, 400}, {180, 250}, 10, 1.0, false);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().x, 520);
    window->sendTouch(TouchPhase::Ended, {180, 250});
}

// Follows one bar through its life: absent before the first scroll, opaque during drag and glide,
// gone some time after rest.
TEST_F(ScrollViewTest, IndicatorsShowWhileScrollingAndFadeAtRest)
{
    EXPECT_FALSE(scroll->verticalScrollIndicator());
    drag({100, 400}, {100, 300}, 5, 0.5, false);
    auto bar = scroll->verticalScrollIndicator();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->opacity(), 1);
    // Content 2000 high in a 480 view: the bar is 480/2000 of the 476-point track, at the
    // share of the offset, along the right edge in content space.
    double offset = scroll->contentOffset().y;
    double length = 476 * 480.0 / 2000;
    EXPECT_NEAR(bar->frame().size.height, length, 1e-9);
    // With the offset at 100 the length is 114.24, and the bar's top is 100 + 2 + 100 / 1520 x
    // 361.76, about 125.8. The offset is added because the bar lives in content space, and so must
    // move with the content to stay put on screen.
    EXPECT_NEAR(bar->frame().origin.y, offset + 2 + offset / (2000 - 480) * (476 - length), 1e-9);
    EXPECT_EQ(bar->frame().origin.x, 320 - 2 - 3);
    // Content only as wide as the view: no horizontal bar.
    EXPECT_FALSE(scroll->horizontalScrollIndicator());
    window->sendTouch(TouchPhase::Ended, {100, 300});
    settle(0.3);
    ASSERT_TRUE(scroll->isDecelerating());
    EXPECT_EQ(bar->opacity(), 1);
    // Runs exactly to the moment of rest, so the two checks below time the fade from there: still
    // opaque after 0.3 s, gone by 0.8 s.
    while (scroll->isDecelerating())
        clock.advance(1.0 / 60);
    settle(0.3);
    EXPECT_EQ(bar->opacity(), 1);
    settle(0.5);
    EXPECT_EQ(bar->opacity(), 0);
    // Drawn above the content.
    auto cover = View::make(Rect::make(0, 0, 320, 2000));
    cover->setBackgroundColor(Color::white());
    scroll->addSubview(cover);
    // Scrolls again because the bar has faded out, and the finger stays down so that it is showing
    // when the picture is taken.
    drag({100, 400}, {100, 300}, 5, 0.5, false);
    auto image = renderView(*scroll, 1);
    ASSERT_TRUE(image);
    // Taking off the offset turns the bar's middle from content space into picture rows. Column
    // 316 lies within the bar, which begins at 315; the white cover alone would give 255 there.
    Image::Pixel p = image->pixel(316, int(bar->frame().midY() - scroll->contentOffset().y));
    EXPECT_LT(p.r, 200);
    window->sendTouch(TouchPhase::Ended, {100, 300});
}

TEST_F(ScrollViewTest, StatusBarTapScrollsTheFrontMostScrollViewToTop)
{
    // Added to the window after the other scroll view, so it lies in front. It has no delegate;
    // the log hears only from the one behind.
    auto front = ScrollView::make(Rect::make(0, 0, 320, 240));
    front->setContentSize({320, 1000});
    front->setContentOffset({0, 300});
    scroll->setContentOffset({0, 500});
    window->addSubview(front);
    EXPECT_TRUE(ScrollView::scrollTopMostToTop(*window));
    settle(1);
    EXPECT_EQ(front->contentOffset().y, 0);
    EXPECT_EQ(scroll->contentOffset().y, 500);
    // One that does not scroll to the top is passed over; so is a hidden one.
    front->setContentOffset({0, 300});
    front->setScrollsToTop(false);
    EXPECT_TRUE(ScrollView::scrollTopMostToTop(*window));
    settle(1);
    EXPECT_EQ(front->contentOffset().y, 300);
    EXPECT_EQ(scroll->contentOffset().y, 0);
    EXPECT_EQ(log->calls.back(), "didScrollToTop");
    scroll->setHidden(true);
    // Neither is left to take the tap: the front one has opted out and the other is hidden.
    EXPECT_FALSE(ScrollView::scrollTopMostToTop(*window));
}

// The delegate's zoomed view and the zoom calls, in order (didZoom once per run of them).
struct ZoomLog : ScrollLog {
    std::shared_ptr<View> content;
    std::vector<double> endScales;
    std::shared_ptr<View> viewForZoomingInScrollView(ScrollView&) override { return content; }
    // Left empty so that offset changes made by zooming do not break up the runs of zoom in the
    // log.
    void scrollViewDidScroll(ScrollView&) override { }
    void scrollViewWillBeginZooming(ScrollView&, View* view) override
    {
        EXPECT_EQ(view, content.get());
        note("willBeginZooming");
    }
    void scrollViewDidZoom(ScrollView&) override { note("zoom"); }
    void scrollViewDidEndZooming(ScrollView&, View* view, double scale) override
    {
        EXPECT_EQ(view, content.get());
        endScales.push_back(scale);
        note("didEndZooming");
    }
    // Hides the base's note rather than overriding it, as that one is not virtual. The zoom calls
    // here use this version; drag calls inherited from ScrollLog still go through the base's.
    void note(const std::string& call)
    {
        if (call == "zoom" && !calls.empty() && calls.back() == "zoom") return;
        calls.push_back(call);
    }
};

// Puts a zoomable view with a red corner into the scroll view. At scale 1 it fills the view
// exactly, so there is room to scroll only once it is zoomed in.
class ScrollViewZoomTest : public ScrollViewTest {
protected:
    void SetUp() override
    {
        // Must come first: it creates the window and scroll view used below, and sets the plain
        // log as delegate, which is replaced at the end.
        ScrollViewTest::SetUp();
        zoom->content = View::make(Rect::make(0, 0, 320, 480));
        zoom->content->setBackgroundColor(Color::fromRGB(0x3366CC));
        auto spot = View::make(Rect::make(0, 0, 20, 20));
        spot->setBackgroundColor(Color::fromRGB(0xFF0000));
        zoom->content->addSubview(spot);
        scroll->addSubview(zoom->content);
        scroll->setContentSize({320, 480});
        scroll->setDelegate(zoom);
    }
    // Two fingers moving apart (or together) about a middle point, in even steps.
    void pinch(Point middle, double fromSpread, double toSpread, int steps = 10)
    {
        // The fingers lie on one level, so their distance is the spread, and the zoom asked for is
        // toSpread / fromSpread times the scale at the start.
        const auto fingers = [&](double spread) {
            return std::vector<Point> {{middle.x - spread / 2, middle.y}, {middle.x + spread / 2, middle.y}};
        };
        window->sendTouches(TouchPhase::Began, fingers(fromSpread));
        for (int i = 1; i <= steps; ++i) {
            clock.advance(0.02);
            window->sendTouches(TouchPhase::Moved, fingers(fromSpread + (toSpread - fromSpread) * i / steps));
        }
        window->sendTouches(TouchPhase::Ended, fingers(toSpread));
    }
    std::shared_ptr<ZoomLog> zoom = std::make_shared<ZoomLog>();
};

TEST_F(ScrollViewZoomTest, ScalesAreKeptInRangeAndTheContentFollowsTheZoomedView)
{
    // Without a range nothing zooms and no pinch is added.
    EXPECT_FALSE(scroll->pinchGestureRecognizer());
    scroll->setZoomScale(2);
    EXPECT_EQ(scroll->zoomScale(), 1);
    EXPECT_TRUE(zoom->content->transform().isIdentity());

    scroll->setMinimumZoomScale(1);
    scroll->setMaximumZoomScale(3);
    ASSERT_TRUE(scroll->pinchGestureRecognizer());
    // Each case: the scale asked, the scale kept.
    for (const auto& [asked, kept] : std::vector<std::pair<double, double>> {{0.5, 1}, {2, 2}, {5, 3}, {1, 1}}) {
        scroll->setZoomScale(asked);
        EXPECT_EQ(scroll->zoomScale(), kept) << asked;
        EXPECT_EQ(scroll->contentSize(), (Size {320 * kept, 480 * kept})) << asked;
        EXPECT_EQ(zoom->content->frame(), Rect::make(0, 0, 320 * kept, 480 * kept)) << asked;
        EXPECT_GE(scroll->contentOffset().x, 0);
        EXPECT_LE(scroll->contentOffset().x, scroll->maximumContentOffset().x);
    }
    // Zoomed about the middle: the middle of the view stays the middle of the content.
    scroll->setZoomScale(2);
    // The middle of the view, (160, 240), lies at (320, 480) once doubled; less half the view,
    // that is an offset of (160, 240).
    EXPECT_EQ(scroll->contentOffset(), (Point {160, 240}));
    // The window's picture shows the zoomed content: the red corner is twice as large.
    scroll->setZoomScale(1);
    scroll->setZoomScale(2);
    scroll->setContentOffset({0, 0});
    auto image = renderView(*window, 1);
    ASSERT_TRUE(image);
    // The 20-point corner covers 40 points at scale 2, so 35 is inside it and 45 is on the blue
    // content. At scale 1 both would be blue.
    EXPECT_EQ(image->pixel(35, 35).r, 255);
    EXPECT_EQ(image->pixel(45, 45).b, 0xCC);

    // Animated: it moves on the clock over 0.3 s, through the scales between.
    zoom->calls.clear();
    scroll->setZoomScale(3, true);
    EXPECT_EQ(scroll->zoomScale(), 2);
    clock.advance(0.15);
    EXPECT_GT(scroll->zoomScale(), 2);
    EXPECT_LT(scroll->zoomScale(), 3);
    // Together 0.35 s, past the end of the animation, so the scale has to be exactly 3.
    clock.advance(0.2);
    EXPECT_EQ(scroll->zoomScale(), 3);
    EXPECT_EQ(scroll->contentSize(), (Size {960, 1440}));
    EXPECT_EQ(zoom->calls, (std::vector<std::string> {"zoom"}));
    // didEndZooming belongs to pinches; a scale set by code does not report it, even when
    // animated.
    EXPECT_TRUE(zoom->endScales.empty());
}

TEST_F(ScrollViewZoomTest, APinchZoomsAboutTheFingersAndSpringsBackIntoTheRange)
{
    scroll->setMinimumZoomScale(1);
    scroll->setMaximumZoomScale(3);
    scroll->setBounces(false);

    // Fingers 100 points apart spreading to 200 about (100, 100): scale 2, the point under
    // the fingers stays under them.
    pinch({100, 100}, 100, 200);
    // The content point (100, 100) lies at (200, 200) after doubling; keeping it under the fingers
    // at (100, 100) takes an offset of 100 each way.
    EXPECT_NEAR(scroll->zoomScale(), 2, 1e-9);
    EXPECT_FALSE(scroll->isZooming());
    EXPECT_NEAR(scroll->contentOffset().x, 100, 1e-6);
    EXPECT_NEAR(scroll->contentOffset().y, 100, 1e-6);
    EXPECT_EQ(scroll->contentSize(), (Size {640, 960}));
    EXPECT_EQ(zoom->calls, (std::vector<std::string> {"willBeginZooming", "zoom", "didEndZooming"}));
    EXPECT_EQ(zoom->endScales, (std::vector<double> {2}));

    // Past the maximum: drawn a little past it while pinched, back at 3 over the clock.
    zoom->calls.clear();
    // The spread goes from 200 to 300 to 600, three times the start, on top of the scale of 2 left
    // by the first pinch.
    window->sendTouches(TouchPhase::Began, {{60, 200}, {260, 200}});
    clock.advance(0.02);
    window->sendTouches(TouchPhase::Moved, {{10, 200}, {310, 200}});
    clock.advance(0.02);
    window->sendTouches(TouchPhase::Moved, {{-140, 200}, {460, 200}}); // 2 x 3 = 6 asked
    EXPECT_TRUE(scroll->isZooming());
    EXPECT_GT(scroll->zoomScale(), 3);
    EXPECT_LT(scroll->zoomScale(), 4);
    window->sendTouches(TouchPhase::Ended, {{-140, 200}, {460, 200}});
    EXPECT_TRUE(scroll->isZoomBouncing());
    // Still only the entry from the first pinch: the end is reported after the spring back, with
    // the scale that was settled on.
    EXPECT_TRUE(zoom->endScales.size() == 1);
    clock.advance(0.4);
    EXPECT_FALSE(scroll->isZoomBouncing());
    EXPECT_EQ(scroll->zoomScale(), 3);
    EXPECT_EQ(zoom->endScales.back(), 3);
    EXPECT_LE(scroll->contentOffset().x, scroll->maximumContentOffset().x);
    EXPECT_LE(scroll->contentOffset().y, scroll->maximumContentOffset().y);

    // Below the minimum, without bouncing: held at 1.
    scroll->setBouncesZoom(false);
    // The spread shrinks to 20 / 300 of its start, which asks for 3 x 0.067 = 0.2. At the scale of
    // 1 the content just fits the view, so the offset can only be (0, 0).
    pinch({160, 240}, 300, 20);
    EXPECT_EQ(scroll->zoomScale(), 1);
    EXPECT_EQ(scroll->contentOffset(), (Point {0, 0}));
    EXPECT_EQ(zoom->endScales.back(), 1);

    // The range closed: the pinch is off.
    scroll->setMaximumZoomScale(1);
    // The recognizer made for the earlier range is kept and switched off, not removed.
    EXPECT_FALSE(scroll->pinchGestureRecognizer()->isEnabled());
}

} // namespace
