/*
 * Exercises the free functions that read and write a view's frame, place it on screen, search the
 * view tree by class and empty a view of its subviews. The setters run through one table, each on
 * a fresh view, so no case inherits a frame changed by another. The other tests build small trees
 * by hand and compare the results with sums over the frames in them.
 */
#include "framework/QKUI/Additions/UIView+QKCategory.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

using platform::Point;
using platform::Rect;
using platform::Size;
using platform::View;

namespace {

// One row of the setter table: set changes a view that starts at the common frame, expected is the
// whole frame afterwards, and name labels a failure.
struct SetterCase {
    std::string name;
    std::function<void(const std::shared_ptr<View>&)> set;
    Rect expected;
};

// Every setter keeps the parts of the frame it does not name.
TEST(ViewFrameAccessors, SettersKeepTheOtherCoordinates)
{
    const Rect start = Rect::make(10, 20, 30, 40);
    // Edge and centre setters move the view and leave its size alone: right 100 less width 30
    // gives x 70, and centerX 50 less half the width gives x 35. The width and height setters keep
    // the origin, so the right or bottom edge moves instead.
    const std::vector<SetterCase> cases = {
        {"left", [](auto& v) { setLeft(v, 5); }, Rect::make(5, 20, 30, 40)},
        {"top", [](auto& v) { setTop(v, 7); }, Rect::make(10, 7, 30, 40)},
        {"right", [](auto& v) { setRight(v, 100); }, Rect::make(70, 20, 30, 40)},
        {"bottom", [](auto& v) { setBottom(v, 100); }, Rect::make(10, 60, 30, 40)},
        {"centerX", [](auto& v) { setCenterX(v, 50); }, Rect::make(35, 20, 30, 40)},
        {"centerY", [](auto& v) { setCenterY(v, 50); }, Rect::make(10, 30, 30, 40)},
        {"width", [](auto& v) { setWidth(v, 12); }, Rect::make(10, 20, 12, 40)},
        {"height", [](auto& v) { setHeight(v, 13); }, Rect::make(10, 20, 30, 13)},
        {"origin", [](auto& v) { setOrigin(v, Point::make(-1, -2)); }, Rect::make(-1, -2, 30, 40)},
        {"size", [](auto& v) { setSize(v, Size::make(3, 4)); }, Rect::make(10, 20, 3, 4)},
    };
    for (const auto& c : cases) {
        auto view = View::make(start);
        c.set(view);
        EXPECT_EQ(view->frame(), c.expected) << c.name;
    }
}

TEST(ViewFrameAccessors, ReadersAndNullViews)
{
    // A Label stands in for the view here, so the readers are also shown to accept a pointer to a
    // derived class.
    auto label = platform::Label::make(Rect::make(10, 20, 30, 40));
    EXPECT_EQ(left(label), 10);
    EXPECT_EQ(top(label), 20);
    EXPECT_EQ(right(label), 40);
    EXPECT_EQ(bottom(label), 60);
    EXPECT_EQ(centerX(label), 25);
    EXPECT_EQ(centerY(label), 40);
    EXPECT_EQ(width(label), 30);
    EXPECT_EQ(height(label), 40);
    EXPECT_EQ(origin(label), Point::make(10, 20));
    EXPECT_EQ(size(label), Size::make(30, 40));

    // For a null view the readers give zero values and the setters do nothing, so callers need no
    // check of their own.
    std::shared_ptr<View> none;
    EXPECT_EQ(left(none), 0);
    EXPECT_EQ(bottom(none), 0);
    EXPECT_EQ(centerY(none), 0);
    EXPECT_EQ(size(none), Size::zero());
    EXPECT_EQ(screenFrame(none), Rect::zero());
    setRight(none, 5); // nothing happens
    removeAllSubviews(none);
}

TEST(ViewScreenPositions, SumsUpTheTreeLessScrollOffsets)
{
    // The three origins add up to x 1 + 10 + 5 = 16 and y 2 + 20 + 300 = 322; the scroll offset of
    // 150 is the only thing that separates the two families of functions below.
    auto root = View::make(Rect::make(1, 2, 320, 480));
    auto scroll = platform::makeShared<platform::ScrollView>(Rect::make(10, 20, 300, 400));
    scroll->setContentSize(Size::make(300, 2000));
    scroll->setContentOffset(Point::make(0, 150));
    auto cell = View::make(Rect::make(5, 300, 100, 50));
    root->addSubview(scroll);
    scroll->addSubview(cell);

    // The ttScreen pair ignores scrolling and gives 322, while the screenView pair takes the
    // offset off: 322 - 150 = 172.
    EXPECT_EQ(ttScreenX(cell), 16);
    EXPECT_EQ(ttScreenY(cell), 322);
    EXPECT_EQ(screenViewX(cell), 16);
    EXPECT_EQ(screenViewY(cell), 172);
    EXPECT_EQ(screenFrame(cell), Rect::make(16, 172, 100, 50));
    // The scroll view's own offset counts too.
    EXPECT_EQ(screenViewY(scroll), 22 - 150);

    // The sum stops before the reference view's own origin, hence 300 against the scroll view and
    // 300 + 20 against the root. Scrolling is not counted.
    EXPECT_EQ(offsetFromView(cell, scroll), Point::make(5, 300));
    EXPECT_EQ(offsetFromView(cell, root), Point::make(15, 320));
    EXPECT_EQ(offsetFromView(cell, cell), Point::zero());
    auto stranger = View::make(Rect::make(50, 50, 10, 10));
    // A view that is no ancestor never ends the climb, so the result is the full sum up to the
    // root, 16 and 322.
    EXPECT_EQ(offsetFromView(cell, stranger), Point::make(16, 322));
}

TEST(ViewClassSearches, SelfFirstThenDepthFirstInOrder)
{
    auto root = platform::Label::make();
    auto branch = View::make();
    auto deep = platform::Label::make();
    auto later = platform::Label::make();
    root->addSubview(branch);
    branch->addSubview(deep);
    root->addSubview(later);

    EXPECT_EQ(descendantOrSelfWithClass<platform::Label>(root), root);
    // The branch is no Label itself, so the search goes down to its child.
    EXPECT_EQ(descendantOrSelfWithClass<platform::Label>(branch), deep);
    EXPECT_EQ(descendantOrSelfWithClass<platform::ScrollView>(root), nullptr);
    // The match is by type including base classes: a Label is also a View, so the search ends at
    // the start.
    EXPECT_EQ(descendantOrSelfWithClass<View>(deep), deep);

    EXPECT_EQ(ancestorOrSelfWithClass<platform::Label>(deep), deep);
    EXPECT_EQ(ancestorOrSelfWithClass<platform::Label>(branch), root);
    EXPECT_EQ(ancestorOrSelfWithClass<platform::ScrollView>(deep), nullptr);
    EXPECT_EQ(ancestorOrSelfWithClass<platform::Label>(nullptr), nullptr);
}

// Notes each subview about to be removed. The removed pointer must be set before a subview goes,
// as the override uses it without a check.
class RemovalRecorder : public View {
public:
    using View::View;
    std::vector<View*>* removed = nullptr;
    void willRemoveSubview(View* subview) override { removed->push_back(subview); }
};

TEST(ViewRemoveAllSubviews, RemovesFromTheLast)
{
    std::vector<View*> removed;
    auto parent = platform::makeShared<RemovalRecorder>();
    parent->removed = &removed;
    // These owners keep the views alive after the parent lets go, so the addresses recorded can
    // still be compared.
    auto a = View::make(), b = View::make(), c = View::make();
    parent->addSubview(a);
    parent->addSubview(b);
    parent->addSubview(c);
    removeAllSubviews(parent);
    EXPECT_TRUE(parent->subviews().empty());
    EXPECT_EQ(removed, (std::vector<View*> {c.get(), b.get(), a.get()}));
    EXPECT_EQ(a->superview(), nullptr);
}

} // namespace
