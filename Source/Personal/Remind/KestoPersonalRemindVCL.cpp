/*
 * Shows the reminder list and runs its edit mode. The model fetches a page, reloadTableData wraps
 * the model's items in a new data source, and the edit actions then work on the rows of that
 * source through sourceItems. Selection and margin live in the row objects, so the actions change
 * the rows first and refresh the table and edit bar afterwards. Deleting goes through a
 * confirmation alert, whose callback removes the reminders and rebuilds the list. Whether the
 * screen is in edit mode is read from the edit bar's visibility.
 */
#include "Source/Personal/Remind/KestoPersonalRemindVCL.h"

#include <algorithm>

#include "Source/Personal/Remind/KestoPersonalRemindCell.h"
#include "Source/Personal/Remind/KestoPersonalRemindDataSource.h"
#include "Source/Personal/Remind/KestoPersonalRemindEditBar.h"
#include "Source/Personal/Remind/KestoPersonalRemindModel.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Components/NoData/KestoNoDataView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreFinishTipView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL+Navigator.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "platform/device/Screen.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

using namespace platform;

namespace {

constexpr double editButtonWidth = 60;

} // namespace

// Has to run before the storyboard is asked for this identifier, since it supplies the factory
// that creates the screen.
void KestoPersonalRemindVCL::registerClass()
{
    Storyboard::registerFactory(
        storyboardName, identifier, [] { return makeShared<KestoPersonalRemindVCL>(); });
}

KestoPersonalRemindVCL::KestoPersonalRemindVCL(MakeKey key)
    : KestoTableVCL(key)
    , remindModel_(std::make_shared<KestoPersonalRemindModel>())
{
    // The base class and remindModel_ share one object, so both work with the same items and page
    // number.
    setModel(remindModel_);
    // The handler captures a bare this, so the destructor must remove the observer under the same
    // key. Reloading here picks up reminders changed while the other screen was open.
    NotificationCenter::defaultCenter().addObserver(observerKey_, KestoForenoticeVCLDidExitNotification,
        nullptr, [this](const Notification&) { reloadItems(); });
}

KestoPersonalRemindVCL::~KestoPersonalRemindVCL()
{
    NotificationCenter::defaultCenter().removeObserver(observerKey_.get());
}

void KestoPersonalRemindVCL::setParameters(const Value& params)
{
    KestoTableVCL::setParameters(params);
    // Must be set before viewDidLoad, which uses the time both to hide the edit button and to
    // choose what the first load fetches.
    remindModel_->setRemindTime(params["remindTime"].optionalString());
}

// There is no separate edit flag: a missing or hidden bar means the screen is not editing.
bool KestoPersonalRemindVCL::editing() const
{
    auto bar = editBar();
    return bar && !bar->isHidden();
}

void KestoPersonalRemindVCL::viewDidLoad()
{
    setTitle(std::string("开卖提醒"));
    resetStyleForIOS7(*this);
    addBackButtonToNavigator(*this);
    auto bar = qkNavigatorView();
    auto table = addTableUnderNavigator(*this);
    table->setBackgroundColor(Color::fromRGB(0xF0F0F0));
    KestoTableVCL::viewDidLoad();
    if (bar) {
        // The storyboard's edit button, on the bar's right.
        auto edit = Button::make(
            Rect {bar->bounds().size.width - editButtonWidth, 0, editButtonWidth, bar->bounds().size.height});
        edit->setTitle(std::string("编辑"), ControlStateNormal);
        edit->setTitleColor(Color::fromRGB(0x666666), ControlStateNormal);
        edit->titleLabel()->setFont(Font::systemFont(15));
        edit->setBackgroundColor(Color::clear());
        // The button sits in this screen's own view tree, so a strong capture in its handler would
        // keep the screen alive in a cycle.
        auto weakSelf = weakAs<KestoPersonalRemindVCL>();
        edit->addTarget(
            [weakSelf](Control&) {
                if (auto self = weakSelf.lock()) self->editAction();
            },
            ControlEventTouchUpInside, this);
        bar->addSubview(edit);
        editButton_ = edit;
        // A list limited to one begin time offers no editing.
        if (remindModel_->remindTime()) edit->setHidden(true);
    }
    loadItems();
}

