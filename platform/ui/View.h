#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/ContentMode.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Responder.h"
#include "platform/ui/ViewAnimation.h"

namespace platform {

class Canvas;
class GestureRecognizer;
class Window;

// Which parts of a view's frame follow a change of its superview's size.
enum AutoresizingMask : unsigned {
    AutoresizingNone = 0,
    AutoresizingFlexibleLeftMargin = 1 << 0,
    AutoresizingFlexibleWidth = 1 << 1,
    AutoresizingFlexibleRightMargin = 1 << 2,
    AutoresizingFlexibleTopMargin = 1 << 3,
    AutoresizingFlexibleHeight = 1 << 4,
    AutoresizingFlexibleBottomMargin = 1 << 5,
};

constexpr AutoresizingMask operator|(AutoresizingMask a, AutoresizingMask b)
{
    return static_cast<AutoresizingMask>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// A rectangle of the screen in a tree of views: geometry, look, layout, hit testing and
// events. Its geometry is its layer's: frame (in the superview's space) is derived from
// center, bounds and transform; bounds.origin is the offset of the content (a scroll
// view's content offset). Views are made with View::make (or makeShared<T>: constructors
// take Object::MakeKey) and always held by shared_ptr; a superview owns its subviews.
class View : public Responder {
public:
    static std::shared_ptr<View> make(const Rect& frame = {});
    explicit View(MakeKey key);
    explicit View(MakeKey key, const Rect& frame);
    ~View() override;
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // Geometry.
    Rect frame() const { return layer_->frame(); }
    void setFrame(const Rect& frame);
    Rect bounds() const { return layer_->bounds(); }
    void setBounds(const Rect& bounds);
    Point center() const { return layer_->position(); }
    void setCenter(Point center) { layer_->setPosition(center); }
    const AffineTransform& transform() const { return layer_->transform(); }
    void setTransform(const AffineTransform& transform) { layer_->setTransform(transform); }

    // Look.
    double alpha() const { return layer_->opacity(); }
    void setAlpha(double alpha) { layer_->setOpacity(alpha); }
    bool isHidden() const { return layer_->isHidden(); }
    virtual void setHidden(bool hidden);
    bool clipsToBounds() const { return layer_->masksToBounds(); }
    void setClipsToBounds(bool clips) { layer_->setMasksToBounds(clips); }
    // Null: no background (transparent).
    const std::optional<Color>& backgroundColor() const { return layer_->backgroundColor(); }
    void setBackgroundColor(std::optional<Color> color) { layer_->setBackgroundColor(color); }
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque) { opaque_ = opaque; }
    ContentMode contentMode() const { return contentMode_; }
    void setContentMode(ContentMode mode);
    const std::shared_ptr<Layer>& layer() const { return layer_; }

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // Depth first, the view itself first.
    std::shared_ptr<View> viewWithTag(int tag);

    // The tree. A view added elsewhere leaves its old superview first.
    std::shared_ptr<View> superview() const;
    View* superviewPointer() const { return superview_; }
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    Window* window() const { return window_; }
    void addSubview(const std::shared_ptr<View>& view);
    void insertSubviewAt(const std::shared_ptr<View>& view, size_t index);
    void insertSubviewAbove(const std::shared_ptr<View>& view, const View* sibling);
    void insertSubviewBelow(const std::shared_ptr<View>& view, const View* sibling);
    void exchangeSubviewAt(size_t index1, size_t index2);
    void bringSubviewToFront(const View* view);
    void sendSubviewToBack(const View* view);
    void removeFromSuperview();
    bool isDescendantOfView(const View* view) const;

    // Hooks around moves; the defaults do nothing.
    virtual void willMoveToSuperview(View* newSuperview);
    virtual void didMoveToSuperview();
    virtual void willMoveToWindow(Window* newWindow);
    virtual void didMoveToWindow();
    virtual void didAddSubview(View* subview);
    virtual void willRemoveSubview(View* subview);

    // Layout.
    unsigned autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool autoresizes) { autoresizesSubviews_ = autoresizes; }
    // Marks the view for layout; views in a window are laid out when the run loop next runs.
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    // Lays out this view when marked, then its subviews that are.
    void layoutIfNeeded();
    virtual void layoutSubviews() { }
    // The size the view would like within the given size; the default is its own size.
    virtual Size sizeThatFits(Size size) const;
    void sizeToFit();

