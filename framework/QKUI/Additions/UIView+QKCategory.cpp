/*
 * Reads and changes a view's place and size through its frame or centre, and adds up positions
 * along the superview chain. The setters share editFrame and editCenter, which hold the null
 * check, read the current value, let a lambda change part of it and write it back. The sums follow
 * superviewPointer() until it is null, so a null view gives zero without a check of its own.
 */
#include "framework/QKUI/Additions/UIView+QKCategory.h"

#include "platform/ui/ScrollView.h"

using platform::Point;
using platform::Rect;
using platform::Size;
using platform::View;

namespace {

// The edit works on a local copy, so setFrame is called once with the finished frame, and the
// fields the edit leaves alone go back as they were read.
template <typename Edit> void editFrame(View* view, Edit&& edit)
{
    if (!view) return;
    Rect frame = view->frame();
    edit(frame);
    view->setFrame(frame);
}

template <typename Edit> void editCenter(View* view, Edit&& edit)
{
    if (!view) return;
    Point center = view->center();
    edit(center);
    view->setCenter(center);
}

// What a scroll view has scrolled by; nothing for other views.
Point contentOffsetOf(const View* view)
{
    // The cast gives null for a null view as well, so both cases end at the zero point.
    const auto* scrollView = dynamic_cast<const platform::ScrollView*>(view);
    return scrollView ? scrollView->contentOffset() : Point::zero();
}

} // namespace

double left(const View* view)
{
    return view ? view->frame().origin.x : 0;
}

double top(const View* view)
{
    return view ? view->frame().origin.y : 0;
}

double right(const View* view)
{
    return view ? view->frame().origin.x + view->frame().size.width : 0;
}

double bottom(const View* view)
{
    return view ? view->frame().origin.y + view->frame().size.height : 0;
}

double centerX(const View* view)
{
    return view ? view->center().x : 0;
}

double centerY(const View* view)
{
    return view ? view->center().y : 0;
}

double width(const View* view)
{
    return view ? view->frame().size.width : 0;
}

double height(const View* view)
{
    return view ? view->frame().size.height : 0;
}

Point origin(const View* view)
{
    return view ? view->frame().origin : Point::zero();
}

Size size(const View* view)
{
    return view ? view->frame().size : Size::zero();
}

void setLeft(View* view, double x)
{
    editFrame(view, [x](Rect& frame) { frame.origin.x = x; });
}

void setTop(View* view, double y)
{
    editFrame(view, [y](Rect& frame) { frame.origin.y = y; });
}

void setRight(View* view, double right)
{
    // With width 30, a right edge of 100 puts x at 70. The width is read now, so a later setWidth
    // moves the right edge away again.
    editFrame(view, [right](Rect& frame) { frame.origin.x = right - frame.size.width; });
}

void setBottom(View* view, double bottom)
{
    editFrame(view, [bottom](Rect& frame) { frame.origin.y = bottom - frame.size.height; });
}

void setCenterX(View* view, double centerX)
{
    editCenter(view, [centerX](Point& center) { center.x = centerX; });
}

void setCenterY(View* view, double centerY)
{
    editCenter(view, [centerY](Point& center) { center.y = centerY; });
}

void setWidth(View* view, double width)
{
    // x stays put: at x 70, going from width 30 to 50 moves the right edge from 100 to 120.
    editFrame(view, [width](Rect& frame) { frame.size.width = width; });
}

void setHeight(View* view, double height)
{
    editFrame(view, [height](Rect& frame) { frame.size.height = height; });
}

void setOrigin(View* view, Point origin)
{
    editFrame(view, [origin](Rect& frame) { frame.origin = origin; });
}

void setSize(View* view, Size size)
{
    editFrame(view, [size](Rect& frame) { frame.size = size; });
}

double ttScreenX(const View* view)
{
    double x = 0;
    for (const View* v = view; v; v = v->superviewPointer())
        x += left(v);
    return x;
}

double ttScreenY(const View* view)
{
    double y = 0;
    for (const View* v = view; v; v = v->superviewPointer())
        y += top(v);
    return y;
}

double screenViewX(const View* view)
{
    double x = 0;
    // A view at x 20 inside a scroll view at x 10 that has scrolled by 5 gives 20 + (10 - 5) = 25,
    // where ttScreenX gives 30.
    for (const View* v = view; v; v = v->superviewPointer())
        x += left(v) - contentOffsetOf(v).x;
    return x;
}

double screenViewY(const View* view)
{
    double y = 0;
    for (const View* v = view; v; v = v->superviewPointer())
        y += top(v) - contentOffsetOf(v).y;
    return y;
}

Rect screenFrame(const View* view)
{
    return Rect::make(screenViewX(view), screenViewY(view), width(view), height(view));
}

Point offsetFromView(const View* view, const View* other)
{
    Point offset;
    // Scroll offsets are not taken off here. A null `other` is never met, so the walk runs to the
    // root and gives the same sums as ttScreenX and ttScreenY.
    for (const View* v = view; v && v != other; v = v->superviewPointer()) {
        offset.x += left(v);
        offset.y += top(v);
    }
    return offset;
}

void removeAllSubviews(View* view)
{
    if (!view) return;
    while (!view->subviews().empty()) {
        // The list is fetched again each round because removal changes it. Comparing the count
        // before and after ends the loop when a round has not shortened the list, which would
        // otherwise repeat forever; subviews can then remain.
        const size_t count = view->subviews().size();
        view->subviews().back()->removeFromSuperview();
        if (view->subviews().size() >= count) break; // a subview that refuses to leave
    }
}
