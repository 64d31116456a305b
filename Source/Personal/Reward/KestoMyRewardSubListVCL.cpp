/*
 * Shows one tab's orders and keeps them across tab switches. setObject takes a tab item, finds or
 * creates that tab's model in the shared cache, and either restores its rows and scroll place or
 * calls loadItems. The model turns the reply into row items in wrapperItems and announces it by
 * notification; the page that holds this very model then rebuilds its table in reloadsTableData.
 * prepareForReuse writes the scroll place back into the model before the page serves another tab.
 * A tap on a row leads to the oversold alert or to the detail page.
 */
#include "Source/Personal/Reward/KestoMyRewardSubListVCL.h"

#include "Source/Personal/Reward/KestoMyRewardCells.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreCell.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoAuctionOrderVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailDealListVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoRewardOrderVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoPointService.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TableView.h"

using namespace platform;

namespace {

struct EmptyTip {
    const char* title;
    const char* detail;
};
// Read by page position, not by dealSellStatus: entry 1 belongs to the tab of kind 3 and entry 3
// to that of kind 2. The order has to follow the tab table of the rewards page.
constexpr EmptyTip kEmptyTips[] = {{"还没有兑换记录哦~", "特卖商城购物返积分，会员等级越高越翻倍"},
    {"还没有兑换记录哦~", "小小积分，享受商品超低折扣"},
    {"还没有抽奖记录哦~", "小积分抽大奖，赶紧去试试手气吧"},
    {"还没有竞拍记录哦~", "亮出你的积分，来一场积分与积分的较量吧"}};

} // namespace

KestoMyRewardScrollPageTopBarItem::KestoMyRewardScrollPageTopBarItem()
    : listVo(std::make_shared<KestoPointDetailDealListVo>())
{
}

KestoMyRewardModel::KestoMyRewardModel()
    : pointService(KestoPointService::make())
{
    // Page numbers count from 1: the offset is worked out from pageNumber - 1, and wrapperItems
    // takes 1 as the sign to replace the old rows.
    setPageNumber(1);
}

// Chooses the request by the tab's kind and sends it. The outcome goes out as a notification with
// this model in it, and the callbacks are an addition that may be left empty. Without a tab item
// nothing is sent and neither callback runs.
void KestoMyRewardModel::loadItems(const Dictionary& params, Completion completion, Failure failure)
{
    // With a page size of 20, page 1 asks for offset 0 and limit 100.
    auto query = makeDictionary({{"offset", Value(std::to_string(pageSize() * (pageNumber() - 1)))},
        {"limit", Value(std::to_string(5 * pageSize()))}});
    auto tab = params.objectForKey("BarItem").objectAs<KestoMyRewardScrollPageTopBarItem>();
    if (!tab || !tab->listVo) return;
    // Held weakly so that a request under way does not keep the model alive. Once the cache has
    // been emptied and no page holds the model, a late reply is dropped.
    auto weak
        = std::weak_ptr<KestoMyRewardModel>(std::static_pointer_cast<KestoMyRewardModel>(shared_from_this()));
    auto done = [weak, completion](const Value& result) {
        auto self = weak.lock();
        if (!self) return;
        self->wrapperItems(result);
        if (completion) completion(nullptr);
    };
    auto failed = [weak, failure](const QKErrorDescriptionPtr& error) {
        auto self = weak.lock();
        if (!self) return;
        NotificationCenter::defaultCenter().postNotificationName(KestoRewardDealsDidErrorNotification,
            nullptr,
            Value::dictionary({{"model", Value(std::static_pointer_cast<Object>(self))},
                {"error", Value(std::static_pointer_cast<Object>(error))}}));
        self->setLoading(false);
        if (failure) failure(error);
    };
    switch (tab->listVo->dealSellStatus) {
    case 0:
    case 3:
        // Kinds 0 and 3 share one request and differ only in this value: 0 sends "3", 3 sends "2".
        query->setObject("cashOrder", Value(tab->listVo->dealSellStatus == 0 ? "3" : "2"));
        pointService->getExchangeDealList(query, done, failed);
        break;
    case 1:
        pointService->getMyPresentList(query, done, failed);
        break;
    case 2:
        pointService->getMyPresentAuctinList(query, done, failed);
        break;
    default:
        break;
    }
}

