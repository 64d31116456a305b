/*
 * Turns a pay-parameter reply into one record in two stages. The members common to all channels
 * are read first, then the outcome decides: a refusal returns at once with its code and message,
 * while a success goes on to the converter of the channel that payMethod names. At most one of the
 * three channel records is therefore set.
 */
#include "models/KestoCore/KestoCore/Payment/KestoPaymentPayFinishBVO.h"

#include "framework/Core/QKAdditions.h"

std::shared_ptr<KestoPaymentPayFinishBVO> KestoPaymentPayFinishBVO::convertPaymentPayFinishBVOWith(
    const platform::Value& reply, int payMethod)
{
    auto bvo = std::make_shared<KestoPaymentPayFinishBVO>();
    bvo->callBackUrl = KestoPaymentText(reply, "call_back_url");
    bvo->sellerAccountName = KestoPaymentText(reply, "seller_account_name");
    bvo->md5Key = KestoPaymentText(reply, "md5_key");
    bvo->pubKey = KestoPaymentText(reply, "pub_key");
    bvo->successful = objectForKey(reply, "successful").boolValue();
    // The message is never empty, on success too: callers show it without looking.
    if (bvo->successful) bvo->errorMessage = std::string("服务器错误");
    // A refusal leaves all three channel pointers null, so the outcome must be checked before a
    // channel record is used.
    if (!bvo->successful) {
        bvo->errorCode = KestoPaymentText(reply, "error_code");
        bvo->errorMessage = KestoPaymentText(reply, "error_msg").value_or("服务器错误");
        return bvo;
    }
    // Without "payment_info" the channel's record is still made, empty; the pay roads refuse it.
    switch (payMethod) {
    // Each converter takes the whole reply and finds "payment_info" itself. Code 10, for example,
    // fills weixinBVO alone; an unknown code gives a successful record without a channel.
    case KestoPaymentPayMethodAlixPay:
        bvo->alixPayBVO = KestoPaymentPayFinishAlixPayBVO::convertPaymentPayFinishAlixPayBVOWith(reply);
        break;
    case KestoPaymentPayMethodWeixin:
        bvo->weixinBVO = KestoPaymentPayFinishWeixinBVO::convertPaymentPayFinishWeixinBVOWith(reply);
        break;
    case KestoPaymentPayMethodUnionPay:
        bvo->unipayBVO = KestoPaymentPayFinishUnipayBVO::convertUniPayFinishWeixinBVOWith(reply);
        break;
    default:
        break;
    }
    return bvo;
}
