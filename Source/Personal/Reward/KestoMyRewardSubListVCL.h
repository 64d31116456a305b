#pragma once

#include <cstdint>
#include <memory>

#include "framework/QKUI/ScrollPage/QKScrollPageController.h"
#include "framework/QKUI/ScrollPage/QKScrollPageTopBar.h"
#include "framework/QKUI/Table/QKModel.h"
#include "framework/QKUI/Table/QKTableViewDataSource.h"
#include "models/KestoCore/KestoCore/Common/Components/AlertView/EFAlertView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"
#include "platform/foundation/Geometry.h"

class KestoAuctionOrderVo;
class KestoPointDetailDealListVo;
class KestoPointService;
class KestoRewardOrderVo;

inline constexpr const char* KestoRewardDealsDidChangeNotification = "KestoRewardDealsDidChangeNotification";
inline constexpr const char* KestoRewardDealsDidErrorNotification = "KestoRewardDealsDidErrorNotification";

// One tab of my rewards: its title and the kind of mall order it lists (listVo's
// dealSellStatus: 0 zero-yuan, 3 cash purchase, 1 raffle, 2 auction).
class KestoMyRewardScrollPageTopBarItem : public QKScrollPageTopBarItem {
public:
    std::shared_ptr<KestoPointDetailDealListVo> listVo;
    std::optional<std::string> requestKey;
    KestoMyRewardScrollPageTopBarItem();
};

// A row: an exchange, cash or raffle order (type 1), or an auction order (type 3).
class KestoMyPresentListItem : public platform::Object {
public:
    std::shared_ptr<KestoRewardOrderVo> orderVo;
    std::int32_t orderType = 1;
};
class KestoMyPresentAuctionListItem : public platform::Object {
public:
    std::shared_ptr<KestoAuctionOrderVo> orderVo;
    std::int32_t orderType = 3;
};

// The orders of one tab, kept in the data model's cache while the rewards page lives,
// with where the list stood when its page was put away. One request of up to 100 orders.
class KestoMyRewardModel : public QKModel {
public:
    std::shared_ptr<KestoPointService> pointService;
    platform::Rect visibleRect;
    platform::Size visibleContentSize;
    KestoMyRewardModel();
    // "BarItem": the tab. The change or error notification tells the screens.
    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;
    void wrapperItems(const platform::Value& result);
};

class KestoMyRewardDatasource : public QKTableViewDataSource {
public:
    using QKTableViewDataSource::QKTableViewDataSource;
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
};

// The list inside one tab of my rewards: restores a cached tab at its old place, asks
// for a new one, shows the tab's empty tip, opens an order's detail (an oversold one
// shows its alert instead). Main thread.
class KestoMyRewardSubListVCL : public KestoTableVCL,
                                public QKScrollPageControllerDelegate,
                                public EFAlertViewDelegate {
public:
    static constexpr const char* identifier = "KestoMyRewardSubListVCL";
    static constexpr int statusStripTag = 8009;
    static std::shared_ptr<KestoMyRewardSubListVCL> make();
    explicit KestoMyRewardSubListVCL(MakeKey key);
    ~KestoMyRewardSubListVCL() override;

    std::shared_ptr<KestoMyRewardModel> rewardModel() const;
    const std::shared_ptr<KestoMyRewardScrollPageTopBarItem>& promotionItem() const { return promotionItem_; }
    const std::shared_ptr<EFAlertView>& tipsView() const { return tipsView_; }

    int index() const override { return index_; }
    void setIndex(int index) override { index_ = index; }
    void setObject(const std::shared_ptr<platform::Object>& object) override;
    void prepareForReuse() override;

    void viewDidLoad() override;
    void loadItems() override;
    void reloadsTableData();
    void resetLoadState() override;
    void loadData() { }
    platform::Rect getLoadingRect() override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    void EFAlertViewClickedButtonAtIndex(EFAlertView& alert, int index) override;

private:
    void observe();
    int index_ = 0;
    std::shared_ptr<KestoMyRewardScrollPageTopBarItem> promotionItem_;
    std::shared_ptr<EFAlertView> tipsView_;
    std::shared_ptr<int> observerKey_ = std::make_shared<int>(0);
};
