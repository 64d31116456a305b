#include "framework/MorvelAPI/HistoricalLegacy/Payment/vo/QKPaymentParamResultVo.h"

#include "framework/MorvelAPI/HistoricalLegacy/Payment/vo/QKPaymentJson.h"
#include "framework/Network/QKHostSettings.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/XmlElement.h"

using platform::Value;
using QKPaymentJson::member;

namespace {

const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<QKPaymentSuitsVo>();
    return true;
}();

std::optional<std::string> optionalText(const Value& object, std::string_view key)
{
    const Value value = member(object, key);
    if (value.isString() || value.isNumber()) return value.stringValue();
    return std::nullopt;
}

std::vector<std::string> bundleSchemes()
{
    std::vector<std::string> schemes;
    const Value types = platform::Bundle::main().objectForInfoDictionaryKey("CFBundleURLTypes");
    const Value list = types.isArray() && types.count() > 0 ? types[0]["CFBundleURLSchemes"] : Value();
    if (list.isArray())
        for (const Value& scheme : *list.array())
            if (scheme.isString()) schemes.push_back(scheme.stringValue());
    return schemes;
}

std::string valueOf(const std::optional<std::string>& text) { return text.value_or(""); }

std::string xmlText(const std::optional<std::string>& text) { return platform::xmlEscape(valueOf(text)); }

std::string xmlAttribute(const std::optional<std::string>& text)
{
    return platform::xmlEscape(valueOf(text), platform::XmlEscaping::Attribute);
}

} // namespace

std::shared_ptr<QKPaymentParamResultVo> QKPaymentParamResultVo::fromJson(
    const Value& reply, std::optional<std::vector<std::string>> urlSchemes)
{
    auto vo = std::make_shared<QKPaymentParamResultVo>();
    vo->md5Key = optionalText(reply, "md5_key");
    vo->callBackUrl = optionalText(reply, "call_back_url");
    if (vo->callBackUrl) vo->callBackUrl = vo->callBackUrl->substr(0, vo->callBackUrl->find('?'));
    vo->sellerAccountName = optionalText(reply, "seller_account_name");
    const Value info = member(reply, "payment_info");
    if (!info.isNil()) {
        vo->sign = optionalText(info, "sign");
        vo->body = optionalText(info, "body");
        vo->totalFee = optionalText(info, "total_fee");
        vo->subject = optionalText(info, "subject");
        vo->signType = optionalText(info, "sign_type");
        vo->notifyUrl = optionalText(info, "notify_url");
        vo->partner = optionalText(info, "partner");
        vo->outTradeNo = optionalText(info, "out_trade_no");
        vo->seller = optionalText(info, "seller");
        vo->tokenId = optionalText(info, "token_id");
        vo->bargainorId = optionalText(info, "bargainor_id");
    }
    if (vo->tokenId && vo->bargainorId) {
        for (const std::string& scheme : urlSchemes ? *urlSchemes : bundleSchemes())
            if (platform::hasPrefix(scheme, "tenpay"))
                vo->notifyUrl = scheme
                    + "://payresult?result=${result}&retcode=${retcode}&retmsg=${retmsg}&sp_data=${sp_data}";
    }
    vo->pubKey = optionalText(reply, "pub_key");
    return vo;
}

std::string QKPaymentParamResultVo::encodeString(std::string_view text)
{
    return platform::percentEncode(text, "!*'\"();:@&=+$,/?%#[] ");
}

std::string QKPaymentParamResultVo::alixStr() const
{
    std::string signText = valueOf(sign);
    for (std::size_t at; (at = signText.find("\r\n")) != std::string::npos;)
        signText.erase(at, 2);
    const std::pair<const char*, std::string> pieces[] = {{"partner", valueOf(partner)},
        {"seller", valueOf(seller)}, {"out_trade_no", valueOf(outTradeNo)}, {"subject", valueOf(subject)},
        {"body", valueOf(body)}, {"total_fee", valueOf(totalFee)}, {"notify_url", valueOf(notifyUrl)},
        {"sign", encodeString(signText)}, {"sign_type", valueOf(signType)}};
    std::string out;
    for (const auto& [key, value] : pieces) {
        if (!out.empty()) out += '&';
        out += std::string(key) + "=\"" + value + '"';
    }
    return out;
}

std::string QKPaymentParamResultVo::tenPayWapUrl() const
{
    return QKHost(QKHostKey::TenpayWebGatewayHost) + "/cgi-bin/wappayv2.0/wappay_gate.cgi?token_id="
        + valueOf(tokenId);
}

