/*
 * Copies the chat-app pay parameters out of a reply's "payment_info" into a new record, member by
 * member, without checking that the set is complete.
 */
#include "models/KestoCore/KestoCore/Payment/KestoPaymentPayFinishWeixinBVO.h"

#include "framework/Core/QKAdditions.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentPayFinishAlixPayBVO.h"

std::shared_ptr<KestoPaymentPayFinishWeixinBVO>
KestoPaymentPayFinishWeixinBVO::convertPaymentPayFinishWeixinBVOWith(const platform::Value& reply)
{
    auto bvo = std::make_shared<KestoPaymentPayFinishWeixinBVO>();
    const platform::Value info = objectForKey(reply, "payment_info");
    // A missing or wrongly typed "payment_info" ends here with an empty record, not null, so
    // callers test the fields and not the pointer.
    if (!info.isDictionary()) return bvo;
    bvo->appid = KestoPaymentText(info, "appid");
    bvo->appkey = KestoPaymentText(info, "appkey");
    bvo->noncestr = KestoPaymentText(info, "noncestr");
    bvo->package = KestoPaymentText(info, "package");
    bvo->partnerid = KestoPaymentText(info, "partnerid");
    bvo->prepayid = KestoPaymentText(info, "prepayid");
    bvo->sign = KestoPaymentText(info, "sign");
    bvo->timestamp = KestoPaymentText(info, "timestamp");
    return bvo;
}