// Turns a reply into row items. A reply without an "items" array counts as empty: on page 1 the
// old rows still go, and hasNext becomes false. A single order is enough to set hasNext.
void KestoMyRewardModel::wrapperItems(const Value& result)
{
    const Array* orders = result["items"].array();
    setHasNext(orders && !orders->empty());
    if (pageNumber() == 1) items().clear();
    if (orders)
        for (const Value& order : *orders) {
            // KestoAuctionOrderVo is itself a KestoRewardOrderVo, so it has to be tried first; the
            // other way round, auction orders would become gift rows with the wrong cell and order
            // type. An entry of neither type is passed over.
            if (auto auction = order.objectAs<KestoAuctionOrderVo>()) {
                auto row = std::make_shared<KestoMyPresentAuctionListItem>();
                row->orderVo = auction;
                items().push_back(row);
            } else if (auto present = order.objectAs<KestoRewardOrderVo>()) {
                auto row = std::make_shared<KestoMyPresentListItem>();
                row->orderVo = present;
                items().push_back(row);
            }
        }
    // Cleared before the notification goes out, so whoever handles it finds the model no longer
    // loading.
    setLoading(false);
    NotificationCenter::defaultCenter().postNotificationName(KestoRewardDealsDidChangeNotification, nullptr,
        Value::dictionary({{"model", Value(shared_from_this())}}));
}

QKCellClass KestoMyRewardDatasource::cellClassForObject(
    TableView& tableView, const std::shared_ptr<Object>& object)
{
    if (std::dynamic_pointer_cast<KestoMyPresentListItem>(object))
        return QKCellClass::of<KestoMyGiftListCell>("KestoMyGiftListCell");
    if (std::dynamic_pointer_cast<KestoMyPresentAuctionListItem>(object))
        return QKCellClass::of<KestoMyAuctionListCell>("KestoMyAuctionListCell");
    if (std::dynamic_pointer_cast<KestoLoadMoreItem>(object))
        return QKCellClass::of<KestoLoadMoreCell>("KestoLoadMoreCell");
    return QKTableViewDataSource::cellClassForObject(tableView, object);
}

std::shared_ptr<KestoMyRewardSubListVCL> KestoMyRewardSubListVCL::make()
{
    auto page = makeShared<KestoMyRewardSubListVCL>();
    // Observing needs a weak pointer to the page, which exists only once a shared pointer owns it;
    // the constructor would be too early.
    page->observe();
    return page;
}

KestoMyRewardSubListVCL::KestoMyRewardSubListVCL(MakeKey key)
    : KestoTableVCL(key)
{
}

KestoMyRewardSubListVCL::~KestoMyRewardSubListVCL()
{
    // Both observers were added under this one key, so a single call removes them.
    NotificationCenter::defaultCenter().removeObserver(observerKey_.get());
}

void KestoMyRewardSubListVCL::observe()
{
    auto weak = weakAs<KestoMyRewardSubListVCL>();
    auto& centre = NotificationCenter::defaultCenter();
    // All tabs' models post under the same two names, so a page reacts only to the model it holds
    // at the moment. If the page has moved on to another tab, the reply still fills its cached
    // model, and the rows are there when that tab is shown again.
    const auto mine = [weak](const Notification& note) -> std::shared_ptr<KestoMyRewardSubListVCL> {
        auto self = weak.lock();
        if (!self || !self->rewardModel()
            || note.userInfo["model"].objectAs<KestoMyRewardModel>() != self->rewardModel())
            return nullptr;
        return self;
    };
    centre.addObserver(
        observerKey_, KestoRewardDealsDidChangeNotification, nullptr, [mine](const Notification& note) {
            if (auto self = mine(note)) self->reloadsTableData();
        });
    centre.addObserver(
        observerKey_, KestoRewardDealsDidErrorNotification, nullptr, [mine](const Notification& note) {
            if (auto self = mine(note))
                self->dealError(note.userInfo["error"].objectAs<QKErrorDescription>());
        });
}

std::shared_ptr<KestoMyRewardModel> KestoMyRewardSubListVCL::rewardModel() const
{
    return std::dynamic_pointer_cast<KestoMyRewardModel>(model());
}

