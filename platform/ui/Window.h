#pragma once

#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

namespace platform {

class GestureRecognizer;
class ViewController;

inline constexpr double WindowLevelNormal = 0;
inline constexpr double WindowLevelStatusBar = 1000;
inline constexpr double WindowLevelAlert = 2000;

// The root of a view tree on the screen. A window starts hidden; the application lists
// the visible ones by level and knows the key window. Its own space is the window's
// coordinates, where synthetic touches are given.
class Window : public View {
public:
    // A window covering the screen bounds (Screen.h).
    static std::shared_ptr<Window> make();
    static std::shared_ptr<Window> make(const Rect& frame);
    explicit Window(MakeKey key);
    explicit Window(MakeKey key, const Rect& frame);
    ~Window() override;

    double windowLevel() const { return windowLevel_; }
    void setWindowLevel(double level);
    void setHidden(bool hidden) override;
    void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const;
    // Hooks as the window gains and loses key status.
    virtual void becomeKeyWindow() { }
    virtual void resignKeyWindow() { }

    // Synthetic touches, in window coordinates, with the clock's time. A touch that
    // begins is hit-tested; every phase goes to the gesture recognizers of the touched
    // view and its ancestors, then to the view (and up the responder chain). finger
    // names one touch across its phases.
    void sendTouch(TouchPhase phase, Point location, int finger = 0);
    // Several fingers (0, 1, ...) in one event, all in the same phase.
    void sendTouches(TouchPhase phase, const std::vector<Point>& locations);
    // A touch going down and up at one point.
    void sendTap(Point location);
    size_t activeTouchCount() const { return touches_.size(); }

    // The controller whose view fills the window; it appears and disappears with the window.
    // A hidden window loads the root's view only when it is first shown.
    std::shared_ptr<ViewController> rootViewController() const { return rootViewController_; }
    void setRootViewController(std::shared_ptr<ViewController> controller);

    // Lays the tree out at the next run of the main loop.
    void scheduleLayout();

    // What gesture recognizers ask of the window they work in.
    bool gestureRecognizerMayBegin(GestureRecognizer& recognizer);
    void gestureRecognizerDidBegin(GestureRecognizer& recognizer);
    void gestureRecognizerStateChanged(GestureRecognizer& recognizer);

private:
    struct Input {
        int finger;
        Point location;
    };
    void dispatch(TouchPhase phase, const std::vector<Input>& inputs);
    void cleanUpRecognizers();
    void cancelTouchesInViews(GestureRecognizer& recognizer);
    void rootViewControllerVisibilityChanged();
    bool installRootView();

    double windowLevel_ = WindowLevelNormal;
    std::map<int, TouchPtr> touches_;
    std::vector<std::shared_ptr<GestureRecognizer>> activeRecognizers_;
    bool dispatching_ = false;
    bool layoutScheduled_ = false;
    double lastTapTime_ = -std::numeric_limits<double>::infinity();
    Point lastTapLocation_;
    int lastTapCount_ = 0;
    std::shared_ptr<ViewController> rootViewController_;
};

using WindowPtr = std::shared_ptr<Window>;

} // namespace platform
