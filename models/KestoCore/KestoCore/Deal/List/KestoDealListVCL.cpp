/*
 * Runs a deal list screen that can show its deals as rows or as a grid. Taps on rows and tiles are
 * turned into a deal and its place and forwarded to the detail page; taps on hearts go through the
 * model, and a successful change is announced by notification. An action that needs a login is
 * kept, and it is replayed when the login notification arrives. Scrolling drives three things:
 * loading the next page, fading the floating controls and offering the status-bar tip. While the
 * layout is being switched, a flag mutes these scroll reactions.
 */
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListVCL.h"

#include "framework/Core/QKURLCache.h"
#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Button/QKButton.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoFavoriteModel.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListBaseCell.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListCell.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListDataSource.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListGridCell.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListGridItemView.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItem.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItemView.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListModel.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListPictures.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoGuaranteeView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"

using platform::Color;
using platform::Rect;
using platform::Value;

namespace {

// The navigation bar's height.
constexpr double kNavigationBarHeight = 44;
// The tab bar's height.
constexpr double kTabBarHeight = 45;
// A drag this far from its start shows or hides the floating controls.
constexpr double kHideDistance = 44;
constexpr double kFadeDuration = 0.3;
// Two drags up at most this far apart offer the status-bar tip.
constexpr double kStatusTipDragGap = 0.8;
// The user-defaults key written at the first tap on a row. Its presence is what is tested, not its
// value.
constexpr const char* kCellClickedHelpTip = "DealListCellClickedHelpTip";
constexpr const char* kGuaranteePath = "/ms/quillahd/app/xb/xb.html";

platform::ImagePtr picture(const char* name)
{
    return QKURLCache::sharedCache()->imageForURL(name);
}

// The page sources for which openDealPage sends the banner's id instead of the user's role.
bool openedFromBanner(std::int32_t from)
{
    return from == 2 || from == 3 || from == 15 || from == 16 || from == 17;
}

} // namespace

// The handlers hold a plain pointer to the screen, so they depend on the observer key: the
// destructor removes whatever was registered under it.
KestoDealListVCL::KestoDealListVCL(MakeKey key)
    : KestoTableVCL(key)
{
    auto& center = platform::NotificationCenter::defaultCenter();
    // The key lives as long as the screen, so the screen is there when these run.
    const auto observe = [&](const char* name, std::function<void()> handler) {
        center.addObserver(
            observerKey_, name, nullptr, [handler](const platform::Notification&) { handler(); });
    };
    observe(KestoSettingLoginCTLDidCheckLoginNotifyCation, [this] { loginNotify(); });
    observe(KestoSettingsViewCTLLogoutSuccessNotifyCation, [this] { logout(); });
    observe(KestoSettingLoginCTLDidCanceledNotifyCation, [this] { cancelLoginEvent(); });
}

// Observers go first, so that no notification reaches a screen that is being torn down. The status
// bar is then cancelled and detached, if one was ever made.
KestoDealListVCL::~KestoDealListVCL()
{
    platform::NotificationCenter::defaultCenter().removeObserver(observerKey_.get());
    if (customStatusBar_) {
        customStatusBar_->cancelMethod();
        customStatusBar_->setHidden(true);
        customStatusBar_->removeFromSuperview();
    }
}

// Null when there is no model yet or when it is of another type, so callers check the result
// before use.
std::shared_ptr<KestoDealListModel> KestoDealListVCL::dealListModel() const
{
    return std::dynamic_pointer_cast<KestoDealListModel>(model());
}

// --- opening deals

void KestoDealListVCL::openDealPage(const std::shared_ptr<KestoDealVo>& deal, std::int32_t sortId)
{
    if (!deal) return;
    auto params = platform::makeDictionary({
        {"_standard_identifier", Value("KestoDealDetail@KestoDealDetailWebVCL")},
        {"deal", Value(deal)},
        {"pageFrom", Value(dealDetailFrom_)},
        {"sortId", Value(std::to_string(sortId))},
    });
    // The id defaults to the user's role. For a banner source with a banner present, the banner's
    // id replaces it: source 15 with banner 42 sends "42", source 5 sends the role. An empty id is
    // left out of the parameters altogether.
    std::string cId = getCID().value_or("");
    if (openedFromBanner(dealDetailFrom_) && bannerVo_) cId = std::to_string(bannerVo_->bannerId.intValue());
    if (!cId.empty()) params->setObject("cId", Value(cId));
    KestoForwardSingleton::sharedInstance().forward().openDealDetailPage(Value(params));
}

