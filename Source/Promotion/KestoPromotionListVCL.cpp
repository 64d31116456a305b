/*
 * Fills a reusable list page from the cached model of one wave. setObject takes a tab, finds or
 * creates the wave's model, sets the count-down and then either redraws the stored rows or asks
 * for them. Replies come back as notifications, which are checked against the page's own model
 * before rows or an error are shown. prepareForReuse has to run before the page gets its next tab,
 * because it saves the scroll place into the model it then lets go.
 */
#include "Source/Promotion/KestoPromotionListVCL.h"

#include "Source/Promotion/KestoPromotionListModel.h"
#include "Source/Promotion/KestoPromotionListScrollPageVCL.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreFinishTipView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListDataSource.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"

using namespace platform;

// Registers the observers here and not in the constructor, because the weak pointer they capture
// needs a page already owned by a shared pointer. The weak capture keeps the notification centre
// from holding the page alive.
std::shared_ptr<KestoPromotionListVCL> KestoPromotionListVCL::make()
{
    auto page = makeShared<KestoPromotionListVCL>();
    std::weak_ptr<KestoPromotionListVCL> weak = page;
    auto& centre = NotificationCenter::defaultCenter();
    centre.addObserver(page->observerKey_, KestoPromotionListDidChangeNotification, nullptr,
        [weak](const Notification& note) {
            if (auto self = weak.lock()) self->promotionListDidChange(note);
        });
    centre.addObserver(page->observerKey_, KestoPromotionListDidErrorNotification, nullptr,
        [weak](const Notification& note) {
            if (auto self = weak.lock()) self->promotionListDidError(note);
        });
    return page;
}

KestoPromotionListVCL::KestoPromotionListVCL(MakeKey key)
    : KestoDealListVCL(key)
{
    setDealDetailFrom(8);
}

KestoPromotionListVCL::~KestoPromotionListVCL()
{
    // Both observers were added under the one key, so a single call removes them.
    NotificationCenter::defaultCenter().removeObserver(observerKey_.get());
    if (timerView_) timerView_->stopTimer();
}

std::shared_ptr<KestoPromotionListModel> KestoPromotionListVCL::promotionModel() const
{
    return std::dynamic_pointer_cast<KestoPromotionListModel>(model());
}

std::shared_ptr<Object> KestoPromotionListVCL::getObject() const
{
    return promotionItem_;
}

void KestoPromotionListVCL::viewDidLoad()
{
    const auto size = view()->bounds().size;
    auto table = TableView::make(Rect::make(0, 0, size.width, size.height));
    table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    table->setDelegate(weakAs<TableViewDelegate>());
    view()->addSubview(table);
    // The table is handed over before the base's viewDidLoad runs, so the base finds it in place.
    setTableView(table);
    KestoDealListVCL::viewDidLoad();
    // Set again after the base's viewDidLoad, so this value stands whatever the base has put
    // there.
    setDealDetailFrom(8);
    if (!timerView_) {
        timerView_ = KestoPromotionListTimerView::make(Rect::make(0, 0, size.width, headerHeight));
        timerView_->setDelegate(weakAs<KestoPromotionListTimerViewDelegate>());
        table->setTableHeaderView(timerView_);
    }
    // The waves are always two to a row.
    if (auto flip = switchButton()) flip->removeFromSuperview();
    view()->setBackgroundColor(Color::fromRGB(0xF0F0F0));
    if (auto strip = view()->viewWithTag(statusStripTag)) strip->removeFromSuperview();
    addPSFooterView();
    // Stays hidden until resetLoadState finds a wave with rows and no further page.
    loadFinishTipView_->setHidden(true);
}

void KestoPromotionListVCL::addPSFooterView()
{
    loadFinishTipView_
        = KestoLoadMoreFinishTipView::make(Rect::make(0, 0, view()->bounds().size.width, footerHeight));
    if (auto table = tableView()) table->setTableFooterView(loadFinishTipView_);
}

void KestoPromotionListVCL::setObject(const std::shared_ptr<Object>& object)
{
    auto tab = std::dynamic_pointer_cast<KestoPromotionListScrollPageTopBarItem>(object);
    // An object of another type changes nothing: the page keeps its present tab and model.
    if (!tab) return;
    // Asking for the view loads it, and viewDidLoad makes the table and the count-down used below.
    if (!isViewLoaded()) view();
    promotionItem_ = tab;
    sourceFrom_ = tab->sourceFrom;
    auto& cache = KestoDataModelSingleton::sharedInstance().promotionDealsCacheDict();
    const std::string key = KestoPromotionListScrollPageVCL::cacheKey(tab->keyTime);
    auto wave = cache ? cache->objectForKey(key).objectAs<KestoPromotionListModel>() : nullptr;
    if (!wave) {
        wave = std::make_shared<KestoPromotionListModel>();
        wave->setCId(std::to_string(sourceFrom_));
        // Cached before anything is loaded, so coming back to the tab finds this same model.
        // Without a cache the page still works, but the model lives only as long as its holders.
        if (cache) cache->setObject(key, Value(wave));
    }
    setModel(wave);
    auto table = tableView();
    if (!table) return;
    // A wave that has begun answers false and loses its header. The timer view itself stays in
    // timerView_ for the next tab.
    if (timerView_ && timerView_->reloadAndRestart(tab->keyTime)) {
        table->setTableHeaderView(timerView_);
        timerView_->setTimeString(tab->timeString);
    } else {
        table->setTableHeaderView(nullptr);
    }
    if (!wave->items().empty()) {
        // The content size is restored before the scroll, since a table can only scroll within its
        // content. A saved width of 0 means no place was stored yet, and the scroll is skipped.
        // Stored rows are shown without a new request.
        table->setContentSize(wave->visibleContentSize());
        if (wave->visibleRect().size.width > 0) table->scrollRectToVisible(wave->visibleRect(), false);
        reloadTableData();
        return;
    }
    // Clears the former wave's rows first. With no rows and nothing loading this also puts up the
    // empty tip, which loadItems takes down again, so the order matters.
    reloadTableData();
    loadItems();
    scrollToTop();
}