    // Drawing: drawRect is called with the canvas in the view's space (bounds) after the
    // background is painted. setNeedsDisplay only marks the view; rendering always redraws.
    virtual void drawRect(Canvas& canvas, const Rect& rect);
    void setNeedsDisplay() { needsDisplay_ = true; }
    bool needsDisplay() const { return needsDisplay_; }

    // Events.
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    bool isMultipleTouchEnabled() const { return multipleTouchEnabled_; }
    void setMultipleTouchEnabled(bool enabled) { multipleTouchEnabled_ = enabled; }
    bool isExclusiveTouch() const { return exclusiveTouch_; }
    void setExclusiveTouch(bool exclusive) { exclusiveTouch_ = exclusive; }
    // The deepest visible, interactive view at the point (in this view's space); hidden
    // views, views with alpha below 0.01 and non-interactive ones are passed over.
    virtual std::shared_ptr<View> hitTest(Point point);
    virtual bool pointInside(Point point) const;

    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }
    void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    void removeGestureRecognizer(const GestureRecognizer* recognizer);

    // The responder chain: the owning responder (the view's controller) when set,
    // otherwise the superview.
    std::shared_ptr<Responder> nextResponder() const override;
    void setOwningResponder(std::weak_ptr<Responder> responder) { owningResponder_ = std::move(responder); }
    std::shared_ptr<Responder> owningResponder() const { return owningResponder_.lock(); }

    // Coordinates between views of one tree, through every transform (null: the window).
    Point convertPointToView(Point point, const View* view) const;
    Point convertPointFromView(Point point, const View* view) const;
    Rect convertRectToView(const Rect& rect, const View* view) const;
    Rect convertRectFromView(const Rect& rect, const View* view) const;

    // Animations: the model values are set at once, the presentation follows over time.
    // The completion runs once every animation started by the block has stopped, with
    // finished false when one was removed or replaced before its end.
    using Completion = std::function<void(bool finished)>;
    static void animate(double duration, double delay, ViewAnimationOptions options,
        const std::function<void()>& animations, Completion completion = {});
    static void animate(double duration, const std::function<void()>& animations, Completion completion = {});
    // A spring: eased out, settling within the duration (no overshoot headless).
    static void animateWithSpring(double duration, double delay, double dampingRatio, double velocity,
        ViewAnimationOptions options, const std::function<void()>& animations, Completion completion = {});
    // A transition of the view's content by the option's kind (flip, curl, dissolve); the
    // changes inside the block are not animated one by one.
    static void transition(const std::shared_ptr<View>& view, double duration, ViewAnimationOptions options,
        const std::function<void()>& animations, Completion completion = {});
    static void setAnimationsEnabled(bool enabled);
    static bool areAnimationsEnabled();
    static void performWithoutAnimation(const std::function<void()>& actions);

    std::string description() const override;

protected:
    // Window calls this on itself to root a tree.
    void setWindowRecursively(Window* window);

private:
    friend class Window;
    void insertSubviewAtIndex(const std::shared_ptr<View>& view, size_t index);
    void placeLayerOf(View* view);
    void boundsSizeChanged(Size oldSize);
    void resizeWithOldSuperviewSize(Size oldSize);

    std::shared_ptr<Layer> layer_;
    View* superview_ = nullptr;
    Window* window_ = nullptr;
    std::vector<std::shared_ptr<View>> subviews_;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
    std::weak_ptr<Responder> owningResponder_;
    int tag_ = 0;
    unsigned autoresizingMask_ = AutoresizingNone;
    bool autoresizesSubviews_ = true;
    bool needsLayout_ = false;
    bool needsDisplay_ = false;
    bool opaque_ = true;
    bool userInteractionEnabled_ = true;
    bool multipleTouchEnabled_ = false;
    bool exclusiveTouch_ = false;
    ContentMode contentMode_ = ContentMode::ScaleToFill;
};

using ViewPtr = std::shared_ptr<View>;

} // namespace platform
