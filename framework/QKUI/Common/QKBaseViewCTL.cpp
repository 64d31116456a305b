/*
 * Keeps a screen's opening parameters and carries them through its life: they set the modal flag
 * and travel as user info with the appear, disappear and go-back notifications. goBack runs the
 * hook, posts, copies the return values, then dismisses or pops depending on that flag.
 */
#include "framework/QKUI/Common/QKBaseViewCTL.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/QKUI/Common/QKUIFunctions.h"
#include "framework/QKUI/Navigator/QKNavigatorItem.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"

using namespace platform;

namespace {

bool holdsModalKey(const Value& params)
{
    return params.isDictionary() && params.dictionaryPtr()->contains(QKNavigationCTLIsModelKey);
}

} // namespace

QKBaseViewCTL::~QKBaseViewCTL() = default;

void QKBaseViewCTL::takeParameters(const Value& params)
{
    // The flag is worked out again on each call, so a setIsModelViewCTL meant to last must come
    // after the parameters, as in QKForwardSegue::ForwardTo.
    paramDict_ = params;
    isModelViewCTL_ = holdsModalKey(params);
}

void QKBaseViewCTL::initWithParams(const Value& params)
{
    takeParameters(params);
}

void QKBaseViewCTL::setParameters(const Value& params)
{
    takeParameters(params);
}

DictionaryPtr QKBaseViewCTL::copyGoBackParams() const
{
    return goBackParams_ ? std::make_shared<Dictionary>(*goBackParams_) : nullptr;
}

void QKBaseViewCTL::loadView()
{
    // The layout flag is read only here; setting it after the view has loaded does not change the
    // frame.
    auto view = View::make(wantsFullScreenLayout_ ? QKScreenBounds() : QKNavigationFrame());
    view->setAutoresizesSubviews(true);
    view->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    setView(std::move(view));
}

void QKBaseViewCTL::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    NotificationCenter::defaultCenter().postNotificationName(
        QKBaseViewCTLDidAppearNotifyCation, shared_from_this(), paramDict_);
}

void QKBaseViewCTL::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    NotificationCenter::defaultCenter().postNotificationName(
        QKBaseViewCTLDidDisappearNotifyCation, shared_from_this(), paramDict_);
}

std::shared_ptr<QKNavigatorView> QKBaseViewCTL::qkNavigatorView()
{
    if (auto bar = qkNavigatorView_.lock()) return bar;
    auto host = view();
    double height = 44.0 + (NeedResetUIStyleLikeIOS7() ? 20.0 : 0.0);
    auto bar = QKNavigatorView::make(Rect {{0, 0}, {host->frame().size.width, height}});
    // Only a weak reference is kept; the local pointer holds the bar until addSubview makes the
    // view its owner.
    qkNavigatorView_ = bar;
    bar->setLeftPadding(5.0);
    bar->setRightPadding(5.0);
    bar->setNavigatorItem(QKNavigatorItem::make());
    host->addSubview(bar);
    return bar;
}

std::shared_ptr<ViewController> QKBaseViewCTL::goBack(bool animated)
{
    // The hook and the observers run before the copy is taken, so go-back values they set still
    // reach the block.
    preBackBlock();
    NotificationCenter::defaultCenter().postNotificationName(
        QKBaseViewCTLWillGobackNotifyCation, nullptr, paramDict_);
    DictionaryPtr params = copyGoBackParams();
    if (isModelViewCTL_) {
        // The weak pointer keeps the pending dismissal from prolonging the screen's life; if the
        // screen is gone by then, the block does not run.
        std::weak_ptr<QKBaseViewCTL> weak = std::static_pointer_cast<QKBaseViewCTL>(shared_from_this());
        dismissViewController(animated, [weak, params] {
            auto self = weak.lock();
            if (self && self->goBackBlock_) self->goBackBlock_(true, params);
        });
        return nullptr;
    }
    if (goBackBlock_) {
        // Emptied before the call, so a pop that runs the go-back block finds none and the opener
        // is not called twice.
        auto block = std::move(goBackBlock_);
        goBackBlock_ = nullptr;
        block(false, params);
    }
    auto navigation = navigationController();
    return navigation ? navigation->popViewControllerAnimated(animated) : nullptr;
}

int QKBaseViewCTL::currentOrientation() const
{
    // The global qualifier is needed, as the member of the same name hides the free function.
    return ::currentOrientation(*this);
}
