#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// The answer to a new exchange order: its number, or the refusal's code and message.
class KestoPaymentCreateOrderFinishBVO : public platform::Object {
public:
    bool successful = false; // "ret" reads "0" (a number by its decimal text)
    std::optional<std::string> orderNo; // "data", when successful
    platform::Value totalFee; // not filled by the converter
    std::optional<std::string> errorCode; // "ret", when refused
    std::optional<std::string> errorMessage; // "msg" or "服务器错误", when refused

    // Never null; a reply that is no dictionary is a refusal without a message.
    static std::shared_ptr<KestoPaymentCreateOrderFinishBVO> convertCreateOrderFinishBVOWith(
        const platform::Value& reply);
};
