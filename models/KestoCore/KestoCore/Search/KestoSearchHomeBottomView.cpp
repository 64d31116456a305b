/*
 * Lays out a white strip with one rounded button filling it up to a fixed margin. No action is
 * attached here; the owner reaches the button through clearButton().
 */
#include "models/KestoCore/KestoCore/Search/KestoSearchHomeBottomView.h"

#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"

using namespace platform;

namespace {
constexpr double inset = 10;
}

std::shared_ptr<KestoSearchHomeBottomView> KestoSearchHomeBottomView::make(const Rect& frame)
{
    return makeShared<KestoSearchHomeBottomView>(frame);
}

KestoSearchHomeBottomView::KestoSearchHomeBottomView(MakeKey key, const Rect& frame)
    : View(key, frame)
    , clearButton_(Button::make({}, ButtonType::Custom))
{
    setBackgroundColor(Color::white());
    clearButton_->setBackgroundColor(Color::clear());
    clearButton_->setTitle(std::string("清除历史记录"), ControlStateNormal);
    clearButton_->setTitleColor(Color::white(), ControlStateNormal);
    // The red comes from a one-colour image, as the button's own background is clear.
    KestoUtil::resetButton(
        *clearButton_, KestoUtil::imageWithColor(Color::fromRGB(0xE63955), Rect::make(0, 0, 1, 1)));
    clearButton_->layer()->setCornerRadius(3);
    // Clipping goes with the radius: without it the image would keep its square corners.
    clearButton_->setClipsToBounds(true);
    addSubview(clearButton_);
    layoutSubviews();
}

void KestoSearchHomeBottomView::layoutSubviews()
{
    View::layoutSubviews();
    const Rect b = bounds();
    // A 320 by 64 strip gives a button of 300 by 44.
    clearButton_->setFrame(Rect::make(inset, inset, b.size.width - 2 * inset, b.size.height - 2 * inset));
}
