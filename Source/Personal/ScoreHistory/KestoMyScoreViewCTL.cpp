/*
 * Runs the points page: a balance section filled by one request, and a record section filled by
 * paged history requests or, on the expiring tab, from the balance reply. The two section lists
 * are the page's state; rebuildDataSource hands them to the table after each reply. The segmented
 * control in the second header selects the tab, and its index is also the type sent with a history
 * request. Refreshing starts again at page 1, while the load-more row asks for the next page until
 * a short one ends the list. Callbacks hold the page weakly, so a late reply can't keep it alive.
 */
#include "Source/Personal/ScoreHistory/KestoMyScoreViewCTL.h"

#include "Source/Personal/ScoreHistory/KestoMyScoreCells.h"
#include "framework/MorvelAPI/HistoricalLegacy/Score/vo/QKScoreConsume.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreCell.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreFinishTipView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL+Navigator.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoPersonalCenterService.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

using namespace platform;

namespace {

// In the order of the sections: the balance, then the records. The headers and the data source
// both read from here.
const std::vector<std::string> kSectionTitles = {"当前积分", "积分明细"};
// The zero-based place of 过期积分 in the segmented control. The two must change together if the
// segments are reordered.
constexpr int kExpiringTab = 3;

// A row that only carries a text. With no record set, the list cell shows the text and leaves time
// and points blank.
std::shared_ptr<KestoMyScoreListItem> messageRow(const char* text)
{
    auto row = std::make_shared<KestoMyScoreListItem>();
    row->noConsumeItemDes = std::string(text);
    return row;
}

} // namespace

std::shared_ptr<KestoMyScoreViewCTL> KestoMyScoreViewCTL::make()
{
    return makeShared<KestoMyScoreViewCTL>();
}

void KestoMyScoreViewCTL::registerClass()
{
    // The factory goes through make(), so a page opened by its registered name is built the same
    // way as one made directly.
    KestoForwardController::registerPageClass(QKViewControllerClass {className, [] { return make(); }, true});
}

KestoMyScoreViewCTL::KestoMyScoreViewCTL(MakeKey key)
    : KestoTableVCL(key)
{
    setTableViewStyle(1);
}

void KestoMyScoreViewCTL::initWithParams(const Value& params)
{
    KestoTableVCL::initWithParams(params);
    scoreValue_.clear();
    // Set again with new parameters, so that the first change reported by the segmented control is
    // still swallowed.
    isFirst_ = true;
    setTableViewStyle(1);
}

// The control is made only when the second header is first asked for; until then, and when no
// segment is selected (a negative index), the first tab counts as selected.
int KestoMyScoreViewCTL::selectedTab() const
{
    return segmentedControl_ ? std::max(0, segmentedControl_->selectedSegmentIndex()) : 0;
}

Rect KestoMyScoreViewCTL::getLoadingRect()
{
    // The loading view covers just the table, or the whole view while there is no table yet.
    auto table = tableView();
    return table ? table->frame() : view()->bounds();
}

void KestoMyScoreViewCTL::viewDidLoad()
{
    setTitle(std::string("我的积分"));
    resetStyleForIOS7(*this);
    const Rect bounds = view()->bounds();
    // The table is added and styled before the base class's viewDidLoad runs and before the
    // refresh header is added.
    auto table = addTableUnderNavigator(*this, TableViewStyle::Grouped);
    table->setSeparatorStyle(TableViewCellSeparatorStyle::SingleLine);
    table->setBackgroundColor(Color::white());
    KestoTableVCL::viewDidLoad();
    addHeaderRefreshView();

    auto title = Label::make(Rect {0, 0, 150, 44});
    title->setTextColor(Color::white());
    title->setFont(Font::boldSystemFont(16));
    title->setBackgroundColor(Color::clear());
    title->setTextAlignment(TextAlignment::Center);
    title->setText(std::string("我的积分"));
    setTitle(std::string("我的积分"));
    addBackButtonToNavigator(*this);
    if (auto navigator = qkNavigatorView(); navigator && navigator->navigatorItem()) {
        navigator->setTitleColor(Color::white());
        navigator->setTitleFont(Font::boldSystemFont(16));
        navigator->navigatorItem()->setTitle(std::string("我的积分"));
    }
    if (auto navigator = qkNavigatorView()) {
        auto button = Button::make(Rect {bounds.size.width - 70, 0, 70, 44});
        // The flexible left margin keeps the button at the right edge when the navigator's width
        // changes.
        button->setAutoresizingMask(AutoresizingFlexibleLeftMargin);
        button->setTitle(std::string("积分攻略"), ControlStateNormal);
        button->titleLabel()->setFont(Font::systemFont(14));
        button->setTitleColor(Color::white(), ControlStateNormal);
        button->setBackgroundColor(Color::fromRGB(0xE63955));
        // The weak reference keeps the button, which the page holds in a member, from holding the
        // page in turn.
        button->addTarget(
            [weak = weakAs<KestoMyScoreViewCTL>()](Control&) {
                if (auto self = weak.lock()) self->pointRuleButtonClicked();
            },
            ControlEventTouchUpInside, this);
        navigator->addSubview(button);
        pointRuleButton_ = button;
    }

    // The service has to exist before getScoreAccount, which uses it without a check.
    personalService_ = std::make_shared<KestoPersonalCenterService>();
    sectionScoreItems_.clear();
    sectionRecordItems_.clear();
    getScoreAccount();
    // Set before refreshItems, which puts the model's page number back to 1 along with the page's
    // own.
    setModel(std::make_shared<KestoScoreHistoryModel>());
    setPageNum(1);
    setPageSize(20);
    refreshItems();
}

