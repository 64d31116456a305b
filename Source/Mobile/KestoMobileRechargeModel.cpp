/*
 * Turns service replies into face values, offers, an order and wallet parameters, and keeps the
 * list of recharged numbers. The deal service answers through lambdas, while the payment API
 * answers through the delegate methods, which call the blocks stored by createOrder or orderPay.
 * The purchase steps depend on each other: createOrderFinish stores the orderVo that orderPay
 * sends, and getPaymentParamsFinish stores the paymentParamResultVo without which simpleAlixPay
 * does nothing. The history lives in the shared data singleton, not in the model, and is read,
 * changed and written back as a whole.
 */
#include "Source/Mobile/KestoMobileRechargeModel.h"

#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "framework/MorvelAPI/HistoricalLegacy/Payment/vo/QKOrderV6Vo.h"
#include "framework/MorvelAPI/HistoricalLegacy/Payment/vo/QKPaymentParamResultVo.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKHostSettings.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoCurrentCity.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoInfoPlistVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "platform/foundation/Decimal.h"
#include "platform/foundation/Text.h"
#include "platform/sdk/WalletPay.h"

using platform::Value;

namespace {

// Without a message the error carries no text, which lets a listener tell a silent failure from
// one with something to show.
QKErrorDescriptionPtr errorWith(const std::optional<std::string>& message)
{
    auto error = std::make_shared<QKErrorDescription>();
    error->setErrorMessage(message);
    return error;
}

// The reply's text under the key, "" when it has none.
std::string textIn(const Value& reply, const char* key)
{
    // A reply that is no dictionary reads like one without the key, so callers need no check of
    // their own.
    const Value value = reply.isDictionary() ? reply[key] : Value();
    // Numbers count as text, so a "successful" of 1 is accepted like "1".
    return value.isString() || value.isNumber() ? value.stringValue() : std::string();
}

// Calling an empty std::function throws, so both overloads skip a block that was not given.
void call(const KestoMobileRechargeModel::Done& block)
{
    if (block) block();
}

void call(const KestoMobileRechargeModel::Fail& block, const QKErrorDescriptionPtr& error)
{
    if (block) block(error);
}

} // namespace

std::shared_ptr<KestoMobileRechargeModel> KestoMobileRechargeModel::make()
{
    auto model = std::make_shared<KestoMobileRechargeModel>();
    // Done here and not in the constructor, because no shared pointer to the model exists until
    // construction is over. A model created directly has no delegate and so does not hear the
    // payment replies.
    model->paymentApi->setDelegate(model);
    return model;
}

KestoMobileRechargeModel::KestoMobileRechargeModel()
    : dealService(std::make_shared<KestoDealService>())
    , paymentApi(QKPaymentApi::make())
{
}

std::vector<std::shared_ptr<KestoFaceValueVo>> KestoMobileRechargeModel::faceValues() const
{
    std::vector<std::shared_ptr<KestoFaceValueVo>> values;
    // Items of another type are skipped, so an index into the result need not be an index into
    // items().
    for (const auto& item : items())
        if (auto value = std::dynamic_pointer_cast<KestoFaceValueVo>(item)) values.push_back(value);
    return values;
}

std::string KestoMobileRechargeModel::orderServiceBase()
{
    std::string host = QKHost(QKHostKey::OrderServiceHost);
    // A host ending in one or more slashes still gives a single one before "orders"; "h//" becomes
    // "h/orders".
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    return host + "/orders";
}

void KestoMobileRechargeModel::loadItems(const platform::Dictionary&, Completion completion, Failure failure)
{
    auto weak = weakAs<KestoMobileRechargeModel>();
    dealService->getMobileRechargeDeals(
        nullptr,
        [weak, completion](const Value& reply) {
            // The items are stored before the completion runs, so it can read faceValues() at
            // once. If the model is gone, the completion is still called.
            if (auto self = weak.lock()) self->wrapperItems(reply);
            if (completion) completion(nullptr);
        },
        [failure](const QKErrorDescriptionPtr& error) {
            if (failure) failure(error);
        });
}

void KestoMobileRechargeModel::wrapperItems(const Value& reply)
{
    // Anything but a list leaves the current items as they are.
    if (!reply.isArray()) return;
    std::vector<std::shared_ptr<platform::Object>> values;
    for (const Value& element : *reply.array())
        if (element.isDictionary())
            // A face value whose price reads as absent (mangled, out of range) is none: its
            // button would offer "0元".
            if (auto face = KestoFaceValueVo::fromJson(element); face->price) values.push_back(std::move(face));
    // A list without one usable entry does not replace the items either, so a bad reply cannot
    // empty a filled screen.
    if (!values.empty()) setItems(std::move(values));
}

