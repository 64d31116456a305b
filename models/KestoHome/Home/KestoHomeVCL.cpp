#include "models/KestoHome/Home/KestoHomeVCL.h"

#include <algorithm>

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/QKUI/Common/Forward/QKForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerCell.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerItem.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerView.h"
#include "models/KestoCore/KestoCore/Common/Components/StatusBar/KestoCustomStatueBar.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBackgroundServiceManage.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoGuaranteeView.h"
#include "models/KestoHome/Home/KestoBlurVCL.h"
#include "models/KestoHome/Home/KestoHomeCategoryCell.h"
#include "models/KestoHome/Home/KestoHomeCategoryModel.h"
#include "models/KestoHome/Home/KestoHomeDataSource.h"
#include "models/KestoHome/Home/KestoHomeForwardController.h"
#include "models/KestoHome/Home/KestoHomeOperationButtons.h"
#include "models/KestoHome/Home/KestoHomeOperationCells.h"
#include "models/KestoHome/Home/KestoHomeOperationModel.h"
#include "models/KestoHome/Home/KestoHomeTabButton.h"
#include "models/KestoHome/Home/KestoHomeTopVCL.h"
#include "models/KestoHome/Home/KestoHomeZao9Wan8VCL.h"
#include "models/KestoHome/Home/KestoVirtualFittingEntranceItem.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

using namespace platform;

namespace {

constexpr std::uint32_t kTableBackground = 0xF8F8F8;
constexpr double kEntranceReloadDelay = 1.0;
constexpr double kBannerReloadDelay = 0.1;
// The guarantee bar hides once the list has moved this far down.
constexpr double kSafeViewHideDistance = 44;

// The head rows the list/grid switch keeps in place.
bool isBannerCategoryOrSlotRow(const std::shared_ptr<Object>& row)
{
    return std::dynamic_pointer_cast<KestoBannerItem>(row)
        || std::dynamic_pointer_cast<KestoHomeCategoryItem>(row)
        || std::dynamic_pointer_cast<KestoHomeOperation1Item>(row)
        || std::dynamic_pointer_cast<KestoHomeOperation2Item>(row);
}

} // namespace

std::shared_ptr<KestoHomeVCL> KestoHomeVCL::make()
{
    return makeShared<KestoHomeVCL>();
}

void KestoHomeVCL::registerClass()
{
    Storyboard::registerFactory(storyboardName, identifier, [] { return make(); });
    KestoHomeTopVCL::registerClass();
    KestoHomeZao9Wan8VCL::registerClass();
    KestoBlurVCL::registerClass();
}

KestoHomeVCL::KestoHomeVCL(MakeKey key)
    : KestoSmashEggVCL(key)
    , homeForwardController_(std::make_shared<KestoHomeForwardController>())
    , homeModel_(std::make_shared<KestoHomeModel>())
{
    setHidesBottomBarWhenPushed(false);
    setModel(homeModel_);
    setDealDetailFrom(0);
}

KestoHomeVCL::~KestoHomeVCL()
{
    NotificationCenter::defaultCenter().removeObserver(homeObserverKey_.get());
}

double KestoHomeVCL::barTop()
{
    return NeedResetUIStyleLikeIOS7() ? 20 : 0;
}

