#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Common/Components/AlertView/EFAlertView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"
#include "models/KestoCore/KestoCore/Payment/View/KestoPaymentCreateOrderCells.h"
#include "platform/ui/AlertView.h"

class KestoPaymentCreateOrderModel;
namespace platform {
class Button;
class Label;
} // namespace platform

// The checkout of a points-plus-cash product: product, count, receiver, postage, note and
// pay method, with the totals and the submit button at the bottom. Submit creates the order,
// fetches its pay parameters and starts the wallet; afterwards the service's order list (paid)
// or the new order's detail page (not paid) replaces it. "KestoPayment@KestoPaymentCreateOrderVCL"
// with {"productVo"}. Main thread.
class KestoPaymentCreateOrderVCL : public KestoTableVCL,
                                   public EFAlertViewDelegate,
                                   public platform::AlertViewDelegate,
                                   public KestoPaymentCreateOrderReceiverTitleCellDelegate,
                                   public KestoPaymentCreateOrderReceiverSetCellDelegate,
                                   public KestoPaymentCreateOrderReceiverErrorCellDelegate {
public:
    static constexpr const char* storyboardName = "KestoPayment";
    static constexpr const char* identifier = "KestoPaymentCreateOrderVCL";
    static constexpr int setAddressAlertTag = 3242;
    // Shown in the navigator at the bottom.
    static constexpr const char* screenTitle = "确认订单";

    static std::shared_ptr<KestoPaymentCreateOrderVCL> make();
    static void registerClass();
    explicit KestoPaymentCreateOrderVCL(MakeKey key);

    const std::shared_ptr<KestoPaymentCreateOrderModel>& createOrderModel() const { return model_; }
    std::shared_ptr<platform::Label> bottomPriceLabel() const { return bottomPriceLabel_.lock(); }
    std::shared_ptr<platform::Button> submitButton() const { return submitButton_.lock(); }
    // From 提交订单 to the wallet's answer (or a refusal or failure before it): the button
    // takes no second touch meanwhile, so one tap makes one order and one pay.
    bool orderUnderWay() const { return orderUnderWay_; }
    const std::shared_ptr<platform::AlertView>& alert() const { return alert_; }

    void setParameters(const platform::Value& params) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void loadItems() override { }

    void submitAction();
    void handleMinusBtnAction();
    void handlePlusBtnAction();
    void receiverAction();
    void forwardToPage(bool paid);

    void gotoAdressFromTitle(KestoPaymentCreateOrderReceiverTitleCell&) override { receiverAction(); }
    void gotoAdressFromSetting(KestoPaymentCreateOrderReceiverSetCell&) override { receiverAction(); }
    void gotoAdressFromError(KestoPaymentCreateOrderReceiverErrorCell&) override { receiverAction(); }
    void EFAlertViewClickedButtonAtIndex(EFAlertView&, int) override { }
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, int buttonIndex) override;
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        platform::IndexPath indexPath) override;

private:
    void rebuild();
    // Loads the receivers under the pop-up loader and shows the rows the model then holds.
    void loadReceivers();
    void startPay();
    void showAlert(
        int tag, const std::string& title, const std::string& text, std::vector<std::string> buttons);

    std::shared_ptr<KestoPaymentCreateOrderModel> model_;
    std::weak_ptr<platform::Label> bottomPriceLabel_;
    std::weak_ptr<platform::Button> submitButton_;
    std::shared_ptr<platform::AlertView> alert_;
    bool leaveAfterAlert_ = false;
    bool orderUnderWay_ = false;
};
