#include "platform/device/Device.h"

#include "platform/device/LocationManager.h"
#include "platform/device/Screen.h"

namespace platform {

DeviceSettings& device()
{
    static DeviceSettings settings;
    return settings;
}

std::string hardwareMachine()
{
    return device().machine;
}

std::optional<Carrier> subscriberCellularProvider()
{
    const DeviceSettings& d = device();
    if (!d.carrierName) return std::nullopt;
    return Carrier {d.carrierName, d.mobileCountryCode, d.mobileNetworkCode};
}

void resetDeviceSettings()
{
    device() = DeviceSettings {};
    screen() = ScreenSettings {};
    resetLocationSettings();
}

} // namespace platform
