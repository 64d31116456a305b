#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"

namespace platform {
class ImageView;
class PanGestureRecognizer;
class View;
} // namespace platform

// The navigation controller of every stack. On a phone it keeps a picture of each screen
// it covers, and the top screen can be dragged to the right with a finger: the picture of
// the screen below slides in underneath behind a fading black veil, and releasing more
// than 50 points to the right pops. A pop also runs the leaving screen's go-back block.
class QKUINavigationController : public platform::NavigationController,
                                 public platform::GestureRecognizerDelegate {
public:
    // Answers whether some other gesture owns horizontal slides now; no drag may begin then.
    using SlipQuery = std::function<bool()>;

    static std::shared_ptr<QKUINavigationController> make(
        std::shared_ptr<platform::ViewController> root = nullptr);
    explicit QKUINavigationController(MakeKey key);
    ~QKUINavigationController() override;

    // Installed once by the app layer (null: never slipping).
    static void setSlipQuery(SlipQuery query);

    bool canDragBack() const { return canDragBack_; }
    void setCanDragBack(bool can) { canDragBack_ = can; }
    bool isMoving() const { return isMoving_; }
    const std::shared_ptr<platform::PanGestureRecognizer>& recognizer() const { return recognizer_; }
    // Oldest first: the newest shows the screen under the top one.
    const std::vector<platform::ImagePtr>& screenShotsList() const { return screenShotsList_; }
    const std::shared_ptr<platform::View>& backgroundView() const { return backgroundView_; }
    const std::shared_ptr<platform::View>& blackMask() const { return blackMask_; }
    const std::shared_ptr<platform::ImageView>& lastScreenShotView() const { return lastScreenShotView_; }

    void pushViewController(
        const std::shared_ptr<platform::ViewController>& controller, bool animated) override;
    std::shared_ptr<platform::ViewController> popViewControllerAnimated(bool animated) override;
    void viewDidLoad() override;

    bool gestureRecognizerShouldBegin(platform::GestureRecognizer& recognizer) override;

    // Draws the controller's view at one pixel per point and keeps the picture.
    void takeScreenshot(platform::ViewController& controller);
    void moveViewWithX(double x);
    void paningGestureReceive(platform::PanGestureRecognizer& recognizer);
    bool isBlurryImg() const { return true; }

private:
    void slideBack();

    bool canDragBack_ = true;
    bool isMoving_ = false;
    std::shared_ptr<platform::PanGestureRecognizer> recognizer_;
    std::vector<platform::ImagePtr> screenShotsList_;
    std::shared_ptr<platform::View> backgroundView_;
    platform::Point startTouch_;
    std::shared_ptr<platform::ImageView> lastScreenShotView_;
    std::shared_ptr<platform::View> blackMask_;
    double startBackViewX_ = -200;
};