std::optional<std::string> KestoDealListVCL::getCID() const
{
    return KestoDataModelSingleton::sharedInstance().getUserRole();
}

// Handles a tap on a list row. The deal is taken from the row's tile or, for another kind of cell,
// from its item; if neither gives one, openDealPage returns without opening anything.
void KestoDealListVCL::cellDidSelect(KestoMenuCell& cell)
{
    KestoUGCSingleton::sharedInstance().countEachDayOut();
    auto& defaults = platform::UserDefaults::standard();
    if (defaults.objectForKey(kCellClickedHelpTip).isNil()) {
        defaults.setObject(Value(""), kCellClickedHelpTip);
        defaults.synchronize();
    }
    auto table = tableView();
    if (table)
        if (auto path = table->indexPathForCell(cell)) table->deselectRowAtIndexPath(*path, true);
    std::shared_ptr<KestoDealVo> deal;
    if (auto row = dynamic_cast<KestoDealListCell*>(&cell))
        deal = row->itemView()->userData;
    else if (auto item = std::dynamic_pointer_cast<KestoDealListItem>(cell.item()))
        deal = item->dealVo;
    openDealPage(deal, getDealIndexWithCell(cell));
}

// Handles a tap on a grid tile. The sender is the mask button lying on the tile, so the tile is
// its superview, and the button's tag holds the place from 0.
void KestoDealListVCL::clickItem(platform::Control& sender)
{
    if (auto tile = std::dynamic_pointer_cast<KestoDealListGridItemView>(sender.superview()))
        openDealPage(tile->userData, dealPlaceOfTile(*tile, sender.tag()));
    KestoUGCSingleton::sharedInstance().countEachDayOut();
}

// Turns the tag, which starts at 0, into a place that starts at 1: tag 4 gives place 5.
std::int32_t KestoDealListVCL::dealPlaceOfTile(const KestoDealListGridItemView&, std::int32_t tag) const
{
    return tag + 1;
}

// Adds the deals of the earlier pages to the place. With 20 deals a page, tag 4 on page 3 gives 4
// + 40 + 1 = 45. A page number below 1 counts as page 1, and without a model nothing is added.
std::int32_t KestoDealListVCL::dealPlaceOnPage(std::int32_t tag) const
{
    const auto& m = model();
    const std::int32_t shift = m ? m->pageSize() * (std::max<std::int32_t>(1, m->pageNumber()) - 1) : 0;
    return tag + shift + 1;
}

// The row's place from 1, or 0 when the table no longer knows the cell.
std::int32_t KestoDealListVCL::getDealIndexWithCell(platform::TableViewCell& cell)
{
    auto table = tableView();
    auto path = table ? table->indexPathForCell(cell) : std::nullopt;
    return path ? path->row + 1 : 0;
}

// --- favourites

void KestoDealListVCL::saveFavoriteState(const std::shared_ptr<KestoDealVo>& deal)
{
    if (!deal) return;
    // Kept in a member because addFavorite and deleteFavorite take no argument: they may run now
    // or be replayed after a login, and both read the deal from here.
    selectedDeal_ = deal;
    if (KestoDealListBaseCell::isFavoriteDeal(deal))
        deleteFavorite();
    else
        addFavorite();
}

void KestoDealListVCL::changeFavoriteState(QKButton& sender)
{
    saveFavoriteState(sender.userData().objectAs<KestoDealVo>());
}

void KestoDealListVCL::cellDidSelectFavorite(KestoMenuCell& cell)
{
    auto table = tableView();
    auto model = dealListModel();
    auto path = table ? table->indexPathForCell(cell) : std::nullopt;
    // The row index is checked against the model because it is used directly on the items, which
    // may have changed since the table drew the cell.
    if (!path || !model || path->row < 0 || path->row >= static_cast<int>(model->items().size())) return;
    if (auto item = std::dynamic_pointer_cast<KestoDealListItem>(model->items()[path->row]))
        saveFavoriteState(item->dealVo);
}

