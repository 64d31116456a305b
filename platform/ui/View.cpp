/*
 * Maintains the view tree, its layout, hit testing, coordinate conversion and block animations on
 * top of one backing layer per view. Parents own their subviews through shared pointers, while
 * superview_ and window_ are raw pointers that the tree methods must keep correct. Changes to the
 * order of subviews are mirrored in the sublayers, so what is drawn on top is also hit first. A
 * size change resizes the subviews and marks layout, which layoutIfNeeded() later carries out from
 * the top down.
 */
#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/foundation/Assert.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/TransitionAnimation.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace platform {

std::shared_ptr<View> View::make(const Rect& frame)
{
    return makeShared<View>(frame);
}

View::View(MakeKey)
    : layer_(detail::takeNextBackingLayer())
{
    // A raw pointer back to the view; the destructor clears it, as the layer can outlive the view.
    layer_->owningView_ = this;
}

View::View(MakeKey key, const Rect& frame)
    : View(key)
{
    // A view being made is never animated into place.
    layer_->model_.setFrame(frame);
}

View::~View()
{
    // Subviews held elsewhere live on, so their raw pointers to this view and its window must go.
    // The same holds for the recognizers below.
    for (auto& sub : subviews_) {
        sub->superview_ = nullptr;
        sub->setWindowRecursively(nullptr);
    }
    for (auto& recognizer : recognizers_)
        recognizer->setView(nullptr);
    layer_->owningView_ = nullptr;
}

// Geometry.

void View::setFrame(const Rect& frame)
{
    Size old = bounds().size;
    layer_->setFrame(frame);
    // Moving a view without changing its size neither resizes subviews nor asks for layout.
    if (bounds().size != old) boundsSizeChanged(old);
}

void View::setBounds(const Rect& bounds)
{
    Size old = this->bounds().size;
    layer_->setBounds(bounds);
    if (this->bounds().size != old) boundsSizeChanged(old);
}

void View::boundsSizeChanged(Size oldSize)
{
    if (autoresizesSubviews_) {
        // A copy keeps the loop valid should a subview's resize change the list.
        auto subviews = subviews_;
        for (auto& sub : subviews)
            sub->resizeWithOldSuperviewSize(oldSize);
    }
    setNeedsLayout();
}

namespace {
// Shares delta among the flexible parts of one axis in proportion to their sizes
// (evenly when they are all zero); returns the change of the leading margin and size.
std::pair<double, double> distribute(
    double delta, double lead, double size, double trail, bool flexLead, bool flexSize, bool flexTrail)
{
    int count = int(flexLead) + int(flexSize) + int(flexTrail);
    // With nothing flexible the lead and size stay, and the whole change falls to the trailing
    // side.
    if (count == 0 || delta == 0) return {0, 0};
    double total = (flexLead ? std::max(lead, 0.0) : 0) + (flexSize ? std::max(size, 0.0) : 0)
        + (flexTrail ? std::max(trail, 0.0) : 0);
    auto share = [&](bool flexible, double part) {
        if (!flexible) return 0.0;
        if (total <= 0) return delta / count;
        // With a lead of 20, a size of 60, a trail of 20 and both margins flexible, a growth of 50
        // is shared over 40: the lead gains 50 * 20 / 40 = 25 and the size gains nothing, so the
        // view stays centred.
        return delta * std::max(part, 0.0) / total;
    };
    return {share(flexLead, lead), share(flexSize, size)};
}
} // namespace

void View::resizeWithOldSuperviewSize(Size oldSize)
{
    if (!superview_ || autoresizingMask_ == AutoresizingNone) return;
    // The superview already has its new size here; the old one is passed in because the trailing
    // margins can only be worked out from it.
    Size newSize = superview_->bounds().size;
    Rect f = frame();
    unsigned m = autoresizingMask_;
    auto [dx, dw] = distribute(newSize.width - oldSize.width, f.origin.x, f.size.width,
        oldSize.width - f.origin.x - f.size.width, m & AutoresizingFlexibleLeftMargin,
        m & AutoresizingFlexibleWidth, m & AutoresizingFlexibleRightMargin);
    auto [dy, dh] = distribute(newSize.height - oldSize.height, f.origin.y, f.size.height,
        oldSize.height - f.origin.y - f.size.height, m & AutoresizingFlexibleTopMargin,
        m & AutoresizingFlexibleHeight, m & AutoresizingFlexibleBottomMargin);
    if (dx == 0 && dw == 0 && dy == 0 && dh == 0) return;
    // A shrinking superview can take a view down to zero size but not below.
    setFrame(Rect::make(f.origin.x + dx, f.origin.y + dy, std::max(0.0, f.size.width + dw),
        std::max(0.0, f.size.height + dh)));
}

