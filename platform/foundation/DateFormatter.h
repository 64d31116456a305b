#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace platform {

// Formats and parses dates by an ICU pattern ("yyyy-MM-dd HH:mm:ss") in the POSIX locale
// and the Gregorian calendar. Parsing is strict: the whole text must match the pattern.
// The zone is the device's (TimeZone.h) until setTimeZone is called. The ICU formatter is
// made on first use and kept until the pattern or zone changes; calls on one formatter
// from several threads are serialised.
class DateFormatter {
public:
    explicit DateFormatter(std::string pattern = "");
    DateFormatter(const DateFormatter& other);
    DateFormatter& operator=(const DateFormatter& other);
    DateFormatter(DateFormatter&& other);
    DateFormatter& operator=(DateFormatter&& other);
    ~DateFormatter();

    std::string dateFormat() const;
    void setDateFormat(std::string pattern);
    // The zone in use: the one set, else the device's.
    std::string timeZone() const;
    // An IANA name ("UTC", "GMT", "Asia/Shanghai"); an empty name returns to the device's.
    void setTimeZone(std::string ianaName);

    // "" for an empty pattern.
    std::string stringFromDate(Date date) const;
    // nullopt when the text does not match the whole pattern or names no valid date.
    std::optional<Date> dateFromString(std::string_view text) const;

private:
    struct State;
    std::unique_ptr<State> state_; // pattern, zone and the ICU formatter, under one lock
};

} // namespace platform
