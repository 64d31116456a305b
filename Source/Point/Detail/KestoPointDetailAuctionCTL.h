#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/QKUI/Table/QKModel.h"
#include "models/KestoCore/KestoCore/Common/Components/AlertView/EFAlertView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"
#include "platform/foundation/RunLoop.h"

class KestoAddressListVo;
class KestoAddressManageService;
class KestoLoadMoreFinishTipView;
class KestoPointDetailAuctionHeadCell;
class KestoPointDetailAuctionVo;
class KestoPointDetailDisclaimerView;
class KestoPointService;
class QKScoreApi;
namespace platform {
class Button;
class Label;
class RichTextLabel;
class View;
} // namespace platform

// The auction page's model: its services and the bid rows (and a load-more row).
class KestoPointDetailAuctionModel : public QKModel {
public:
    std::shared_ptr<KestoPointService> pointService;
    std::shared_ptr<KestoAddressManageService> addressManageService;
    // The page; held weakly, as the page holds its model.
    std::weak_ptr<platform::Object> sourceCTL;
    std::shared_ptr<QKScoreApi> soreService;
    KestoPointDetailAuctionModel();
    // Cancels whatever its services still have on the way.
    void cancelAll();
};

// One auction: the goods row, a count-down to its end, the bid field between minus and
// plus, the confirm button and the bids so far. While shown it counts every second and
// reloads every 30 s, so rival bids, an extended end and the end show by themselves. A bid
// passes the login, activation, phone and address checks; the server decides the rest.
// "KestoPointDetail@KestoMallAuctionDetailCTL", and the class "KestoPointDetailAuctionCTL"
// for the router. Main thread.
class KestoPointDetailAuctionCTL : public KestoTableVCL, public EFAlertViewDelegate {
public:
    static constexpr const char* className = "KestoPointDetailAuctionCTL";
    static constexpr const char* storyboardName = "KestoPointDetail";
    static constexpr const char* identifier = "KestoMallAuctionDetailCTL";
    static constexpr double noStart = -999;
    static constexpr int acceptedTag = 999;
    enum State : int { ended = 0, notStarted = 1, running = 2, highest = 3 };
    enum Tip : int {
        tipRemoteAddress = 2260,
        tipShowOrder = 2264,
        tipNoPhone = 2265,
        tipNoScore = 2267,
        tipNoAddress = 2268,
    };

    static std::shared_ptr<KestoPointDetailAuctionCTL> make();
    static void registerClass();
    static std::int32_t loadMorePageSize() { return 10; }
    explicit KestoPointDetailAuctionCTL(MakeKey key);
    ~KestoPointDetailAuctionCTL() override;

    // The count-down line for the seconds left (dashes at 0 or below).
    static std::string countDownMarkup(double seconds);

    const std::shared_ptr<KestoPointDetailAuctionVo>& dealVo() const { return dealVo_; }
    const std::optional<std::string>& urlName() const { return urlName_; }
    double totalSeconds() const { return totalSeconds_; }
    int auctionStatue() const { return auctionStatue_; }
    std::int32_t minAddedScore() const { return minAddedScore_; }
    std::int32_t lowestAuctionScore() const { return lowestAuctionScore_; }
    bool auctioning() const { return auctioning_; }
    bool refreshPage() const { return refreshPage_; }
    bool allRefresh() const { return allRefresh_; }
    bool counting() const { return countdownTimer_.has_value(); }
    bool reloading() const { return pageRefreshTimer_.has_value(); }
    const std::shared_ptr<KestoAddressListVo>& addressVo() const { return addressVo_; }
    const std::shared_ptr<EFAlertView>& tips() const { return tips_; }
    std::shared_ptr<platform::View> headBar() const { return headBar_.lock(); }
    std::shared_ptr<platform::RichTextLabel> countDownLabel() const { return countDownLabel_.lock(); }
    std::shared_ptr<platform::Label> goodsAuctionPrice() const { return goodsAuctionPrice_.lock(); }
    std::shared_ptr<platform::Button> subBtn() const { return subBtn_.lock(); }
    std::shared_ptr<platform::Button> addBtn() const { return addBtn_.lock(); }
    std::shared_ptr<platform::Button> comfirmAuctionBtn() const { return comfirmAuctionBtn_.lock(); }
    std::shared_ptr<platform::Button> ruleBtn() const { return ruleBtn_.lock(); }
    std::shared_ptr<platform::Label> auctionTitle() const { return auctionTitle_.lock(); }
    std::shared_ptr<KestoPointDetailAuctionHeadCell> upCellView() const { return upCellView_.lock(); }
    std::shared_ptr<KestoPointDetailDisclaimerView> disclaimerView() const { return disclaimerView_.lock(); }
    const std::shared_ptr<KestoLoadMoreFinishTipView>& loadFinishTipView() const
    {
        return loadFinishTipView_;
    }
    std::shared_ptr<KestoPointDetailAuctionModel> auctionModel() const;