// Asks for the balance. The type and page are fixed, so the request doesn't depend on the selected
// tab, and its reply also holds what the expiring tab shows.
void KestoMyScoreViewCTL::getScoreAccount()
{
    auto weak = weakAs<KestoMyScoreViewCTL>();
    personalService_->getUserScoreAccountsInformation(
        makeDictionary({{"type", "0"}, {"pageNum", "1"}, {"pageSize", "20"},
            {"ssoUrl", Value(UrlSSO() + "/m/jump_to")}}),
        [weak](const Value& reply) {
            if (auto self = weak.lock()) self->getScoreAccountFinish(reply);
        },
        [weak](const QKErrorDescriptionPtr& error) {
            if (auto self = weak.lock()) self->dealError(error);
        });
}

void KestoMyScoreViewCTL::getScoreHistory()
{
    // The tab is read once and goes both into the request and into the callbacks, which compare it
    // with the tab selected when the reply comes.
    const int tab = selectedTab();
    auto weak = weakAs<KestoMyScoreViewCTL>();
    personalService_->getUserScoreHistoryInformation(
        makeDictionary({{"type", Value(std::to_string(tab))}, {"pageNum", Value(std::to_string(pageNum()))},
            {"pageSize", Value(std::to_string(pageSize()))}, {"ssoUrl", Value(UrlSSO() + "/m/jump_to")}}),
        [weak, tab](const Value& reply) {
            auto self = weak.lock();
            // A reply for a tab the user has left belongs to no list shown; the new tab's follows.
            if (!self || self->selectedTab() != tab) return;
            self->getScoreHistoryFinish(reply);
        },
        [weak, tab](const QKErrorDescriptionPtr& error) {
            auto self = weak.lock();
            // An error for a tab the user has left is dropped too, so it can't show over the list
            // of the new one.
            if (!self || self->selectedTab() != tab) return;
            self->dealError(error);
        });
}

// Hands both lists to the table in section order. Code that changes either list has to call this
// afterwards for the change to show.
void KestoMyScoreViewCTL::rebuildDataSource()
{
    auto scoreRows = std::make_shared<KestoTableRows>();
    scoreRows->rows = sectionScoreItems_;
    auto recordRows = std::make_shared<KestoTableRows>();
    recordRows->rows = sectionRecordItems_;
    setItems({scoreRows, recordRows});
    setDataSource(std::make_shared<KestoScoreSectionDataSource>(
        std::vector<QKItems> {sectionScoreItems_, sectionRecordItems_}, kSectionTitles));
}

void KestoMyScoreViewCTL::getScoreAccountFinish(const Value& reply)
{
    items().clear();
    sectionScoreItems_.clear();
    // Kept whole, because the expiring tab is built from this reply's items and sends no request
    // of its own.
    scoreAccount_ = reply;
    auto row = std::make_shared<KestoMyScoreItem>();
    // A missing or null score becomes an empty text, which the balance row shows as a blank.
    scoreValue_ = reply["score"].isNilOrNull() ? std::string() : reply["score"].stringValue();
    row->score = Value(scoreValue_);
    row->expiringScore = reply["expiringScore"];
    row->expiringTime = reply["expiringWholeInfo"];
    // The list was cleared above, so the balance section holds exactly this one row however often
    // the reply comes.
    sectionScoreItems_.push_back(row);
    rebuildDataSource();
}