// Look.

void View::setHidden(bool hidden)
{
    layer_->setHidden(hidden);
}

void View::setContentMode(ContentMode mode)
{
    contentMode_ = mode;
    layer_->setContentsGravity(mode);
}

std::shared_ptr<View> View::viewWithTag(int tag)
{
    // The view itself comes first, then its subviews depth first, so with duplicate tags the first
    // in that order is returned.
    if (tag_ == tag) return std::static_pointer_cast<View>(shared_from_this());
    for (auto& sub : subviews_) {
        if (auto found = sub->viewWithTag(tag)) return found;
    }
    return nullptr;
}

// The tree.

std::shared_ptr<View> View::superview() const
{
    if (!superview_) return nullptr;
    // Locking the weak pointer gives null, not a dangling pointer, when the superview is already
    // being destroyed.
    return std::static_pointer_cast<View>(superview_->weak_from_this().lock());
}

void View::addSubview(const std::shared_ptr<View>& view)
{
    insertSubviewAtIndex(view, subviews_.size());
}

void View::insertSubviewAt(const std::shared_ptr<View>& view, size_t index)
{
    insertSubviewAtIndex(view, index);
}

void View::insertSubviewAbove(const std::shared_ptr<View>& view, const View* sibling)
{
    assertMainThread();
    if (!view) return;
    // Holds the view alive while its entry is out of the list.
    auto keep = view;
    auto position = [&] {
        auto it = std::find_if(
            subviews_.begin(), subviews_.end(), [&](const ViewPtr& sub) { return sub.get() == sibling; });
        // An unknown sibling puts the view on top.
        return it == subviews_.end() ? subviews_.size() : static_cast<size_t>(it - subviews_.begin()) + 1;
    };
    // The position is looked up after the erase, because that shifts the indexes: moving A above C
    // in A, B, C leaves B, C, then gives position 2 and the order B, C, A. A view placed above
    // itself takes the path below and keeps its place.
    if (view->superview_ == this && view.get() != sibling) {
        subviews_.erase(std::find(subviews_.begin(), subviews_.end(), view));
        subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(position()), view);
        placeLayerOf(view.get());
        return;
    }
    insertSubviewAtIndex(view, position());
}

void View::insertSubviewBelow(const std::shared_ptr<View>& view, const View* sibling)
{
    assertMainThread();
    if (!view) return;
    auto keep = view;
    auto position = [&] {
        auto it = std::find_if(
            subviews_.begin(), subviews_.end(), [&](const ViewPtr& sub) { return sub.get() == sibling; });
        // An unknown sibling puts the view at the back, the opposite of insertSubviewAbove().
        return it == subviews_.end() ? size_t {0} : static_cast<size_t>(it - subviews_.begin());
    };
    if (view->superview_ == this && view.get() != sibling) {
        subviews_.erase(std::find(subviews_.begin(), subviews_.end(), view));
        subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(position()), view);
        placeLayerOf(view.get());
        return;
    }
    insertSubviewAtIndex(view, position());
}

// Adding a view from outside ends up here whichever method was called. The order of steps is what
// the hooks rely on: the will-hooks run before the list changes, the did-hooks once superview,
// layer and window are all set.
void View::insertSubviewAtIndex(const std::shared_ptr<View>& view, size_t index)
{
    assertMainThread();
    if (!view || view.get() == this) return;
    // Climbs from this view to the root, as an ancestor cannot become a subview.
    for (View* up = superview_; up; up = up->superview_) {
        if (up == view.get()) return; // would make a cycle
    }
    auto keep = view;
    if (view->superview_ == this) {
        // Only the order changes.
        auto it = std::find(subviews_.begin(), subviews_.end(), view);
        size_t old = static_cast<size_t>(it - subviews_.begin());
        subviews_.erase(it);
        // The index refers to the list before the erase. Moving A to 2 in A, B, C turns it into 1
        // and gives B, A, C: A lands just before C, which was at 2.
        if (index > old) --index;
        index = std::min(index, subviews_.size());
        subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
        placeLayerOf(view.get());
        return;
    }
    view->willMoveToSuperview(this);
    // The window is left alone while leaving the old parent. A move within one window therefore
    // sends no window hooks and does not make the view resign as first responder.
    if (View* old = view->superview_) {
        old->willRemoveSubview(view.get());
        old->subviews_.erase(std::find(old->subviews_.begin(), old->subviews_.end(), view));
        view->layer_->removeFromSuperlayer();
        view->superview_ = nullptr;
    }
    // An index past the end means the top.
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
    view->superview_ = this;
    placeLayerOf(view.get());
    // Runs after superview_ is set, so the window hooks already see the new parent.
    if (view->window_ != window_) view->setWindowRecursively(window_);
    view->didMoveToSuperview();
    didAddSubview(view.get());
    view->setNeedsLayout();
    setNeedsLayout();
}

