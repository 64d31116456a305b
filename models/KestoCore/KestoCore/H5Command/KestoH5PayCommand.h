#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/H5Command/KestoH5BaseCommand.h"

class KestoPaymentCreateOrderModel;

// "ali_pay", "weixin_pay", "union_pay": the page's pay parameters of an order driven
// through the payment model's road of the channel, answered "{"status":"success"}" or
// "{"status":"fail"}" once the payment app reports; "get_pay_message" and "get_pay_isok":
// the channels this client supports and whether a channel's app is present. All pay calls
// of one screen go through the command's one model. Main thread.
class KestoH5PayCommand : public KestoH5BaseCommand {
public:
    static std::shared_ptr<KestoH5PayCommand> make(const std::shared_ptr<platform::ScriptBridge>& bridge);
    explicit KestoH5PayCommand(const std::shared_ptr<platform::ScriptBridge>& bridge);

    void registerHandler() override;

    const std::shared_ptr<KestoPaymentCreateOrderModel>& orderModel() const { return orderModel_; }
    void setOrderModel(std::shared_ptr<KestoPaymentCreateOrderModel> model)
    {
        orderModel_ = std::move(model);
    }

    void callAlixPay(const std::optional<std::string>& data, ResponseCallback reply);
    void callWexinPay(const std::optional<std::string>& data, ResponseCallback reply);
    void callUnionpay(const std::optional<std::string>& data, ResponseCallback reply);
    static void getSupportPay(const std::optional<std::string>& data, ResponseCallback reply);
    static void isPayClientInstalled(const std::optional<std::string>& data, ResponseCallback reply);

    static constexpr const char* paySuccess = "{\"status\":\"success\"}";
    static constexpr const char* payFail = "{\"status\":\"fail\"}";

private:
    void pay(const std::optional<std::string>& data, int payMethod, ResponseCallback reply);

    std::shared_ptr<KestoPaymentCreateOrderModel> orderModel_;
};
