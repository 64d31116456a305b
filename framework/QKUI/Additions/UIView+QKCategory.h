#pragma once

#include <memory>

#include "platform/foundation/Geometry.h"
#include "platform/ui/View.h"

// Layout helpers over a view's frame and the view tree (main thread), as global free
// functions. Every reader answers 0 (or the zero point, size or rectangle) for a null
// view and every setter does nothing for one; each setter keeps the rest of the frame
// (or of the centre). The shared_ptr overloads take views of any class.

double left(const platform::View* view); // frame x
double top(const platform::View* view); // frame y
double right(const platform::View* view); // frame x + width
double bottom(const platform::View* view); // frame y + height
double centerX(const platform::View* view);
double centerY(const platform::View* view);
double width(const platform::View* view);
double height(const platform::View* view);
platform::Point origin(const platform::View* view);
platform::Size size(const platform::View* view);

void setLeft(platform::View* view, double x);
void setTop(platform::View* view, double y);
// Moves the view so that its right edge lands on `right` (x = right - width).
void setRight(platform::View* view, double right);
// Moves the view so that its bottom edge lands on `bottom` (y = bottom - height).
void setBottom(platform::View* view, double bottom);
void setCenterX(platform::View* view, double centerX);
void setCenterY(platform::View* view, double centerY);
void setWidth(platform::View* view, double width);
void setHeight(platform::View* view, double height);
void setOrigin(platform::View* view, platform::Point origin);
void setSize(platform::View* view, platform::Size size);

// The sums of left (top) of the view and of every superview up to the root.
double ttScreenX(const platform::View* view);
double ttScreenY(const platform::View* view);
// The same sums less the content offset of every scroll view on the way, the view itself
// included: where the view is seen once the scroll views around it have scrolled.
double screenViewX(const platform::View* view);
double screenViewY(const platform::View* view);
// (screenViewX, screenViewY, width, height).
platform::Rect screenFrame(const platform::View* view);
// The sums of left and top from the view up to, not including, `other` (up to the root
// when `other` is not an ancestor); the zero point when the view is `other`.
platform::Point offsetFromView(const platform::View* view, const platform::View* other);

// Removes the last subview again and again until there is none.
void removeAllSubviews(platform::View* view);

// The view itself when it is a T (or a subclass), otherwise the first T of a depth-first
// search through the subviews in their order; null when there is none.
template <typename T>
std::shared_ptr<T> descendantOrSelfWithClass(const std::shared_ptr<platform::View>& view)
{
    if (!view) return nullptr;
    if (auto match = std::dynamic_pointer_cast<T>(view)) return match;
    for (const auto& subview : view->subviews()) {
        if (auto match = descendantOrSelfWithClass<T>(subview)) return match;
    }
    return nullptr;
}

// The view itself or its nearest superview that is a T; null when there is none.
template <typename T> std::shared_ptr<T> ancestorOrSelfWithClass(const std::shared_ptr<platform::View>& view)
{
    for (auto up = view; up; up = up->superview()) {
        if (auto match = std::dynamic_pointer_cast<T>(up)) return match;
    }
    return nullptr;
}

// Overloads for views held by shared_ptr.
template <typename V> double left(const std::shared_ptr<V>& v)
{
    return left(static_cast<const platform::View*>(v.get()));
}
template <typename V> double top(const std::shared_ptr<V>& v)
{
    return top(static_cast<const platform::View*>(v.get()));
}
template <typename V> double right(const std::shared_ptr<V>& v)
{
    return right(static_cast<const platform::View*>(v.get()));
}
template <typename V> double bottom(const std::shared_ptr<V>& v)
{
    return bottom(static_cast<const platform::View*>(v.get()));
}
template <typename V> double centerX(const std::shared_ptr<V>& v)
{
    return centerX(static_cast<const platform::View*>(v.get()));
}
template <typename V> double centerY(const std::shared_ptr<V>& v)
{
    return centerY(static_cast<const platform::View*>(v.get()));
}
template <typename V> double width(const std::shared_ptr<V>& v)
{
    return width(static_cast<const platform::View*>(v.get()));
}
template <typename V> double height(const std::shared_ptr<V>& v)
{
    return height(static_cast<const platform::View*>(v.get()));
}
template <typename V> platform::Point origin(const std::shared_ptr<V>& v)
{
    return origin(static_cast<const platform::View*>(v.get()));
}
template <typename V> platform::Size size(const std::shared_ptr<V>& v)
{
    return size(static_cast<const platform::View*>(v.get()));
}
template <typename V> void setLeft(const std::shared_ptr<V>& v, double x)
{
    setLeft(static_cast<platform::View*>(v.get()), x);
}
template <typename V> void setTop(const std::shared_ptr<V>& v, double y)
{
    setTop(static_cast<platform::View*>(v.get()), y);
}
template <typename V> void setRight(const std::shared_ptr<V>& v, double r)
{
    setRight(static_cast<platform::View*>(v.get()), r);
}
template <typename V> void setBottom(const std::shared_ptr<V>& v, double b)
{
    setBottom(static_cast<platform::View*>(v.get()), b);
}
template <typename V> void setCenterX(const std::shared_ptr<V>& v, double x)
{
    setCenterX(static_cast<platform::View*>(v.get()), x);
}
template <typename V> void setCenterY(const std::shared_ptr<V>& v, double y)
{
    setCenterY(static_cast<platform::View*>(v.get()), y);
}
template <typename V> void setWidth(const std::shared_ptr<V>& v, double w)
{
    setWidth(static_cast<platform::View*>(v.get()), w);
}
template <typename V> void setHeight(const std::shared_ptr<V>& v, double h)
{
    setHeight(static_cast<platform::View*>(v.get()), h);
}
template <typename V> void setOrigin(const std::shared_ptr<V>& v, platform::Point p)
{
    setOrigin(static_cast<platform::View*>(v.get()), p);
}
template <typename V> void setSize(const std::shared_ptr<V>& v, platform::Size s)
{
    setSize(static_cast<platform::View*>(v.get()), s);
}
template <typename V> double ttScreenX(const std::shared_ptr<V>& v)
{
    return ttScreenX(static_cast<const platform::View*>(v.get()));
}
template <typename V> double ttScreenY(const std::shared_ptr<V>& v)
{
    return ttScreenY(static_cast<const platform::View*>(v.get()));
}
template <typename V> double screenViewX(const std::shared_ptr<V>& v)
{
    return screenViewX(static_cast<const platform::View*>(v.get()));
}
template <typename V> double screenViewY(const std::shared_ptr<V>& v)
{
    return screenViewY(static_cast<const platform::View*>(v.get()));
}
template <typename V> platform::Rect screenFrame(const std::shared_ptr<V>& v)
{
    return screenFrame(static_cast<const platform::View*>(v.get()));
}
template <typename V, typename W>
platform::Point offsetFromView(const std::shared_ptr<V>& v, const std::shared_ptr<W>& other)
{
    return offsetFromView(
        static_cast<const platform::View*>(v.get()), static_cast<const platform::View*>(other.get()));
}
template <typename V> void removeAllSubviews(const std::shared_ptr<V>& v)
{
    removeAllSubviews(static_cast<platform::View*>(v.get()));
}