// The common end of adding and removing. A failure shows its message and leaves the rows as they
// are. A success closes open swipe menus and then announces the change together with the deal; the
// grid's hearts redraw on that second notification.
void KestoDealListVCL::favoriteDone(bool success, const std::optional<std::string>& message)
{
    auto table = tableView();
    if (!success) {
        showTextTip(*this, message);
        return;
    }
    auto& center = platform::NotificationCenter::defaultCenter();
    center.postNotificationName(KestoMenuCellShouldHideMenuNotification, table);
    center.postNotificationName(KestoFavoriteDealDidChangeNotification, table,
        Value::dictionary({{"deal", selectedDeal_ ? Value(selectedDeal_) : Value()}}));
}

void KestoDealListVCL::addFavorite()
{
    auto& data = KestoDataModelSingleton::sharedInstance();
    auto model = dealListModel();
    if (!data.isLoggedIn()) {
        // Remembered for loginNotify, which runs it after a login. viewDidAppear drops it if the
        // user comes back without one.
        favoriteSelector5_ = [this] { addFavorite(); };
        KestoForwardSingleton::sharedInstance().openLoginPage(Value());
        return;
    }
    if (!model || !selectedDeal_) return;
    KestoUGCSingleton::sharedInstance().paramsLog("f",
        Value::dictionary({{"d", Value(std::to_string(selectedDeal_->dealId))},
            {"t", Value(model->displayAsGrid() ? "1" : "0")}}));
    // The reply may arrive after the screen is gone. A weak pointer keeps the request from holding
    // the screen, and a late reply is then ignored.
    auto weakSelf = weakAs<KestoDealListVCL>();
    model->addFavorite(
        platform::makeDictionary({{"deal", Value(selectedDeal_)}}),
        [weakSelf](const Value& result) {
            auto self = weakSelf.lock();
            if (!self) return;
            hideLoadingView(*self);
            const auto status = result["status"].intValue();
            const Value message = result["message"];
            // Three replies count as done: one that carries a dealId, status 201 and status 409.
            // So a conflict reported by the server still turns the heart on instead of showing an
            // error.
            const bool success = !result["dealId"].isNilOrNull() || status == 201 || status == 409;
            self->favoriteDone(success, std::string(message.string().value_or("收藏失败")));
        },
        [weakSelf](const QKErrorDescriptionPtr& error) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->dealFavoriteError(error);
            // Error 401 has already opened the login page in dealFavoriteError, so a tip is shown
            // just for other errors and for a missing error object.
            if (!error || error->errorCode() != 401) showTextTip(*self, std::string("收藏失败"));
        });
}

// Mirrors addFavorite, including the replay after a login, but is stricter about the reply: status
// 201 alone counts as removed.
void KestoDealListVCL::deleteFavorite()
{
    auto& data = KestoDataModelSingleton::sharedInstance();
    auto model = dealListModel();
    if (!data.isLoggedIn()) {
        favoriteSelector5_ = [this] { deleteFavorite(); };
        KestoForwardSingleton::sharedInstance().openLoginPage(Value());
        return;
    }
    if (!model || !selectedDeal_) return;
    auto weakSelf = weakAs<KestoDealListVCL>();
    model->deleteFavorite(
        platform::makeDictionary({{"deal", Value(selectedDeal_)}}),
        [weakSelf](const Value& result) {
            auto self = weakSelf.lock();
            if (!self) return;
            hideLoadingView(*self);
            const Value message = result["message"];
            self->favoriteDone(
                result["status"].intValue() == 201, std::string(message.string().value_or("取消收藏失败")));
        },
        [weakSelf](const QKErrorDescriptionPtr& error) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->dealFavoriteError(error);
            if (!error || error->errorCode() != 401) showTextTip(*self, std::string("取消收藏失败"));
        });
}

// Clears the loading signs for either request and sends an expired login, error 401, to the login
// page. The failure tip is left to the caller.
void KestoDealListVCL::dealFavoriteError(const QKErrorDescriptionPtr& error)
{
    showPageLoading(*this, false);
    hideLoadingView(*this);
    if (error && error->errorCode() == 401) KestoForwardSingleton::sharedInstance().openLoginPage(Value());
}

// --- layout switch and floating controls

