#pragma once

#include <functional>
#include <memory>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScrollView.h"

// The pages' scroll view: at the first page a drag towards the right (and at the last
// page one towards the left) begins only while enableDragToRight is set, so that an
// outer gesture (the navigation's drag-back) can take it.
class QKScrollPageView : public platform::ScrollView, public platform::GestureRecognizerDelegate {
public:
    static std::shared_ptr<QKScrollPageView> make(const platform::Rect& frame);
    explicit QKScrollPageView(MakeKey key, const platform::Rect& frame);

    bool enableDragToRight() const { return enableDragToRight_; }
    void setEnableDragToRight(bool enable) { enableDragToRight_ = enable; }
    // The rule for a pan of the given horizontal velocity (in the superview).
    bool panShouldBegin(double velocityX) const;
    bool gestureRecognizerShouldBegin(platform::GestureRecognizer& recognizer) override;

    // Called at layout when the view's size has changed since the last call, so the
    // owner can fit its pages to the new size.
    void setSizeDidChange(std::function<void()> handler) { sizeDidChange_ = std::move(handler); }
    void layoutSubviews() override;

private:
    bool enableDragToRight_ = true;
    platform::Size laidOutSize_;
    std::function<void()> sizeDidChange_;
};
