/*
 * Takes a purchase from price to payment: it places the order, fetches the payment record and
 * hands it to one of three payment roads. createOrder runs on into pay, which fills payFinishBVO_;
 * simpleAlixPay, weixinPay and upPay read that record, so they come after pay has answered. A road
 * parks the caller's two blocks in the model until succeed or fail uses one and drops both.
 * Returns that arrive as notifications name no model, so a shared weak slot marks the one that
 * started a road last. wrapperItems shows the same product, count and receiver as rows.
 */
#include "models/KestoCore/KestoCore/Payment/KestoPaymentCreateOrderModel.h"

#include <cstdlib>

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoAddressListVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoInfoPlistVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoAddressManageService.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoPaymentService.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentCreateOrderFinishBVO.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentReturns.h"
#include "models/KestoCore/KestoCore/Payment/Model/KestoPaymentCreateOrderItems.h"
#include "models/KestoCore/KestoCore/Payment/Model/KestoPaymentProductVo.h"
#include "platform/foundation/Decimal.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Singleton.h"
#include "platform/foundation/Text.h"
#include "platform/sdk/ChatApp.h"
#include "platform/sdk/WalletPay.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

namespace {

// The road started last and not yet answered, of any model.
struct WaitingPayment {
    // Weak, so a payment left unanswered does not keep its model alive; once the model is gone,
    // lock() gives null and nobody counts as waiting.
    std::weak_ptr<KestoPaymentCreateOrderModel> model;
};

// Hands out the slot itself: assigning to the result moves the wait from one model to another.
std::weak_ptr<KestoPaymentCreateOrderModel>& waitingModel()
{
    return Singleton<WaitingPayment>::shared().model;
}

// Squeezes the text into 32 unsigned bits: absent, negative or non-numeric text gives 0, and
// anything too large gives the maximum. "-5" becomes 0, "4294967296" becomes 4294967295.
std::uint32_t integerTimeStamp(const std::optional<std::string>& text)
{
    if (!text) return 0;
    const long long value = std::strtoll(text->c_str(), nullptr, 10);
    if (value < 0) return 0;
    if (value > 0xFFFFFFFFLL) return 0xFFFFFFFFu;
    return static_cast<std::uint32_t>(value);
}

} // namespace

// The observers need a shared pointer to the model, which does not exist yet inside a constructor,
// so the wiring is done here after make_shared.
std::shared_ptr<KestoPaymentCreateOrderModel> KestoPaymentCreateOrderModel::make()
{
    auto model = std::make_shared<KestoPaymentCreateOrderModel>();
    model->paymentService_ = KestoPaymentService::make();
    model->addressManageService_ = KestoAddressManageService::make();
    KestoPaymentReturns::listenToWeixinResponses();
    // Strong captures would let the notification center keep the model alive, and the destructor
    // that removes the observers would never run.
    std::weak_ptr<KestoPaymentCreateOrderModel> weak = model;
    auto& center = NotificationCenter::defaultCenter();
    center.addObserver(model, QKVAppWeixinDidResponseNotification, nullptr, [weak](const Notification& n) {
        if (auto self = weak.lock()) self->onWeixinPayResp(n);
    });
    center.addObserver(model, KestoAlipayDidFinishNotification, nullptr, [weak](const Notification& n) {
        if (auto self = weak.lock()) self->alipayCallBackNotify(n);
    });
    return model;
}

KestoPaymentCreateOrderModel::~KestoPaymentCreateOrderModel()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    // An alert still on screen may be tapped later; without a delegate that tap no longer reaches
    // this model.
    if (installAlert_) installAlert_->setDelegate({});
}

// road_ tells that this model has a payment open, the slot that no other model has started one
// since. If A starts and then B, A still has its road_ but the slot names B, so A answers false.
bool KestoPaymentCreateOrderModel::isWaitingForReturn() const
{
    return road_ != Road::None && waitingModel().lock().get() == this;
}

