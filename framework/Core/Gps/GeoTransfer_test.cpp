#include "framework/Core/Gps/GeoTransfer.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(GeoTransferTest, ShiftsPointsInsideTheBoxOnly)
{
    const struct {
        double lon, lat;
        int result;
        double shiftedLon, shiftedLat;
    } cases[] = {
        // The published point: Beijing's centre.
        {116.397, 39.908, 0, 116.40325, 39.90941},
        // Paris and New York lie outside; so do the box's near misses.
        {2.35, 48.85, -1, 0, 0},
        {-74.006, 40.7128, -1, 0, 0},
        {72.0, 30.0, -1, 0, 0},
        {100.0, 55.9, -1, 0, 0},
        {100.0, 0.8, -1, 0, 0},
    };
    for (const auto& c : cases) {
        double lon = -1000, lat = -1000;
        EXPECT_EQ(getEncryPoint(c.lon, c.lat, &lon, &lat), c.result) << c.lon << "," << c.lat;
        if (c.result == 0) {
            EXPECT_NEAR(lon, c.shiftedLon, 0.000005);
            EXPECT_NEAR(lat, c.shiftedLat, 0.000005);
        } else {
            EXPECT_EQ(lon, -1000); // untouched
            EXPECT_EQ(lat, -1000);
        }
    }
}

TEST(GeoTransferTest, ShiftIsTheSameEveryCallAndAFewHundredMetres)
{
    // Shanghai, Guangzhou, Chengdu, Urumqi, Harbin: inside, shifted by the offset's
    // usual amount and the same on every call.
    const double points[][2] = {{121.4737, 31.2304}, {113.2644, 23.1291}, {104.0668, 30.5728},
        {87.6168, 43.8256}, {126.5350, 45.8038}};
    for (const auto& p : points) {
        double lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0;
        ASSERT_EQ(getEncryPoint(p[0], p[1], &lon1, &lat1), 0);
        ASSERT_EQ(getEncryPoint(p[0], p[1], &lon2, &lat2), 0);
        EXPECT_EQ(lon1, lon2);
        EXPECT_EQ(lat1, lat2);
        const double metres
            = std::hypot((lon1 - p[0]) * 111000 * std::cos(p[1] * M_PI / 180), (lat1 - p[1]) * 111000);
        EXPECT_GT(metres, 50) << p[0];
        EXPECT_LT(metres, 1000) << p[0];
    }
}

TEST(GeoTransferTest, SeriesSineFollowsTheSineWithinItsError)
{
    for (double t : {0.0, 0.5, -0.5, 1.0, 2.0, 3.0, -3.0, 7.0, 100.0, -42.0})
        EXPECT_NEAR(yj_sin2(t), std::sin(t), 1e-3) << t;
    EXPECT_NEAR(yj_sin2(0.3), std::sin(0.3), 1e-12);
    // The generator's first two steps from a zero seed.
    GeoTransferState state;
    double lon = 0, lat = 0;
    ASSERT_EQ(wgtochina_lb(state, 1, 116 * 3686400, 40 * 3686400, 0, 0, 0, &lon, &lat), 0);
    EXPECT_EQ(state.seed, 0.75);
}
