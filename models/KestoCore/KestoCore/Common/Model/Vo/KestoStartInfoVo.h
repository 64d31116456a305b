#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// One start banner: the full-screen picture shown over the home page at a cold start.
// The start manager saves the list as a keyed archive; only the first is ever shown.
class KestoStartInfoVo : public platform::Object, public platform::Coding {
public:
    KestoStartInfoVo() = default;

    // Record id kept in the archive; not filled from a reply.
    platform::Value _startInfoId;
    // Banner type, as the reply gives it; becomes the banner record's bannerType.
    platform::Value type;
    std::optional<std::string> title;
    std::optional<std::string> dealUrl;
    std::optional<std::string> wapUrl;
    std::optional<std::string> value;
    // Picture for screens taller than 480 points.
    std::optional<std::string> bigImageUrl;
    // Picture for 480-point screens.
    std::optional<std::string> normalImageUrl;
    std::optional<std::string> smallImageUrl;
    std::optional<std::string> updateTime;
    std::optional<std::string> detail;
    bool show_model = false;
    // Banner id, as the reply gives it; logged and passed on.
    platform::Value bannerId;
    // Validity, "yyyy-MM-dd HH:mm:ss" local time.
    std::optional<std::string> beginTime;
    std::optional<std::string> expireTime;

    // One element of the start-banner reply; nullptr when the element is not a dictionary.
    static std::shared_ptr<KestoStartInfoVo> wrapperStartInfoVo(const platform::Value& json);

    // Clears the fields kept as the reply gives them that hold the JSON null.
    void resetNullProperty();
    // A new record carrying every field.
    std::shared_ptr<KestoStartInfoVo> copy() const;

    static constexpr const char* codingClassName() { return "KestoStartInfoVo"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<KestoStartInfoVo> initWithCoder(platform::KeyedUnarchiver& coder);
};
