#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace platform {

void Window::setRootViewController(std::shared_ptr<ViewController> controller)
{
    auto old = rootViewController_;
    if (old == controller) return;
    bool shown = !isHidden();
    if (old) {
        const bool installed = old->isViewLoaded() && old->view()->superviewPointer() == this;
        if (shown && installed) old->beginAppearanceTransition(false, false);
        if (installed) old->view()->removeFromSuperview();
        if (shown && installed) old->endAppearanceTransition();
    }
    rootViewController_ = std::move(controller);
    if (!rootViewController_) return;
    // A hidden window keeps its root's view unloaded until it is shown, so nothing the
    // view's load asks for runs before the application has finished launching.
    if (!shown && !rootViewController_->isViewLoaded()) return;
    installRootView();
    if (shown) {
        rootViewController_->beginAppearanceTransition(true, false);
        rootViewController_->endAppearanceTransition();
        rootViewController_->setNeedsStatusBarAppearanceUpdate();
    }
}

bool Window::installRootView()
{
    auto root = rootViewController_;
    if (!root) return false;
    if (root->isViewLoaded() && root->view()->superviewPointer() == this) return false;
    auto view = root->view();
    view->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    view->setFrame(bounds());
    insertSubviewAt(view, 0);
    return true;
}

void Window::rootViewControllerVisibilityChanged()
{
    auto root = rootViewController_;
    if (!root) return;
    const bool installed = root->isViewLoaded() && root->view()->superviewPointer() == this;
    if (!installed) {
        if (isHidden()) return;
        // Shown for the first time: the root's view loads now, then appears.
        installRootView();
        root->beginAppearanceTransition(true, false);
        root->endAppearanceTransition();
        root->setNeedsStatusBarAppearanceUpdate();
        return;
    }
    // Only the controller on top (the last one presented) is on screen.
    auto top = root;
    while (auto next = top->presentedViewController())
        top = next;
    top->beginAppearanceTransition(!isHidden(), false);
    top->endAppearanceTransition();
}

} // namespace platform
