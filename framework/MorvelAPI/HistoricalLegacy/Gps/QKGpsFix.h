#pragma once

#include <memory>
#include <optional>

#include "framework/MorvelAPI/Store/vo/QKGpsAddressVo.h"
#include "platform/device/LocationManager.h"
#include "platform/foundation/Value.h"

// What both location managers judge alike about a fix.

// How far the device must go before its address is looked up again.
inline constexpr double QKGpsMovedDistance = 200; // metres

// A run has begun, the fix exists with a non-negative accuracy, and it is neither older
// than the previous fix nor older than the run.
bool QKIsValidGpsFix(const std::optional<platform::Date>& runStart, const platform::Location& newLocation,
    const std::optional<platform::Location>& oldLocation);
// No coordinate stored yet (latitude 0), or more than QKGpsMovedDistance from it.
bool QKGpsHasMoved(platform::LocationCoordinate2D stored, platform::LocationCoordinate2D fix);
// The coordinate shifted into the map datum; outside the offset's box (outside China) the
// coordinate itself, not (0, 0).
platform::LocationCoordinate2D QKGpsOffsetCoordinate(platform::LocationCoordinate2D coordinate);
// The geocoding's answer {"addressVo": record} as a new known address holding only the
// record's address and city (neither when the answer had no record).
std::shared_ptr<QKGpsAddressVo> QKGpsAddressFromReply(const platform::DictionaryPtr& info);