// Each live model observes both notifications; this test lets only the last starter react, and
// only to the kind of payment it started.
bool KestoPaymentCreateOrderModel::takesReturnOf(Road road) const
{
    return road_ == road && isWaitingForReturn();
}

// Call this before handing over to the payment app, so that an answer given at once already finds
// the blocks and the road in place.
void KestoPaymentCreateOrderModel::startRoad(Road road, SuccessBlock success, FailureBlock failure)
{
    paySuccessBlock_ = std::move(success);
    payFailBlock_ = std::move(failure);
    road_ = road;
    waitingModel() = std::static_pointer_cast<KestoPaymentCreateOrderModel>(shared_from_this());
}

// Clears the state first and calls the block last, from a local. The block may then start another
// payment or release the model, as no member is touched after it.
void KestoPaymentCreateOrderModel::succeed()
{
    auto success = std::move(paySuccessBlock_);
    // A moved-from std::function may hold anything, so it is emptied by hand; checkAlipayResult
    // relies on empty blocks to recognise a payment already answered.
    paySuccessBlock_ = nullptr;
    payFailBlock_ = nullptr;
    // Has to precede the change of road_: with Road::None the test is false and the slot would go
    // on naming this model. A slot taken by another model since is left alone.
    if (isWaitingForReturn()) waitingModel().reset();
    road_ = Road::None;
    if (success) success();
}

// Same order of steps as succeed, with the message wrapped in an error. It also serves the install
// alert, where road_ is already None and the slot is therefore not touched.
void KestoPaymentCreateOrderModel::fail(const std::string& message)
{
    auto failure = std::move(payFailBlock_);
    paySuccessBlock_ = nullptr;
    payFailBlock_ = nullptr;
    if (isWaitingForReturn()) waitingModel().reset();
    road_ = Road::None;
    if (!failure) return;
    auto error = std::make_shared<QKErrorDescription>();
    error->setErrorMessage(message);
    failure(error);
}

namespace {
// For refusals before startRoad: it uses the caller's block directly and leaves the stored blocks
// and road_ alone, so a payment already waiting is not disturbed.
void failNow(const KestoPaymentCreateOrderModel::FailureBlock& failure)
{
    if (!failure) return;
    auto error = std::make_shared<QKErrorDescription>();
    error->setErrorMessage(std::string("支付失败"));
    failure(error);
}
} // namespace

void KestoPaymentCreateOrderModel::simpleAlixPay(SuccessBlock success, FailureBlock failure)
{
    // A record without the wallet's part could never reach the wallet: the caller hears
    // of it at once rather than waiting for ever.
    if (!payFinishBVO_ || !payFinishBVO_->successful || !payFinishBVO_->alixPayBVO) {
        failNow(failure);
        return;
    }
    const auto& alix = *payFinishBVO_->alixPayBVO;
    // Trimmed only to find out whether there is any text; an order string of mere spaces counts as
    // missing.
    const std::string given = alix.orderStr ? trimWhitespaceAndNewlines(*alix.orderStr) : std::string();
    // An empty record (no "payment_info" in the reply) has no order to build.
    if (given.empty() && alix.isEmpty()) {
        failNow(failure);
        return;
    }
    startRoad(Road::AlixPay, std::move(success), std::move(failure));
    // A ready order string wins and is sent exactly as received, outer spaces included; otherwise
    // alixStr() builds one from the record's fields.
    const std::string order = given.empty() ? alix.alixStr() : *alix.orderStr;
    const auto& info = KestoDataModelSingleton::sharedInstance().infoPlistVo();
    const std::string scheme = info && info->alixpay ? *info->alixpay : std::string();
    std::weak_ptr<KestoPaymentCreateOrderModel> weak
        = std::static_pointer_cast<KestoPaymentCreateOrderModel>(shared_from_this());
    // The result can come through this block or through the notification. Whichever is first sets
    // road_ to None, so the second is dropped. The block belongs to this model, so the shared slot
    // need not be asked.
    WalletPay::defaultService().payOrder(order, scheme, [weak](const Value& result) {
        if (auto self = weak.lock(); self && self->road_ == Road::AlixPay) self->checkAlipayResult(result);
    });
}

