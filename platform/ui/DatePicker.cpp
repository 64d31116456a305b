/*
 * Keeps a date within optional bounds and paints it as a row of wheels. Changes of the date or a
 * bound go through setDate, which clamps and asks for a redraw; pickDate adds the value-changed
 * action. drawRect formats the date in the picker's zone, scans the numbers back out of the text,
 * builds one Wheel per column and draws up to five rows of each.
 */
#include "platform/ui/DatePicker.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/TimeZone.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/TextLayout.h"

namespace platform {

std::shared_ptr<DatePicker> DatePicker::make(const Rect& frame)
{
    return makeShared<DatePicker>(frame);
}

// A frame of zero size keeps its origin and gets 320 by 216, the size sizeThatFits reports.
DatePicker::DatePicker(MakeKey key, const Rect& frame)
    : Control(key, frame.size == Size::zero() ? Rect::make(frame.origin.x, frame.origin.y, 320, 216) : frame)
    , date_(Date::now())
{
    setOpaque(false);
}

void DatePicker::setDatePickerMode(DatePickerMode mode)
{
    mode_ = mode;
    setNeedsDisplay();
}

// The maximum is applied last; the two bound setters keep the pair in order, so the result meets
// both.
Date DatePicker::clamped(Date date) const
{
    if (minimum_ && date < *minimum_) date = *minimum_;
    if (maximum_ && date > *maximum_) date = *maximum_;
    return date;
}

void DatePicker::setDate(Date date, bool)
{
    date_ = clamped(date);
    setNeedsDisplay();
}

void DatePicker::setMinimumDate(std::optional<Date> date)
{
    // The bounds are put in order before setDate runs, as clamped relies on it. setDate then pulls
    // the current date into the new range without sending an action.
    minimum_ = date;
    // A maximum before the new minimum gives way.
    if (minimum_ && maximum_ && *maximum_ < *minimum_) maximum_ = minimum_;
    setDate(date_);
}

void DatePicker::setMaximumDate(std::optional<Date> date)
{
    maximum_ = date;
    if (minimum_ && maximum_ && *minimum_ > *maximum_) minimum_ = maximum_;
    setDate(date_);
}

void DatePicker::setMinuteInterval(int minutes)
{
    // 15 is taken; 7 (60 % 7 is 4) and 45 are ignored and the old interval stays.
    if (minutes >= 1 && minutes <= 30 && 60 % minutes == 0) minuteInterval_ = minutes;
}

void DatePicker::pickDate(Date date)
{
    Date old = date_;
    setDate(date);
    // Compared after clamping: with the date at the maximum, picking a later one sends nothing.
    if (date_ != old) sendActionsForControlEvents(ControlEventValueChanged);
}

std::string DatePicker::displayedText() const
{
    const char* pattern = "yyyy-MM-dd HH:mm";
    if (mode_ == DatePickerMode::Date) pattern = "yyyy-MM-dd";
    if (mode_ == DatePickerMode::Time || mode_ == DatePickerMode::CountDownTimer) pattern = "HH:mm";
    DateFormatter format(pattern);
    if (timeZone_) format.setTimeZone(*timeZone_);
    return format.stringFromDate(date_);
}

std::string DatePicker::timeZone() const
{
    return timeZone_.value_or(deviceTimeZone());
}

namespace {

// One wheel: the shown value and the step to a neighbour ("2026年" and the year one up).
struct Wheel {
    int value, low, high, step;
    const char* suffix;
    bool padded;
    std::string text(int offset) const
    {
        // Rows on the wheel, both ends included: minutes 0 to 45 by 15 give 45 / 15 + 1 = 4.
        const int span = (high - low) / step + 1;
        // % keeps the sign of its left side, so span is added and % taken again: hour 0 at offset
        // -1 gives -1, then 23.
        const int index = (((value - low) / step + offset) % span + span) % span;
        const int shown = low + index * step;
        std::string digits = std::to_string(shown);
        if (padded && digits.size() < 2) digits.insert(0, "0");
        return digits + suffix;
    }
};

int daysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000 and 2024 are leap years, 1900 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[(month - 1) % 12];
}

} // namespace

// The wheels as they stand: the chosen row between two hairlines in the middle, the rows
// a step away above and below it in lighter and smaller type.
void DatePicker::drawRect(Canvas& canvas, const Rect&)
{
    DateFormatter format("yyyy M d H m");
    if (timeZone_) format.setTimeZone(*timeZone_);
    int year = 0, month = 1, day = 1, hour = 0, minute = 0;
    std::sscanf(format.stringFromDate(date_).c_str(), "%d %d %d %d %d", &year, &month, &day, &hour, &minute);
    std::vector<Wheel> wheels;
    if (mode_ == DatePickerMode::Date || mode_ == DatePickerMode::DateAndTime) {
        // The year sits in the middle of its range, so rows two away don't reach the wrap.
        if (mode_ == DatePickerMode::Date) wheels.push_back({year, year - 1000, year + 1000, 1, "年", false});
        wheels.push_back({month, 1, 12, 1, "月", false});
        wheels.push_back({day, 1, daysInMonth(year, month), 1, "日", false});
    }
    if (mode_ != DatePickerMode::Date) {
        wheels.push_back({hour, 0, 23, 1, "", true});
        // Rounded down for drawing; date_ is untouched. At interval 15, minute 37 shows as 30 and
        // the last row is 45.
        wheels.push_back({minute - minute % minuteInterval_, 0, 60 - minuteInterval_, minuteInterval_, "", true});
    }
    const Rect b = bounds();
    const double rowHeight = 36;
    const double middle = b.midY();
    canvas.fillRect(Rect::make(b.origin.x, middle - rowHeight / 2, b.size.width, 0.5), Color::fromRGB(0xD0D0D0));
    canvas.fillRect(Rect::make(b.origin.x, middle + rowHeight / 2, b.size.width, 0.5), Color::fromRGB(0xD0D0D0));
    // Each mode adds at least two wheels, so the divisor is not zero. Three wheels in 320 points
    // are capped at 100 each and start 10 points in.
    const double columnWidth = std::min(100.0, b.size.width / static_cast<double>(wheels.size()));
    const double left = b.midX() - columnWidth * static_cast<double>(wheels.size()) / 2;
    for (std::size_t column = 0; column < wheels.size(); ++column) {
        for (int offset = -2; offset <= 2; ++offset) {
            const int away = offset < 0 ? -offset : offset;
            const Font font = Font::systemFont(away == 0 ? 21 : away == 1 ? 18 : 15);
            const Color colour = Color::fromRGB(away == 0 ? 0x000000 : away == 1 ? 0x8E8E93 : 0xC7C7CC);
            const std::string text = wheels[column].text(offset);
            const Size size = sizeWithFont(text, font);
            const double centre = middle + offset * rowHeight * (away == 2 ? 0.9 : 1.0);
            // A row that would cross the top or bottom edge is left out whole.
            if (centre - size.height / 2 < b.origin.y || centre + size.height / 2 > b.maxY()) continue;
            drawText(canvas, text,
                Rect::make(left + columnWidth * static_cast<double>(column), centre - size.height / 2, columnWidth,
                    size.height),
                font, colour, TextAlignment::Center, LineBreakMode::TruncateTail, 1);
        }
    }
}

} // namespace platform
