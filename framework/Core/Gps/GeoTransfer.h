#pragma once

#include <cstdint>

// The published offset from WGS-84 positions to the datum Chinese maps use. Plain
// functions; the state record holds the routine's generator seed and its memory of the
// previous call, all zero for the client's calls.
struct GeoTransferState {
    double seed = 0;
    double previousLongitude = 0;
    double previousLatitude = 0;
    std::uint32_t previousTime = 0;
};

// Units of the routine's integer positions: 1/3686400 degree.
inline constexpr double GeoTransferUnitsPerDegree = 3686400;

// 0 with the shifted position written; -1 when the position lies outside the box the
// offset covers (roughly China), the outputs then left as they were.
int getEncryPoint(double longitude, double latitude, double* outLongitude, double* outLatitude);

// The routine itself. Only the single-shot form (flag 1) is used: the seed is taken from
// the state as it stands and there is no speed check against the previous call.
int wgtochina_lb(GeoTransferState& state, int flag, std::int32_t longitude, std::int32_t latitude, int height,
    int week, std::uint32_t time, double* outLongitude, double* outLatitude);

double Transform_yj5(double x, double y);
double Transform_yjy5(double x, double y);
double yj_sin2(double angle);
