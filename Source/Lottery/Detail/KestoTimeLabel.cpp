#include "Source/Lottery/Detail/KestoTimeLabel.h"

#include <cmath>

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Format.h"

using namespace platform;

namespace {

void removeAll(std::string& text, const std::string& part)
{
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part))
        text.erase(at, part.size());
}

std::optional<Date> timeOf(const std::optional<std::string>& text)
{
    if (!text || text->empty()) return std::nullopt;
    return DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(*text);
}

bool over(std::int64_t seconds)
{
    return seconds <= 0 || seconds == KestoTimeLabel::notSetSpan;
}

} // namespace

std::shared_ptr<KestoTimeLabel> KestoTimeLabel::make(const Rect& frame)
{
    return makeShared<KestoTimeLabel>(frame);
}

KestoTimeLabel::KestoTimeLabel(MakeKey key, const Rect& frame)
    : Label(key, frame)
{
}

KestoTimeLabel::~KestoTimeLabel()
{
    invalidate();
}

bool KestoTimeLabel::counting() const
{
    return timer_ && RunLoop::main().isScheduled(*timer_);
}

std::string KestoTimeLabel::zeroString(int number)
{
    return number > 9 ? stringWithFormat("%i", number) : stringWithFormat("0%i", number);
}

std::string KestoTimeLabel::textForSeconds(std::int64_t s)
{
    const int days = static_cast<int>(s / 86400);
    const int hours = static_cast<int>(s % 86400 / 3600);
    const int minutes = static_cast<int>(s % 3600 / 60);
    const int seconds = static_cast<int>(s % 60);
    std::string text = stringWithFormat("剩%d天%d时%d分%d秒", days, hours, minutes, seconds);
    if (days == 0) removeAll(text, "0天");
    if (hours == 0) removeAll(text, "0时");
    if (minutes == 0) removeAll(text, "0分");
    return text;
}

std::int32_t KestoTimeLabel::secondsBetween(
    const std::optional<std::string>& beginTime, const std::optional<std::string>& endTime)
{
    const auto end = timeOf(endTime);
    if (!end) return 0;
    const auto begin = timeOf(beginTime);
    if (beginTime && !beginTime->empty() && !begin) return 0;
    const double from = begin ? begin->timeIntervalSince1970 : Date::now().timeIntervalSince1970;
    const double span = std::trunc(end->timeIntervalSince1970 - from);
    if (span > 2147483647.0) return 2147483647;
    const auto whole = static_cast<std::int64_t>(span);
    return over(whole) ? 0 : static_cast<std::int32_t>(whole);
}

void KestoTimeLabel::startTimerBeginTime(
    const std::optional<std::string>& beginTime, const std::optional<std::string>& endTime)
{
    // The same server time and end again (its cell set anew when the table reloads) go on
    // counting from where they are: the whole span again would put the time back.
    const bool fromServer = beginTime && !beginTime->empty();
    if (fromServer && counted_ && counted_->first == *beginTime && counted_->second == endTime) {
        if (counting()) timeDisplay();
        return;
    }
    totalSeconds_ = secondsBetween(beginTime, endTime);
    counted_.reset();
    if (fromServer && totalSeconds_ > 0) counted_.emplace(*beginTime, endTime);
    if (totalSeconds_ == 0) {
        setHidden(true);
        setText(std::string());
    }
    // The time left shows at once, not only at the first tick a second later.
    timeDisplay();
    schedule();
}

void KestoTimeLabel::startTimer(const std::optional<std::string>& endTime)
{
    totalSeconds_ = secondsBetween(std::nullopt, endTime);
    counted_.reset();
    timeDisplay();
    schedule();
}

void KestoTimeLabel::schedule()
{
    // A timer that ended is replaced, so a label shown again counts again.
    if (counting()) return;
    auto weak = weakAs<KestoTimeLabel>();
    timer_ = RunLoop::main().scheduleTimer(1, true, [weak] {
        if (auto self = weak.lock()) self->countDown();
    });
}

void KestoTimeLabel::invalidate()
{
    if (timer_) RunLoop::main().cancel(*timer_);
}

void KestoTimeLabel::countDown()
{
    // The start showed the whole span, so each tick shows one second less; the last second
    // stays on the label once the count ends.
    if (!over(totalSeconds_)) --totalSeconds_;
    timeDisplay();
}

void KestoTimeLabel::timeDisplay()
{
    if (over(totalSeconds_)) {
        invalidate();
        return;
    }
    setText(textForSeconds(totalSeconds_));
    if (textChanged_) textChanged_();
}
