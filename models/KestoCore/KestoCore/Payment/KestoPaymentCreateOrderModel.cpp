#include "models/KestoCore/KestoCore/Payment/KestoPaymentCreateOrderModel.h"

#include <cstdlib>

#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoInfoPlistVo.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentReturns.h"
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
    std::weak_ptr<KestoPaymentCreateOrderModel> model;
};

std::weak_ptr<KestoPaymentCreateOrderModel>& waitingModel()
{
    return Singleton<WaitingPayment>::shared().model;
}

std::uint32_t integerTimeStamp(const std::optional<std::string>& text)
{
    if (!text) return 0;
    const long long value = std::strtoll(text->c_str(), nullptr, 10);
    if (value < 0) return 0;
    if (value > 0xFFFFFFFFLL) return 0xFFFFFFFFu;
    return static_cast<std::uint32_t>(value);
}

} // namespace

std::shared_ptr<KestoPaymentCreateOrderModel> KestoPaymentCreateOrderModel::make()
{
    auto model = std::make_shared<KestoPaymentCreateOrderModel>();
    KestoPaymentReturns::listenToWeixinResponses();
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
    if (installAlert_) installAlert_->setDelegate({});
}

bool KestoPaymentCreateOrderModel::isWaitingForReturn() const
{
    return road_ != Road::None && waitingModel().lock().get() == this;
}

bool KestoPaymentCreateOrderModel::takesReturnOf(Road road) const
{
    return road_ == road && isWaitingForReturn();
}

void KestoPaymentCreateOrderModel::startRoad(Road road, SuccessBlock success, FailureBlock failure)
{
    paySuccessBlock_ = std::move(success);
    payFailBlock_ = std::move(failure);
    road_ = road;
    waitingModel() = std::static_pointer_cast<KestoPaymentCreateOrderModel>(shared_from_this());
}

void KestoPaymentCreateOrderModel::succeed()
{
    auto success = std::move(paySuccessBlock_);
    paySuccessBlock_ = nullptr;
    payFailBlock_ = nullptr;
    if (isWaitingForReturn()) waitingModel().reset();
    road_ = Road::None;
    if (success) success();
}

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
    startRoad(Road::AlixPay, std::move(success), std::move(failure));
    const auto& alix = *payFinishBVO_->alixPayBVO;
    const std::string given = alix.orderStr ? trimWhitespaceAndNewlines(*alix.orderStr) : std::string();
    const std::string order = given.empty() ? alix.alixStr() : *alix.orderStr;
    const auto& info = KestoDataModelSingleton::sharedInstance().infoPlistVo();
    const std::string scheme = info && info->alixpay ? *info->alixpay : std::string();
    std::weak_ptr<KestoPaymentCreateOrderModel> weak
        = std::static_pointer_cast<KestoPaymentCreateOrderModel>(shared_from_this());
    WalletPay::defaultService().payOrder(order, scheme, [weak](const Value& result) {
        if (auto self = weak.lock(); self && self->road_ == Road::AlixPay) self->checkAlipayResult(result);
    });
}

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
    if (!payFinishBVO_ || !payFinishBVO_->successful || !payFinishBVO_->weixinBVO) {
        failNow(failure);
        return;
    }
    auto& chat = ChatApp::shared();
    if (!chat.isInstalled()) {
        // Only the alert's answer is waited for; no return is.
        paySuccessBlock_ = nullptr;
        payFailBlock_ = std::move(failure);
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
    if (!chat.sendPayRequest(request)) fail("支付失败");
}

void KestoPaymentCreateOrderModel::onWeixinPayResp(const Notification& notification)
{
    auto response = notification.userInfo["resp"].objectAs<ChatApp::PayResponse>();
    if (!response || !takesReturnOf(Road::Weixin)) return;
    if (response->errCode == 0) {
        succeed();
        return;
    }
    fail(response->errStr.empty() ? std::string("微信支付失败") : response->errStr);
}

void KestoPaymentCreateOrderModel::alertViewClickedButtonAtIndex(AlertView& alert, int buttonIndex)
{
    fail("支付失败");
    if (alert.tag() == KestoPaymentWeixinInstallAlertTag && buttonIndex == 1)
        Application::sharedApplication().openURL(ChatApp::shared().installURL());
}

void KestoPaymentCreateOrderModel::upPay(SuccessBlock success, FailureBlock failure)
{
    if (!payFinishBVO_ || !payFinishBVO_->successful || !payFinishBVO_->unipayBVO) {
        failNow(failure);
        return;
    }
    startRoad(Road::UnionPay, std::move(success), std::move(failure));
    auto navigation = KestoForwardSingleton::sharedInstance().navigationController();
    std::weak_ptr<BankCardPayDelegate> delegate
        = std::static_pointer_cast<KestoPaymentCreateOrderModel>(shared_from_this());
    if (!BankCardPay::startPay(payFinishBVO_->unipayBVO->tn.value_or(""), "00", navigation, delegate))
        fail("支付失败");
}

void KestoPaymentCreateOrderModel::UPPayPluginResult(const std::string& result)
{
    if (road_ != Road::UnionPay) return;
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