std::optional<platform::IndexPath> KestoDealListVCL::getSwitchTargetIndexPath()
{
    auto table = tableView();
    auto model = dealListModel();
    if (!table || !model) return std::nullopt;
    const auto visible = table->indexPathsForVisibleRows();
    // With one visible row or none there is no reading place worth keeping, so the switch does not
    // scroll.
    if (visible.size() <= 1) return std::nullopt;
    const auto first = *std::min_element(visible.begin(), visible.end());
    // The model has already been flipped when this runs, while the table still shows the old rows.
    // So a true flag means from list to grid: list row 7 becomes grid row 3. The other way, grid
    // row 3 becomes list row 6, as a grid row holds two deals.
    const int row = model->displayAsGrid() ? first.row / 2 : first.row * 2;
    return platform::IndexPath {first.section, row};
}

// Switches between rows and grid and keeps the reader near the same deals. The order matters: the
// count and the target row are taken before the items are cleared and the table is reloaded, as
// both would be lost afterwards.
void KestoDealListVCL::handleSwitch()
{
    auto model = dealListModel();
    if (!model) return;
    const auto count = model->items().size();
    model->setDisplayAsGrid(!model->displayAsGrid());
    std::optional<platform::IndexPath> target;
    if (count > 0) target = getSwitchTargetIndexPath();
    model->items().clear();
    KestoUGCSingleton::sharedInstance().paramsLog(
        "clist", Value::dictionary({{"t", Value(model->displayAsGrid() ? "1" : "2")}}));
    if (count > 0) model->reloadItems();
    // Called directly so that the switch buttons get the picture of the other layout at once,
    // without waiting for a layout pass.
    viewWillLayoutSubviews();
    // The reload and the jump below move the content. While this is set, scrollViewDidScroll
    // returns early, so the move neither loads a page nor fades the controls.
    isSwitching_ = true;
    reloadTableData();
    auto table = tableView();
    if (target && table) {
        // Fewer rows than the reader's place (a short grid): the last row.
        const int rows = table->numberOfRowsInSection(target->section);
        if (rows > 0) {
            // For example, a target of row 12 in a table of 10 rows becomes row 9. Scrolling to a
            // row that does not exist must not be attempted.
            target->row = std::min(target->row, rows - 1);
            table->scrollToRowAtIndexPath(*target, platform::TableViewScrollPosition::Top, false);
        }
    }
    isSwitching_ = false;
}

std::string KestoDealListVCL::guaranteePageUrl()
{
    return QKHostSettings::sharedInstance().hostForKey(QKHostKey::StaticH5Host) + kGuaranteePath;
}

void KestoDealListVCL::handleGuarantee()
{
    KestoForwardSegue::ForwardTo(
        Value::dictionary({{"_standard_identifier", Value("QKVWebViewCTL@KestoWebVCL")},
            {"url", Value(guaranteePageUrl())}}),
        sharedAs<platform::ViewController>());
}

// Asks for the next page shortly before the reader reaches the end. It does nothing during a
// switch, while a page is loading or when there are no more pages.
void KestoDealListVCL::scrollToLoadItems(platform::ScrollView& scrollView)
{
    auto model = dealListModel();
    if (!enableAutoLoadItems_ || isSwitching_ || !model) return;
    const double ahead = model->displayAsGrid() ? gridLoadAheadDistance : listLoadAheadDistance;
    // Measured from the top of the visible part, so it includes one screen height. With content
    // 5000, height 600 and 300 ahead, offset 4000 leaves 1000 and waits; offset 4100 leaves 900
    // and loads.
    const double left = scrollView.contentSize().height - scrollView.contentOffset().y;
    if (left > scrollView.frame().size.height + ahead) return;
    if (model->loading() || !model->hasNext()) return;
    // Set before loadItems because scroll events keep coming: the next one must see the loading
    // flag, or it would move on a further page.
    model->setLoading(true);
    model->setPageNumber(model->pageNumber() + 1);
    loadItems();
}

void KestoDealListVCL::fade(const std::shared_ptr<platform::View>& view, bool show)
{
    if (!view) return;
    const auto& m = model();
    // An empty list keeps its controls invisible even when they are asked to show.
    const double alpha = show && m && !m->items().empty() ? 1 : 0;
    std::weak_ptr<platform::View> weakView = view;
    platform::View::animate(kFadeDuration, [weakView, alpha] {
        if (auto v = weakView.lock()) v->setAlpha(alpha);
    });
}

// Despite its name, true fades the strip in and false fades it out. The same holds for
// hideSwitchButton.
void KestoDealListVCL::hideSafeView(bool show)
{
    fade(safeView(), show);
}

