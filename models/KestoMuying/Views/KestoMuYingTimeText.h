#pragma once

#include <functional>
#include <optional>
#include <string>

// The channel's sale-time texts; `setClock` receives the clock picture's address when the
// text changes it. Times are "yyyy-MM-dd HH:mm:ss" in local time; a time that does not
// parse gives the empty text.

// A brand: "今日%d时开卖", "明日%d时开卖" or "%d天后开卖" before the sale; then "剩%i天",
// "剩%i小时", "剩%i分钟" or "即将下架"; after the end "已下架" when `endedText`, else "".
std::string KestoMuYingBrandTimeText(const std::optional<std::string>& deadline,
    const std::optional<std::string>& beginTime, bool endedText,
    const std::function<void(const char*)>& setClock);

// A deal: "      未开始" before it begins; then "      剩%i天", "      剩%i小时" or
// "      剩%i分钟"; "" once it has ended.
std::string KestoMuYingDealTimeText(const std::optional<std::string>& expireTime,
    const std::optional<std::string>& beginTime, const std::function<void(const char*)>& setClock);
