#include "platform/device/Device.h"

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

void resetDeviceSettings()
{
    device() = DeviceSettings {};
    screen() = ScreenSettings {};
}

} // namespace platform
