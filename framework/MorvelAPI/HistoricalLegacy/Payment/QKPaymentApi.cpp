#include "framework/MorvelAPI/HistoricalLegacy/Payment/QKPaymentApi.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKCoreString.h"
#include "framework/Core/QKURLCache.h"
#include "framework/MorvelAPI/Base/QKSigningSetting.h"
#include "framework/MorvelAPI/HistoricalLegacy/Payment/vo/QKOrderV6Vo.h"
#include "framework/MorvelAPI/HistoricalLegacy/Payment/vo/QKOrderVo.h"
#include "framework/MorvelAPI/HistoricalLegacy/Payment/vo/QKPaymentJson.h"
#include "framework/MorvelAPI/HistoricalLegacy/Payment/vo/QKPaymentParamResultVo.h"
#include "framework/Network/QKHostSettings.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/XmlElement.h"
#include "platform/net/DownloadCache.h"

using platform::DictionaryPtr;
using platform::Value;
using QKPaymentJson::member;

namespace {

std::optional<std::string>& testDeviceId()
{
    static std::optional<std::string> id;
    return id;
}

std::string deviceId()
{
    if (testDeviceId()) return *testDeviceId();
    return GetWifiMacAddress().value_or("");
}

bool given(const DictionaryPtr& params, std::string_view key)
{
    return params && !params->objectForKey(key).isNilOrNull();
}

std::string textOf(const DictionaryPtr& params, std::string_view key)
{
    return given(params, key) ? params->objectForKey(key).stringValue() : std::string();
}

// One query value: "&", "=" and the like cannot add or split entries.
std::string q(const DictionaryPtr& params, std::string_view key)
{
    return platform::percentEncode(textOf(params, key), "!$&'()*+,/:;=?@#");
}

std::string withoutSlash(std::string host)
{
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    return host;
}

// The caller's code as sent, with its request flag and "client_pay_type".
struct PayMethod {
    std::string sent;
    std::int32_t flag = 0;
    const char* clientPayType = "1";
};

PayMethod payMethodFor(const DictionaryPtr& params, bool withWeixin)
{
    const std::string code = textOf(params, "pay_method");
    switch (params ? params->objectForKey("pay_method").intValue() : 0) {
    case 1:
        return {"1", QKPaymentFlag::walletParams};
    case 3:
        return {"3", QKPaymentFlag::unionPayParams};
    case 5:
        return {"1", QKPaymentFlag::walletWebParams, "2"};
    case 7:
        return {"7", QKPaymentFlag::tenpayParams};
    case 1232331:
        return {"7", QKPaymentFlag::tenpayParams, "2"};
    case 10:
        return {"10", withWeixin ? QKPaymentFlag::weixinParams : 0};
    default:
        return {code, 0};
    }
}

std::string joined(const std::vector<std::string>& fields, std::string_view separator)
{
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) out += separator;
        out += fields[i];
    }
    return out;
}

Value orderList(const std::vector<std::shared_ptr<QKOrderVo>>& orders)
{
    auto list = platform::makeArray();
    for (const auto& order : orders)
        list->addObject(Value(order));
    return Value(list);
}

Value v6List(const Value& data)
{
    auto list = platform::makeArray();
    if (data.isArray())
        for (const Value& element : *data.array()) {
            auto order = QKOrderV6Vo::fromJson(element);
            if (order->shopId.isNumber()) order->shopId = Value(order->shopId.stringValue());
            list->addObject(Value(order));
        }
    return Value(list);
}

Value detailResult(const Value& reply)
{
    const Value data = member(reply, "data");
    if (data.isArray() && data.count() > 0)
        return Value::dictionary({{"item", Value(QKOrderV6Vo::fromJson(data[0]))}});
    return Value(platform::makeDictionary());
}

bool hasData(const Value& reply)
{
    const Value data = member(reply, "data");
    return !data.isNil() && !(data.isArray() && data.count() == 0) && !(data.isDictionary() && data.count() == 0)
        && !(data.isString() && data.stringValue().empty());
}

Value decodeReply(const std::string& text)
{
    Value reply;
    try {
        reply = JSONValue(trim(text));
    } catch (const std::exception&) {
        reply = Value();
    }
    if (!reply.isDictionary() && !reply.isArray()) reply = Value(platform::makeDictionary());
    return reply;
}

