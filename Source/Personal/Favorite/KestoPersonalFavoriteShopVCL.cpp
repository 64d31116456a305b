#include "Source/Personal/Favorite/KestoPersonalFavoriteShopVCL.h"

#include <algorithm>

#include "Source/Personal/Favorite/KestoPersonalFavoriteDataSource.h"
#include "Source/Personal/Favorite/KestoPersonalFavoriteShopModel.h"
#include "Source/Shop/KestoShopListCell.h"
#include "Source/Shop/KestoShopListItem.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Common/Forward/QKForwardSegue.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreFinishTipView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoFavoriteModel.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoShopVo.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailFavorite.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

using platform::Value;

namespace {

bool sameShop(const std::shared_ptr<KestoShopVo>& a, const std::shared_ptr<KestoShopVo>& b)
{
    return a && b && a->shopId.doubleValue() == b->shopId.doubleValue();
}

bool holdsShop(const std::shared_ptr<platform::Object>& item, const std::shared_ptr<KestoShopVo>& shop)
{
    auto row = std::dynamic_pointer_cast<KestoShopListItem>(item);
    return row && sameShop(row->shopVo, shop);
}

bool isFavoriteShop(const std::shared_ptr<KestoShopVo>& shop)
{
    if (const auto& ids = KestoDataModelSingleton::sharedInstance().favoriteShopIds())
        for (const auto& id : *ids)
            if (shop && id.doubleValue() == shop->shopId.doubleValue()) return true;
    return false;
}

} // namespace

std::shared_ptr<KestoPersonalFavoriteShopVCL> KestoPersonalFavoriteShopVCL::make()
{
    return platform::makeShared<KestoPersonalFavoriteShopVCL>();
}

KestoPersonalFavoriteShopVCL::KestoPersonalFavoriteShopVCL(MakeKey key)
    : KestoDealListVCL(key)
{
}

KestoPersonalFavoriteShopVCL::~KestoPersonalFavoriteShopVCL()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void KestoPersonalFavoriteShopVCL::registerClass()
{
    // Observing from creation, so a change made while the list is still unseen counts.
    platform::Storyboard::registerFactory(storyboardName, identifier, [] {
        auto screen = make();
        std::weak_ptr<KestoPersonalFavoriteShopVCL> weak = screen;
        platform::NotificationCenter::defaultCenter().addObserver(
            screen, KestoFavoriteShopDidChangeNotification, nullptr, [weak](const platform::Notification& n) {
                if (auto self = weak.lock()) self->favoriteShopDidChangeNotify(n);
            });
        return screen;
    });
}

std::shared_ptr<KestoPersonalFavoriteShopModel> KestoPersonalFavoriteShopVCL::favoriteModel() const
{
    return std::dynamic_pointer_cast<KestoPersonalFavoriteShopModel>(model());
}

void KestoPersonalFavoriteShopVCL::viewDidLoad()
{
    auto bar = qkNavigatorView();
    const double top = bar ? bar->frame().origin.y + bar->frame().size.height : 0;
    const platform::Rect bounds = view()->bounds();
    auto table
        = platform::TableView::make(platform::Rect {0, top, bounds.size.width, bounds.size.height - top});
    table->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    table->setDelegate(weakAs<platform::TableViewDelegate>());
    view()->addSubview(table);
    setTableView(table);
    KestoDealListVCL::viewDidLoad();
    if (auto button = switchButton()) button->removeFromSuperview();
    setModel(std::make_shared<KestoPersonalFavoriteShopModel>());
    addHeaderRefreshView();
    view()->setBackgroundColor(platform::Color::white());
    table->setBackgroundColor(platform::Color::white());
    if (auto strip = view()->viewWithTag(8009)) strip->removeFromSuperview();
}

void KestoPersonalFavoriteShopVCL::setObject(const std::shared_ptr<platform::Object>&)
{
    if (model() && model()->items().empty()) loadItems();
}

