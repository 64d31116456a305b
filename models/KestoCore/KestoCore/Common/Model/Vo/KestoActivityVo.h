#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/JsonView.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// One hot banner of the strolling channel, or one child topic of a banner record.
class KestoActivityVo : public platform::Object {
public:
    KestoActivityVo() = default;

    // Target type, with the router's banner-type codes; kept as the reply gives it.
    platform::Value bannerType;
    // The activity's id, kept as the reply gives it.
    platform::Value activityId;
    // State code as the server gives it; no screen reads it.
    int status = 0;
    std::optional<std::string> dealUrl;
    std::optional<std::string> lImageUrl;
    // The picture lists show.
    std::optional<std::string> mImageUrl;
    std::optional<std::string> sImageUrl;
    std::optional<std::string> title;
    // The target's value (for a topic, the comma-separated deal ids).
    std::optional<std::string> value;
    std::optional<std::string> wapUrl;
    std::optional<std::string> detailString;
    std::optional<std::string> ext;
    // Url name of the strolling tag the banner belongs to.
    std::optional<std::string> urlName;
    // Extra parameters of the target's deal request.
    platform::DictionaryPtr dealParams;
    bool show_model = false;

    // One element of the hot-banner reply; nullptr when the element is not a dictionary.
    // The large and the small picture both come from "image_little_ios_url".
    static std::shared_ptr<KestoActivityVo> wrapperHotActivity(const platform::Value& json);
    // One element of a banner's "child_topics": type, picture, title and value only.
    static std::shared_ptr<KestoActivityVo> wrapperChildTopic(const platform::Value& json);
    static std::shared_ptr<KestoActivityVo> wrapperChildTopic(const platform::JsonView& json);

    // Clears the fields kept as the reply gives them that hold the JSON null.
    void resetNullProperty();
};