std::shared_ptr<QKUnionPayVo> QKUnionPayVo::fromJson(const Value& reply)
{
    auto vo = std::make_shared<QKUnionPayVo>();
    const Value info = member(reply, "payment_info");
    vo->submitTime = optionalText(info, "cupMobile.transaction.submitTime");
    vo->senderSignature = optionalText(info, "cupMobile.senderSignature");
    vo->merchantId = optionalText(info, "cupMobile.transaction.merchant:id");
    vo->order = optionalText(info, "cupMobile.transaction.order");
    vo->merchantCountry = optionalText(info, "cupMobile.transaction.merchant:country");
    vo->type = optionalText(info, "cupMobile.transaction:type");
    vo->merchantName = optionalText(info, "cupMobile.transaction.merchant:name");
    vo->resultURL = optionalText(info, "cupMobile.transaction.resultURL");
    vo->transAmount = optionalText(info, "cupMobile.transaction.transAmount");
    vo->terminalId = optionalText(info, "cupMobile.transaction.terminal:id");
    vo->orderId = optionalText(info, "cupMobile.transaction.order:id");
    vo->version = optionalText(info, "cupMobile:version");
    vo->xmlData = optionalText(info, "xmlData");
    vo->sysProvider = optionalText(info, "sys_provider");
    vo->spId = optionalText(info, "sp_id");
    return vo;
}

std::string QKUnionPayVo::toXmlString() const
{
    if (xmlData) return *xmlData;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><cupMobile version=\"" + xmlAttribute(version)
        + "\" application=\"All\"><transaction type=\"" + xmlAttribute(type) + "\"><submitTime>"
        + xmlText(submitTime) + "</submitTime><order id=\"" + xmlAttribute(orderId) + "\">" + xmlText(order)
        + "</order><transAmount>" + xmlText(transAmount) + "</transAmount><terminal id=\""
        + xmlAttribute(terminalId) + "\"/><merchant name=\"" + xmlAttribute(merchantName) + "\" country=\""
        + xmlAttribute(merchantCountry) + "\" id=\"" + xmlAttribute(merchantId)
        + "\"/></transaction><senderSignature>" + xmlText(senderSignature) + "</senderSignature></cupMobile>";
}

std::shared_ptr<QKPaymentCashCouponVo> QKPaymentCashCouponVo::fromJson(const Value& coupon, bool withDates)
{
    if (!coupon.isDictionary()) return nullptr;
    auto vo = std::make_shared<QKPaymentCashCouponVo>();
    vo->scopeDesc = optionalText(coupon, "scope_desc");
    vo->couponNumber = QKPaymentJson::has(coupon, "coupon_no") ? optionalText(coupon, "coupon_no")
                                                               : optionalText(coupon, "couponNo");
    if (withDates) {
        const auto start = optionalText(coupon, "start_time");
        vo->startDate = start ? start->substr(0, start->find(' ')) : std::string();
        vo->limitDes = optionalText(coupon, "limit_des");
    }
    vo->endDate = optionalText(coupon, "end_date");
    vo->couponState = member(coupon, "status").intValue();
    vo->price = member(coupon, "save_on").doubleValue();
    vo->couponType = member(coupon, "type").intValue();
    vo->msg = optionalText(coupon, "msg");
    vo->sendChannel = member(coupon, "sendChannel").intValue();
    vo->selectType = member(coupon, "select_type").intValue();
    return vo;
}

std::vector<std::shared_ptr<QKPaymentCashCouponVo>> QKPaymentCashCouponVo::listFromJson(
    const Value& coupons, bool withDates)
{
    std::vector<std::shared_ptr<QKPaymentCashCouponVo>> list;
    if (!coupons.isArray()) return list;
    for (const Value& coupon : *coupons.array())
        if (auto vo = fromJson(coupon, withDates)) list.push_back(vo);
    return list;
}

std::vector<std::shared_ptr<QKPaymentSuitsVo>> QKPaymentSuitsVo::listFromJson(const Value& suits)
{
    std::vector<std::shared_ptr<QKPaymentSuitsVo>> list;
    if (!suits.isArray()) return list;
    for (const Value& suit : *suits.array()) {
        if (!suit.isDictionary()) continue;
        auto vo = std::make_shared<QKPaymentSuitsVo>();
        vo->price = member(suit, "price");
        vo->name = optionalText(suit, "name");
        vo->misSuitId = optionalText(suit, "mis_suit_id");
        list.push_back(vo);
    }
    return list;
}

void QKPaymentSuitsVo::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    coder.encodeString(name, "name");
    coder.encodeObject(price, "price");
    coder.encodeString(misSuitId, "mis_suit_id");
}

std::shared_ptr<QKPaymentSuitsVo> QKPaymentSuitsVo::initWithCoder(platform::KeyedUnarchiver& coder)
{
    (void)registered;
    auto vo = std::make_shared<QKPaymentSuitsVo>();
    vo->name = coder.decodeStringForKey("name");
    vo->price = coder.decodeObjectForKey("price");
    vo->misSuitId = coder.decodeStringForKey("mis_suit_id");
    return vo;
}