Value cachedReply(std::string_view url)
{
    const auto data = QKURLCache::sharedCache()->dataForURL(url);
    const std::string text = data ? platform::stringFromData(*data) : std::string();
    return text.empty() ? Value() : decodeReply(text);
}

Value refused(const Value& reply, std::int32_t flag)
{
    return Value::dictionary({{"successful", Value("-1")}, {"item", reply}, {"methodFlag", Value(flag)}});
}

// The piece of `text` between two markers; nullopt when either is missing.
std::optional<std::string> between(std::string_view text, std::string_view open, std::string_view close)
{
    const auto start = text.find(open);
    if (start == std::string_view::npos) return std::nullopt;
    const auto from = start + open.size();
    const auto end = text.find(close, from);
    if (end == std::string_view::npos) return std::nullopt;
    return std::string(text.substr(from, end - from));
}

} // namespace

std::shared_ptr<QKPaymentApi> QKPaymentApi::make()
{
    auto api = std::make_shared<QKPaymentApi>();
    api->setBaseUrl(defaultBaseUrl());
    return api;
}

std::string QKPaymentApi::defaultBaseUrl() { return withoutSlash(QKHost(QKHostKey::WirelessBaseUrl)); }

std::string QKPaymentApi::walletWebGatewayUrl()
{
    return withoutSlash(QKHost(QKHostKey::WalletWebGatewayHost)) + "/service/rest.htm";
}

std::string QKPaymentApi::signingPrefix()
{
    return QKSigningSetting<QKPaymentApi>::value(signingPrefixVariable, "");
}

void QKPaymentApi::setSigningPrefix(std::string prefix) { QKSigningSetting<QKPaymentApi>::set(std::move(prefix)); }

void QKPaymentApi::setDeviceIdForTesting(std::optional<std::string> id) { testDeviceId() = std::move(id); }

std::string QKPaymentApi::deviceIdSign(const std::string& id)
{
    const std::string once = signingPrefix() + platform::base64Encode(std::string_view(id));
    return platform::md5Hex(once + once);
}

DictionaryPtr QKPaymentApi::addNoLoginParams(const DictionaryPtr& params) const
{
    auto out = platform::makeDictionary();
    if (params) out->addEntriesFromDictionary(*params);
    const std::string id = deviceId();
    out->setObject("device_id", Value(id));
    out->setObject("mac", Value(id));
    if (!given(params, "userId") && !given(params, "user_id"))
        out->setObject("device_id_sign", Value(deviceIdSign(id)));
    return out;
}

std::string QKPaymentApi::clientInfoV2(const Value& info)
{
    const auto text = [&](const char* key, const char* absent) {
        const Value value = member(info, key);
        return value.isNil() ? std::string(absent) : value.stringValue();
    };
    return joined({text("partner", ""), "2", text("currVer", ""), text("orderFrom", "0"), text("cityId", ""), "",
                      "", "", text("dealVoFrom", ""), member(info, "zeroPay").isNil() ? "0" : "1"},
        "|_|");
}

QKASIFormDataRequestPtr QKPaymentApi::request(const std::string& url, std::int32_t flag, bool get)
{
    auto request = QKASIFormDataRequest::requestWithURL(url);
    request->setRequestMethod(get ? QKRequestMethodGet : "POST");
    request->setDelegate(requestDelegate());
    request->setServiceMethodFlag(flag);
    return request;
}

std::string QKPaymentApi::orderServiceBase(const DictionaryPtr& params) const
{
    return given(params, "_quilla_mobile_url") ? textOf(params, "_quilla_mobile_url") : baseUrl_ + "/orders/v2";
}

