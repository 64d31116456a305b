#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/QKUI/Table/QKModel.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentPayFinishBVO.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/sdk/BankCardPay.h"
#include "platform/ui/AlertView.h"

class QKErrorDescription;
class KestoAddressListVo;
class KestoAddressManageService;
class KestoPaymentCreateOrderFinishBVO;
class KestoPaymentProductVo;
class KestoPaymentService;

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

    // Request blocks: completion gets nil when the step succeeded, else {"errorMessage"};
    // failure gets the failed request's error record.
    using Completion = std::function<void(const platform::Value&)>;

    // --- the order
    const std::shared_ptr<KestoPaymentProductVo>& productVo() const { return productVo_; }
    void setProductVo(std::shared_ptr<KestoPaymentProductVo> product) { productVo_ = std::move(product); }
    std::int32_t productCount() const { return productCount_; }
    void setProductCount(std::int32_t count) { productCount_ = count; }
    const std::vector<std::shared_ptr<KestoAddressListVo>>& receivers() const { return receivers_; }
    void setReceivers(std::vector<std::shared_ptr<KestoAddressListVo>> list) { receivers_ = std::move(list); }
    const std::shared_ptr<KestoAddressListVo>& receiver() const { return receiver_; }
    void setReceiver(std::shared_ptr<KestoAddressListVo> chosen) { receiver_ = std::move(chosen); }
    bool getAddressError() const { return getAddressError_; }
    const std::shared_ptr<KestoPaymentCreateOrderFinishBVO>& orderFinishBVO() const
    {
        return orderFinishBVO_;
    }
    const std::shared_ptr<KestoPaymentService>& paymentService() const { return paymentService_; }
    const std::shared_ptr<KestoAddressManageService>& addressManageService() const
    {
        return addressManageService_;
    }

    // Creates the order from the model's fields, then asks for its pay parameters.
    void createOrder(const platform::Value& params, Completion completion, FailureBlock failure);
    // The pay parameters of {"order_id"}; they land in payFinishBVO, refused ones too.
    void pay(const platform::Value& params, Completion completion, FailureBlock failure);
    // Loads the user's addresses and picks the default; on failure the set-address row
    // becomes the error row. Holds the model until the reply.
    void getReceivers(const platform::Value& params, Completion completion, FailureBlock failure);
    void wrapperItems();
    void wrapperDefaultReceiver();
    // Whole fen as plain decimal text; nullopt when delivery is free.
    std::optional<std::string> getPostage() const;
    std::string totalPrice() const;
    std::string totalScore() const;
    std::string getUGCJSONString() const;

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
    std::shared_ptr<KestoPaymentCreateOrderFinishBVO> orderFinishBVO_;
    std::vector<std::shared_ptr<KestoAddressListVo>> receivers_;
    std::shared_ptr<KestoAddressListVo> receiver_;
    std::shared_ptr<KestoPaymentProductVo> productVo_;
    std::int32_t productCount_ = 1;
    bool getAddressError_ = false;
    std::shared_ptr<KestoPaymentService> paymentService_;
    std::shared_ptr<KestoAddressManageService> addressManageService_;
    std::string payChannel_ = KestoPaycChannelAlixPay;
    SuccessBlock paySuccessBlock_;
    FailureBlock payFailBlock_;
    Road road_ = Road::None;
    std::shared_ptr<platform::AlertView> installAlert_;
};
