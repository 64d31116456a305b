/*
 * Turns a fired local notification into a screen, or into an alert first when the app is in the
 * foreground. handleLocalPush tests the kinds in a fixed order, and the first match ends the
 * handling; what matches none is treated as a start-sell reminder. Since an alert is answered
 * later, what its screen needs is stored beforehand: the controller and user info in the manager,
 * the start-sell info in a process-wide state. alertViewClickedButtonAtIndex then picks the
 * forward method by the alert's tag.
 */
#include "Source/AppHandle/KestoLocalPushManager.h"

#include "Source/AppHandle/KestoPushManage.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoCheckInManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigTipBVO.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "platform/foundation/ClassName.h"
#include "platform/foundation/Singleton.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/LocalNotification.h"
#include "platform/ui/NavigationController.h"

using platform::Value;

namespace {

constexpr const char* checkInMarker = KestoPersonalCheckInReminderNotificationUserInfoKey;

// Process-wide, as the counter lives beyond any one manager.
struct StartSellState {
    // Raised for each notification that reaches the start-sell step, and set to 0 by any answer to
    // an alert that has the manager as its delegate.
    int count = 0;
    Value lastUserInfo;
};

StartSellState& startSell()
{
    return platform::Singleton<StartSellState>::shared();
}

// Searches from the bottom of the stack up and compares class names exactly, so a subclass is not
// found. Gives null also when the controller is null or no navigation controller; a hit therefore
// proves that it is one, which the static casts in the forward methods rely on.
std::shared_ptr<platform::ViewController> inStack(
    const std::shared_ptr<platform::ViewController>& controller, const char* className)
{
    auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(controller);
    if (!navigation) return nullptr;
    for (const auto& screen : navigation->viewControllers())
        if (screen && platform::className(*screen) == className) return screen;
    return nullptr;
}

void logEvent(const char* code, const Value& params)
{
    KestoUGCSingleton::sharedInstance().paramsLog(code, params);
}

// The delivered reminder moves to tomorrow.
void rescheduleCheckInReminder()
{
    KestoCheckInManager::sharedInstance().addOneCheckInNotificationAfterUserClickCheckInLocalNotification();
}

// User info that is no dictionary counts as having no such key.
bool hasKeyWithPrefix(const Value& info, std::string_view prefix)
{
    const platform::Dictionary* dictionary = info.dictionary();
    if (!dictionary) return false;
    for (const auto& key : dictionary->allKeys())
        if (platform::hasPrefix(key, prefix)) return true;
    return false;
}

} // namespace

KestoLocalPushManager& KestoLocalPushManager::sharedInstance()
{
    return platform::Singleton<KestoLocalPushManager>::shared();
}

int KestoLocalPushManager::startSellCount()
{
    return startSell().count;
}

void KestoLocalPushManager::showAlert(
    const char* title, const std::string& message, const char* cancel, const char* other, int tag)
{
    // The manager passes itself as delegate through shared_from_this, so it must be owned by a
    // shared_ptr. The cancel title takes button index 0 and the other title index 1, which the
    // answer method depends on.
    alert_ = platform::AlertView::make(
        title, message, std::static_pointer_cast<KestoLocalPushManager>(shared_from_this()), cancel, {other});
    alert_->setTag(tag);
    alert_->show();
}

