#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Common/Controllers/KestoMainTabScreen.h"
#include "models/KestoHome/Home/KestoHomeModel.h"
#include "models/KestoSmashEgg/KestoSmashEggVCL.h"

// Posted when the user has chosen another identity; the home list starts over.
inline constexpr const char* KestoPersonalIdentityDidChangeNotification
    = "KestoPersonalIdentityDidChangeNotification";

class KestoBannerView;
class KestoHomeForwardController;
class KestoHomeOperationBaseButton;
class KestoHomeTopVCL;
class KestoHomeZao9Wan8VCL;
class QKButton;

// The first tab's ordinary home page: the banner carousel, the category row, the slot rows
// and the fitting-room entrance over the paged home deals, with the top bar, the sale
// window strip and the egg over the list. The rows and the refresh rule are the model's;
// the head rows' taps go to the home router. Opened as "KestoHome@KestoHomeVCL" (the tab
// container's home slot). Main thread.
class KestoHomeVCL : public KestoSmashEggVCL, public KestoHomeModelDelegate, public KestoMainTabScreen {
public:
    static constexpr const char* storyboardName = "KestoHome";
    static constexpr const char* identifier = "KestoHomeVCL";
    static constexpr double topBarHeight = 44;
    // The list offset under which the carousel turns again after a scroll.
    static constexpr double bannerRestartOffset = 150;

    static std::shared_ptr<KestoHomeVCL> make();
    // The home storyboard's screens: this one, its top bar and its strip.
    static void registerClass();
    // The model and the router.
    explicit KestoHomeVCL(MakeKey key);
    ~KestoHomeVCL() override;

    double tabBarHeight() const { return tabBarHeight_; }
    void setTabBarHeight(double height) { tabBarHeight_ = height; }
    const std::shared_ptr<KestoHomeTopVCL>& homeTopVCL() const { return homeTopVCL_; }
    std::shared_ptr<KestoBannerView> bannerView() const { return bannerView_.lock(); }
    std::shared_ptr<KestoHomeZao9Wan8VCL> homeZao9Wan8VCL() const { return homeZao9Wan8VCL_.lock(); }
    const std::shared_ptr<KestoHomeForwardController>& homeForwardController() const
    {
        return homeForwardController_;
    }
    const std::shared_ptr<KestoHomeModel>& homeModel() const { return homeModel_; }

    // Shows the head rows and a loading row at once when there are no rows, then asks for
    // the model's page.
    void loadItems() override;
    // The home tab button tapped twice.
    void refreshItems() override;
    void scrollsToTop(bool animated) override;
    void reloadTableData() override;
    std::shared_ptr<QKTableViewDataSourceInterface> makeDataSource(const QKItems& items) override;

    void appActivate();
    void appWillResignActive();
    void personalIdentityDidChange();
    void operationDidChange();
    void homePageStartLoad() { getZao9(); }
    // The strip, once the start queue has nothing left to show.
    void getZao9();
    void loadVirtualFittingEntrance();
    void homeModel(
        KestoHomeModel& model, const std::vector<std::shared_ptr<KestoBannerVo>>& banners) override;

    void handleCategoryItem(QKButton& button);
    void handleOperateTouchUp(KestoHomeOperationBaseButton& button);
    void reloadBannerView();
    void resetBannerAfterScroll(platform::ScrollView& scrollView);

    std::int32_t getDealIndexWithCell(platform::TableViewCell& cell) override;
    std::optional<platform::IndexPath> getSwitchTargetIndexPath() override;
    platform::Rect getLoadingRect() override;
    std::optional<std::string> touchStatusBarChild() override { return std::string(identifier); }
    void showStatusMessage() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;

    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    void scrollViewWillBeginDragging(platform::ScrollView& scrollView) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(platform::ScrollView& scrollView) override;

private:
    // The top bar's y: under the status strip from system 7 on.
    static double barTop();
    void startFirstLoad();

    double tabBarHeight_ = 49;
    std::shared_ptr<KestoHomeTopVCL> homeTopVCL_;
    std::weak_ptr<KestoBannerView> bannerView_;
    std::weak_ptr<KestoHomeZao9Wan8VCL> homeZao9Wan8VCL_;
    std::shared_ptr<KestoHomeForwardController> homeForwardController_;
    std::shared_ptr<KestoHomeModel> homeModel_;
    std::shared_ptr<int> homeObserverKey_ = std::make_shared<int>(0);
};
