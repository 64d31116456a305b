/*
 * Keeps one settings object for the whole process and answers the device queries from it, so a
 * field assigned through the reference shows in later calls. The IPv4 lookup is apart from this:
 * it asks the operating system and leaves the settings alone. A reset assigns defaults over the
 * same object, so references to it stay valid.
 */
#include "platform/device/Device.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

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

std::optional<std::string> firstIPv4Address()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return std::nullopt;
    std::optional<std::string> found;
    for (const ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
        // An interface without an address has a null ifa_addr, so that is tested before the family
        // is read.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
        if ((entry->ifa_flags & IFF_LOOPBACK) || !(entry->ifa_flags & IFF_UP)) continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text)) found = text;
    }
    freeifaddrs(list);
    return found;
}

void resetDeviceSettings()
{
    device() = DeviceSettings {};
    screen() = ScreenSettings {};
    resetLocationSettings();
}

} // namespace platform
