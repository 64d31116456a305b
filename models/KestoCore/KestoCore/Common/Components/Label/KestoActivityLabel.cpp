/*
 * Centres a spinner and a text as one group and lays them out again whenever the spinner starts or
 * stops. The subviews are owned by the view hierarchy and held here by weak pointers, so each
 * method locks them first and copes with their absence. Layout goes by the spinner's hidden flag,
 * which startAnimating and stopAnimating keep in step with the animation.
 */
#include "models/KestoCore/KestoCore/Common/Components/Label/KestoActivityLabel.h"

#include "framework/Core/QKURLCache.h"
#include "models/KestoCore/KestoCore/Common/Components/ActivityIndicatorView/KestoActivityIndicatorView.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {

constexpr double kSpinnerSide = 23;
constexpr double kGap = 7;

} // namespace

KestoActivityLabel::KestoActivityLabel(MakeKey key)
    : View(key)
{
}

KestoActivityLabel::~KestoActivityLabel()
{
    // Somebody else may still hold the spinner after this view is gone, so a running animation is
    // stopped here.
    if (auto indicator = indicator_.lock(); indicator && indicator->isAnimating()) indicator->stopAnimating();
}

std::shared_ptr<KestoActivityLabel> KestoActivityLabel::make(const Rect& frame)
{
    auto view = makeShared<KestoActivityLabel>();
    view->setFrame(frame);
    view->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    return view;
}

std::shared_ptr<KestoActivityLabel> KestoActivityLabel::initWithFrame(
    const Rect& frame, const std::optional<std::string>& text)
{
    auto view = make(frame);
    auto label = Label::make();
    label->setText(text);
    label->setBackgroundColor(Color::clear());
    label->setLineBreakMode(LineBreakMode::TruncateTail);
    label->setFont(Font::systemFont(17));
    auto indicator = KestoActivityIndicatorView::make();
    if (auto picture = indicator->centerImageView())
        picture->setImage(QKURLCache::sharedCache()->imageForURL("bundle://message_small_loading@2x.png"));
    // Being subviews is what keeps both alive after this function returns, since the members below
    // are weak.
    view->addSubview(indicator);
    view->addSubview(label);
    view->label_ = label;
    view->indicator_ = indicator;
    // Must follow the assignment of indicator_; before it, the call would find no spinner and do
    // nothing.
    view->startAnimating();
    return view;
}

void KestoActivityLabel::startAnimating()
{
    auto indicator = indicator_.lock();
    if (!indicator) return;
    indicator->startAnimating();
    indicator->setHidden(false);
    setNeedsLayout();
}

void KestoActivityLabel::stopAnimating()
{
    auto indicator = indicator_.lock();
    if (!indicator) return;
    indicator->stopAnimating();
    // Hiding it makes the next layout centre the text alone.
    indicator->setHidden(true);
    setNeedsLayout();
}

bool KestoActivityLabel::isAnimating() const
{
    auto indicator = indicator_.lock();
    return indicator && indicator->isAnimating();
}

void KestoActivityLabel::layoutSubviews()
{
    View::layoutSubviews();
    auto label = label_.lock();
    auto indicator = indicator_.lock();
    // A view from make() has no label, so there is nothing to place.
    if (!label) return;
    const Size size = bounds().size;
    // Without text the size is zero and the spinner is centred together with its gap.
    const Size t = label->hasText() ? sizeWithFont(*label->text(), label->font()) : Size {};
    if (!indicator || indicator->isHidden()) {
        label->setFrame(
            Rect::make((size.width - t.width) / 2, (size.height - t.height) / 2, t.width, t.height));
        return;
    }
    // In a view 200 wide with a text of 70, the group takes 70 + 23 + 7 = 100, so the spinner
    // starts at 50 and the text at 80.
    const double x = (size.width - (t.width + kSpinnerSide + kGap)) / 2;
    indicator->setFrame(Rect::make(x, (size.height - kSpinnerSide) / 2, kSpinnerSide, kSpinnerSide));
    label->setFrame(Rect::make(x + kSpinnerSide + kGap, (size.height - t.height) / 2, t.width, t.height));
}
