/*
 * Turns one decoded history message into a record; anything but a dictionary yields the default
 * record, whose two users are empty objects rather than null.
 */
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMMessageVO.h"

#include "framework/Core/QKAdditions.h"

std::shared_ptr<QKIMMessageVO> QKIMMessageVO::convertJSONT(const platform::Value& json)
{
    auto vo = std::make_shared<QKIMMessageVO>();
    if (!json.isDictionary()) return vo;
    vo->accepter = QKIMUserVO::converJSON(objectForKey(json, "accepter"));
    vo->sender = QKIMUserVO::converJSON(objectForKey(json, "sender"));
    vo->message = QKIMJSONText(json, "message");
    vo->uid = QKIMJSONText(json, "uid");
    vo->createtime = QKIMJSONText(json, "createtime");
    return vo;
}
