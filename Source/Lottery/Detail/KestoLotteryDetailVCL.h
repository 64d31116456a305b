#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Source/Lottery/Detail/KestoLotteryDetailModel.h"
#include "Source/Lottery/Detail/KestoLotteryDetailViews.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"

class KestoAddressListVo;
class KestoLotteryDetailHeaderView;
class QKVEmbeddedWapItem;

// One zero-yuan lottery: the header with the deal's pictures, the confirm row, the
// receiver block, the rules and the details. Entering needs a login and a receiver and
// opens the result page; an entry already made opens its lucky-draw page; a share while
// the lottery runs earns one more code. "Lottery@KestoLotteryDetailVCL" with "lotteryId"
// (and "addressVo"). Main thread.
class KestoLotteryDetailVCL : public KestoTableVCL,
                              public KestoLotteryDetailModelScreen,
                              public KestoLotteryDetailConfirmCellDelegate,
                              public KestoPaymentCreateOrderReceiverTitleCellDelegate,
                              public KestoPaymentCreateOrderReceiverSetCellDelegate,
                              public KestoPaymentCreateOrderReceiverErrorCellDelegate {
public:
    static constexpr const char* storyboardName = "Lottery";
    static constexpr const char* identifier = "KestoLotteryDetailVCL";

    static std::shared_ptr<KestoLotteryDetailVCL> make();
    static void registerClass();
    explicit KestoLotteryDetailVCL(MakeKey key);
    ~KestoLotteryDetailVCL() override;

    std::shared_ptr<KestoLotteryDetailModel> detailModel() const;
    const std::shared_ptr<KestoLotteryDetailHeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<KestoAddressListVo>& addressVo() const { return addressVo_; }
    const std::optional<std::string>& totalSeconds() const { return totalSeconds_; }
    bool loginSwitch() const { return loginSwitch_; }
    bool addressSwitch() const { return addressSwitch_; }
    bool addressClick() const { return addressClick_; }

    void setParameters(const platform::Value& params) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void loadItems() override;
    void reloadTableData() override;
    platform::Rect getLoadingRect() override;
    void dealError(const QKErrorDescriptionPtr& error) override;

    void getUserAddress();
    void getAddressFinish(int status);
    void receiverAction();
    void gotoAdressFromTitle();
    void gotoAdressFromSetting();
    void gotoAdressFromError();
    void gotoAdressFromTitle(KestoPaymentCreateOrderReceiverTitleCell&) override { gotoAdressFromTitle(); }
    void gotoAdressFromSetting(KestoPaymentCreateOrderReceiverSetCell&) override { gotoAdressFromSetting(); }
    void gotoAdressFromError(KestoPaymentCreateOrderReceiverErrorCell&) override { gotoAdressFromError(); }
    void clickConfirmLottery() override;
    void shareAction() override;
    // The share sheet's end: the extra draw, the tips (used by shareAction).
    void shareFinished(bool success);

    void loadHeaderView();
    void resetBannerData();
    std::shared_ptr<KestoLotteryDetailHeaderView> getHeaderView();
    void reloadBannerView();
    void embeddedWapAddObserver();
    void embeddedWapRemoveObserver() override;
    bool needLogin() const;
    void showFailTip(const std::string& text);
    void showSuccessTip(const std::string& text);

    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView&, int) override { return 0; }
    std::optional<double> heightForFooterInSection(platform::TableView&, int) override { return 0; }

private:
    void setAddress(const std::shared_ptr<KestoAddressListVo>& address);

    std::shared_ptr<KestoLotteryDetailHeaderView> headerView_;
    std::shared_ptr<KestoAddressListVo> addressVo_;
    // The count-down label's text when the confirm row last showed; the empty text: over.
    std::optional<std::string> totalSeconds_;
    bool loginSwitch_ = false;
    bool addressSwitch_ = false;
    bool addressClick_ = false;
    std::weak_ptr<QKVEmbeddedWapItem> observedWeb_;
};
