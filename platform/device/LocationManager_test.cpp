/*
 * Checks the distance formula, the parsing of the position setting, and how permission decides
 * what an updating manager tells its delegate. The settings are shared by the whole process, so
 * the fixture resets them before and after each test. What a start produces arrives through the
 * main run loop, which the tests drain by hand, while a fix handed in directly reaches the
 * delegate before the call returns. A recording delegate keeps all that arrived, so unchanged
 * counts prove silence.
 */
#include "platform/device/LocationManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/device/Device.h"
#include "platform/foundation/RunLoop.h"

using namespace platform;

namespace {

class LocationTest : public ::testing::Test {
protected:
    // The location settings have to be covered by this reset too: the permission test relies on
    // starting undecided.
    void SetUp() override { resetDeviceSettings(); }
    void TearDown() override
    {
        // Runs leftover tasks while this test's settings still hold, so none fires during a later
        // test.
        RunLoop::main().runPending();
        resetDeviceSettings();
    }
};

struct Recorder : LocationManagerDelegate {
    std::vector<Location> fixes;
    // Runs parallel to fixes: entry i tells whether fix i came with an earlier one.
    std::vector<bool> hadOld;
    std::vector<int> errors;
    void locationManagerDidUpdateToLocation(
        LocationManager&, const Location& location, const std::optional<Location>& old) override
    {
        fixes.push_back(location);
        hadOld.push_back(old.has_value());
    }
    void locationManagerDidFailWithError(LocationManager&, int code) override { errors.push_back(code); }
};

} // namespace

TEST_F(LocationTest, GreatCircleDistances)
{
    // Each row holds two positions, the expected metres and the tolerance. One degree of latitude
    // is 6371009 * pi / 180, about 111195 m, which the last row uses to turn 200 m into degrees.
    const struct {
        LocationCoordinate2D a, b;
        double metres, tolerance;
    } cases[] = {
        {{39.908, 116.397}, {39.908, 116.397}, 0, 1e-9},
        // One degree of latitude.
        {{0, 0}, {1, 0}, 111195, 5},
        // Beijing to Shanghai, about 1068 km.
        {{39.9042, 116.4074}, {31.2304, 121.4737}, 1067300, 3000},
        // Antipodes: half the circumference.
        {{0, 0}, {0, 180}, 20015115, 50},
        // 200 m north of a point: the step the location manager compares with.
        {{39.908, 116.397}, {39.908 + 200 / 111195.0, 116.397}, 200, 0.1},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(distanceBetween(c.a, c.b), c.metres, c.tolerance);
        EXPECT_NEAR(distanceBetween(c.b, c.a), c.metres, c.tolerance);
    }
}

TEST_F(LocationTest, SettingTextParsesOnlyPositions)
{
    EXPECT_EQ(parseLocationSetting("39.908,116.397"), (LocationCoordinate2D {39.908, 116.397}));
    EXPECT_EQ(parseLocationSetting(" -33.5 , 151.2 "), (LocationCoordinate2D {-33.5, 151.2}));
    // The entries cover a missing comma, parts that are not numbers, values out of range, trailing
    // text, empty parts and a number that is not finite.
    for (const char* bad : {"", "39.9", "a,b", "91,0", "0,181", "1,2x", ",", "nan,1"})
        EXPECT_EQ(parseLocationSetting(bad), std::nullopt) << bad;
}

TEST_F(LocationTest, PermissionDecidesWhatUpdatingDelivers)
{
    auto manager = LocationManager::make();
    auto recorder = std::make_shared<Recorder>();
    // The manager holds its delegate weakly, so the local recorder is what keeps it alive.
    manager->setDelegate(recorder);
    // Setting the fix directly leaves the status alone, unlike a fix from the environment, which
    // also grants permission.
    locationSettings().fix = LocationCoordinate2D {31.23, 121.47};

    // Not asked yet: nothing comes.
    manager->startUpdatingLocation();
    RunLoop::main().runPending();
    EXPECT_TRUE(recorder->fixes.empty());
    // Needed before the next start, which would return at once and post nothing while the manager
    // is still updating.
    manager->stopUpdatingLocation();

    manager->requestWhenInUseAuthorization();
    EXPECT_EQ(LocationManager::authorizationStatus(), AuthorizationStatus::AuthorizedWhenInUse);
    manager->startUpdatingLocation();
    RunLoop::main().runPending();
    ASSERT_EQ(recorder->fixes.size(), 1u);
    EXPECT_EQ(recorder->fixes[0].coordinate, (LocationCoordinate2D {31.23, 121.47}));
    EXPECT_FALSE(recorder->hadOld[0]);

    // A test's fix reaches updating managers only, with the one before as the old one.
    LocationManager::deliverLocation(Location {{31.24, 121.48}, 5, Date::now()});
    // No run loop pass is needed here, as deliverLocation calls the delegates directly.
    ASSERT_EQ(recorder->fixes.size(), 2u);
    EXPECT_TRUE(recorder->hadOld[1]);
    manager->stopUpdatingLocation();
    LocationManager::deliverLocation(Location {{0, 0}, 5, Date::now()});
    LocationManager::deliverLocationError(LocationErrorLocationUnknown);
    EXPECT_EQ(recorder->fixes.size(), 2u);
    EXPECT_TRUE(recorder->errors.empty());

    // Denied: an error, no fix; a request no longer changes the answer.
    locationSettings().status = AuthorizationStatus::Denied;
    manager->requestAlwaysAuthorization();
    EXPECT_EQ(LocationManager::authorizationStatus(), AuthorizationStatus::Denied);
    manager->startUpdatingLocation();
    RunLoop::main().runPending();
    EXPECT_EQ(recorder->errors, std::vector<int> {LocationErrorDenied});
    EXPECT_EQ(recorder->fixes.size(), 2u);
}

TEST_F(LocationTest, EnvironmentGivesTheFixAndPermission)
{
    ::setenv(LocationSettings::locationVariable, "22.54,114.06", 1);
    resetLocationSettings();
    EXPECT_EQ(locationSettings().fix, (LocationCoordinate2D {22.54, 114.06}));
    EXPECT_EQ(LocationManager::authorizationStatus(), AuthorizationStatus::AuthorizedWhenInUse);
    ::setenv(LocationSettings::locationVariable, "nowhere", 1);
    resetLocationSettings();
    // A reset begins from the defaults, so the earlier position does not linger when the new text
    // is unusable.
    EXPECT_EQ(locationSettings().fix, std::nullopt);
    ::unsetenv(LocationSettings::locationVariable);
    // Comes after the variable is removed, so that neither the position nor the permission carries
    // over.
    resetLocationSettings();
    EXPECT_EQ(LocationManager::authorizationStatus(), AuthorizationStatus::NotDetermined);
}
