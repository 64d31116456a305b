/*
 * Checks how a watcher reports network changes to the rest of the program. The fixture listens on
 * the default notification center and notes what the watcher says when a notification arrives.
 * Changes come from a simulated status and reports travel through the main run loop, so a test
 * sets a status, runs the pending work and then compares the list.
 */
#include "platform/net/Reachability.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/foundation/NotificationCenter.h"

using namespace platform;

namespace {

class ReachabilityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Observed by the name the app's watchers use, as written in their code.
        NotificationCenter::defaultCenter().addObserver(
            observer, "NetworkReachabilityChangedNotification", nullptr, [this](const Notification& n) {
                auto watcher = std::dynamic_pointer_cast<Reachability>(n.object);
                // The cast gives null for an object of another type; the assertion then leaves the
                // callback before the pointer is used.
                ASSERT_TRUE(watcher);
                // The status is read on arrival, so two changes with no run of the loop between
                // them would both show the later one.
                seen.push_back(
                    {watcher.get(), watcher->currentReachabilityStatus(), watcher->connectionRequired()});
            });
    }
    void TearDown() override
    {
        // The callback writes into this fixture, so it is removed before the status is cleared and
        // the loop drained.
        NotificationCenter::defaultCenter().removeObserver(observer.get());
        Reachability::clearSimulatedStatus();
        RunLoop::main().runPending();
    }

    struct Seen {
        Reachability* watcher;
        NetworkStatus status;
        bool connectionRequired;
        bool operator==(const Seen&) const = default;
    };
    std::shared_ptr<int> observer = std::make_shared<int>(0);
    std::vector<Seen> seen;
};

TEST_F(ReachabilityTest, ReportsOnceAtStartThenOnEveryChange)
{
    Reachability::setSimulatedStatus(ReachableViaWiFi);
    auto watcher = Reachability::reachabilityForInternetConnection();
    RunLoop::main().runPending();
    EXPECT_TRUE(seen.empty()) << "nothing before startNotifier";

    watcher->startNotifier();
    EXPECT_TRUE(seen.empty()) << "the first report is posted, not made inside startNotifier";
    RunLoop::main().runPending();
    EXPECT_EQ(seen, (std::vector<Seen> {{watcher.get(), ReachableViaWiFi, false}}));

    Reachability::setSimulatedStatus(ReachableViaWiFi); // no change, no report
    Reachability::setSimulatedStatus(ReachableViaWWAN, true);
    RunLoop::main().runPending();
    Reachability::setSimulatedStatus(NotReachable);
    RunLoop::main().runPending();
    EXPECT_EQ(seen,
        (std::vector<Seen> {{watcher.get(), ReachableViaWiFi, false}, {watcher.get(), ReachableViaWWAN, true},
            {watcher.get(), NotReachable, false}}));

    watcher->stopNotifier();
    Reachability::setSimulatedStatus(ReachableViaWiFi);
    RunLoop::main().runPending();
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(ReachabilityTest, GoneWatchersAreSkipped)
{
    Reachability::setSimulatedStatus(NotReachable);
    {
        auto watcher = Reachability::reachabilityForInternetConnection();
        watcher->startNotifier();
    }
    // The first report is still queued and its watcher already destroyed; neither it nor this
    // change may reach the observer.
    Reachability::setSimulatedStatus(ReachableViaWiFi);
    RunLoop::main().runPending();
    EXPECT_TRUE(seen.empty());
}

TEST_F(ReachabilityTest, RealStatusComesFromTheInterfaces)
{
    auto watcher = Reachability::reachabilityForInternetConnection();
    EXPECT_EQ(watcher->currentReachabilityStatus(), Reachability::interfaceStatus());
    EXPECT_NE(Reachability::interfaceStatus(), ReachableViaWWAN) << "an interface reads as Wi-Fi or nothing";
    EXPECT_FALSE(watcher->connectionRequired());
}

} // namespace
