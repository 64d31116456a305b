/*
 * Turns the server's pay reply into the key="value" string for the wallet. The convert method
 * copies the fields of payment_info as optional text, and alixStr() joins nine of them, writing a
 * missing one as an empty value. orderStr is kept but takes no part in that string.
 */
#include "models/KestoCore/KestoCore/Payment/KestoPaymentPayFinishAlixPayBVO.h"

#include "framework/Core/QKAdditions.h"
#include "platform/foundation/Text.h"

using platform::Value;

// Numbers are accepted as text too, so total_fee may arrive in either form.
std::optional<std::string> KestoPaymentText(const Value& dictionary, std::string_view key)
{
    const Value value = objectForKey(dictionary, key);
    if (auto text = value.optionalString()) return text;
    if (value.isNumber()) return value.stringValue();
    return std::nullopt;
}

std::shared_ptr<KestoPaymentPayFinishAlixPayBVO>
KestoPaymentPayFinishAlixPayBVO::convertPaymentPayFinishAlixPayBVOWith(const Value& reply)
{
    auto bvo = std::make_shared<KestoPaymentPayFinishAlixPayBVO>();
    const Value info = objectForKey(reply, "payment_info");
    // Without a payment_info dictionary the caller gets an object with no field set, not null.
    if (!info.isDictionary()) return bvo;
    bvo->sign = KestoPaymentText(info, "sign");
    bvo->body = KestoPaymentText(info, "body");
    bvo->totalFee = KestoPaymentText(info, "total_fee");
    bvo->subject = KestoPaymentText(info, "subject");
    bvo->signType = KestoPaymentText(info, "sign_type");
    bvo->notifyUrl = KestoPaymentText(info, "notify_url");
    bvo->partner = KestoPaymentText(info, "partner");
    bvo->outTradeNo = KestoPaymentText(info, "out_trade_no");
    bvo->seller = KestoPaymentText(info, "seller");
    bvo->orderStr = KestoPaymentText(info, "orderStr");
    return bvo;
}

std::string KestoPaymentPayFinishAlixPayBVO::encodeString(const std::string& text)
{
    return platform::percentEncode(text, "!*'();:@&=+$,/?");
}

std::string KestoPaymentPayFinishAlixPayBVO::alixStr() const
{
    // Line breaks are removed before encoding, or they would end up escaped inside the signature.
    // The other values go in as they came.
    const std::string encodedSign = encodeString(platform::replaceAll(sign.value_or(""), "\r\n", ""));
    // An array keeps this order in the result: partner="p"&seller=""&out_trade_no="N 7&8" and so
    // on.
    const std::pair<const char*, std::string> pairs[] = {
        {"partner", partner.value_or("")},
        {"seller", seller.value_or("")},
        {"out_trade_no", outTradeNo.value_or("")},
        {"subject", subject.value_or("")},
        {"body", body.value_or("")},
        {"total_fee", totalFee.value_or("")},
        {"notify_url", notifyUrl.value_or("")},
        {"sign", encodedSign},
        {"sign_type", signType.value_or("")},
    };
    std::string order;
    for (const auto& [key, value] : pairs) {
        if (!order.empty()) order += "&";
        order += std::string(key) + "=\"" + value + "\"";
    }
    return order;
}
