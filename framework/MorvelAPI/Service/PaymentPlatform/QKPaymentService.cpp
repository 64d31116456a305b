#include "framework/MorvelAPI/Service/PaymentPlatform/QKPaymentService.h"

#include "framework/MorvelAPI/HistoricalLegacy/Payment/QKPaymentApi.h"
#include "framework/MorvelAPI/HistoricalLegacy/Payment/vo/QKPaymentParamResultVo.h"
#include "framework/MorvelAPI/HistoricalLegacy/Payment/vo/QKPaymentJson.h"

using platform::Value;

std::shared_ptr<QKPaymentCashCouponVo> QKPaymentService::convertJsonToPaymentCashCouponVo(const Value& json)
{
    return QKPaymentCashCouponVo::fromJson(json, false);
}

Value QKPaymentService::convertMyCouponJsonToPaymentCashCouponVo(const Value& json)
{
    auto list = platform::makeArray();
    for (const auto& coupon : QKPaymentCashCouponVo::listFromJson(json, false))
        list->addObject(Value(coupon));
    return Value(list);
}

void QKPaymentService::getCouponsOfDeal(const platform::DictionaryPtr& params, Completion completion, Failure failure)
{
    auto request = QKASIFormDataRequest::requestWithURL(
        wrapperUrlForRequestMethodGet(QKPaymentApi::defaultBaseUrl() + "/coupons-api/get-valid-coupons.json", params));
    request->setRequestMethod(QKRequestMethodGet);
    request->setAllowCompressedResponse(true);
    sendForJson<QKPaymentService>(request, std::move(completion), std::move(failure),
        [](QKPaymentService&, const Value& reply, const QKASIFormDataRequestPtr&) {
            auto result = platform::makeDictionary(
                {{"items", convertMyCouponJsonToPaymentCashCouponVo(QKPaymentJson::member(reply, "coupons"))}});
            if (const Value select = QKPaymentJson::member(reply, "select_type"); !select.isNil())
                result->setObject("select_type", select);
            return Value(result);
        });
}

void QKPaymentService::post(
    const char* path, const platform::DictionaryPtr& fields, Completion completion, Failure failure)
{
    auto request = QKASIFormDataRequest::requestWithURL(QKPaymentApi::defaultBaseUrl() + path);
    request->setRequestMethod(QKRequestMethodPost);
    request->setAllowCompressedResponse(true);
    wrapperPostRequest(fields, request);
    sendForJson<QKPaymentService>(request, std::move(completion), std::move(failure));
}

void QKPaymentService::createOrder(const platform::DictionaryPtr& params, Completion completion, Failure failure)
{
    auto fields = platform::makeDictionary();
    Value info;
    if (params)
        for (const auto& [key, value] : *params) {
            if (key == "clientInfo")
                info = value;
            else
                fields->setObject(key, value);
        }
    fields->setObject("client_info", Value(QKPaymentApi::clientInfoV2(info)));
    post("/create.json", fields, std::move(completion), std::move(failure));
}

void QKPaymentService::orderPay(const platform::DictionaryPtr& params, Completion completion, Failure failure)
{
    post("/pay.json", params, std::move(completion), std::move(failure));
}
