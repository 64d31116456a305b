#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/MorvelAPI/Base/QKBaseNetworkApi.h"
#include "platform/foundation/Value.h"

namespace QKScoreFlag {
inline constexpr std::int32_t inviteAward = 12;
inline constexpr std::int32_t scoreAccount = 16;
} // namespace QKScoreFlag

class QKScoreApiDelegate : public QKBaseNetworkDelegate {
public:
    // {"result": the reply (an empty dictionary when it is not JSON), "params": the request's}.
    virtual void inviteAwardFinish(const platform::Value&) { }
    // {"score", "expiringScore", "expiringTime", "expiringWholeInfo", "items"}.
    virtual void getScoreAccountFinish(const platform::Value&) { }
};

// The delegate-style points client. A status outside 200...299 and a missing answer reach
// the delegate as didNetworkError with {"serviceMethod", "request"}. Main thread.
class QKScoreApi : public QKBaseNetworkApi {
public:
    static std::shared_ptr<QKScoreApi> make();

    const std::string& baseUrl() const { return baseUrl_; }
    void setBaseUrl(std::string url) { baseUrl_ = std::move(url); }

    // GET integral/invite_award on the mobile API host, whatever the base address.
    void inviteAward(const platform::DictionaryPtr& params);

    // The user's points account: "pageNum", "pageSize", "type"; through the single-sign-on
    // jump page "ssoUrl" when one is given. HTTPS requests carry the client certificates.
    void getScoreAccount(const platform::DictionaryPtr& params);
    // The points-account address on a host (the framework's points host by default),
    // wrapped in the jump page when "ssoUrl" is given.
    static std::string scoreAccountUrl(const platform::DictionaryPtr& params, std::string host = {});

    void requestFinished(const QKASIFormDataRequestPtr& request) override;

private:
    std::string baseUrl_;
};
