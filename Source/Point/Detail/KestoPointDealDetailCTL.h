#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/QKUI/Table/QKModel.h"
#include "models/KestoCore/KestoCore/Common/Components/AlertView/EFAlertView.h"
#include "models/KestoCore/KestoCore/Common/Components/SKUComponent/KestoSKUCell.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"
#include "platform/foundation/RunLoop.h"

class KestoAddressListVo;
class KestoAddressManageService;
class KestoPaymentProductVo;
class KestoPointDetailCommonDealVo;
class KestoPointDetailDealTextItem;
class KestoPointService;
class KestoSKUManager;
namespace platform {
class Button;
class Label;
class View;
}

// The detail page's model: its rows and the two services it asks.
class KestoPointDetailDealModel : public QKModel {
public:
    std::shared_ptr<KestoPointService> pointService;
    std::shared_ptr<KestoAddressManageService> addressManageService;
    KestoPointDetailDealModel();
};

// The detail page of a raffle, zero-yuan or points-plus-cash offer: a count-down head, the
// offer's rows, and a bottom bar with the participation count and the one action button.
// A raffle entry checks login, activation, phone and address, confirms the points and shows
// the server's answer; an exchange goes on to the exchange page or, after the SKU choice, to
// the create-order screen. "KestoPointDetail@KestoMallDealDetailCTL", and the class
// "KestoPointDealDetailCTL" for the router. Main thread.
class KestoPointDealDetailCTL : public KestoTableVCL, public EFAlertViewDelegate, public KestoSKUCellDelegate {
public:
    static constexpr const char* className = "KestoPointDealDetailCTL";
    static constexpr const char* storyboardName = "KestoPointDetail";
    static constexpr const char* identifier = "KestoMallDealDetailCTL";
    // Dialog tags.
    enum Tip : int {
        tipRemoteAddress = 2260,
        tipNoScore = 2263,
        tipShowOrder = 2264,
        tipNoPhone = 2265,
        tipConfirm = 2266,
        tipNoAddress = 2268,
    };

    static std::shared_ptr<KestoPointDealDetailCTL> make();
    static void registerClass();
    explicit KestoPointDealDetailCTL(MakeKey key);
    ~KestoPointDealDetailCTL() override;

    // The product a points-plus-cash purchase hands on, from the offer and the choice.
    static std::shared_ptr<KestoPaymentProductVo> productVo(
        const KestoPointDetailCommonDealVo& deal, const std::shared_ptr<KestoSKUManager>& skuMgr);
    // A yuan text times 100 in decimal digits ("12.5" -> "1250"); nullopt when it is no number.
    static std::optional<std::string> yuanToFen(const std::string& yuan);

    const std::shared_ptr<KestoPointDetailCommonDealVo>& dealVo() const { return dealVo_; }
    std::int32_t pageType() const { return pageType_; }
    std::int32_t exchangeType() const { return exchangeType_; }
    bool fromOrderPage() const { return fromOrderPage_; }
    bool shouldHandleLogin() const { return shouldHandleLogin_; }
    double totalSeconds() const { return totalSeconds_; }
    const std::string& timeTitle() const { return timeTitle_; }
    const std::shared_ptr<KestoSKUManager>& skuMgr() const { return skuMgr_; }
    const std::shared_ptr<KestoAddressListVo>& addressVo() const { return addressVo_; }
    const std::shared_ptr<EFAlertView>& tips() const { return tips_; }
    std::shared_ptr<platform::Label> countDownLabel() const { return countDownLabel_.lock(); }
    std::shared_ptr<platform::Label> countInfo() const { return countInfo_.lock(); }
    std::shared_ptr<platform::Button> thebottomButton() const { return thebottomButton_.lock(); }
    std::shared_ptr<KestoPointDetailDealModel> detailModel() const;
    bool countingDown() const { return countdownTimer_.has_value(); }

    void setParameters(const platform::Value& params) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    platform::Rect getLoadingRect() override;
    void loadItems() override;

    void getDealDetail();
    void getDealDetailFinish(const platform::Value& answer);
    void getNoticeFinish(const platform::Value& answer);
    void drawContent();
    void addCustomFootBar();
    void countDown();
    void countSeconds(bool toEnd);
    void showDidntStart();

    void exchangeButtonClicked();
    void getRewardButtonClicked();
    void startReward();
    void startRewardFinish(const platform::Value& reply);
    void handleLoginSuccess();

    void propertyDidSelected(std::int32_t dimensionIndex, const std::string& propertyId) override;
    void EFAlertViewClickedButtonAtIndex(EFAlertView& alert, int index) override;
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        platform::IndexPath indexPath) override;

private:
    void showTip(int tag, const std::string& text, const std::string& first, const std::string& second);
    void disableButton(const std::string& title, const std::string& picture);
    void startTimer();
    void stopTimer();
    void showCount(double seconds);
    void requestNotice();
    void lookUpAddress();
    void logScoreBuy();

    std::shared_ptr<KestoPointDetailCommonDealVo> dealVo_;
    std::int32_t pageType_ = 0;
    std::int32_t exchangeType_ = 0;
    std::optional<std::string> urlName_;
    bool fromOrderPage_ = false;
    bool shouldHandleLogin_ = false;
    std::shared_ptr<KestoPointDetailDealTextItem> ruleItem_;
    std::shared_ptr<KestoPointDetailDealTextItem> noticeItem_;
    std::optional<platform::TimerId> countdownTimer_;
    double totalSeconds_ = 0;
    std::string timeTitle_ = "剩余时间:";
    std::shared_ptr<KestoAddressListVo> addressVo_;
    std::shared_ptr<KestoSKUManager> skuMgr_;
    std::weak_ptr<platform::Label> countDownLabel_;
    std::weak_ptr<platform::View> headBar_;
    std::weak_ptr<platform::Label> countInfo_;
    std::weak_ptr<platform::Button> thebottomButton_;
    std::shared_ptr<EFAlertView> tips_;
    std::vector<std::weak_ptr<platform::Object>> observedWebRows_;
    std::shared_ptr<int> observerKey_ = std::make_shared<int>(0);
};
