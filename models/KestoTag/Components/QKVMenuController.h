#pragma once

#include <memory>

#include "platform/foundation/Geometry.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewController.h"

namespace platform {
class Layer;
class PanGestureRecognizer;
class TapGestureRecognizer;
} // namespace platform
class QKVFilterBar;
class QKVMenuController;

// Posted (no object, no user info) when a side panel's view is taken down on a return to
// the root.
inline constexpr const char* QKVMenuDidRemoveLeftSuperViewNotifyCation
    = "QKVMenuDidRemoveLeftSuperViewNotifyCation";
inline constexpr const char* QKVMenuDidRemoveRightSuperViewNotifyCation
    = "QKVMenuDidRemoveRightSuperViewNotifyCation";

// What a side panel hears before the container shows it.
class QKVMenuControllerDelegate {
public:
    virtual ~QKVMenuControllerDelegate() = default;
    virtual void menuController(
        QKVMenuController& menu, const std::shared_ptr<platform::ViewController>& shown)
        = 0;
};

// What the container asks of the list screen at the top of its root: whether it loads
// (the root drag waits meanwhile).
class QKVMenuListScreen {
public:
    virtual ~QKVMenuListScreen() = default;
    virtual bool requestIng() const = 0;
};

// The slide-menu container of the category deal list: a root (a navigation controller)
// over a left and a right panel. A panel is uncovered by sliding the root view sideways,
// by button, tap or drag; the root casts a shadow while a side is open. Main thread.
class QKVMenuController : public platform::ViewController, public platform::GestureRecognizerDelegate {
public:
    static std::shared_ptr<QKVMenuController> initWithRootViewController(
        const std::shared_ptr<platform::ViewController>& root);
    explicit QKVMenuController(MakeKey key);
    ~QKVMenuController() override;

    enum Side { SideLeft = 0, SideRight = 1, SideRoot = 2 };

    // Reveal widths by phone model.
    static double leftRevealWidth();
    static double rightRevealWidth();

    const std::shared_ptr<platform::TapGestureRecognizer>& tap() const { return tap_; }
    std::shared_ptr<platform::PanGestureRecognizer> pan() const { return pan_.lock(); }
    const std::shared_ptr<platform::PanGestureRecognizer>& leftViewPan() const { return leftViewPan_; }
    const std::shared_ptr<platform::PanGestureRecognizer>& rightViewPan() const { return rightViewPan_; }
    int panDirection() const { return panDirection_; }

    bool showingLeftView() const { return showingLeftView_; }
    bool showingRightView() const { return showingRightView_; }
    bool canShowLeft() const { return canShowLeft_; }
    bool canShowRight() const { return canShowRight_; }
    bool respondsToWillShowViewController() const { return respondsToWillShow_; }

    const std::shared_ptr<platform::View>& forview() const { return forview_; }
    void setForview(std::shared_ptr<platform::View> view) { forview_ = std::move(view); }
    std::shared_ptr<QKVFilterBar> topFilerBar() const { return topFilerBar_.lock(); }
    void setTopFilerBar(const std::shared_ptr<QKVFilterBar>& bar) { topFilerBar_ = bar; }
    std::shared_ptr<platform::ViewController> listViewCtl() const { return listViewCtl_.lock(); }

    std::shared_ptr<QKVMenuControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<QKVMenuControllerDelegate>& delegate);

    const std::shared_ptr<platform::ViewController>& leftViewController() const
    {
        return leftViewController_;
    }
    void setLeftViewController(std::shared_ptr<platform::ViewController> controller);
    const std::shared_ptr<platform::ViewController>& rightViewController() const
    {
        return rightViewController_;
    }
    void setRightViewController(std::shared_ptr<platform::ViewController> controller);
    const std::shared_ptr<platform::ViewController>& rootViewController() const
    {
        return rootViewController_;
    }
    void setRootViewController(std::shared_ptr<platform::ViewController> controller);

    void showLeftController(bool animated);
    void showRightController(bool animated);
    void showRootController(bool animated);
    void showLeft();
    void showRight();
    void resetLeftDelegate();
    void setRootController(std::shared_ptr<platform::ViewController> controller, bool animated);
    void pushViewController(const std::shared_ptr<platform::ViewController>& controller, bool animated);
    void menuViewWillAppear();
    void menuViewWillDisappear();
    // Switches the root drag off (the list opens its panels only by its bar).
    void mapMode();
    void showShadow(bool on);

    // Gesture actions.
    void tapAction();
    void panAction(platform::PanGestureRecognizer& gesture);
    void lPanCustom(platform::PanGestureRecognizer& gesture);
    void rPanCustom(platform::PanGestureRecognizer& gesture);
    // Swipe actions for a client's recognizer: 2 is leftwards, 1 rightwards.
    void lPan(int direction);
    void rPan(int direction);

    // Rotation.
    void willRotate();
    void didRotate();

    bool gestureRecognizerShouldBegin(platform::GestureRecognizer& recognizer) override;
    bool shouldRecognizeSimultaneouslyWith(
        platform::GestureRecognizer& asking, platform::GestureRecognizer&) override;

    void viewDidLoad() override;
    bool shouldAutorotate() const override;

private:
    enum class PanKind { Root, LeftView, RightView };
    void drag(platform::PanGestureRecognizer& gesture, PanKind kind);
    void uncoverDuringDrag(bool left);
    void placeLeftView();
    void placeRightView();
    void settle(Side side, double velocity, double width, bool disableTap);
    std::shared_ptr<platform::View> rootView() const;

    std::shared_ptr<platform::TapGestureRecognizer> tap_;
    std::weak_ptr<platform::PanGestureRecognizer> pan_;
    std::shared_ptr<platform::PanGestureRecognizer> leftViewPan_;
    std::shared_ptr<platform::PanGestureRecognizer> rightViewPan_;
    double panOriginX_ = 0;
    platform::Point panVelocity_;
    int panDirection_ = 0;
    bool respondsToWillShow_ = false;
    bool showingLeftView_ = false;
    bool showingRightView_ = false;
    bool canShowRight_ = false;
    bool canShowLeft_ = false;
    std::shared_ptr<platform::View> forview_;
    std::weak_ptr<QKVFilterBar> topFilerBar_;
    std::weak_ptr<platform::ViewController> listViewCtl_;
    std::weak_ptr<QKVMenuControllerDelegate> delegate_;
    std::shared_ptr<platform::ViewController> leftViewController_;
    std::shared_ptr<platform::ViewController> rightViewController_;
    std::shared_ptr<platform::ViewController> rootViewController_;
    platform::Point lBeginlocationPoint_, lEndlocationPoint_, rBeginlocationPoint_, rEndlocationPoint_;
    std::shared_ptr<platform::Layer> snapshotLayer_;
};