void QKPaymentApi::createOrderV2(const DictionaryPtr& params)
{
    const bool service = given(params, "_quilla_mobile_url");
    auto r = request(orderServiceBase(params) + (service ? "/create" : "/create.json"), QKPaymentFlag::createOrder,
        false);
    const auto form = [&](const char* key) { r->setPostValue(Value(textOf(params, key)), key); };
    const auto formIfGiven = [&](const char* key) {
        if (given(params, key)) form(key);
    };
    for (const char* key : {"user_id", "access_token", "product_id", "count", "total_price", "mobile"})
        form(key);
    formIfGiven("coupon_code");
    formIfGiven("additional_info");
    form("device_id");
    form("mac");
    r->setPostValue(Value(clientInfoV2(params ? Value(params) : Value())), "client_info");
    formIfGiven("product_package_id");
    form("support_type");
    form("select_type");
    const bool web = given(params, "pay_method")
        && (params->objectForKey("pay_method").intValue() == 5
            || params->objectForKey("pay_method").intValue() == 1232331);
    if (given(params, "pay_method")) {
        const int code = params->objectForKey("pay_method").intValue();
        r->setPostValue(Value(code == 5 ? "1" : code == 1232331 ? "7" : "1"), "pay_method");
    }
    for (const char* key : {"dealSrcId", "shopId", "orderNo", "skuNum", "zero_price_remark"})
        formIfGiven(key);
    r->setPostValue(Value(web ? "2" : "1"), "client_pay_type");
    send(r);
}

void QKPaymentApi::createOrder(const DictionaryPtr& caller)
{
    const DictionaryPtr params = addNoLoginParams(caller);
    auto r = request(baseUrl_ + "/orders/create", QKPaymentFlag::createOrder, false);
    const auto form = [&](const char* key) { r->setPostValue(Value(textOf(params, key)), key); };
    for (const char* key : {"deal_id", "count", "total_price"})
        form(key);
    for (const char* key : {"user_id", "login_token", "access_token", "mac", "device_id_sign", "product_package_id"})
        if (given(params, key)) form(key);
    r->setPostValue(Value(given(caller, "madAddress") ? textOf(caller, "madAddress") : deviceId()), "device_id");
    form("address_phone_num");
    form("coupon_code");
    const std::string sign = platform::md5Hex(joined({textOf(params, "user_id"), textOf(params, "deal_id"),
                                                         textOf(params, "count"), textOf(params, "total_price"),
                                                         textOf(params, "login_token"), "",
                                                         textOf(params, "address_phone_num"), "", "", "",
                                                         textOf(params, "coupon_code"),
                                                         textOf(params, "additional_info")},
        "|"));
    r->setPostValue(Value(sign), "sign");
    form("additional_info");
    r->setPostValue(Value(textOf(params, "partner") + "|_|2|_|" + textOf(params, "currVer") + "|_|"
                        + (given(params, "orderFrom") ? textOf(params, "orderFrom") : "0") + "|_|"
                        + textOf(params, "cityId")),
        "client_info");
    send(r);
}

void QKPaymentApi::preloadOrders(const std::string& url, bool firstPage)
{
    auto delegate = std::dynamic_pointer_cast<QKPaymentApiDelegate>(this->delegate());
    if (!delegate) return;
    const Value cached = firstPage ? cachedReply(url) : Value();
    if (cached.isNil()) return delegate->showOrderLoading();
    if (hasData(cached))
        delegate->preLoadItems(Value::dictionary({{"items", orderList(QKOrderVo::ordersFromJson(cached))}}));
    else
        delegate->preLoadItems(Value::dictionary({{"error", cached}}));
}

void QKPaymentApi::getOrders(const DictionaryPtr& caller)
{
    const DictionaryPtr params = addNoLoginParams(caller);
    std::string url = baseUrl_ + "/orders/detail?page=" + q(params, "pageNum") + "&pageSize=" + q(params, "pageSize")
        + "&status=" + q(params, "status") + "&client_sign=" + q(params, "client_sign");
    if (given(params, "orderNo")) url += "&orderNo=" + q(params, "orderNo");
    if (given(params, "client_mark_used")) url += "&client_mark_used=" + q(params, "client_mark_used");
    if (given(params, "userId")) {
        url += "&userId=" + q(params, "userId");
        url += given(params, "token") ? "&token=" + q(params, "token") : "&access_token=" + q(params, "access_token");
    }
    if (given(params, "device_id_sign")) url += "&device_id_sign=" + q(params, "device_id_sign");
    preloadOrders(url, params->objectForKey("pageNum").intValue() == 1);
    auto r = request(url, QKPaymentFlag::orders, true);
    r->setServiceData(Value(params));
    send(r);
}

void QKPaymentApi::getHistoryDealOrder(const DictionaryPtr& params)
{
    const std::string url = baseUrl_ + "/morvel/getordersbynum.json?phone_number=" + q(params, "phone_number")
        + "&code=" + q(params, "coder") + "&page_size=" + q(params, "page_size") + "&page_no=" + q(params, "page_no");
    preloadOrders(url, params && params->objectForKey("page_no").intValue() == 1);
    auto r = request(url, QKPaymentFlag::historyDealOrder, true);
    r->setAllowCompressedResponse(true);
    r->setServiceData(params ? Value(params) : Value());
    send(r);
}

