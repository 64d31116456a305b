#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// One deal of the daily-ten list, with its recommendation text and related words.
class KestoDailyTenVo : public platform::Object, public platform::Coding {
public:
    KestoDailyTenVo() = default;

    std::int32_t dealId = 0;
    std::optional<std::string> title;
    std::int32_t oos = 0;
    // In fen.
    std::int32_t price = 0;
    std::optional<std::string> beginTime;
    std::optional<std::string> expireTime;
    std::optional<std::string> wapUrl;
    bool isBaoyou = false;
    std::optional<std::string> imageUrl;
    std::optional<std::string> recommendReason;
    // Absent unless the reply has a related recommendation of type 0.
    std::optional<std::vector<std::string>> relatedRecommend;
    std::int32_t type = 0;

    // One daily-ten deal object; nullptr when it is not a dictionary.
    static std::shared_ptr<KestoDailyTenVo> wrapperTenDeal(const platform::Value& json);

    static constexpr const char* codingClassName() { return "KestoDailyTenVo"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<KestoDailyTenVo> initWithCoder(platform::KeyedUnarchiver& coder);
};
