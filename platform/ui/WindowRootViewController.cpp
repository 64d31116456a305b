#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace platform {

void Window::setRootViewController(std::shared_ptr<ViewController> controller)
{
    auto old = rootViewController_;
    if (old == controller) return;
    bool shown = !isHidden();
    if (old) {
        if (shown) old->beginAppearanceTransition(false, false);
        if (old->isViewLoaded() && old->view()->superviewPointer() == this)
            old->view()->removeFromSuperview();
        if (shown) old->endAppearanceTransition();
    }
    rootViewController_ = std::move(controller);
    if (!rootViewController_) return;
    auto view = rootViewController_->view();
    view->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    view->setFrame(bounds());
    insertSubviewAt(view, 0);
    if (shown) {
        rootViewController_->beginAppearanceTransition(true, false);
        rootViewController_->endAppearanceTransition();
        rootViewController_->setNeedsStatusBarAppearanceUpdate();
    }
}

void Window::rootViewControllerVisibilityChanged()
{
    auto root = rootViewController_;
    if (!root) return;
    // Only the controller on top (the last one presented) is on screen.
    auto top = root;
    while (auto next = top->presentedViewController())
        top = next;
    top->beginAppearanceTransition(!isHidden(), false);
    top->endAppearanceTransition();
}

} // namespace platform
