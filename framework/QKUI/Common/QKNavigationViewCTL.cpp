/*
 * Opens screens by class and remembers each opening under a forward key. forwardTo puts the key
 * into a copy of the parameters, records it, creates the screen and pushes it; canDealForward
 * later recognises a notification that brings such a key back. Controllers from make also pass the
 * screens' appear and disappear notifications to two virtual hooks, which those from makeWithRoot
 * do not.
 */
#include "framework/QKUI/Common/QKNavigationViewCTL.h"

#include "platform/foundation/DateFormatter.h"
#include "platform/ui/Storyboard.h"

using namespace platform;

std::shared_ptr<QKNavigationViewCTL> QKNavigationViewCTL::make()
{
    auto navigation = platform::makeShared<QKNavigationViewCTL>();
    // Observing needs shared_from_this, which works only once a shared pointer owns the
    // controller, so the constructor cannot do it.
    navigation->observeScreens();
    return navigation;
}

std::shared_ptr<QKNavigationViewCTL> QKNavigationViewCTL::makeWithRoot(std::shared_ptr<ViewController> root)
{
    auto navigation = platform::makeShared<QKNavigationViewCTL>();
    if (root) navigation->setViewControllers({std::move(root)});
    return navigation;
}

QKNavigationViewCTL::QKNavigationViewCTL(MakeKey key)
    : QKUINavigationController(key)
    , forwordDict_(std::make_shared<Dictionary>())
{
}

QKNavigationViewCTL::~QKNavigationViewCTL()
{
    // Only observeScreens sets the flag; a controller from makeWithRoot has nothing to remove.
    if (observing_) NotificationCenter::defaultCenter().removeObserver(this);
}

void QKNavigationViewCTL::observeScreens()
{
    auto& center = NotificationCenter::defaultCenter();
    // The callbacks hold the controller weakly, so a registered closure does not keep it alive.
    std::weak_ptr<QKNavigationViewCTL> weak
        = std::static_pointer_cast<QKNavigationViewCTL>(shared_from_this());
    // Shares ownership with the controller but points at this, the same address the destructor
    // hands to removeObserver.
    std::shared_ptr<const void> observer(shared_from_this(), this);
    center.addObserver(observer, QKBaseViewCTLDidAppearNotifyCation, nullptr, [weak](const Notification& n) {
        if (auto self = weak.lock()) self->viewDidAppearFromNotification(n);
    });
    center.addObserver(
        observer, QKBaseViewCTLDidDisappearNotifyCation, nullptr, [weak](const Notification& n) {
            if (auto self = weak.lock()) self->viewDidDisappearFromNotification(n);
        });
    observing_ = true;
}

std::string QKNavigationViewCTL::keyFromName(const std::string& name)
{
    // The stamp counts whole seconds, so two openings of one class within a second share a key,
    // which maps to the same class name either way.
    return name + DateFormatter("yyMMddHHmmss").stringFromDate(Date::now());
}

void QKNavigationViewCTL::forwardTo(const QKViewControllerClass& screenClass, const Value& params)
{
    if (!screenClass.isBaseViewCTL) return;
    std::string key = keyFromName(screenClass.name);
    // Copied, so that adding the forward key leaves the caller's dictionary as it was.
    auto forward = params.isDictionary() ? std::make_shared<Dictionary>(*params.dictionaryPtr())
                                         : std::make_shared<Dictionary>();
    forward->setObject(QKNavigationCTLForwardKey, Value(key));
    forwordDict_->setObject(key, Value(screenClass.name));
    Value forwardParams(forward);

    std::shared_ptr<QKBaseViewCTL> screen;
    // A string here decides the route alone: if the storyboard fails to give the screen, it is not
    // made in code instead. Only a screen made in code gets initWithParams; both kinds get
    // setParameters before the push.
    Value storyboardName = params.isDictionary()
        ? params.dictionaryPtr()->objectForKey(QKNavigationCTLLoadFromStoryboard)
        : Value();
    if (storyboardName.isString()) {
        if (auto storyboard = Storyboard::storyboardWithName(storyboardName.stringValue()))
            screen = std::dynamic_pointer_cast<QKBaseViewCTL>(
                storyboard->instantiateViewControllerWithIdentifier(screenClass.name));
    } else if (screenClass.make) {
        screen = std::dynamic_pointer_cast<QKBaseViewCTL>(screenClass.make());
        if (screen) screen->initWithParams(forwardParams);
    }
    // A storyboard without the screen leaves nothing to push.
    if (!screen) return;
    screen->setParameters(forwardParams);
    pushViewController(screen, true);
}

bool QKNavigationViewCTL::canDealForward(const Notification& notification) const
{
    if (!notification.userInfo.isDictionary()) return false;
    Value key = notification.userInfo.dictionaryPtr()->objectForKey(QKNavigationCTLForwardKey);
    // A missing key, one that is not a string, or one not recorded in this controller gives false.
    return key.isString() && forwordDict_->contains(key.stringValue());
}
