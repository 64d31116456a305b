#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// The pay parameters of the wallet (app and web) and of the second wallet.
class QKPaymentParamResultVo : public platform::Object {
public:
    std::optional<std::string> partner, sellerid, outTradeNo, subject, body, totalFee, notifyUrl, sign, signType,
        seller, pubKey, tokenId, bargainorId, md5Key, sellerAccountName, callBackUrl;

    // Never null. `urlSchemes`: the app's first URL type's schemes (the second wallet's
    // return goes to the last one beginning "tenpay"); the bundle's when not given.
    static std::shared_ptr<QKPaymentParamResultVo> fromJson(
        const platform::Value& reply, std::optional<std::vector<std::string>> urlSchemes = std::nullopt);

    // The order string the wallet's pay call takes: nine quoted pieces joined by "&".
    std::string alixStr() const;
    // Percent-escapes everything but letters, digits and "-._~".
    static std::string encodeString(std::string_view text);
    // The second wallet's web gateway with "?token_id=".
    std::string tenPayWapUrl() const;
};

// The bank-card (cupMobile) parameters.
class QKUnionPayVo : public platform::Object {
public:
    std::optional<std::string> submitTime, senderSignature, merchantId, order, merchantCountry, type, merchantName,
        resultURL, transAmount, terminalId, orderId, version, xmlData, sysProvider, spId;

    static std::shared_ptr<QKUnionPayVo> fromJson(const platform::Value& reply);
    // `xmlData` as it came, else the cupMobile request with every value escaped.
    std::string toXmlString() const;
};

// One cash coupon.
class QKPaymentCashCouponVo : public platform::Object {
public:
    std::optional<std::string> scopeDesc, couponNumber, startDate, endDate;
    std::int32_t couponState = 0;
    double price = 0;
    std::int32_t couponType = 0;
    std::optional<std::string> msg, limitDes;
    std::int32_t sendChannel = 0;
    std::int32_t selectType = 0;

    // nullptr for no dictionary. `withDates`: the order API's reading, which also fills
    // startDate and limitDes; the block service's leaves them empty.
    static std::shared_ptr<QKPaymentCashCouponVo> fromJson(const platform::Value& coupon, bool withDates = true);
    // The dictionaries of an array, in order; none for anything else.
    static std::vector<std::shared_ptr<QKPaymentCashCouponVo>> listFromJson(
        const platform::Value& coupons, bool withDates = true);
};

// One package of a deal.
class QKPaymentSuitsVo : public platform::Object, public platform::Coding {
public:
    std::optional<std::string> name;
    platform::Value price;
    std::optional<std::string> misSuitId;

    static std::vector<std::shared_ptr<QKPaymentSuitsVo>> listFromJson(const platform::Value& suits);

    static constexpr const char* codingClassName() { return "QKPaymentSuitsVo"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<QKPaymentSuitsVo> initWithCoder(platform::KeyedUnarchiver& coder);
};
