#pragma once

#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListVCL.h"
#include "models/KestoMuying/Views/KestoMYCheckRecommendCell.h"

class KestoMuYingBaseModel;

// The base of the channel's lists: the other-ages row at the end of a complete age-matched
// list, the switch to other ages when its button is tapped (the next pages are appended),
// the way back on pull-to-refresh or when the other-ages page brought nothing, and the
// channel's click id on opened deals. Main thread.
class KestoMuYingBaseVCL : public KestoDealListVCL, public KestoMYCheckRecommendCellDelegate {
public:
    explicit KestoMuYingBaseVCL(MakeKey key);

    std::shared_ptr<KestoMuYingBaseModel> muyingModel() const;
    bool hasNewData() const { return hasNewData_; }
    void setHasNewData(bool pending) { hasNewData_ = pending; }
    const std::optional<std::string>& cid() const { return cid_; }
    void setCid(std::optional<std::string> cid) { cid_ = std::move(cid); }

    // NO while the other-ages row takes the end-of-list view's place.
    bool shouldShowFinishView() const;
    virtual std::string getCheckMoreDescription() const { return "查看其他年龄段商品"; }
    virtual int getContentStartX() const { return 6; }
    virtual int getContentStartY() const { return 5; }
    // Nothing here: each list ends its own pull-to-refresh.
    void resetLoadStateSupper() override { }
    void resetLoadState() override;
    // Handles pending rows once: the other-ages fall-back, the scroll to the row.
    void reloadTableData() override;
    // {"dealVo", "sortId": the position from 1, "urlname": the list's url name}
    void openDealPage(const platform::Dictionary& params);
    using KestoDealListVCL::openDealPage;
    // On the lists 90 and 91: url name, "_danpin" or "_pinpai", then the birth year and sex
    // when known; else the screen's cid.
    std::optional<std::string> getCID() const override;
    void checkRecommend(KestoMYCheckRecommendCell& cell) override;
    // A deal tile's mask button: the out-click count, then the screen opens the deal.
    virtual void clickItem(platform::Control& sender);

protected:
    // The mask and favourite buttons of a two-deal row go to this screen.
    void wireDealTiles(platform::TableViewCell& cell);
    // Ends a pull-to-refresh: when `onTop` the header finishes once a first page loaded
    // with the list inset by `loadingInset`, else it goes back at once; then nothing loads.
    void endPullToRefresh(bool onTop, double loadingInset);
    // Opens the tile's deal at `position` (from 1) with the list's url name.
    void openTileDeal(platform::Control& sender, std::int32_t position, const std::string& urlName);
    // At a drag's end without deceleration, with the exposure switch on: every deal of the
    // visible two-deal rows goes into the model's logs as "deal id,row from 1,source", then
    // the logs are written with type 0.
    void logVisibleDeals(bool willDecelerate, const std::string& source);

public:
    void refreshTableHeaderDidTriggerRefresh(RefreshTableHeaderView& header) override;

    void viewDidLoad() override;
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;

private:
    bool hasNewData_ = false;
    std::optional<std::string> cid_;
    std::string openingUrlName_;
};
