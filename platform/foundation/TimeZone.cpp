/*
 * Keeps the process-wide time zone name behind a mutex, announces changes to it, and asks an ICU
 * calendar for a zone's offset at a given moment. The name and its mutex are function-local
 * statics, created on first use.
 */
#include "platform/foundation/TimeZone.h"

#include <unicode/ucal.h>

#include <mutex>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"

namespace platform {

namespace {

std::mutex& zoneMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::string& zoneName()
{
    static std::string name = "Asia/Shanghai";
    return name;
}

} // namespace

void setDeviceTimeZone(std::string ianaName)
{
    {
        std::lock_guard lock(zoneMutex());
        // Setting the same name again posts nothing.
        if (zoneName() == ianaName) return;
        zoneName() = std::move(ianaName);
    }
    // Posted after the lock is released, so an observer can call deviceTimeZone without deadlock.
    NotificationCenter::defaultCenter().postNotificationName(SystemTimeZoneDidChangeNotification);
}

std::string deviceTimeZone()
{
    std::lock_guard lock(zoneMutex());
    return zoneName();
}

int secondsFromGMT(std::string_view ianaName, Date date)
{
    const std::u16string zone = toUtf16(ianaName);
    UErrorCode status = U_ZERO_ERROR;
    UCalendar* calendar = ucal_open(reinterpret_cast<const UChar*>(zone.data()),
        static_cast<int32_t>(zone.size()), "en_US_POSIX", UCAL_GREGORIAN, &status);
    if (U_FAILURE(status)) return 0;
    ucal_setMillis(calendar, date.timeIntervalSince1970 * 1000.0, &status);
    const int32_t offset
        = ucal_get(calendar, UCAL_ZONE_OFFSET, &status) + ucal_get(calendar, UCAL_DST_OFFSET, &status);
    ucal_close(calendar);
    return U_SUCCESS(status) ? offset / 1000 : 0;
}

} // namespace platform
