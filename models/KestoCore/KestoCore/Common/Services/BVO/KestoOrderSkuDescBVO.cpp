/*
 * Reads one name and value pair of an order's chosen style from JSON and archives it, so that an
 * order can store its lines as objects.
 */
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoOrderSkuDescBVO.h"

#include "framework/Core/QKAdditions.h"

using platform::Value;

namespace {

const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<KestoOrderSkuDescBVO>();
    return true;
}();

} // namespace

// The nullptr result lets the order parser skip a bad element without losing the lines around it.
std::shared_ptr<KestoOrderSkuDescBVO> KestoOrderSkuDescBVO::wrapperSkuDesc(const Value& json)
{
    if (!json.isDictionary()) return nullptr;
    auto line = std::make_shared<KestoOrderSkuDescBVO>();
    line->skuDescName = objectForKey(json, "name");
    line->skuDescValue = objectForKey(json, "value");
    return line;
}

void KestoOrderSkuDescBVO::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    // Archive keys differ from the reply's "name" and "value", so initWithCoder must use these
    // same two.
    coder.encodeObject(skuDescName, "skuDescName");
    coder.encodeObject(skuDescValue, "skuDescValue");
}

std::shared_ptr<KestoOrderSkuDescBVO> KestoOrderSkuDescBVO::initWithCoder(platform::KeyedUnarchiver& coder)
{
    (void)registered;
    auto line = std::make_shared<KestoOrderSkuDescBVO>();
    line->skuDescName = coder.decodeObjectForKey("skuDescName");
    line->skuDescValue = coder.decodeObjectForKey("skuDescValue");
    return line;
}
