#pragma once

#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace platform {

// Posted on the default centre when the device's time zone becomes another one.
inline constexpr const char* SystemTimeZoneDidChangeNotification = "NSSystemTimeZoneDidChangeNotification";

// The device's time zone: a process setting (IANA name), "Asia/Shanghai" until set.
// Date formatters and the calendar read it unless given a zone of their own.
void setDeviceTimeZone(std::string ianaName);
std::string deviceTimeZone();

// Offset of the zone from GMT at the moment, in seconds (0 for an unknown zone).
int secondsFromGMT(std::string_view ianaName, Date date);

} // namespace platform
