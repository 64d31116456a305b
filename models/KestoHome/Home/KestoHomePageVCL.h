#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/KestoCore/KestoCore/Common/Controllers/KestoMainTabScreen.h"
#include "models/KestoSmashEgg/KestoSmashEggVCL.h"

// Posted when the user has chosen another identity; the home list starts over.
inline constexpr const char* KestoPersonalIdentityDidChangeNotification
    = "KestoPersonalIdentityDidChangeNotification";

class KestoBannerView;
class KestoBannerVo;
class KestoHomePageModel;
class KestoHomeZao9Wan8VCL;
class KestoSearchTopBarVCL;

// What the two pages of the home tab share (the ordinary home and the sale's promotion
// home): the paged home deals under head rows with the banner carousel, the top bar and
// the sale window strip over the list, the egg, the identity gate of the first load, the
// reload rule on becoming active, the grid/list switch that keeps the reader's row and the
// guarantee bar that hides while reading on. A subclass names its head rows, its top bar
// and its rows' cells. Main thread.
class KestoHomePageVCL : public KestoSmashEggVCL, public KestoMainTabScreen {
public:
    // The list offset under which the carousel turns again after a scroll.
    static constexpr double bannerRestartOffset = 150;

    ~KestoHomePageVCL() override;

    double tabBarHeight() const { return tabBarHeight_; }
    void setTabBarHeight(double height) { tabBarHeight_ = height; }
    std::shared_ptr<KestoBannerView> bannerView() const { return bannerView_.lock(); }
    std::shared_ptr<KestoHomeZao9Wan8VCL> homeZao9Wan8VCL() const { return homeZao9Wan8VCL_.lock(); }
    const std::shared_ptr<KestoSearchTopBarVCL>& topBarVCL() const { return topBarVCL_; }

    // Shows the head rows and a loading row at once when there are no rows, then asks for
    // the model's page.
    void loadItems() override;
    // The home tab button tapped twice.
    void refreshItems() override;
    void scrollsToTop(bool animated) override;
    void reloadTableData() override;

    void appActivate();
    void appWillResignActive();
    void personalIdentityDidChange();
    void homePageStartLoad() { getZao9(); }
    // The strip, once the start queue has nothing left to show.
    void getZao9();
    void reloadBannerView();
    void resetBannerAfterScroll(platform::ScrollView& scrollView);

    std::int32_t getDealIndexWithCell(platform::TableViewCell& cell) override;
    std::optional<platform::IndexPath> getSwitchTargetIndexPath() override;
    platform::Rect getLoadingRect() override;
    void showStatusMessage() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;

    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        platform::IndexPath indexPath) override;
    void scrollViewWillBeginDragging(platform::ScrollView& scrollView) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(platform::ScrollView& scrollView) override;

protected:
    KestoHomePageVCL(MakeKey key, std::shared_ptr<KestoHomePageModel> model);

    // The banner, category and tile rows, which the grid/list switch keeps in place.
    virtual bool isHeadRow(const std::shared_ptr<platform::Object>& row) const = 0;
    // The top bar, made from its storyboard.
    virtual std::shared_ptr<KestoSearchTopBarVCL> loadTopBar() = 0;
    // The top bar's frame in this view, from the frame it was loaded with.
    virtual platform::Rect topBarFrame(const platform::Rect& loaded) const = 0;
    virtual std::uint32_t tableBackground() const = 0;
    // Where the list starts: under the top bar.
    virtual double tableTop() const = 0;
    // The strip's top, from the top bar's bottom edge.
    virtual double stripTop(double barBottom) const { return barBottom; }
    // Hooks up the notifications after which the head rows are built again.
    virtual void observeRowChanges() = 0;
    // The screen's observers, from its making on (make() calls it once the screen is in
    // shared ownership), so what is posted before its view loads is not missed.
    void observeNotifications();
    // The carousel has new banners.
    void showBanners(const std::vector<std::shared_ptr<KestoBannerVo>>& banners);
    // The notification calls action on this screen while it lives.
    void hear(const char* name, std::function<void(KestoHomePageVCL&)> action);
    // After a page arrived.
    virtual void pageDidLoad() { }

private:
    void startFirstLoad();

    std::shared_ptr<KestoHomePageModel> pageModel_;
    double tabBarHeight_ = 49;
    std::shared_ptr<KestoSearchTopBarVCL> topBarVCL_;
    std::weak_ptr<KestoBannerView> bannerView_;
    std::weak_ptr<KestoHomeZao9Wan8VCL> homeZao9Wan8VCL_;
    std::shared_ptr<int> observerKey_ = std::make_shared<int>(0);
};
