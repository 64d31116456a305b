#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Common/Components/StatusBar/KestoCustomStatueBar.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoMenuCell.h"
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoAddToWishTipView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoTouchOverlayView.h"
#include "platform/foundation/Value.h"

namespace platform {
class Button;
class Control;
} // namespace platform
class KestoBannerVo;
class KestoDealListModel;
class KestoDealVo;
class KestoDealListGridItemView;
class KestoGuaranteeView;
class QKButton;

// The base of every paged deal list screen. Its model is a KestoDealListModel; it opens a
// deal with the list's page source and the deal's position, switches between list and
// grid rows keeping the reader's place, changes favourites from a row's swipe menu or a
// grid heart (through the login first when nobody is logged in), asks for the next page
// before the end is reached, fades its floating controls while the reader scrolls down,
// shows the wish strip under a finished list, and scrolls back up on a status-bar tap.
// Main thread.
//
// Subclasses make the model in viewDidLoad (after calling this one), override
// reloadTableData to put a KestoDealListDataSource over the model's items, and decide when
// the switch button and the guarantee bar show. viewDidLoad makes a table over the whole
// view when the subclass has set none.
class KestoDealListVCL : public KestoTableVCL,
                         public KestoMenuCellDelegate,
                         public KestoAddToWishTipViewDelegate,
                         public KestoCustomStatueBarDelegate,
                         public KestoTouchOverlayViewDelegate {
public:
    // How far below the visible part the next page is asked for.
    static constexpr double listLoadAheadDistance = 495;
    static constexpr double gridLoadAheadDistance = 726;

    explicit KestoDealListVCL(MakeKey key);
    ~KestoDealListVCL() override;

    // The model as the list's model; nullptr while there is none of that kind.
    std::shared_ptr<KestoDealListModel> dealListModel() const;

    bool enableAutoLoadItems() const { return enableAutoLoadItems_; }
    void setEnableAutoLoadItems(bool enable) { enableAutoLoadItems_ = enable; }
    bool isSwitching() const { return isSwitching_; }
    bool isStatusTipAppear() const { return isStatusTipAppear_; }
    void setIsStatusTipAppear(bool appeared) { isStatusTipAppear_ = appeared; }
    // The page source sent to the detail screen as "pageFrom".
    std::int32_t dealDetailFrom() const { return dealDetailFrom_; }
    void setDealDetailFrom(std::int32_t from) { dealDetailFrom_ = from; }
    // The banner or topic that opened the list.
    const std::shared_ptr<KestoBannerVo>& bannerVo() const { return bannerVo_; }
    void setBannerVo(std::shared_ptr<KestoBannerVo> banner) { bannerVo_ = std::move(banner); }
    const std::shared_ptr<KestoDealVo>& selectedDeal() const { return selectedDeal_; }
    void setSelectedDeal(std::shared_ptr<KestoDealVo> deal) { selectedDeal_ = std::move(deal); }
    std::shared_ptr<platform::Button> switchButton() const { return switchButton_.lock(); }
    std::shared_ptr<KestoGuaranteeView> safeView() const { return safeView_.lock(); }
    double tableHeight() const { return tableHeight_; }
    void setTableHeight(double height) { tableHeight_ = height; }
    const std::shared_ptr<KestoCustomStatueBar>& customStatusBar() const { return customStatusBar_; }
    // 1 down the list, 2 back up, 0 before any drag.
    std::uint32_t lastDirection() const { return lastDirection_; }
    std::uint32_t beforeLastDirection() const { return beforeLastDirection_; }
    const std::optional<platform::Date>& lastSlideTime() const { return lastSlideTime_; }
    const std::optional<platform::Date>& beforeLastSlideTime() const { return beforeLastSlideTime_; }
    const std::shared_ptr<KestoTouchOverlayView>& overlayView() const { return overlayView_; }
    std::shared_ptr<KestoMenuCell> cellDisplayingMenuOptions() const
    {
        return cellDisplayingMenuOptions_.lock();
    }
    // The favourite change to run once a login succeeds; dropped when the screen appears.
    const std::function<void()>& favoriteSelector5() const { return favoriteSelector5_; }
    // 1 while a login for the wish list is pending.
    std::int32_t pageTag() const { return pageTag_; }

    // Opening deals.
    virtual void openDealPage(const std::shared_ptr<KestoDealVo>& deal, std::int32_t sortId);
    void cellDidSelect(KestoMenuCell& cell) override;
    // The mask button of a grid tile (its tag is the deal's 0-based place in the whole list).
    void clickItem(platform::Control& sender);
    // The 1-based place a tapped tile's deal opens with: its tag + 1 here. The channel
    // screens whose own tiles add the pages before the current one override it.
    virtual std::int32_t dealPlaceOfTile(const KestoDealListGridItemView& tile, std::int32_t tag) const;
    // The place as the channel screens report it: tag + page size x (page - 1) + 1.
    std::int32_t dealPlaceOnPage(std::int32_t tag) const;
    // The "cId" of the deals the list opens: the user role here. Lists opened from a banner
    // send the banner's id instead, whatever this gives.
    virtual std::optional<std::string> getCID() const;
    // The row + 1; subclasses with head rows override it.
    virtual std::int32_t getDealIndexWithCell(platform::TableViewCell& cell);

    // Favourites.
    void saveFavoriteState(const std::shared_ptr<KestoDealVo>& deal);
    void changeFavoriteState(QKButton& sender);
    void cellDidSelectFavorite(KestoMenuCell& cell) override;
    virtual void addFavorite();
    virtual void deleteFavorite();
    void dealFavoriteError(const QKErrorDescriptionPtr& error);

    // The layout switch and the floating controls.
    void handleSwitch();
    // The row to keep at the top in the other layout.
    virtual std::optional<platform::IndexPath> getSwitchTargetIndexPath();
    void handleGuarantee();
    // "/ms/quillahd/app/xb/xb.html" on the static H5 page host.
    static std::string guaranteePageUrl();
    void scrollToLoadItems(platform::ScrollView& scrollView);
    void hideSafeView(bool show);
    void hideSwitchButton(bool show);
    void displayNavBar(bool show) override;
    void hideAction(double y, double y2) override;
    void reloadTableFrame();
    // Hook, empty here: after layout, at the top and when the list stops.
    virtual void resetSwitchButton(platform::ScrollView* scrollView) { (void)scrollView; }

    // The wish strip and the login hand-off.
    void addToWishList() override;
    void doLoginAction();
    void openLoginPage();
    void forwardToAfterLogin();
    void loginNotify();
    void logout();
    void cancelLoginEvent();
    void cancelLogin();
    void resetPagTag() { pageTag_ = 0; }

    // The status-bar tap.
    std::shared_ptr<KestoCustomStatueBar> getcustomStatusBar();
    void touchStatusBar() override;
    // The list's key in the data model's statusBarClickCache; none here.
    virtual std::optional<std::string> touchStatusBarChild() { return std::nullopt; }
    // Shows the list's tip through getcustomStatusBar; nothing here.
    virtual void showStatusMessage() { }

    // The swipe menus.
    void cell(KestoMenuCell& cell, bool didShowMenu) override;
    std::shared_ptr<platform::View> overlayView(
        KestoTouchOverlayView& overlay, platform::Point point) override;

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void preBackBlock() override;
    // Empty here: subclasses put their data source over the model's items.
    void reloadTableData() override { }
    std::shared_ptr<QKTableViewDataSourceInterface> makeDataSource(const QKItems& items) override;
    // The list-end step runs this first: the table screens' own reset here; lists that end
    // their pull-to-refresh differently put their own into it.
    virtual void resetLoadStateSupper();
    void resetLoadState() override;

    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    void scrollViewWillBeginDragging(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool willDecelerate) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;

private:
    void fade(const std::shared_ptr<platform::View>& view, bool show);
    void favoriteDone(bool success, const std::optional<std::string>& message);

    bool enableAutoLoadItems_ = true;
    bool isSwitching_ = false;
    bool isStatusTipAppear_ = false;
    std::int32_t dealDetailFrom_ = 0;
    std::shared_ptr<KestoBannerVo> bannerVo_;
    std::shared_ptr<KestoDealVo> selectedDeal_;
    std::weak_ptr<platform::Button> switchButton_;
    std::weak_ptr<KestoGuaranteeView> safeView_;
    double tableHeight_ = 0;
    std::shared_ptr<KestoCustomStatueBar> customStatusBar_;
    std::uint32_t lastDirection_ = 0;
    std::uint32_t beforeLastDirection_ = 0;
    std::optional<platform::Date> lastSlideTime_;
    std::optional<platform::Date> beforeLastSlideTime_;
    std::shared_ptr<KestoTouchOverlayView> overlayView_;
    std::weak_ptr<KestoMenuCell> cellDisplayingMenuOptions_;
    std::function<void()> favoriteSelector5_;
    std::int32_t pageTag_ = 0;
    // The notifications reach the screen while this lives.
    std::shared_ptr<int> observerKey_ = std::make_shared<int>(0);
};