void KestoPromotionListVCL::scrollToTop()
{
    auto table = tableView();
    if (!table) return;
    // Starts from the present bounds, so only the vertical place changes.
    Rect top = table->bounds();
    top.origin.y = 0;
    table->scrollRectToVisible(top, false);
}

// Saves the scroll place before setModel(nullptr), after which promotionModel has nothing to save
// into. A 320 by 480 table scrolled down 600 is stored as (0, 600, 320, 480), the rectangle
// setObject later scrolls back to. The table is then reset for the next wave.
void KestoPromotionListVCL::prepareForReuse()
{
    auto table = tableView();
    if (auto wave = promotionModel(); wave && table) {
        wave->setVisibleRect(Rect::make(table->contentOffset().x, table->contentOffset().y,
            table->bounds().size.width, table->bounds().size.height));
        wave->setVisibleContentSize(table->contentSize());
    }
    setModel(nullptr);
    if (!table) return;
    if (auto header = refreshHeaderView()) header->resetToDefaultState(*table);
    table->setContentOffset(Point {0, 0}, false);
    table->setContentSize(table->bounds().size);
}

void KestoPromotionListVCL::loadItems()
{
    auto wave = promotionModel();
    if (!wave || !promotionItem_) return;
    hidePageTip(*this);
    // Page 1 shows the pull-down header over existing rows or the full-page sign without any.
    // Later pages show neither from here.
    if (wave->pageNumber() == 1) {
        if (!wave->items().empty())
            startRefreshHeaderLoading();
        else
            showPageLoading(*this, true);
    }
    auto params = Dictionary();
    params.setObject("begin_time", Value(promotionItem_->keyTime));
    if (promotionItem_->dealParams) params.setObject("dealParams", Value(promotionItem_->dealParams));
    // Set before the request, because reloadTableData puts up the empty tip for a wave without
    // rows that is not loading.
    wave->setLoading(true);
    // What arrives goes to the page that then shows this wave, by notification.
    wave->loadPromotionListItems(params, nullptr, nullptr);
}

void KestoPromotionListVCL::promotionListDidChange(const Notification& note)
{
    auto wave = promotionModel();
    if (!wave || !isOwnModelNote(note)) return;
    // The reply goes into the wave before the redraw, since reloadTableData builds its data source
    // from the wave's items.
    wave->dealListWrapperItems(note.userInfo["dict"]);
    reloadTableData();
}

void KestoPromotionListVCL::promotionListDidError(const Notification& note)
{
    if (!isOwnModelNote(note)) return;
    dealError(note.userInfo["error"].objectAs<QKErrorDescription>());
}

void KestoPromotionListVCL::reloadTableData()
{
    auto wave = promotionModel();
    if (!wave) return;
    setDataSource(std::make_shared<KestoDealListDataSource>(wave->items()));
    hidePageTip(*this);
    showPageLoading(*this, false);
    resetLoadState();
    // The empty tip waits for the request to end, so a page still loading does not claim to have
    // no deals.
    if (wave->items().empty() && !wave->loading()) showPageTip(*this, std::nullopt, std::nullopt, 5);
}

void KestoPromotionListVCL::resetLoadState()
{
    // Not the deal lists' wish footer: the end-of-list picture while no page follows.
    KestoTableVCL::resetLoadState();
    auto wave = promotionModel();
    // The footer does not exist until addPSFooterView has run, which viewDidLoad calls after its
    // base class.
    if (!loadFinishTipView_) return;
    loadFinishTipView_->setHidden(!wave || wave->hasNext() || wave->items().empty());
    if (auto table = tableView()) table->setTableFooterView(loadFinishTipView_);
}

Rect KestoPromotionListVCL::getLoadingRect()
{
    return view()->bounds();
}

void KestoPromotionListVCL::remindOpened(KestoPromotionListTimerView&)
{
    showTextTip(*this, std::string("设置成功,开抢5分钟前提醒你哦~"));
}

void KestoPromotionListVCL::remindClosed(KestoPromotionListTimerView&)
{
    showTextTip(*this, std::string("取消提醒"));
}

void KestoPromotionListVCL::viewWillDisappear(bool animated)
{
    KestoDealListVCL::viewWillDisappear(animated);
    if (timerView_) timerView_->stopTimer();
}
