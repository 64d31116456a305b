#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/MorvelAPI/Base/QKBaseNetworkApi.h"
#include "platform/foundation/Value.h"

// Request flags of the passport API; each selects the delegate's finish method.
namespace QKPassportFlag {
inline constexpr std::int32_t login = 10006; // login, thirdPartLogin, thirdPartAutoLogin
inline constexpr std::int32_t logout = 10007;
inline constexpr std::int32_t signUp = 10008;
inline constexpr std::int32_t sendShortMessage = 10009;
inline constexpr std::int32_t verifyShortMessage = 10010;
inline constexpr std::int32_t verifyIfPhoneVerificationCodeIsRight = 10011;
inline constexpr std::int32_t modifyPassword = 10012;
inline constexpr std::int32_t bindPhone = 10013;
inline constexpr std::int32_t none = 10014;
inline constexpr std::int32_t ssoRedirectToUrl = 10015;
} // namespace QKPassportFlag

// The maker site's passport base address and the product site's session passport base
// address, both settings of the host table, each ending in "/".
std::string QKPassportBaseURLPath();
std::string KestoPassportSessionURLPath();
// The passport "domain" of this product, and the one sent when a caller names none.
std::string KestoProductSiteDomain();
std::string KestoSisterSiteDomain();

// What the passport API tells its delegate. Every finish method takes the decoded reply
// (an empty dictionary when the body is not JSON); a delegate that does not override one
// is skipped.
class QKPassportApiDelegate : public QKBaseNetworkDelegate {
public:
    virtual void signUpFinish(const platform::Value&) { }
    virtual void loginSuccessFinish(const platform::Value&) { }
    virtual void logoutFinish(const platform::Value&) { }
    virtual void sendShortMessageFinish(const platform::Value&) { }
    virtual void verifyIfPhoneVerificationCodeIsRightFinish(const platform::Value&) { }
    virtual void modifyPasswdFinish(const platform::Value&) { }
    virtual void verifyShortMessageFinish(const platform::Value&) { }
    virtual void bindPhoneFinish(const platform::Value&) { }
    virtual void ssoRedirectToUrlFinish(const platform::Value&) { }
    virtual void updateUserCampusFinish(const platform::Value&) { }
};

// The delegate-style passport client: each operation sends one form POST tagged with its
// flag. A status outside 200...299 (except for the code check, whose error body is the
// answer) and a missing answer both reach the delegate as didNetworkError with
// {"serviceMethod", "request"}. Main thread; the delegate is held weakly.
class QKPassportApi : public QKBaseNetworkApi {
public:
    static std::shared_ptr<QKPassportApi> make();
    QKPassportApi();

    const std::string& baseURLPath() const { return baseURLPath_; }
    void setBaseURLPath(std::string path) { baseURLPath_ = std::move(path); }

    void sendShortMessage(const platform::DictionaryPtr& params);
    void signUp(const platform::DictionaryPtr& params);
    void login(const platform::DictionaryPtr& params);
    void logout(const platform::DictionaryPtr& params);
    void verifyShortMessage(const platform::DictionaryPtr& params);
    void verifyIfPhoneVerificationCodeIsRight(const platform::DictionaryPtr& params);
    void modifyPassword(const platform::DictionaryPtr& params);
    void bindPhone(const platform::DictionaryPtr& params);
    void thirdPartLogin(const platform::DictionaryPtr& params);
    void thirdPartAutoLogin(const platform::DictionaryPtr& params);
    void ssoRedirectToUrl(const platform::DictionaryPtr& params);

    // "source", "platform", "version", "channelId", "deviceId", "cityId" from the caller's
    // "app", "platform", "version", "channel", "deviceId", "cityId", each when given.
    static void addCommonParams(
        const platform::DictionaryPtr& params, const QKASIFormDataRequestPtr& request);

    // HTTPS: the bundle's two certificates; then the request key. No User-Agent.
    void send(const QKASIFormDataRequestPtr& request) override;
    void requestFinished(const QKASIFormDataRequestPtr& request) override;

private:
    QKASIFormDataRequestPtr makeRequest(
        const std::string& url, std::int32_t flag, const platform::DictionaryPtr& params);

    std::string baseURLPath_;
};