void KestoPersonalFavoriteShopVCL::loadItems()
{
    const auto m = favoriteModel();
    if (!m) return;
    hidePageTip(*this);
    if (m->items().empty()) {
        showPageLoading(*this, true);
    } else if (m->pageNumber() <= 1) {
        setDataSource(std::make_shared<KestoPersonalFavoriteDataSource>(m->items()));
        startRefreshHeaderLoading();
    }
    auto weak = weakAs<KestoPersonalFavoriteShopVCL>();
    auto load = [weak] {
        auto self = weak.lock();
        if (!self || !self->favoriteModel()) return;
        self->favoriteModel()->loadItems(
            platform::Dictionary(),
            [weak](std::shared_ptr<platform::Object>) {
                if (auto self = weak.lock()) self->reloadTableData();
            },
            [weak](std::shared_ptr<QKErrorDescription> error) {
                if (auto self = weak.lock()) self->dealError(error);
            });
    };
    auto queue
        = m->pageNumber() <= 1 ? KestoDataModelSingleton::sharedInstance().currentFavoriteModel() : nullptr;
    if (queue)
        queue->synchronizeThen(load, 30, KestoFavoriteModel::Wait::shops);
    else
        load();
}

void KestoPersonalFavoriteShopVCL::reloadTableData()
{
    const auto m = favoriteModel();
    if (!m) return;
    setDataSource(std::make_shared<KestoPersonalFavoriteDataSource>(m->items()));
    showPageLoading(*this, false);
    resetLoadState();
    if (m->items().empty()) showPageTip(*this, std::nullopt, std::nullopt, 5);
}

void KestoPersonalFavoriteShopVCL::resetLoadState()
{
    KestoDealListVCL::resetLoadState();
    auto table = tableView();
    const auto m = favoriteModel();
    if (!table || !m) return;
    if (!m->hasNext() && !m->items().empty())
        table->setTableFooterView(
            KestoLoadMoreFinishTipView::make(platform::Rect::make(0, 0, view()->bounds().size.width, 60)));
    else
        table->setTableFooterView(nullptr);
}

platform::Rect KestoPersonalFavoriteShopVCL::getLoadingRect()
{
    auto table = tableView();
    return table ? table->frame() : platform::Rect();
}

void KestoPersonalFavoriteShopVCL::favoriteShopDidChangeNotify(const platform::Notification& notification)
{
    auto shop = notification.userInfo["shop"].objectAs<KestoShopVo>();
    const auto m = favoriteModel();
    if (!shop || !m) return;
    if (isFavoriteShop(shop)) {
        m->setPageNumber(1);
        m->items().clear();
        loadItems();
        return;
    }
    deleteShopTableRow(shop);
}

void KestoPersonalFavoriteShopVCL::deleteShopTableRow(const std::shared_ptr<KestoShopVo>& shop)
{
    const auto m = favoriteModel();
    auto table = tableView();
    if (!m || !table) return;
    const auto& rows = m->items();
    auto found
        = std::find_if(rows.begin(), rows.end(), [&](const auto& item) { return holdsShop(item, shop); });
    if (found == rows.end()) return;
    const auto row = static_cast<int>(found - rows.begin());
    m->deleteSelectedShopVoFromItems(shop);
    deleteShopFromDataSource(shop);
    table->deleteRowsAtIndexPaths({platform::IndexPath::make(row, 0)}, platform::TableViewRowAnimation::Fade);
    auto weak = weakAs<KestoPersonalFavoriteShopVCL>();
    platform::RunLoop::main().postDelayed(0.3, [weak] {
        auto self = weak.lock();
        if (self && self->tableView()) self->scrollToLoadItems(*self->tableView());
    });
    if (m->items().empty()) reloadTableData();
}

void KestoPersonalFavoriteShopVCL::deleteShopFromDataSource(const std::shared_ptr<KestoShopVo>& shop)
{
    auto source = std::dynamic_pointer_cast<QKTableViewDataSource>(dataSource());
    if (!source) return;
    auto& items = source->items();
    auto found
        = std::find_if(items.begin(), items.end(), [&](const auto& item) { return holdsShop(item, shop); });
    if (found != items.end()) items.erase(found);
}

