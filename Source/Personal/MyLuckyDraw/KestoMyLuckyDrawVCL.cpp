/*
 * Loads the user's lucky draws page by page and shows one row per draw. The screen asks its model
 * to load; the model requests the page from the deal service, turns the reply into row items and
 * keeps the login status, and the screen's callback then builds a new data source from those
 * items. Both sides work on the same item list, page number and has-next flag, so the page number
 * must be set before a load starts. A user status of -1 ends in a local logout and a delayed step
 * back.
 */
#include "Source/Personal/MyLuckyDraw/KestoMyLuckyDrawVCL.h"

#include "Source/Personal/MyLuckyDraw/KestoMyLuckyDrawCells.h"
#include "Source/Personal/MyLuckyDraw/KestoMyLuckyDrawItems.h"
#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreFinishTipView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoHomeOperationVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoJsonField.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoLotteryService.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoHome/Home/KestoHomeOperationModel.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

using namespace platform;

// Model ------------------------------------------------------------------------------------

void KestoMyLuckyDrawModel::loadItems(const Dictionary&, Completion completion, Failure failure)
{
    if (pageNumber() <= 1) kestoDealService()->removeAllRequestFromArray();
    // The pending request holds the model weakly, so it does not keep a closed screen's model
    // alive.
    auto weak = weakAs<KestoMyLuckyDrawModel>();
    kestoDealService()->getMyLuckyDrawList(
        makeDictionary(
            {{"page", Value(std::to_string(pageNumber()))}, {"per_page", Value(std::to_string(pageSize()))}}),
        [weak, completion](const Value& result) {
            if (auto self = weak.lock()) self->wrapperItems(result);
            // Runs even when the model is gone, so the caller's completion has to check its own
            // target, as the screen's does.
            if (completion) completion(nullptr);
        },
        [failure](const QKErrorDescriptionPtr& error) {
            if (failure) failure(error);
        });
}

// A reply for page 1 replaces the list, while a later page appends to it. The has-next flag is set
// before the load-more row is worked out, which comes last, after the new draws are in.
void KestoMyLuckyDrawModel::wrapperItems(const Value& result)
{
    if (pageNumber() <= 1) {
        kestoDealService()->removeAllRequestFromArray();
        items().clear();
    }
    const Value meta = objectForKey(result, "meta");
    setHasNext(objectForKey(meta, "has_next").boolValue());
    const Value status = objectForKey(meta, "user_status");
    // A missing or null status counts as 0, so a reply without the field never logs the user out;
    // the string "-1" is accepted like the number.
    userStatus = status.isNumber() || status.isString() ? status.intValue() : 0;
    wrapperLuckyDrawItems(objectForKey(result, "items"));
    wrapperLoadMoreItem();
}

void KestoMyLuckyDrawModel::wrapperLuckyDrawItems(const Value& draws)
{
    const Array* list = draws.array();
    // A reply whose draws are not an array adds no rows, but wrapperItems still goes on to the
    // load-more row.
    if (!list) return;
    for (const Value& entry : *list) {
        auto vo = entry.objectAs<KestoMyLuckyDrawVo>();
        // Entries that are not draw records are skipped, so the other draws of the page still
        // show.
        if (!vo) continue;
        auto item = std::make_shared<KestoMyLuckyDrawItem>();
        item->drawVo = vo;
        items().push_back(item);
    }
}

// Screen -----------------------------------------------------------------------------------

std::shared_ptr<KestoMyLuckyDrawVCL> KestoMyLuckyDrawVCL::make()
{
    return makeShared<KestoMyLuckyDrawVCL>();
}

void KestoMyLuckyDrawVCL::registerClass()
{
    Storyboard::registerFactory(storyboardName, identifier, [] { return make(); });
}

KestoMyLuckyDrawVCL::KestoMyLuckyDrawVCL(MakeKey key)
    : KestoMyLuckyDrawBaseVCL(key)
{
}

std::shared_ptr<KestoMyLuckyDrawModel> KestoMyLuckyDrawVCL::drawModel() const
{
    // Null until viewDidLoad has set the model, or if the model is of another type; callers check
    // for it.
    return std::dynamic_pointer_cast<KestoMyLuckyDrawModel>(model());
}

void KestoMyLuckyDrawVCL::viewDidLoad()
{
    loadTable();
    addHeaderRefreshView();
    // Must come before loadItems, which returns at once without a model.
    setModel(std::make_shared<KestoMyLuckyDrawModel>());
    loadItems();
    addBackButton();
}

void KestoMyLuckyDrawVCL::loadItems()
{
    auto m = drawModel();
    if (!m) return;
    hidePageTip(*this);
    // Rows already there on page 1 stay visible under the header spinner, and an empty list gets
    // the full-page loading view. Loading page 2 or later with rows present shows neither.
    if (!m->items().empty() && m->pageNumber() == 1) {
        setDataSource(std::make_shared<KestoMyLuckyDrawDataSource>(m->items()));
        startRefreshHeaderLoading();
    } else if (m->items().empty()) {
        showPageLoading(*this, true);
    }
    auto weak = weakAs<KestoMyLuckyDrawVCL>();
    m->loadItems(
        Dictionary(),
        [weak](std::shared_ptr<Object>) {
            auto self = weak.lock();
            if (!self) return;
            self->reloadTableData();
            if (auto model = self->drawModel(); model && model->userStatus == -1) self->logOutSingleton();
        },
        [weak](std::shared_ptr<QKErrorDescription> error) {
            auto self = weak.lock();
            if (!self) return;
            self->dealError(error);
            // The failure path does not parse a reply here, so this tests the status left by the
            // last reply that was wrapped.
            if (auto model = self->drawModel(); model && model->userStatus == -1) self->logOutSingleton();
        });
}