Value QKPaymentApi::getOrdersV6(const DictionaryPtr& caller)
{
    auto params = platform::makeDictionary();
    if (caller) params->addEntriesFromDictionary(*caller);
    const bool clear = given(caller, "needClear") || (caller && caller->contains("needClear"));
    params->removeObjectForKey("needClear");
    const std::string url = wrapperUrlForRequestMethodGet(baseUrl_ + "/orders/v6/get_order_list", params);
    Value result;
    if (params->objectForKey("page").intValue() == 1) {
        if (clear) {
            QKURLCache::sharedCache()->removeURL(url, true);
        } else if (const Value cached = cachedReply(url); !cached.isNil()) {
            const Value hasNext = member(cached, "hasNext");
            result = Value::dictionary(
                {{"items", v6List(member(cached, "data"))}, {"hasNext", hasNext.isNil() ? Value(0) : hasNext}});
        }
    }
    auto r = request(url, QKPaymentFlag::ordersV6, true);
    r->setAllowCompressedResponse(true);
    r->setServiceData(Value(params));
    send(r);
    return result;
}

Value QKPaymentApi::getOrderDetail(const DictionaryPtr& params)
{
    const std::string url = wrapperUrlForRequestMethodGet(baseUrl_ + "/orders/detail", params);
    const Value cached = cachedReply(url);
    auto r = request(url, QKPaymentFlag::orderDetail, true);
    r->setAllowCompressedResponse(true);
    r->setServiceData(params ? Value(params) : Value());
    send(r);
    return cached.isNil() ? Value() : detailResult(cached);
}

void QKPaymentApi::deleteOrder(const DictionaryPtr& params)
{
    send(request(baseUrl_ + "/movies/inquire?order_no=" + q(params, "order_no") + "&user_id=" + q(params, "user_id")
            + "&token=" + q(params, "token"),
        QKPaymentFlag::deleteOrder, true));
}

void QKPaymentApi::deleteOrderV55(const DictionaryPtr& params)
{
    send(request(baseUrl_ + "/orders/delete.json?order_no=" + q(params, "orderNo") + "&user_id=" + q(params, "userId")
            + "&access_token=" + q(params, "access_token"),
        QKPaymentFlag::deleteOrderV55, true));
}

void QKPaymentApi::setOrderUsed(const DictionaryPtr& params)
{
    send(request(baseUrl_ + "/orders/set_used.json?order_no=" + q(params, "orderNo")
            + "&user_id=" + q(params, "userId") + "&access_token=" + q(params, "access_token"),
        QKPaymentFlag::setOrderUsed, true));
}

void QKPaymentApi::refundOrder(const DictionaryPtr& caller)
{
    const DictionaryPtr params = addNoLoginParams(caller);
    auto r = request(baseUrl_ + "/refund_request/receive.json", QKPaymentFlag::refundOrder, false);
    for (const char* key : {"user_id", "access_token", "device_id", "mac", "device_id_sign", "order_no", "reason",
             "bank_card_number", "bank_name"})
        if (given(params, key)) r->setPostValue(Value(textOf(params, key)), key);
    send(r);
}

void QKPaymentApi::getPaymentParamsV2(const DictionaryPtr& params)
{
    const bool service = given(params, "_quilla_mobile_url");
    const PayMethod method = payMethodFor(params, true);
    auto r = request(orderServiceBase(params) + (service ? "/pay" : "/pay.json"), method.flag, false);
    if (method.flag == QKPaymentFlag::weixinParams) {
        const std::string address = GetIPAddress();
        r->setPostValue(Value(address.empty() ? "error" : address), "additional_info");
    }
    r->setPostValue(Value(textOf(params, "order_no")), "order_no");
    r->setPostValue(Value(method.sent), "pay_method");
    r->setPostValue(Value(textOf(params, "user_id")), "user_id");
    r->setPostValue(Value(textOf(params, "access_token")), "access_token");
    r->setPostValue(Value(method.clientPayType), "client_pay_type");
    send(r);
}

