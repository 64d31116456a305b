/*
 * Shifts a WGS-84 position by an offset in metres, built from a polynomial-and-sine sum for each
 * axis plus small terms from height, time and a generator. getEncryPoint turns degrees into
 * integer units and passes them with a zeroed state to wgtochina_lb, which checks the box,
 * computes the offset and converts it to degrees. The seed lives in the state record, so reusing a
 * record changes the result.
 */
#include "framework/Core/Gps/GeoTransfer.h"

#include <cmath>
#include <initializer_list>

namespace {

constexpr double radiansPerDegree = 0.0174532925199433;

// One step of the routine's generator: a value in [0, 1) that the offset adds as noise.
double nextRandom(double& seed)
{
    // The next two steps take this modulo 2 and halve it. Seed 0 gives 453806245, then 1, then
    // 0.5; seed 0.5 gives 610885879.5, then 1.5, then 0.75.
    seed = seed * 314159269 + 453806245;
    seed = seed - 2 * std::trunc(seed / 2);
    seed = seed / 2;
    return seed;
}

} // namespace

double yj_sin2(double angle)
{
    double sign = 1;
    double t = angle;
    if (t < 0) {
        t = -t;
        sign = -1;
    }
    // Folds the angle into one turn and then, by sin(t) = -sin(t - pi), into half a turn, because
    // the series below stops at t^11 and is accurate only for small angles: 4 becomes 0.8584 with
    // the sign flipped.
    t = t - std::trunc(t / 6.28318530717959) * 6.28318530717959;
    if (t > 3.141592653589793) {
        t -= 3.141592653589793;
        sign = -sign;
    }
    const double t2 = t * t;
    double power = t;
    double sum = t;
    for (const double coefficient : {-0.166666666666667, 0.00833333333333333, -0.000198412698412698,
             2.75573192239859e-6, -2.50521083854417e-8}) {
        power *= t2;
        sum += coefficient * power;
    }
    return sum * sign;
}

double Transform_yj5(double x, double y)
{
    return 300 + x + 2 * y + 0.1 * x * x + 0.1 * x * y + 0.1 * std::sqrt(std::fabs(x))
        + 0.6667 * (20 * std::sin(18.849555921538762 * x) + 20 * std::sin(6.283185307179588 * x))
        + 0.6667 * (20 * std::sin(3.141592653589794 * x) + 40 * std::sin(1.047197551196598 * x))
        + 0.6667 * (150 * std::sin(0.2617993877991495 * x) + 300 * std::sin(0.1047197551196598 * x));
}

double Transform_yjy5(double x, double y)
{
    return -100 + 2 * x + 3 * y + 0.2 * y * y + 0.1 * x * y + 0.2 * std::sqrt(std::fabs(x))
        + 0.6667 * (20 * std::sin(18.849555921538762 * x) + 20 * std::sin(6.283185307179588 * x))
        + 0.6667 * (20 * std::sin(3.141592653589794 * y) + 40 * std::sin(1.047197551196598 * y))
        + 0.6667 * (160 * std::sin(0.2617993877991495 * y) + 320 * std::sin(0.1047197551196598 * y));
}

int wgtochina_lb(GeoTransferState& state, int /*flag*/, std::int32_t longitude, std::int32_t latitude,
    int height, int /*week*/, std::uint32_t time, double* outLongitude, double* outLatitude)
{
    const double x = longitude / GeoTransferUnitsPerDegree;
    const double y = latitude / GeoTransferUnitsPerDegree;
    // Refused before the generator moves, so a failed call leaves the state as it was. Positions
    // exactly on an edge are accepted.
    if (height > 5000 || x < 72.004 || x > 137.8347 || y < 0.8293 || y > 55.8271) return -1;

    const double s = yj_sin2(time * radiansPerDegree);
    const double r1 = nextRandom(state.seed);
    const double r2 = nextRandom(state.seed);
    const double dx = Transform_yj5(x - 105, y - 35) + 0.001 * height + s + r1;
    const double dy = Transform_yjy5(x - 105, y - 35) + 0.001 * height + s + r2;

    const double phi = y * radiansPerDegree;
    const double sinPhi = yj_sin2(phi);
    // These terms give the ellipsoid's radii at this latitude, which turn metres into degrees;
    // 6335552.7273521 is 6378245 * (1 - 0.00669342). The box keeps the latitude below 56 degrees,
    // so the cosine dividing the longitude shift stays well away from zero.
    const double q = 1 - 0.00669342 * sinPhi * sinPhi;
    const double sq = std::sqrt(q);
    if (outLongitude) *outLongitude = x + dx * 180 / (6378245 / sq * std::cos(phi) * 3.1415926);
    if (outLatitude) *outLatitude = y + dy * 180 / (6335552.7273521 / (q * sq) * 3.1415926);
    state.previousLongitude = x;
    state.previousLatitude = y;
    state.previousTime = time;
    return 0;
}

int getEncryPoint(double longitude, double latitude, double* outLongitude, double* outLatitude)
{
    // A fresh state for each call fixes the two noise terms at 0.5 and 0.75, so equal positions
    // give equal results.
    GeoTransferState state;
    const auto units
        = [](double degrees) { return static_cast<std::int32_t>(degrees * GeoTransferUnitsPerDegree); };
    return wgtochina_lb(state, 1, units(longitude), units(latitude), 0, 0, 0, outLongitude, outLatitude);
}
