#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// One points-returning order of the user; the first-order check only asks whether any exist.
class KestoScoreFeedbackOrderVo : public platform::Object {
public:
    platform::Value orderId;
    std::optional<std::string> title;

    // Null for anything that is not a dictionary.
    static std::shared_ptr<KestoScoreFeedbackOrderVo> fromJson(const platform::Value& json);
};
