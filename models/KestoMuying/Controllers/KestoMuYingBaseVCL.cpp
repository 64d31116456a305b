/*
 * Runs a deal list in two stages: deals matched to the child's age first, then, on request, deals
 * for other ages. The model's accurate flag tells which stage is on, and hasNewData_ marks a
 * response that reloadTableData has yet to handle. resetLoadState closes a finished matched list
 * with the other-ages row; that row's button leads to checkRecommend, which loads from page 1
 * again and keeps the rows already there. Taps on deals run from wireDealTiles through the virtual
 * clickItem, and openTileDeal then packs the deal for openDealPage.
 */
#include "models/KestoMuying/Controllers/KestoMuYingBaseVCL.h"

#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Button/QKButton.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigTipBVO.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoMuying/Controllers/KestoMuYingDataSource.h"
#include "models/KestoMuying/Model/KestoMuYingBaseModel.h"
#include "models/KestoMuying/Model/KestoMuYingItems.h"
#include "models/KestoMuying/Views/KestoMuYingDealListCell.h"
#include "models/KestoMuying/Views/KestoMuYingDealListView.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"

using namespace platform;

KestoMuYingBaseVCL::KestoMuYingBaseVCL(MakeKey key)
    : KestoDealListVCL(key)
{
}

// Null both when there is no model and when the model is of another type, so callers test the
// result before use.
std::shared_ptr<KestoMuYingBaseModel> KestoMuYingBaseVCL::muyingModel() const
{
    return std::dynamic_pointer_cast<KestoMuYingBaseModel>(model());
}

void KestoMuYingBaseVCL::viewDidLoad()
{
    KestoDealListVCL::viewDidLoad();
    hasNewData_ = true;
}

// Tests the same two model flags that resetLoadState requires for its row, so the row and the
// finish view exclude each other. Without a model of the expected type the answer is true.
bool KestoMuYingBaseVCL::shouldShowFinishView() const
{
    auto m = muyingModel();
    return !(m && m->hasRecommend() && m->isAccurate());
}

void KestoMuYingBaseVCL::resetLoadState()
{
    resetLoadStateSupper();
    auto table = tableView();
    auto m = muyingModel();
    if (table) table->setTableFooterView(nullptr);
    if (!m || m->hasNext() || m->items().empty() || !m->hasRecommend() || !m->isAccurate()) return;
    // The method can run again on the same items, so a row added earlier ends it here; without
    // this scan each further call would append another one.
    for (const auto& row : m->items())
        if (std::dynamic_pointer_cast<KestoMYCheckRecommendItem>(row)) return;
    auto more = std::make_shared<KestoMYCheckRecommendItem>();
    more->checkMoreStr = getCheckMoreDescription();
    more->posX = getContentStartX();
    more->posY = getContentStartY();
    // The row joins the model's own items, so deals loaded afterwards follow it and it stays as
    // the divider between the two groups. The data source is then rebuilt from the longer list.
    m->items().push_back(more);
    setDataSource(std::make_shared<KestoMuYingDataSource>(m->items()));
    if (table) table->setTableFooterView(nullptr);
}

void KestoMuYingBaseVCL::reloadTableData()
{
    if (!hasNewData_) return;
    auto m = muyingModel();
    auto table = tableView();
    // Page 1 with the accurate flag off is the state checkRecommend leaves behind. If the response
    // brought no items, the flag goes back on, which also lets the button work again, since
    // checkRecommend refuses while it is off.
    if (m && m->pageNumber() == 1 && !m->isAccurate()) {
        if (m->itemCountInResponse() < 1) {
            m->setIsAccurate(true);
            showTextTip(*this, "获取数据失败");
        } else if (table) {
            // Layout has to run first so that the visible cells match the new rows. The other-ages
            // row is then moved to the middle, which brings the deals below it into view.
            table->layoutIfNeeded();
            const auto visible = table->visibleCells();
            if (visible.size() >= 2)
                for (const auto& cell : visible)
                    if (std::dynamic_pointer_cast<KestoMYCheckRecommendCell>(cell)) {
                        if (auto path = table->indexPathForCell(*cell))
                            table->scrollToRowAtIndexPath(*path, TableViewScrollPosition::Middle, true);
                        break;
                    }
        }
        m->setItemCountInResponse(0);
    }
    hasNewData_ = false;
}

