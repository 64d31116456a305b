#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/MorvelAPI/HistoricalLegacy/Standard/QKApnsApi.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"

class KestoService;
class QKErrorDescription;

namespace platform {
class Application;
}

// The marker key of a pulled push's local notification is this prefix followed by the id.
inline constexpr const char* KestoRemoteNotificationKeyPrefix = "KestoRemoteNotificationKeyPrefix";

// Turns the service's pushes into screens: a push names a type and a target; in the
// foreground an alert asks first. Also uploads the device token and fetches pulled
// pushes, which are scheduled as local notifications at the time each one names. Every
// screen opens through the router facade. Main thread.
class KestoPushManage : public platform::Object,
                        public QKApnsApiDelegate,
                        public platform::AlertViewDelegate {
public:
    static constexpr std::uint32_t couponsWaitForLoginTag = 11;

    // The process-wide instance the local notifications use; the delegate keeps its own.
    static KestoPushManage& shareInstance();
    static std::shared_ptr<KestoPushManage> make();
    ~KestoPushManage() override;

    // One push; active when it came while the app was in the foreground.
    void showPush(const platform::Value& payload, bool active);
    void alertViewClickedButtonAtIndex(platform::AlertView& alertView, int buttonIndex) override;

    // Kind 0 registering, 1 switched off. No token: nothing is sent.
    void sendToken(const std::optional<std::string>& token, int pushType);
    void sendDeviceTokenFinish(const platform::Value& reply) override;

    static void clearRemoteNotification(platform::Application& application, bool fore);

    // Pulled pushes: fetched, stale records dropped, earlier ones withdrawn, new ones
    // scheduled.
    void loadRemoteNotifications();
    void addToDmIfNotificationFinishedPushed(const platform::Value& userInfo);
    void wrapperPushesItems(const platform::Value& items);
    void deleteAllPushNotificationIfFinishLoadRemoteItems();
    void deleteRemoteNotificationsBeforeOneDay();
    bool checkIfTheNotificationDidPushedIn24Hour(const std::optional<std::string>& pushId) const;
    static std::string remotePushNotificationKey(const std::string& pushId);
    static std::optional<platform::Date> dateFromString(const std::optional<std::string>& text);

    // One per push type.
    void forwardToLink(const std::optional<std::string>& url);
    void forwardToCategory(const std::optional<std::string>& value);
    void forwardToDealDetail(const std::optional<std::string>& value);
    void forwardToTopicActivity(const std::optional<std::string>& value);
    void forwardToTopicLockActivity(const std::optional<std::string>& value);
    void forwardToZhiDeGuangFenLei(const std::optional<std::string>& value);
    void forwardToSign();
    void forwardToOpenGroupRemindPage();
    void forwardToAuctionDetail(const std::optional<std::string>& urlName);
    void forwardToZMallOrderDetail(const platform::Value& payload);
    void forwardToBrandProducts();
    void forwardToTenProductsEveryDay(const std::optional<std::string>& pushId);
    void forwardToLottery();
    void forwardToWishList();
    void forwardToMyCoopons();
    void openLoginPage();
    void handleLoginEvent();
    void resetPagTag() { pageTag_ = 0; }

    const platform::Value& pushDict() const { return pushDict_; }
    const std::shared_ptr<QKApnsApi>& aPNSApi() const { return aPNSApi_; }
    const std::string& pushID() const { return pushID_; }
    std::int32_t pushType2() const { return pushType2_; }
    std::uint32_t pageTag() const { return pageTag_; }

protected:
    KestoPushManage() = default;

private:
    void init();
    // The type's screen; false for a type that opens none.
    // payload: what an order-detail push passes on.
    bool performAction(
        std::int32_t type, const std::optional<std::string>& target, const platform::Value& payload);
    void forwardBanner(int bannerType, const std::optional<std::string>& value, bool withValue);

    platform::Value pushDict_;
    std::shared_ptr<QKApnsApi> aPNSApi_;
    std::shared_ptr<KestoService> kestoService_;
    std::string pushID_;
    std::int32_t pushType2_ = 0;
    std::uint32_t pageTag_ = 0;
    std::shared_ptr<platform::AlertView> alert_;
    std::shared_ptr<int> observerKey_ = std::make_shared<int>(0);
};