void QKPaymentApi::getPaymentParams(const DictionaryPtr& caller)
{
    const DictionaryPtr params = addNoLoginParams(caller);
    const PayMethod method = payMethodFor(params, false);
    auto r = request(baseUrl_ + "/orders/pay", method.flag, false);
    r->setPostValue(Value(textOf(params, "order_no")), "order_no");
    r->setPostValue(Value(method.sent), "pay_method");
    if (given(params, "login_token")) r->setPostValue(Value(textOf(params, "login_token")), "login_token");
    r->setPostValue(Value(textOf(params, "source")), "source");
    r->setPostValue(Value(platform::md5Hex(textOf(params, "order_no") + "|" + method.sent + "|"
                        + textOf(params, "login_token") + "|" + textOf(params, "user_id"))),
        "sign");
    for (const char* key : {"user_id", "access_token", "device_id", "mac", "device_id_sign"})
        if (given(params, key)) r->setPostValue(Value(textOf(params, key)), key);
    r->setPostValue(Value(method.clientPayType), "client_pay_type");
    send(r);
}

void QKPaymentApi::getPayResult(const DictionaryPtr& params)
{
    send(request(baseUrl_ + "/orders/get_client_pay_result_desc?value=" + q(params, "value")
            + "&order_no=" + q(params, "order_no"),
        QKPaymentFlag::payResult, true));
}

void QKPaymentApi::uploadPayResult(const DictionaryPtr& params)
{
    auto r = request(baseUrl_ + "/orders/receive_pay_info.json", QKPaymentFlag::uploadPayResult, false);
    if (params)
        for (const auto& [key, value] : *params)
            r->setPostValue(Value(value.stringValue()), key);
    send(r);
}

void QKPaymentApi::getPayMethodByDealId(const DictionaryPtr& params)
{
    auto r = request(wrapperUrlForRequestMethodGet(baseUrl_ + "/orders/v6/get_paymethod_by_dealid", params),
        QKPaymentFlag::payMethodByDealId, false);
    r->setRequestMethod("POST");
    r->setAllowCompressedResponse(true);
    r->setServiceData(params ? Value(params) : Value());
    send(r);
}

void QKPaymentApi::getPaymentSuits(const DictionaryPtr& params)
{
    std::string url = baseUrl_ + "/channel-zhigou-api/get-packages.json?deal_id=" + q(params, "deal_id");
    if (given(params, "product_id") && given(params, "select_type"))
        url += "&product_id=" + q(params, "product_id") + "&select_type=" + q(params, "select_type");
    send(request(url, QKPaymentFlag::paymentSuits, true));
}

void QKPaymentApi::getValidCoupons(const DictionaryPtr& params)
{
    std::string url = baseUrl_ + "/coupons-api/get-valid-coupons.json?user_id=" + q(params, "userId")
        + "&product_id=" + q(params, "productId") + "&mac=" + q(params, "mac") + "&client_sign=" + q(params, "clientSign")
        + "&page_no=" + q(params, "pageNum") + "&page_size=" + q(params, "pageSize")
        + "&select_type=" + q(params, "selectType");
    for (const auto& [key, name] : {std::pair {"totalPrice", "&total_price="}, std::pair {"mobile", "&mobile="},
             std::pair {"device_id", "&device_id="}, std::pair {"hasZhi", "&has_zhi="}})
        if (given(params, key)) url += name + q(params, key);
    send(request(url, QKPaymentFlag::validCoupons, true));
}

void QKPaymentApi::getCouponCode(const DictionaryPtr& params)
{
    std::string url = baseUrl_ + "/activity/check?user_id=" + q(params, "user_id") + "&device_id="
        + q(params, "device_id") + "&qcode=" + q(params, "qcode") + "&product_id=" + q(params, "product_id");
    for (const auto& [key, name] : {std::pair {"total_price", "&total_price="},
             std::pair {"selectType", "&select_type="}, std::pair {"mobile", "&mobile="},
             std::pair {"hasZhi", "&has_zhi="}})
        if (given(params, key)) url += name + q(params, key);
    send(request(url, QKPaymentFlag::couponCode, true));
}

void QKPaymentApi::getCouponIntro(const DictionaryPtr& params)
{
    send(request(baseUrl_ + "/activity/check?user_id=" + q(params, "user_id") + "&device_id="
            + q(params, "device_id") + "&qcode=" + q(params, "qcode") + "&product_id=" + q(params, "product_id"),
        QKPaymentFlag::couponIntro, true));
}

