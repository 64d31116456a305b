/*
 * Copies the bank-card parameters out of a reply's "payment_info" into a new record, one optional
 * text per member, and leaves judging them to the caller.
 */
#include "models/KestoCore/KestoCore/Payment/KestoPaymentPayFinishUnipayBVO.h"

#include "framework/Core/QKAdditions.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentPayFinishAlixPayBVO.h"

std::shared_ptr<KestoPaymentPayFinishUnipayBVO>
KestoPaymentPayFinishUnipayBVO::convertUniPayFinishWeixinBVOWith(const platform::Value& reply)
{
    auto bvo = std::make_shared<KestoPaymentPayFinishUnipayBVO>();
    const platform::Value info = objectForKey(reply, "payment_info");
    // The early return hands back the empty record rather than null, so the caller can dereference
    // it and has to test the fields instead.
    if (!info.isDictionary()) return bvo;
    bvo->respCode = KestoPaymentText(info, "respCode");
    bvo->tn = KestoPaymentText(info, "tn");
    bvo->signMethod = KestoPaymentText(info, "signMethod");
    bvo->transType = KestoPaymentText(info, "transType");
    bvo->charset = KestoPaymentText(info, "charset");
    bvo->signature = KestoPaymentText(info, "signature");
    bvo->version = KestoPaymentText(info, "version");
    return bvo;
}
