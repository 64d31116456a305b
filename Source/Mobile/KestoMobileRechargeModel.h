#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/MorvelAPI/HistoricalLegacy/Payment/QKPaymentApi.h"
#include "framework/QKUI/Table/QKModel.h"
#include "Source/Mobile/KestoMobileRechargeVo.h"

class KestoDealService;
class QKOrderV6Vo;
class QKPaymentParamResultVo;

using KestoRechargeHistory = std::vector<std::shared_ptr<KestoMobileRechargeHistoryVo>>;

// The model of the number entry screen: the typed number and the choice it came from.
class KestoMobileRechargeEditModel : public QKModel {
public:
    std::shared_ptr<KestoMobileRechargeHistoryVo> vo = std::make_shared<KestoMobileRechargeHistoryVo>();
    std::shared_ptr<KestoMobileRechargeVo> rechargeVo = std::make_shared<KestoMobileRechargeVo>();
};

// The model behind the top-up screen: face values, offers per face value, and the one
// purchase road (create the order, fetch the wallet parameters, pay in the wallet app).
// The blocks of each step replace those of an earlier call. Main thread.
class KestoMobileRechargeModel : public QKModel, public QKPaymentApiDelegate {
public:
    using Done = std::function<void()>;
    using Fail = std::function<void(const QKErrorDescriptionPtr&)>;
    using Reply = std::function<void(const platform::Value&)>;

    static std::shared_ptr<KestoMobileRechargeModel> make();
    KestoMobileRechargeModel();

    std::shared_ptr<KestoMobileRechargeVo> rechargeVo = std::make_shared<KestoMobileRechargeVo>();
    // The offers by face value.
    std::map<std::string, std::shared_ptr<KestoFaceValueDetailVo>> detialDic;
    std::shared_ptr<KestoDealService> dealService;
    std::shared_ptr<QKOrderV6Vo> orderVo;
    std::shared_ptr<QKPaymentApi> paymentApi;
    std::shared_ptr<QKPaymentParamResultVo> paymentParamResultVo;
    Done createOrderSuccessBlock, getPayParamsSuccessBlock, paySuccessBlock;
    Fail createOrderFailBlock, getPayParamsFailBlock, payFailBlock;

    std::vector<std::shared_ptr<KestoFaceValueVo>> faceValues() const;

    // The face values; the parameters are not read, the completion gets nullptr.
    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;
    void loadDealDetail(const platform::DictionaryPtr& params, Reply completion, Fail failure);
    // {"buyCount", "mobile"}.
    void createOrder(const platform::DictionaryPtr& params, Done completion, Fail failure);
    void orderPay(Done completion, Fail failure);
    void simpleAlixPay(Done success, Fail failure);
    // The form of the create request, from the current choice.
    platform::DictionaryPtr createOrderParams(const platform::DictionaryPtr& params) const;
    // The order-service base: the order host and "/orders".
    static std::string orderServiceBase();

    void wrapperItems(const platform::Value& reply);
    void wrapperDetail(const platform::Value& reply);

    // A wallet payment of this model is started and not yet answered.
    bool isWaitingForReturn() const { return waitingForReturn_; }
    // Takes the wallet's result that came back through the app's return address: true
    // (and the payment no longer waits) only while this model's payment waits for it.
    bool takeWalletReturn();

    void createOrderFinish(const platform::Value& result) override;
    void getPaymentParamsFinish(const platform::Value& result) override;
    void didNetworkError(const platform::DictionaryPtr& info) override;

    // The stored numbers (entries that are no history record are left out).
    static KestoRechargeHistory history();
    static void setHistory(const KestoRechargeHistory& entries);
    // The history after an order for `choice`: names cleared, the count raised or a new
    // entry first, ordered by count (stable), at most 20.
    static KestoRechargeHistory updatedHistory(KestoRechargeHistory entries, const KestoMobileRechargeVo& choice);
    // Updates the stored history for the current choice and archives the data model.
    void updateHistory() const;

private:
    bool waitingForReturn_ = false;
};
