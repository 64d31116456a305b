/*
 * Runs a deal list screen: viewDidLoad builds the table, top bar and strip, loadItems asks the
 * model for a page, and reloadTableData draws what the model holds. The first load, a changed
 * identity, a double tap and a return to the app meet in loadItems. The page number and the
 * loading flag live in the model, so callers set what they need there before calling it. Scroll
 * callbacks restart the carousel near the top and drive the guarantee bar.
 */
#include "models/KestoHome/Home/KestoHomePageVCL.h"

#include <algorithm>

#include "framework/Core/QKCoreCommonFunction.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerCell.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerView.h"
#include "models/KestoCore/KestoCore/Common/Components/StatusBar/KestoCustomStatueBar.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBackgroundServiceManage.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoGuaranteeView.h"
#include "models/KestoHome/Home/KestoHomePageModel.h"
#include "models/KestoHome/Home/KestoHomeZao9Wan8VCL.h"
#include "models/KestoHome/Home/KestoSearchTopBarVCL.h"
#include "framework/QKUI/Common/Forward/QKForwardSegue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"

using namespace platform;

namespace {

constexpr double kBannerReloadDelay = 0.1;
// The guarantee bar hides once the list has moved this far down.
constexpr double kSafeViewHideDistance = 44;

} // namespace

KestoHomePageVCL::KestoHomePageVCL(MakeKey key, std::shared_ptr<KestoHomePageModel> model)
    : KestoSmashEggVCL(key)
    , pageModel_(std::move(model))
{
    setHidesBottomBarWhenPushed(false);
    // The base and pageModel_ share one model object. The constructor argument has been moved from
    // by now, so the member is passed.
    setModel(pageModel_);
    setDealDetailFrom(0);
}

KestoHomePageVCL::~KestoHomePageVCL()
{
    // hear registers under this key and not under the screen itself, so the key is also what has
    // to be removed.
    NotificationCenter::defaultCenter().removeObserver(observerKey_.get());
}

// The stored callback holds the screen weakly. A strong pointer kept by the notification center
// would stop the destructor from running, and the destructor is where the observers are removed.
void KestoHomePageVCL::hear(const char* name, std::function<void(KestoHomePageVCL&)> action)
{
    auto weakSelf = weakAs<KestoHomePageVCL>();
    NotificationCenter::defaultCenter().addObserver(
        observerKey_, name, nullptr, [weakSelf, action = std::move(action)](const Notification&) {
            if (auto self = weakSelf.lock()) action(*self);
        });
}

void KestoHomePageVCL::observeNotifications()
{
    hear(ApplicationDidBecomeActiveNotification, [](KestoHomePageVCL& self) { self.appActivate(); });
    hear(ApplicationWillResignActiveNotification, [](KestoHomePageVCL& self) { self.appWillResignActive(); });
    hear(KestoPersonalIdentityDidChangeNotification, [](KestoHomePageVCL& self) { self.personalIdentityDidChange(); });
    hear(KestoForwardStartQueueDidFinishNotification, [](KestoHomePageVCL& self) { self.homePageStartLoad(); });
    // This hook is pure virtual here, so observeNotifications must not be called from this class's
    // constructor.
    observeRowChanges();
}

