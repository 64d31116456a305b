#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListModel.h"
#include "models/KestoTag/Components/FilterBar/QKVFilterBarItem.h"
#include "models/KestoTag/Components/FilterList/QKVFilterListItem.h"

namespace platform {
class TableView;
class View;
} // namespace platform
class KestoBannerVo;
class KestoCategoryVo;
class KestoDealService;
class KestoHomeBannerView;
class KestoTaglistSortView;
class KestoWirelessService;
class QKVFilterBar;
class QKVFilterListView;
class QKVMenuController;

// Order values sent as "order".
inline constexpr const char* DealOrderDefault = "";
inline constexpr const char* DealOrderSalesVolume = "saled";
inline constexpr const char* DealOrderPrice = "price";
inline constexpr const char* DealOrderPriced = "priced";
inline constexpr const char* DealOrderPriceNew = "publishTime";

// What the list model uses of its screen.
class KestoTagListScreen {
public:
    virtual ~KestoTagListScreen() = default;
    virtual void loadItems() = 0;
    virtual void reloadTableData() = 0;
    virtual void createHomeBannerView() = 0;
    virtual std::shared_ptr<platform::View> screenView() = 0;
    virtual std::shared_ptr<platform::TableView> listTableView() = 0;
    virtual std::shared_ptr<QKVFilterBar> topFilerBar() = 0;
    virtual std::shared_ptr<QKVFilterListView> filterList() = 0;
    virtual std::shared_ptr<QKVMenuController> menu() const = 0;
    virtual std::shared_ptr<KestoTaglistSortView> sortView() const = 0;
    virtual std::shared_ptr<KestoHomeBannerView> bannerView() const = 0;
};

// A price typed in yuan as whole fen for the request: its decimal digits times 100, cut
// toward zero, and held to the 32-bit range (a huge price would overflow the cut).
std::int32_t KestoPriceInFen(double yuan);

// The model of the category deal list: builds each page's request from the category, the
// order, the price range, the shop kind, the today and coupon modes, the user and the
// baby's birthday; every filter control reports here and each choice reloads page 1.
// Main thread.
class KestoTagListModel : public KestoDealListModel,
                          public RiloFilterBarDelegate,
                          public QKVFilterListViewDelegate,
                          public QKVFilterListDelegate {
public:
    KestoTagListModel();

    std::weak_ptr<KestoTagListScreen> tagList;
    std::shared_ptr<KestoCategoryVo> categoryVo;
    std::vector<std::shared_ptr<QKVFilterBarItem>> topItems;
    int theLastSelectedSegmentBarIndex = -1;
    std::optional<std::string> orderBy;
    std::shared_ptr<QKVFilterListSubSortSelectedItem> selectedSubSortItem;
    std::optional<double> lowPrice;
    std::optional<double> highPrice;
    int boxSelected = 0;
    bool today = false;
    // The birthday the shown list was loaded with.
    std::optional<std::string> babyBirthday;
    bool isPriceASC = false;
    std::vector<std::shared_ptr<KestoBannerVo>> banners;
    std::optional<std::string> queryString;
    std::optional<std::string> bigName;
    bool coupon = false;
    const std::shared_ptr<KestoDealService>& dealService() const { return dealService_; }
    const std::shared_ptr<KestoWirelessService>& wirelessService() const { return wirelessService_; }

    // The saved baby birthday ("yyyy-MM-dd"), nil when none.
    std::optional<std::string> userBirthday() const;
    bool isBabyCategory() const;
    // 2 born, 1 due this month (or today), 0 expecting; -1 for a text that is no date.
    static int babayStatue(const std::string& birthday);
    // The parameters of the page pageNumber asks for.
    platform::DictionaryPtr requestParameters() const;

    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;
    void wrapperItems(const platform::Value& result);
    void wrapperItems();
    void loadBannerItems(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void resetBannerData(const platform::Value& result);

    std::vector<std::shared_ptr<QKVFilterBarItem>> topFilterDataMaker();
    void createDefaultSortItem(const std::string& order);

    void didFilterBarSelectIndex(int index) override;
    void didTouchBackgroundView() override;
    void selectedItemInFilterList(
        const std::shared_ptr<QKVFilterListItem>& item, bool whetherRequest, bool isRightList) override;
    void didTouchCommit(int shopType, std::optional<double> low, std::optional<double> high);
    void selectedCategoryInLeftList(const std::shared_ptr<KestoCategoryVo>& category, bool isSubList);
    void switchArrowView();

    void actionDefault();
    void actionSalesVolume();
    void actionPrice();
    void actionSoldCount();

    void openSort(int type);
    void showFilterList();
    void actionSort();
    void orderByReset();
    void sortGlobalQuery();
    void filterGlobalQuery();
    void defaultFliterData();

private:
    std::shared_ptr<KestoTagListScreen> screen() const { return tagList.lock(); }
    void deselectBar();
    void removeTableHeader();
    void clearBannerView();

    std::shared_ptr<KestoDealService> dealService_;
    std::shared_ptr<KestoWirelessService> wirelessService_;
};
