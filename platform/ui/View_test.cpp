/*
 * Pins down how a view's geometry, tree, hooks, layout, hit testing, coordinate conversion and
 * animation repeats behave, using small trees built afresh in each test. Expected frames are
 * worked out by hand and compared exactly, or through expectNear where a transform or a division
 * brings in rounding. Small View subclasses override one or more hooks to record calls or to
 * supply a shape or a size. The tests of layout and of animation hold a VirtualClockScope, and
 * drive pending work through the run loop or by advancing that clock.
 */
#include "platform/ui/View.h"

#include <gtest/gtest.h>

#include <numbers>
#include <type_traits>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewAnimationRepeat.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

constexpr double kPi = std::numbers::pi;

// Rotations by multiples of kPi leave tiny residues, since the cosine of a rounded quarter turn is
// not exactly zero, so results are compared within 1e-9.
void expectNear(Point a, Point b)
{
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
}

void expectNear(const Rect& a, const Rect& b)
{
    EXPECT_NEAR(a.origin.x, b.origin.x, 1e-9);
    EXPECT_NEAR(a.origin.y, b.origin.y, 1e-9);
    EXPECT_NEAR(a.size.width, b.size.width, 1e-9);
    EXPECT_NEAR(a.size.height, b.size.height, 1e-9);
}

TEST(View, FrameBoundsAndCenterStayConsistent)
{
    auto view = View::make(Rect::make(10, 20, 100, 50));
    EXPECT_EQ(view->bounds(), Rect::make(0, 0, 100, 50));
    // The centre is the origin plus half the size: 10 + 50 and 20 + 25.
    EXPECT_EQ(view->center(), Point::make(60, 45));

    // The bounds origin is a content offset: the frame does not move.
    view->setBounds(Rect::make(30, 40, 100, 50));
    EXPECT_EQ(view->frame(), Rect::make(10, 20, 100, 50));

    // A bigger bounds grows about the centre.
    view->setBounds(Rect::make(0, 0, 120, 70));
    // The centre stays at (60, 45), so the origin becomes 60 - 60 = 0 and 45 - 35 = 10.
    EXPECT_EQ(view->frame(), Rect::make(0, 10, 120, 70));

    view->setCenter({100, 100});
    EXPECT_EQ(view->frame(), Rect::make(40, 65, 120, 70));
}

TEST(View, TransformsChangeTheFrameNotTheBounds)
{
    auto view = View::make(Rect::make(0, 0, 100, 40));
    view->setTransform(AffineTransform::makeScale(2, 2));
    // Scaling works about the centre (50, 20): the doubled size 200x80 reaches 100 and 40 to
    // either side, which puts the origin at (-50, -20).
    expectNear(view->frame(), Rect::make(-50, -20, 200, 80));
    EXPECT_EQ(view->bounds().size, Size::make(100, 40));
    EXPECT_EQ(view->center(), Point::make(50, 20));

    // A table turned by -90 degrees as a tab strip: setting the frame swaps its sides.
    auto strip = View::make();
    strip->setTransform(AffineTransform::makeRotation(-kPi / 2));
    strip->setFrame(Rect::make(0, 0, 320, 44));
    expectNear(strip->frame(), Rect::make(0, 0, 320, 44));
    // The bounds are measured before the quarter turn, so a frame 320 wide and 44 high needs
    // bounds 44 wide and 320 high.
    EXPECT_NEAR(strip->bounds().size.width, 44, 1e-9);
    EXPECT_NEAR(strip->bounds().size.height, 320, 1e-9);
    expectNear(strip->center(), {160, 22});
}

