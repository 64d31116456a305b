#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/QKUI/Table/QKModel.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentPayFinishBVO.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/sdk/BankCardPay.h"
#include "platform/ui/AlertView.h"

class QKErrorDescription;

// Pay channels of the order service.
inline constexpr const char* KestoPaycChannelAlixPay = "alipay";
inline constexpr const char* KestoPaycChannelWexinPay = "weixin";
// The tag of the alert that offers to install the chat app.
inline constexpr int KestoPaymentWeixinInstallAlertTag = 3424;

// The payment model: with a successful pay-parameters record in payFinishBVO, one of its
// three pay roads hands the parameters to a payment app (wallet, chat-app pay, bank card)
// and later answers the road's success or failure block.
//
// A road's blocks are answered at most once: the first result clears them, so a later
// result finds nothing to call. The returns that reach every model by notification (the
// wallet's return address, the chat app's answer) are taken only by the model whose road
// is waiting for one: the road started last and still unanswered, of any model. Every
// other model ignores them, so one screen's payment never answers another's page.
// Main thread.
class KestoPaymentCreateOrderModel : public QKModel,
                                     public platform::AlertViewDelegate,
                                     public platform::BankCardPayDelegate {
public:
    using SuccessBlock = std::function<void()>;
    using FailureBlock = std::function<void(const std::shared_ptr<QKErrorDescription>&)>;

    // Observes both returns until it goes; the pay channel is "alipay".
    static std::shared_ptr<KestoPaymentCreateOrderModel> make();
    KestoPaymentCreateOrderModel() = default;
    ~KestoPaymentCreateOrderModel() override;

    const std::shared_ptr<KestoPaymentPayFinishBVO>& payFinishBVO() const { return payFinishBVO_; }
    void setPayFinishBVO(std::shared_ptr<KestoPaymentPayFinishBVO> bvo) { payFinishBVO_ = std::move(bvo); }
    const std::string& payChannel() const { return payChannel_; }
    void setPayChannel(std::string channel) { payChannel_ = std::move(channel); }
    // The blocks of the road that waits for its result; empty once it was answered.
    const SuccessBlock& paySuccessBlock() const { return paySuccessBlock_; }
    const FailureBlock& payFailBlock() const { return payFailBlock_; }

    // The wallet road. Without a usable record the failure block hears "支付失败" at once.
    void simpleAlixPay(SuccessBlock success, FailureBlock failure);
    // The chat-app road; without the app installed, the offer to install it.
    void weixinPay(SuccessBlock success, FailureBlock failure);
    // The bank-card road, presented on the router's navigation controller.
    void upPay(SuccessBlock success, FailureBlock failure);

    // The wallet's result rule: 9000 success, 6001 "支付失败", else the memo or "支付失败".
    void checkAlipayResult(const platform::Value& result);
    void alipayCallBackNotify(const platform::Notification& notification);
    void onWeixinPayResp(const platform::Notification& notification);
    void UPPayPluginResult(const std::string& result) override;
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, int buttonIndex) override;

    // The road waiting for a return, if it is one of this model.
    bool isWaitingForReturn() const;

private:
    enum class Road { None, AlixPay, Weixin, UnionPay };

    void startRoad(Road road, SuccessBlock success, FailureBlock failure);
    void succeed();
    void fail(const std::string& message);
    bool takesReturnOf(Road road) const;

    std::shared_ptr<KestoPaymentPayFinishBVO> payFinishBVO_;
    std::string payChannel_ = KestoPaycChannelAlixPay;
    SuccessBlock paySuccessBlock_;
    FailureBlock payFailBlock_;
    Road road_ = Road::None;
    std::shared_ptr<platform::AlertView> installAlert_;
};