std::vector<std::shared_ptr<KestoHomeOperationVo>> KestoMyLuckyDrawVCL::getOperationVoArray()
{
    return KestoHomeOperationModel().getOperationVoArray();
}

namespace {

std::shared_ptr<KestoHomeOperationVo> lotterySlot()
{
    // The first stored slot with key 7 wins, and null means no lottery is on offer. The list is
    // read again on each call, so a slot saved later is found without reopening the screen.
    for (const auto& slot : KestoMyLuckyDrawVCL::getOperationVoArray())
        if (slot && slot->operationHomeKey == 7) return slot;
    return nullptr;
}

} // namespace

void KestoMyLuckyDrawVCL::reloadTableData()
{
    auto m = drawModel();
    if (!m) return;
    hidePageTip(*this);
    showPageLoading(*this, false);
    resetLoadState();
    setDataSource(std::make_shared<KestoMyLuckyDrawDataSource>(m->items()));
    if (m->items().empty()) {
        const auto slot = lotterySlot();
        // The button title is passed only when a lottery slot exists, so the empty tip has no
        // button that would lead nowhere.
        showPageTip(*this, std::string("没有抽奖记录哦"),
            std::string("小手抖一抖，大奖拿到手\n   分享好友机会翻倍哦"), 5,
            slot ? std::optional<std::string>("去抽奖") : std::nullopt);
    }
}

void KestoMyLuckyDrawVCL::didClickButton(View&, View&)
{
    const auto slot = lotterySlot();
    // The slot is looked up again at the tap, as it may have gone since the tip was shown.
    if (!slot) return;
    const std::string url = slot->url.value_or("");
    auto navigation = navigationController();
    // The slot's url serves as the lottery id: a slot with url "1001" opens lottery "1001".
    // Without a navigation controller the screen itself is the source of the forward.
    KestoForwardSegue::ForwardTo(
        Value::dictionary(
            {{"_standard_identifier", Value("Lottery@KestoLotteryDetailVCL ")}, {"lotteryId", Value(url)}}),
        navigation ? std::static_pointer_cast<ViewController>(navigation) : sharedAs<ViewController>());
    KestoUGCSingleton::sharedInstance().paramsLog(Event_Category,
        Value::dictionary({{Event_Category_PARAM_D, Value("11")}, {Event_Category_PARAM_C, Value(url)}}));
}

void KestoMyLuckyDrawVCL::resetLoadState()
{
    KestoTableVCL::resetLoadState();
    auto m = drawModel();
    auto table = tableView();
    if (!table) return;
    // The end-of-list footer needs a last page and a draw in the first row. The emptiness test has
    // to precede front(), which is undefined on an empty list. In the other cases the footer is
    // removed, so an old one does not outlive a refresh.
    if (m && !m->hasNext() && !m->items().empty()
        && std::dynamic_pointer_cast<KestoMyLuckyDrawItem>(m->items().front()))
        table->setTableFooterView(
            KestoLoadMoreFinishTipView::make(Rect::make(0, 0, view()->bounds().size.width, 60)));
    else
        table->setTableFooterView(nullptr);
}

void KestoMyLuckyDrawVCL::refreshItems()
{
    auto m = drawModel();
    if (!m) return;
    // Clearing first makes resetLoadState drop the footer and loadItems choose the full-page
    // loading view. The page number goes back to 1 before the load, or the request would ask for a
    // later page.
    m->items().clear();
    doneLoadingHeaderRefresh();
    showPageLoading(*this, false);
    resetLoadState();
    m->setPageNumber(1);
    loadItems();
}

void KestoMyLuckyDrawVCL::logOutSingleton()
{
    showTextTip(*this, std::string("登录状态错误，请重新登录"));
    KestoLotteryService::logOutLocally();
    auto weak = weakAs<KestoMyLuckyDrawVCL>();
    // The half second leaves the tip readable before the screen closes. The weak reference skips
    // the step back if the user has already left.
    RunLoop::main().postDelayed(0.5, [weak] {
        if (auto self = weak.lock()) ::goBackFromNavigator(*self);
    });
}

void KestoMyLuckyDrawVCL::didSelectRowAtIndexPath(TableView& tableView, IndexPath indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    auto cell = std::dynamic_pointer_cast<KestoMyLuckyDrawCell>(tableView.cellForRowAtIndexPath(indexPath));
    // Rows without a draw record, such as the load-more row, are left to the base class.
    if (!cell || !cell->drawVo()) {
        KestoMyLuckyDrawBaseVCL::didSelectRowAtIndexPath(tableView, indexPath);
        return;
    }
    const auto& vo = *cell->drawVo();
    auto picture = cell->goodImageView();
    auto title = cell->titleLabel();
    // Picture address and title come from what the cell shows, with an empty string when either is
    // absent; prices and the number of participants come from the record. The key "canyuConut" is
    // spelled this way on the receiving side too.
    KestoForwardSingleton::sharedInstance().forward().openMyLuckyDrawDetailPage(Value::dictionary({
        {"dealId", Value(cell->dealId())},
        {"goodImage", Value(picture && picture->urlPath() ? *picture->urlPath() : std::string())},
        {"title", Value(title && title->text() ? *title->text() : std::string())},
        {"listPrice", Value(vo.listPrice)},
        {"price", Value(vo.price)},
        {"canyuConut", Value(vo.drawNum)},
        {"prizeNumber", Value(cell->prizeNumber())},
    }));
}
