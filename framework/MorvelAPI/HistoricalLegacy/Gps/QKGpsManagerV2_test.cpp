#include "framework/MorvelAPI/HistoricalLegacy/Gps/QKGpsManagerV2.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Core/Gps/GeoTransfer.h"
#include "platform/foundation/Format.h"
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

constexpr const char* beijingReply = R"({"status": "OK", "results": [{
    "formatted_address": "中国北京市东城区东长安街1号",
    "address_components": [
        {"short_name": "1号", "types": ["street_number"]},
        {"short_name": "东长安街", "types": ["route"]},
        {"short_name": "东城区", "types": ["sublocality", "political"]},
        {"short_name": "北京", "types": ["locality", "political"]},
        {"short_name": "中国", "types": ["country", "political"]}]}]})";

const LocationCoordinate2D beijing {39.908, 116.397};

// One metre of latitude in degrees.
constexpr double metre = 1 / 111195.0;

class GpsManagerTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        server.reply(geocodePath, LoopbackReply::json(beijingReply));
        for (const char* name : {QKGpsManagerDidStartNotification, QKGpsManagerDidErrorNotification,
                 QKGpsManagerDidSuccessNotification, QKGpsManagerGettingAddressNotification,
                 QKGpsManagerDidGetAddressNotification}) {
            platform::NotificationCenter::defaultCenter().addObserver(
                observer, name, nullptr, [this](const platform::Notification& n) {
                    posted.push_back(n.name);
                    userInfos.push_back(n.userInfo);
                });
        }
        platform::locationSettings().status = platform::AuthorizationStatus::AuthorizedWhenInUse;
    }

    QKGpsManagerV2& manager() { return QKGpsManagerV2::sharedInstance(); }

    // A run that takes this fix.
    void locate(LocationCoordinate2D at)
    {
        manager().startGps();
        platform::RunLoop::main().runPending();
        Location fix {at, 10, platform::Date::now()};
        platform::LocationManager::deliverLocation(fix);
    }
    bool waitForAddress()
    {
        return waitUntil(
            [&] { return !posted.empty() && posted.back() == QKGpsManagerDidGetAddressNotification; });
    }

    VirtualClockScope clock;
    std::shared_ptr<int> observer = std::make_shared<int>(0);
    std::vector<std::string> posted;
    std::vector<platform::Value> userInfos;
};

} // namespace

TEST_F(GpsManagerTest, FirstFixIsGeocodedAtTheShiftedPosition)
{
    EXPECT_EQ(manager().gpsManagerState(), QKGpsManagerV2::Idle);
    EXPECT_EQ(manager().gpsAddress()->addressState, QKGpsAddressVo::NotAsked);
    locate(beijing);
    ASSERT_TRUE(waitForAddress());
    EXPECT_EQ(posted,
        (std::vector<std::string> {QKGpsManagerDidStartNotification, QKGpsManagerDidSuccessNotification,
            QKGpsManagerGettingAddressNotification, QKGpsManagerDidGetAddressNotification}));
    EXPECT_EQ(manager().gpsManagerState(), QKGpsManagerV2::Located);
    EXPECT_EQ(manager().coordinate2D(), beijing); // the device's own coordinate is kept
    const auto& address = manager().gpsAddress();
    EXPECT_EQ(address->addressState, QKGpsAddressVo::Known);
    EXPECT_EQ(address->address, "北京市东城区东长安街1号");
    EXPECT_EQ(address->cityName, "北京");

    ASSERT_EQ(server.requestCount(geocodePath), 1u);
    const auto request = server.lastRequest();
    double lon = 0, lat = 0;
    ASSERT_EQ(getEncryPoint(beijing.longitude, beijing.latitude, &lon, &lat), 0);
    EXPECT_EQ(request->queryValue("latlng"), platform::stringWithFormat("%f,%f", lat, lon));
    EXPECT_EQ(request->queryValue("language"), "zh-CN");
    EXPECT_EQ(request->queryValue("sensor"), "true");
    EXPECT_FALSE(request->queryValue("requestKey"));
}

TEST_F(GpsManagerTest, AKnownAddressIsKeptWithin200MetresAndAskedAgainBeyond)
{
    locate(beijing);
    ASSERT_TRUE(waitForAddress());
    const struct {
        double metresNorth;
        std::size_t requests;
    } runs[] = {{150, 1}, {150 + 250, 2}};
    for (const auto& run : runs) {
        posted.clear();
        locate({beijing.latitude + run.metresNorth * metre, beijing.longitude});
        ASSERT_TRUE(waitForAddress());
        EXPECT_EQ(server.requestCount(geocodePath), run.requests) << run.metresNorth;
        EXPECT_EQ(manager().gpsAddress()->addressState, QKGpsAddressVo::Known);
    }
    // Known, near, but without a city: asked again.
    manager().gpsAddress()->cityName.reset();
    locate(manager().coordinate2D());
    ASSERT_TRUE(waitForAddress());
    EXPECT_EQ(server.requestCount(geocodePath), 3u);
}

TEST_F(GpsManagerTest, PositionOutsideTheOffsetIsLookedUpAsItIs)
{
    locate({48.85, 2.35});
    ASSERT_TRUE(waitForAddress());
    EXPECT_EQ(server.lastRequest()->queryValue("latlng"), "48.850000,2.350000");
    EXPECT_EQ(manager().getOffsetGpsCoordinate(), (LocationCoordinate2D {48.85, 2.35}));
}

