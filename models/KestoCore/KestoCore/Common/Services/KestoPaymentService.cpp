#include "models/KestoCore/KestoCore/Common/Services/KestoPaymentService.h"

#include "framework/Core/QKAdditions.h"
#include "framework/Network/QKHostSettings.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoOrderBVO.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentCreateOrderFinishBVO.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentPayFinishBVO.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Text.h"

using namespace platform;

namespace {

// The wrapper hands a 2xx body that is no JSON on as an empty dictionary; only the body
// itself tells that apart from a reply of "{}".
bool bodyIsJsonObject(const QKASIFormDataRequestPtr& request)
{
    if (!request) return false;
    return jsonDecode(trimWhitespaceAndNewlines(request->responseString())).isDictionary();
}

QKErrorDescriptionPtr refusal(const Value& reply)
{
    auto error = std::make_shared<QKErrorDescription>();
    error->setErrorCode(reply["ret"].intValue());
    error->setErrorMessage(reply["msg"].optionalString());
    // The reply itself marks the record as the service's answer, not a lost request.
    error->setUserInfo(reply);
    return error;
}

// "ret" that reads as an integer other than 0 (absent or null reads as 0).
bool refused(const Value& reply)
{
    const Value ret = reply["ret"];
    return !ret.isNilOrNull() && ret.intValue() != 0;
}

} // namespace

std::optional<std::string> KestoPaymentService::refusalMessage(const QKErrorDescriptionPtr& error)
{
    if (!error || !error->userInfo().isDictionary() || !refused(error->userInfo())) return std::nullopt;
    const auto& message = error->errorMessage();
    if (!message || message->empty()) return std::nullopt;
    return message;
}

void KestoPaymentService::createOrder(const DictionaryPtr& params, Completion completion, Failure failure)
{
    request(
        "/orders/credits/create", true, params, Answer::create, std::move(completion), std::move(failure));
}

void KestoPaymentService::pay(const DictionaryPtr& params, Completion completion, Failure failure)
{
    request("/orders/credits/pay", true, params, Answer::pay, std::move(completion), std::move(failure));
}

void KestoPaymentService::getOrderList(const DictionaryPtr& params, Completion completion, Failure failure)
{
    request("/orders/credits/query", false, params, Answer::list, std::move(completion), std::move(failure));
}

void KestoPaymentService::getOrderDetail(const DictionaryPtr& params, Completion completion, Failure failure)
{
    request(
        "/orders/credits/detail", false, params, Answer::detail, std::move(completion), std::move(failure));
}

void KestoPaymentService::cancelOrder(const DictionaryPtr& params, Completion completion, Failure failure)
{
    request("/orders/credits/cancel", true, params, Answer::whole, std::move(completion), std::move(failure));
}

void KestoPaymentService::deleteOrder(const DictionaryPtr& params, Completion completion, Failure failure)
{
    request("/orders/credits/delete", true, params, Answer::whole, std::move(completion), std::move(failure));
}

void KestoPaymentService::confirmOrder(const DictionaryPtr& params, Completion completion, Failure failure)
{
    request(
        "/orders/credits/confirm", true, params, Answer::whole, std::move(completion), std::move(failure));
}

void KestoPaymentService::request(const std::string& path, bool post, const DictionaryPtr& params,
    Answer answer, Completion completion, Failure failure)
{
    auto sent = params ? std::make_shared<Dictionary>(*params) : std::make_shared<Dictionary>();
    const std::string url = QKHost(QKHostKey::OrderServiceHost) + path;
    // Query values are escaped as components by the wrapper's builder.
    auto request
        = QKASIFormDataRequest::requestWithURL(post ? url : wrapperUrlForRequestMethodGet(url, sent));
    request->setDelegate(requestDelegate());
    request->setAllowCompressedResponse(true);
    request->setRequestMethod(post ? QKRequestMethodPost : QKRequestMethodGet);
    if (post) wrapperPostRequest(sent, request);
    const std::string channel = objectForKey(Value(sent), "pay_channel").stringValue();
    const int payMethod = channel == "weixin" ? KestoPaymentPayMethodWeixin : KestoPaymentPayMethodAlixPay;
    auto fail = std::make_shared<Failure>(std::move(failure));
    sendForJson<KestoPaymentService>(
        request,
        [answer, payMethod, fail, completion = std::move(completion)](const Value& marked) {
            // Create, pay and detail read a body that is no JSON as an empty reply (a refusal
            // "服务器错误", or no order); list, cancel, delete and confirm fail on it.
            const bool notJson = marked["notJson"].boolValue();
            if (notJson && (answer == Answer::list || answer == Answer::whole)) {
                if (*fail) (*fail)(marked["error"].objectAs<QKErrorDescription>());
                return;
            }
            const Value reply = notJson ? Value(makeDictionary()) : marked["reply"];
            switch (answer) {
            case Answer::create:
                if (completion)
                    completion(Value::dictionary({{"orderFinishBVO",
                        Value(KestoPaymentCreateOrderFinishBVO::convertCreateOrderFinishBVOWith(reply))}}));
                return;
            case Answer::pay:
                if (completion)
                    completion(Value::dictionary({{"payFinishBVO",
                        Value(KestoPaymentPayFinishBVO::convertPaymentPayFinishBVOWith(reply, payMethod))}}));
                return;
            case Answer::detail: {
                const Value data = reply["data"];
                if (!completion) return;
                if (data.isDictionary() && data.dictionary()->count() > 0)
                    completion(
                        Value::dictionary({{"items", Value(KestoOrderBVO::wrapperOrderDetail(data))}}));
                else
                    completion(Value());
                return;
            }
            case Answer::list: {
                if (refused(reply)) {
                    if (*fail) (*fail)(refusal(reply));
                    return;
                }
                auto result = makeDictionary();
                const Value data = reply["data"];
                auto orders = makeArray();
                for (auto& order : KestoOrderBVO::wrapperOrderBVOList(data))
                    orders->addObject(Value(std::move(order)));
                result->setObject("items", Value(orders));
                const Value pages = reply["pageCount"];
                if (!pages.isNilOrNull()) result->setObject("pageCount", pages);
                if (completion) completion(Value(result));
                return;
            }
            case Answer::whole:
                if (refused(reply)) {
                    if (*fail) (*fail)(refusal(reply));
                    return;
                }
                if (completion) completion(reply);
                return;
            }
        },
        [fail](const QKErrorDescriptionPtr& error) {
            if (*fail) (*fail)(error);
        },
        [](KestoPaymentService& self, const Value& json, const QKASIFormDataRequestPtr& ended) {
            if (!bodyIsJsonObject(ended))
                return Value::dictionary(
                    {{"notJson", Value(true)}, {"error", Value(self.getErrorDescription(ended))}});
            return Value::dictionary({{"reply", json}});
        });
}
