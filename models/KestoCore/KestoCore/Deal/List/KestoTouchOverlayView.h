#pragma once

#include <memory>

#include "platform/ui/View.h"

class KestoTouchOverlayView;

class KestoTouchOverlayViewDelegate {
public:
    virtual ~KestoTouchOverlayViewDelegate() = default;
    // The view that receives a touch at the point (in the overlay's coordinates).
    virtual std::shared_ptr<platform::View> overlayView(KestoTouchOverlayView& overlay, platform::Point point)
        = 0;
};

// A clear view over a screen that lets its delegate choose who receives each touch: a
// list lays it over itself while a row's swipe menu is open.
class KestoTouchOverlayView : public platform::View {
public:
    static std::shared_ptr<KestoTouchOverlayView> make(const platform::Rect& frame = {});
    KestoTouchOverlayView(MakeKey key, const platform::Rect& frame);

    std::shared_ptr<KestoTouchOverlayViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<KestoTouchOverlayViewDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }

    // The delegate's answer; the overlay itself without a delegate.
    std::shared_ptr<platform::View> hitTest(platform::Point point) override;

private:
    std::weak_ptr<KestoTouchOverlayViewDelegate> delegate_;
};