    void setParameters(const platform::Value& params) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    platform::Rect getLoadingRect() override;
    void loadItems() override;
    void refreshItems();

    void getDealDetail();
    // A detail reply; timerReload tells which request asked for it.
    void getAuctionDealDetailFinish(const platform::Value& answer, bool timerReload);
    void getAuctionBidersList();
    void getBidersListFinish(const platform::Value& answer);
    void countDown();
    void refreshPageView();
    void subAuctionScore();
    void addAuctionScore();
    void confirmAuctionScore();
    void getUserAddress();
    void getAddressFinish(const platform::Value& answer);
    void startAuctionRequest();
    void startAuctionPriceFinish(const platform::Value& reply);
    void exchangeButtonClicked();
    void gotoAuctionRule();
    void resetButtonImage(int state);

    void EFAlertViewClickedButtonAtIndex(EFAlertView& alert, int index) override;

private:
    // Each reply is told which request asked for it: a pull during a timer reload must
    // not read as the timer's.
    void requestDetail(bool timerReload);
    void buildHeadBar();
    void drawContent();
    void redrawContent();
    void rebuildTable();
    void temporaryGetAuctionGoods();
    void setControlsLook(const std::string& title, const std::string& picture, bool enabled);
    void computeSeconds();
    int stateFromSeconds() const;
    bool userIsLastBidder() const;
    void startCountDown();
    void startPageRefresh();
    void stopTimers();
    void showAlert(
        int tag, const std::optional<std::string>& title, const std::string& text, const std::string& action);
    void showCount();

    std::shared_ptr<KestoPointDetailAuctionVo> dealVo_;
    std::optional<std::string> urlName_;
    double totalSeconds_ = 0;
    int auctionStatue_ = ended;
    std::int32_t minAddedScore_ = 0;
    std::int32_t lowestAuctionScore_ = 0;
    bool auctioning_ = false;
    bool refreshPage_ = false;
    bool allRefresh_ = false;
    std::optional<platform::TimerId> countdownTimer_;
    std::optional<platform::TimerId> pageRefreshTimer_;
    std::shared_ptr<KestoAddressListVo> addressVo_;
    std::shared_ptr<EFAlertView> tips_;
    std::weak_ptr<platform::View> headBar_;
    std::weak_ptr<platform::RichTextLabel> countDownLabel_;
    std::weak_ptr<platform::Label> goodsAuctionPrice_;
    std::weak_ptr<platform::Button> subBtn_, addBtn_, comfirmAuctionBtn_, ruleBtn_;
    std::weak_ptr<platform::Label> auctionTitle_;
    std::weak_ptr<KestoPointDetailAuctionHeadCell> upCellView_;
    std::weak_ptr<KestoPointDetailDisclaimerView> disclaimerView_;
    std::shared_ptr<KestoLoadMoreFinishTipView> loadFinishTipView_;
};
