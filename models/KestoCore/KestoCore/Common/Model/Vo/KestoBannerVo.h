#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoActivityVo.h"
#include "platform/foundation/JsonView.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// An entry a tap opens: a banner, a start banner, a topic or the target of a push
// message. bannerType selects the router's target, value (or wapUrl) names it and
// dealDetailFrom says where the tap came from.
class KestoBannerVo : public platform::Object {
public:
    KestoBannerVo() = default;

    // Number as the reply gives it; a carousel ignores taps on a record without one.
    platform::Value bannerId;
    std::optional<std::string> title;
    // Number as the reply gives it; read as an integer where compared.
    platform::Value bannerType;
    // Key of the target; its meaning depends on bannerType.
    std::optional<std::string> value;
    std::optional<std::string> dealUrl;
    // Web address opened by type 1.
    std::optional<std::string> wapUrl;
    std::optional<std::string> bigImageUrl;
    std::optional<std::string> normalImageUrl;
    std::optional<std::string> smallImageUrl;
    bool show_model = false;
    std::optional<std::string> detailString;
    // Child topics of a topic section; absent when the reply has none.
    std::optional<std::vector<std::shared_ptr<KestoActivityVo>>> childTopics;
    // The picture banner carousels show and key their picture cache by.
    std::optional<std::string> imageBigUrl;
    // Origin code of the record; a banner is 2.
    std::int32_t dealDetailFrom = 2;
    // Extra request parameters the topic screens add to their deal-list requests.
    platform::DictionaryPtr dealParams;
    // Id of the push message that built the record.
    std::optional<std::string> pushId;
    // Url name of the parent category, for type 2.
    std::optional<std::string> parentUrlName;

    // One banner dictionary of a reply; nullptr when the element is not a dictionary.
    static std::shared_ptr<KestoBannerVo> wrapperBannerVo(const platform::Value& json);
    static std::shared_ptr<KestoBannerVo> wrapperBannerVo(const platform::JsonView& json);

    // Clears the fields kept as the reply gives them that hold the JSON null.
    void resetNullProperty();
};
