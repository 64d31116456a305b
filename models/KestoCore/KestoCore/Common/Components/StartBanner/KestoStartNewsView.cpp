/*
 * Builds the banner's picture view in code: a darkening strip at the foot, a detail button over it
 * and a skip button at the top right. Construction only creates the subviews; make() then styles
 * the buttons, and each layout pass places everything from the current bounds and renews the
 * strip's gradient. The superview owns the subviews and the fields are weak, so each use first
 * checks that the subview still exists.
 */
#include "models/KestoCore/KestoCore/Common/Components/StartBanner/KestoStartNewsView.h"

#include "framework/QKUI/Additions/UIColor+Hex.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Transaction.h"

namespace {

constexpr double shadowHeight = 90;

} // namespace

std::shared_ptr<KestoStartNewsView> KestoStartNewsView::make(const platform::Rect& frame)
{
    auto view = platform::makeShared<KestoStartNewsView>(frame);
    // The constructor does not style the buttons, so a view made without this call would have them
    // plain.
    view->awakeFromNib();
    return view;
}

KestoStartNewsView::KestoStartNewsView(MakeKey key, const platform::Rect& frame)
    : QKImageView(key, frame)
{
    // The scene: the strip at the foot, the detail button on it, skip at the top right.
    auto shadow = platform::makeWithLayerClass<platform::GradientLayer, platform::View>(platform::Rect {});
    // Added before the buttons, so that it darkens the picture and not them.
    addSubview(shadow);
    shadowView_ = shadow;
    auto detail = platform::Button::make();
    detail->setTitle("查看详情", platform::ControlStateNormal);
    detail->titleLabel()->setFont(platform::Font::systemFont(15));
    addSubview(detail);
    detailButton_ = detail;
    auto skip = platform::Button::make();
    skip->setTitle("跳过", platform::ControlStateNormal);
    skip->titleLabel()->setFont(platform::Font::systemFont(13));
    addSubview(skip);
    skipOverButton_ = skip;
    // Touches have to reach the buttons inside this image view, so interaction is switched on
    // explicitly.
    setUserInteractionEnabled(true);
}

void KestoStartNewsView::awakeFromNib()
{
    resetButtonStyle();
}

void KestoStartNewsView::layoutSubviews()
{
    QKImageView::layoutSubviews();
    const platform::Rect bounds = this->bounds();
    const double w = bounds.size.width;
    const double h = bounds.size.height;
    // In a view of 375 by 667 the strip starts at y = 577, the detail button covers y = 607 to 643
    // within it, and the skip button ends 14 points from the right edge.
    if (auto shadow = shadowView()) shadow->setFrame({{0, h - shadowHeight}, {w, shadowHeight}});
    if (auto detail = detailButton()) detail->setFrame({{(w - 140) / 2, h - 60}, {140, 36}});
    if (auto skip = skipOverButton()) skip->setFrame({{w - 66, 28}, {52, 26}});
    resetShadowViewStyle();
}

void KestoStartNewsView::resetButtonStyle()
{
    if (auto detail = detailButton()) {
        // A button takes its background per state as an image; a single colour can be stretched to
        // any size without a visible change.
        detail->setBackgroundImage(KestoUtil::imageWithColor(colorWithHex(0xE63955), {{0, 0}, {1, 1}}),
            platform::ControlStateNormal);
        detail->setTitleColor(platform::Color::white(), platform::ControlStateNormal);
    }
    if (auto skip = skipOverButton()) {
        skip->setBackgroundImage(KestoUtil::imageWithColor(colorWithHex(0x5D9DCE), {{0, 0}, {2, 2}}),
            platform::ControlStateNormal);
        skip->setTitleColor(platform::Color::white(), platform::ControlStateNormal);
    }
}

void KestoStartNewsView::resetShadowViewStyle()
{
    // Clear at the top to black at half alpha at the foot: the black strip under a mask
    // running from clear to white over twice its height.
    auto shadow = shadowView();
    if (!shadow) return;
    // The strip is decoration only, so touches on it are left to the picture view.
    shadow->setUserInteractionEnabled(false);
    auto gradient = std::dynamic_pointer_cast<platform::GradientLayer>(shadow->layer());
    if (!gradient) return;
    platform::Transaction::begin();
    // Without this, the layer changes could animate by themselves at every layout pass.
    platform::Transaction::setDisableActions(true);
    shadow->setBackgroundColor(platform::Color::clear());
    // Only the alpha changes, so halfway down the 90-point strip the black is at 0.25.
    gradient->setColors({platform::Color {0, 0, 0, 0}, platform::Color {0, 0, 0, 0.5}});
    gradient->setLocations({0, 1});
    platform::Transaction::commit();
}