void View::placeLayerOf(View* view)
{
    // Looked for from the end, where a view just added is: from the front, adding many
    // views one after another took time that grew with the square of their number.
    auto it = std::find_if(
        subviews_.rbegin(), subviews_.rend(), [&](const ViewPtr& sub) { return sub.get() == view; });
    if (it == subviews_.rend()) return;
    // The last subview's layer goes on top of every sublayer; any other goes just below
    // the next subview's.
    size_t i = static_cast<size_t>(subviews_.rend() - it) - 1;
    // For the last of three subviews rend() - it is 3, so i is 2 and the layer goes on top.
    if (i + 1 < subviews_.size())
        layer_->insertSublayerBelow(view->layer_, subviews_[i + 1]->layer_.get());
    else
        layer_->addSublayer(view->layer_);
}

void View::exchangeSubviewAt(size_t index1, size_t index2)
{
    assertMainThread();
    if (index1 >= subviews_.size() || index2 >= subviews_.size() || index1 == index2) return;
    std::swap(subviews_[index1], subviews_[index2]);
    // The two layers swap places directly, so sublayers that belong to no view stay where they
    // are.
    auto& layers = layer_->sublayers_;
    auto a = std::find(layers.begin(), layers.end(), subviews_[index1]->layer_);
    auto b = std::find(layers.begin(), layers.end(), subviews_[index2]->layer_);
    if (a != layers.end() && b != layers.end()) std::iter_swap(a, b);
}

void View::bringSubviewToFront(const View* view)
{
    assertMainThread();
    auto it = std::find_if(
        subviews_.begin(), subviews_.end(), [&](const ViewPtr& sub) { return sub.get() == view; });
    if (it == subviews_.end()) return;
    // Copied first, because the erase invalidates the iterator and drops the list's reference.
    auto keep = *it;
    subviews_.erase(it);
    subviews_.push_back(keep);
    layer_->addSublayer(keep->layer_);
}

void View::sendSubviewToBack(const View* view)
{
    assertMainThread();
    auto it = std::find_if(
        subviews_.begin(), subviews_.end(), [&](const ViewPtr& sub) { return sub.get() == view; });
    if (it == subviews_.end()) return;
    auto keep = *it;
    subviews_.erase(it);
    subviews_.insert(subviews_.begin(), keep);
    // Index 0 puts the layer beneath every sublayer, including those that belong to no view.
    layer_->insertSublayerAt(keep->layer_, 0);
}

void View::removeFromSuperview()
{
    assertMainThread();
    View* old = superview_;
    if (!old) return;
    // The superview may hold the last reference; without this one the view could be destroyed
    // halfway through.
    auto keep = std::static_pointer_cast<View>(shared_from_this());
    willMoveToSuperview(nullptr);
    // Called while the view is still in the list, so the old parent can still find it.
    old->willRemoveSubview(this);
    old->subviews_.erase(std::find(old->subviews_.begin(), old->subviews_.end(), keep));
    layer_->removeFromSuperlayer();
    superview_ = nullptr;
    if (window_) setWindowRecursively(nullptr);
    didMoveToSuperview();
}

bool View::isDescendantOfView(const View* view) const
{
    // The walk starts at the view itself, so a view counts as its own descendant; null gives
    // false.
    for (const View* v = this; v; v = v->superview_) {
        if (v == view) return true;
    }
    return false;
}

void View::setWindowRecursively(Window* window)
{
    // Stops the whole branch, relying on subviews having the same window as their parent.
    if (window_ == window) return;
    willMoveToWindow(window);
    // Resigns while window_ still points to the window being left.
    if (!window && isFirstResponder()) resignFirstResponder();
    window_ = window;
    auto subviews = subviews_;
    for (auto& sub : subviews)
        sub->setWindowRecursively(window);
    didMoveToWindow();
    // Layout requested while the view had no window could not be scheduled, so it is passed on
    // now.
    if (window && needsLayout_) window->scheduleLayout();
}

