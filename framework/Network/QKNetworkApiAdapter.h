#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"

// The adapter the rest of the client talks to. The time-out and the network status set
// here are passed on to QKNetworkWrapperAdapter, which the wrapper reads at send time; the
// request key is kept here only.
class QKNetworkApiAdapter : public platform::Object {
    struct Private { };

public:
    explicit QKNetworkApiAdapter(Private) { }
    // Made once, with a time-out of 15 s set through the setter.
    static QKNetworkApiAdapter& sharedInstance();
    static std::shared_ptr<QKNetworkApiAdapter> makeSingleton();

    const std::optional<std::string>& requestKey() const { return requestKey_; }
    void setRequestKey(std::optional<std::string> key) { requestKey_ = std::move(key); }
    std::int32_t requestTimeOut() const { return requestTimeOut_; }
    void setRequestTimeOut(std::int32_t seconds);
    // 0 no network, 1 mobile network, 2 Wi-Fi.
    std::int32_t networkStatus() const { return networkStatus_; }
    void setNetworkStatus(std::int32_t status);

private:
    std::optional<std::string> requestKey_;
    std::int32_t requestTimeOut_ = 0;
    std::int32_t networkStatus_ = 0;
};