// Both ways back from the wallet end here. Status 9000 succeeds whatever the memo says; 6001 gives
// the fixed text even with a memo; any other status with the memo " x " fails with "x", and with a
// blank memo gives the fixed text.
void KestoPaymentCreateOrderModel::checkAlipayResult(const Value& result)
{
    if (!paySuccessBlock_ && !payFailBlock_) return;
    const auto memo = result["memo"].optionalString();
    const std::string trimmed = memo ? trimWhitespaceAndNewlines(*memo) : std::string();
    const int status = result["resultStatus"].intValue();
    if (status == 9000) {
        succeed();
        return;
    }
    if (status == 6001 || trimmed.empty()) {
        fail("支付失败");
        return;
    }
    fail(trimmed);
}

void KestoPaymentCreateOrderModel::alipayCallBackNotify(const Notification& notification)
{
    if (!takesReturnOf(Road::AlixPay)) return;
    checkAlipayResult(notification.userInfo);
}

void KestoPaymentCreateOrderModel::weixinPay(SuccessBlock success, FailureBlock failure)
{
    // Without a prepayid there is nothing to pay for, so the caller is told before the chat app is
    // even looked for.
    if (!payFinishBVO_ || !payFinishBVO_->successful || !payFinishBVO_->weixinBVO
        || payFinishBVO_->weixinBVO->prepayid.value_or("").empty()) {
        failNow(failure);
        return;
    }
    auto& chat = ChatApp::shared();
    if (!chat.isInstalled()) {
        // Only the alert's answer is waited for; no return is.
        paySuccessBlock_ = nullptr;
        payFailBlock_ = std::move(failure);
        // With no road open, a Weixin response arriving meanwhile is not taken for this attempt;
        // the tap on the alert ends it through fail.
        road_ = Road::None;
        installAlert_ = AlertView::make(std::nullopt, std::string("您还没有安装微信，是否立即下载？"),
            std::static_pointer_cast<KestoPaymentCreateOrderModel>(shared_from_this()), std::string("取消"),
            {"立即下载"});
        installAlert_->setTag(KestoPaymentWeixinInstallAlertTag);
        installAlert_->show();
        return;
    }
    startRoad(Road::Weixin, std::move(success), std::move(failure));
    const auto& weixin = *payFinishBVO_->weixinBVO;
    ChatApp::PayRequest request;
    request.partnerId = weixin.partnerid.value_or("");
    request.prepayId = weixin.prepayid.value_or("");
    request.nonceStr = weixin.noncestr.value_or("");
    request.timeStamp = integerTimeStamp(weixin.timestamp);
    request.package = weixin.package.value_or("");
    request.sign = weixin.sign.value_or("");
    // The blocks were moved into the model by startRoad, so a refused request must end through
    // fail, which also frees the road and the slot; failNow with the local block would no longer
    // do.
    if (!chat.sendPayRequest(request)) fail("支付失败");
}

void KestoPaymentCreateOrderModel::onWeixinPayResp(const Notification& notification)
{
    auto response = notification.userInfo["resp"].objectAs<ChatApp::PayResponse>();
    // A notification without a pay response, or one meant for another model, leaves the road open
    // and the blocks in place.
    if (!response || !takesReturnOf(Road::Weixin)) return;
    if (response->errCode == 0) {
        succeed();
        return;
    }
    fail(response->errStr.empty() ? std::string("微信支付失败") : response->errStr);
}

void KestoPaymentCreateOrderModel::alertViewClickedButtonAtIndex(AlertView& alert, int buttonIndex)
{
    // Either button ends the attempt as failed, also when the download is chosen. The caller's
    // block runs before the app may be left for the install address.
    fail("支付失败");
    if (alert.tag() == KestoPaymentWeixinInstallAlertTag && buttonIndex == 1)
        Application::sharedApplication().openURL(ChatApp::shared().installURL());
}

