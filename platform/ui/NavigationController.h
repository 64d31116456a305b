#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/ui/ViewController.h"

namespace platform {

class NavigationBar;
class NavigationController;
class PanGestureRecognizer;

class NavigationControllerDelegate {
public:
    virtual ~NavigationControllerDelegate() = default;
    virtual void willShowViewController(NavigationController&, ViewController&, bool /*animated*/) { }
    virtual void didShowViewController(NavigationController&, ViewController&, bool /*animated*/) { }
};

inline constexpr double NavigationTransitionDuration = 0.35;

// A stack of controllers, the top one shown under a navigation bar. Changes of the stack
// take effect at once; animated ones slide over 0.35 seconds of the run loop's clock,
// with will-appear/disappear at the start and did-appear/disappear at the end. A change
// made while a transition runs finishes that transition first.
class NavigationController : public ViewController {
public:
    static std::shared_ptr<NavigationController> make(std::shared_ptr<ViewController> root = nullptr);
    explicit NavigationController(MakeKey key);

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated = false);
    virtual void pushViewController(const std::shared_ptr<ViewController>& controller, bool animated);
    // Null when only the root is left.
    virtual std::shared_ptr<ViewController> popViewControllerAnimated(bool animated);
    // The controllers popped (none when the controller is not in the stack).
    std::vector<std::shared_ptr<ViewController>> popToViewController(
        const ViewController* controller, bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewControllerAnimated(bool animated);
    std::shared_ptr<ViewController> topViewController() const;
    // What the top controller presents, else the top controller.
    std::shared_ptr<ViewController> visibleViewController() const;
    bool isTransitioning() const { return transition_ != nullptr; }

    std::shared_ptr<NavigationBar> navigationBar();
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    // Refreshes the bar from the top controller's navigation item.
    void updateNavigationBar();

    std::shared_ptr<NavigationControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<NavigationControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }

    // An edge pan on the view dragging the top screen right; released past half its width
    // or flung right it pops, otherwise it slides back. Disable it to use another.
    std::shared_ptr<PanGestureRecognizer> interactivePopGestureRecognizer();

    void loadView() override;
    void setTitle(std::optional<std::string> title) override;

protected:
    std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const override;

private:
    struct Transition;
    void layoutContainer();
    Rect contentFrame();
    void transitionTo(const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& to,
        std::vector<std::shared_ptr<ViewController>> removed, bool push, bool animated);
    void finishTransition();
    void interactivePan(PanGestureRecognizer& pan);
    void adopt(const std::shared_ptr<ViewController>& controller);
    void release(const std::shared_ptr<ViewController>& controller);
    bool isShown() const;

    std::vector<std::shared_ptr<ViewController>> stack_;
    std::shared_ptr<NavigationBar> bar_;
    std::shared_ptr<PanGestureRecognizer> popGesture_;
    std::shared_ptr<Transition> transition_;
    std::weak_ptr<NavigationControllerDelegate> delegate_;
    bool barHidden_ = false;
};

using NavigationControllerPtr = std::shared_ptr<NavigationController>;

} // namespace platform
