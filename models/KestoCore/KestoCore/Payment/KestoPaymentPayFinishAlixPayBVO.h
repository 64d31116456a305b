#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// The wallet part of a pay-parameters reply, read from its "payment_info".
class KestoPaymentPayFinishAlixPayBVO : public platform::Object {
public:
    KestoPaymentPayFinishAlixPayBVO() = default;

    std::optional<std::string> sign;
    std::optional<std::string> body;
    std::optional<std::string> totalFee;
    std::optional<std::string> subject;
    std::optional<std::string> signType;
    std::optional<std::string> notifyUrl;
    std::optional<std::string> partner;
    std::optional<std::string> outTradeNo;
    std::optional<std::string> seller;
    std::optional<std::string> orderStr;

    // The whole reply; without "payment_info" every field stays nil.
    static std::shared_ptr<KestoPaymentPayFinishAlixPayBVO> convertPaymentPayFinishAlixPayBVOWith(
        const platform::Value& reply);
    // The order string of the nine fields, each value in double quotes, the sign without
    // line breaks and percent-escaped.
    std::string alixStr() const;
    // No field was read: the reply carried no parameters to build an order from.
    bool isEmpty() const
    {
        return !sign && !body && !totalFee && !subject && !signType && !notifyUrl && !partner && !outTradeNo
            && !seller && !orderStr;
    }
    // Percent-escapes every character that may not stand in a URL and the reserved ones.
    static std::string encodeString(const std::string& text);
};

// A text member of a reply: a text as it is, a number as its digits; nil otherwise.
std::optional<std::string> KestoPaymentText(const platform::Value& dictionary, std::string_view key);
