#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/Window.h"

namespace platform {

class StatusBarOverlay;

class StatusBarOverlayDelegate {
public:
    virtual ~StatusBarOverlayDelegate() = default;
    virtual void statusBarOverlayDidHide(StatusBarOverlay&) { }
    virtual void statusBarOverlayDidReceiveTap(StatusBarOverlay&) { }
};

// A window lying over the status bar that shows one short message: an ongoing one stays
// until the next message, a finished one goes after its time. Fades in and out when
// animated, on the run loop's clock. Main thread.
class StatusBarOverlay : public Window {
public:
    static constexpr double FadeSeconds = 0.3;

    static StatusBarOverlay& sharedInstance();
    static std::shared_ptr<StatusBarOverlay> makeSingleton();
    StatusBarOverlay(MakeKey key, const Rect& frame);
    ~StatusBarOverlay() override;

    void setShowsProgress(bool shows);
    bool showsProgress() const { return !progressView_->isHidden(); }
    void setProgress(double progress);
    double progress() const { return progress_; }
    // Lies behind the text, stretched over the bar.
    void setDefaultBackgroundImage(ImagePtr image);
    const ImagePtr& defaultBackgroundImage() const { return background_->image(); }
    // Shown in place of the text when set.
    void setDetailView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& detailView() const { return detailView_; }
    void setOverlayDelegate(std::weak_ptr<StatusBarOverlayDelegate> delegate) { delegate_ = std::move(delegate); }

    // Shown until another message comes.
    void postMessage(const std::string& text, bool animated);
    // Shown for duration seconds, then hidden.
    void postFinishMessage(const std::string& text, double duration, bool animated);
    void hide(bool animated);

    // The message on show; nullopt while hidden.
    std::optional<std::string> currentMessage() const;
    const std::shared_ptr<Label>& messageLabel() const { return label_; }

private:
    void show(const std::string& text, bool animated);

    std::shared_ptr<ImageView> background_;
    std::shared_ptr<Label> label_;
    std::shared_ptr<ProgressView> progressView_;
    std::shared_ptr<View> detailView_;
    std::weak_ptr<StatusBarOverlayDelegate> delegate_;
    double progress_ = 0;
    TimerId hideTimer_;
    bool shown_ = false;
};

} // namespace platform