void QKPaymentApi::startWalletWebGateway(const Value& reply)
{
    const auto vo = QKPaymentParamResultVo::fromJson(reply);
    // Without its key the payment cannot be signed: it ends as a refused one.
    if (!vo->md5Key || vo->md5Key->empty()) return dispatch(QKPaymentFlag::walletWebParams,
        refused(reply, QKPaymentFlag::walletWebParams));
    const auto x = [](const std::optional<std::string>& text) { return platform::xmlEscape(text.value_or("")); };
    const std::string data = "<direct_trade_create_req><subject>" + x(vo->subject) + "</subject><out_trade_no>"
        + x(vo->outTradeNo) + "</out_trade_no><total_fee>" + x(vo->totalFee) + "</total_fee><seller_account_name>"
        + x(vo->sellerAccountName) + "</seller_account_name><cashier_cade></cashier_cade><call_back_url>"
        + x(vo->callBackUrl) + "</call_back_url><notify_url>" + x(vo->notifyUrl)
        + "</notify_url></direct_trade_create_req>";
    const std::string requestId = platform::DateFormatter("yyyyMMddHHmmss").stringFromDate(platform::Date::now());
    const std::string partner = vo->partner.value_or("");
    const std::string sign = platform::md5Hex("format=xml&partner=" + partner + "&req_data=" + data + "&req_id="
        + requestId + "&sec_id=MD5&service=alipay.wap.trade.create.direct&v=2.0" + *vo->md5Key);
    auto r = request(walletWebGatewayUrl(), QKPaymentFlag::walletWebGateway, false);
    const std::pair<const char*, std::string> form[] = {{"format", "xml"}, {"partner", partner}, {"req_data", data},
        {"req_id", requestId}, {"sec_id", "MD5"}, {"service", "alipay.wap.trade.create.direct"}, {"v", "2.0"},
        {"sign", sign}};
    for (const auto& [key, value] : form)
        r->setPostValue(Value(value), key);
    // Each payment carries its own key and call-back, so an overlapping one cannot swap them.
    r->setServiceData(Value::dictionary(
        {{"md5Key", Value(*vo->md5Key)}, {"callBackUrl", Value(vo->callBackUrl.value_or(""))}}));
    send(r);
}

Value QKPaymentApi::finishWalletWebGateway(const QKASIFormDataRequestPtr& ended) const
{
    const std::string text = ended->responseString();
    std::string partner, token;
    std::optional<std::string> detail;
    for (const std::string& piece : platform::split(text, "&")) {
        if (piece.size() < 9) continue;
        if (platform::hasPrefix(piece, "partner")) {
            partner = piece.substr(8);
        } else if (platform::hasPrefix(piece, "sign")) {
            continue;
        } else if (platform::hasPrefix(piece, "res_data")) {
            token = between(piece, "%3Crequest_token%3E", "%3C%2Frequest_token%3E").value_or(token);
        } else if (platform::hasPrefix(piece, "res_error")) {
            detail = between(piece, "%3Cdetail%3E", "%3C%2Fdetail%3E").value_or("");
        }
    }
    const auto flag = Value(QKPaymentFlag::walletWebParams);
    if (detail || token.empty()) {
        const std::string decoded = detail ? platform::percentDecode(*detail).value_or(*detail) : std::string();
        return Value::dictionary({{"successful", Value("-1")},
            {"item", Value::dictionary({{"error_msg", Value(decoded)}})}, {"methodFlag", flag}});
    }
    const Value carried = ended->serviceData();
    const std::string key = carried["md5Key"].stringValue();
    const std::string callBack = carried["callBackUrl"].stringValue();
    const std::string authorisation
        = "<auth_and_execute_req><request_token>" + token + "</request_token></auth_and_execute_req>";
    const std::string sign = platform::md5Hex("format=xml&partner=" + partner + "&req_data=" + authorisation
        + "&sec_id=MD5&service=alipay.wap.auth.authAndExecute&v=2.0" + key);
    const std::string address = walletWebGatewayUrl()
        + platform::percentEncode("?req_data=" + authorisation
            + "&service=alipay.wap.auth.authAndExecute&sec_id=MD5&partner=" + partner + "&sign=" + sign
            + "&format=xml&v=2.0");
    auto result = platform::makeDictionary(
        {{"successful", Value("1")}, {"item", Value(address)}, {"methodFlag", flag}});
    if (!callBack.empty()) {
        result->setObject("callBackUrl", Value(callBack));
        result->setObject("location", Value(""));
    }
    return Value(result);
}

