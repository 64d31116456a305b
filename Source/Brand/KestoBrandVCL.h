#pragma once

#include <memory>

#include "framework/QKUI/ScrollPage/QKScrollPageController.h"
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoFindMoreTipView.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListVCL.h"

class KestoBrandListScrollPageTopBarItem;
class KestoBrandListScrollPageVCL;
class KestoBrandModel;

// One category's page of the brand tab: a pull-to-refresh list of brand cards that pages
// on as the reader scrolls and opens a brand's deals when a card is tapped. Its model lives
// in the data model's brand cache, so a page shown again for a category comes back with
// its rows, where it was left, without a request. Main thread.
class KestoBrandVCL : public KestoDealListVCL,
                      public QKScrollPageControllerDelegate,
                      public KestoFindMoreTipViewDelegate {
public:
    static constexpr double findMoreHeight = 80;
    static constexpr double finishHeight = 60;
    // The list lies this far down before the bar above it turns clear.
    static constexpr double clearBarOffset = 15;

    static std::shared_ptr<KestoBrandVCL> make();
    using KestoDealListVCL::KestoDealListVCL;
    ~KestoBrandVCL() override;

    std::shared_ptr<KestoBrandModel> brandModel() const;
    std::shared_ptr<KestoBrandListScrollPageTopBarItem> topBarItem() const { return topBarItem_.lock(); }
    // "cat" and the category's keyword: the page cache's key.
    std::string cacheKey() const;

    int index() const override { return index_; }
    void setIndex(int index) override { index_ = index; }
    void setObject(const std::shared_ptr<platform::Object>& object) override;
    void prepareForReuse() override;

    void loadItems() override;
    void reloadTableData() override { reloadsTableData(); }
    void reloadsTableData();
    void refreshItems();
    void resetLoadState() override;
    void resetLoadStateSupper() override;
    void findMore(KestoFindMoreTipView& view) override;
    void forwardToKestoBrandDealListVCL(platform::Control& sender);
    platform::Rect getLoadingRect() override;

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        platform::IndexPath indexPath) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;

private:
    std::shared_ptr<KestoBrandListScrollPageVCL> tab() const;
    std::string keyword() const;

    std::weak_ptr<KestoBrandListScrollPageTopBarItem> topBarItem_;
    int index_ = 0;
};
