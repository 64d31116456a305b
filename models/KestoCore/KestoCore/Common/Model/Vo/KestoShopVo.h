#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/JsonView.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// The shop that sells a deal, and one entry of the user's favourite shops.
class KestoShopVo : public platform::Object, public platform::Coding {
public:
    KestoShopVo() = default;

    std::optional<std::string> clickUrl;
    // Seller credit kind: 0 red (also unknown), 1 blue, 2 cap, 3 crown.
    std::int32_t shopCreditName = 0;
    // Step within the credit kind, as sent.
    std::int32_t shopCreditOffset = 0;
    std::int32_t itemsCount = 0;
    std::optional<std::string> name;
    std::optional<std::string> picUrl;
    // Positive-feedback rate, as sent.
    std::optional<std::string> rate;
    // The reply's "id", number or text, unchanged.
    platform::Value shopId;

    // A new record from one shop dictionary; an absent (or non-dictionary) value gives an
    // empty record. Never nullptr.
    static std::shared_ptr<KestoShopVo> convertJSONShop(const platform::Value& json);
    static std::shared_ptr<KestoShopVo> convertJSONShop(const platform::JsonView& json);
    // The decimal text of shopId, the key the shop cache stores it under.
    std::string shopIdText() const;

    static constexpr const char* codingClassName() { return "KestoShopVo"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<KestoShopVo> initWithCoder(platform::KeyedUnarchiver& coder);
};