TEST(View, ViewWithTagSearchesDepthFirstFromItself)
{
    auto root = View::make();
    auto a = View::make();
    auto a1 = View::make();
    auto b = View::make();
    root->addSubview(a);
    a->addSubview(a1);
    root->addSubview(b);
    root->setTag(7);
    a1->setTag(5);
    b->setTag(5);
    EXPECT_EQ(root->viewWithTag(7), root);
    // Both a1 and b carry tag 5. The whole subtree of a is searched before its sibling b, so the
    // deeper view wins.
    EXPECT_EQ(root->viewWithTag(5), a1);
    EXPECT_EQ(b->viewWithTag(5), b);
    EXPECT_EQ(root->viewWithTag(9), nullptr);
}

TEST(View, SubviewOrderAndLayersFollowEachOther)
{
    auto root = View::make();
    auto a = View::make(), b = View::make(), c = View::make();
    // A layer with no view of its own sits among the subviews' layers, to show that view order and
    // layer order agree even when their indexes differ.
    auto free = Layer::make();
    root->addSubview(a);
    root->layer()->addSublayer(free);
    root->addSubview(b);
    root->insertSubviewBelow(c, b.get());
    EXPECT_EQ(root->subviews(), (std::vector<ViewPtr> {a, c, b}));
    auto layers = [&] {
        std::vector<Layer*> out;
        for (auto& l : root->layer()->sublayers())
            out.push_back(l.get());
        return out;
    };
    // c goes directly beneath b's layer and so above the free one; inserting by the subview index
    // 1 would have put it under the free layer.
    EXPECT_EQ(
        layers(), (std::vector<Layer*> {a->layer().get(), free.get(), c->layer().get(), b->layer().get()}));

    root->bringSubviewToFront(a.get());
    EXPECT_EQ(root->subviews(), (std::vector<ViewPtr> {c, b, a}));
    root->sendSubviewToBack(b.get());
    EXPECT_EQ(root->subviews(), (std::vector<ViewPtr> {b, c, a}));
    EXPECT_EQ(root->layer()->sublayers().front(), b->layer());
    // Inserting a view that is already a subview moves it, without a duplicate: {b, c, a} becomes
    // {a, b, c}.
    root->insertSubviewAt(a, 0);
    EXPECT_EQ(root->subviews(), (std::vector<ViewPtr> {a, b, c}));

    // Moving a view to another superview takes it out of the first.
    auto other = View::make();
    other->addSubview(b);
    EXPECT_EQ(root->subviews(), (std::vector<ViewPtr> {a, c}));
    EXPECT_EQ(b->superview(), other);
    EXPECT_EQ(b->layer()->superlayer(), other->layer().get());

    c->removeFromSuperview();
    EXPECT_EQ(c->superview(), nullptr);
    EXPECT_EQ(c->layer()->superlayer(), nullptr);

    // A view cannot become its own ancestor's subview.
    a->addSubview(root);
    // a is still a subview of root, so accepting the call would close a cycle. It is ignored and
    // root stays without a superview.
    EXPECT_EQ(root->superview(), nullptr);
}

// Writes each move hook into a log that it does not own, so the log must outlive the view; the
// test declares it first for that reason. A null argument or a null window() tells leaving from
// arriving.
struct HookRecorder : View {
    std::vector<std::string>* log;
    HookRecorder(MakeKey key, std::vector<std::string>* l)
        : View(key)
        , log(l)
    {
    }
    void willMoveToSuperview(View* s) override
    {
        log->push_back(s ? "willMoveToSuperview" : "willMoveToNil");
    }
    void didMoveToSuperview() override { log->push_back("didMoveToSuperview"); }
    void willMoveToWindow(Window* w) override { log->push_back(w ? "willMoveToWindow" : "willLeaveWindow"); }
    void didMoveToWindow() override { log->push_back(window() ? "didMoveToWindow" : "didLeaveWindow"); }
};

