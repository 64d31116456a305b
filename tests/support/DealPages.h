#pragma once

#include <functional>
#include <string>
#include <string_view>

// Deal list replies as the service sends them, for the list screens' tests.
namespace dealpages {

// {"id":id,"short_title":title,"price":price,"list_price":listPrice}, with extra (further
// members as JSON text, e.g. "\"begin_time\":\"...\"") at the end.
inline std::string deal(int id, std::string_view shortTitle, std::string_view extra = {}, int price = 990,
    int listPrice = 1990)
{
    std::string json = "{\"id\":" + std::to_string(id) + ",\"short_title\":\"" + std::string(shortTitle)
        + "\",\"price\":" + std::to_string(price) + ",\"list_price\":" + std::to_string(listPrice);
    if (!extra.empty()) json += "," + std::string(extra);
    return json + "}";
}

// {"meta":{"has_next":1 or 0},"objects":[...]} of count deals, the i-th (from 1) made by deal(i).
inline std::string page(int count, bool hasNext, const std::function<std::string(int)>& deal)
{
    std::string objects;
    for (int i = 1; i <= count; ++i)
        objects += (i > 1 ? "," : "") + deal(i);
    return std::string("{\"meta\":{\"has_next\":") + (hasNext ? "1" : "0") + "},\"objects\":[" + objects + "]}";
}

// The lists' usual page: 20 deals numbered number * 100 + i, titled "好物" + i, more to come.
inline std::string twenty(int number)
{
    return page(20, true, [number](int i) { return deal(number * 100 + i, "好物" + std::to_string(i)); });
}

} // namespace dealpages
