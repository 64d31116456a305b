/*
 * Reports network status to watchers, reading it from the machine's interfaces unless a
 * process-wide simulated status is set. A mutex guards that status and the list of notifying
 * watchers. startNotifier enters a watcher in the list and starts its timer; each tick, and each
 * change of the simulated status, leads to checkStatus on the main loop, which posts only when
 * something differs from the last report.
 */
#include "platform/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/foundation/NotificationCenter.h"

namespace platform {

namespace {

struct Registry {
    std::mutex mutex;
    std::optional<std::pair<NetworkStatus, bool>> simulated;
    std::vector<std::weak_ptr<Reachability>> notifying;
};

Registry& registry()
{
    static Registry* instance = new Registry; // lives until exit, past every watcher
    return *instance;
}

void checkAllOnMain()
{
    RunLoop::main().post([] {
        // The list is copied and the lock released before the checks, because checkStatus takes
        // the same non-recursive mutex to read the status.
        std::vector<std::weak_ptr<Reachability>> watchers;
        {
            std::lock_guard lock(registry().mutex);
            watchers = registry().notifying;
        }
        for (const auto& weak : watchers)
            if (auto watcher = weak.lock()) watcher->checkStatus();
    });
}

} // namespace

std::shared_ptr<Reachability> Reachability::reachabilityForInternetConnection()
{
    return std::make_shared<Reachability>();
}

Reachability::~Reachability()
{
    if (timer_) RunLoop::main().cancel(timer_);
    std::lock_guard lock(registry().mutex);
    // By the time the destructor runs, this object's own weak pointers have expired, so the sweep
    // removes its entry as well.
    std::erase_if(
        registry().notifying, [](const std::weak_ptr<Reachability>& weak) { return weak.expired(); });
}

NetworkStatus Reachability::interfaceStatus()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NotReachable;
    NetworkStatus status = NotReachable;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // An interface may have no address at all, so ifa_addr is tested before its family is
        // read.
        if (!entry->ifa_addr || !(entry->ifa_flags & IFF_UP) || (entry->ifa_flags & IFF_LOOPBACK)) continue;
        int family = entry->ifa_addr->sa_family;
        if (family == AF_INET || family == AF_INET6) {
            // One match settles it. ReachableViaWWAN never comes from here, only from a simulated
            // status.
            status = ReachableViaWiFi;
            break;
        }
    }
    freeifaddrs(list);
    return status;
}

NetworkStatus Reachability::currentReachabilityStatus() const
{
    {
        std::lock_guard lock(registry().mutex);
        if (registry().simulated) return registry().simulated->first;
    }
    return interfaceStatus();
}

bool Reachability::connectionRequired() const
{
    std::lock_guard lock(registry().mutex);
    return registry().simulated && registry().simulated->second;
}

bool Reachability::startNotifier()
{
    // A second start adds no further list entry or timer; it only checks for a change.
    if (notifying_) {
        checkStatus();
        return true;
    }
    notifying_ = true;
    auto self = weakAs<Reachability>();
    {
        std::lock_guard lock(registry().mutex);
        registry().notifying.push_back(self);
    }
    // The timer holds the watcher weakly, so polling does not keep it alive.
    timer_ = RunLoop::main().scheduleTimer(pollInterval, true, [self] {
        if (auto watcher = self.lock()) watcher->checkStatus();
    });
    RunLoop::main().post([self] {
        // This first report skips the comparison with lastReported_, so it comes even if nothing
        // changed; a stop before it runs suppresses it.
        if (auto watcher = self.lock(); watcher && watcher->notifying_) watcher->post();
    });
    return true;
}

void Reachability::stopNotifier()
{
    if (!notifying_) return;
    notifying_ = false;
    if (timer_) RunLoop::main().cancel(timer_);
    timer_ = {};
    std::lock_guard lock(registry().mutex);
    std::erase_if(registry().notifying, [this](const std::weak_ptr<Reachability>& weak) {
        auto watcher = weak.lock();
        return !watcher || watcher.get() == this;
    });
}

void Reachability::checkStatus()
{
    if (!notifying_) return;
    std::pair<NetworkStatus, bool> now {currentReachabilityStatus(), connectionRequired()};
    // Status and flag are compared together: Wi-Fi with the flag going from false to true is a
    // change.
    if (lastReported_ && *lastReported_ == now) return;
    post();
}

void Reachability::post()
{
    // Recorded before the notification goes out, so an observer that calls checkStatus finds no
    // difference and sets off no second post.
    lastReported_ = std::pair<NetworkStatus, bool> {currentReachabilityStatus(), connectionRequired()};
    NotificationCenter::defaultCenter().postNotificationName(
        kReachabilityChangedNotification, shared_from_this());
}

void Reachability::setSimulatedStatus(NetworkStatus status, bool connectionRequired)
{
    {
        std::lock_guard lock(registry().mutex);
        registry().simulated = std::pair<NetworkStatus, bool> {status, connectionRequired};
    }
    checkAllOnMain();
}

void Reachability::clearSimulatedStatus()
{
    {
        std::lock_guard lock(registry().mutex);
        registry().simulated.reset();
    }
    checkAllOnMain();
}

} // namespace platform
