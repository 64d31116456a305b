#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// The older order record of the order lists and the create result, with typed numbers.
// The status codes are the server's, unchanged.
class QKOrderVo : public platform::Object, public platform::Coding {
public:
    std::string productName;
    std::string payTime;
    std::string mobile;
    std::string createTime;
    std::string supplier;
    std::string msg;
    std::string url;
    std::string code;
    std::string siteOrderNO;
    std::string expireTime;
    double payment = 0;
    double couponPrice = 0;
    double total = 0;
    std::int32_t productNum = 0;
    std::int32_t payMethod = 0;
    double productPrice = 0;
    std::int32_t orderStatus = 0;
    std::int32_t orderProcess = 0;
    std::int32_t orderType = 0;
    std::int32_t ret = 0;
    std::string orderNo;
    std::string cue;
    std::string tel;
    std::string orderProcessDesc;
    std::int32_t daiGouType = 0;
    std::string imageUrl;
    std::string productPackageId;
    std::string productPackageName;
    std::string productPackagePrice;
    // Empty when the reply had no line with text.
    std::vector<std::string> refundDescription;
    bool isRefund = false;
    std::string refundUrl;
    std::string wpUrl;
    std::string shopId;
    bool clientMarkUsed = false;
    std::string dealId;

    // One element of a list reply's "data".
    static std::shared_ptr<QKOrderVo> fromListJson(const platform::Value& json);
    // Every element of the reply's "data", in order; none when it is absent or null.
    static std::vector<std::shared_ptr<QKOrderVo>> ordersFromJson(const platform::Value& reply);
    // The create reply's "order_info"; a record of defaults without one.
    static std::shared_ptr<QKOrderVo> fromCreateJson(const platform::Value& reply);

    static constexpr const char* codingClassName() { return "QKOrderVo"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<QKOrderVo> initWithCoder(platform::KeyedUnarchiver& coder);
};