void KestoMobileRechargeModel::loadDealDetail(const platform::DictionaryPtr& params, Reply completion, Fail failure)
{
    auto weak = weakAs<KestoMobileRechargeModel>();
    dealService->getMobileRechargeDetail(
        params,
        [weak, completion](const Value& reply) {
            // Stored first, so the completion finds the offer in detialDic. The current choice in
            // rechargeVo->detailVo is not set here.
            if (auto self = weak.lock()) self->wrapperDetail(reply);
            if (completion) completion(reply);
        },
        [weak, failure](const QKErrorDescriptionPtr& error) {
            // Cleared before the failure is told: a handler that looks at the choice no longer
            // sees an offer from an earlier request.
            if (auto self = weak.lock()) self->rechargeVo->detailVo = nullptr;
            call(failure, error);
        });
}

void KestoMobileRechargeModel::wrapperDetail(const Value& reply)
{
    if (reply.isDictionary() && reply.count() > 0) {
        auto offer = KestoFaceValueDetailVo::fromJson(reply);
        // The key is the price named in the reply, or "" if it names none. A later offer with the
        // same price replaces the earlier one.
        detialDic[offer->price.value_or("")] = offer;
        return;
    }
    // An empty or unusable reply means no offer for the chosen face value, so the entry of an
    // earlier reply must not stay.
    if (const auto& face = rechargeVo->faceVo; face && face->price) detialDic.erase(*face->price);
}

// Works without a user, an offer or parameters; the fields concerned are then "" or count as zero.
// The total is in fen: a curPrice of 9.995 gives 999.5, cut to 999, and two items cost 1998, not
// 1999.
platform::DictionaryPtr KestoMobileRechargeModel::createOrderParams(const platform::DictionaryPtr& params) const
{
    const auto& data = KestoDataModelSingleton::sharedInstance();
    const auto& user = data.user();
    const auto& offer = rechargeVo->detailVo;
    const int count = params ? params->objectForKey("buyCount").intValue() : 0;
    // Whole fen of one item, the fraction of a fen dropped before the count applies.
    const platform::Decimal each
        = (platform::Decimal::fromStringOrZero(offer && offer->curPrice ? *offer->curPrice : "") * 100).integerPart();
    const std::string mac = data.macAddress().value_or("");
    auto form = platform::makeDictionary({
        {"user_id", Value(user ? user->userId.value_or("") : "")},
        {"access_token", Value(user ? user->token.value_or("") : "")},
        {"product_id", Value(offer ? offer->dealId.value_or("") : "")},
        {"count", Value(std::to_string(count))},
        {"total_price", Value((each * count).stringValue())},
        {"mobile", Value(params ? params->objectForKey("mobile").stringValue() : "")},
        {"device_id", Value(mac)},
        {"mac", Value(mac)},
        {"partner", Value(data.partner().value_or(""))},
        {"cityId", Value(KestoCurrentCityId().value_or(""))},
        {"orderFrom", Value("5")},
        {"currVer", Value(data.currentVersion().value_or(""))},
        {"support_type", Value("")},
        {"select_type", Value("")},
        {"pay_method", Value("1")},
        {"shopId", Value("")},
    });
    // Unlike the other fields, which are sent empty, this key is left out when the offer has none.
    if (offer && offer->skuNum) form->setObject("skuNum", Value(*offer->skuNum));
    // Tells the payment API where to send the request; it is not among the fields that reach the
    // server.
    form->setObject("_quilla_mobile_url", Value(orderServiceBase()));
    return form;
}

void KestoMobileRechargeModel::createOrder(const platform::DictionaryPtr& params, Done completion, Fail failure)
{
    // Both blocks are in place before the request starts, since the delegate methods look them up
    // when the answer comes.
    createOrderSuccessBlock = std::move(completion);
    createOrderFailBlock = std::move(failure);
    paymentApi->createOrderV2(createOrderParams(params));
}

void KestoMobileRechargeModel::createOrderFinish(const Value& result)
{
    // Assigned before the outcome is checked, so a refused order replaces the earlier orderVo too.
    orderVo = result["item2"].objectAs<QKOrderV6Vo>();
    if (textIn(result, "successful") == "1") return call(createOrderSuccessBlock);
    const std::string message = textIn(result, "errorMessage");
    call(createOrderFailBlock, errorWith(message.empty() ? "系统内部错误" : message));
}

void KestoMobileRechargeModel::orderPay(Done completion, Fail failure)
{
    getPayParamsSuccessBlock = std::move(completion);
    getPayParamsFailBlock = std::move(failure);
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    paymentApi->getPaymentParamsV2(platform::makeDictionary({
        {"order_no", orderVo ? orderVo->orderNo : Value()},
        {"pay_method", Value(1)},
        {"access_token", Value(user ? user->token.value_or("") : "")},
        {"user_id", Value(user ? user->userId.value_or("") : "")},
        {"_quilla_mobile_url", Value(orderServiceBase())},
    }));
}