void KestoPaymentCreateOrderModel::upPay(SuccessBlock success, FailureBlock failure)
{
    // The transaction text "tn" is all this road needs from the record; absent and empty are
    // treated alike.
    if (!payFinishBVO_ || !payFinishBVO_->successful || !payFinishBVO_->unipayBVO
        || payFinishBVO_->unipayBVO->tn.value_or("").empty()) {
        failNow(failure);
        return;
    }
    startRoad(Road::UnionPay, std::move(success), std::move(failure));
    auto navigation = KestoForwardSingleton::sharedInstance().navigationController();
    // Passed on as a weak pointer, so the payment page does not own the model and a result for a
    // vanished model is lost without harm.
    std::weak_ptr<BankCardPayDelegate> delegate
        = std::static_pointer_cast<KestoPaymentCreateOrderModel>(shared_from_this());
    if (!BankCardPay::startPay(payFinishBVO_->unipayBVO->tn.value_or(""), "00", navigation, delegate))
        fail("支付失败");
}

void KestoPaymentCreateOrderModel::UPPayPluginResult(const std::string& result)
{
    // Checking road_ is enough here: startPay was given this very model as delegate, so the result
    // needs no shared slot to find its owner. A second result finds Road::None and is ignored.
    if (road_ != Road::UnionPay) return;
    // Lower case makes "Success" and "SUCCESS" the same; a text outside the three known ones
    // counts as a failure.
    const std::string text = asciiLowercase(result);
    if (text == "success") {
        succeed();
        return;
    }
    if (text == "fail")
        fail(" 支付失败! ");
    else if (text == "cancel")
        fail("你已取消了本次订单的支付!");
    else
        fail("支付失败");
}

// --- the order

namespace {

// Absent or unreadable amounts count as zero, so the price sums below need no checks of their own.
// Decimal keeps them free of binary rounding.
Decimal decimalOf(const std::optional<std::string>& text)
{
    return Decimal::fromStringOrZero(text.value_or(""));
}

// Keeps absent apart from empty: absent becomes a null Value, not "".
Value optionalText(const std::optional<std::string>& text)
{
    return text ? Value(*text) : Value();
}

} // namespace

// No value means free delivery: postType is 0, or noFree lists provinces and the receiver's is not
// among them. An empty noFree charges everywhere. A returned text can still be empty, which
// decimalOf reads as zero.
std::optional<std::string> KestoPaymentCreateOrderModel::getPostage() const
{
    if (!productVo_ || productVo_->postType == 0) return std::nullopt;
    const std::string noFree = productVo_->noFree.value_or("");
    if (!noFree.empty()) {
        // Exact pieces: " 330000" is not "330000".
        bool listed = false;
        std::size_t start = 0;
        while (start <= noFree.size()) {
            // After the last comma find gives npos, which min brings down to the length; otherwise
            // end + 1 would wrap to 0 and the loop would never end. "330000,110000" yields 0 to 6
            // and 7 to 13, then start is 14 and the loop stops.
            const std::size_t end = std::min(noFree.find(',', start), noFree.size());
            // Without a receiver or a province id no piece can match, so a product with a list has
            // no postage until an address is known.
            if (receiver_ && receiver_->provinceId
                && noFree.compare(start, end - start, *receiver_->provinceId) == 0
                && receiver_->provinceId->size() == end - start)
                listed = true;
            start = end + 1;
        }
        if (!listed) return std::nullopt;
    }
    // The first piece costs firstPostPrice and each further one addPostPrice: 1000 and 500 with a
    // count of 3 give 1000 + 500 * 2 = 2000.
    if (productCount_ > 1)
        return (
            decimalOf(productVo_->firstPostPrice) + decimalOf(productVo_->addPostPrice) * (productCount_ - 1))
            .stringValue();
    return productVo_->firstPostPrice.value_or("");
}

// Postage is added once, since getPostage already covers the count: price 2500, count 3 and
// postage 2000 give 9500. Without a product the result is zero.
std::string KestoPaymentCreateOrderModel::totalPrice() const
{
    Decimal total = decimalOf(productVo_ ? productVo_->price : std::nullopt) * productCount_;
    if (const auto postage = getPostage()) total = total + decimalOf(postage);
    return total.stringValue();
}

