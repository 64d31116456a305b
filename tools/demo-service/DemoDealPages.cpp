/*
 * Fills deal page templates and builds HTML deal cards from decoded JSON catalogues. For a page,
 * demoDealIdOf takes the id from the address, demoDealOf finds that deal, and demoDealPage puts
 * its texts into the template; demoDealCards walks the catalogues on its own. Nothing is kept
 * between calls.
 */
#include "tools/demo-service/DemoDealPages.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/foundation/Text.h"

namespace {

// The remainder is padded to two digits: 1990 gives "¥19.90" and 5 gives "¥0.05".
std::string yuan(const platform::Value& fen)
{
    const long long amount = fen.intValue();
    char text[32];
    std::snprintf(text, sizeof text, "¥%lld.%02lld", amount / 100, amount % 100);
    return text;
}

// Replaces every occurrence. The search goes on behind the inserted text, so a text that holds its
// own mark cannot loop forever.
void put(std::string& page, const std::string& mark, const std::string& text)
{
    for (std::size_t at = page.find(mark); at != std::string::npos; at = page.find(mark, at + text.size()))
        page.replace(at, mark.size(), text);
}

} // namespace

platform::Value demoDealOf(const std::vector<platform::Value>& catalogues, const std::string& id)
{
    if (id.empty()) return {};
    for (const platform::Value& json : catalogues) {
        if (const platform::Array* deals = json["objects"].array())
            for (const platform::Value& deal : deals->items())
                if (deal.isDictionary() && deal["id"].description() == id) return deal;
    }
    return {};
}

std::string demoDealIdOf(const std::string& path, const std::string& dealIdParam)
{
    // Without a slash rfind gives npos, and npos + 1 is 0, so the whole path is taken.
    // "/item/3001" gives "3001"; a path ending in a slash gives "" and falls to the parameter.
    const std::string last = path.substr(path.rfind('/') + 1);
    const auto digits = [](const std::string& text) {
        return !text.empty() && text.size() <= 18
            && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
    };
    if (digits(last)) return last;
    return digits(dealIdParam) ? dealIdParam : std::string();
}

std::string demoDealPage(std::string page, const platform::Value& deal)
{
    // No mark may be the beginning of another: a "$SHOP" put before "$SHOPNAME" would eat its
    // start.
    put(page, "$TITLE", platform::htmlEscape(deal["title"].stringValue()));
    put(page, "$LISTPRICE", platform::htmlEscape(yuan(deal["list_price"])));
    put(page, "$PRICE", platform::htmlEscape(yuan(deal["price"])));
    put(page, "$PICTURE", platform::htmlEscape(deal["image_url"]["big"].stringValue()));
    put(page, "$SHOPNAME", platform::htmlEscape(deal["shop"]["name"].stringValue()));
    put(page, "$SHOPLINK", platform::htmlEscape(deal["shop"]["click_url"].stringValue()));
    return page;
}

std::string demoDealCards(
    const std::vector<platform::Value>& catalogues, const std::string& filter, int limit)
{
    std::string cards;
    int count = 0;
    for (const platform::Value& json : catalogues) {
        const platform::Array* deals = json["objects"].array();
        if (!deals) continue;
        for (const platform::Value& deal : deals->items()) {
            // The count runs across all catalogues and takes in only deals that passed the filter.
            if (limit > 0 && count >= limit) return cards;
            if (!deal.isDictionary() || (!filter.empty() && !deal[filter].boolValue())) continue;
            ++count;
            // Points stay 0 for a deal without the points-back flag, and the points span is then
            // left out.
            const long long points = deal["fanjifen"].boolValue() ? deal["scores"]["z0"].intValue() : 0;
            cards += "<a class=\"card\" href=\"" + platform::htmlEscape(deal["deal_url"].stringValue()) + "\"><img src=\""
                + platform::htmlEscape(deal["image_url"]["normal"].stringValue()) + "\"><span class=\"title\">"
                + platform::htmlEscape(deal["title"].stringValue()) + "</span><span class=\"price\">"
                + platform::htmlEscape(yuan(deal["price"])) + "</span> <s>" + platform::htmlEscape(yuan(deal["list_price"])) + "</s>"
                + (points > 0 ? "<span class=\"points\">+" + std::to_string(points) + "积分</span>" : "")
                + "</a>\n";
        }
    }
    return cards;
}