void View::willMoveToSuperview(View*) { }
void View::didMoveToSuperview() { }
void View::willMoveToWindow(Window*) { }
void View::didMoveToWindow() { }
void View::didAddSubview(View*) { }
void View::willRemoveSubview(View*) { }

// Layout.

void View::setNeedsLayout()
{
    // The flag is kept even without a window; setWindowRecursively() picks it up later.
    needsLayout_ = true;
    if (window_) window_->scheduleLayout();
}

void View::layoutIfNeeded()
{
    // Layout code may remove this view from its parent, and this reference keeps it alive until
    // the end.
    auto keep = weak_from_this().lock();
    if (needsLayout_) {
        // Cleared before the layout runs, so that a request made during it stays for the next
        // pass.
        needsLayout_ = false;
        // A controller's root view tells its controller around its own layout.
        auto controller = std::dynamic_pointer_cast<ViewController>(owningResponder());
        // The owner counts only if this is its root view. Asking isViewLoaded() first means view()
        // is called only on a loaded controller.
        if (controller && controller->isViewLoaded() && controller->view().get() != this) controller.reset();
        if (controller) controller->viewWillLayoutSubviews();
        layoutSubviews();
        if (controller) controller->viewDidLayoutSubviews();
    }
    // Copied after the layout, so subviews added by it are laid out too. They are visited even
    // when this view needed nothing, since a subview's request does not mark its parents.
    auto subviews = subviews_;
    for (auto& sub : subviews)
        sub->layoutIfNeeded();
}

Size View::sizeThatFits(Size) const
{
    // By default the current size fits, so sizeToFit() changes nothing unless a subclass answers
    // otherwise.
    return bounds().size;
}

void View::sizeToFit()
{
    Size size = sizeThatFits(bounds().size);
    Rect f = frame();
    setFrame(Rect::make(f.origin.x, f.origin.y, size.width, size.height));
}

void View::drawRect(Canvas&, const Rect&) { }

// Events.

std::shared_ptr<View> View::hitTest(Point point)
{
    // Any of these takes the whole branch out of hit testing, subviews included.
    if (isHidden() || !userInteractionEnabled_ || alpha() < 0.01) return nullptr;
    // Subviews are not asked about points outside this view, even where they stick out of it.
    if (!pointInside(point)) return nullptr;
    auto subviews = subviews_;
    // Goes from the last subview to the first, because the last is drawn on top.
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
        Point inner = (*it)->layer_->model().convertFromSuperlayer(point);
        if (auto hit = (*it)->hitTest(inner)) return hit;
    }
    return std::static_pointer_cast<View>(shared_from_this());
}

bool View::pointInside(Point point) const
{
    return bounds().contains(point);
}

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer)
{
    if (!recognizer) return;
    // A recognizer belongs to one view at a time, so adding it here takes it from its former view;
    // adding it twice does nothing.
    if (View* old = recognizer->viewPointer()) {
        if (old == this) return;
        old->removeGestureRecognizer(recognizer.get());
    }
    recognizers_.push_back(recognizer);
    recognizer->setView(this);
}

void View::removeGestureRecognizer(const GestureRecognizer* recognizer)
{
    auto it = std::find_if(recognizers_.begin(), recognizers_.end(),
        [&](const std::shared_ptr<GestureRecognizer>& r) { return r.get() == recognizer; });
    if (it == recognizers_.end()) return;
    // Keeps the recognizer alive past the erase, for the setView() call.
    auto keep = *it;
    recognizers_.erase(it);
    keep->setView(nullptr);
}

std::shared_ptr<Responder> View::nextResponder() const
{
    // For a view with an owner, such as a controller's root view, events go to the owner before
    // the superview.
    if (auto owner = owningResponder_.lock()) return owner;
    return superview();
}

// Coordinates.

Point View::convertPointToView(Point point, const View* view) const
{
    // Null stands for the view's window. If there is no window either, the layer receives null as
    // its target.
    const View* target = view ? view : window_;
    if (target == this) return point;
    return layer_->convertPointTo(point, target ? target->layer_.get() : nullptr);
}

Point View::convertPointFromView(Point point, const View* view) const
{
    const View* source = view ? view : window_;
    if (source == this) return point;
    return layer_->convertPointFrom(point, source ? source->layer_.get() : nullptr);
}

