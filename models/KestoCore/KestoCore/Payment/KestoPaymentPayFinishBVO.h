#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Payment/KestoPaymentPayFinishAlixPayBVO.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentPayFinishUnipayBVO.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentPayFinishWeixinBVO.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// Pay method codes of the pay-parameter converter.
inline constexpr int KestoPaymentPayMethodAlixPay = 1;
inline constexpr int KestoPaymentPayMethodUnionPay = 3;
inline constexpr int KestoPaymentPayMethodWeixin = 10;

// The pay parameters of one order as the service gives them: whether they were issued,
// the refusal's code and message, and the channel's own record.
class KestoPaymentPayFinishBVO : public platform::Object {
public:
    KestoPaymentPayFinishBVO() = default;

    std::optional<std::string> callBackUrl;
    std::optional<std::string> sellerAccountName;
    std::optional<std::string> md5Key;
    std::optional<std::string> pubKey;
    bool successful = false;
    std::optional<std::string> errorCode;
    std::optional<std::string> errorMessage;
    // The record of the pay method asked for, when successful.
    std::shared_ptr<KestoPaymentPayFinishAlixPayBVO> alixPayBVO;
    std::shared_ptr<KestoPaymentPayFinishWeixinBVO> weixinBVO;
    std::shared_ptr<KestoPaymentPayFinishUnipayBVO> unipayBVO;

    // A reply that is no dictionary reads as one without members: not successful.
    static std::shared_ptr<KestoPaymentPayFinishBVO> convertPaymentPayFinishBVOWith(
        const platform::Value& reply, int payMethod);
};