TEST(View, MoveHooksAndWindowFollowTheTree)
{
    std::vector<std::string> log;
    auto window = Window::make(Rect::make(0, 0, 320, 480));
    auto container = View::make();
    auto view = makeShared<HookRecorder>(&log);
    auto child = View::make();
    view->addSubview(child);
    container->addSubview(view);
    // The container is in no window yet, so only the superview hooks fire.
    EXPECT_EQ(log, (std::vector<std::string> {"willMoveToSuperview", "didMoveToSuperview"}));
    log.clear();
    window->addSubview(container);
    // The view's own superview does not change here, so moving its container reports the window
    // change alone. The child is a level deeper still and gets the window too.
    EXPECT_EQ(log, (std::vector<std::string> {"willMoveToWindow", "didMoveToWindow"}));
    EXPECT_EQ(child->window(), window.get());
    log.clear();
    container->removeFromSuperview();
    EXPECT_EQ(log, (std::vector<std::string> {"willLeaveWindow", "didLeaveWindow"}));
    EXPECT_EQ(child->window(), nullptr);
}

TEST(View, AutoresizingFollowsTheSuperviewSize)
{
    struct Case {
        unsigned mask;
        Rect expected;
    };
    // Superview 200x100 grows to 300x160; the subview sits at (20, 10, 100, 50).
    std::vector<Case> cases = {
        {AutoresizingNone, Rect::make(20, 10, 100, 50)},
        {AutoresizingFlexibleWidth | AutoresizingFlexibleHeight, Rect::make(20, 10, 200, 110)},
        {AutoresizingFlexibleLeftMargin | AutoresizingFlexibleTopMargin, Rect::make(120, 70, 100, 50)},
        {AutoresizingFlexibleRightMargin | AutoresizingFlexibleBottomMargin, Rect::make(20, 10, 100, 50)},
        // Left margin 20 and right margin 80 share 100 points as 20 : 80.
        {AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin, Rect::make(40, 10, 100, 50)},
        // Width 100 and right margin 80 share 100 points as 100 : 80.
        {AutoresizingFlexibleWidth | AutoresizingFlexibleRightMargin,
            Rect::make(20, 10, 100 + 100 * 100 / 180.0, 50)},
    };
    // Each case starts from a new pair of views, so no case inherits a resized frame. The subview
    // must be added before setFrame, as it is the superview's change of size, 100 wider and 60
    // higher, that moves it.
    for (const auto& c : cases) {
        auto super = View::make(Rect::make(0, 0, 200, 100));
        auto sub = View::make(Rect::make(20, 10, 100, 50));
        sub->setAutoresizingMask(c.mask);
        super->addSubview(sub);
        super->setFrame(Rect::make(0, 0, 300, 160));
        expectNear(sub->frame(), c.expected);
    }

    auto super = View::make(Rect::make(0, 0, 200, 100));
    super->setAutoresizesSubviews(false);
    auto sub = View::make(Rect::make(0, 0, 200, 100));
    sub->setAutoresizingMask(AutoresizingFlexibleWidth);
    super->addSubview(sub);
    super->setFrame(Rect::make(0, 0, 300, 100));
    // With autoresizing switched off in the superview the subview's mask has no effect; otherwise
    // the flexible width would have grown to 300.
    EXPECT_EQ(sub->frame().size.width, 200);
}

// Counts layout passes and fits its first subview to the bounds, so a test can see both that a
// pass ran and that it used the new size.
struct CountingLayoutView : View {
    using View::View;
    int layouts = 0;
    void layoutSubviews() override
    {
        ++layouts;
        if (!subviews().empty()) subviews().front()->setFrame(bounds());
    }
};

TEST(View, LayoutRunsOnceWhenNeededAndOnTheRunLoopInAWindow)
{
    VirtualClockScope clock;
    auto view = makeShared<CountingLayoutView>();
    auto child = View::make();
    view->addSubview(child);
    view->layoutIfNeeded();
    EXPECT_EQ(view->layouts, 1);
    // Nothing has changed since the last pass, so this call must not lay out again.
    view->layoutIfNeeded();
    EXPECT_EQ(view->layouts, 1);
    // A size change marks the view.
    view->setFrame(Rect::make(0, 0, 50, 60));
    view->layoutIfNeeded();
    EXPECT_EQ(view->layouts, 2);
    EXPECT_EQ(child->frame(), Rect::make(0, 0, 50, 60));

    auto window = Window::make(Rect::make(0, 0, 320, 480));
    window->addSubview(view);
    // Two requests before the run loop turns merge into one pass, and nothing calls layoutIfNeeded
    // here: the count goes from 2 to 3 through the run loop alone.
    view->setNeedsLayout();
    view->setNeedsLayout();
    RunLoop::main().runPending();
    EXPECT_EQ(view->layouts, 3);
}