void KestoLocalPushManager::handleLocalPush(const std::shared_ptr<platform::LocalNotification>& notification,
    const std::shared_ptr<platform::ViewController>& viewController, bool active)
{
    if (!notification) return;
    auto& application = platform::Application::sharedApplication();
    const Value info = notification->userInfo;
    const std::string body = notification->alertBody.value_or("");

    // The marker serves as both key and value, so the key alone with a different value does not
    // make a check-in reminder.
    if (info[checkInMarker] == Value(checkInMarker)) {
        viewController_ = viewController;
        // Cancelled before the move: the reminder scheduled anew may be this same object.
        application.cancelLocalNotification(notification.get());
        rescheduleCheckInReminder();
        if (active)
            showAlert("签到提醒", "亲，墨维签到时间到了~", "知道了", "去签到", checkInAlertTag);
        else
            forwardToCheckin();
        return;
    }

    // Tested before the promotion and share keys, so user info carrying both kinds is taken as a
    // push. This branch asks the application for its state and does not use the active argument.
    if (hasKeyWithPrefix(info, KestoRemoteNotificationKeyPrefix)) {
        auto& push = KestoPushManage::shareInstance();
        push.showPush(info, application.applicationState() == platform::ApplicationState::Active);
        push.addToDmIfNotificationFinishedPushed(info);
        return;
    }

    if (const platform::Dictionary* dictionary = info.dictionary()) {
        for (const auto& key : dictionary->allKeys()) {
            // Searched for inside the key, as the key may go on after the marker, for instance
            // with "_2026-01-02 10:00:00".
            if (key.find(KestoPromotionRemindNotificationUserInfoKey) != std::string::npos) {
                viewController_ = viewController;
                // Stored before either path is taken, as forwardToPromotion reads "timeString"
                // from it, possibly only once the alert is answered.
                userInfo_ = info;
                if (active)
                    showAlert("奎拉提醒您", body, "知道了", "去看看", promotionAlertTag);
                else
                    forwardToPromotion();
                application.cancelLocalNotification(notification.get());
                return;
            }
            if (key.find(KestoPushToShareLocalNotificationkey) != std::string::npos) {
                const auto& config = KestoDataModelSingleton::sharedInstance().configBVO();
                // A missing config, tip object or address all end in the same way: no page opens
                // and the notification counts as handled.
                const auto url
                    = config && config->configTipBVO ? config->configTipBVO->pushToShareUrl : std::nullopt;
                if (url && !url->empty()) {
                    KestoForwardSingleton::sharedInstance().forwardToAWebPage(Value::dictionary(
                        {{"_standard_identifier", "KestoPushToShare@KestoPushToShareWebVCL"},
                            {"url", *url}}));
                }
                return;
            }
        }
    }

    auto& state = startSell();
    ++state.count;
    application.setApplicationIconBadgeNumber(1);
    application.setApplicationIconBadgeNumber(0);
    // Stored before the type is looked at, so a notification that opens nothing also replaces the
    // earlier one. An alert still waiting then opens this newer info.
    state.lastUserInfo = info;
    const auto type = info["type"].optionalString();
    const bool noType = !type || type->empty();
    const bool startSellType
        = type && (*type == "startSell" || *type == "one" || *type == "more" || *type == "dailyRecommend");
    // A first notification without a type makes the count 1 and is withdrawn here. If another
    // comes before an answer, the count is 2 and it goes on as a start-sell reminder.
    if (state.count < 2 && noType) {
        application.cancelLocalNotification(notification.get());
        return;
    }
    // A type this client does not know opens nothing, also while an earlier start-sell
    // alert waits for its answer (a second one without a type is still taken as one).
    if (!noType && !startSellType) return;
    logEvent("pc", Value::dictionary({{"d", "remind"}}));
    if (active)
        showAlert("奎拉提醒您", body, "去看看", "知道了", startSellAlertTag);
    else
        manageStartSellPush();
    application.cancelLocalNotification(notification.get());
}

void KestoLocalPushManager::handleEasyLocalPush(
    const std::shared_ptr<platform::LocalNotification>& notification,
    const std::shared_ptr<platform::ViewController>&)
{
    if (!notification) return;
    // Made without a delegate, so its button never reaches alertViewClickedButtonAtIndex and the
    // start-sell count stays as it is.
    alert_ = platform::AlertView::make("奎拉提醒您", notification->alertBody, {}, "知道了");
    alert_->show();
}

void KestoLocalPushManager::alertViewClickedButtonAtIndex(platform::AlertView& alertView, int buttonIndex)
{
    // Reset before the tag and button are looked at, so declining counts as an answer too.
    startSell().count = 0;
    if (alertView.tag() == promotionAlertTag && buttonIndex == 1)
        forwardToPromotion();
    else if (alertView.tag() == checkInAlertTag && buttonIndex == 1)
        forwardToCheckin();
    else if (alertView.tag() == startSellAlertTag && buttonIndex == 0)
        manageStartSellPush();
}

void KestoLocalPushManager::forwardToCheckin()
{
    if (auto checkIn = inStack(viewController_, "KestoPersonalCheckInVCL")) {
        std::static_pointer_cast<platform::NavigationController>(viewController_)
            ->popToViewController(checkIn.get(), true);
        return;
    }
    KestoForwardSegue::ForwardTo(
        Value::dictionary({{"_standard_identifier", "KestoPersonalCheckInVCL"}}), viewController_);
}

void KestoLocalPushManager::forwardToPromotion()
{
    if (auto list = inStack(viewController_, "KestoPromotionListScrollPageVCL")) {
        auto navigation = std::static_pointer_cast<platform::NavigationController>(viewController_);
        // Two steps remove the old list: first everything above it, then the list itself. A stack
        // of root, list and detail becomes root and list, then root. Neither step is animated, as
        // the new list is opened right after.
        navigation->popToViewController(list.get(), false);
        navigation->popViewControllerAnimated(false);
    }
    KestoForwardSegue::ForwardTo(
        Value::dictionary({{"_standard_identifier", "KestoPromotionList@KestoPromotionScrollPageVCL"},
            {"timeString", userInfo_["timeString"]}}),
        viewController_);
}

void KestoLocalPushManager::manageStartSellPush()
{
    // Reads the info at the moment of the call, so after an alert it is that of the latest
    // notification and not necessarily the one the alert showed.
    KestoForwardSingleton::sharedInstance().forward().startSellPushForward(startSell().lastUserInfo, false);
}
