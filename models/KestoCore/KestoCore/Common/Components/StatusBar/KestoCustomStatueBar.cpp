/*
 * Shows a one-line message in a window above the status bar by animating the window's frame
 * between a zero-height line and the full bar. One busy flag, animate_, guards showing and hiding,
 * and autoHide_ tells whether a timer is pending. A message that hides itself keeps the busy flag
 * set while it waits, so only the timer or a tap can fold it. Both clear the flag before they call
 * hide(), which would otherwise return at once.
 */
#include "models/KestoCore/KestoCore/Common/Components/StatusBar/KestoCustomStatueBar.h"

#include "framework/QKUI/Additions/UIColor+Hex.h"
#include "platform/ui/Application.h"
#include "platform/ui/TapGestureRecognizer.h"

using platform::Rect;

namespace {
constexpr double growSeconds = 0.4;
constexpr double foldSeconds = 1.0;
// Counted from the end of the growing, so a message that hides itself starts to fold about 5.4 s
// after the call and is hidden at about 6.4 s.
constexpr double shownSeconds = 5.0;
} // namespace

std::shared_ptr<KestoCustomStatueBar> KestoCustomStatueBar::make(const Rect& frame)
{
    auto bar = platform::makeShared<KestoCustomStatueBar>(frame);
    // The bar holds the recognizer and so its closure; a strong pointer here would keep the bar
    // alive for good.
    std::weak_ptr<KestoCustomStatueBar> weak = bar;
    bar->addGestureRecognizer(platform::TapGestureRecognizer::make([weak](platform::GestureRecognizer&) {
        if (auto self = weak.lock()) self->touchDetected();
    }));
    return bar;
}

KestoCustomStatueBar::KestoCustomStatueBar(MakeKey key, const Rect& frame)
    : Window(key, frame)
{
    setWindowLevel(platform::WindowLevelStatusBar + 1);
    statusNormalRect_ = platform::Application::sharedApplication().statusBarFrame();
    statusNormalRect_.origin.x = 0;
    // The frame passed in is replaced: the window stays empty until the first message, even when
    // it is already key and visible.
    setFrame({});
    setBackgroundColor(colorWithHex(0xE63955));
    labelNormalRect_ = {{0, 0}, statusNormalRect_.size};
    messageLabel_ = platform::Label::make(labelNormalRect_);
    messageLabel_->setBackgroundColor(platform::Color::clear());
    messageLabel_->setTextColor(platform::Color::white());
    messageLabel_->setFont(platform::Font::systemFont(10));
    messageLabel_->setTextAlignment(platform::TextAlignment::Center);
    addSubview(messageLabel_);
    // The label keeps its full height while the window is folded, so without clipping its text
    // would show outside the strip.
    setClipsToBounds(true);
}

KestoCustomStatueBar::~KestoCustomStatueBar()
{
    cancelMethod();
}

Rect KestoCustomStatueBar::folded() const
{
    // For a status bar of 320 by 20 at the origin this is a line at y = 20. Growing to y = 0 with
    // height 20 then keeps the bottom edge in place.
    const Rect& r = statusNormalRect_;
    return {{r.origin.x, r.size.height}, {r.size.width, 0}};
}

void KestoCustomStatueBar::showStatusMessage(const std::string& message, bool autoHide)
{
    if (animate_) return;
    animate_ = true;
    messageLabel_->setText(message);
    // Set outside the animation, so that the growth starts from the bottom edge wherever the last
    // frame was.
    setFrame(folded());
    messageLabel_->setFrame(labelNormalRect_);
    if (isHidden()) setHidden(false);
    std::weak_ptr<KestoCustomStatueBar> weak = weakAs<KestoCustomStatueBar>();
    platform::View::animate(
        growSeconds,
        [weak] {
            if (auto self = weak.lock()) self->setFrame(self->statusNormalRect_);
        },
        [weak, autoHide](bool) {
            auto self = weak.lock();
            if (!self) return;
            if (autoHide) {
                self->hideTimer_ = platform::RunLoop::main().postDelayed(shownSeconds, [weak] {
                    if (auto bar = weak.lock()) bar->autoHide();
                });
                // animate_ stays true here on purpose, which makes further messages and direct
                // hide() calls drop during the wait. In the other branch it is cleared, and the
                // message stands until it is hidden or replaced.
                self->autoHide_ = true;
            } else {
                self->animate_ = false;
            }
        });
}

void KestoCustomStatueBar::hide()
{
    if (animate_) return;
    animate_ = true;
    std::weak_ptr<KestoCustomStatueBar> weak = weakAs<KestoCustomStatueBar>();
    platform::View::animate(
        foldSeconds,
        [weak] {
            if (auto self = weak.lock()) self->setFrame(self->folded());
        },
        [weak](bool) {
            auto self = weak.lock();
            if (!self) return;
            self->animate_ = false;
            self->setHidden(true);
        });
}

void KestoCustomStatueBar::autoHide()
{
    autoHide_ = false;
    hideTimer_ = {};
    animate_ = false;
    hide();
}

void KestoCustomStatueBar::touchDetected()
{
    // The delegate hears of each tap, even one during growing or folding, when the hide() below
    // does nothing.
    if (auto delegate = barDelegate()) delegate->touchStatusBar();
    if (autoHide_) {
        platform::RunLoop::main().cancel(hideTimer_);
        hideTimer_ = {};
        autoHide_ = false;
        animate_ = false;
    }
    hide();
}

void KestoCustomStatueBar::cancelMethod()
{
    // Does nothing unless a timer is pending, so the destructor can call it again after the owner
    // did.
    if (!autoHide_) return;
    autoHide_ = false;
    platform::RunLoop::main().cancel(hideTimer_);
    hideTimer_ = {};
}
