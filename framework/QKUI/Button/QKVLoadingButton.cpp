/*
 * Swaps a button's normal-state title for a rotating picture and back again. Construction adds the
 * spinner hidden, and each layout pass centres it. Starting saves the title, blocks touches and
 * adds the rotation; stopping undoes these steps. isAnimating_ guards both ends, so a repeated
 * start or stop does nothing.
 */
#include "framework/QKUI/Button/QKVLoadingButton.h"

#include <cfloat>
#include <numbers>

#include "framework/Core/QKURLCache.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"

using namespace platform;

namespace {
constexpr const char* spinKey = "shakeAnimation";
}

std::shared_ptr<QKVLoadingButton> QKVLoadingButton::make(const Rect& frame)
{
    return makeShared<QKVLoadingButton>(frame);
}

QKVLoadingButton::QKVLoadingButton(MakeKey key, const Rect& frame)
    : Button(key, ButtonType::Custom, frame)
{
    auto spinner = ImageView::make(Rect::make(0, 0, spinnerSize, spinnerSize));
    spinner->setImage(QKURLCache::sharedCache()->imageForURL(spinnerPicture));
    spinner->setHidden(true);
    addSubview(spinner);
    loadingView_ = spinner;
}

QKVLoadingButton::~QKVLoadingButton()
{
    if (isAnimating_) stopAnimating();
}

void QKVLoadingButton::layoutSubviews()
{
    Button::layoutSubviews();
    if (auto spinner = loadingView()) {
        const Rect b = bounds();
        // The size stays 23 x 23 whatever the bounds: a 200 x 44 button puts the origin at (88.5,
        // 10.5).
        spinner->setFrame(Rect::make(
            (b.size.width - spinnerSize) / 2, (b.size.height - spinnerSize) / 2, spinnerSize, spinnerSize));
    }
}

void QKVLoadingButton::startAnimating()
{
    if (isAnimating_) return;
    originalTitle_ = titleForState(ControlStateNormal);
    setUserInteractionEnabled(false);
    auto spinner = loadingView();
    if (spinner) spinner->setHidden(false);
    // Must follow the save into originalTitle_, or the title would be lost.
    setTitle(std::nullopt, ControlStateNormal);
    isAnimating_ = true;
    // Even without a spinner the button counts as animating by now, so stopAnimating still gives
    // back touches and title.
    if (!spinner) return;
    auto turn = BasicAnimation::make("transform.rotation.z");
    turn->setFromValue(0.0);
    turn->setToValue(2 * std::numbers::pi);
    turn->setDuration(0.8);
    turn->setAutoreverses(false);
    turn->setRepeatCount(FLT_MAX);
    spinner->layer()->addAnimation(turn, spinKey);
}

void QKVLoadingButton::stopAnimating()
{
    if (!isAnimating_) return;
    setUserInteractionEnabled(true);
    if (auto spinner = loadingView()) {
        spinner->setHidden(true);
        spinner->layer()->removeAllAnimations();
    }
    // Replaces whatever normal-state title was set while the spinner turned.
    setTitle(originalTitle_, ControlStateNormal);
    isAnimating_ = false;
}
