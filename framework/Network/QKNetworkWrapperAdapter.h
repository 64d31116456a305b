#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"

// The wrapper's own copy of the request key, the time-out and the network status; the
// wrapper reads the time-out and the key from here at every send.
class QKNetworkWrapperAdapter : public platform::Object {
public:
    QKNetworkWrapperAdapter() = default;
    static QKNetworkWrapperAdapter& sharedInstance();

    // Appended to addresses as "requestKey"; nothing in the client sets it.
    const std::optional<std::string>& requestKey() const { return requestKey_; }
    void setRequestKey(std::optional<std::string> key) { requestKey_ = std::move(key); }
    // Seconds.
    std::int32_t requestTimeOut() const { return requestTimeOut_; }
    void setRequestTimeOut(std::int32_t seconds) { requestTimeOut_ = seconds; }
    // 0 no network, 1 mobile network, 2 Wi-Fi.
    std::int32_t networkStatus() const { return networkStatus_; }
    void setNetworkStatus(std::int32_t status) { networkStatus_ = status; }

private:
    std::optional<std::string> requestKey_;
    std::int32_t requestTimeOut_ = 15;
    std::int32_t networkStatus_ = 0;
};
