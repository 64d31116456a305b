#pragma once

#include <optional>
#include <string>

namespace platform {

// What the device reports about itself. A setting, so tests and the demo can play any
// phone; the defaults are a 4.7-inch phone on system 8.1.
struct DeviceSettings {
    int userInterfaceIdiom = 0; // 0 phone, 1 pad
    // Whether the device answers the idiom query at all (systems before 3.2 do not).
    bool answersIdiomQuery = true;
    std::string machine = "iPhone7,2"; // the "hw.machine" system property
    std::string model = "iPhone";
    std::string systemName = "iPhone OS";
    std::string systemVersion = "8.1";
    std::string identifierForVendor = "6D1A1A2C-3F4B-4C5D-8E9F-0A1B2C3D4E5F";
    std::optional<std::string> carrierName = "中国移动"; // nullopt: no SIM card
    // The SIM's mobile country code and mobile network code.
    std::string mobileCountryCode = "460";
    std::string mobileNetworkCode = "00";
    // The hardware address of the Wi-Fi interface; from system 7 on phones report this
    // fixed placeholder. nullopt: the address cannot be read.
    std::optional<std::string> macAddress = "02:00:00:00:00:00";
    std::string wifiInterface = "en0";
    // The IPv4 address of the Wi-Fi interface in dotted form; nullopt: no such interface.
    std::optional<std::string> ipv4Address;
    // The BSSID of the Wi-Fi network joined ("a0:b1:c2:d3:e4:f5"); nullopt: none.
    std::optional<std::string> wifiBSSID;
    // The advertising identifier, and whether the user allows tracking with it.
    std::string advertisingIdentifier = "3F2504E0-4F89-41D3-9A0C-0305E82C3301";
    bool advertisingTrackingEnabled = true;
};

// The subscriber's cellular provider, as the telephony information reports it.
struct Carrier {
    std::optional<std::string> carrierName;
    std::string mobileCountryCode;
    std::string mobileNetworkCode;
    bool operator==(const Carrier&) const = default;
};

// The process-wide device settings (main thread).
DeviceSettings& device();

// The device's hardware model name, as the "hw.machine" system property gives it.
std::string hardwareMachine();

// The provider of the SIM card; nullopt without a SIM (no carrier name).
std::optional<Carrier> subscriberCellularProvider();

// The address of the machine's first IPv4 interface that is up and not a loopback, in
// dotted form; nullopt when there is none or the interface list cannot be read. The process
// start fills the device's ipv4Address with it.
std::optional<std::string> firstIPv4Address();

// Restores the device, screen and location settings to their defaults (tests).
void resetDeviceSettings();

} // namespace platform
