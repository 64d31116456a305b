#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/foundation/Object.h"

namespace platform {
class Reachability;
struct Notification;
} // namespace platform

// Watches internet reachability. On every report it stores the status (0 no network,
// 1 mobile network, 2 Wi-Fi) in the data-model singleton and the network adapters, sets
// the request time-out to 90 s and calls networkStatusBlock(new, previous). Main thread.
class KestoNetworkManager : public platform::Object {
    struct Private { };

public:
    using NetworkStatusBlock = std::function<void(std::int32_t status, std::int32_t previous)>;

    explicit KestoNetworkManager(Private);
    ~KestoNetworkManager() override;
    // Settles the MAC address text, starts watching and makes the first report at once
    // (before any block can be set).
    static std::shared_ptr<KestoNetworkManager> make();

    // One report.
    void internetReachabilityChange();
    // Reports when the notification comes from the internet watcher.
    void reachabilityChanged(const platform::Notification& notification);

    const NetworkStatusBlock& networkStatusBlock() const { return networkStatusBlock_; }
    void setNetworkStatusBlock(NetworkStatusBlock block) { networkStatusBlock_ = std::move(block); }
    const std::shared_ptr<platform::Reachability>& internetReachability() const
    {
        return internetReachability_;
    }
    const std::shared_ptr<platform::Reachability>& hostReachability() const { return hostReachability_; }
    const std::shared_ptr<platform::Reachability>& wifiReachability() const { return wifiReachability_; }
    std::int32_t lastNetworkStatus() const { return lastNetworkStatus_; }

private:
    void settleMacAddress();

    std::int32_t lastNetworkStatus_ = 0;
    std::shared_ptr<platform::Reachability> hostReachability_;
    std::shared_ptr<platform::Reachability> internetReachability_;
    std::shared_ptr<platform::Reachability> wifiReachability_;
    NetworkStatusBlock networkStatusBlock_;
};