void KestoHomeVCL::viewDidLoad()
{
    if (!tableView()) {
        // The list starts under the top bar.
        const auto bounds = view()->bounds();
        const double top = barTop() + topBarHeight;
        auto table = TableView::make(Rect::make(0, top, bounds.size.width, bounds.size.height - top));
        table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
        table->setDelegate(weakAs<TableViewDelegate>());
        view()->addSubview(table);
        setTableView(table);
    }
    KestoSmashEggVCL::viewDidLoad();
    homeModel_->setDelegate(weakAs<KestoHomeModelDelegate>());
    homeForwardController_->setSourceVCL(sharedAs<ViewController>());

    auto weakSelf = weakAs<KestoHomeVCL>();
    auto& centre = NotificationCenter::defaultCenter();
    auto hear = [&](const char* name, void (KestoHomeVCL::*action)()) {
        centre.addObserver(homeObserverKey_, name, nullptr, [weakSelf, action](const Notification&) {
            if (auto self = weakSelf.lock()) ((*self).*action)();
        });
    };
    hear(ApplicationDidBecomeActiveNotification, &KestoHomeVCL::appActivate);
    hear(ApplicationWillResignActiveNotification, &KestoHomeVCL::appWillResignActive);
    hear(KestoPersonalIdentityDidChangeNotification, &KestoHomeVCL::personalIdentityDidChange);
    hear(KestoOperationModelDidChangeNotification, &KestoHomeVCL::operationDidChange);
    hear(KestoForwardStartQueueDidFinishNotification, &KestoHomeVCL::homePageStartLoad);

    view()->setBackgroundColor(Color::white());
    if (auto table = tableView()) table->setBackgroundColor(Color::fromRGB(kTableBackground));

    homeTopVCL_ = std::dynamic_pointer_cast<KestoHomeTopVCL>(QKForwardSegue::LoadViewControllerFromStoryboard(
        KestoHomeTopVCL::storyboardName, std::string(KestoHomeTopVCL::storyboardIdentifier)));
    if (homeTopVCL_) {
        addChildViewController(homeTopVCL_);
        auto bar = homeTopVCL_->view();
        Rect frame = bar->frame();
        bar->setFrame(Rect::make(frame.origin.x, barTop(), frame.size.width, topBarHeight));
        view()->addSubview(bar);
        homeTopVCL_->didMoveToParentViewController(this);
    }
    addHeaderRefreshView();

    // Users of type 0 may go on without an identity; others load once one is chosen.
    KestoConfigManage config;
    const auto identity = config.getUserIdentity();
    if (KestoDataModelSingleton::sharedInstance().userType() == 0) {
        if (!identity) config.saveUserIdentity(std::string());
        startFirstLoad();
    } else if (identity) {
        startFirstLoad();
    }

    Application::sharedApplication().setStatusBarStyle(StatusBarStyleLightContent);
    if (auto table = tableView()) table->setClipsToBounds(false);
    view()->setClipsToBounds(false);

    auto strip
        = std::dynamic_pointer_cast<KestoHomeZao9Wan8VCL>(QKForwardSegue::LoadViewControllerFromStoryboard(
            KestoHomeZao9Wan8VCL::storyboardName, std::string(KestoHomeZao9Wan8VCL::storyboardIdentifier)));
    if (strip) {
        addChildViewController(strip);
        auto band = strip->view();
        Rect frame = band->frame();
        band->setFrame(Rect::make(
            frame.origin.x, barTop() + topBarHeight, frame.size.width, KestoHomeZao9Wan8VCL::bandHeight));
        view()->addSubview(band);
        strip->didMoveToParentViewController(this);
        homeZao9Wan8VCL_ = strip;
    }
    if (homeTopVCL_) view()->bringSubviewToFront(homeTopVCL_->view().get());
}

void KestoHomeVCL::startFirstLoad()
{
    homeModel_->setLoading(true);
    loadItems();
}

void KestoHomeVCL::viewWillAppear(bool animated)
{
    KestoSmashEggVCL::viewWillAppear(animated);
    reloadBannerView();
}

void KestoHomeVCL::viewDidAppear(bool animated)
{
    KestoSmashEggVCL::viewDidAppear(animated);
    reloadTableData();
}

void KestoHomeVCL::viewWillDisappear(bool animated)
{
    KestoSmashEggVCL::viewWillDisappear(animated);
    if (auto carousel = bannerView()) carousel->stopTimer();
    KestoUGCSingleton::sharedInstance().uploadingExposureLog(0, 0);
}

void KestoHomeVCL::viewWillLayoutSubviews()
{
    KestoSmashEggVCL::viewWillLayoutSubviews();
    view()->setBackgroundColor(Color::white());
    const auto size = view()->bounds().size;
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
    if (homeTopVCL_) {
        auto top = homeTopVCL_->view();
        const Rect own = top->frame();
        top->setFrame(Rect::make(own.origin.x, barTop(), own.size.width, topBarHeight));
    }
}

void KestoHomeVCL::loadItems()
{
    hidePageTip(*this);
    showPageLoading(*this, false);
    auto& m = *homeModel_;
    if (m.items().empty()) {
        // The head rows and a loading row at once, before any reply.
        m.setPageNumber(1);
        m.wrapperTagItems();
        m.setHasNext(true);
        m.wrapperLoadMoreItem();
        m.setHasNext(false);
        if (!m.items().empty()) {
            reloadTableData();
            m.setLoading(true);
        }
    }
    if (m.pageNumber() <= 1 && homeTopVCL_) homeTopVCL_->loadItems();
    auto weakSelf = weakAs<KestoHomeVCL>();
    m.loadItems(
        Dictionary(),
        [weakSelf](std::shared_ptr<Object>) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->reloadTableData();
            if (auto bar = self->safeView()) bar->setHidden(false);
            if (self->homeModel_->pageNumber() <= 1)
                KestoBackgroundServiceManage::sharedInstance().loadOperationModel();
        },
        [weakSelf](std::shared_ptr<QKErrorDescription> error) {
            if (auto self = weakSelf.lock()) self->dealError(error);
        });
    setNeedShowLoadMore(m.pageNumber() < 2);
}