void KestoMuYingBaseVCL::openDealPage(const Dictionary& params)
{
    auto deal = params.objectForKey("dealVo").objectAs<KestoDealVo>();
    const Value urlName = params.objectForKey("urlname");
    // getCID reads this field, so it is filled before the base call and emptied after it. A
    // missing or non-string url name counts as empty.
    openingUrlName_ = urlName.isString() ? std::string(*urlName.string()) : std::string();
    KestoDealListVCL::openDealPage(deal, params.objectForKey("sortId").intValue());
    openingUrlName_.clear();
}

std::optional<std::string> KestoMuYingBaseVCL::getCID() const
{
    const auto from = dealDetailFrom();
    if (from != 90 && from != 91) return cid_;
    // With url name "abc", list 91, a birthday starting with 2013 and sex "1", the id grows from
    // "abc_pinpai" to "abc_pinpai_2013" and "abc_pinpai_2013_1". The sex is read inside the
    // birthday branch, so without a well-formed birthday it is left out too.
    std::string id = openingUrlName_ + (from == 90 ? "_danpin" : "_pinpai");
    KestoConfigManage config;
    if (const auto birthday = KestoMuYingBaseModel::wellFormedBirthday(config)) {
        id += "_" + birthday->substr(0, 4);
        if (const auto sex = config.getBabySex(); sex && !sex->empty()) id += "_" + *sex;
    }
    return id;
}

void KestoMuYingBaseVCL::checkRecommend(KestoMYCheckRecommendCell&)
{
    auto m = muyingModel();
    if (!m || !m->isAccurate()) return;
    // Flag, pending mark and page number are set before loadItems, because the request and the
    // later check in reloadTableData depend on them. The items are not cleared, so the matched
    // deals stay above the new ones.
    m->setIsAccurate(false);
    hasNewData_ = true;
    m->setPageNumber(1);
    showPopupLoadingView(*this, "正在加载...", true);
    loadItems();
    KestoUGCSingleton::sharedInstance().paramsLog("agemore", Value());
}

void KestoMuYingBaseVCL::refreshTableHeaderDidTriggerRefresh(RefreshTableHeaderView& header)
{
    // Switched on before the base handles the pull, so a reload started there asks for the matched
    // list even after a change to other ages.
    if (auto m = muyingModel()) m->setIsAccurate(true);
    KestoDealListVCL::refreshTableHeaderDidTriggerRefresh(header);
}

void KestoMuYingBaseVCL::willDisplayCell(TableView& tableView, TableViewCell& cell, IndexPath indexPath)
{
    KestoDealListVCL::willDisplayCell(tableView, cell, indexPath);
    if (auto more = dynamic_cast<KestoMYCheckRecommendCell*>(&cell))
        more->setDelegate(weakAs<KestoMYCheckRecommendCellDelegate>());
}

void KestoMuYingBaseVCL::didSelectRowAtIndexPath(TableView& tableView, IndexPath indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    auto m = model();
    // A tap on the other-ages row outside its button ends here. The range test guards the index
    // into the items.
    if (m && indexPath.row >= 0 && indexPath.row < int(m->items().size())
        && std::dynamic_pointer_cast<KestoMYCheckRecommendItem>(m->items()[size_t(indexPath.row)]))
        return;
    KestoDealListVCL::didSelectRowAtIndexPath(tableView, indexPath);
}

void KestoMuYingBaseVCL::clickItem(Control& sender)
{
    KestoDealListVCL::clickItem(sender);
}

