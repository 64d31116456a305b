/*
 * Shows the shop model's rows, opens a tapped shop and adds or removes favourites. Choosing a
 * cell's favourite action stores the row's shop as the model's selected shop and sends the add or
 * delete request. A successful reply does not touch the table directly: shopChanged posts the shop
 * change notification, which registerClass has tied to favoriteShopDidChangeNotify. That handler
 * reads the shared id list to choose between reloading from page 1 and fading the row out, so the
 * ids have to be current before the notification is posted.
 */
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
    // A null on either side gives false, so two missing shops do not count as the same one.
    return a && b && a->shopId.doubleValue() == b->shopId.doubleValue();
}

bool holdsShop(const std::shared_ptr<platform::Object>& item, const std::shared_ptr<KestoShopVo>& shop)
{
    auto row = std::dynamic_pointer_cast<KestoShopListItem>(item);
    return row && sameShop(row->shopVo, shop);
}

bool isFavoriteShop(const std::shared_ptr<KestoShopVo>& shop)
{
    // A missing id list or a null shop counts as not a favourite. With ids 3 and 7, shop 7 matches
    // at the second id, while shop 4 runs through to false.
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
    : KestoPersonalFavoriteListVCL(key, KestoFavoriteModel::Wait::shops)
{
}

void KestoPersonalFavoriteShopVCL::registerClass()
{
    registerScene<KestoPersonalFavoriteShopVCL>(identifier, KestoFavoriteShopDidChangeNotification,
        &KestoPersonalFavoriteShopVCL::favoriteShopDidChangeNotify);
}

std::shared_ptr<KestoPersonalFavoriteShopModel> KestoPersonalFavoriteShopVCL::favoriteModel() const
{
    // Null while no model is set or when the model is of another class.
    return std::dynamic_pointer_cast<KestoPersonalFavoriteShopModel>(model());
}

void KestoPersonalFavoriteShopVCL::viewDidLoad()
{
    setUpList(std::make_shared<KestoPersonalFavoriteShopModel>());
    view()->setBackgroundColor(platform::Color::white());
}

void KestoPersonalFavoriteShopVCL::scrollViewDidEndScrollingAnimation(platform::ScrollView& scrollView)
{
    // A scroll started by code ends here without a drag, so it too can ask for the next page.
    scrollToLoadItems(scrollView);
}

void KestoPersonalFavoriteShopVCL::reloadTableData()
{
    const auto m = favoriteModel();
    if (!m) return;
    // The source is built anew from the model's rows on each reload, so the model has to be filled
    // before this runs.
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
    // The finish footer needs rows and no further page: 3 shops with hasNext false get the
    // 60-point footer, while an empty list or one with more to fetch gets none.
    if (!m->hasNext() && !m->items().empty())
        table->setTableFooterView(
            KestoLoadMoreFinishTipView::make(platform::Rect::make(0, 0, view()->bounds().size.width, 60)));
    else
        table->setTableFooterView(nullptr);
}

void KestoPersonalFavoriteShopVCL::favoriteShopDidChangeNotify(const platform::Notification& notification)
{
    auto shop = notification.userInfo["shop"].objectAs<KestoShopVo>();
    const auto m = favoriteModel();
    if (!shop || !m) return;
    // Adding and removing arrive under the same notification; the shared id list tells them apart.
    if (isFavoriteShop(shop)) {
        // Going back to page 1 with no rows makes loadItems show the full-page loading view and
        // take the first-page path through the favourite model.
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
    if (!m || !shop) return;
    removeRow([shop](const auto& item) { return holdsShop(item, shop); },
        [this, m, shop] {
            // Model and data source both lose the row here, before removeRow animates, so the
            // table finds one row fewer when it deletes. The captured pointer keeps the shop alive
            // while its rows are erased.
            m->deleteSelectedShopVoFromItems(shop);
            deleteShopFromDataSource(shop);
        },
        false);
}

void KestoPersonalFavoriteShopVCL::deleteShopFromDataSource(const std::shared_ptr<KestoShopVo>& shop)
{
    removeFromDataSource([shop](const auto& item) { return holdsShop(item, shop); });
}

void KestoPersonalFavoriteShopVCL::cellDidSelectFavorite(KestoMenuCell& cell)
{
    if (!dynamic_cast<KestoShopListCell*>(&cell)) return KestoDealListVCL::cellDidSelectFavorite(cell);
    auto table = tableView();
    const auto m = favoriteModel();
    auto path = table ? table->indexPathForCell(cell) : std::nullopt;
    // The cell may no longer be in the table, or the rows may have changed since it was drawn.
    // With 3 rows in the model, positions 0 to 2 pass and 3 is refused.
    if (!m || !path || path->row < 0 || path->row >= static_cast<int>(m->items().size())) return;
    auto row = std::dynamic_pointer_cast<KestoShopListItem>(m->items()[path->row]);
    if (!row) return;
    // Has to come before the request: both request methods send selectedShop, and shopChanged
    // reads it again for the notification.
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
    // Deselecting comes before the class check, so the highlight goes even when the row holds no
    // shop item.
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
    // Without a login nothing is sent and no message is shown from here.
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
            // A missing error or a code other than 401 shows the text; a 401 is left to
            // dealFavoriteError alone.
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
    // Status 201 is success both ways. When adding, a reply with a dealId also counts whatever its
    // status, so status 200 with a dealId passes for an add and fails for a removal.
    const bool ok = reply["status"].intValue() == 201 || (adding && !reply["dealId"].isNil());
    if (ok) {
        auto& center = platform::NotificationCenter::defaultCenter();
        center.postNotificationName(KestoMenuCellShouldHideMenuNotification, tableView());
        center.postNotificationName(KestoFavoriteShopDidChangeNotification, nullptr,
            Value::dictionary({{"shop", Value(favoriteModel()->selectedShop())}}));
        return;
    }
    // The reply's own message wins; the fixed text stands in when the message is missing or not a
    // string.
    const Value message = reply["message"];
    showTextTip(*this, message.isString() ? message.stringValue() : (adding ? "收藏失败" : "取消收藏失败"));
}
