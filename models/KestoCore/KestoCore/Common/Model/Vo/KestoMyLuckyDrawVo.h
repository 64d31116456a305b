#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// One lucky draw the user took part in, from the list or from its detail. Archived under
// the keys of encodeWithCoder (the deal id as "orderId"); shortTitle is not kept.
class KestoMyLuckyDrawVo : public platform::Object, public platform::Coding {
public:
    KestoMyLuckyDrawVo() = default;

    // Kept as the reply gives it (number or text).
    platform::Value dealId;
    std::optional<std::string> title;
    std::optional<std::string> shortTitle;
    std::optional<std::string> thumbnailUrl;
    std::optional<std::string> beginTime;
    std::optional<std::string> expireTime;
    std::optional<std::string> serverTime;
    std::optional<std::string> prizeTime;
    std::optional<std::string> deliveryId;
    std::optional<std::string> express;
    std::optional<std::string> lotteryDetail;
    std::optional<std::string> showUrl;
    std::optional<std::string> name;
    std::optional<std::string> phone;
    platform::ArrayPtr orders;
    platform::ArrayPtr winUser;
    platform::DictionaryPtr lotteryAddress;
    std::int32_t price = 0;
    std::int32_t listPrice = 0;
    std::int32_t drawNum = 0;
    std::int32_t prizeNum = 0;
    std::int32_t status = 0;
    std::int32_t lotteryStatus = 0;
    std::int32_t userStatus = 0;
    bool isBaoyou = false;

    // The deal id as text; the empty text when absent.
    std::string dealIdText() const
    {
        return dealId.isNil() || dealId.isNull() ? std::string() : dealId.stringValue();
    }

    static constexpr const char* codingClassName() { return "KestoMyLuckyDrawVo"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<KestoMyLuckyDrawVo> initWithCoder(platform::KeyedUnarchiver& coder);
};
