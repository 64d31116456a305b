/*
 * Copies the text fields of a decoded recent contact into a record; a number is taken as text, and
 * an absent field or a non-dictionary leaves nullopt.
 */
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMRecentContactsVO.h"

#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMUserVO.h"

std::shared_ptr<QKIMRecentContactsVO> QKIMRecentContactsVO::convertJSON(const platform::Value& json)
{
    auto vo = std::make_shared<QKIMRecentContactsVO>();
    if (!json.isDictionary()) return vo;
    vo->userJID = QKIMJSONText(json, "userjid");
    vo->lastTime = QKIMJSONText(json, "lasttime");
    vo->message = QKIMJSONText(json, "message");
    vo->senderjid = QKIMJSONText(json, "senderjid");
    vo->senderNickname = QKIMJSONText(json, "senderNickname");
    return vo;
}
