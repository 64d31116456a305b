#include "models/KestoCore/KestoCore/Common/Services/KestoNetworkManager.h"

#include <gtest/gtest.h>

#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"
#include "framework/Network/QKNetworkApiAdapter.h"
#include "framework/Network/QKNetworkWrapperAdapter.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "platform/device/Device.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/Reachability.h"
#include "tests/support/KestoTest.h"
#include "tests/support/VirtualClock.h"

namespace {

class NetworkManagerTest : public KestoTest {
protected:
    void TearDown() override
    {
        platform::Reachability::clearSimulatedStatus();
        KestoTest::TearDown();
    }
    VirtualClockScope clock;
};

TEST_F(NetworkManagerTest, TheFirstReportIsMadeAtOnceAndSetsTheLongTimeOut)
{
    platform::Reachability::setSimulatedStatus(platform::ReachableViaWiFi);
    EXPECT_EQ(QKNetworkApiAdapter::sharedInstance().requestTimeOut(), 15);
    auto manager = KestoNetworkManager::make();
    EXPECT_EQ(KestoDataModelSingleton::sharedInstance().networkStatus(), 2);
    EXPECT_EQ(manager->lastNetworkStatus(), 2);
    EXPECT_EQ(QKNetworkApiAdapter::sharedInstance().requestTimeOut(), 90);
    EXPECT_EQ(QKNetworkWrapperAdapter::sharedInstance().requestTimeOut(), 90);
    EXPECT_EQ(QKNetworkWrapperAdapter::sharedInstance().networkStatus(), 2);
}

TEST_F(NetworkManagerTest, ChangesReachTheBlockWithTheStatusBefore)
{
    platform::Reachability::setSimulatedStatus(platform::ReachableViaWiFi);
    auto manager = KestoNetworkManager::make();
    std::vector<std::pair<int, int>> reports;
    manager->setNetworkStatusBlock(
        [&](std::int32_t now, std::int32_t before) { reports.emplace_back(now, before); });
    platform::RunLoop::main().runPending();
    struct Step {
        platform::NetworkStatus status;
        bool connectionRequired;
        int reported;
    };
    const std::vector<Step> steps = {
        {platform::NotReachable, false, 0},
        {platform::ReachableViaWWAN, false, 1},
        {platform::ReachableViaWWAN, true, 0}, // mobile that still needs a connection: none
        {platform::ReachableViaWiFi, false, 2},
    };
    reports.clear();
    int previous = 2;
    for (const auto& step : steps) {
        platform::Reachability::setSimulatedStatus(step.status, step.connectionRequired);
        platform::RunLoop::main().runPending();
        clock.advance(platform::Reachability::pollInterval);
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.back(), std::make_pair(step.reported, previous));
        EXPECT_EQ(QKNetworkApiAdapter::sharedInstance().networkStatus(), step.reported);
        EXPECT_EQ(KestoDataModelSingleton::sharedInstance().networkStatus(), step.reported);
        previous = step.reported;
    }
}

TEST_F(NetworkManagerTest, AnUnsettledMacAddressIsReplacedAndArchived)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.setMacAddress(std::string("02:00:00:00:00:00"));
    auto header = model.getHeaderVo();
    auto manager = KestoNetworkManager::make();
    const std::string expected = platform::device().identifierForVendor;
    EXPECT_EQ(model.macAddress(), expected);
    EXPECT_EQ(header->macAddress, expected);
    EXPECT_EQ(header->deviceId, expected);

    // The replacement is in the archive: a restart reads it back.
    manager.reset();
    restart();
    const auto archived
        = platform::KeyedUnarchiver::unarchiveObjectWithFile(KestoDataModelSingleton::archivePath())
              .objectAs<KestoDataModelSingleton>();
    ASSERT_TRUE(archived);
    EXPECT_EQ(archived->macAddress(), expected);
    EXPECT_EQ(KestoDataModelSingleton::sharedInstance().macAddress(), expected);

    // A settled address stays.
    auto& restored = KestoDataModelSingleton::sharedInstance();
    restored.setMacAddress(std::string("AA:BB:CC"));
    auto again = KestoNetworkManager::make();
    EXPECT_EQ(restored.macAddress(), "AA:BB:CC");
}

} // namespace