void KestoDealListVCL::hideSwitchButton(bool show)
{
    fade(switchButton(), show);
}

// Fades the two floating controls together; the navigation bar itself is not touched.
void KestoDealListVCL::displayNavBar(bool show)
{
    hideSwitchButton(show);
    hideSafeView(show);
}

void KestoDealListVCL::hideAction(double y, double)
{
    if (isSwitching_) return;
    // The offset at the start of the drag, stored by scrollViewWillBeginDragging. From 300, an
    // offset of 255 shows the controls and 345 hides them; from 256 to 344 they stay as they are,
    // so small movements do not make them flicker.
    const double start = previousContentOffset().y;
    if (y < start - kHideDistance)
        displayNavBar(true);
    else if (y > start + kHideDistance)
        displayNavBar(false);
}

// Shortens the table by 43 points when at most two items are there and no more pages follow, and
// restores the full height otherwise.
void KestoDealListVCL::reloadTableFrame()
{
    auto table = tableView();
    const auto& m = model();
    if (!table || !m) return;
    Rect frame = table->frame();
    if (m->items().size() <= 2 && !m->hasNext()) {
        // The table's tag marks a height that is already cut. Without it, each further call would
        // take off another 43 points.
        if (table->tag() != 0) return;
        frame.size.height -= kTabBarHeight - 1;
        table->setFrame(frame);
        table->setTag(1);
    } else {
        // The height noted in viewDidLoad, so that the way back does not depend on what was cut
        // before.
        frame.size.height = tableHeight_;
        table->setFrame(frame);
        table->setTag(0);
    }
}

// --- wish strip and login hand-off

void KestoDealListVCL::addToWishList()
{
    if (KestoDataModelSingleton::sharedInstance().isLoggedIn()) {
        KestoUGCSingleton::sharedInstance().paramsLog("wishc", Value::dictionary({{"s", Value("2")}}));
        KestoForwardSegue::ForwardTo(
            Value::dictionary({{"_standard_identifier", Value("KestoHeartWish@KestoHeartWishListVCL")}}),
            sharedAs<platform::ViewController>());
        return;
    }
    // Logged out, the wish is remembered through pageTag_, and forwardToAfterLogin calls this
    // method again after the login.
    doLoginAction();
}

// The tag tells a login started from the wish strip from any other login, so that just this one
// leads on to the wish page.
void KestoDealListVCL::doLoginAction()
{
    openLoginPage();
    pageTag_ = 1;
}

void KestoDealListVCL::openLoginPage()
{
    if (!KestoDataModelSingleton::sharedInstance().isLoggedIn())
        KestoForwardSingleton::sharedInstance().openLoginPage(Value());
}

void KestoDealListVCL::forwardToAfterLogin()
{
    if (pageTag_ != 1) return;
    auto weakSelf = weakAs<KestoDealListVCL>();
    // The page is opened a little after the login report, and the tag is cleared 0.2 seconds
    // later, so the tag still stands while addToWishList runs.
    platform::RunLoop::main().postDelayed(0.7, [weakSelf] {
        if (auto self = weakSelf.lock()) self->addToWishList();
    });
    platform::RunLoop::main().postDelayed(0.9, [weakSelf] {
        if (auto self = weakSelf.lock()) self->resetPagTag();
    });
}

// Redraws the rows for the new user, then replays a waiting favourite, then continues to the wish
// page if that was the reason for the login.
void KestoDealListVCL::loginNotify()
{
    if (auto table = tableView()) table->reloadData();
    // Replayed once: a second login report finds nothing to run.
    if (auto action = std::exchange(favoriteSelector5_, nullptr)) action();
    forwardToAfterLogin();
}

void KestoDealListVCL::logout()
{
    if (auto table = tableView()) table->reloadData();
}

void KestoDealListVCL::cancelLoginEvent()
{
    cancelLogin();
}

// A cancelled login forgets the wish, so a later login for another reason does not open the wish
// page.
void KestoDealListVCL::cancelLogin()
{
    resetPagTag();
}

// --- status bar

std::shared_ptr<KestoCustomStatueBar> KestoDealListVCL::getcustomStatusBar()
{
    // Made on first use. The other methods test for null, so a screen that never offered the tip
    // has no bar to hide.
    if (!customStatusBar_) {
        customStatusBar_ = KestoCustomStatueBar::make();
        customStatusBar_->setBarDelegate(weakAs<KestoCustomStatueBarDelegate>());
    }
    return customStatusBar_;
}

