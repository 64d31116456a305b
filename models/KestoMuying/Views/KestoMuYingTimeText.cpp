/*
 * Turns a sale's begin and end times into a short countdown text and reports the matching clock
 * picture through a callback. Both functions look at the begin time first and turn to the end time
 * only when the sale isn't still ahead. They compare with the current time on each call and keep
 * no state, so a shown text ages until it is asked for again.
 */
#include "models/KestoMuying/Views/KestoMuYingTimeText.h"

#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "platform/foundation/Format.h"

namespace {

constexpr const char* kFormat = "yyyy-MM-dd HH:mm:ss";
constexpr const char* kDayClock = "bundle://muying_day_clock@2x.png";
constexpr const char* kHourClock = "bundle://muying_hour_clock@2x.png";
constexpr const char* kWillSellClock = "bundle://muying_willsold_clock@2x.png";

// An empty callback is allowed, for callers that want only the text.
void tell(const std::function<void(const char*)>& setClock, const char* picture)
{
    if (setClock) setClock(picture);
}

// Whole seconds from now to the text's moment.
long long secondsUntil(const std::string& text)
{
    auto date = KestoUtil::dateFromString(text, kFormat);
    // The cast drops the fraction, so 59.9 seconds count as 59.
    return date ? static_cast<long long>(date->timeIntervalSinceNow()) : 0;
}

} // namespace

std::string KestoMuYingBrandTimeText(const std::optional<std::string>& deadline,
    const std::optional<std::string>& beginTime, bool endedText,
    const std::function<void(const char*)>& setClock)
{
    const std::string begin = beginTime.value_or("");
    if (auto start = KestoUtil::dateFromString(begin, kFormat); start && CompareNowDate(begin) == 1) {
        const platform::Date now = platform::Date::now();
        const long long d = static_cast<long long>(start->timeIntervalSinceDate(now) / 86400);
        const int h = GetHour(begin);
        // Tells whether d whole days from now falls on the start's calendar day. At 08:00 on the
        // 1st, a start at 07:00 on the 3rd is 47 hours off: d = 1 lands on the 2nd, so the text
        // says 2 days, not 1.
        const bool same = IsSameDay(now.addingTimeInterval(double(d) * 86400), *start);
        tell(setClock, kWillSellClock);
        if (d == 0) return platform::stringWithFormat(same ? "今日%d时开卖" : "明日%d时开卖", h);
        if (d == 1)
            return same ? platform::stringWithFormat("明日%d时开卖", h)
                        : platform::stringWithFormat("%d天后开卖", 2);
        return platform::stringWithFormat("%d天后开卖", int(same ? d : d + 1));
    }
    const std::string end = deadline.value_or("");
    const int compared = CompareNowDate(end);
    if (compared == 1) {
        const long long s = secondsUntil(end);
        // Strictly more than a day: 86400 seconds still read as 24 hours, 86401 as 1 day. The hour
        // limit below works alike, so 3600 seconds read as 60 minutes.
        if (s > 86400) {
            tell(setClock, kDayClock);
            return platform::stringWithFormat("剩%i天", int(s / 86400));
        }
        tell(setClock, kHourClock);
        if (s > 3600) return platform::stringWithFormat("剩%i小时", int(s / 3600));
        if (s >= 60) return platform::stringWithFormat("剩%i分钟", int(s / 60));
        return "即将下架";
    }
    if (compared == -1 && endedText) {
        tell(setClock, kWillSellClock);
        return "已下架";
    }
    return {};
}

std::string KestoMuYingDealTimeText(const std::optional<std::string>& expireTime,
    const std::optional<std::string>& beginTime, const std::function<void(const char*)>& setClock)
{
    // Tested before the end time, so a deal yet to begin reads "未开始" even if its end has passed.
    if (CompareNowDate(beginTime.value_or("")) == 1) {
        tell(setClock, "bundle://muying_tomorrow_clock@2x.png");
        return "      未开始";
    }
    const std::string end = expireTime.value_or("");
    if (CompareNowDate(end) != 1) return {};
    const long long s = secondsUntil(end);
    if (s >= 86401) {
        tell(setClock, kDayClock);
        return platform::stringWithFormat("      剩%i天", int(s / 86400));
    }
    tell(setClock, kHourClock);
    if (s >= 3601) return platform::stringWithFormat("      剩%i小时", int(s / 3600));
    // Under a minute this gives 0 minutes, where the brand text has its own wording.
    return platform::stringWithFormat("      剩%i分钟", int(s / 60));
}
