#include "platform/ui/DatePicker.h"

#include <algorithm>

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/TimeZone.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/TextLayout.h"

namespace platform {

std::shared_ptr<DatePicker> DatePicker::make(const Rect& frame)
{
    return makeShared<DatePicker>(frame);
}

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
    if (minutes >= 1 && minutes <= 30 && 60 % minutes == 0) minuteInterval_ = minutes;
}

void DatePicker::pickDate(Date date)
{
    Date old = date_;
    setDate(date);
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

void DatePicker::drawRect(Canvas& canvas, const Rect&)
{
    Rect b = bounds();
    Font font = Font::systemFont(21);
    Size text = sizeWithFont(displayedText(), font);
    drawText(canvas, displayedText(),
        Rect::make(b.origin.x, b.midY() - text.height / 2, b.size.width, text.height), font, Color::black(),
        TextAlignment::Center, LineBreakMode::TruncateTail, 1);
}

} // namespace platform
