/*
 * Holds the chat-app channel's parameters as optional texts; the timestamp too is kept as text, so
 * nothing here does arithmetic on it.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// The chat-app pay part of a pay-parameters reply, read from its "payment_info".
class KestoPaymentPayFinishWeixinBVO : public platform::Object {
public:
    KestoPaymentPayFinishWeixinBVO() = default;

    std::optional<std::string> appid;
    std::optional<std::string> appkey;
    std::optional<std::string> noncestr;
    std::optional<std::string> package;
    std::optional<std::string> partnerid;
    std::optional<std::string> prepayid;
    std::optional<std::string> sign;
    std::optional<std::string> timestamp;

    // Expects the whole reply, not its "payment_info"; the result is never null, but every field
    // may be nil.
    static std::shared_ptr<KestoPaymentPayFinishWeixinBVO> convertPaymentPayFinishWeixinBVOWith(
        const platform::Value& reply);
};