void KestoPersonalRemindVCL::loadItems()
{
    showNoDataTip(false);
    // The page-wide loading view is for a first page; later pages load beneath rows already on
    // screen.
    if (remindModel_->pageNumber() <= 1) showPageLoading(*this, true);
    // Edit mode cannot be entered while a page is being fetched; the completion enables the button
    // again.
    if (auto edit = editButton()) edit->setUserInteractionEnabled(false);
    auto weakSelf = weakAs<KestoPersonalRemindVCL>();
    // Set before the call because the model can complete before loadItems returns, as it does when
    // there are no ids to fetch.
    remindModel_->setLoading(true);
    remindModel_->loadItems(
        Dictionary(),
        [weakSelf](std::shared_ptr<Object>) {
            auto self = weakSelf.lock();
            if (!self) return;
            if (auto edit = self->editButton()) edit->setUserInteractionEnabled(true);
            self->reloadTableData();
        },
        [weakSelf](std::shared_ptr<QKErrorDescription> error) {
            if (auto self = weakSelf.lock()) self->dealError(error);
        });
}

void KestoPersonalRemindVCL::reloadItems()
{
    // Page 1 also makes the model clear its taken ids, so the store is read from the start.
    remindModel_->setPageNumber(1);
    loadItems();
}

void KestoPersonalRemindVCL::reloadTableData()
{
    // sourceItems reads this source, so it has to be replaced before the emptiness check and the
    // title update below.
    setDataSource(std::make_shared<KestoPersonalRemindDataSource>(remindModel_->items()));
    hidePageTip(*this);
    showPageLoading(*this, false);
    resetLoadState();
    auto edit = editButton();
    // A load-more row by itself does not count as content.
    const bool any = !sourceItems().empty();
    if (any) {
        if (edit) edit->setHidden(false);
    } else {
        showNoDataTip(true);
        if (edit) edit->setHidden(true);
        // With the begin time dropped, a later reload asks for the reminders of all times.
        remindModel_->setRemindTime(std::nullopt);
        remindModel_->deals().clear();
    }
    resetEditBarButtonTitle();
    // Comes last because the branch above shows the button whenever there are rows, including in a
    // list limited to one begin time.
    if (remindModel_->remindTime() && edit) edit->setHidden(true);
}

// Redraws the existing data source after a change of selection or margin, without building a new
// source or touching the loading state.
void KestoPersonalRemindVCL::reloadTableData2()
{
    if (auto table = tableView()) table->reloadData();
    resetEditBarButtonTitle();
}

void KestoPersonalRemindVCL::resetLoadState()
{
    KestoTableVCL::resetLoadState();
    auto table = tableView();
    if (!table) return;
    const auto& rows = remindModel_->items();
    // The end-of-list footer needs both the last page and a reminder as the first row, so an empty
    // list shows the no-data tip without a footer below it.
    if (!remindModel_->hasNext() && !rows.empty()
        && std::dynamic_pointer_cast<KestoPersonalRemindItem>(rows.front())) {
        table->setTableFooterView(
            KestoLoadMoreFinishTipView::make(Rect {0, 0, screenBounds().size.width, 60}));
    } else {
        table->setTableFooterView(nullptr);
    }
}

void KestoPersonalRemindVCL::showNoDataTip(bool show)
{
    if (!show) {
        if (auto shown = dataView()) shown->removeFromSuperview();
        return;
    }
    // A tip already up is left alone, so repeated calls do not stack views. dataView_ is weak: the
    // view hierarchy keeps the tip alive, not this field.
    if (dataView()) return;
    auto tip = std::make_shared<KestoNoDataViewObject>(std::string("还没有开卖提醒的商品哦"),
        std::string("添加感兴趣的预告商品开卖前5分钟提醒你"),
        QKURLCache::sharedCache()->imageForURL("bundle://personal_remind_nodata_bg.png"),
        std::string("逛逛精选预告"));
    const auto& empty = tip->noDataView();
    if (!empty) return;
    // The tip covers the table's area and leaves the navigation bar reachable.
    if (auto table = tableView()) empty->setFrame(table->frame());
    view()->addSubview(empty);
    dataView_ = empty;
    if (auto button = empty->button()) {
        auto weakSelf = weakAs<KestoPersonalRemindVCL>();
        button->addTarget(
            [weakSelf](Control&) {
                if (auto self = weakSelf.lock()) self->openForenoticePage();
            },
            ControlEventTouchUpInside, this);
    }
}