TEST_F(GpsManagerTest, RepliesWithoutResultsAndFailuresOfTheService)
{
    const struct {
        LoopbackReply reply;
        std::int32_t state;
    } cases[] = {
        {LoopbackReply::json(R"({"status": "ZERO_RESULTS", "results": []})"), QKGpsAddressVo::Known},
        {LoopbackReply::json(R"({"results": {"not": "a list"}})"), QKGpsAddressVo::Known},
        {LoopbackReply::text("<html>busy</html>"), QKGpsAddressVo::Known},
        {LoopbackReply::json("{}", 500), QKGpsAddressVo::Failed},
    };
    double north = 0;
    for (const auto& c : cases) {
        server.reply(geocodePath, c.reply);
        posted.clear();
        north += 1000; // moved, so every run asks
        locate({beijing.latitude + north * metre, beijing.longitude});
        ASSERT_TRUE(waitForAddress());
        EXPECT_EQ(manager().gpsAddress()->addressState, c.state);
        EXPECT_FALSE(manager().gpsAddress()->address);
        EXPECT_FALSE(manager().gpsAddress()->cityName);
    }
}

TEST_F(GpsManagerTest, ServicesOffErrorsAndStaleFixes)
{
    platform::locationSettings().servicesEnabled = false;
    manager().startGps();
    EXPECT_EQ(posted.back(), QKGpsManagerDidErrorNotification);
    EXPECT_TRUE(userInfos.back().isNil());
    EXPECT_EQ(manager().gpsManagerState(), QKGpsManagerV2::Failed);
    EXPECT_EQ(manager().gpsAddress()->addressState, QKGpsAddressVo::Failed);

    platform::locationSettings().servicesEnabled = true;
    manager().startGps();
    platform::RunLoop::main().runPending();
    // Older than the run, or without accuracy: ignored, the run goes on.
    platform::LocationManager::deliverLocation(
        Location {beijing, 10, platform::Date::now().addingTimeInterval(-5)});
    platform::LocationManager::deliverLocation(Location {beijing, -1, platform::Date::now()});
    EXPECT_EQ(manager().gpsManagerState(), QKGpsManagerV2::Locating);
    platform::LocationManager::deliverLocationError(platform::LocationErrorLocationUnknown);
    EXPECT_EQ(posted.back(), QKGpsManagerDidErrorNotification);
    EXPECT_EQ(userInfos.back()["errorCode"], platform::Value(platform::LocationErrorLocationUnknown));
    EXPECT_EQ(manager().gpsManagerState(), QKGpsManagerV2::Failed);
    // Updates keep running: a later valid fix is still taken.
    platform::LocationManager::deliverLocation(Location {beijing, 10, platform::Date::now()});
    EXPECT_EQ(manager().gpsManagerState(), QKGpsManagerV2::Located);
    ASSERT_TRUE(waitForAddress());
}

TEST_F(GpsManagerTest, ForwardGeocodingAndRecordCopies)
{
    struct Delegate : platform::Object, QKLbsV2ApiDelegate {
        platform::DictionaryPtr info;
        void getCoordinateByAddressFinish(const platform::DictionaryPtr& i) override { info = i; }
    };
    server.reply("/GeocodingHost/maps/geo",
        LoopbackReply::json(R"({"Placemark": [{"Point": {"coordinates": [116.4, 39.9, 0]}}]})"));
    auto api = std::make_shared<QKLbsV2Api>();
    auto delegate = std::make_shared<Delegate>();
    api->setDelegate(delegate);
    api->getCoordinateByAddressFromGoogle("北京 长安街");
    ASSERT_TRUE(waitUntil([&] { return delegate->info != nullptr; }));
    EXPECT_EQ(delegate->info->objectForKey("latitude"), platform::Value(39.9));
    EXPECT_EQ(delegate->info->objectForKey("longitude"), platform::Value(116.4));
    EXPECT_EQ(server.lastRequest()->queryValue("q"), "北京 长安街");

    server.reply("/GeocodingHost/maps/geo", LoopbackReply::json(R"({"Placemark": []})"));
    delegate->info.reset();
    api->getCoordinateByAddressFromGoogle("nowhere");
    ASSERT_TRUE(waitUntil([&] { return delegate->info != nullptr; }));
    EXPECT_EQ(delegate->info->objectForKey("latitude"), platform::Value("0"));

    EXPECT_EQ(QKLbsV2Api::convertJsonToAddress(platform::Value::array({})), "");
    EXPECT_EQ(QKLbsV2Api::convertJsonToAddress(platform::Value("x")), std::nullopt);
    EXPECT_EQ(
        QKLbsV2Api::reversedArray(platform::Value::array({1, 2, 3})), platform::Value::array({3, 2, 1}));

    auto record = std::make_shared<QKGpsAddressVo>();
    record->address = "a";
    record->addressState = QKGpsAddressVo::Known;
    auto copy = record->copy();
    EXPECT_EQ(copy->address, "a");
    EXPECT_EQ(copy->addressState, QKGpsAddressVo::Known);
}
