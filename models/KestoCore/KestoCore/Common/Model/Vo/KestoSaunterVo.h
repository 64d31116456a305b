#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// One strolling tag: a tab of the strolling page's bar.
class KestoSaunterVo : public platform::Object, public platform::Coding {
public:
    KestoSaunterVo() = default;

    // The title shown in the bar.
    std::optional<std::string> name;
    std::optional<std::string> desc;
    // The reply's "id", text or number, unchanged.
    platform::Value tagId;
    // The tag key the page's deal request sends and hot banners are matched on.
    std::optional<std::string> urlName;
    // Stamped with the screen's code when the bar is built; not archived.
    int dealDetailFrom = 0;

    // One element of the tag reply; nullptr when the element is not a dictionary.
    static std::shared_ptr<KestoSaunterVo> wrapperSaunterVo(const platform::Value& json);

    static constexpr const char* codingClassName() { return "KestoSaunterVo"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<KestoSaunterVo> initWithCoder(platform::KeyedUnarchiver& coder);
};
