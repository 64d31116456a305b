#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/Control.h"

namespace platform {

enum class DatePickerMode { Time, Date, DateAndTime, CountDownTimer };

// A date chosen on wheels, kept within the minimum and maximum dates. Dates set from code
// send nothing; a choice made on the wheels (pickDate) sends value-changed.
class DatePicker : public Control {
public:
    static std::shared_ptr<DatePicker> make(const Rect& frame = {});
    explicit DatePicker(MakeKey key, const Rect& frame = {});

    DatePickerMode datePickerMode() const { return mode_; }
    void setDatePickerMode(DatePickerMode mode);
    Date date() const { return date_; }
    void setDate(Date date, bool animated = false);
    const std::optional<Date>& minimumDate() const { return minimum_; }
    void setMinimumDate(std::optional<Date> date);
    const std::optional<Date>& maximumDate() const { return maximum_; }
    void setMaximumDate(std::optional<Date> date);
    // 1...30, dividing 60; the time wheels step by it.
    int minuteInterval() const { return minuteInterval_; }
    void setMinuteInterval(int minutes);

    // The user's choice: clamped, then value-changed when the date moved.
    void pickDate(Date date);
    // The zone the wheels show the date in (IANA name); the device's until set.
    std::string timeZone() const;
    void setTimeZone(std::optional<std::string> ianaName) { timeZone_ = std::move(ianaName); }
    // What the wheels show, in the picker's time zone ("yyyy-MM-dd", "HH:mm" or both).
    std::string displayedText() const;

    Size sizeThatFits(Size) const override { return {320, 216}; }
    void drawRect(Canvas& canvas, const Rect& rect) override;

private:
    Date clamped(Date date) const;

    DatePickerMode mode_ = DatePickerMode::DateAndTime;
    Date date_;
    std::optional<Date> minimum_;
    std::optional<Date> maximum_;
    int minuteInterval_ = 1;
    std::optional<std::string> timeZone_;
};

} // namespace platform
