#include "platform/ui/ProgressHUD.h"

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"

namespace platform {

namespace {
constexpr double kFadeDuration = 0.3;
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
    detailsLabel_->setNumberOfLines(0);
    addSubview(detailsLabel_);
}

ProgressHUD::~ProgressHUD()
{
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
        customView_->setHidden(mode_ != ProgressHUDMode::CustomView);
    }
    setNeedsLayout();
}

void ProgressHUD::setLabelText(std::optional<std::string> text)
{
    label_->setText(std::move(text));
}
std::optional<std::string> ProgressHUD::labelText() const
{
    return label_->text();
}
void ProgressHUD::setDetailsLabelText(std::optional<std::string> text)
{
    detailsLabel_->setText(std::move(text));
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
            if (self && !showing_) done();
        });
}

void ProgressHUD::hide(bool animated, double afterDelay)
{
    if (hideTimer_) RunLoop::main().cancel(hideTimer_);
    std::weak_ptr<Object> weakSelf = weak_from_this();
    hideTimer_ = RunLoop::main().postDelayed(afterDelay, [this, weakSelf, animated] {
        auto self = weakSelf.lock();
        if (!self) return;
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
    const double cx = size.width / 2;
    const double cy = size.height / 2;
    View* top = mode_ == ProgressHUDMode::CustomView ? customView_.get() : indicator_.get();
    double y = cy - 40;
    if (top) {
        Size s = top == indicator_.get() ? Size {37, 37} : top->frame().size;
        top->setFrame({{cx - s.width / 2, y - s.height / 2}, s});
        y += s.height / 2 + 4;
    }
    label_->setFrame({{0, y}, {size.width, 20}});
    detailsLabel_->setFrame({{20, y + 24}, {size.width - 40, 40}});
}

} // namespace platform
