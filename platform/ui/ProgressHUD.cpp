/*
 * Shows and hides a dark centred panel by changing the whole view's alpha, at once or over a fade.
 * Each text, mode or custom view change asks for layout; layoutSubviews then measures the visible
 * parts, places them and stores the box that drawRect fills. At most one delayed hide is pending,
 * and a later show or hide cancels it. A finished hide ends in done, which may take the view out
 * of its superview.
 */
#include "platform/ui/ProgressHUD.h"

#include <algorithm>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"

namespace platform {

namespace {
constexpr double kFadeDuration = 0.3;
constexpr double kBoxMargin = 20;
constexpr double kBoxGap = 4;
constexpr double kBoxRadius = 10;
const Color kBoxColour {0, 0, 0, 0.8};
} // namespace

std::shared_ptr<ProgressHUD> ProgressHUD::make(const Rect& frame)
{
    return makeShared<ProgressHUD>(frame);
}

std::shared_ptr<ProgressHUD> ProgressHUD::makeWithView(const std::shared_ptr<View>& view)
{
    return make(view ? view->bounds() : Rect {});
}

ProgressHUD::ProgressHUD(MakeKey key, const Rect& frame)
    : View(key, frame)
{
    // Starts invisible: adding the HUD to a view shows nothing until show raises the alpha.
    setAlpha(0);
    setBackgroundColor(Color::clear());
    indicator_ = ActivityIndicatorView::make(ActivityIndicatorViewStyle::WhiteLarge);
    indicator_->startAnimating();
    addSubview(indicator_);
    label_ = Label::make();
    label_->setTextAlignment(TextAlignment::Center);
    label_->setTextColor(Color::white());
    label_->setFont(Font::boldSystemFont(16));
    addSubview(label_);
    detailsLabel_ = Label::make();
    detailsLabel_->setTextAlignment(TextAlignment::Center);
    detailsLabel_->setTextColor(Color::white());
    detailsLabel_->setFont(Font::boldSystemFont(12));
    // Zero lifts the line limit, so long details wrap within the width that layoutSubviews allows.
    detailsLabel_->setNumberOfLines(0);
    addSubview(detailsLabel_);
}

ProgressHUD::~ProgressHUD()
{
    // The delayed hide is held by the main run loop and would otherwise outlive the HUD.
    if (hideTimer_) RunLoop::main().cancel(hideTimer_);
}

void ProgressHUD::setMode(ProgressHUDMode mode)
{
    mode_ = mode;
    indicator_->setHidden(mode_ != ProgressHUDMode::Indeterminate);
    if (customView_) customView_->setHidden(mode_ != ProgressHUDMode::CustomView);
    setNeedsLayout();
}

void ProgressHUD::setCustomView(std::shared_ptr<View> view)
{
    if (customView_) customView_->removeFromSuperview();
    customView_ = std::move(view);
    if (customView_) {
        addSubview(customView_);
        // The mode decides visibility, so the view and the mode can be set in either order.
        customView_->setHidden(mode_ != ProgressHUDMode::CustomView);
    }
    setNeedsLayout();
}

void ProgressHUD::setLabelText(std::optional<std::string> text)
{
    label_->setText(std::move(text));
    setNeedsLayout();
}
std::optional<std::string> ProgressHUD::labelText() const
{
    return label_->text();
}
void ProgressHUD::setDetailsLabelText(std::optional<std::string> text)
{
    detailsLabel_->setText(std::move(text));
    setNeedsLayout();
}
std::optional<std::string> ProgressHUD::detailsLabelText() const
{
    return detailsLabel_->text();
}

void ProgressHUD::show(bool animated)
{
    if (hideTimer_) RunLoop::main().cancel(hideTimer_);
    hideTimer_ = {};
    showing_ = true;
    setNeedsLayout();
    if (animated)
        View::animate(kFadeDuration, [this] { setAlpha(1); });
    else
        setAlpha(1);
}

void ProgressHUD::hide(bool animated)
{
    if (hideTimer_) RunLoop::main().cancel(hideTimer_);
    hideTimer_ = {};
    // Cleared before the fade starts, because the completion below reads it to tell whether the
    // hide still stands.
    showing_ = false;
    if (!animated) {
        setAlpha(0);
        done();
        return;
    }
    std::weak_ptr<Object> weakSelf = weak_from_this();
    View::animate(
        kFadeDuration, [this] { setAlpha(0); },
        [this, weakSelf](bool) {
            auto self = weakSelf.lock();
            // A show during the fade sets showing_ again, and this check then keeps the HUD in its
            // superview.
            if (self && !showing_) done();
        });
}

void ProgressHUD::hide(bool animated, double afterDelay)
{
    // showing_ stays true through the delay; it changes only when the timer calls the other hide.
    if (hideTimer_) RunLoop::main().cancel(hideTimer_);
    std::weak_ptr<Object> weakSelf = weak_from_this();
    hideTimer_ = RunLoop::main().postDelayed(afterDelay, [this, weakSelf, animated] {
        // The lock keeps the HUD alive for the whole callback, even if done removes it from the
        // superview that held its last other reference.
        auto self = weakSelf.lock();
        if (!self) return;
        // This timer has already fired, so its id is forgotten before hide looks for one to
        // cancel.
        hideTimer_ = {};
        hide(animated);
    });
}

void ProgressHUD::done()
{
    if (removeFromSuperViewOnHide_) removeFromSuperview();
}

void ProgressHUD::layoutSubviews()
{
    const Size size = bounds().size;
    View* top = mode_ == ProgressHUDMode::CustomView ? customView_.get() : indicator_.get();
    const Size topSize = !top ? Size {} : top == indicator_.get() ? Size {37, 37} : top->frame().size;
    // Four margins: one inside the box and one outside it on each side. A 320 wide HUD leaves 240
    // for text, so text alone makes a box of at most 280.
    const double widest = std::max(0.0, size.width - 4 * kBoxMargin);
    const auto measure = [&](Label& label) {
        const auto& text = label.text();
        // A label without text measures zero, and so adds neither height nor a gap below.
        if (!text || text->empty()) return Size {};
        const Size fits = label.sizeThatFits({widest, kUnbounded});
        return Size {std::min(fits.width, widest), fits.height};
    };
    const Size labelSize = measure(*label_);
    const Size detailSize = measure(*detailsLabel_);
    // With a 37 high spinner, a 20 high label and no details, the content is 37 + 4 + 20 = 61 high
    // and the box 101.
    double height = topSize.height;
    for (const Size& s : {labelSize, detailSize})
        if (s.height > 0) height += (height > 0 ? kBoxGap : 0) + s.height;
    const double width = std::max({topSize.width, labelSize.width, detailSize.width});
    const Size box {width + 2 * kBoxMargin, height + 2 * kBoxMargin};
    box_ = Rect {{(size.width - box.width) / 2, (size.height - box.height) / 2}, box};

    double y = box_.origin.y + kBoxMargin;
    if (top) {
        top->setFrame({{size.width / 2 - topSize.width / 2, y}, topSize});
        if (topSize.height > 0) y += topSize.height + kBoxGap;
    }
    // Both labels get the full content width, so their centred text lines up with the middle of
    // the box.
    label_->setFrame({{box_.origin.x + kBoxMargin, y}, {width, labelSize.height}});
    if (labelSize.height > 0) y += labelSize.height + kBoxGap;
    detailsLabel_->setFrame({{box_.origin.x + kBoxMargin, y}, {width, detailSize.height}});
    setNeedsDisplay();
}

void ProgressHUD::drawRect(Canvas& canvas, const Rect&)
{
    // box_ is empty until the first layout, and nothing is drawn before then.
    if (box_.size.width <= 0 || box_.size.height <= 0) return;
    canvas.setFillColor(kBoxColour);
    canvas.beginPath();
    canvas.addRoundedRect(box_, kBoxRadius);
    canvas.fillPath();
}

} // namespace platform
