#pragma once

#include <memory>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

class KestoCustomStatueBarDelegate {
public:
    virtual ~KestoCustomStatueBarDelegate() = default;
    virtual void touchStatusBar() = 0;
};

// A window over the status bar showing one short white message on a red strip: it grows
// up from the bar's bottom edge (0.4 s), stays, and folds back down (1 s). A message
// while a show or hide runs is dropped, not queued. Main thread.
class KestoCustomStatueBar : public platform::Window {
public:
    // Lies over the application's status bar at the time of creation; the owner makes it
    // key and visible.
    static std::shared_ptr<KestoCustomStatueBar> make(const platform::Rect& frame = {});
    KestoCustomStatueBar(MakeKey key, const platform::Rect& frame);
    ~KestoCustomStatueBar() override;

    std::shared_ptr<KestoCustomStatueBarDelegate> barDelegate() const { return barDelegate_.lock(); }
    void setBarDelegate(std::weak_ptr<KestoCustomStatueBarDelegate> delegate)
    {
        barDelegate_ = std::move(delegate);
    }

    const platform::Rect& statusNormalRect() const { return statusNormalRect_; }
    const platform::Rect& labelNormalRect() const { return labelNormalRect_; }
    bool animate() const { return animate_; }
    bool isAutoHide() const { return autoHide_; }
    const std::shared_ptr<platform::Label>& messageLabel() const { return messageLabel_; }

    // With autoHide the strip folds 5 s after it has grown. Ignored while animating.
    void showStatusMessage(const std::string& message, bool autoHide);
    // Ignored while animating.
    void hide();
    // The scheduled hide.
    void autoHide();
    // A tap: the delegate hears it; a scheduled hide is cancelled and the strip folds.
    void touchDetected();
    // Cancels a scheduled hide; the owner calls it before letting the window go.
    void cancelMethod();

private:
    platform::Rect folded() const;

    std::weak_ptr<KestoCustomStatueBarDelegate> barDelegate_;
    platform::Rect statusNormalRect_;
    platform::Rect labelNormalRect_;
    bool animate_ = false;
    bool autoHide_ = false;
    platform::TimerId hideTimer_;
    std::shared_ptr<platform::Label> messageLabel_;
};
