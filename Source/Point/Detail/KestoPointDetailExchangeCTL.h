#pragma once

#include <memory>

#include "Source/Point/Detail/KestoPointDetailExchangeRows.h"
#include "models/KestoCore/KestoCore/Common/Components/AlertView/EFAlertView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"

class KestoAddressListVo;
class KestoPointDetailExchangeDealVo;
namespace platform {
class Button;
class Label;
struct Notification;
} // namespace platform

// The confirm page of a zero-yuan exchange: the gift with its property choice, a memo (for
// a gift that is not delivered) or the receiver rows, the notes, and a bottom bar with the
// points and "确认兑换". Checks memo, bound phone, address and region, confirms, sends the
// exchange and answers every result with its follow-up. "KestoPointDetail@KestoMallExchangeCTL",
// and the class "KestoPointDetailExchangeCTL" for the router. Main thread.
class KestoPointDetailExchangeCTL : public KestoTableVCL,
                                    public EFAlertViewDelegate,
                                    public KestoPaymentCreateOrderReceiverTitleCellDelegate,
                                    public KestoPaymentCreateOrderReceiverSetCellDelegate,
                                    public KestoPaymentCreateOrderReceiverErrorCellDelegate {
public:
    static constexpr const char* className = "KestoPointDetailExchangeCTL";
    static constexpr const char* storyboardName = "KestoPointDetail";
    static constexpr const char* identifier = "KestoMallExchangeCTL";
    enum Tip : int {
        tipReceiver = 2260,
        tipConfirm = 2261,
        tipSuccess = 2262,
        tipNoScore = 2263,
        tipShowOrder = 2264,
        tipNoPhone = 2265,
    };

    static std::shared_ptr<KestoPointDetailExchangeCTL> make();
    static void registerClass();
    explicit KestoPointDetailExchangeCTL(MakeKey key);
    ~KestoPointDetailExchangeCTL() override;

    const std::shared_ptr<KestoPointDetailExchangeDealVo>& dealVo() const { return dealVo_; }
    const std::shared_ptr<KestoAddressListVo>& addressVo() const { return addressVo_; }
    int currentPropertyIndex() const { return currentPropertyIndex_; }
    const std::shared_ptr<EFAlertView>& tips() const { return tips_; }
    bool getAddressError() const { return getAddressError_; }
    std::shared_ptr<KestoPointDetailExchangeModel> exchangeModel() const;
    std::shared_ptr<platform::Button> exchangeButton() const { return exchangeButton_.lock(); }
    std::shared_ptr<platform::Label> scoreLabel() const { return scoreLabel_.lock(); }

    void setParameters(const platform::Value& params) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    platform::Rect getLoadingRect() override;
    void loadItems() override { }
    void dealError(const QKErrorDescriptionPtr& error) override;
    // The gift row makes the value buttons that come into sight.
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;

    void getUserAddress();
    // {"status": 0 no address, 1 a fresh load, 2 chosen in the list}.
    void getAddressFinish(int status);
    void receiverAction();
    void exchangeButtonClicked();
    void dealExchange();
    void startExchangeFinish(const platform::Value& reply);

    void gotoAdressFromTitle(KestoPaymentCreateOrderReceiverTitleCell&) override { receiverAction(); }
    void gotoAdressFromSetting(KestoPaymentCreateOrderReceiverSetCell&) override { receiverAction(); }
    void gotoAdressFromError(KestoPaymentCreateOrderReceiverErrorCell&) override { receiverAction(); }
    void EFAlertViewClickedButtonAtIndex(EFAlertView& alert, int index) override;
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        platform::IndexPath indexPath) override;

private:
    void showTip(int tag, const std::string& text, const std::vector<std::string>& buttons);
    void showRegionTip();
    void rebuildDataSource();
    void keyboardWillShow(const platform::Notification& note);
    void keyboardWillHide(const platform::Notification& note);
    std::shared_ptr<KestoPointExchangeMemoCell> firstVisibleMemoCell() const;

    std::shared_ptr<KestoPointDetailExchangeDealVo> dealVo_;
    std::shared_ptr<KestoAddressListVo> addressVo_;
    int currentPropertyIndex_ = 0;
    std::shared_ptr<EFAlertView> tips_;
    bool getAddressError_ = false;
    std::weak_ptr<platform::Button> exchangeButton_;
    std::weak_ptr<platform::Label> scoreLabel_;
    std::shared_ptr<int> observerKey_ = std::make_shared<int>(0);
};