std::vector<std::shared_ptr<KestoPersonalRemindItem>> KestoPersonalRemindVCL::sourceItems() const
{
    std::vector<std::shared_ptr<KestoPersonalRemindItem>> rows;
    auto source = std::dynamic_pointer_cast<QKTableViewDataSource>(dataSource());
    if (!source) return rows;
    // The cast leaves out load-more rows, so selection and deletion deal with reminders alone.
    for (const auto& object : source->items())
        if (auto row = std::dynamic_pointer_cast<KestoPersonalRemindItem>(object)) rows.push_back(row);
    return rows;
}

void KestoPersonalRemindVCL::resetEditBarButtonTitle()
{
    auto bar = editBar();
    if (!bar) return;
    const auto rows = sourceItems();
    const bool some = std::any_of(rows.begin(), rows.end(), [](const auto& row) { return row->selected; });
    // all_of is true for an empty list, hence the extra test. With one of three rows ticked, some
    // is true and every is false: delete turns red while the other button still offers to select
    // all.
    const bool every = !rows.empty()
        && std::all_of(rows.begin(), rows.end(), [](const auto& row) { return row->selected; });
    if (auto remove = bar->deleteButton())
        remove->setTitleColor(Color::fromRGB(some ? 0xE63955 : 0x848484), ControlStateNormal);
    if (auto all = bar->allButton()) {
        // The title is also state: allAction reads it to decide between selecting and clearing.
        const std::string title = every ? "全不选" : "全选";
        all->setTitle(title, ControlStateNormal);
        all->titleLabel()->setText(title);
    }
    // The two titles differ in width, so the bar is laid out again at once to refit its buttons.
    bar->setNeedsLayout();
    bar->layoutIfNeeded();
}

void KestoPersonalRemindVCL::notifyAnimation(bool edit)
{
    for (const auto& row : sourceItems()) {
        // The rows are changed before the notification is posted, so an observer that reads its
        // item already finds the new margin. Ticks are cleared on entering as well as on leaving.
        row->leftMargin = edit ? 40 : 0;
        row->selected = false;
    }
    NotificationCenter::defaultCenter().postNotificationName(
        KestoPersonalRemindVCLDidEditNotification, nullptr, Value::dictionary({{"edit", Value(edit)}}));
}

void KestoPersonalRemindVCL::createEditBar()
{
    auto navigator = qkNavigatorView();
    if (!navigator) return;
    // Aligned to the right edge: on a screen 320 points wide the bar starts at x 60.
    auto bar = KestoPersonalRemindEditBar::make(Rect {screenBounds().size.width - 260, 1, 260, 43});
    bar->setBackgroundColor(Color::fromRGB(0xF9F9F9));
    // Created hidden, so creating the bar does not by itself start edit mode; editAction shows it.
    bar->setHidden(true);
    auto weakSelf = weakAs<KestoPersonalRemindVCL>();
    bar->allButton()->addTarget(
        [weakSelf](Control& sender) {
            auto self = weakSelf.lock();
            if (auto button = dynamic_cast<Button*>(&sender); self && button) self->allAction(*button);
        },
        ControlEventTouchUpInside, this);
    bar->deleteButton()->addTarget(
        [weakSelf](Control&) {
            if (auto self = weakSelf.lock()) self->deleteAction();
        },
        ControlEventTouchUpInside, this);
    bar->cancelButton()->addTarget(
        [weakSelf](Control&) {
            if (auto self = weakSelf.lock()) self->cancelAction();
        },
        ControlEventTouchUpInside, this);
    navigator->addSubview(bar);
    // A weak reference again; the navigator view owns the bar.
    editBar_ = bar;
}