void KestoHomePageVCL::viewDidLoad()
{
    // A table that is already there keeps its frame. Otherwise one is made before the base
    // viewDidLoad, so the base finds it set. A view 568 high with tableTop 64 leaves 504 for the
    // list.
    if (!tableView()) {
        const auto bounds = view()->bounds();
        const double top = tableTop();
        auto table = TableView::make(Rect::make(0, top, bounds.size.width, bounds.size.height - top));
        table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
        table->setDelegate(weakAs<TableViewDelegate>());
        view()->addSubview(table);
        setTableView(table);
    }
    KestoSmashEggVCL::viewDidLoad();

    view()->setBackgroundColor(Color::white());
    if (auto table = tableView()) table->setBackgroundColor(Color::fromRGB(tableBackground()));

    topBarVCL_ = loadTopBar();
    if (topBarVCL_) {
        addChildViewController(topBarVCL_);
        auto bar = topBarVCL_->view();
        bar->setFrame(topBarFrame(bar->frame()));
        view()->addSubview(bar);
        topBarVCL_->didMoveToParentViewController(this);
    }
    addHeaderRefreshView();

    // Users of type 0 may go on without an identity; others load once one is chosen.
    KestoConfigManage config;
    const auto identity = config.getUserIdentity();
    if (KestoDataModelSingleton::sharedInstance().userType() == 0) {
        // Saved before the load starts, so that resetCId finds a stored identity when the reply
        // comes in, and not none.
        if (!identity) config.saveUserIdentity(std::string());
        startFirstLoad();
    } else if (identity) {
        startFirstLoad();
    }

    Application::sharedApplication().setStatusBarStyle(StatusBarStyleLightContent);
    // Without clipping, rows scrolled past the table's upper edge are still drawn, which is one
    // reason why the top bar must lie in front.
    if (auto table = tableView()) table->setClipsToBounds(false);
    view()->setClipsToBounds(false);

    auto strip
        = std::dynamic_pointer_cast<KestoHomeZao9Wan8VCL>(QKForwardSegue::LoadViewControllerFromStoryboard(
            KestoHomeZao9Wan8VCL::storyboardName, std::string(KestoHomeZao9Wan8VCL::storyboardIdentifier)));
    if (strip) {
        addChildViewController(strip);
        auto band = strip->view();
        Rect frame = band->frame();
        // The strip keeps its loaded x and width but takes its height from bandHeight. A top bar
        // at y 0 and 64 high passes 64 to stripTop; without a bar the list's top takes its place.
        const double barBottom = topBarVCL_ ? topBarVCL_->view()->frame().maxY() : tableTop();
        band->setFrame(
            Rect::make(frame.origin.x, stripTop(barBottom), frame.size.width, KestoHomeZao9Wan8VCL::bandHeight));
        view()->addSubview(band);
        strip->didMoveToParentViewController(this);
        homeZao9Wan8VCL_ = strip;
    }
    // Done last, because the strip was added after the bar and would cover it wherever the two
    // overlap.
    if (topBarVCL_) view()->bringSubviewToFront(topBarVCL_->view().get());
}

void KestoHomePageVCL::startFirstLoad()
{
    // The flag goes up before the request, so a double tap during the first load returns early
    // from refreshItems.
    pageModel_->setLoading(true);
    loadItems();
}

void KestoHomePageVCL::viewWillAppear(bool animated)
{
    KestoSmashEggVCL::viewWillAppear(animated);
    reloadBannerView();
}

void KestoHomePageVCL::viewDidAppear(bool animated)
{
    KestoSmashEggVCL::viewDidAppear(animated);
    reloadTableData();
}

void KestoHomePageVCL::viewWillDisappear(bool animated)
{
    KestoSmashEggVCL::viewWillDisappear(animated);
    // Pairs with viewWillAppear, where reloadBannerView starts the timer again.
    if (auto carousel = bannerView()) carousel->stopTimer();
    KestoUGCSingleton::sharedInstance().uploadingExposureLog(0, 0);
}

void KestoHomePageVCL::viewWillLayoutSubviews()
{
    KestoSmashEggVCL::viewWillLayoutSubviews();
    view()->setBackgroundColor(Color::white());
    const auto size = view()->bounds().size;
    // The button sits 12 from the right and 3 above the tab bar. In a 320 by 568 view with a
    // 49-point tab bar, a 40 by 40 button lands at x 268, y 476.
    if (auto button = switchButton()) {
        const Rect own = button->frame();
        button->setFrame(Rect::make(size.width - own.size.width - 12,
            size.height - tabBarHeight_ - own.size.height - 3, own.size.width, own.size.height));
    }
    if (auto bar = safeView()) {
        const Rect own = bar->frame();
        bar->setFrame(Rect::make(size.width - own.size.width - 15, size.height - own.size.height - 12,
            own.size.width, own.size.height));
    }
    if (topBarVCL_) {
        auto top = topBarVCL_->view();
        top->setFrame(topBarFrame(top->frame()));
    }
}

void KestoHomePageVCL::loadItems()
{
    hidePageTip(*this);
    showPageLoading(*this, false);
    auto& m = *pageModel_;
    if (m.items().empty()) {
        // The head rows and a loading row at once, before any reply.
        m.setPageNumber(1);
        // These rows are provisional: the reply to page 1 makes the model's wrapperItems(result)
        // clear them and build the head rows anew.
        m.wrapperTagItems();
        // hasNext is true for the wrapperLoadMoreItem call alone and goes back to false, because
        // no reply has yet said whether there are more pages.
        m.setHasNext(true);
        m.wrapperLoadMoreItem();
        m.setHasNext(false);
        if (!m.items().empty()) {
            reloadTableData();
            // Set after reloadTableData, which calls resetLoadState, because the request itself is
            // still to come.
            m.setLoading(true);
        }
    }
    // The top bar reloads with the first page, not each time the reader pages on.
    if (m.pageNumber() <= 1 && topBarVCL_) topBarVCL_->loadItems();
    auto weakSelf = weakAs<KestoHomePageVCL>();
    m.loadItems(
        Dictionary(),
        [weakSelf](std::shared_ptr<Object>) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->reloadTableData();
            if (auto bar = self->safeView()) bar->setHidden(false);
            if (self->pageModel_->pageNumber() <= 1)
                KestoBackgroundServiceManage::sharedInstance().loadOperationModel();
            self->pageDidLoad();
        },
        [weakSelf](std::shared_ptr<QKErrorDescription> error) {
            if (auto self = weakSelf.lock()) self->dealError(error);
        });
    setNeedShowLoadMore(m.pageNumber() < 2);
}

