/*
 * Builds one order record from a JSON dictionary; any other JSON value gives nullptr, so callers
 * must test the result before use.
 */
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoScoreFeedbackOrderVo.h"

std::shared_ptr<KestoScoreFeedbackOrderVo> KestoScoreFeedbackOrderVo::fromJson(const platform::Value& json)
{
    if (!json.isDictionary()) return nullptr;
    auto order = std::make_shared<KestoScoreFeedbackOrderVo>();
    order->orderId = json["id"];
    if (!json["title"].isNilOrNull()) order->title = json["title"].stringValue();
    return order;
}
