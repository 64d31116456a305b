/*
 * Shows one message at a time in a window above the status bar and hides it on request or by
 * timer. Each post goes through show, which cancels any pending hide before it changes the text.
 * The shown_ flag changes at once, ahead of the fades, and the end of a fade-out checks it before
 * hiding the window. Timer, animation and tap callbacks hold the overlay weakly.
 */
#include "platform/ui/StatusBarOverlay.h"

#include "platform/foundation/Singleton.h"
#include "platform/ui/Application.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace platform {

StatusBarOverlay& StatusBarOverlay::sharedInstance()
{
    return Singleton<StatusBarOverlay>::shared();
}

std::shared_ptr<StatusBarOverlay> StatusBarOverlay::makeSingleton()
{
    Rect frame = Application::sharedApplication().statusBarFrame();
    frame.origin = {0, 0};
    auto overlay = makeShared<StatusBarOverlay>(frame);
    std::weak_ptr<StatusBarOverlay> weak = overlay;
    // Attached here and not in the constructor, since a weak pointer to the overlay can be had
    // only once a shared pointer owns it.
    overlay->addGestureRecognizer(TapGestureRecognizer::make([weak](GestureRecognizer&) {
        auto self = weak.lock();
        if (!self) return;
        if (auto delegate = self->delegate_.lock()) delegate->statusBarOverlayDidReceiveTap(*self);
    }));
    return overlay;
}

StatusBarOverlay::StatusBarOverlay(MakeKey key, const Rect& frame)
    : Window(key, frame)
{
    setWindowLevel(WindowLevelStatusBar + 1);
    setBackgroundColor(Color::clear());
    // Subviews take coordinates that start at zero, so only the frame's size is used.
    const Rect bounds {{0, 0}, frame.size};
    background_ = ImageView::make(bounds);
    background_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    addSubview(background_);
    label_ = Label::make(bounds);
    label_->setBackgroundColor(Color::clear());
    label_->setTextColor(Color::white());
    label_->setFont(Font::boldSystemFont(12));
    label_->setTextAlignment(TextAlignment::Center);
    addSubview(label_);
    progressView_ = ProgressView::make(ProgressViewStyle::Bar);
    // A strip 2 high along the bottom edge: in a frame 20 high it starts at 18.
    progressView_->setFrame({{0, frame.size.height - 2}, {frame.size.width, 2}});
    progressView_->setHidden(true);
    addSubview(progressView_);
}

StatusBarOverlay::~StatusBarOverlay()
{
    RunLoop::main().cancel(hideTimer_);
}

void StatusBarOverlay::setShowsProgress(bool shows)
{
    progressView_->setHidden(!shows);
}

void StatusBarOverlay::setProgress(double progress)
{
    progress_ = progress;
    progressView_->setProgress(progress);
}

void StatusBarOverlay::setDefaultBackgroundImage(ImagePtr image)
{
    background_->setImage(std::move(image));
}

void StatusBarOverlay::setDetailView(std::shared_ptr<View> view)
{
    // The old view must leave the window before its pointer is replaced. Passing null brings the
    // label back; its text is kept meanwhile, so currentMessage still reports it under a detail
    // view.
    if (detailView_) detailView_->removeFromSuperview();
    detailView_ = std::move(view);
    if (detailView_) addSubview(detailView_);
    label_->setHidden(detailView_ != nullptr);
}

std::optional<std::string> StatusBarOverlay::currentMessage() const
{
    if (!shown_) return std::nullopt;
    return label_->text();
}

void StatusBarOverlay::show(const std::string& text, bool animated)
{
    // Without this, the timer of an earlier finish message would hide the new one too soon.
    RunLoop::main().cancel(hideTimer_);
    hideTimer_ = {};
    label_->setText(text);
    const bool wasShown = shown_;
    shown_ = true;
    setHidden(false);
    // Replacing a visible message swaps the text at full opacity without a new fade. During a
    // fade-out shown_ is already false, so an animated message then starts again from alpha 0.
    if (wasShown || !animated) {
        setAlpha(1);
        return;
    }
    setAlpha(0);
    std::weak_ptr<StatusBarOverlay> weak = weakAs<StatusBarOverlay>();
    View::animate(FadeSeconds, [weak] {
        if (auto self = weak.lock()) self->setAlpha(1);
    });
}

void StatusBarOverlay::postMessage(const std::string& text, bool animated)
{
    show(text, animated);
}

void StatusBarOverlay::postFinishMessage(const std::string& text, double duration, bool animated)
{
    show(text, animated);
    std::weak_ptr<StatusBarOverlay> weak = weakAs<StatusBarOverlay>();
    // Set after show, which would cancel it. The time runs from the post: an animated message with
    // duration 2 starts to fade at 2 seconds and is gone at about 2.3.
    hideTimer_ = RunLoop::main().postDelayed(duration, [weak, animated] {
        if (auto self = weak.lock()) {
            self->hideTimer_ = {};
            self->hide(animated);
        }
    });
}

void StatusBarOverlay::hide(bool animated)
{
    RunLoop::main().cancel(hideTimer_);
    hideTimer_ = {};
    // Hiding twice stops here, so the delegate isn't told about a message that was already going.
    if (!shown_) return;
    shown_ = false;
    std::weak_ptr<StatusBarOverlay> weak = weakAs<StatusBarOverlay>();
    auto done = [weak](bool) {
        auto self = weak.lock();
        if (!self || self->shown_) return; // a new message came during the fade
        self->setHidden(true);
        if (auto delegate = self->delegate_.lock()) delegate->statusBarOverlayDidHide(*self);
    };
    if (!animated) {
        // Takes the same ending as the fade, so the delegate hears of it before hide returns.
        setAlpha(0);
        done(true);
        return;
    }
    View::animate(
        FadeSeconds,
        [weak] {
            if (auto self = weak.lock()) self->setAlpha(0);
        },
        done);
}

} // namespace platform