void QKPaymentApi::dispatch(std::int32_t flag, const Value& result)
{
    auto delegate = std::dynamic_pointer_cast<QKPaymentApiDelegate>(this->delegate());
    if (!delegate) return;
    switch (flag) {
    case QKPaymentFlag::historyDealOrder:
    case QKPaymentFlag::orders:
    case QKPaymentFlag::ordersV6:
        return delegate->getOrdersFinish(result);
    case QKPaymentFlag::createOrder:
        return delegate->createOrderFinish(result);
    case QKPaymentFlag::orderDetail:
        return delegate->getOrderDetailFinish(result);
    case QKPaymentFlag::couponCode:
        return delegate->getCouponCodeFinish(result);
    case QKPaymentFlag::couponIntro:
        return delegate->getCouponIntroFinish(result);
    case QKPaymentFlag::walletParams:
    case QKPaymentFlag::unionPayParams:
    case QKPaymentFlag::walletWebParams:
    case QKPaymentFlag::walletWebGateway:
    case QKPaymentFlag::tenpayParams:
    case QKPaymentFlag::weixinParams:
        return delegate->getPaymentParamsFinish(result);
    case QKPaymentFlag::deleteOrder:
        return delegate->deleteOrderFinish(result);
    case QKPaymentFlag::refundOrder:
        return delegate->refundOrderFinish(result);
    case QKPaymentFlag::payResult:
        return delegate->getPayResultFinish(result);
    case QKPaymentFlag::paymentSuits:
        return delegate->getPaymentSuitsFinish(result);
    case QKPaymentFlag::validCoupons:
        return delegate->getValidCouponsFinish(result);
    case QKPaymentFlag::setOrderUsed:
        return delegate->setOrderUsedFinish(result);
    case QKPaymentFlag::deleteOrderV55:
        return delegate->deleteOrderV55Finish(result);
    case QKPaymentFlag::uploadPayResult:
        return delegate->uploadPayResultFinish(result);
    case QKPaymentFlag::payMethodByDealId:
        return delegate->getPayMethodByDealIdFinish(result);
    default:
        return;
    }
}