void KestoPersonalRemindVCL::openForenoticePage()
{
    KestoUGCSingleton::sharedInstance().paramsLog(Event_Rselect, Value());
    KestoForwardSegue::ForwardTo(
        Value::dictionary({{QKVForwardSegueIdentifierKey, Value("KestoForenotice@KestoForenoticeVCL")}}),
        sharedAs<KestoPersonalRemindVCL>());
}

void KestoPersonalRemindVCL::editAction()
{
    // The bar is created on first use and later just hidden and shown, so its handlers are added
    // once.
    if (!editBar()) createEditBar();
    if (auto bar = editBar()) bar->setHidden(false);
    // Clears the ticks before reloadTableData2 derives the bar's titles from them, so the bar
    // opens with a grey delete button and the select-all title.
    notifyAnimation(true);
    reloadTableData2();
}

void KestoPersonalRemindVCL::allAction(Button& sender)
{
    // With two of five rows ticked the title still offers to select all, so this tap ticks all
    // five; the title then changes and the next tap clears them.
    const bool selectAll = sender.currentTitle() == std::optional<std::string>("全选");
    for (const auto& row : sourceItems())
        row->selected = selectAll;
    reloadTableData2();
}

void KestoPersonalRemindVCL::checkAction(Button& sender)
{
    // The check box carries the deal id as its tag, so the row is found by deal and not by its
    // position in the table.
    for (const auto& row : sourceItems())
        if (row->dealVo && row->dealVo->dealId == sender.tag()) row->selected = !row->selected;
    reloadTableData2();
}

void KestoPersonalRemindVCL::deleteAction()
{
    const auto rows = sourceItems();
    // Without a ticked row there is nothing to confirm, so no alert appears.
    if (std::none_of(rows.begin(), rows.end(), [](const auto& row) { return row->selected; })) return;
    // The order of the titles matters: index 0 is cancel and index 1 confirm, which the click
    // callback relies on. Nothing is deleted until that callback runs.
    auto alert = EFAlertView::make(
        std::nullopt, std::string("确定删除吗？"), weakAs<EFAlertViewDelegate>(), 0, {"取消", "确定"});
    if (auto detail = alert->detailLabel()) {
        detail->setTextAlignment(TextAlignment::Center);
        detail->setFont(Font::systemFont(15));
        detail->setTextColor(Color::fromRGB(0x333333));
    }
    alert->show();
}

// Compares deal ids rather than row pointers, so a different row object for the same deal also
// matches. A row without a deal is kept.
bool KestoPersonalRemindVCL::itemDeleted(
    const std::vector<std::shared_ptr<KestoPersonalRemindItem>>& deleted, const KestoPersonalRemindItem& item)
{
    return item.dealVo && std::any_of(deleted.begin(), deleted.end(), [&](const auto& gone) {
        return gone->dealVo && gone->dealVo->dealId == item.dealVo->dealId;
    });
}

void KestoPersonalRemindVCL::EFAlertViewClickedButtonAtIndex(EFAlertView&, int index)
{
    if (index == 0) return;
    KestoUGCSingleton::sharedInstance().paramsLog(Event_Redit, Value());
    std::vector<std::shared_ptr<KestoPersonalRemindItem>> deleted;
    for (const auto& row : sourceItems()) {
        if (!row->selected) continue;
        // Takes the reminder out of the store and its id out of the paging offset; the visible
        // list is rebuilt separately below.
        remindModel_->removeDealVo(row->dealVo);
        deleted.push_back(row);
    }
    if (auto bar = editBar()) bar->setHidden(true);
    QKItems kept;
    for (const auto& object : remindModel_->items()) {
        // The load-more row is carried over, so further pages can still be requested after a
        // deletion.
        if (std::dynamic_pointer_cast<KestoLoadMoreItem>(object)) {
            kept.push_back(object);
            continue;
        }
        auto row = std::dynamic_pointer_cast<KestoPersonalRemindItem>(object);
        if (!row) continue;
        // Surviving rows slide back, since deleting also ends edit mode.
        row->leftMargin = 0;
        if (!itemDeleted(deleted, *row)) kept.push_back(object);
    }
    // Must precede reloadTableData, which builds the new data source from the model's items.
    remindModel_->setItems(kept);
    reloadTableData();
    if (kept.empty()) {
        if (auto bar = editBar()) bar->setHidden(true);
    }
}