void KestoHomeVCL::refreshItems()
{
    if (homeModel_->loading()) return;
    if (!homeModel_->items().empty()) {
        homeModel_->setPageNumber(1);
        startRefreshHeaderLoading();
    }
    loadItems();
}

void KestoHomeVCL::scrollsToTop(bool animated)
{
    if (auto table = tableView()) table->setContentOffset(Point {0, 0}, animated);
}

std::shared_ptr<QKTableViewDataSourceInterface> KestoHomeVCL::makeDataSource(const QKItems& items)
{
    return std::make_shared<KestoHomeDataSource>(items);
}

void KestoHomeVCL::reloadTableData()
{
    setDataSource(makeDataSource(homeModel_->items()));
    hidePageTip(*this);
    showPageLoading(*this, false);
    resetLoadState();
    if (homeModel_->items().empty()) {
        showPageTip(*this, std::nullopt, std::nullopt, 5);
        if (auto button = switchButton()) button->setHidden(true);
        if (auto bar = safeView()) bar->setHidden(true);
    }
}

void KestoHomeVCL::appActivate()
{
    KestoSmashEggVCL::appActivate();
    getZao9();
    auto self = sharedAs<KestoHomeVCL>();
    homeModel_->needReloadItems([self](bool reload, bool loadNow) {
        if (!reload) return;
        // Page 1 again under the pull header, as a double tap does.
        if (!loadNow) self->startRefreshHeaderLoading();
        self->loadItems();
    });
}

void KestoHomeVCL::appWillResignActive()
{
    if (auto carousel = bannerView()) carousel->stopTimer();
}

void KestoHomeVCL::personalIdentityDidChange()
{
    KestoBackgroundServiceManage::sharedInstance().loadPromotionOperationModel();
    homeModel_->setPageNumber(1);
    homeModel_->items().clear();
    homeModel_->setLoading(true);
    loadItems();
}

void KestoHomeVCL::operationDidChange()
{
    homeModel_->reloadItems();
    reloadTableData();
    loadVirtualFittingEntrance();
}

void KestoHomeVCL::getZao9()
{
    if (KestoForwardSingleton::sharedInstance().queueCount() != 0) return;
    if (auto strip = homeZao9Wan8VCL()) strip->getZaoJiuWanBa();
}

void KestoHomeVCL::loadVirtualFittingEntrance()
{
    auto weakSelf = weakAs<KestoHomeVCL>();
    homeModel_->loadVirtualFittingEntranceItem(
        nullptr,
        [weakSelf](std::shared_ptr<Object>) {
            RunLoop::main().postDelayed(kEntranceReloadDelay, [weakSelf] {
                if (auto self = weakSelf.lock()) self->reloadTableData();
            });
        },
        [](const QKErrorDescriptionPtr&) {});
}

void KestoHomeVCL::homeModel(KestoHomeModel&, const std::vector<std::shared_ptr<KestoBannerVo>>& banners)
{
    auto carousel = bannerView();
    if (!carousel) return;
    carousel->setLoadRemoteImageEnabled(true);
    carousel->setBannerArray(banners);
}

void KestoHomeVCL::handleCategoryItem(QKButton& button)
{
    homeForwardController_->handleCategoryItem(button);
}

void KestoHomeVCL::handleOperateTouchUp(KestoHomeOperationBaseButton& button)
{
    if (const auto& slot = button.operationVo()) homeForwardController_->handlerOperationAction(*slot);
}

void KestoHomeVCL::reloadBannerView()
{
    auto carousel = bannerView();
    if (!carousel) return;
    carousel->reloadData();
    carousel->startTimer();
}

void KestoHomeVCL::resetBannerAfterScroll(ScrollView& scrollView)
{
    if (scrollView.contentOffset().y >= bannerRestartOffset) return;
    auto weakSelf = weakAs<KestoHomeVCL>();
    RunLoop::main().postDelayed(kBannerReloadDelay, [weakSelf] {
        if (auto self = weakSelf.lock()) self->reloadBannerView();
    });
}

std::int32_t KestoHomeVCL::getDealIndexWithCell(TableViewCell& cell)
{
    auto table = tableView();
    const auto path = table ? table->indexPathForCell(cell) : std::nullopt;
    return homeModel_->productsSortId(path ? path->row + 1 : 1);
}

std::optional<IndexPath> KestoHomeVCL::getSwitchTargetIndexPath()
{
    auto table = tableView();
    if (!table) return std::nullopt;
    const auto visible = table->indexPathsForVisibleRows();
    if (visible.size() <= 1) return std::nullopt;
    const auto first = *std::min_element(visible.begin(), visible.end());
    const auto& rows = homeModel_->items();
    if (first.row >= 0 && static_cast<std::size_t>(first.row) < rows.size()
        && isBannerCategoryOrSlotRow(rows[static_cast<std::size_t>(first.row)]))
        return first;
    const int head = static_cast<int>(std::count_if(rows.begin(), rows.end(), isBannerCategoryOrSlotRow));
    const int e = first.row - head;
    // displayAsGrid has already been flipped: the layout being switched to.
    const int row = homeModel_->displayAsGrid() ? head + e / 2 + e % 2 : head + 2 * e;
    return IndexPath {first.section, row};
}

