#pragma once

#include "platform/foundation/Value.h"

namespace platform {

// Gregorian calendar fields of a moment in the device time zone.
struct DateComponents {
    int year = 0;
    int month = 0; // 1-12
    int day = 0; // 1-31
    int hour = 0; // 0-23
    int minute = 0;
    int second = 0;
    int weekday = 0; // 1 = Sunday ... 7 = Saturday
    int weekOfMonth = 0;
    int weekOfYear = 0; // weeks start on Sunday; week 1 holds January 1st
    bool operator==(const DateComponents&) const = default;
};

// All zero for a moment no calendar holds (NaN, infinite).
DateComponents dateComponents(Date date);
// The moment of the local time given; out-of-range fields roll over (month 13 is January
// of the next year), as the platform's calendar does.
Date dateFromComponents(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
// Local midnight of the day that holds the moment.
Date startOfDay(Date date);
bool isSameDay(Date a, Date b);

} // namespace platform
