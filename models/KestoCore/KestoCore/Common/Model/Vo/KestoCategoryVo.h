#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/JsonView.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// One category (the service calls it a tag): a top category, or a sub-category naming its
// parent by url name. The url name is what deal-list requests send.
class KestoCategoryVo : public platform::Object, public platform::Coding {
public:
    KestoCategoryVo() = default;

    // 0 for the all-category entry.
    std::int32_t categoryId = 0;
    std::optional<std::string> categoryName;
    std::optional<std::string> urlName;
    std::optional<std::string> catId;
    std::optional<std::string> parentId;
    bool isHaveNextLevel = false;
    // The parent's plain name on the synthesized all-of entries.
    std::optional<std::string> another;
    std::optional<std::string> pic;
    std::optional<std::string> parentUrlName;
    std::int32_t buttonTag = 0;
    std::optional<std::string> imagePath;
    std::optional<std::string> imagePathWhite;
    std::optional<std::string> remoteUrl;
    // Raw query text sent in place of the url name.
    std::optional<std::string> queryUrl;
    std::int32_t tag = 0;
    std::int32_t dealDetailFrom = 0;

    // One record per tag object, in order (non-objects are skipped); "kesmuying" url names
    // become "muying" unless renameBabyUrlNames is off (the brand tags).
    static platform::ArrayPtr wrapperTags(const platform::Value& objects, bool renameBabyUrlNames = true);
    static platform::ArrayPtr wrapperTags(const platform::JsonView& objects, bool renameBabyUrlNames = true);
    // The twelve archived fields; the other four are zero or absent in the copy.
    std::shared_ptr<KestoCategoryVo> mutableCopy() const;

    static constexpr const char* codingClassName() { return "KestoCategoryVo"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<KestoCategoryVo> initWithCoder(platform::KeyedUnarchiver& coder);
};