namespace {
template <typename Map> Rect mapRect(const Rect& rect, Map map)
{
    if (rect.isNull()) return rect;
    // All four corners are mapped because a rotated rect no longer lines up with the axes; the
    // result is the box around them. Turned by 90 degrees, a 10 by 20 rect becomes 20 by 10.
    Point corners[4] = {map(Point {rect.minX(), rect.minY()}), map(Point {rect.maxX(), rect.minY()}),
        map(Point {rect.minX(), rect.maxY()}), map(Point {rect.maxX(), rect.maxY()})};
    double x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Point& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::make(x0, y0, x1 - x0, y1 - y0);
}
} // namespace

Rect View::convertRectToView(const Rect& rect, const View* view) const
{
    return mapRect(rect, [&](Point p) { return convertPointToView(p, view); });
}

Rect View::convertRectFromView(const Rect& rect, const View* view) const
{
    return mapRect(rect, [&](Point p) { return convertPointFromView(p, view); });
}

// Animations.

void View::animate(double duration, double delay, ViewAnimationOptions options,
    const std::function<void()>& animations, Completion completion)
{
    auto group = std::make_shared<AnimationCompletionGroup>(std::move(completion));
    // While this entry is on the stack, the changes made by the block are animated with these
    // settings and counted in the group.
    detail::pushViewAnimation({std::max(0.0, duration), std::max(0.0, delay), options, group});
    if (animations) animations();
    detail::popViewAnimation();
    // Sealed only after the block has run, since until then more animations may join.
    group->seal();
}

void View::animate(double duration, const std::function<void()>& animations, Completion completion)
{
    animate(duration, 0, ViewAnimationOptionNone, animations, std::move(completion));
}

void View::animateWithSpring(double duration, double delay, double, double, ViewAnimationOptions options,
    const std::function<void()>& animations, Completion completion)
{
    // Clears the four curve bits before ease-out is set, as combining it with the caller's curve
    // would give a mixed value. The two unnamed spring parameters have no effect.
    auto curveless = static_cast<ViewAnimationOptions>(options & ~(0xfu << 16));
    animate(duration, delay, curveless | ViewAnimationOptionCurveEaseOut, animations, std::move(completion));
}

void View::transition(const std::shared_ptr<View>& view, double duration, ViewAnimationOptions options,
    const std::function<void()>& animations, Completion completion)
{
    // The changes apply at once; what is animated is the single transition added to the layer
    // below.
    performWithoutAnimation(animations);
    auto group = std::make_shared<AnimationCompletionGroup>(std::move(completion));
    // Without a view the changes and the completion still happen, only with no transition.
    if (view) {
        std::string type = TransitionFade, subtype;
        // The kind sits in bits 20 to 23; values without a case, such as 0 and 5, fade.
        switch ((options >> 20) & 0xf) {
        case 1:
            type = "oglFlip", subtype = TransitionFromLeft;
            break;
        case 2:
            type = "oglFlip", subtype = TransitionFromRight;
            break;
        case 3:
            type = "pageCurl";
            break;
        case 4:
            type = "pageUnCurl";
            break;
        case 6:
            type = "oglFlip", subtype = TransitionFromTop;
            break;
        case 7:
            type = "oglFlip", subtype = TransitionFromBottom;
            break;
        default:
            break;
        }
        auto animation = TransitionAnimation::make(type, subtype);
        animation->setDuration(std::max(0.0, duration));
        // Has to join before the group is sealed, so that the completion waits for it.
        animation->addToGroup(group);
        view->layer()->addAnimation(animation, "transition");
    }
    group->seal();
}

void View::setAnimationsEnabled(bool enabled)
{
    detail::setViewAnimationsEnabled(enabled);
}

bool View::areAnimationsEnabled()
{
    return detail::viewAnimationsEnabled();
}

void View::performWithoutAnimation(const std::function<void()>& actions)
{
    // The earlier setting is restored, not simply switched on, so a nested call does not enable
    // animations for the rest of the outer one.
    bool was = detail::viewAnimationsEnabled();
    detail::setViewAnimationsEnabled(false);
    if (actions) actions();
    detail::setViewAnimationsEnabled(was);
}

std::string View::description() const
{
    Rect f = frame();
    char text[160];
    // The output is cut to fit the buffer, never written past it.
    std::snprintf(text, sizeof text, "<View: %p; frame = (%g %g; %g %g); tag = %d>",
        static_cast<const void*>(this), f.origin.x, f.origin.y, f.size.width, f.size.height, tag_);
    return text;
}

} // namespace platform
