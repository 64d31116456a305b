#pragma once

#include <memory>
#include <optional>

#include "platform/foundation/Object.h"
#include "platform/foundation/RunLoop.h"

namespace platform {

enum NetworkStatus { NotReachable = 0, ReachableViaWWAN = 1, ReachableViaWiFi = 2 };

// Posted on the default centre, on the main thread, with the Reachability as object.
inline constexpr const char* kReachabilityChangedNotification = "NetworkReachabilityChangedNotification";

// Whether the internet can be reached, and how. The status is read from the machine's
// interfaces (a non-loopback interface that is up with an address counts as Wi-Fi), or
// from the simulated status that tests set.
class Reachability : public Object {
public:
    static std::shared_ptr<Reachability> reachabilityForInternetConnection();
    ~Reachability() override;

    NetworkStatus currentReachabilityStatus() const;
    bool connectionRequired() const;

    // Posts the notification once at once (on the main loop) and again on every change.
    // Real changes are seen by looking every pollInterval seconds on the main loop.
    bool startNotifier();
    void stopNotifier();
    bool isNotifying() const { return notifying_; }
    // Reads the status now and posts the notification when it differs from the last
    // report (only while notifying).
    void checkStatus();

    static constexpr double pollInterval = 2;

    // Tests: every Reachability reports this status from now on; watchers that notify
    // post the notification when it differs from what they reported last.
    static void setSimulatedStatus(NetworkStatus status, bool connectionRequired = false);
    // Back to the machine's interfaces.
    static void clearSimulatedStatus();
    // What getifaddrs says now.
    static NetworkStatus interfaceStatus();

    Reachability() = default; // use reachabilityForInternetConnection

private:
    void post();

    bool notifying_ = false;
    TimerId timer_;
    std::optional<std::pair<NetworkStatus, bool>> lastReported_;
};

} // namespace platform
