#include "framework/MorvelAPI/HistoricalLegacy/Gps/QKGpsFix.h"

#include "framework/Core/Gps/GeoTransfer.h"

bool QKIsValidGpsFix(const std::optional<platform::Date>& runStart, const platform::Location& newLocation,
    const std::optional<platform::Location>& oldLocation)
{
    if (!runStart) return false;
    if (newLocation.horizontalAccuracy < 0) return false;
    if (oldLocation && newLocation.timestamp < oldLocation->timestamp) return false;
    return newLocation.timestamp >= *runStart;
}

bool QKGpsHasMoved(platform::LocationCoordinate2D stored, platform::LocationCoordinate2D fix)
{
    return stored.latitude == 0 || platform::distanceBetween(stored, fix) > QKGpsMovedDistance;
}

platform::LocationCoordinate2D QKGpsOffsetCoordinate(platform::LocationCoordinate2D coordinate)
{
    double longitude = 0;
    double latitude = 0;
    if (getEncryPoint(coordinate.longitude, coordinate.latitude, &longitude, &latitude) != 0)
        return coordinate;
    return {latitude, longitude};
}

std::shared_ptr<QKGpsAddressVo> QKGpsAddressFromReply(const platform::DictionaryPtr& info)
{
    const auto found = info ? info->objectForKey("addressVo").objectAs<QKGpsAddressVo>() : nullptr;
    auto address = std::make_shared<QKGpsAddressVo>();
    if (found) {
        address->address = found->address;
        address->cityName = found->cityName;
    }
    address->addressState = QKGpsAddressVo::Known;
    return address;
}