// A load that is already running wins, and the tap does nothing. With rows on screen the page goes
// back to 1 under the pull header; an empty list goes straight to loadItems, which sets the page
// and shows a loading row itself.
void KestoHomePageVCL::refreshItems()
{
    if (pageModel_->loading()) return;
    if (!pageModel_->items().empty()) {
        pageModel_->setPageNumber(1);
        startRefreshHeaderLoading();
    }
    loadItems();
}

void KestoHomePageVCL::scrollsToTop(bool animated)
{
    if (auto table = tableView()) table->setContentOffset(Point {0, 0}, animated);
}

void KestoHomePageVCL::reloadTableData()
{
    setDataSource(makeDataSource(pageModel_->items()));
    // The old tip and loading sign go first, since the empty case below may put up a new tip.
    hidePageTip(*this);
    showPageLoading(*this, false);
    resetLoadState();
    if (pageModel_->items().empty()) {
        showPageTip(*this, std::nullopt, std::nullopt, 5);
        if (auto button = switchButton()) button->setHidden(true);
        if (auto bar = safeView()) bar->setHidden(true);
    }
}

void KestoHomePageVCL::appActivate()
{
    KestoSmashEggVCL::appActivate();
    getZao9();
    // A strong pointer makes no cycle here: needReloadItems calls the block before it returns and
    // does not keep it.
    auto self = sharedAs<KestoHomePageVCL>();
    pageModel_->needReloadItems([self](bool reload, bool loadNow) {
        if (!reload) return;
        // Page 1 again under the pull header, as a double tap does.
        if (!loadNow) self->startRefreshHeaderLoading();
        self->loadItems();
    });
}

void KestoHomePageVCL::appWillResignActive()
{
    if (auto carousel = bannerView()) carousel->stopTimer();
}

// Also starts the first load of users whom viewDidLoad held back for want of an identity. Clearing
// the rows makes loadItems show fresh head rows at once. It does not wait for a running load,
// because the model drops its earlier requests when page 1 is asked for.
void KestoHomePageVCL::personalIdentityDidChange()
{
    KestoBackgroundServiceManage::sharedInstance().loadPromotionOperationModel();
    pageModel_->setPageNumber(1);
    pageModel_->items().clear();
    pageModel_->setLoading(true);
    loadItems();
}

void KestoHomePageVCL::getZao9()
{
    // While the start queue has entries nothing is asked. The queue's finish notification leads to
    // homePageStartLoad, which comes back here.
    if (KestoForwardSingleton::sharedInstance().queueCount() != 0) return;
    if (auto strip = homeZao9Wan8VCL()) strip->getZaoJiuWanBa();
}

void KestoHomePageVCL::showBanners(const std::vector<std::shared_ptr<KestoBannerVo>>& banners)
{
    auto carousel = bannerView();
    if (!carousel) return;
    carousel->setLoadRemoteImageEnabled(true);
    carousel->setBannerArray(banners);
}

void KestoHomePageVCL::reloadBannerView()
{
    auto carousel = bannerView();
    if (!carousel) return;
    carousel->reloadData();
    carousel->startTimer();
}

void KestoHomePageVCL::resetBannerAfterScroll(ScrollView& scrollView)
{
    // An offset of 149 restarts the carousel after the delay, one of 150 does not. The carousel is
    // looked up again when the delay is over, so one that has gone by then is passed over.
    if (scrollView.contentOffset().y >= bannerRestartOffset) return;
    auto weakSelf = weakAs<KestoHomePageVCL>();
    RunLoop::main().postDelayed(kBannerReloadDelay, [weakSelf] {
        if (auto self = weakSelf.lock()) self->reloadBannerView();
    });
}

// Table rows count from 0, productsSortId from 1. The sixth row has path row 5 and passes 6, which
// gives 3 under 3 counted head rows. A cell that the table cannot place passes 1.
std::int32_t KestoHomePageVCL::getDealIndexWithCell(TableViewCell& cell)
{
    auto table = tableView();
    const auto path = table ? table->indexPathForCell(cell) : std::nullopt;
    return pageModel_->productsSortId(path ? path->row + 1 : 1);
}

