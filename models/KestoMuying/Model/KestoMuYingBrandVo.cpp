/*
 * Turns one JSON object into a brand record, with two levels of strictness. Missing texts stay
 * absent and the brand is kept, while a container of the wrong type makes fromJson return null for
 * the whole brand. Promotion rules are joined into one text, and up to three deals supply the
 * pictures.
 */
#include "models/KestoMuying/Model/KestoMuYingBrandVo.h"

#include "framework/Core/QKAdditions.h"
#include "platform/foundation/Format.h"

using platform::Value;

namespace {

std::optional<std::string> textOf(const Value& json, const char* key)
{
    const Value value = objectForKey(json, key);
    if (value.isNil()) return std::nullopt;
    return value.stringValue();
}

// The address under `size` of the deal's "image_url"; false when "image_url" is no object.
bool picture(const Value& deal, const char* size, std::optional<std::string>& out)
{
    const Value urls = objectForKey(deal, "image_url");
    // Cleared first, so a deal without "image_url" leaves the address absent and still counts as
    // read.
    out.reset();
    if (urls.isNil()) return true;
    if (!urls.isDictionary()) return false;
    out = textOf(urls, size);
    return true;
}

} // namespace

std::shared_ptr<KestoMuYingBrandVo> KestoMuYingBrandVo::fromJson(const Value& json)
{
    if (!json.isDictionary()) return nullptr;
    auto brand = std::make_shared<KestoMuYingBrandVo>();
    if (const Value id = objectForKey(json, "id"); !id.isNil()) brand->brandID = id.intValue();
    brand->iconImageURL = textOf(json, "logo_image");
    brand->title = textOf(json, "name");
    brand->simpleDesc = textOf(json, "title");
    brand->discountLeft = platform::stringWithFormat("%.1f", objectForKey(json, "discount").doubleValue());
    brand->price = objectForKey(json, "low_price").intValue();
    brand->deadline = textOf(json, "end_time");
    brand->beginTime = textOf(json, "begin_time");

    const Value rules = objectForKey(json, "discount_rule");
    if (!rules.isNil()) {
        if (!rules.isArray()) return nullptr;
        for (const Value& rule : *rules.array()) {
            const std::string text = rule.isNilOrNull() ? std::string() : rule.stringValue();
            // Rules are joined with one space. Empty ones at the start add nothing, but a later
            // null still adds its space: "a", null, "b" gives "a" and "b" with two spaces between.
            brand->discountDesc = brand->discountDesc.empty() ? text : brand->discountDesc + " " + text;
        }
    }

    const Value deals = objectForKey(json, "deals");
    if (!deals.isNil() && !deals.isArray()) return nullptr;
    const std::size_t n = deals.isArray() ? deals.count() : 0;
    if (n == 0) {
        // Empty texts, unlike absent ones, are what the brand list model tests for when it leaves
        // out brands without deals.
        brand->dealImageURL1 = brand->dealImageURL2 = brand->dealImageURL3 = std::string();
    } else {
        const Value first = deals[std::size_t(0)];
        const Value second = n >= 2 ? deals[std::size_t(1)] : first;
        // Missing deals are filled from the last one there is: one deal supplies all three
        // pictures, two deals supply first, second, second. The first picture uses another size
        // than the other two.
        const Value third = n >= 3 ? deals[std::size_t(2)] : (n == 2 ? second : first);
        if (!picture(first, "hd2", brand->dealImageURL1) || !picture(second, "normal", brand->dealImageURL2)
            || !picture(third, "normal", brand->dealImageURL3))
            return nullptr;
    }
    brand->age = textOf(json, "age").value_or("");
    return brand;
}
