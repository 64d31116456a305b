/*
 * Turns the web page's pay calls into runs of one order model that the command owns for its whole
 * life. The three pay handlers differ only in the channel constant they hand to pay(), which
 * parses the page's argument, stores the result on the model, and starts the channel only if that
 * result is marked successful. The two query handlers use no instance state and answer before they
 * return.
 */
#include "models/KestoCore/KestoCore/H5Command/KestoH5PayCommand.h"

#include "framework/Core/QKAdditions.h"
#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentCreateOrderModel.h"
#include "platform/sdk/ChatApp.h"

using namespace platform;

std::shared_ptr<KestoH5PayCommand> KestoH5PayCommand::make(const std::shared_ptr<ScriptBridge>& bridge)
{
    return std::make_shared<KestoH5PayCommand>(bridge);
}

KestoH5PayCommand::KestoH5PayCommand(const std::shared_ptr<ScriptBridge>& bridge)
    : KestoH5BaseCommand(bridge)
    , orderModel_(KestoPaymentCreateOrderModel::make())
{
}

// Each lambda receives the live command as a reference of its own type, so none of them captures a
// pointer to it. The names are the contract with the page.
void KestoH5PayCommand::registerHandler()
{
    registerOwnHandler<KestoH5PayCommand>(
        "ali_pay", [](KestoH5PayCommand& self, const auto& data, ResponseCallback reply) {
            self.callAlixPay(data, reply);
        });
    registerOwnHandler<KestoH5PayCommand>(
        "weixin_pay", [](KestoH5PayCommand& self, const auto& data, ResponseCallback reply) {
            self.callWexinPay(data, reply);
        });
    registerOwnHandler<KestoH5PayCommand>(
        "union_pay", [](KestoH5PayCommand& self, const auto& data, ResponseCallback reply) {
            self.callUnionpay(data, reply);
        });
    registerOwnHandler<KestoH5PayCommand>("get_pay_message",
        [](KestoH5PayCommand&, const auto& data, ResponseCallback reply) { getSupportPay(data, reply); });
    registerOwnHandler<KestoH5PayCommand>(
        "get_pay_isok", [](KestoH5PayCommand&, const auto& data, ResponseCallback reply) {
            isPayClientInstalled(data, reply);
        });
}

void KestoH5PayCommand::callAlixPay(const std::optional<std::string>& data, ResponseCallback reply)
{
    pay(data, KestoPaymentPayMethodAlixPay, std::move(reply));
}

void KestoH5PayCommand::callWexinPay(const std::optional<std::string>& data, ResponseCallback reply)
{
    pay(data, KestoPaymentPayMethodWeixin, std::move(reply));
}

void KestoH5PayCommand::callUnionpay(const std::optional<std::string>& data, ResponseCallback reply)
{
    pay(data, KestoPaymentPayMethodUnionPay, std::move(reply));
}

// Shared path of the three channels. The model keeps one pay-finish record, so a second pay on the
// same screen replaces the record of the first.
void KestoH5PayCommand::pay(const std::optional<std::string>& data, int payMethod, ResponseCallback reply)
{
    // A page may call without a callback; the no-op lets every path below call reply unchecked.
    if (!reply) reply = [](const Value&) {};
    const Value argument = KestoUtil::jsonDict(data.value_or(""));
    orderModel_->setPayFinishBVO(
        KestoPaymentPayFinishBVO::convertPaymentPayFinishBVOWith(argument, payMethod));
    // An argument that does not convert to a successful record is answered here, before any
    // payment app is involved.
    if (!orderModel_->payFinishBVO()->successful) {
        reply(Value(payFail));
        return;
    }
    // Both lambdas hold their own copy of reply, because the app reports after pay() has returned.
    // The failure detail is dropped, so the page cannot tell a cancel from an error.
    auto success = [reply] { reply(Value(paySuccess)); };
    auto failure = [reply](const auto&) { reply(Value(payFail)); };
    switch (payMethod) {
    case KestoPaymentPayMethodAlixPay:
        orderModel_->simpleAlixPay(success, failure);
        break;
    case KestoPaymentPayMethodWeixin:
        orderModel_->weixinPay(success, failure);
        break;
    default:
        orderModel_->upPay(success, failure);
        break;
    }
}

void KestoH5PayCommand::getSupportPay(const std::optional<std::string>&, ResponseCallback reply)
{
    // With no header or no version, "ver" is sent as an empty text instead of being left out.
    const auto header = KestoDataModelSingleton::sharedInstance().getHeaderVo();
    const Value message = Value::dictionary({
        {"platform_type", Value("iphone")},
        {"product_type", Value("quilla")},
        {"ver", Value(header && header->appVersion ? *header->appVersion : std::string())},
        {"pay_type", Value("alipayapp,weixinapp12,unionpayapp")},
    });
    // The answer is a text holding JSON, not an object, so the page has to parse it.
    if (reply) reply(Value(JSONString(message)));
}

void KestoH5PayCommand::isPayClientInstalled(const std::optional<std::string>& data, ResponseCallback reply)
{
    // An absent or non-text "pay_type" leaves this empty, which equals none of the names below and
    // so ends in "false". The match is exact: "weixinapp" without the 12 is also "false".
    const auto type = KestoUtil::jsonDict(data.value_or(""))["pay_type"].optionalString();
    bool installed = false;
    if (type == "weixinapp12")
        installed = ChatApp::shared().isInstalled();
    else if (type == "alipayapp" || type == "unionpayapp")
        installed = true;
    // "pay_isok" carries the text "true" or "false", not a JSON boolean.
    if (reply)
        reply(Value(JSONString(Value::dictionary({{"pay_isok", Value(installed ? "true" : "false")}}))));
}
