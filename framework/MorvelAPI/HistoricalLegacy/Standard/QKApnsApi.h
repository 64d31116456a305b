#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/MorvelAPI/Base/QKBaseNetworkApi.h"
#include "platform/foundation/Value.h"

// What the push-registration API tells its delegate besides didNetworkError; each gets
// the decoded reply (an empty dictionary when it does not decode).
class QKApnsApiDelegate : public QKBaseNetworkDelegate {
public:
    virtual void sendDeviceTokenFinish(const platform::Value& /*reply*/) { }
    virtual void sendUserDeviceInfoFinish(const platform::Value& /*reply*/) { }
};

// Tells the service which device token belongs to which device, product and user, and
// whether the device wants messages; and reports a device's login or logout. Requests
// are signed with the MD5 of "|"-joined values led by the signing word (a setting shared
// with the service). Main thread; made with std::make_shared.
class QKApnsApi : public QKBaseNetworkApi {
public:
    static constexpr std::int32_t sendDeviceTokenFlag = 10000;
    static constexpr std::int32_t sendUserDeviceInfoFlag = 10001;
    // Environment variable that overrides the signing word.
    static constexpr const char* signingWordVariable = "KESTO_PUSH_SIGNING_WORD";

    QKApnsApi();

    static std::string signingWord();
    static void setSigningWord(std::string word);

    // "deviceToken", "recievemsg", "product", "macAddress", "platform", "userRole",
    // "userType" and optionally "userId".
    void sendDeviceToken(const platform::Value& params);
    // "headerVo" (QKLogAnalysisBaseHeader), "macAddress", "userid", "logout", "deviceToken".
    void sendUserDeviceInfo(const platform::Value& params);
    void requestFinished(const QKASIFormDataRequestPtr& request) override;

    // The signature over the parts, in order.
    static std::string signature(const std::vector<std::string>& parts);

    const std::string& baseURLApnsProviderAddToken() const { return baseURLApnsProviderAddToken_; }
    void setBaseURLApnsProviderAddToken(std::string url) { baseURLApnsProviderAddToken_ = std::move(url); }
    const std::string& baseURLPushLoginLogout() const { return baseURLPushLoginLogout_; }
    void setBaseURLPushLoginLogout(std::string url) { baseURLPushLoginLogout_ = std::move(url); }

private:
    std::shared_ptr<QKApnsApiDelegate> apnsDelegate() const;

    std::string baseURLApnsProviderAddToken_;
    std::string baseURLPushLoginLogout_;
};
