#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListDataSource.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListVCL.h"
#include "models/KestoTag/Components/KestoTagListMenuScreen.h"
#include "models/KestoTag/Controllers/KestoTagListOpener.h"
#include "models/KestoTag/Model/KestoTagListModel.h"
#include "platform/foundation/NotificationCenter.h"

namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform

// The category list's table source: the deal-list rows as they are.
class KestoTagListDataSource : public KestoDealListDataSource {
public:
    using KestoDealListDataSource::KestoDealListDataSource;
};

// The mother-and-baby birthday row over the list.
class KestoBabyBirthdayView : public platform::View {
public:
    static std::shared_ptr<KestoBabyBirthdayView> loadFromNib();
    explicit KestoBabyBirthdayView(MakeKey key, const platform::Rect& frame = {});

    std::shared_ptr<platform::Button> backButton;
    std::shared_ptr<platform::Label> titleLabel;
    std::shared_ptr<platform::Label> birthdayLabel;
    std::shared_ptr<platform::Label> settingLabel;
    std::shared_ptr<platform::ImageView> buttonImgView;

    void layoutSubviews() override;
};

// The category deal list inside its slide menu: the red filter bar with the sort bar under
// it, the drop-down, and the deals under the category banners (and the baby's birthday
// row in the mother-and-baby category). Main thread.
class KestoTagListVCL : public KestoDealListVCL,
                        public KestoTagListScreen,
                        public KestoTagListMenuScreen,
                        public KestoTagMenuScreen {
public:
    // Puts the storyboard "KestoTagList" (its navigation controller first) into the registry.
    static void registerClass();
    explicit KestoTagListVCL(MakeKey key);
    ~KestoTagListVCL() override;

    std::shared_ptr<KestoTagListModel> listModel() const;
    bool requestIng() const override { return requestIng_; }
    const std::optional<std::string>& cid() const { return cid_; }
    std::shared_ptr<KestoBabyBirthdayView> babayBirthdayView() const { return babayBirthdayView_; }
    platform::Rect filterListRect() const { return filterListRect_; }

    void setParameters(const platform::Value& params) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;

    // KestoTagListScreen.
    void loadItems() override;
    void reloadTableData() override;
    void createHomeBannerView() override;
    std::shared_ptr<platform::View> screenView() override { return view(); }
    std::shared_ptr<platform::TableView> listTableView() override { return tableView(); }
    std::shared_ptr<QKVFilterBar> topFilerBar() override;
    std::shared_ptr<QKVFilterListView> filterList() override;
    std::shared_ptr<QKVMenuController> menu() const override { return menu_.lock(); }
    std::shared_ptr<KestoTaglistSortView> sortView() const override { return sortView_; }
    std::shared_ptr<KestoHomeBannerView> bannerView() const override { return bannerView_; }
    // KestoTagMenuScreen.
    void setMenu(const std::shared_ptr<QKVMenuController>& menu) override { menu_ = menu; }
    // KestoTagListMenuScreen: what the side panels reach of the model.
    std::shared_ptr<KestoCategoryVo> currentCategory() const override;
    bool todayMode() const override;
    void selectedCategoryInLeftList(
        const std::shared_ptr<KestoCategoryVo>& category, bool isSubList) override;
    void switchArrowView() override;
    int boxSelected() const override;
    std::optional<double> lowPrice() const override;
    std::optional<double> highPrice() const override;
    void didTouchCommit(int shopType, std::optional<double> low, std::optional<double> high) override;

    void loadBannerItems();
    void resetBannerData();
    void showBabyBirthdayInfoView();
    void resetBabyBirthdayView();
    void displayBirthdayPage();
    void resetTableViewFrame();
    void displayNavBar(bool show) override;
    platform::Rect getLoadingRect() override;
    // The "cId" passed with "pageFrom" 25, else the category's url name.
    std::optional<std::string> getCID() const override;
    std::optional<std::string> touchStatusBarChild() override { return std::string("KestoTagListVCL"); }
    void goBackFromNavigator() override;

private:
    void asyncView();
    void loadMainViews2();
    void backFromSide();

    bool requestIng_ = false;
    std::shared_ptr<QKVFilterBar> topFilerBar_;
    std::weak_ptr<QKVMenuController> menu_;
    std::shared_ptr<KestoHomeBannerView> bannerView_;
    std::shared_ptr<QKVFilterListView> filterList_;
    std::shared_ptr<KestoTaglistSortView> sortView_;
    std::shared_ptr<KestoBabyBirthdayView> babayBirthdayView_;
    std::optional<std::string> cid_;
    platform::Rect filterListRect_;
    platform::Rect tableViewRectSave_;
    std::shared_ptr<int> observerKey_ = std::make_shared<int>(0);
};