void KestoMyRewardSubListVCL::viewDidLoad()
{
    const auto size = view()->bounds().size;
    auto table = TableView::make(Rect::make(0, 0, size.width, size.height));
    table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    table->setDelegate(weakAs<TableViewDelegate>());
    view()->addSubview(table);
    setTableView(table);
    KestoTableVCL::viewDidLoad();
    table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    table->setBackgroundColor(Color::fromRGB(0xF0F0F0));
    addHeaderRefreshView();
    view()->setBackgroundColor(Color::fromRGB(0xF0F0F0));
    // The rewards page draws the status strip once for all tabs.
    if (auto strip = view()->viewWithTag(statusStripTag)) strip->removeFromSuperview();
}

// Binds the page to a tab. An object of another type leaves the page as it was.
void KestoMyRewardSubListVCL::setObject(const std::shared_ptr<Object>& object)
{
    auto tab = std::dynamic_pointer_cast<KestoMyRewardScrollPageTopBarItem>(object);
    if (!tab) return;
    // Loads the view first, because viewDidLoad creates the table that is used below.
    if (!isViewLoaded()) view();
    promotionItem_ = tab;
    // The title makes the key, for example "key0元兑". Two tabs with the same title would share one
    // model, so titles must be distinct.
    const std::string key = stringWithFormat("key%@", Value(tab->text));
    const auto& cache = KestoDataModelSingleton::sharedInstance().myRewardDealsCacheDict();
    auto list = cache ? cache->objectForKey(key).objectAs<KestoMyRewardModel>() : nullptr;
    if (!list) {
        list = std::make_shared<KestoMyRewardModel>();
        // Stored before its request is sent, so a quick switch away and back finds the same model,
        // with its loading flag, instead of starting a second request.
        if (cache) cache->setObject(key, Value(std::static_pointer_cast<Object>(list)));
    }
    setModel(list);
    auto table = tableView();
    if (!table) return;
    if (!list->items().empty()) {
        // The size comes before the scrolling: prepareForReuse shrank the content to the table's
        // bounds, where a place such as 300 points down does not exist.
        table->setContentSize(list->visibleContentSize);
        // The width is 0 until prepareForReuse has saved a place for this model; until then the
        // table stays where it is.
        if (list->visibleRect.size.width > 0) table->scrollRectToVisible(list->visibleRect, false);
        reloadsTableData();
        return;
    }
    // Shown again while its request is on the way: one request is enough.
    if (!list->loading()) loadItems();
    table->scrollRectToVisible(
        Rect::make(0, 0, table->bounds().size.width, table->bounds().size.height), false);
}

// Saves the scroll place and then strips the page for its next tab. The saving has to come first:
// setModel(nullptr) takes away the model it writes to, and the reset at the end overwrites the
// offset and size it reads.
void KestoMyRewardSubListVCL::prepareForReuse()
{
    auto table = tableView();
    if (auto list = rewardModel(); list && table) {
        list->visibleRect = Rect::make(table->contentOffset().x, table->contentOffset().y,
            table->bounds().size.width, table->bounds().size.height);
        list->visibleContentSize = table->contentSize();
    }
    // From here on the page matches no notification until setObject gives it a model again.
    setModel(nullptr);
    hidePopupLoadingView(*this);
    showPageLoading(*this, false);
    if (!table) return;
    if (auto header = refreshHeaderView()) header->resetToDefaultState(*table);
    table->setContentOffset(Point {0, 0}, false);
    table->setContentSize(table->bounds().size);
}

void KestoMyRewardSubListVCL::loadItems()
{
    auto list = rewardModel();
    if (!list || !promotionItem_) return;
    hidePageTip(*this);
    // The loading view is for an empty page only; during a refresh the present rows stay in sight.
    if (list->items().empty()) showPageLoading(*this, true);
    // Set before the request goes out; setObject reads it to avoid asking twice.
    list->setLoading(true);
    Dictionary params;
    params.setObject("BarItem", Value(std::static_pointer_cast<Object>(promotionItem_)));
    // Both callbacks are empty because this page gets the result and the error through the
    // notifications it observes.
    list->loadItems(
        params, [](std::shared_ptr<Object>) {}, [](std::shared_ptr<QKErrorDescription>) {});
}