std::string KestoPaymentCreateOrderModel::totalScore() const
{
    return (decimalOf(productVo_ ? productVo_->score : std::nullopt) * productCount_).stringValue();
}

// All six keys are present even without a header or user, then with empty texts; a failed encoding
// gives an empty object, so the field is never blank.
std::string KestoPaymentCreateOrderModel::getUGCJSONString() const
{
    const auto header = KestoDataModelSingleton::sharedInstance().getHeaderVo();
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    const auto text = [](const std::optional<std::string>& value) { return Value(value.value_or("")); };
    const Value info = Value::dictionary({{"source", text(header ? header->appName : std::nullopt)},
        {"platform", text(header ? header->platform : std::nullopt)},
        {"version", text(header ? header->appVersion : std::nullopt)},
        {"channelId", text(header ? header->partner : std::nullopt)},
        {"deviceId", text(header ? header->macAddress : std::nullopt)},
        {"userId", text(user ? user->userId : std::nullopt)}});
    return jsonEncode(info).value_or("{}");
}

// A refused order goes to completion as {"errorMessage"}, not to failure, which hears only the
// service's errors. Callers must therefore look into the completion's value. The first parameter
// is not used.
void KestoPaymentCreateOrderModel::createOrder(const Value&, Completion completion, FailureBlock failure)
{
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    const auto& product = productVo_;
    auto form = makeDictionary();
    // Absent values leave their key out of the form instead of sending an empty one.
    const auto put = [&form](const char* key, const std::optional<std::string>& value) {
        if (value) form->setObject(key, Value(*value));
    };
    put("user_id", user ? user->userId : std::nullopt);
    put("access_token", user ? user->token : std::nullopt);
    put("seller_id", product ? product->sellerId : std::nullopt);
    put("trade_code", product ? product->tradeCode : std::nullopt);
    // The amount already includes the postage; "postage" below states that share again, as "0"
    // when delivery is free.
    put("amount", totalPrice());
    put("pay_channel", payChannel_);
    put("product_id", product ? product->productId : std::nullopt);
    put("sku_num", product ? product->skuNum : std::nullopt);
    if (product && product->price) put("cur_price", decimalOf(product->price).stringValue());
    put("count", std::to_string(productCount_));
    put("postage", getPostage().value_or("0"));
    put("receiver_name", receiver_ ? receiver_->receiverName : std::nullopt);
    put("address_id", receiver_ ? receiver_->idStr : std::nullopt);
    put("receiver_address", receiver_ ? receiver_->address : std::nullopt);
    put("score", totalScore());
    put("product_name", product ? product->title : std::nullopt);
    put("client_info", getUGCJSONString());
    // The model owns the service that gets these blocks, so they hold it weakly; an answer after
    // the model's end is dropped without calling anyone.
    std::weak_ptr<KestoPaymentCreateOrderModel> weak = weakAs<KestoPaymentCreateOrderModel>();
    paymentService_->createOrder(
        form,
        [weak, completion, failure](const Value& answer) {
            auto self = weak.lock();
            if (!self) return;
            self->orderFinishBVO_ = answer["orderFinishBVO"].objectAs<KestoPaymentCreateOrderFinishBVO>();
            const auto& record = self->orderFinishBVO_;
            if (record && record->successful) {
                // The new order number leads straight into the second request, which takes over
                // both blocks, so the caller hears nothing until pay has answered.
                self->pay(
                    Value::dictionary({{"order_id", optionalText(record->orderNo)}}), completion, failure);
                return;
            }
            // A missing record is treated as a refusal with the general server message.
            if (completion)
                completion(Value::dictionary({{"errorMessage",
                    Value(record && record->errorMessage ? *record->errorMessage
                                                         : std::string("服务器错误"))}}));
        },
        [weak, failure](const QKErrorDescriptionPtr& error) {
            if (weak.lock() && failure) failure(error);
        });
}