struct RoundButton : View {
    using View::View;
    // Only the inscribed circle takes touches.
    bool pointInside(Point p) const override
    {
        // The point is in the view's own coordinates. In the 100x100 view of the test, (2, 2) lies
        // 48 from the centre on both axes, and 4608 exceeds 50 * 50 = 2500, so the corner misses.
        Point c = bounds().center();
        double r = bounds().size.width / 2;
        return (p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y) <= r * r;
    }
};

TEST(View, HitTestFindsTheDeepestInteractiveView)
{
    auto root = View::make(Rect::make(0, 0, 300, 300));
    auto panel = View::make(Rect::make(100, 100, 100, 100));
    auto round = makeShared<RoundButton>(Rect::make(0, 0, 100, 100));
    auto hiddenTop = View::make(Rect::make(0, 0, 100, 100));
    hiddenTop->setHidden(true);
    root->addSubview(panel);
    panel->addSubview(round);
    panel->addSubview(hiddenTop);

    // (150, 150) is (50, 50) in the panel. hiddenTop was added last and covers round there, so
    // round is found only while hiddenTop is passed over: here for being hidden, below for being
    // nearly transparent and then for taking no interaction.
    EXPECT_EQ(root->hitTest({150, 150}), round);
    // The corner of the round view's square belongs to the panel.
    EXPECT_EQ(root->hitTest({102, 102}), panel);
    EXPECT_EQ(root->hitTest({50, 50}), root);
    EXPECT_EQ(root->hitTest({350, 50}), nullptr);

    hiddenTop->setHidden(false);
    hiddenTop->setAlpha(0.005);
    EXPECT_EQ(root->hitTest({150, 150}), round);
    hiddenTop->setAlpha(1);
    hiddenTop->setUserInteractionEnabled(false);
    EXPECT_EQ(root->hitTest({150, 150}), round);
    hiddenTop->setUserInteractionEnabled(true);
    EXPECT_EQ(root->hitTest({150, 150}), hiddenTop);

    // Subviews outside their superview's bounds are not hit, clipping or not.
    auto outside = View::make(Rect::make(150, 0, 50, 50));
    panel->addSubview(outside);
    // The point is inside the outside view, which spans 250 to 300 across in root, but the panel
    // ends at 200 and so is never searched.
    EXPECT_EQ(root->hitTest({260, 110}), root);
}

TEST(View, ConvertsThroughARotatedSuperview)
{
    auto window = Window::make(Rect::make(0, 0, 320, 480));
    window->setHidden(false);
    // A 100x40 strip centred on (100, 100), turned a quarter clockwise on screen.
    auto strip = View::make(Rect::make(50, 80, 100, 40));
    strip->setTransform(AffineTransform::makeRotation(kPi / 2));
    auto cell = View::make(Rect::make(10, 0, 20, 40));
    window->addSubview(strip);
    strip->addSubview(cell);

    // The strip's top-left corner (0, 0) is 50 left and 20 above its centre; turned
    // clockwise it lies 20 right of and 50 above the centre.
    expectNear(strip->convertPointToView({0, 0}, nullptr), {120, 50});
    // The cell's corner is 40 left of and 20 above the strip's centre; the turn carries it 20
    // right and 40 up, to (120, 60). A null view on the calls around it stands for the window's
    // coordinates.
    expectNear(cell->convertPointToView({0, 0}, window.get()), {120, 60});
    expectNear(window->convertPointToView({120, 60}, cell.get()), {0, 0});
    expectNear(cell->convertPointFromView({120, 60}, nullptr), {0, 0});
    // The opposite corner (20, 40) lands on (80, 80), so the 20x40 cell covers 40x20 in the
    // window.
    expectNear(cell->convertRectToView(cell->bounds(), nullptr), Rect::make(80, 60, 40, 20));

    // Hit testing goes through the same transform.
    EXPECT_EQ(window->hitTest({100, 65}), cell);

    // Between siblings.
    auto other = View::make(Rect::make(100, 50, 10, 10));
    window->addSubview(other);
    // The corner is at (120, 60) in the window and the sibling starts at (100, 50), which leaves
    // (20, 10).
    expectNear(cell->convertPointToView({0, 0}, other.get()), {20, 10});
}