// Rebuilds the table from the model and clears the signs of loading. Without rows it puts up the
// tab's tip, which is why the old tip is hidden beforehand. Without a model it does nothing.
void KestoMyRewardSubListVCL::reloadsTableData()
{
    auto list = rewardModel();
    if (!list) return;
    setDataSource(std::make_shared<KestoMyRewardDatasource>(list->items()));
    hidePageTip(*this);
    showPageLoading(*this, false);
    hideLoadingView(*this);
    resetLoadState();
    if (!list->items().empty()) return;
    // The bounds match the four entries of kEmptyTips; an index outside them gets the general tip
    // instead of reading past the table.
    if (index_ >= 0 && index_ < 4)
        showNoDataPageTip(
            *this, std::string(kEmptyTips[index_].title), std::string(kEmptyTips[index_].detail), true);
    else
        showPageTip(*this, std::nullopt, std::nullopt, 5);
}

void KestoMyRewardSubListVCL::resetLoadState()
{
    auto table = tableView();
    auto list = rewardModel();
    auto top = topViewController();
    // Compares the exact class, so a subclass of this page on top does not count. The null check
    // guards typeid, which throws on a null pointer to a polymorphic type.
    if (top && typeid(*top) == typeid(*this)) {
        // Reads the model's loading flag, so it has to stay ahead of setLoading(false) below.
        if (list && list->loading() && list->pageNumber() <= 1) doneLoadingHeaderRefresh();
    } else if (table) {
        if (auto header = refreshHeaderView()) header->resetToDefaultState(*table);
    }
    setIsLoading(false);
    if (auto footer = refreshFooterView()) footer->setIsLoading(false);
    if (list) list->setLoading(false);
    if (!table) return;
    // The footer is hidden while the model expects more orders, and shown at the end of the list
    // or when there is no model.
    if (auto footer = table->tableFooterView()) footer->setHidden(list && list->hasNext());
}

Rect KestoMyRewardSubListVCL::getLoadingRect()
{
    return view()->bounds();
}

// Finds the order behind the row and either explains that it is oversold or opens its detail. A
// row without an order, such as the load-more row, is only deselected.
void KestoMyRewardSubListVCL::didSelectRowAtIndexPath(TableView& tableView, IndexPath indexPath)
{
    KestoTableVCL::didSelectRowAtIndexPath(tableView, indexPath);
    tableView.deselectRowAtIndexPath(indexPath, true);
    auto list = rewardModel();
    if (!list || list->items().empty()) return;
    auto source = std::dynamic_pointer_cast<QKTableViewDataSource>(dataSource());
    auto object = source ? source->objectForRowAtIndexPath(tableView, indexPath) : nullptr;
    std::shared_ptr<KestoRewardOrderVo> order;
    std::int32_t type = 1;
    if (auto gift = std::dynamic_pointer_cast<KestoMyPresentListItem>(object)) {
        order = gift->orderVo;
        type = gift->orderType;
    } else if (auto auction = std::dynamic_pointer_cast<KestoMyPresentAuctionListItem>(object)) {
        // An auction order fits the base pointer, so both kinds share the code below; the type
        // tells the detail page which one it has.
        order = auction->orderVo;
        type = auction->orderType;
    }
    if (!order) return;
    if (order->oversold) {
        // Kept in a member so that the alert outlives this call and the button handler can
        // recognise it.
        tipsView_ = EFAlertView::make(std::string("温馨提示"),
            std::string("抱歉，该商品超出了兑换数量，请联系客服协助您退还积分，给您带来不便，请谅解！"),
            weakAs<EFAlertViewDelegate>(), 0, {"取消"});
        tipsView_->show();
        return;
    }
    KestoForwardSingleton::sharedInstance().forward().openMyPresentDetailPage(Value::dictionary(
        {{"orderVo", Value(std::static_pointer_cast<Object>(order))}, {"orderType", Value(type)}}));
}

void KestoMyRewardSubListVCL::EFAlertViewClickedButtonAtIndex(EFAlertView& alert, int)
{
    // Closed before the member is reset, because that pointer may be the last owner and alert
    // refers to the same object. An alert other than the kept one is closed without touching the
    // member.
    alert.close();
    if (&alert == tipsView_.get()) tipsView_.reset();
}
