#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// The pushed topic: the item of the topic-detail-for-push reply. When data is not empty
// the topic screens load the topic of those deal ids.
class KestoAdvertVo : public platform::Object {
public:
    KestoAdvertVo() = default;

    std::optional<std::string> message;
    // The topic's deal ids separated by ",".
    std::optional<std::string> data;
    std::optional<std::string> aId;
    std::optional<std::string> title;
    std::optional<std::string> advertType;
    // Picture address.
    std::optional<std::string> imgUrl;
    bool show_model = false;

    // The reply object; nullptr when it is not a dictionary. Numbers read as their text.
    static std::shared_ptr<KestoAdvertVo> wrapperAdvertVo(const platform::Value& json);
};
