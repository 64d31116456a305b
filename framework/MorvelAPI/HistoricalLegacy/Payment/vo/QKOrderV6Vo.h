#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// The version-6 order record: every field holds the reply's value under its own name, as
// it came (a number field may hold a text). Archived under the field names.
class QKOrderV6Vo : public platform::Object, public platform::Coding {
public:
    platform::Value appointment, clientMarkUsed, clientOrderStatus, clientOrderStatusDesc, code, content,
        couponPrice, createTime, cue, daiGouType, dealId, expireTime, img, mobile, orderNo, orderProcess,
        orderProcessDesc, orderStatus, orderStatusDesc, orderStatusTime, orderType, passBookUrls, payMethod;
    platform::Value payTime, payment, productName, productNum, productPackageId, productPackageName,
        productPackagePrice, productPrice, readFlag, refund, refundDescription, refundUrl, shopId, siteOrderNO,
        subOrders, supplier, tel, total, voucherType, url, wpUrl, wapCpsPayUrl, wapCpsViewUrl, lotteriesUrl,
        couponNo;

    // The integer values of clientOrderStatus and payMethod; 0 when absent.
    std::int32_t clientOrderStatusV6() const { return clientOrderStatus.intValue(); }
    std::int32_t payMethodFlag() const { return payMethod.intValue(); }

    // Every key naming a field sets it (null as absent); other keys are ignored.
    static std::shared_ptr<QKOrderV6Vo> fromJson(const platform::Value& order);
    // Sets the field of that name; false when there is none.
    bool setField(std::string_view name, const platform::Value& value);
    platform::Value field(std::string_view name) const;
    static std::span<const char* const> fieldNames();

    std::shared_ptr<QKOrderV6Vo> copy() const;

    static constexpr const char* codingClassName() { return "QKOrderV6Vo"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<QKOrderV6Vo> initWithCoder(platform::KeyedUnarchiver& coder);

private:
    platform::Value* slot(std::string_view name);
};
