/*
 * Turns a picture endlessly through a rotation on its layer and ties that to the application's
 * active state. make() builds the view, then registers two notification handlers that lead into
 * the same start and stop methods a caller uses. animating_ guards both of these, so repeated
 * calls change nothing, and a second flag carries the running state across an inactive spell. The
 * destructor ends the observation.
 */
#include "models/KestoCore/KestoCore/Common/Components/ActivityIndicatorView/KestoActivityIndicatorView.h"

#include <numbers>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/BasicAnimation.h"

using namespace platform;

std::shared_ptr<KestoActivityIndicatorView> KestoActivityIndicatorView::make(const Rect& frame)
{
    auto view = platform::makeShared<KestoActivityIndicatorView>(frame);
    // The handlers hold only a weak reference, so they don't keep the view alive. They are
    // registered here because a constructor can't yet hand out a weak pointer to its own object.
    std::weak_ptr<KestoActivityIndicatorView> weak = view;
    auto& center = NotificationCenter::defaultCenter();
    center.addObserver(view, ApplicationDidBecomeActiveNotification, nullptr, [weak](const Notification&) {
        if (auto self = weak.lock()) self->appActivate();
    });
    center.addObserver(view, ApplicationWillResignActiveNotification, nullptr, [weak](const Notification&) {
        if (auto self = weak.lock()) self->appWillResignActivate();
    });
    return view;
}

std::shared_ptr<KestoActivityIndicatorView> KestoActivityIndicatorView::initWithActivityIndicatorStyle(
    int style)
{
    auto view = make(Rect::zero());
    view->style_ = style;
    return view;
}

KestoActivityIndicatorView::KestoActivityIndicatorView(MakeKey key, const Rect& frame)
    : View(key, frame)
{
    auto picture = ImageView::make(bounds());
    picture->setHidden(true);
    addSubview(picture);
    // The member is weak; the subview list holds the picture.
    centerImageView_ = picture;
}

KestoActivityIndicatorView::~KestoActivityIndicatorView()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

void KestoActivityIndicatorView::startAnimating()
{
    if (animating_) return;
    animating_ = true;
    auto picture = centerImageView();
    if (!picture) return;
    picture->setHidden(false);
    auto turn = BasicAnimation::make("transform.rotation.z");
    turn->setFromValue(0.0);
    // One full turn in 1.1 seconds, then again from 0 in the same direction; 1e30 repeats amount
    // to no end.
    turn->setToValue(2 * std::numbers::pi);
    turn->setDuration(1.1);
    turn->setAutoreverses(false);
    turn->setRepeatCount(1e30);
    picture->layer()->addAnimation(turn, "shakeAnimation");
    picture->setAnimationDuration(0.3);
    picture->startAnimating();
}

void KestoActivityIndicatorView::stopAnimating()
{
    if (!animating_) return;
    if (auto picture = centerImageView()) {
        picture->layer()->removeAllAnimations();
        picture->stopAnimating();
        picture->setHidden(true);
    }
    animating_ = false;
}

void KestoActivityIndicatorView::layoutSubviews()
{
    View::layoutSubviews();
    auto picture = centerImageView();
    if (!picture) return;
    picture->setFrame(bounds());
    if (animating_ && !picture->isAnimating()) picture->startAnimating();
}

void KestoActivityIndicatorView::appWillResignActivate()
{
    // Saved before the stop, which clears animating_.
    isAnimatingAppWillResignActivate_ = animating_;
    stopAnimating();
}

void KestoActivityIndicatorView::appActivate()
{
    if (isAnimatingAppWillResignActivate_) startAnimating();
}
