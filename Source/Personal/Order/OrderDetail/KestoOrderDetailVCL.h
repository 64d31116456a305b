#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Common/Components/AlertView/EFAlertView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoOrderStates.h"

class KestoOrderBVO;
class KestoOrderDetailModel;
class KestoOrderDetailOrderStatusCell;
class KestoOrderDetailTotalPriceView;
namespace platform {
class Button;
}

// One exchange order: its state with the pay count-down, contact, goods, postage, seller,
// courier, number and time, a total-price bar, and the action the state allows (pay,
// cancel, confirm, delete). After a change it tells the order list and closes; after each
// load it tells the list the record. Opened with {"orderBvo"} or {"orderNO"}, as the root
// of storyboard "KestoOrderDetailVCL"'s navigation controller. Main thread.
class KestoOrderDetailVCL : public KestoTableVCL, public EFAlertViewDelegate {
public:
    static constexpr const char* storyboardName = "KestoOrderDetailVCL";
    static constexpr const char* identifier = "KestoOrderDetailVCL";
    static constexpr double navyButtonWidth = 89;
    static constexpr double totalBarHeight = 32;

    static std::shared_ptr<KestoOrderDetailVCL> make();
    static void registerClass();
    explicit KestoOrderDetailVCL(MakeKey key);
    ~KestoOrderDetailVCL() override;

    std::shared_ptr<KestoOrderDetailModel> detailModel() const;
    const std::optional<std::string>& orderNo() const { return orderNo_; }
    // The count-down text: nullopt before the first tick, empty once it ended.
    const std::optional<std::string>& displayTime() const { return countdown_.displayTime; }
    const std::optional<std::string>& startTime() const { return countdown_.startTime; }
    double totalSeconds() const { return countdown_.totalSeconds; }
    bool countdownRunning() const { return countdown_.isRunning(); }
    // From 付款 to the wallet's answer (or the refusal or failure before it): the button
    // takes no second touch meanwhile, so the order is paid once.
    bool payUnderWay() const { return payUnderWay_; }
    const std::shared_ptr<EFAlertView>& cancelAlertView() const { return cancelAlertView_; }
    const std::shared_ptr<EFAlertView>& confirmAlertView() const { return confirmAlertView_; }
    const std::shared_ptr<EFAlertView>& deleteAlertView() const { return deleteAlertView_; }
    const std::shared_ptr<platform::Button>& navyButton() const { return navyButton_; }
    std::shared_ptr<KestoOrderDetailOrderStatusCell> statusCell() const { return statusCell_.lock(); }
    const std::shared_ptr<KestoOrderDetailTotalPriceView>& totalPriceView() const { return totalPriceView_; }

    void setParameters(const platform::Value& params) override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void loadItems() override;
    void reloadTableData() override;
    void restartTimer(const std::optional<std::string>& cancelTime);
    void timeCalculate() { countdown_.timeCalculate(); }
    void timeDisplay() { countdown_.timeDisplay(); }
    void countDown();
    void resetNavyButtonStyle();
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;

    void navyButtonClick();
    void clearButtonClick();
    void cancelButtonClick();
    void EFAlertViewClickedButtonAtIndex(EFAlertView& alert, int index) override;
    void callPayApp();
    void callAlixPayApp();
    void showErrorAlert(const std::optional<std::string>& title, const std::optional<std::string>& message);
    void toLoginPage();
    platform::Rect getLoadingRect() override;

private:
    void startCountdown();
    void payTimeRanOut();
    std::shared_ptr<EFAlertView> confirmation(const char* detail);
    void fillTotalBar();

    std::optional<std::string> orderNo_;
    std::shared_ptr<EFAlertView> cancelAlertView_, confirmAlertView_, deleteAlertView_;
    std::shared_ptr<platform::Button> navyButton_;
    KestoOrderPayCountdown countdown_;
    std::weak_ptr<KestoOrderDetailOrderStatusCell> statusCell_;
    std::shared_ptr<KestoOrderDetailTotalPriceView> totalPriceView_;
    bool payUnderWay_ = false;
};