void KestoPersonalRemindVCL::cancelAction()
{
    if (auto bar = editBar()) bar->setHidden(true);
    for (const auto& row : sourceItems()) {
        row->leftMargin = 0;
        row->selected = false;
    }
    // The model's list is walked as well as the source's, so a row present in just one of them is
    // reset too.
    for (const auto& object : remindModel_->items()) {
        if (auto row = std::dynamic_pointer_cast<KestoPersonalRemindItem>(object)) {
            row->leftMargin = 0;
            row->selected = false;
        }
    }
    resetEditBarButtonTitle();
    NotificationCenter::defaultCenter().postNotificationName(
        KestoPersonalRemindVCLDidEditNotification, nullptr, Value::dictionary({{"edit", Value(false)}}));
    reloadTableData2();
}

std::shared_ptr<ViewController> KestoPersonalRemindVCL::goBack(bool animated)
{
    if (editing()) {
        // The first back tap while editing ends edit mode; null tells the caller that no screen
        // was left.
        cancelAction();
        return nullptr;
    }
    return KestoTableVCL::goBack(animated);
}

void KestoPersonalRemindVCL::didSelectRowAtIndexPath(TableView& tableView, IndexPath indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto& rows = remindModel_->items();
    const auto at = static_cast<std::size_t>(indexPath.row);
    // A load-more row or an index past the end gives null and is handed to the base class.
    auto row = at < rows.size() ? std::dynamic_pointer_cast<KestoPersonalRemindItem>(rows[at]) : nullptr;
    if (!row) {
        KestoTableVCL::didSelectRowAtIndexPath(tableView, indexPath);
        return;
    }
    if (editing()) {
        // In edit mode the whole row acts as its check box.
        row->selected = !row->selected;
        reloadTableData2();
        return;
    }
    const auto& deal = row->dealVo;
    if (!deal) return;
    // A deal in either state gets a short tip instead of its detail page.
    if (deal->oos == 1 || KestoUtil::isDealExpired(*deal)) {
        showTextTip(*this, std::string("宝贝重新开卖会提醒你"));
        return;
    }
    // The position sent is one-based: the first row gives "1", unlike the row's own sortId, which
    // starts at 0. The pageFrom value equals the model's listType.
    KestoForwardSingleton::sharedInstance().forward().openDealDetailPage(
        Value::dictionary({{QKVForwardSegueIdentifierKey, Value("KestoDealDetail@KestoDealDetailWebVCL")},
            {"deal", Value(deal)}, {"pageFrom", Value(9)}, {"cId", Value("")},
            {"sortId", Value(std::to_string(indexPath.row + 1))}}));
}

void KestoPersonalRemindVCL::willDisplayCell(TableView& tableView, TableViewCell& cell, IndexPath indexPath)
{
    KestoTableVCL::willDisplayCell(tableView, cell, indexPath);
    auto* row = dynamic_cast<KestoPersonalRemindCell*>(&cell);
    // Cells are reused and displayed many times. Without the flag a second display would add a
    // second handler, and one tap would toggle the row twice, leaving it unchanged.
    if (!row || row->checkboxWired) return;
    row->checkboxWired = true;
    auto weakSelf = weakAs<KestoPersonalRemindVCL>();
    row->checkboxButton()->addTarget(
        [weakSelf](Control& sender) {
            auto self = weakSelf.lock();
            if (auto button = dynamic_cast<Button*>(&sender); self && button) self->checkAction(*button);
        },
        ControlEventTouchUpInside, this);
}

// Keeps the loading view within the table's area; before the table exists the rectangle is empty.
Rect KestoPersonalRemindVCL::getLoadingRect()
{
    auto table = tableView();
    return table ? table->frame() : Rect {};
}