void KestoDealListVCL::touchStatusBar()
{
    const auto& m = model();
    auto table = tableView();
    // An empty list has no row 0 to scroll to.
    if (!m || m->items().empty() || !table) return;
    if (auto key = touchStatusBarChild(); key && !key->empty()) {
        auto& data = KestoDataModelSingleton::sharedInstance();
        if (!data.statusBarClickCache()) data.setStatusBarClickCache(platform::makeDictionary());
        // Records that this list's status-bar shortcut has been used; scrollViewDidScroll looks
        // for the entry and then stops offering the tip.
        data.statusBarClickCache()->setObject(*key, Value(*key));
    }
    table->scrollToRowAtIndexPath({0, 0}, platform::TableViewScrollPosition::Top, true);
}

// --- swipe menus

void KestoDealListVCL::cell(KestoMenuCell& cell, bool didShowMenu)
{
    cellDisplayingMenuOptions_ = std::static_pointer_cast<KestoMenuCell>(cell.shared_from_this());
    // The table stands still while a menu is open, so that the open row cannot slide away under
    // the overlay.
    if (auto table = tableView()) table->setScrollEnabled(!didShowMenu);
    if (!didShowMenu) {
        if (overlayView_) overlayView_->removeFromSuperview();
        return;
    }
    if (!overlayView_) {
        overlayView_ = KestoTouchOverlayView::make(view()->bounds());
        overlayView_->setDelegate(weakAs<KestoTouchOverlayViewDelegate>());
    }
    // Set each time, because a kept overlay may date from another size of the view.
    overlayView_->setFrame(view()->bounds());
    view()->addSubview(overlayView_);
}

std::shared_ptr<platform::View> KestoDealListVCL::overlayView(
    KestoTouchOverlayView& overlay, platform::Point point)
{
    // Decides who receives a touch while a menu is open. Inside the open row the touch goes to the
    // row's own view at that point, so the menu's buttons work. Elsewhere the menus are told to
    // close and the overlay takes the touch, so the row below is not opened by it.
    auto open = cellDisplayingMenuOptions();
    const auto root = view();
    // A cell without a window is no longer on screen, so its position cannot be compared with the
    // touch.
    if (open && open->window()) {
        const Rect frame = open->convertRectToView(open->bounds(), root.get());
        if (frame.contains(point)) return open->hitTest(open->convertPointFromView(point, root.get()));
    }
    platform::NotificationCenter::defaultCenter().postNotificationName(
        KestoMenuCellShouldHideMenuNotification, tableView());
    return std::static_pointer_cast<platform::View>(overlay.shared_from_this());
}

// --- life cycle

void KestoDealListVCL::viewDidLoad()
{
    // A table set beforehand is kept. A missing one is made before the base class runs, so that
    // the base finds a table in place.
    if (!tableView()) {
        auto table = platform::TableView::make(view()->bounds());
        table->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
        table->setDelegate(weakAs<platform::TableViewDelegate>());
        view()->addSubview(table);
        setTableView(table);
    }
    KestoTableVCL::viewDidLoad();
    auto weakSelf = weakAs<KestoDealListVCL>();

    auto button = platform::Button::make(Rect::make(0, 0, 60, 60));
    // Both floating controls start hidden, as no deals are there yet.
    button->setHidden(true);
    button->addTarget(
        [weakSelf](platform::Control&) {
            if (auto self = weakSelf.lock()) self->handleSwitch();
        },
        platform::ControlEventTouchUpInside, this);
    view()->addSubview(button);
    switchButton_ = button;

    auto bar = KestoGuaranteeView::make(Rect::make(0, 0, 31, 73));
    bar->setDefaultImage(picture(KestoDealListPictures::guaranteeBackground));
    bar->guaranteeButton()->setImage(picture(KestoDealListPictures::guarantee), platform::ControlStateNormal);
    bar->setHidden(true);
    bar->switchButton()->addTarget(
        [weakSelf](platform::Control&) {
            if (auto self = weakSelf.lock()) self->handleSwitch();
        },
        platform::ControlEventTouchUpInside, this);
    bar->guaranteeButton()->addTarget(
        [weakSelf](platform::Control&) {
            if (auto self = weakSelf.lock()) self->handleGuarantee();
        },
        platform::ControlEventTouchUpInside, this);
    view()->addSubview(bar);
    safeView_ = bar;

    if (auto table = tableView()) {
        table->setBackgroundColor(Color::fromRGB(0xF0F0F0));
        // The full height, to which reloadTableFrame returns after a cut.
        tableHeight_ = table->frame().size.height;
    }
}