// Finds the row to scroll to after a grid/list switch, so that the reader stays near the same
// deal. With one visible row or none there is no target.
std::optional<IndexPath> KestoHomePageVCL::getSwitchTargetIndexPath()
{
    auto table = tableView();
    if (!table) return std::nullopt;
    const auto visible = table->indexPathsForVisibleRows();
    if (visible.size() <= 1) return std::nullopt;
    const auto first = *std::min_element(visible.begin(), visible.end());
    const auto& rows = pageModel_->items();
    // A head row has the same position in both layouts, so it is its own target.
    if (first.row >= 0 && static_cast<std::size_t>(first.row) < rows.size()
        && isHeadRow(rows[static_cast<std::size_t>(first.row)]))
        return first;
    // This counts by the screen's isHeadRow, which takes in the banner row. The model's
    // isHeadRowCounted leaves that row out, so the two counts are not interchangeable.
    const int head = static_cast<int>(
        std::count_if(rows.begin(), rows.end(), [this](const auto& row) { return isHeadRow(row); }));
    const int e = first.row - head;
    // displayAsGrid has already been flipped: the layout being switched to.
    const int row = pageModel_->displayAsGrid() ? head + (e + 1) / 2 : head + 2 * e;
    return IndexPath {first.section, row};
}

Rect KestoHomePageVCL::getLoadingRect()
{
    auto table = tableView();
    return table ? table->frame() : Rect();
}

void KestoHomePageVCL::showStatusMessage()
{
    auto bar = getcustomStatusBar();
    if (!bar) return;
    bar->setBackgroundColor(Color::fromRGB(NeedResetUIStyleLikeIOS7() ? 0xE63B53 : 0x2A3440));
    bar->showStatusMessage("轻触此处回到顶部", true);
}

void KestoHomePageVCL::willDisplayCell(TableView& tableView, TableViewCell& cell, IndexPath indexPath)
{
    KestoSmashEggVCL::willDisplayCell(tableView, cell, indexPath);
    auto banner = dynamic_cast<KestoBannerCell*>(&cell);
    if (!banner) return;
    auto carousel = banner->bannerView();
    // The carousel belongs to its cell and is held weakly here, so bannerView() is null until the
    // banner row has first been displayed.
    bannerView_ = carousel;
    // The same carousel comes by whenever its row is displayed again, so the handler is set once.
    // It captures nothing and does not depend on this screen's lifetime. The logged position
    // counts from 1: index 0 is logged as "1".
    if (carousel && !carousel->userDidClickOneItem())
        carousel->setUserDidClickOneItem([](int index, int bannerId) {
            auto& log = KestoUGCSingleton::sharedInstance();
            log.paramsLog("b",
                Value::dictionary({{"d", Value(std::to_string(bannerId))}, {"s", Value(std::to_string(index + 1))},
                    {"u", Value(log.getUserTypeUserRoleStudentString())}, {"t", Value("3")}}));
        });
}

void KestoHomePageVCL::scrollViewWillBeginDragging(ScrollView& scrollView)
{
    KestoSmashEggVCL::scrollViewWillBeginDragging(scrollView);
    // The offset at the start of the drag is the mark from which scrollViewDidScroll measures.
    setPreviousContentOffset(scrollView.contentOffset());
}

void KestoHomePageVCL::scrollViewDidScroll(ScrollView& scrollView)
{
    KestoSmashEggVCL::scrollViewDidScroll(scrollView);
    auto table = tableView();
    // Movement during a grid/list switch is not the reader's, and scroll views other than the list
    // are none of this method's concern.
    if (isSwitching() || !table || &scrollView != table.get()) return;
    resetBannerAfterScroll(scrollView);
    // Content shorter than the view says nothing about reading on, so the bar keeps its state.
    if (scrollView.contentSize().height < view()->bounds().size.height) return;
    const double y = scrollView.contentOffset().y;
    const double before = previousContentOffset().y;
    // With the mark at 200, an offset of 199 passes true, 200 to 244 changes nothing, and 245
    // passes false. The gap keeps small movements from toggling the bar.
    if (y < before)
        hideSafeView(true);
    else if (y > before + kSafeViewHideDistance)
        hideSafeView(false);
}

void KestoHomePageVCL::scrollViewDidEndDragging(ScrollView& scrollView, bool willDecelerate)
{
    KestoSmashEggVCL::scrollViewDidEndDragging(scrollView, willDecelerate);
    resetBannerAfterScroll(scrollView);
}

void KestoHomePageVCL::scrollViewDidEndDecelerating(ScrollView& scrollView)
{
    KestoSmashEggVCL::scrollViewDidEndDecelerating(scrollView);
    resetBannerAfterScroll(scrollView);
}
