/*
 * Lays a pop-up over a view, grows a bubble from a small frame beside a target to its full place,
 * and later shrinks it away. showInView has to come before showBubbleView, because the placement
 * is measured against the pop-up's bounds and superview. The target overload only works out the
 * frames and the centre, then hands over to the rectangle overload, which animates. A touch
 * arrives through hitTest, which either calls the callback or starts closeBubble.
 */
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoBubblePopupView.h"

#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"

using namespace platform;

namespace {

constexpr double kDuration = 0.3;

} // namespace

std::shared_ptr<KestoBubblePopupView> KestoBubblePopupView::make(const Rect& frame)
{
    auto view = makeShared<KestoBubblePopupView>();
    view->setFrame(frame);
    return view;
}

KestoBubblePopupView::KestoBubblePopupView(MakeKey key)
    : View(key)
{
}

// The superview of the covered view, two levels up, or null while either level is absent; callers
// then skip the pause.
std::shared_ptr<View> KestoBubblePopupView::blockedView() const
{
    auto parent = superview();
    return parent ? parent->superview() : nullptr;
}

void KestoBubblePopupView::showInView(const std::shared_ptr<View>& view)
{
    if (!view) return;
    setFrame(view->bounds());
    view->addSubview(sharedAs<View>());
}

void KestoBubblePopupView::showBubbleView(
    const std::shared_ptr<View>& bubble, const View& target, int direction)
{
    if (!bubble) return;
    auto parent = superview();
    Rect r = target.frame();
    // The target's frame is in its own superview's space, so it passes through the pop-up's parent
    // into the pop-up's space before use.
    if (auto targetParent = target.superview()) r = targetParent->convertRectToView(r, parent.get());
    if (parent) r = convertRectFromView(r, parent.get());
    // Any x already in senderCenter_ is added as an offset, and the sum replaces it below. A
    // target at (100, 200) sized 40 by 30, with no offset and direction 0, gives the centre (120,
    // 218).
    const double centerX = r.origin.x + senderCenter_.x + r.size.width / 2;
    double startY = r.minY();
    double bubbleTop = 0;
    double centerY = 0;
    switch (direction) {
    case 0:
        startY = r.maxY();
        bubbleTop = r.maxY() - 12;
        centerY = r.maxY() - 12;
        break;
    case 1:
        bubbleTop = r.minY() - imageHeight_ + 2;
        centerY = r.minY() + 2;
        break;
    default:
        break;
    }
    bubble->setFrame(Rect::make(0, startY, 5, 5));
    senderCenter_ = Point::make(centerX, centerY);
    showBubbleView(bubble, Rect::make(0, bubbleTop, bounds().size.width, imageHeight_));
}

void KestoBubblePopupView::showBubbleView(const std::shared_ptr<View>& bubble, const Rect& rect)
{
    if (!bubble) return;
    originalImageViewRect_ = bubble->frame();
    addSubview(bubble);
    bubbleView_ = bubble;
    auto blocked = blockedView();
    if (blocked) blocked->setUserInteractionEnabled(false);
    auto weakSelf = weakAs<KestoBubblePopupView>();
    View::animate(
        kDuration, [bubble, rect] { bubble->setFrame(rect); },
        [weakSelf](bool) {
            auto self = weakSelf.lock();
            if (!self) return;
            if (auto blocked = self->blockedView()) blocked->setUserInteractionEnabled(true);
        });
}

void KestoBubblePopupView::closeBubble()
{
    if (closing_) return; // one shrink at a time, whoever else still hit-tests us
    closing_ = true;
    auto blocked = blockedView();
    if (blocked) blocked->setUserInteractionEnabled(false);
    auto bubble = bubbleView();
    const Point target = senderCenter_;
    std::weak_ptr<View> weakBlocked = blocked;
    // The strong reference keeps the pop-up alive until the shrink has ended and it has left its
    // superview.
    auto self = sharedAs<KestoBubblePopupView>();
    View::animate(
        kDuration,
        [bubble, target] {
            if (!bubble) return;
            bubble->setTransform(AffineTransform::makeScale(0.1, 0.1));
            bubble->setCenter(target);
        },
        [self, weakBlocked](bool) {
            if (auto blocked = weakBlocked.lock()) blocked->setUserInteractionEnabled(true);
            KestoConfigManage().saveBubbleStateOfHome(std::string("1"));
            self->removeFromSuperview();
        });
}

// Acts while the touch is still being routed and ignores where the point lies. Returning the
// pop-up itself keeps the touch from the views below.
std::shared_ptr<View> KestoBubblePopupView::hitTest(Point point)
{
    if (isHidden() || !isUserInteractionEnabled() || alpha() < 0.01) return nullptr;
    if (clickCallBack_)
        clickCallBack_(*this, point);
    else
        closeBubble();
    return sharedAs<View>();
}