// Adds one page of records to the second section, then settles whether more can follow. Besides
// history replies it also takes the stored balance reply when the expiring tab is chosen.
void KestoMyScoreViewCTL::getScoreHistoryFinish(const Value& reply)
{
    hideLoadingView(*this);
    // Page 1 replaces the records; later pages are added after those already there.
    if (pageNum() <= 1) sectionRecordItems_.clear();
    items().clear();
    const bool expiring = selectedTab() == kExpiringTab;
    const Array* records = reply["items"].array();
    // Counts only entries that read as records; the title row and the message rows don't count
    // towards a full page.
    std::size_t count = 0;
    if (records) {
        bool titled = false;
        for (const Value& one : records->items()) {
            auto record = one.objectAs<QKScoreConsume>();
            if (!record) continue;
            ++count;
            if (expiring) {
                // The column titles go in just before the first batch, so a reply without batches
                // has no titles and gets the message row instead.
                if (!titled) {
                    auto title = std::make_shared<KestoMyScoreExpiredItem>();
                    title->isTitle = true;
                    sectionRecordItems_.push_back(title);
                    titled = true;
                }
                auto batch = std::make_shared<KestoMyScoreExpiredItem>();
                batch->vo = record;
                sectionRecordItems_.push_back(batch);
            } else {
                auto row = std::make_shared<KestoMyScoreListItem>();
                row->QKConsume = record;
                sectionRecordItems_.push_back(row);
            }
        }
        // Tests the whole section, not just this reply: an empty later page leaves the earlier
        // rows and adds no message.
        if (sectionRecordItems_.empty()) sectionRecordItems_.push_back(messageRow("暂无奎拉积分记录！"));
    } else {
        sectionRecordItems_.push_back(messageRow("暂未取到奎拉积分记录！"));
    }
    // The previous page's load-more row now stands before the appended rows.
    for (auto it = sectionRecordItems_.begin(); it != sectionRecordItems_.end(); ++it)
        if (std::dynamic_pointer_cast<KestoLoadMoreItem>(*it)) {
            // Erasing makes the iterator invalid, so the loop has to stop here. One pass is
            // enough, as each call takes out the old load-more row before it adds a new one.
            sectionRecordItems_.erase(it);
            break;
        }
    // A page with fewer records than asked for is the last: 7 of 20 ends the list, 20 of 20
    // doesn't. If the total is an exact multiple of 20, one more request returns nothing and ends
    // it.
    setIsNoMoreData(count < static_cast<std::size_t>(pageSize()));
    // The expiring tab never gets a load-more row, since its batches all come from the one stored
    // reply.
    if (!expiring && !isNoMoreData()) {
        auto more = std::make_shared<KestoLoadMoreItem>();
        more->text = std::string("加载中...");
        sectionRecordItems_.push_back(more);
    }
    if (const auto& m = model()) m->setHasNext(!isNoMoreData());
    hidePageTip(*this);
    if (auto table = tableView()) table->setHidden(false);
    resetLoadState();
    showPageLoading(*this, false);
    // Comes after all changes to the records, including the load-more row, so that the table gets
    // the finished list.
    rebuildDataSource();
    // With 20 or more batches the count above says that more could follow, but this tab has no
    // next page. Setting the flag here brings up the finish footer in that case too.
    if (expiring) setIsNoMoreData(true);
    if (isNoMoreData()) addFinishFooterView();
}

void KestoMyScoreViewCTL::loadItems()
{
    // There is nothing to request for the expiring tab, so no reply will come to end the loading
    // state. It is cleared here, or the refresh header and flags set by a caller would stay on.
    if (selectedTab() == kExpiringTab) {
        resetLoadState();
        setLoadingFlags(false);
        showPageLoading(*this, false);
        return;
    }
    getScoreHistory();
}

void KestoMyScoreViewCTL::refreshItems()
{
    auto table = tableView();
    // The finish footer belongs to a list that has ended; it is removed until the new first page
    // shows whether it is due again.
    if (table) table->setTableFooterView(nullptr);
    startRefreshHeaderLoading();
    setPageNum(1);
    // The page number is kept both here and in the model, so both go back to 1 before the request
    // is built.
    if (const auto& m = model()) m->setPageNumber(1);
    loadItems();
}

void KestoMyScoreViewCTL::refreshTableHeaderDidTriggerRefresh(RefreshTableHeaderView& header)
{
    // A pull during a load is ignored, because resetting the page number then would make the reply
    // on its way count as page 1 and replace the records.
    if (loading()) return;
    setPageNum(1);
    if (auto table = tableView()) table->setTableFooterView(nullptr);
    KestoTableVCL::refreshTableHeaderDidTriggerRefresh(header);
}

void KestoMyScoreViewCTL::dealError(const QKErrorDescriptionPtr& error)
{
    KestoTableVCL::dealError(error);
}

void KestoMyScoreViewCTL::pointRuleButtonClicked()
{
    KestoForwardSingleton::sharedInstance().forward().openPointRulePage(Value());
}

void KestoMyScoreViewCTL::addFinishFooterView()
{
    auto table = tableView();
    if (!table) return;
    // Made as wide as the view and 60 high. It stays until a refresh or a change of tab takes it
    // away.
    table->setTableFooterView(KestoLoadMoreFinishTipView::make(Rect {0, 0, view()->bounds().size.width, 60}));
}

