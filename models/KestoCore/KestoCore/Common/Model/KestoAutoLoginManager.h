#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/MorvelAPI/HistoricalLegacy/Passport/QKPassportApi.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"

inline constexpr const char* KestoSettingLoginCTLDidCheckLoginNotifyCation
    = "KestoSettingLoginCTLDidCheckLoginNotifyCation";
inline constexpr const char* KestoSettingLoginCTLDidCanceledNotifyCation
    = "KestoSettingLoginCTLDidCanceledNotifyCation";
inline constexpr const char* KestoSettingsViewCTLWillLogoutNotifyCation
    = "KestoSettingsViewCTLWillLogoutNotifyCation";
inline constexpr const char* KestoSettingsViewCTLLogoutSuccessNotifyCation
    = "KestoSettingsViewCTLLogoutSuccessNotifyCation";
inline constexpr const char* KestoFirstOrderStateDidChangeNotifyCation
    = "KestoFirstOrderStateDidChangeNotifyCation";

// The partner alerts' tags.
namespace KestoAccountAlertTag {
inline constexpr int bindPhone = 9100;
inline constexpr int partnerClosedNoPhone = 9200;
inline constexpr int partnerClosedWithPhone = 9300;
inline constexpr int merged = 9400;
} // namespace KestoAccountAlertTag

// The client fields every passport request of the account carries: "version" (when known),
// "app", "platform", "channel", and "deviceId" when asked; "domain" is the product site's.
platform::DictionaryPtr KestoPassportClientParams(bool withDeviceId);

// The local login state after a confirmed logout: no user, no check-in date, no partner
// records, no stored password, no favourite ids (cleared after the user); archived; the
// session cookies gone; the chat disconnected, with no reconnection and no served agent.
void KestoClearLocalLoginState();

// Everything a logout ends on the device, in order: the member grade (an empty record), the
// favourite-change queues with nothing left to send (a queue still holding changes stays for
// its user's next login), the login state above, the first-order entry shown again, the
// check-in record and its daily reminder; the favourite and logout notifications posted.
void KestoLogoutLocally();
// Posted (object nil) after the passport confirmed a logout: the application shell's root
// screen then runs KestoLogoutLocally.
inline constexpr const char* KestoShouldCleanLoginStateNotification = "KestoShouldCleanLoginStateNotification";

// The first-order reward entry shown (or not) to whoever logs in next; posted to its
// observers.
void KestoNotifyFirstOrderEntryState(bool showEntry);

// The address of the marketplace account-merge page: the passport host of the maker site,
// over the scheme its setting gives.
std::string KestoAccountMergePageURL();

// Keeps the passport session across launches and ends it: a silent login with the stored
// password at start, the logout, and the check of a marketplace partner account after a
// login (which may log the user out and offer the way back in through one alert).
// One per data model; main thread.
class KestoAutoLoginManager : public platform::Object,
                              public QKPassportApiDelegate,
                              public platform::AlertViewDelegate {
public:
    static std::shared_ptr<KestoAutoLoginManager> make();
    KestoAutoLoginManager();

    const std::shared_ptr<QKPassportApi>& passportApi() const { return passportApi_; }
    const platform::Value& autoLoginParams() const { return autoLoginParams_; }
    void setAutoLoginParams(platform::Value params) { autoLoginParams_ = std::move(params); }
    const std::optional<std::string>& mergePhoneNumber() const { return mergePhoneNumber_; }
    void setMergePhoneNumber(std::optional<std::string> number) { mergePhoneNumber_ = std::move(number); }

    // Nothing without a reachable network, a stored password and a user id.
    void autoLogin();
    // Nothing without a reachable network, a marketplace record and a user id.
    void taobaoLogin();
    void checkTaobaoLogin();
    void logout();

    void loginSuccessFinish(const platform::Value& reply) override;
    void logoutFinish(const platform::Value& reply) override;
    void didNetworkError(const platform::DictionaryPtr& info) override;
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, int buttonIndex) override;

    // Partner checks that wanted an alert since the last alert button.
    static std::int32_t alertCount();

private:
    void wantAlert(int tag, const std::string& message, const char* cancel, const char* other);

    std::shared_ptr<QKPassportApi> passportApi_;
    platform::Value autoLoginParams_;
    std::optional<std::string> mergePhoneNumber_;
    std::optional<std::string> shownPhoneNumber_; // the number alert 9300 showed
};
