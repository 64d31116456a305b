/*
 * Turns moments into local calendar fields and back through ICU, using one cached Gregorian
 * calendar per thread. A public function borrows that calendar, loads a moment or a set of fields,
 * and copies the result out before it returns, because the next call on the thread overwrites the
 * contents. The device zone is compared on each borrow, so a change of zone takes effect with the
 * next call.
 */
#include "platform/foundation/Calendar.h"

#include <unicode/ucal.h>

#include <cmath>
#include <memory>

#include "platform/foundation/Text.h"
#include "platform/foundation/TimeZone.h"

namespace platform {

namespace {

struct CalendarCloser {
    void operator()(UCalendar* calendar) const { ucal_close(calendar); }
};

// A calendar in the device zone, kept per thread (opening one is slow) and reopened
// when the device zone changes. Never null: falls back to GMT.
UCalendar* calendar()
{
    thread_local std::unique_ptr<UCalendar, CalendarCloser> cached;
    thread_local std::string cachedZone;
    std::string zone = deviceTimeZone();
    if (!cached || zone != cachedZone) {
        const std::u16string zone16 = toUtf16(zone);
        UErrorCode status = U_ZERO_ERROR;
        cached.reset(ucal_open(reinterpret_cast<const UChar*>(zone16.data()),
            static_cast<int32_t>(zone16.size()), "en_US_POSIX", UCAL_GREGORIAN, &status));
        if (U_FAILURE(status) || !cached) {
            // ICU functions do nothing when handed a status that already holds a failure, so it is
            // cleared before the second attempt.
            status = U_ZERO_ERROR;
            cached.reset(ucal_open(u"GMT", 3, "en_US_POSIX", UCAL_GREGORIAN, &status));
        }
        // Weeks as the POSIX locale counts them: from Sunday, week 1 holds January 1st.
        ucal_setAttribute(cached.get(), UCAL_FIRST_DAY_OF_WEEK, UCAL_SUNDAY);
        ucal_setAttribute(cached.get(), UCAL_MINIMAL_DAYS_IN_FIRST_WEEK, 1);
        // Records the zone asked for even when GMT was opened in its place, so a refused zone is
        // not tried again on each call.
        cachedZone = std::move(zone);
    }
    return cached.get();
}

// nullptr for a moment the calendar cannot hold (NaN, infinite, far out of range).
UCalendar* calendarAt(Date date)
{
    // The calendar pins what it cannot hold instead of failing.
    if (!std::isfinite(date.timeIntervalSince1970)) return nullptr;
    UCalendar* cal = calendar();
    UErrorCode status = U_ZERO_ERROR;
    // Dates count seconds, ICU counts milliseconds.
    ucal_setMillis(cal, date.timeIntervalSince1970 * 1000.0, &status);
    return U_SUCCESS(status) ? cal : nullptr;
}

int field(UCalendar* cal, UCalendarDateFields which)
{
    UErrorCode status = U_ZERO_ERROR;
    const int32_t value = ucal_get(cal, which, &status);
    return U_SUCCESS(status) ? value : 0;
}

} // namespace

DateComponents dateComponents(Date date)
{
    UCalendar* cal = calendarAt(date);
    DateComponents c;
    if (!cal) return c;
    // The extended year runs on through zero and below (1 BC is 0), so no era is needed beside it.
    c.year = field(cal, UCAL_EXTENDED_YEAR);
    // ICU counts months from 0: December is read as 11 and returned as 12.
    c.month = field(cal, UCAL_MONTH) + 1;
    c.day = field(cal, UCAL_DATE);
    c.hour = field(cal, UCAL_HOUR_OF_DAY);
    c.minute = field(cal, UCAL_MINUTE);
    c.second = field(cal, UCAL_SECOND);
    c.weekday = field(cal, UCAL_DAY_OF_WEEK);
    c.weekOfMonth = field(cal, UCAL_WEEK_OF_MONTH);
    c.weekOfYear = field(cal, UCAL_WEEK_OF_YEAR);
    return c;
}

Date dateFromComponents(int year, int month, int day, int hour, int minute, int second)
{
    UCalendar* cal = calendar();
    // Removes the fields left by the previous call, milliseconds and weekday among them, which
    // could otherwise sway the result.
    ucal_clear(cal);
    ucal_set(cal, UCAL_EXTENDED_YEAR, year);
    ucal_set(cal, UCAL_MONTH, month - 1);
    ucal_set(cal, UCAL_DATE, day);
    ucal_set(cal, UCAL_HOUR_OF_DAY, hour);
    ucal_set(cal, UCAL_MINUTE, minute);
    ucal_set(cal, UCAL_SECOND, second);
    UErrorCode status = U_ZERO_ERROR;
    const UDate millis = ucal_getMillis(cal, &status);
    return Date {U_SUCCESS(status) ? millis / 1000.0 : 0};
}

Date startOfDay(Date date)
{
    UCalendar* cal = calendarAt(date);
    if (!cal) return date;
    // Setting the fields and letting ICU work out the moment, instead of subtracting seconds,
    // stays right on days that are not 24 hours long.
    ucal_set(cal, UCAL_HOUR_OF_DAY, 0);
    ucal_set(cal, UCAL_MINUTE, 0);
    ucal_set(cal, UCAL_SECOND, 0);
    ucal_set(cal, UCAL_MILLISECOND, 0);
    UErrorCode status = U_ZERO_ERROR;
    const UDate millis = ucal_getMillis(cal, &status);
    return U_SUCCESS(status) ? Date {millis / 1000.0} : date;
}

bool isSameDay(Date a, Date b)
{
    // The fields are copied out, so the second call may reuse the calendar without touching x.
    const DateComponents x = dateComponents(a);
    const DateComponents y = dateComponents(b);
    return x.year == y.year && x.month == y.month && x.day == y.day;
}

} // namespace platform
