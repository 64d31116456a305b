/*
 * Builds a spinner with a text beside it and a second line below, and keeps the group centred as
 * the view changes size. initWithFrame creates the children and starts the spinner; layoutSubviews
 * measures both texts afresh on each pass and places everything from those sizes. It dereferences
 * label_ and indicator_ unchecked, so a view has to come from initWithFrame before it is laid out.
 */
#include "models/KestoCore/KestoCore/Common/Components/LoadingView/KestoLoadingActivityLabel.h"

#include "framework/Core/QKURLCache.h"
#include "models/KestoCore/KestoCore/Common/Components/ActivityIndicatorView/KestoActivityIndicatorView.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {

// Measures the text unwrapped in the label's own font; a label without text takes up no room.
Size oneLine(const Label& label)
{
    if (!label.hasText()) return {};
    return sizeWithFont(*label.text(), label.font());
}

} // namespace

KestoLoadingActivityLabel::KestoLoadingActivityLabel(MakeKey key)
    : View(key)
{
}

KestoLoadingActivityLabel::~KestoLoadingActivityLabel()
{
    // indicator_ is null in a view that was constructed but never went through initWithFrame.
    if (indicator_) indicator_->stopAnimating();
}

std::shared_ptr<KestoLoadingActivityLabel> KestoLoadingActivityLabel::initWithFrame(
    const Rect& frame, std::int32_t style, const std::optional<std::string>& text)
{
    auto view = makeShared<KestoLoadingActivityLabel>();
    view->setFrame(frame);
    view->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);

    view->label_ = Label::make();
    view->label_->setText(text);
    view->label_->setBackgroundColor(Color::clear());
    view->label_->setFont(Font::systemFont(14));
    view->label_->setTextColor(Color::fromRGB(0xA0A0A0));

    const bool small = style != 0;
    const double side = small ? 22 : 31;
    view->indicator_ = KestoActivityIndicatorView::make(Rect::make(0, 0, side, side));
    if (auto picture = view->indicator_->centerImageView())
        picture->setImage(QKURLCache::sharedCache()->imageForURL(
            small ? "bundle://message_small_loading@2x.png" : "bundle://message_big_loading@2x.png"));

    auto sub = Label::make();
    sub->setFont(Font::systemFont(12));
    sub->setBackgroundColor(Color::clear());
    sub->setTextColor(Color::fromRGB(0xA0A0A0));
    // subLabel_ is weak, so the local pointer has to keep the label alive until addSubview below
    // takes it over.
    view->subLabel_ = sub;

    view->addSubview(view->indicator_);
    view->addSubview(view->label_);
    view->addSubview(sub);
    view->indicator_->startAnimating();
    return view;
}

void KestoLoadingActivityLabel::layoutSubviews()
{
    View::layoutSubviews();
    const double W = bounds().size.width;
    const double H = bounds().size.height;
    auto sub = subLabel();
    const Size t = oneLine(*label_);
    // A second line that no longer exists counts as zero size, but its 15-point gap stays in the
    // sums below.
    const Size s = sub ? oneLine(*sub) : Size {};
    const Size i = indicator_->frame().size;
    // Spinner, 5-point gap and text are centred as one row: in a width of 320, the 22-point
    // spinner and a text 80 wide start at (320 - 80 - 22 - 5) / 2 = 106.5.
    const double x = (W - t.width - i.width - 5) / 2;
    double indicatorY = 0;
    double labelY = 0;
    if (i.height > t.height) {
        indicatorY = (H - (s.height + i.height + 15)) / 2;
        labelY = indicatorY + (i.height - t.height) / 2;
    } else {
        labelY = (H - (s.height + t.height + 15)) / 2;
        indicatorY = labelY + (t.height - i.height) / 2;
    }
    indicator_->setFrame(Rect::make(x, indicatorY, i.width, i.height));
    label_->setFrame(Rect::make(x + i.width + 5, labelY, t.width, t.height));
    if (sub) {
        const double above = t.height > i.height ? labelY + t.height : indicatorY + i.height;
        sub->setFrame(Rect::make((W - s.width) / 2, above + 15, s.width, s.height));
    }
}