void KestoMobileRechargeModel::getPaymentParamsFinish(const Value& result)
{
    if (textIn(result, "successful") == "1") {
        // Only a reply flagged as wallet parameters replaces the stored ones; success is reported
        // either way.
        if (result["methodFlag"].intValue() == QKPaymentFlag::walletParams)
            paymentParamResultVo = result["item"].objectAs<QKPaymentParamResultVo>();
        return call(getPayParamsSuccessBlock);
    }
    // The refusal text sits inside "item" here, while createOrderFinish reads it from the top
    // level.
    const std::string message = textIn(result["item"], "error_msg");
    call(getPayParamsFailBlock, errorWith(message.empty() ? "下单失败" : message));
}

void KestoMobileRechargeModel::didNetworkError(const platform::DictionaryPtr& info)
{
    // The request is the only hint at which step failed; without it neither failure block can be
    // chosen.
    const auto request = info ? info->objectForKey("request").objectAs<QKASIFormDataRequest>() : nullptr;
    if (!request) return;
    const auto error = dealService->getErrorDescription(request);
    if (request->serviceMethodFlag() == QKPaymentFlag::createOrder) call(createOrderFailBlock, error);
    if (request->serviceMethodFlag() == QKPaymentFlag::walletParams) call(getPayParamsFailBlock, error);
}

void KestoMobileRechargeModel::simpleAlixPay(Done success, Fail failure)
{
    // Neither block is called in this case, and the model does not start waiting.
    if (!paymentParamResultVo) return;
    paySuccessBlock = std::move(success);
    payFailBlock = std::move(failure);
    // Set before the wallet is called, so that an answer arriving during the call is not ignored.
    waitingForReturn_ = true;
    const auto& info = KestoDataModelSingleton::sharedInstance().infoPlistVo();
    const std::string scheme = info && info->alixpay ? *info->alixpay : std::string();
    auto weak = weakAs<KestoMobileRechargeModel>();
    platform::WalletPay::defaultService().payOrder(paymentParamResultVo->alixStr(), scheme, [weak](const Value& r) {
        auto self = weak.lock();
        // The result can come through this callback or through takeWalletReturn. Whichever is
        // first clears the flag, and the other then does nothing, so one payment is not reported
        // twice.
        if (!self || !self->waitingForReturn_) return;
        self->waitingForReturn_ = false;
        const std::string memo = platform::trimWhitespaceAndNewlines(textIn(r, "memo"));
        if (r["resultStatus"].intValue() == 9000) return call(self->paySuccessBlock);
        // A memo of blanks only is treated as no message at all.
        call(self->payFailBlock, errorWith(memo.empty() ? std::nullopt : std::optional<std::string>(memo)));
    });
}

bool KestoMobileRechargeModel::takeWalletReturn()
{
    if (!waitingForReturn_) return false;
    waitingForReturn_ = false;
    return true;
}

KestoRechargeHistory KestoMobileRechargeModel::history()
{
    KestoRechargeHistory entries;
    const Value& stored = KestoDataModelSingleton::sharedInstance().rechargePhones();
    if (stored.isArray())
        for (const Value& entry : *stored.array())
            if (auto vo = entry.objectAs<KestoMobileRechargeHistoryVo>()) entries.push_back(vo);
    return entries;
}

void KestoMobileRechargeModel::setHistory(const KestoRechargeHistory& entries)
{
    auto list = platform::makeArray();
    for (const auto& entry : entries)
        list->addObject(Value(entry));
    auto& data = KestoDataModelSingleton::sharedInstance();
    // The list must be set before archive(), which would otherwise save the old one.
    data.setRechargePhones(Value(list));
    data.archive();
}

// The vector is a copy but its records are shared, so the caller's entries change too.
KestoRechargeHistory KestoMobileRechargeModel::updatedHistory(
    KestoRechargeHistory entries, const KestoMobileRechargeVo& choice)
{
    std::shared_ptr<KestoMobileRechargeHistoryVo> same;
    for (const auto& entry : entries) {
        entry->rechargeNick = std::string();
        // A choice without a phone matches nothing; otherwise it would equal an entry whose phone
        // is absent.
        if (choice.phone && entry->rechargPhone == choice.phone) same = entry;
    }
    if (same) {
        // Only the count changes; the operator stored with the first order stays. A count that
        // cannot be read is taken as 0 and becomes 1.
        same->rechargeTimes = std::to_string(same->times() + 1);
    } else {
        auto added = std::make_shared<KestoMobileRechargeHistoryVo>();
        added->rechargPhone = choice.phone;
        added->rechargeNick = choice.nick;
        added->rechargeTimes = "1";
        added->rechargeOpertor = choice.detailVo ? choice.detailVo->operatorr : std::nullopt;
        // Put in front so that the stable sort keeps it ahead of older entries that also have a
        // count of 1.
        entries.insert(entries.begin(), added);
    }
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a->times() > b->times(); });
    // The cut comes after the sort, so it takes the lowest counts. If twenty entries all have 2 or
    // more, the new one is itself dropped.
    if (entries.size() > 20) entries.resize(20);
    return entries;
}

void KestoMobileRechargeModel::updateHistory() const { setHistory(updatedHistory(history(), *rechargeVo)); }
