#pragma once

// The brand channel's service as its tests script it: brand tags, pages of brand sales
// per category and a brand's deals, each counted by the loopback server.
#include <string>

#include "platform/foundation/DateFormatter.h"
#include "tests/support/DealPages.h"
#include "tests/support/LoopbackServer.h"

namespace brandpages {

inline std::string inSeconds(double seconds)
{
    return platform::DateFormatter("yyyy-MM-dd HH:mm:ss")
        .stringFromDate(platform::Date::now().addingTimeInterval(seconds));
}

// One brand sale ending in two days.
inline std::string brand(int id, const std::string& name)
{
    return "{\"id\":" + std::to_string(id) + ",\"name\":\"" + name
        + "\",\"logo_image\":\"\",\"low_price\":990,\"discount\":\"3.5\",\"discount_rule\":[\"满199减20\"],"
          "\"deal_counts\":12,\"today\":1,\"begin_time\":\""
        + inSeconds(-3600) + "\",\"end_time\":\"" + inSeconds(2 * 86400) + "\"}";
}

// ids from first to last (inclusive); the next page is announced when hasNext.
inline std::string page(int first, int last, bool hasNext)
{
    std::string objects;
    for (int id = first; id <= last; ++id)
        objects += (objects.empty() ? "" : ",") + brand(id, "品牌" + std::to_string(id));
    return std::string("{\"meta\":{\"has_next\":") + (hasNext ? "1" : "0") + "},\"objects\":[" + objects
        + "]}";
}

} // namespace brandpages