void KestoMyScoreViewCTL::segmentedControlDidChange()
{
    // The control reports its initial selection as a change when it is made. Without this the
    // first list would be requested a second time.
    if (isFirst_) {
        isFirst_ = false;
        return;
    }
    if (selectedTab() == kExpiringTab) {
        // Cleared first so that no records of the tab just left remain. The stored balance reply
        // then fills the list at once, through the same path as a history page.
        sectionRecordItems_.clear();
        setPageNum(1);
        if (auto table = tableView()) table->setTableFooterView(nullptr);
        getScoreHistoryFinish(scoreAccount_);
        return;
    }
    // The other tabs share one list and differ only in the type sent, so a change of tab is a
    // refresh from page 1.
    refreshItems();
}

std::optional<double> KestoMyScoreViewCTL::heightForHeaderInSection(TableView&, int section)
{
    // The second header also holds the segmented control, which runs from 25 to 55 below the title
    // and leaves 5 points under it.
    return section == 0 ? 25 : 60;
}

// Builds a new header on each call, but keeps a single segmented control and puts it into the
// newest one. A new control each time would lose the selected tab when the table reloads.
std::shared_ptr<View> KestoMyScoreViewCTL::viewForHeaderInSection(TableView&, int section)
{
    const double width = view()->bounds().size.width;
    auto header = View::make(Rect {0, 0, width, section == 0 ? 25.0 : 60.0});
    header->setBackgroundColor(Color::clear());
    // The table lays out a header's own labels as its title; this one keeps its frame inside.
    auto content = View::make(header->bounds());
    header->addSubview(content);
    auto label = Label::make(Rect {10, 5, 280, 14});
    label->setFont(Font::systemFont(14));
    label->setBackgroundColor(Color::clear());
    label->setText(kSectionTitles[section == 0 ? 0 : 1]);
    content->addSubview(label);
    if (section == 0) return header;
    if (!segmentedControl_) {
        segmentedControl_ = SegmentedControl::make({"全部记录", "收入记录", "支出记录", "过期积分"});
        segmentedControl_->setFrame(Rect {10, 25, width - 20, 30});
        segmentedControl_->setTintColor(Color::fromRGB(0xAC3C26));
        segmentedControl_->setTitleTextAttributes({Font::systemFont(14), Color::white()}, true);
        segmentedControl_->setTitleTextAttributes({Font::systemFont(14), Color::fromRGB(0x808080)}, false);
        // Added before the initial selection below, so that the change reported there reaches the
        // handler and uses up the first-time flag.
        segmentedControl_->addTarget(
            [weak = weakAs<KestoMyScoreViewCTL>()](Control&) {
                if (auto self = weak.lock()) self->segmentedControlDidChange();
            },
            ControlEventValueChanged, this);
        segmentedControl_->setSelectedSegmentIndex(0);
        // The initial selection reports itself as a change too; the page swallows it.
        segmentedControl_->sendActionsForControlEvents(ControlEventValueChanged);
    }
    // Adding the control to this header takes it out of the earlier one, as a view has only one
    // parent.
    content->addSubview(segmentedControl_);
    return header;
}

// Loads the next page when the load-more row comes into view. Other cells, and rows outside the
// record section, are left alone.
void KestoMyScoreViewCTL::willDisplayCell(TableView& tableView, TableViewCell& cell, IndexPath indexPath)
{
    auto* row = dynamic_cast<KestoLoadMoreCell*>(&cell);
    if (!row || indexPath.section != 1) return;
    auto item = row->loadMoreItem();
    if (!item) return;
    // The text is changed before the reload, so when the reload shows this row again the test
    // fails and no second reload follows.
    if (item->text != std::string("努力加载中...")) {
        item->text = std::string("努力加载中...");
        tableView.reloadData();
    }
    item->waitForLoading = false;
    // Both flags are checked because the row can be shown again while its page is loading, or
    // during a refresh; without them the page number would go up more than once.
    if (item->loading || loading()) return;
    // Raised before loadItems, since the request reads the page number: after page 1 this asks for
    // page 2.
    setPageNum(pageNum() + 1);
    item->loading = true;
    setLoadingFlags(true);
    loadItems();
}

void KestoMyScoreViewCTL::didSelectRowAtIndexPath(TableView& tableView, IndexPath indexPath)
{
    auto row = std::dynamic_pointer_cast<KestoLoadMoreCell>(tableView.cellForRowAtIndexPath(indexPath));
    // Only the load-more row reacts to a tap; a balance, record or title row gives null here.
    if (!row) return;
    auto item = row->loadMoreItem();
    // An item already loading is left alone, so a tap can't send a second request beside the one
    // that showing the row has started.
    if (!item || item->loading) return;
    item->text = std::string("努力加载中...");
    tableView.reloadData();
    item->waitForLoading = false;
    item->loading = true;
    setLoadingFlags(true);
    loadItems();
}
