/*
 * Archives a points rule and restores it, with each field under a key equal to its name. Writing
 * and reading must agree on the key and on the kind of call, object or string, for each field, or
 * archived values are not found again.
 */
#include "framework/MorvelAPI/HistoricalLegacy/Score/vo/QKPointRuleVo.h"

namespace {

// The value itself is of no interest: initializing it registers the class before archives need it.
const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<QKPointRuleVo>();
    return true;
}();

} // namespace

void QKPointRuleVo::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    coder.encodeObject(pointRuleId, "pointRuleId");
    coder.encodeObject(pointRuleScore, "pointRuleScore");
    coder.encodeString(pointRuleDescription, "pointRuleDescription");
    coder.encodeString(pointRuleKey, "pointRuleKey");
    coder.encodeString(title, "title");
}

std::shared_ptr<QKPointRuleVo> QKPointRuleVo::initWithCoder(platform::KeyedUnarchiver& coder)
{
    (void)registered;
    auto rule = std::make_shared<QKPointRuleVo>();
    rule->pointRuleId = coder.decodeObjectForKey("pointRuleId");
    rule->pointRuleScore = coder.decodeObjectForKey("pointRuleScore");
    rule->pointRuleDescription = coder.decodeStringForKey("pointRuleDescription");
    rule->pointRuleKey = coder.decodeStringForKey("pointRuleKey");
    rule->title = coder.decodeStringForKey("title");
    return rule;
}
