#include "framework/MorvelAPI/HistoricalLegacy/Gps/QKGpsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/MorvelAPI/HistoricalLegacy/Gps/QKGpsManagerV2.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/LoopbackServiceTest.h"
#include "tests/support/VirtualClock.h"

using platform::Location;
using platform::LocationCoordinate2D;

namespace {

constexpr const char* geocodePath = "/GeocodingHost/maps/api/geocode/json";

constexpr const char* shanghaiReply = R"({"status": "OK", "results": [{
    "formatted_address": "中国上海市黄浦区南京东路100号",
    "address_components": [
        {"short_name": "上海", "types": ["locality", "political"]},
        {"short_name": "中国", "types": ["country", "political"]}]}]})";

const LocationCoordinate2D shanghai {31.2304, 121.4737};
constexpr double metre = 1 / 111195.0;

class OlderGpsManagerTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        server.reply(geocodePath, LoopbackReply::json(shanghaiReply));
        for (const char* name : {QKGpsManagerDidStartNotification, QKGpsManagerDidErrorNotification,
                 QKGpsManagerDidSuccessNotification, QKGpsManagerGettingAddressNotification,
                 QKGpsManagerDidGetAddressNotification})
            platform::NotificationCenter::defaultCenter().addObserver(observer, name, nullptr,
                [this](const platform::Notification& n) { posted.push_back(n.name); });
        platform::locationSettings().status = platform::AuthorizationStatus::AuthorizedWhenInUse;
        manager = QKGpsManager::make();
    }
    void TearDown() override
    {
        manager.reset();
        LoopbackServiceTest::TearDown();
    }
    void deliver(LocationCoordinate2D at)
    {
        platform::RunLoop::main().runPending();
        platform::LocationManager::deliverLocation(Location {at, 10, platform::Date::now()});
    }
    bool waitForGeocoding(std::size_t requests)
    {
        return waitUntil([&] {
            return server.requestCount(geocodePath) >= requests && manager->lbsApi()->requestArray().empty();
        });
    }

    VirtualClockScope clock;
    std::shared_ptr<int> observer = std::make_shared<int>(0);
    std::vector<std::string> posted;
    std::shared_ptr<QKGpsManager> manager;
};

} // namespace

TEST_F(OlderGpsManagerTest, AUserRunIsAnnouncedAndItsAddressReadsAPlaceholderUntilAnswered)
{
    EXPECT_EQ(manager->gpsManagerState(), 0);
    EXPECT_EQ(manager->gpsAddress()->addressState, QKGpsAddressVo::Fetching);
    EXPECT_EQ(manager->autoGpsTimeInterval(), 30);
    manager->startGps();
    deliver(shanghai);
    EXPECT_EQ(manager->gpsAddress()->address, "...");
    EXPECT_FALSE(manager->gpsAddress()->cityName);
    ASSERT_TRUE(waitForGeocoding(1));
    EXPECT_EQ(posted,
        (std::vector<std::string> {QKGpsManagerDidStartNotification, QKGpsManagerDidSuccessNotification,
            QKGpsManagerDidGetAddressNotification}));
    EXPECT_EQ(manager->gpsManagerState(), QKGpsManagerV2::Located);
    EXPECT_EQ(manager->gpsAddress()->addressState, QKGpsAddressVo::Known);
    EXPECT_EQ(manager->gpsAddress()->cityName, "上海");

    // A second user run 100 metres away keeps the address and says so.
    posted.clear();
    manager->startGps();
    deliver({shanghai.latitude + 100 * metre, shanghai.longitude});
    EXPECT_EQ(posted,
        (std::vector<std::string> {QKGpsManagerDidStartNotification, QKGpsManagerDidSuccessNotification,
            QKGpsManagerDidGetAddressNotification}));
    EXPECT_EQ(server.requestCount(geocodePath), 1u);
}

TEST_F(OlderGpsManagerTest, TimerRunsLocateQuietlyEveryInterval)
{
    manager->setAutoGpsTimeInterval(10);
    manager->autoUpdateGps();
    EXPECT_TRUE(manager->hasTimer());
    EXPECT_FALSE(manager->locationManager()->isUpdatingLocation());
    clock.advance(10);
    EXPECT_TRUE(manager->locationManager()->isUpdatingLocation());
    deliver(shanghai);
    ASSERT_TRUE(waitForGeocoding(1));
    // Moved 300 metres by the next tick: asked again, still without a word.
    clock.advance(10);
    deliver({shanghai.latitude + 300 * metre, shanghai.longitude});
    ASSERT_TRUE(waitForGeocoding(2));
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(manager->gpsAddress()->cityName, "上海");

    // A failure of a quiet run is not announced either; a user run stops the timer.
    platform::LocationManager::deliverLocationError(platform::LocationErrorLocationUnknown);
    EXPECT_TRUE(posted.empty());
    manager->startGps();
    EXPECT_FALSE(manager->hasTimer());
    platform::RunLoop::main().runPending();
    platform::LocationManager::deliverLocationError(platform::LocationErrorLocationUnknown);
    EXPECT_EQ(posted,
        (std::vector<std::string> {QKGpsManagerDidStartNotification, QKGpsManagerDidErrorNotification}));
    EXPECT_EQ(manager->gpsManagerState(), QKGpsManagerV2::Failed);
    EXPECT_EQ(manager->gpsAddress()->addressState, QKGpsAddressVo::Failed);
}

TEST_F(OlderGpsManagerTest, ServicesOffAndAFailedLookup)
{
    platform::locationSettings().servicesEnabled = false;
    manager->startGpsWithoutNotification();
    EXPECT_EQ(posted, (std::vector<std::string> {QKGpsManagerDidErrorNotification}));
    EXPECT_EQ(manager->gpsManagerState(), QKGpsManagerV2::Failed);

    platform::locationSettings().servicesEnabled = true;
    server.reply(geocodePath, LoopbackReply::json("{}", 500));
    posted.clear();
    manager->startGps();
    deliver(shanghai);
    ASSERT_TRUE(waitForGeocoding(1));
    EXPECT_EQ(posted,
        (std::vector<std::string> {QKGpsManagerDidStartNotification, QKGpsManagerDidSuccessNotification,
            QKGpsManagerDidGetAddressNotification}));
    EXPECT_EQ(manager->gpsAddress()->addressState, QKGpsAddressVo::Failed);
    // Each run begins as fetching, so the placeholder left by the failed lookup counts as
    // an address until the device moves: near, nothing is asked; 300 metres on, it is.
    manager->startGpsWithoutNotification();
    deliver({shanghai.latitude + 50 * metre, shanghai.longitude});
    EXPECT_EQ(server.requestCount(geocodePath), 1u);
    server.reply(geocodePath, LoopbackReply::json(shanghaiReply));
    manager->startGpsWithoutNotification();
    deliver({shanghai.latitude + 350 * metre, shanghai.longitude});
    ASSERT_TRUE(waitForGeocoding(2));
    EXPECT_EQ(manager->gpsAddress()->cityName, "上海");
}