void KestoMuYingBaseVCL::wireDealTiles(TableViewCell& cell)
{
    auto row = dynamic_cast<KestoMuYingDealListCell*>(&cell);
    if (!row) return;
    auto weak = weakAs<KestoMuYingBaseVCL>();
    for (const auto& tile : row->itemViews()) {
        if (tile->maskButton) {
            tile->maskButton->setTitle(std::string(), ControlStateNormal);
            // A reused cell passes here each time it is displayed. Removing this screen's target
            // first keeps one handler per button; otherwise a single tap would open the deal
            // several times.
            tile->maskButton->removeTarget(this);
            tile->maskButton->addTarget(
                [weak](Control& sender) {
                    if (auto self = weak.lock()) self->clickItem(sender);
                },
                ControlEventTouchUpInside, this);
        }
        if (tile->favoriteButton) {
            tile->favoriteButton->removeTarget(this);
            tile->favoriteButton->addTarget(
                [weak](Control& sender) {
                    auto self = weak.lock();
                    if (auto button = dynamic_cast<QKButton*>(&sender); self && button)
                        self->changeFavoriteState(*button);
                },
                ControlEventTouchUpInside, this);
        }
    }
}

void KestoMuYingBaseVCL::endPullToRefresh(bool onTop, double loadingInset)
{
    auto table = tableView();
    const auto& m = model();
    if (onTop) {
        // The loading flag is read here and cleared at the method's end; cleared earlier, the
        // header would not finish. The inset is compared exactly, so the caller must pass the very
        // value the open header uses.
        if (m && m->loading() && m->pageNumber() <= 1 && table && table->contentInset().top == loadingInset)
            doneLoadingHeaderRefresh();
    } else if (table) {
        if (auto header = refreshHeaderView()) header->resetToDefaultState(*table);
    }
    setIsLoading(false);
    if (auto footer = refreshFooterView()) footer->setIsLoading(false);
    if (m) m->setLoading(false);
}

void KestoMuYingBaseVCL::logVisibleDeals(bool willDecelerate, const std::string& source)
{
    if (willDecelerate) return;
    auto deals = std::dynamic_pointer_cast<KestoMuYingBaseModel>(model());
    auto table = tableView();
    const auto& config = KestoDataModelSingleton::sharedInstance().configBVO();
    if (!deals || !table || !config || !config->configTipBVO || !config->configTipBVO->baoguangSwitch) return;
    for (const auto& cell : table->visibleCells()) {
        auto row = std::dynamic_pointer_cast<KestoMuYingDealListCell>(cell);
        auto path = row ? table->indexPathForCell(*row) : std::nullopt;
        if (!path) continue;
        // The single-deal and the brand lists wrap their two deals in their own row items.
        const std::vector<std::shared_ptr<KestoDealVo>>* pair = nullptr;
        if (auto item = std::dynamic_pointer_cast<KestoMuYingDealListItem>(row->item()))
            pair = &item->items;
        else if (auto brandItem = std::dynamic_pointer_cast<KestoMuYingBrandDealListItem>(row->item()))
            pair = &brandItem->items;
        if (!pair) continue;
        // Both deals share their row's number: ids 501 and 502 in row 0 with source "abc" become
        // "501,1,abc" and "502,1,abc". Null deals and those with id 0 are skipped.
        for (const auto& deal : *pair)
            if (deal && deal->dealId)
                deals->dealLogs().push_back(
                    stringWithFormat("%d,%ld,%@", deal->dealId, long(path->row + 1), source));
    }
    deals->writeLogsExposureCtype(0);
}

void KestoMuYingBaseVCL::openTileDeal(Control& sender, std::int32_t position, const std::string& urlName)
{
    // The sender must sit exactly two levels below the tile view, or the tap is dropped, so a
    // change to the tile's nesting has to be matched here.
    auto content = sender.superview();
    auto tile = content ? std::dynamic_pointer_cast<KestoMuYingDealListView>(content->superview()) : nullptr;
    if (!tile) return;
    Dictionary params;
    params.setObject("dealVo", Value(tile->userData));
    params.setObject("sortId", Value(stringWithFormat("%d", position)));
    params.setObject("urlname", Value(urlName));
    openDealPage(params);
}