void KestoPersonalFavoriteShopVCL::cellDidSelectFavorite(KestoMenuCell& cell)
{
    if (!dynamic_cast<KestoShopListCell*>(&cell)) return KestoDealListVCL::cellDidSelectFavorite(cell);
    auto table = tableView();
    const auto m = favoriteModel();
    auto path = table ? table->indexPathForCell(cell) : std::nullopt;
    if (!m || !path || path->row < 0 || path->row >= static_cast<int>(m->items().size())) return;
    auto row = std::dynamic_pointer_cast<KestoShopListItem>(m->items()[path->row]);
    if (!row) return;
    m->setSelectedShop(row->shopVo);
    if (isFavoriteShop(row->shopVo))
        deleteShopFavorite();
    else
        addShopFavorite();
}

void KestoPersonalFavoriteShopVCL::cellDidSelect(KestoMenuCell& cell)
{
    if (!dynamic_cast<KestoShopListCell*>(&cell)) return KestoDealListVCL::cellDidSelect(cell);
    auto table = tableView();
    const auto m = favoriteModel();
    auto path = table ? table->indexPathForCell(cell) : std::nullopt;
    if (!m || !path || path->row < 0 || path->row >= static_cast<int>(m->items().size())) return;
    table->deselectRowAtIndexPath(*path, true);
    auto row = std::dynamic_pointer_cast<KestoShopListItem>(m->items()[path->row]);
    if (!row) return;
    KestoForwardSegue::ForwardTo(
        Value::dictionary({{QKVForwardSegueIdentifierKey, Value("KestoShopDetail@KestoShopDetailWebVCL")},
            {"shop", Value(row->shopVo)}}),
        sharedAs<ViewController>());
}

void KestoPersonalFavoriteShopVCL::addShopFavorite()
{
    const auto m = favoriteModel();
    if (!m || !KestoDataModelSingleton::sharedInstance().isLoggedIn()) return;
    auto weak = weakAs<KestoPersonalFavoriteShopVCL>();
    m->addShopConcern(
        platform::makeDictionary({{"shop", Value(m->selectedShop())}}),
        [weak](const Value& reply) {
            if (auto self = weak.lock()) self->shopChanged(true, reply);
        },
        [weak](const QKErrorDescriptionPtr& error) {
            auto self = weak.lock();
            if (!self) return;
            self->dealFavoriteError(error);
            if (!error || error->errorCode() != 401) showTextTip(*self, "收藏失败");
        });
}

void KestoPersonalFavoriteShopVCL::deleteShopFavorite()
{
    const auto m = favoriteModel();
    if (!m || !KestoDataModelSingleton::sharedInstance().isLoggedIn()) return;
    showPopupLoadingView(*this, "取消收藏", true);
    auto weak = weakAs<KestoPersonalFavoriteShopVCL>();
    m->deleteShopConcern(
        platform::makeDictionary({{"shop", Value(m->selectedShop())}}),
        [weak](const Value& reply) {
            if (auto self = weak.lock()) self->shopChanged(false, reply);
        },
        [weak](const QKErrorDescriptionPtr& error) {
            auto self = weak.lock();
            if (!self) return;
            self->dealFavoriteError(error);
            if (!error || error->errorCode() != 401) showTextTip(*self, "取消收藏失败");
        });
}

void KestoPersonalFavoriteShopVCL::shopChanged(bool adding, const Value& reply)
{
    hidePopupLoadingView(*this);
    const bool ok = reply["status"].intValue() == 201 || (adding && !reply["dealId"].isNil());
    if (ok) {
        auto& center = platform::NotificationCenter::defaultCenter();
        center.postNotificationName(KestoMenuCellShouldHideMenuNotification, tableView());
        center.postNotificationName(KestoFavoriteShopDidChangeNotification, nullptr,
            Value::dictionary({{"shop", Value(favoriteModel()->selectedShop())}}));
        return;
    }
    const Value message = reply["message"];
    showTextTip(*this, message.isString() ? message.stringValue() : (adding ? "收藏失败" : "取消收藏失败"));
}
