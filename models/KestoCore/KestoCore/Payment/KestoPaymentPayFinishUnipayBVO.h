/*
 * Holds the bank-card channel's parameters as optional texts, so that a missing member (nil) stays
 * distinct from an empty one.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// The bank-card part of a pay-parameters reply, read from its "payment_info".
class KestoPaymentPayFinishUnipayBVO : public platform::Object {
public:
    KestoPaymentPayFinishUnipayBVO() = default;

    std::optional<std::string> respCode;
    std::optional<std::string> tn;
    std::optional<std::string> signMethod;
    std::optional<std::string> transType;
    std::optional<std::string> charset;
    std::optional<std::string> signature;
    std::optional<std::string> version;

    // Expects the whole reply, not its "payment_info"; the result is never null, but every field
    // may be nil.
    static std::shared_ptr<KestoPaymentPayFinishUnipayBVO> convertUniPayFinishWeixinBVOWith(
        const platform::Value& reply);
};