void KestoPaymentCreateOrderModel::pay(const Value& params, Completion completion, FailureBlock failure)
{
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    // Works on a copy, so the caller's dictionary stays unchanged. The keys set below replace any
    // of the same name in params.
    auto form = params.isDictionary() ? std::make_shared<Dictionary>(*params.dictionary()) : makeDictionary();
    form->setObject("user_id", optionalText(user ? user->userId : std::nullopt));
    form->setObject("access_token", optionalText(user ? user->token : std::nullopt));
    form->setObject("pay_platform", Value("app"));
    form->setObject("pay_channel", Value(payChannel_));
    form->setObject("additional_info", Value(GetIPAddress()));
    std::weak_ptr<KestoPaymentCreateOrderModel> weak = weakAs<KestoPaymentCreateOrderModel>();
    paymentService_->pay(
        form,
        [weak, completion](const Value& answer) {
            auto self = weak.lock();
            if (!self) return;
            // Stored before completion runs, and even without one, so that the completion can
            // start a payment road at once.
            self->payFinishBVO_ = answer["payFinishBVO"].objectAs<KestoPaymentPayFinishBVO>();
            const auto& record = self->payFinishBVO_;
            if (!completion) return;
            // A null Value stands for success; a dictionary with "errorMessage" means the payment
            // record was refused or missing.
            if (record && record->successful)
                completion(Value());
            else
                completion(Value::dictionary({{"errorMessage",
                    Value(record && record->errorMessage ? *record->errorMessage
                                                         : std::string("服务器错误"))}}));
        },
        [weak, failure](const QKErrorDescriptionPtr& error) {
            if (weak.lock() && failure) failure(error);
        });
}

void KestoPaymentCreateOrderModel::getReceivers(const Value&, Completion completion, FailureBlock failure)
{
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    // The model owns the address service, which holds the request and these blocks.
    std::weak_ptr<KestoPaymentCreateOrderModel> weak
        = std::static_pointer_cast<KestoPaymentCreateOrderModel>(shared_from_this());
    addressManageService_->getAddressList(
        makeDictionary({{"user_id", optionalText(user ? user->userId : std::nullopt)},
            {"access_token", optionalText(user ? user->token : std::nullopt)}, {"default", Value("1")}}),
        [weak, completion](const Value& answer) {
            auto self = weak.lock();
            if (!self) return;
            // An answer clears the earlier error even when the list is empty, so wrapperItems then
            // offers to set an address instead of showing the error.
            self->getAddressError_ = false;
            self->receivers_.clear();
            if (const Array* list = answer["items"].array())
                for (const auto& entry : *list)
                    if (auto address = entry.objectAs<KestoAddressListVo>())
                        self->receivers_.push_back(address);
            // Chosen before completion, which can then rebuild the rows with the new receiver_.
            self->wrapperDefaultReceiver();
            if (completion) completion(answer);
        },
        [weak, failure](const QKErrorDescriptionPtr& error) {
            auto self = weak.lock();
            if (!self) return;
            self->getAddressError_ = true;
            auto& rows = self->items();
            // Only the row that invites to set an address is exchanged, in its place. If an
            // address is shown, no such row exists and the list stays as it is.
            auto found = std::find_if(rows.begin(), rows.end(), [](const std::shared_ptr<Object>& row) {
                return std::dynamic_pointer_cast<KestoPaymentCreateOrderReceiverSetItem>(row) != nullptr;
            });
            if (found != rows.end()) *found = std::make_shared<KestoPaymentCreateOrderReceiverErrorItem>();
            if (failure) failure(error);
        });
}

// The first address with a default flag wins, otherwise the first of all: flags 0, 1, 1 pick the
// second, flags 0, 0 the first. An empty list keeps the receiver chosen earlier.
void KestoPaymentCreateOrderModel::wrapperDefaultReceiver()
{
    if (receivers_.empty()) return;
    for (const auto& address : receivers_)
        if (address->isDefault != 0) {
            receiver_ = address;
            return;
        }
    receiver_ = receivers_.front();
}