void KestoDealListVCL::viewWillLayoutSubviews()
{
    KestoTableVCL::viewWillLayoutSubviews();
    auto table = tableView();
    if (!table) return;
    const bool grid = dealListModel() && dealListModel()->displayAsGrid();
    const auto size = view()->bounds().size;
    if (auto button = switchButton()) {
        // The picture shows the layout a tap leads to: the list picture while the grid is on
        // screen.
        button->setImage(
            picture(grid ? KestoDealListPictures::listSwitch : KestoDealListPictures::gridSwitch),
            platform::ControlStateNormal);
        // Placed from the bottom right corner: in a view of 320 by 504 the button lands at x 247
        // and y 340, which leaves 13 points to the right edge.
        button->setFrame(Rect::make(size.width - 73, size.height - 120 - kNavigationBarHeight, 60, 60));
    }
    if (auto bar = safeView()) {
        bar->switchButton()->setImage(
            picture(grid ? KestoDealListPictures::guaranteeList : KestoDealListPictures::guaranteeGrid),
            platform::ControlStateNormal);
        bar->setFrame(Rect::make(size.width - 131, size.height - 133 - kNavigationBarHeight, 31, 73));
    }
    resetSwitchButton(table.get());
}

// The custom status bar follows the screen: shown again here, hidden when the screen disappears or
// is left by the back action.
void KestoDealListVCL::viewWillAppear(bool animated)
{
    KestoTableVCL::viewWillAppear(animated);
    if (customStatusBar_) customStatusBar_->setHidden(false);
}

void KestoDealListVCL::viewDidAppear(bool animated)
{
    KestoTableVCL::viewDidAppear(animated);
    // Back in front, a favourite still waiting for a login is dropped, so that a later login does
    // not change a deal the user has since forgotten.
    favoriteSelector5_ = nullptr;
}

void KestoDealListVCL::viewWillDisappear(bool animated)
{
    KestoTableVCL::viewWillDisappear(animated);
    if (customStatusBar_) customStatusBar_->setHidden(true);
}

void KestoDealListVCL::preBackBlock()
{
    KestoTableVCL::preBackBlock();
    if (customStatusBar_) customStatusBar_->setHidden(true);
}

std::shared_ptr<QKTableViewDataSourceInterface> KestoDealListVCL::makeDataSource(const QKItems& items)
{
    return std::make_shared<KestoDealListDataSource>(items);
}

// Reaches the base version alone, without the wish footer that resetLoadState adds.
void KestoDealListVCL::resetLoadStateSupper()
{
    KestoTableVCL::resetLoadState();
}

void KestoDealListVCL::resetLoadState()
{
    resetLoadStateSupper();
    auto table = tableView();
    const auto& m = model();
    if (!table || !m) return;
    // The wish footer belongs under the true end of the list: no further page, at least one item,
    // and no load-more row at the bottom. The test for empty has to come before back(), which
    // needs an item.
    if (m->hasNext() || m->items().empty()
        || std::dynamic_pointer_cast<KestoLoadMoreItem>(m->items().back())) {
        table->setTableFooterView(nullptr);
        return;
    }
    auto footer = KestoAddToWishTipView::make(Rect::make(0, 0, view()->bounds().size.width, 154));
    footer->setDelegate(weakAs<KestoAddToWishTipViewDelegate>());
    table->setTableFooterView(footer);
}

// --- table and scrolling

