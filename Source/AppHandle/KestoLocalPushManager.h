#pragma once

#include <memory>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"

namespace platform {
class LocalNotification;
class ViewController;
} // namespace platform

inline constexpr const char* KestoPromotionRemindNotificationUserInfoKey
    = "KestoPromotionRemindNotificationUserInfoKey";
inline constexpr const char* KestoPushToShareLocalNotificationkey = "KestoPushToShareLocalNotificationkey";

// The one place where a fired local notification becomes a screen. Its kind is told by
// the keys of its user info: the daily check-in reminder, a pulled push, a promotion
// start, the invitation to share the app, or a start-sell reminder. Main thread.
class KestoLocalPushManager : public platform::Object, public platform::AlertViewDelegate {
public:
    static constexpr int startSellAlertTag = 1111;
    static constexpr int checkInAlertTag = 1112;
    static constexpr int promotionAlertTag = 1113;

    static KestoLocalPushManager& sharedInstance();

    // active: the app was in the foreground when it fired.
    void handleLocalPush(const std::shared_ptr<platform::LocalNotification>& notification,
        const std::shared_ptr<platform::ViewController>& viewController, bool active);
    // Started by a notification at the first launch after an install or update: its text
    // is shown, nothing opened.
    void handleEasyLocalPush(const std::shared_ptr<platform::LocalNotification>& notification,
        const std::shared_ptr<platform::ViewController>& viewController);
    void alertViewClickedButtonAtIndex(platform::AlertView& alertView, int buttonIndex) override;

    void forwardToCheckin();
    void forwardToPromotion();
    void manageStartSellPush();

    const std::shared_ptr<platform::ViewController>& viewController() const { return viewController_; }
    const platform::Value& userInfo() const { return userInfo_; }
    // Start-sell notifications handled since the last answer to one of this manager's alerts.
    static int startSellCount();

private:
    void showAlert(
        const char* title, const std::string& message, const char* cancel, const char* other, int tag);

    std::shared_ptr<platform::ViewController> viewController_;
    platform::Value userInfo_;
    std::shared_ptr<platform::AlertView> alert_;
};