// Only make() (or makeShared) makes a view: one on the stack would fail at shared_from_this.
static_assert(!std::is_default_constructible_v<View>);
static_assert(!std::is_constructible_v<View, Rect>);
static_assert(!std::is_constructible_v<Label, Rect>);
static_assert(!std::is_default_constructible_v<ViewController>);

TEST(View, SizeToFitUsesSizeThatFits)
{
    struct Fixed : View {
        using View::View;
        Size sizeThatFits(Size) const override { return {30, 12}; }
    };
    auto view = makeShared<Fixed>();
    view->setFrame(Rect::make(5, 6, 100, 100));
    view->sizeToFit();
    // Only the size is replaced; the origin (5, 6) stays. The plain view below keeps its size, as
    // the default sizeThatFits asks for no change.
    EXPECT_EQ(view->frame(), Rect::make(5, 6, 30, 12));
    auto plain = View::make(Rect::make(0, 0, 40, 50));
    plain->sizeToFit();
    EXPECT_EQ(plain->frame(), Rect::make(0, 0, 40, 50));
}

} // namespace

TEST(View, AnAnimationGivenARepeatCountRunsThatManyTimesAndStops)
{
    VirtualClockScope clock;
    auto window = Window::make(Rect::make(0, 0, 320, 480));
    const struct {
        double count;
        ViewAnimationOptions options;
        // Three runs of 2 seconds end at 6, so the checks fall just before and just after, at 5.9
        // and 6.1. A negative goneAfter skips the second check, for the animation that never ends.
        double runningAfter, goneAfter; // seconds from the start
    } cases[] = {
        {3, ViewAnimationOptionCurveLinear, 5.9, 6.1},
        {3, ViewAnimationOptionRepeat | ViewAnimationOptionCurveLinear, 5.9, 6.1},
        {0, ViewAnimationOptionRepeat | ViewAnimationOptionCurveLinear, 60, -1}, // for ever
        {-2, ViewAnimationOptionCurveLinear, 1.9, 2.1}, // no count: once
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        auto line = View::make(Rect::make(0, 0, 100, 10));
        window->addSubview(line);
        View::animate(2.0, 0, c.options, [&] {
            // The count applies to the animation block being run, so it is set inside it. The
            // frame must really change as well, or there would be nothing to animate and no key to
            // look for.
            setViewAnimationRepeatCount(c.count);
            line->setFrame(Rect::make(0, 200, 100, 10));
        });
        clock.advance(c.runningAfter);
        EXPECT_FALSE(line->layer()->animationKeys().empty()) << "still running";
        if (c.goneAfter > 0) {
            clock.advance(c.goneAfter - c.runningAfter);
            EXPECT_TRUE(line->layer()->animationKeys().empty()) << "stopped";
        }
        // The endless case is still running at this point and has to be stopped by hand before its
        // view goes.
        line->layer()->removeAllAnimations();
        line->removeFromSuperview();
    }
    // Outside a block nothing changes and nothing breaks.
    setViewAnimationRepeatCount(5);
}