void KestoDealListVCL::willDisplayCell(
    platform::TableView& tableView, platform::TableViewCell& cell, platform::IndexPath indexPath)
{
    KestoTableVCL::willDisplayCell(tableView, cell, indexPath);
    // Rows report their taps and swipe menus through this delegate, so it is set each time a row
    // is about to show, reused or new.
    if (auto row = dynamic_cast<KestoMenuCell*>(&cell)) row->setDelegate(weakAs<KestoMenuCellDelegate>());
    auto grid = dynamic_cast<KestoDealListGridCell*>(&cell);
    if (!grid) return;
    auto weakSelf = weakAs<KestoDealListVCL>();
    for (const auto& tile : grid->itemViews()) {
        if (auto mask = tile->maskButton()) {
            mask->setTitle(std::string(), platform::ControlStateNormal);
            // A reused row keeps one action of this screen.
            mask->removeTarget(this);
            mask->addTarget(
                [weakSelf](platform::Control& sender) {
                    if (auto self = weakSelf.lock()) self->clickItem(sender);
                },
                platform::ControlEventTouchUpInside, this);
        }
        if (auto heart = tile->favoriteButton()) {
            // The same for the heart: a leftover action from an earlier showing would fire beside
            // the new one, and one tap would send two favourite requests.
            heart->removeTarget(this);
            heart->addTarget(
                [weakSelf](platform::Control& sender) {
                    auto self = weakSelf.lock();
                    if (auto button = dynamic_cast<QKButton*>(&sender); self && button)
                        self->changeFavoriteState(*button);
                },
                platform::ControlEventTouchUpInside, this);
        }
    }
}

// Passes just the load-more row to the base class. Taps on deals arrive through cellDidSelect and
// clickItem, so handling them here as well would open a page twice.
void KestoDealListVCL::didSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath)
{
    const auto& m = model();
    if (!m || indexPath.row < 0 || indexPath.row >= static_cast<int>(m->items().size())) return;
    if (std::dynamic_pointer_cast<KestoLoadMoreItem>(m->items()[indexPath.row]))
        KestoTableVCL::didSelectRowAtIndexPath(tableView, indexPath);
}

void KestoDealListVCL::scrollViewWillBeginDragging(platform::ScrollView& scrollView)
{
    KestoTableVCL::scrollViewWillBeginDragging(scrollView);
    platform::NotificationCenter::defaultCenter().postNotificationName(
        KestoMenuCellShouldHideMenuNotification, scrollView.shared_from_this());
    // The reference point from which hideAction measures this drag.
    setPreviousContentOffset(scrollView.contentOffset());
    // Keeps the start times of the last two drags; the gap between them decides on the status-bar
    // tip.
    if (lastSlideTime_) beforeLastSlideTime_ = lastSlideTime_;
    lastSlideTime_ = platform::Date::now();
}

void KestoDealListVCL::scrollViewDidEndDragging(platform::ScrollView& scrollView, bool willDecelerate)
{
    KestoTableVCL::scrollViewDidEndDragging(scrollView, willDecelerate);
    // A drag without a direction is not carried over, so the earlier of the two remembered
    // directions is not overwritten by 0.
    if (lastDirection_ != 0) beforeLastDirection_ = lastDirection_;
    lastDirection_ = directionCurrent();
}

void KestoDealListVCL::scrollViewDidScroll(platform::ScrollView& scrollView)
{
    // Comes before the base class call, so that it too is spared the movement caused by a layout
    // switch.
    if (isSwitching_) return;
    KestoTableVCL::scrollViewDidScroll(scrollView);
    if (scrollView.contentOffset().y <= 0) resetSwitchButton(&scrollView);
    scrollToLoadItems(scrollView);
    auto table = tableView();
    if (!table || &scrollView != table.get()) return;
    const auto& cache = KestoDataModelSingleton::sharedInstance().statusBarClickCache();
    const auto key = touchStatusBarChild();
    const bool used = key && cache && !cache->objectForKey(*key).isNil();
    // The tip needs two drags in direction 2 whose starts lie at most 0.8 seconds apart, say at
    // 10.0 and 10.7. It is offered once for this screen, and not at all when the list has no key
    // or, for a list with a key, after the shortcut was used.
    if (lastDirection_ == 2 && beforeLastDirection_ == 2 && lastSlideTime_ && beforeLastSlideTime_
        && !isStatusTipAppear_ && !used
        && lastSlideTime_->timeIntervalSinceDate(*beforeLastSlideTime_) <= kStatusTipDragGap) {
        showStatusMessage();
        isStatusTipAppear_ = true;
    }
    // Content shorter than the screen leaves the controls alone, as there is no distance to scroll
    // that would bring them back.
    if (scrollView.contentSize().height >= view()->frame().size.height)
        hideAction(scrollView.contentOffset().y, 0);
}