Rect KestoHomeVCL::getLoadingRect()
{
    auto table = tableView();
    return table ? table->frame() : Rect();
}

void KestoHomeVCL::showStatusMessage()
{
    auto bar = getcustomStatusBar();
    if (!bar) return;
    bar->setBackgroundColor(Color::fromRGB(NeedResetUIStyleLikeIOS7() ? 0xE63B53 : 0x2A3440));
    bar->showStatusMessage("轻触此处回到顶部", true);
}

void KestoHomeVCL::willDisplayCell(TableView& tableView, TableViewCell& cell, IndexPath indexPath)
{
    KestoSmashEggVCL::willDisplayCell(tableView, cell, indexPath);
    auto weakSelf = weakAs<KestoHomeVCL>();
    if (auto banner = dynamic_cast<KestoBannerCell*>(&cell)) {
        auto carousel = banner->bannerView();
        bannerView_ = carousel;
        if (carousel && !carousel->userDidClickOneItem())
            carousel->setUserDidClickOneItem([](int index, int bannerId) {
                auto& log = KestoUGCSingleton::sharedInstance();
                log.paramsLog("b",
                    Value::dictionary(
                        {{"d", Value(std::to_string(bannerId))}, {"s", Value(std::to_string(index + 1))},
                            {"u", Value(log.getUserTypeUserRoleStudentString())}, {"t", Value("3")}}));
            });
    } else if (auto category = dynamic_cast<KestoHomeCategoryCell*>(&cell)) {
        category->setCategoryAction([weakSelf](KestoHomeTabButton& button) {
            if (auto self = weakSelf.lock()) self->handleCategoryItem(button);
        });
    } else {
        auto slot = [weakSelf](KestoHomeOperationBaseButton& button) {
            if (auto self = weakSelf.lock()) self->handleOperateTouchUp(button);
        };
        if (auto small = dynamic_cast<KestoHomeOperation1Cell*>(&cell)) small->setOperationAction(slot);
        if (auto large = dynamic_cast<KestoHomeOperation2Cell*>(&cell)) large->setOperationAction(slot);
    }
}

void KestoHomeVCL::didSelectRowAtIndexPath(TableView& tableView, IndexPath indexPath)
{
    KestoSmashEggVCL::didSelectRowAtIndexPath(tableView, indexPath);
    const auto& rows = homeModel_->items();
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= rows.size()) return;
    if (!std::dynamic_pointer_cast<KestoVirtualFittingEntranceItem>(
            rows[static_cast<std::size_t>(indexPath.row)]))
        return;
    KestoForwardSegue::ForwardTo(Value::dictionary({{"_standard_identifier",
                                     Value("KestoVFittingRoomTopicList@KestoVFittingRoomTopicListVCL")}}),
        sharedAs<ViewController>());
    auto& log = KestoUGCSingleton::sharedInstance();
    log.paramsLog("b",
        Value::dictionary({{"d", Value("room")}, {"s", Value("1")},
            {"u", Value(log.getUserTypeUserRoleStudentString())}, {"t", Value("13")}}));
}

void KestoHomeVCL::scrollViewWillBeginDragging(ScrollView& scrollView)
{
    KestoSmashEggVCL::scrollViewWillBeginDragging(scrollView);
    setPreviousContentOffset(scrollView.contentOffset());
}

void KestoHomeVCL::scrollViewDidScroll(ScrollView& scrollView)
{
    KestoSmashEggVCL::scrollViewDidScroll(scrollView);
    auto table = tableView();
    if (isSwitching() || !table || &scrollView != table.get()) return;
    resetBannerAfterScroll(scrollView);
    if (scrollView.contentSize().height < view()->bounds().size.height) return;
    const double y = scrollView.contentOffset().y;
    const double before = previousContentOffset().y;
    if (y < before)
        hideSafeView(true);
    else if (y > before + kSafeViewHideDistance)
        hideSafeView(false);
}

void KestoHomeVCL::scrollViewDidEndDragging(ScrollView& scrollView, bool willDecelerate)
{
    KestoSmashEggVCL::scrollViewDidEndDragging(scrollView, willDecelerate);
    resetBannerAfterScroll(scrollView);
}

void KestoHomeVCL::scrollViewDidEndDecelerating(ScrollView& scrollView)
{
    KestoSmashEggVCL::scrollViewDidEndDecelerating(scrollView);
    resetBannerAfterScroll(scrollView);
}
