#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/NavigationItem.h"
#include "platform/ui/Responder.h"
#include "platform/ui/TabBarItem.h"

namespace platform {

class NavigationController;
class Storyboard;
class StoryboardSegue;
class TabBarController;
class View;
class Window;

enum InterfaceOrientationMask : unsigned {
    InterfaceOrientationMaskPortrait = 1 << 1,
    InterfaceOrientationMaskPortraitUpsideDown = 1 << 2,
    InterfaceOrientationMaskLandscapeRight = 1 << 3,
    InterfaceOrientationMaskLandscapeLeft = 1 << 4,
    InterfaceOrientationMaskLandscape = (1 << 3) | (1 << 4),
    InterfaceOrientationMaskAll = (1 << 1) | (1 << 2) | (1 << 3) | (1 << 4),
    InterfaceOrientationMaskAllButUpsideDown = (1 << 1) | (1 << 3) | (1 << 4),
};

// Where a controller is between its appearance callbacks.
enum class AppearanceState { Disappeared, Appearing, Appeared, Disappearing };

// How a segue shows its destination.
enum class SegueKind { Show, Present, Custom };

// A segue a controller can perform: the destination is made when it is performed.
struct SegueTemplate {
    std::string identifier;
    std::function<std::shared_ptr<class ViewController>()> destination;
    SegueKind kind = SegueKind::Show;
    // For SegueKind::Custom.
    std::function<void(StoryboardSegue&)> perform;
};

// Manages one screen: a view loaded on first use, its appearance callbacks, the
// controllers it contains, and the controllers it presents modally. Containers
// (navigation, tab bar) forward the appearance callbacks to the children they show.
class ViewController : public Responder {
public:
    using Completion = std::function<void()>;

    static std::shared_ptr<ViewController> make() { return makeShared<ViewController>(); }
    explicit ViewController(MakeKey key);
    ~ViewController() override;
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    // The view, loaded (loadView then viewDidLoad) on first call.
    std::shared_ptr<View> view();
    bool isViewLoaded() const { return view_ != nullptr; }
    void setView(std::shared_ptr<View> view);
    void loadViewIfNeeded() { view(); }
    // The default makes a plain white view of the screen's size.
    virtual void loadView();
    virtual void viewDidLoad() { }
    virtual void viewWillLayoutSubviews() { }
    virtual void viewDidLayoutSubviews() { }

    // Appearance callbacks; the defaults do nothing.
    virtual void viewWillAppear(bool /*animated*/) { }
    virtual void viewDidAppear(bool /*animated*/) { }
    virtual void viewWillDisappear(bool /*animated*/) { }
    virtual void viewDidDisappear(bool /*animated*/) { }
    AppearanceState appearanceState() const { return appearance_; }
    // Whether the view is on screen (between did-appear and will-disappear).
    bool isVisible() const { return appearance_ == AppearanceState::Appeared; }
    // What containers call around showing or hiding a child; repeated calls for the same
    // direction are ignored, and the calls reach the children the controller shows.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

    // The title also names the navigation item when that has none of its own.
    const std::optional<std::string>& title() const { return title_; }
    virtual void setTitle(std::optional<std::string> title);
    NavigationItem& navigationItem() { return navigationItem_; }
    TabBarItem& tabBarItem() { return tabBarItem_; }
    bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
    void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBarWhenPushed_ = hides; }

    // Containment. addChildViewController calls willMoveToParentViewController on the
    // child; the container calls didMoveToParentViewController once the view is placed.
    // removeFromParentViewController calls didMoveToParentViewController(nullptr); the
    // container calls willMoveToParentViewController(nullptr) before.
    void addChildViewController(const std::shared_ptr<ViewController>& child);
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(ViewController* /*parent*/) { }
    virtual void didMoveToParentViewController(ViewController* /*parent*/) { }
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return children_; }
    std::shared_ptr<ViewController> parentViewController() const { return parent_.lock(); }
    // The nearest navigation or tab bar controller above this one.
    std::shared_ptr<NavigationController> navigationController() const;
    std::shared_ptr<TabBarController> tabBarController() const;

    // Modal presentation, full screen over the presenter on its window. A controller
    // inside a container presents from the outermost one; one presentation at a time
    // (a second while one is shown is ignored and its completion is not called).
    // Animated presentation slides up over 0.35 seconds of the run loop's clock.
    void presentViewController(
        const std::shared_ptr<ViewController>& controller, bool animated, Completion completion = {});
    // Dismisses what this controller presented, or, when it presented nothing, this
    // controller itself (and whatever it presented).
    void dismissViewController(bool animated, Completion completion = {});
    std::shared_ptr<ViewController> presentedViewController() const;
    std::shared_ptr<ViewController> presentingViewController() const;
    bool isBeingPresented() const { return beingPresented_; }
    bool isBeingDismissed() const { return beingDismissed_; }

    // Status bar and orientation wishes.
    virtual int preferredStatusBarStyle() const { return 0; }
    virtual bool prefersStatusBarHidden() const { return false; }
    // Applies the wishes of the controller that is shown to the application's status bar.
    void setNeedsStatusBarAppearanceUpdate();
    virtual bool shouldAutorotate() const { return true; }
    virtual unsigned supportedInterfaceOrientations() const { return InterfaceOrientationMaskPortrait; }
    virtual int preferredInterfaceOrientationForPresentation() const { return 1; }

    // The default drops nothing; screens free their caches here.
    virtual void didReceiveMemoryWarning() { }

    // Storyboards and segues.
    std::shared_ptr<Storyboard> storyboard() const { return storyboard_; }
    void setStoryboard(std::shared_ptr<Storyboard> storyboard) { storyboard_ = std::move(storyboard); }
    void addSegueTemplate(SegueTemplate segue);
    // Makes the destination, calls prepareForSegue, and shows it; false when no segue has
    // the identifier or shouldPerformSegueWithIdentifier says no.
    bool performSegueWithIdentifier(
        const std::string& identifier, const std::shared_ptr<Object>& sender = nullptr);
    virtual bool shouldPerformSegueWithIdentifier(
        const std::string& /*identifier*/, const std::shared_ptr<Object>&)
    {
        return true;
    }
    virtual void prepareForSegue(StoryboardSegue& /*segue*/, const std::shared_ptr<Object>& /*sender*/) { }

    // The responder chain goes from the view to its controller, then to the view's superview.
    std::shared_ptr<Responder> nextResponder() const override;

protected:
    // The controllers that get this one's appearance calls (the default: the children
    // whose views are inside this one's view).
    virtual std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const;

private:
    friend class NavigationController;
    friend class TabBarController;
    ViewController* rootAncestor();
    std::shared_ptr<Window> windowForPresentation();
    void finishPresentation(
        const std::shared_ptr<ViewController>& presented, bool animated, Completion completion);

    std::shared_ptr<View> view_;
    std::optional<std::string> title_;
    NavigationItem navigationItem_;
    TabBarItem tabBarItem_;
    bool hidesBottomBarWhenPushed_ = false;
    std::vector<std::shared_ptr<ViewController>> children_;
    std::weak_ptr<ViewController> parent_;
    std::shared_ptr<ViewController> presented_;
    std::weak_ptr<ViewController> presenting_;
    bool beingPresented_ = false;
    bool beingDismissed_ = false;
    bool transitionRunning_ = false;
    AppearanceState appearance_ = AppearanceState::Disappeared;
    bool appearanceAnimated_ = false;
    std::shared_ptr<Storyboard> storyboard_;
    std::vector<SegueTemplate> segues_;
};

using ViewControllerPtr = std::shared_ptr<ViewController>;

} // namespace platform