// Rebuilds all rows from the current state, so it has to run again after the product, count or
// receiver changes; the rows are snapshots and do not follow by themselves.
void KestoPaymentCreateOrderModel::wrapperItems()
{
    auto& rows = items();
    rows.clear();
    auto deal = std::make_shared<KestoPaymentCreateOrderDealItem>();
    deal->productVo = productVo_;
    rows.push_back(deal);
    auto count = std::make_shared<KestoPaymentCreateOrderDealCountItem>();
    count->text = std::to_string(productCount_);
    count->productCount = productCount_;
    // Without a product the limit is 0.
    count->limitCount = productVo_ ? productVo_->maxBuyLimit : 0;
    rows.push_back(count);
    auto title = std::make_shared<KestoPaymentCreateOrderReceiverTitleItem>();
    title->editButtonEnabled = receiver_ != nullptr;
    rows.push_back(title);
    const auto receiverRow = [&rows](const char* label, std::optional<std::string> text) {
        auto row = std::make_shared<KestoPaymentCreateOrderReceiverItem>();
        row->title = std::string(label);
        row->text = std::move(text);
        rows.push_back(row);
    };
    // An address at hand outranks a failed request: the error row appears only when there is no
    // receiver to show.
    if (receiver_) {
        const auto& a = *receiver_;
        receiverRow("收货人：", a.receiverName);
        // The parts are joined without separators, and a missing one simply drops out.
        receiverRow("收货地址：",
            a.provinceName.value_or("") + a.cityName.value_or("") + a.countyName.value_or("")
                + a.address.value_or(""));
        receiverRow("手机号：", a.mobile);
        rows.push_back(std::make_shared<KestoPaymentCreateOrderReceiverBottomItem>());
    } else if (getAddressError_) {
        rows.push_back(std::make_shared<KestoPaymentCreateOrderReceiverErrorItem>());
    } else {
        rows.push_back(std::make_shared<KestoPaymentCreateOrderReceiverSetItem>());
    }
    auto payTitle = std::make_shared<KestoPaymentCreateOrderTitleItem>();
    payTitle->text = std::string("支付及配送方式");
    payTitle->bgColor = Color::fromRGB(0xF9F9F9);
    rows.push_back(payTitle);
    // Postage can depend on the receiver's province, so there is no delivery row before an address
    // is known.
    if (receiver_) {
        auto carriage = std::make_shared<KestoPaymentCreateOrderCarriageItem>();
        const auto postage = getPostage();
        if (productVo_ && productVo_->postType != 0 && postage) {
            // The postage text becomes a whole number for the formatter, and an empty text counts
            // as zero.
            carriage->text
                = stringWithFormat("%@元", Value(FenToYuanFormat(decimalOf(postage).integerValue())));
            carriage->postFree = false;
        } else {
            carriage->text = std::string("包邮");
            carriage->postFree = true;
        }
        rows.push_back(carriage);
    }
    auto note = std::make_shared<KestoPaymentCreateOrderCarriageDescriptionItem>();
    note->text = std::string(
        "由于参与兑换的人数较多，工作人员会在兑换成功后的15-20个工作日内将礼品发出兑换成功后，可在个人中心-"
        "我的礼品中根据快递单号查看订单配送情况");
    // Without a receiver the delivery row above is missing, and the note gets a top value of 5
    // instead.
    note->top = receiver_ ? 0 : 5;
    rows.push_back(note);
    auto methodTitle = std::make_shared<KestoPaymentCreateOrderTitleItem>();
    methodTitle->text = std::string("选择支付方式");
    rows.push_back(methodTitle);
    // Only describes the method on screen; payChannel_, which the requests send, is not set here.
    auto method = std::make_shared<KestoPaymentCreateOrderPayMethodItem>();
    method->title = std::string("支付宝");
    method->subTitle = std::string("支付宝，知托付");
    method->imageUrl = std::string("bundle://v6_payment_alix_icon@2x.png");
    rows.push_back(method);
}
