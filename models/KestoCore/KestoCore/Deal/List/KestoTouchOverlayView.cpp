/*
 * Redirects touches by overriding hit testing: the weakly held delegate names the receiving view.
 */
#include "models/KestoCore/KestoCore/Deal/List/KestoTouchOverlayView.h"

std::shared_ptr<KestoTouchOverlayView> KestoTouchOverlayView::make(const platform::Rect& frame)
{
    return platform::makeShared<KestoTouchOverlayView>(frame);
}

KestoTouchOverlayView::KestoTouchOverlayView(MakeKey key, const platform::Rect& frame)
    : platform::View(key, frame)
{
    setBackgroundColor(platform::Color::clear());
}

std::shared_ptr<platform::View> KestoTouchOverlayView::hitTest(platform::Point point)
{
    // A hidden overlay or a point outside it never reaches the delegate.
    if (isHidden() || !bounds().contains(point)) return nullptr;
    if (auto delegate = delegate_.lock()) return delegate->overlayView(*this, point);
    // With no delegate left, the overlay takes the touch itself.
    return std::static_pointer_cast<platform::View>(shared_from_this());
}
