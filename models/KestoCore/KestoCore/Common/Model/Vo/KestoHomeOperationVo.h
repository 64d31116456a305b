#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// One operation slot of the home settings, routed by its homekey.
class KestoHomeOperationVo : public platform::Object, public platform::Coding {
public:
    KestoHomeOperationVo() = default;

    std::optional<std::string> primaryText;
    // The subtitle, without its first line feed and first carriage return.
    std::optional<std::string> minorText;
    std::optional<std::string> urlPath;
    // The number as sent.
    platform::Value homekey;
    std::int32_t operationHomeKey = 0;
    bool showNewTip = false;
    // Non-zero: the slot opens url as a web page.
    platform::Value point;
    // The web page, or the lottery id of homekey 7.
    std::optional<std::string> url;

    static std::shared_ptr<KestoHomeOperationVo> wrapperOperationVo(const platform::Value& json);

    static constexpr const char* codingClassName() { return "KestoHomeOperationVo"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<KestoHomeOperationVo> initWithCoder(platform::KeyedUnarchiver& coder);
};
