#include "framework/MorvelAPI/HistoricalLegacy/Payment/vo/QKOrderVo.h"

#include "framework/MorvelAPI/HistoricalLegacy/Payment/vo/QKPaymentJson.h"
#include "platform/foundation/Text.h"

using platform::Value;
using QKPaymentJson::member;
using QKPaymentJson::text;

namespace {

const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<QKOrderVo>();
    return true;
}();

// The texts of the fields that are filled from a key of the same name, in both directions.
template <class Visit> void eachText(QKOrderVo& o, Visit visit)
{
    visit(o.productName, "productName");
    visit(o.payTime, "payTime");
    visit(o.mobile, "mobile");
    visit(o.createTime, "createTime");
    visit(o.supplier, "supplier");
    visit(o.url, "url");
    visit(o.code, "code");
    visit(o.siteOrderNO, "siteOrderNO");
    visit(o.expireTime, "expireTime");
    visit(o.orderNo, "orderNo");
    visit(o.cue, "cue");
    visit(o.tel, "tel");
    visit(o.orderProcessDesc, "orderProcessDesc");
    visit(o.productPackageId, "productPackageId");
    visit(o.productPackageName, "productPackageName");
    visit(o.productPackagePrice, "productPackagePrice");
    visit(o.refundUrl, "refundUrl");
    visit(o.wpUrl, "wpUrl");
    visit(o.shopId, "shopId");
}

template <class Visit> void eachDouble(QKOrderVo& o, Visit visit)
{
    visit(o.payment, "payment");
    visit(o.couponPrice, "couponPrice");
    visit(o.total, "total");
    visit(o.productPrice, "productPrice");
}

template <class Visit> void eachInt(QKOrderVo& o, Visit visit)
{
    visit(o.productNum, "productNum");
    visit(o.payMethod, "payMethod");
    visit(o.orderStatus, "orderStatus");
    visit(o.orderProcess, "orderProcess");
    visit(o.orderType, "orderType");
    visit(o.daiGouType, "daiGouType");
}

} // namespace

std::shared_ptr<QKOrderVo> QKOrderVo::fromListJson(const Value& json)
{
    auto order = std::make_shared<QKOrderVo>();
    eachText(*order, [&](std::string& field, const char* key) { field = text(json, key); });
    order->imageUrl = text(json, "img");
    eachDouble(*order, [&](double& field, const char* key) { field = member(json, key).doubleValue(); });
    eachInt(*order, [&](std::int32_t& field, const char* key) { field = member(json, key).intValue(); });
    order->isRefund = member(json, "refund").boolValue();
    order->clientMarkUsed = member(json, "clientMarkUsed").boolValue();
    const Value lines = member(json, "refundDescription");
    if (lines.isArray()) {
        for (const Value& line : *lines.array()) {
            const std::string trimmed = platform::trimWhitespaceAndNewlines(line.isString() ? line.stringValue() : std::string());
            if (!trimmed.empty()) order->refundDescription.push_back(trimmed);
        }
    }
    order->dealId = text(json, "dealId");
    return order;
}

std::vector<std::shared_ptr<QKOrderVo>> QKOrderVo::ordersFromJson(const Value& reply)
{
    std::vector<std::shared_ptr<QKOrderVo>> orders;
    const Value data = member(reply, "data");
    if (!data.isArray()) return orders;
    for (const Value& element : *data.array())
        orders.push_back(fromListJson(element));
    return orders;
}

std::shared_ptr<QKOrderVo> QKOrderVo::fromCreateJson(const Value& reply)
{
    auto order = std::make_shared<QKOrderVo>();
    const Value info = member(reply, "order_info");
    order->productName = text(info, "subject");
    order->siteOrderNO = text(info, "out_trade_no");
    order->orderNo = text(info, "order_no");
    order->url = text(info, "url");
    order->total = member(info, "total_fee").doubleValue();
    return order;
}

void QKOrderVo::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    auto& self = const_cast<QKOrderVo&>(*this);
    eachText(self, [&](std::string& field, const char* key) { coder.encodeString(field, key); });
    coder.encodeString(msg, "msg");
    coder.encodeString(imageUrl, "imageUrl");
    eachDouble(self, [&](double& field, const char* key) { coder.encodeDouble(field, key); });
    eachInt(self, [&](std::int32_t& field, const char* key) { coder.encodeInt32(field, key); });
    coder.encodeInt32(ret, "ret");
    coder.encodeBool(isRefund, "isRefund");
    coder.encodeBool(clientMarkUsed, "clientMarkUsed");
    coder.encodeString(dealId, "dealId");
    auto lines = platform::makeArray();
    for (const auto& line : refundDescription)
        lines->addObject(Value(line));
    coder.encodeObject(refundDescription.empty() ? Value() : Value(lines), "refundDescription");
}

std::shared_ptr<QKOrderVo> QKOrderVo::initWithCoder(platform::KeyedUnarchiver& coder)
{
    (void)registered;
    auto order = std::make_shared<QKOrderVo>();
    eachText(*order, [&](std::string& field, const char* key) { field = coder.decodeStringForKey(key).value_or(""); });
    order->msg = coder.decodeStringForKey("msg").value_or("");
    order->imageUrl = coder.decodeStringForKey("imageUrl").value_or("");
    eachDouble(*order, [&](double& field, const char* key) { field = coder.decodeDoubleForKey(key); });
    eachInt(*order, [&](std::int32_t& field, const char* key) { field = coder.decodeInt32ForKey(key); });
    order->ret = coder.decodeInt32ForKey("ret");
    order->isRefund = coder.decodeBoolForKey("isRefund");
    order->clientMarkUsed = coder.decodeBoolForKey("clientMarkUsed");
    order->dealId = coder.decodeStringForKey("dealId").value_or("");
    const Value lines = coder.decodeObjectForKey("refundDescription");
    if (lines.isArray())
        for (const Value& line : *lines.array())
            order->refundDescription.push_back(line.stringValue());
    return order;
}