void QKPaymentApi::requestFinished(const QKASIFormDataRequestPtr& ended)
{
    if (!ended) return;
    if (!isHttpStatusOk(ended)) {
        platform::DownloadCache::shared().removeCachedDataForURL(ended->url());
        QKNetworkWrapper::requestFinished(ended);
        tellNetworkError(ended);
        return;
    }
    // Keep this alive through the delegate's calls, which may let go of the API.
    auto self = sharedAs<QKPaymentApi>();
    QKNetworkWrapper::requestFinished(ended);
    if (!delegate()) return;
    const std::int32_t flag = ended->serviceMethodFlag();
    if (flag == QKPaymentFlag::walletWebGateway) return dispatch(flag, finishWalletWebGateway(ended));
    const Value reply = decodeReply(ended->responseString());
    const Value served = ended->serviceData();
    const auto storeRaw = [&] { QKURLCache::sharedCache()->storeData(ended->responseData(), ended->url()); };
    const auto dict = [](std::initializer_list<std::pair<std::string, Value>> entries) {
        return Value::dictionary(entries);
    };
    switch (flag) {
    case QKPaymentFlag::historyDealOrder:
    case QKPaymentFlag::orders: {
        const char* pageKey = flag == QKPaymentFlag::orders ? "pageNum" : "page_no";
        if (served[pageKey].intValue() == 1) storeRaw();
        const Value items = orderList(QKOrderVo::ordersFromJson(reply));
        if (flag == QKPaymentFlag::orders) return dispatch(flag, dict({{"items", items}}));
        return dispatch(flag, hasData(reply) ? dict({{"items", items}}) : dict({{"error", reply}}));
    }
    case QKPaymentFlag::createOrder: {
        const auto order = QKOrderVo::fromCreateJson(reply);
        order->ret = member(reply, "successful").intValue();
        if (order->ret == 0) order->msg = QKPaymentJson::text(reply, "error_msg");
        auto v6 = std::make_shared<QKOrderV6Vo>();
        v6->orderNo = Value(order->orderNo);
        v6->url = Value(order->url);
        v6->siteOrderNO = Value(order->siteOrderNO);
        v6->total = Value(order->total);
        auto result = platform::makeDictionary({{"item", Value(order)}, {"item2", Value(v6)}});
        if (const Value successful = member(reply, "successful"); !successful.isNil())
            result->setObject("successful", successful);
        if (const Value message = member(reply, "error_msg"); !message.isNil())
            result->setObject("errorMessage", message);
        return dispatch(flag, Value(result));
    }
    case QKPaymentFlag::ordersV6: {
        const Value data = member(reply, "data");
        if (served["page"].intValue() == 1 && !data.isNil()) {
            if (data.count() > 0)
                storeRaw();
            else
                QKURLCache::sharedCache()->removeURL(ended->url(), true);
        }
        const Value hasNext = member(reply, "hasNext");
        return dispatch(flag, dict({{"items", v6List(data)}, {"hasNext", hasNext.isNil() ? Value(0) : hasNext}}));
    }
    case QKPaymentFlag::orderDetail:
        if (hasData(reply)) storeRaw();
        return dispatch(flag, detailResult(reply));
    case QKPaymentFlag::couponCode:
        return dispatch(flag, dict({{"item", Value(QKPaymentCashCouponVo::fromJson(reply))}}));
    case QKPaymentFlag::couponIntro: {
        const Value text = member(reply, "result");
        return dispatch(flag, text.isNil() ? Value(platform::makeDictionary()) : dict({{"result", text}}));
    }
    case QKPaymentFlag::walletParams:
    case QKPaymentFlag::unionPayParams:
    case QKPaymentFlag::tenpayParams:
    case QKPaymentFlag::walletWebParams: {
        if (QKPaymentJson::text(reply, "successful") != "1") return dispatch(flag, refused(reply, flag));
        if (flag == QKPaymentFlag::walletWebParams) return startWalletWebGateway(reply);
        const Value record = flag == QKPaymentFlag::unionPayParams ? Value(QKUnionPayVo::fromJson(reply))
                                                                   : Value(QKPaymentParamResultVo::fromJson(reply));
        return dispatch(flag, dict({{"successful", Value("1")}, {"item", record}, {"methodFlag", Value(flag)}}));
    }
    case QKPaymentFlag::weixinParams:
        return dispatch(flag,
            dict({{"successful", Value(QKPaymentJson::text(reply, "successful") == "1" ? "1" : "-1")},
                {"item", reply}, {"methodFlag", Value(flag)}}));
    case QKPaymentFlag::deleteOrder: {
        if (QKPaymentJson::text(reply, "successful") == "1") return dispatch(flag, dict({{"successful", Value("yes")}}));
        auto result = platform::makeDictionary({{"successful", Value("no")}});
        if (const Value code = member(reply, "error_code"); !code.isNil()) {
            result->setObject("error_code", code);
            if (const Value message = member(reply, "error_msg"); !message.isNil())
                result->setObject("error_msg", message);
        }
        return dispatch(flag, Value(result));
    }
    case QKPaymentFlag::paymentSuits: {
        auto list = platform::makeArray();
        for (const auto& suit : QKPaymentSuitsVo::listFromJson(reply))
            list->addObject(Value(suit));
        return dispatch(flag, dict({{"suits", Value(list)}}));
    }
    case QKPaymentFlag::validCoupons: {
        auto list = platform::makeArray();
        for (const auto& coupon : QKPaymentCashCouponVo::listFromJson(member(reply, "coupons")))
            list->addObject(Value(coupon));
        auto result = platform::makeDictionary({{"items", Value(list)}});
        if (const Value select = member(reply, "select_type"); !select.isNil())
            result->setObject("select_type", select);
        return dispatch(flag, Value(result));
    }
    case QKPaymentFlag::setOrderUsed:
    case QKPaymentFlag::deleteOrderV55:
        return dispatch(flag, reply.count() > 0 ? dict({{"items", reply}}) : Value());
    case QKPaymentFlag::refundOrder:
    case QKPaymentFlag::payResult:
    case QKPaymentFlag::uploadPayResult:
    case QKPaymentFlag::payMethodByDealId:
        return dispatch(flag, reply);
    default:
        return;
    }
}
