#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBrandVo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoJsonField.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"

using platform::Value;

namespace {

const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<KestoBrandVo>();
    return true;
}();

// Whole fen of the value's floating-point reading, truncated and held within 32 bits, so
// a text, a huge number or a nan reads as a price and never overflows.
std::int64_t wholeFen(const Value& value)
{
    const double fen = value.doubleValue();
    if (std::isnan(fen)) return 0;
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int64_t>(std::trunc(std::clamp(fen, low, high)));
}

std::optional<std::string> joinedRules(const Value& rules)
{
    const platform::Array* texts = rules.array();
    if (!texts) return std::nullopt;
    std::string joined;
    for (const Value& rule : *texts) {
        if (!rule.isString() || rule.string()->empty()) continue;
        if (!joined.empty()) joined += ' ';
        joined += *rule.string();
    }
    if (joined.empty()) return std::nullopt;
    return joined;
}

// The thirteen fields that are copied and coded, each under "self." and its name.
using Field = std::optional<std::string> KestoBrandVo::*;
constexpr std::pair<Field, const char*> kCodedFields[] = {
    {&KestoBrandVo::dealImageURL1, "self.dealImageURL1"},
    {&KestoBrandVo::dealImageURL2, "self.dealImageURL2"},
    {&KestoBrandVo::price1, "self.price1"},
    {&KestoBrandVo::price2, "self.price2"},
    {&KestoBrandVo::discount1, "self.discount1"},
    {&KestoBrandVo::discount2, "self.discount2"},
    {&KestoBrandVo::iconImageURL, "self.iconImageURL"},
    {&KestoBrandVo::title, "self.title"},
    {&KestoBrandVo::discountLeft, "self.discountLeft"},
    {&KestoBrandVo::limit, "self.limit"},
    {&KestoBrandVo::descriString, "self.descriString"},
    {&KestoBrandVo::beginTime, "self.beginTime"},
    {&KestoBrandVo::name, "self.name"},
};

} // namespace

std::shared_ptr<KestoBrandVo> KestoBrandVo::fromJson(const Value& object)
{
    auto vo = std::make_shared<KestoBrandVo>();
    vo->title = kestoTextField(object, "title");
    vo->name = kestoTextField(object, "name");
    vo->iconImageURL = kestoTextField(object, "logo_image");
    vo->isNewDeal = kestoBoolField(object, "today");
    // Missing numbers read 0, as the texts the cards show.
    vo->limit = std::to_string(objectForKey(object, "deal_counts").intValue());
    vo->deadline = kestoTextField(object, "end_time");
    vo->beginTime = kestoTextField(object, "begin_time");
    if (auto picture = kestoDictionaryField(object, "brand_image_url"))
        vo->dealImageURL1 = kestoText(picture->objectForKey("big"));
    vo->price1 = FenToYuanFormat(wholeFen(objectForKey(object, "low_price")));
    vo->discount1 = kestoTextField(object, "discount");
    vo->descriString = joinedRules(objectForKey(object, "discount_rule"));
    return vo;
}

std::shared_ptr<KestoBrandVo> KestoBrandVo::copy() const
{
    auto other = std::make_shared<KestoBrandVo>();
    for (const auto& [field, key] : kCodedFields)
        (*other).*field = this->*field;
    return other;
}

void KestoBrandVo::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    for (const auto& [field, key] : kCodedFields)
        coder.encodeString(this->*field, key);
}

std::shared_ptr<KestoBrandVo> KestoBrandVo::initWithCoder(platform::KeyedUnarchiver& coder)
{
    (void)registered;
    auto vo = std::make_shared<KestoBrandVo>();
    for (const auto& [field, key] : kCodedFields)
        (*vo).*field = coder.decodeStringForKey(key);
    return vo;
}
