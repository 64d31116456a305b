#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListVCL.h"

class KestoBrandDeaListModel;
class KestoBrandDealListTableHeardView;
class KestoBrandItem;
class KestoBrandTableHeaderView;

// One brand's sale: its deals two to a row under the brand's summary and a head with the
// discount rules and a live count-down to the sale's end. The navigator bar at the bottom
// slides away while the reader scrolls down (the summary goes up with it) and comes back
// when they scroll up; each screen keeps its own bar state and starts with the bar shown.
// Opened from a brand card as "KestoBrand"/"KestoBrandDealListVCL". Main thread.
class KestoBrandDealListVCL : public KestoDealListVCL {
public:
    static constexpr const char* identifier = "KestoBrandDealListVCL";
    static constexpr double barAnimationDuration = 0.35;

    static std::shared_ptr<KestoBrandDealListVCL> make();
    using KestoDealListVCL::KestoDealListVCL;
    ~KestoBrandDealListVCL() override;

    const std::optional<std::string>& brandID() const { return brandID_; }
    void setBrandID(std::optional<std::string> id) { brandID_ = std::move(id); }
    const std::optional<std::string>& brandKeyword() const { return brandKeyword_; }
    void setBrandKeyword(std::optional<std::string> keyword) { brandKeyword_ = std::move(keyword); }
    const std::shared_ptr<KestoBrandItem>& brandItem() const { return brandItem_; }
    void setBrandItem(std::shared_ptr<KestoBrandItem> item) { brandItem_ = std::move(item); }
    std::shared_ptr<platform::View> headerView() const { return headerView_.lock(); }
    const std::shared_ptr<KestoBrandTableHeaderView>& tableHeaderView() const { return tableHeaderView_; }
    std::shared_ptr<KestoBrandDealListTableHeardView> heardView() const { return heardView_.lock(); }
    std::shared_ptr<KestoBrandDeaListModel> brandDealModel() const;
    bool navBarShown() const { return barShown_; }
    bool navBarAnimating() const { return barAnimating_; }

    void loadItems() override;
    void reloadTableData() override;
    void resetLoadState() override;
    void doneLoadingHeaderRefresh() override;
    void displayNavBar(bool show) override;
    void bringNavToFront();
    void reloadBrandDatas();
    // The category page's url name: the "cId" of the deals opened here.
    std::optional<std::string> getCID() const override;
    platform::Rect getLoadingRect() override;
    // A brand tile's tag already counts the pages before its own; the service reads the
    // page shift added once more.
    std::int32_t dealPlaceOfTile(const KestoDealListGridItemView& tile, std::int32_t tag) const override;

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    std::optional<std::string> brandID_;
    std::optional<std::string> brandKeyword_;
    std::shared_ptr<KestoBrandItem> brandItem_;
    std::weak_ptr<platform::View> headerView_;
    std::shared_ptr<KestoBrandTableHeaderView> tableHeaderView_;
    std::weak_ptr<KestoBrandDealListTableHeardView> heardView_;
    std::weak_ptr<platform::View> statusStrip_;
    platform::Rect tableViewFrameBeforeScroll_;
    platform::Rect heardViewFrameBeforeScroll_;
    bool barShown_ = true;
    bool barAnimating_ = false;
};
