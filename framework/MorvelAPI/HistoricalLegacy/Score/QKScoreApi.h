#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/MorvelAPI/Base/QKBaseNetworkApi.h"
#include "platform/foundation/Value.h"

namespace QKScoreFlag {
inline constexpr std::int32_t inviteAward = 12;
} // namespace QKScoreFlag

class QKScoreApiDelegate : public QKBaseNetworkDelegate {
public:
    // {"result": the reply (an empty dictionary when it is not JSON), "params": the request's}.
    virtual void inviteAwardFinish(const platform::Value&) { }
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

    void requestFinished(const QKASIFormDataRequestPtr& request) override;

private:
    std::string baseUrl_;
};
