/*
 * Shows one paged list of offers under a points line and changes its model when the pager gives it
 * another tab. setObject takes the tab's model from the shared cache, or makes one through
 * getPointModel, then either redraws it at its saved place or asks for its first page. loadItems
 * sends the request; a reply or a change notification leads to reloadTableData, which installs the
 * rows and clears the loading state through resetLoadState. prepareForReuse saves the scroll place
 * in the model before letting go of it, so setObject can restore it later.
 */
#include "Source/Point/List/KestoPointListBaseVCL.h"

#include "Source/Point/List/KestoPointListBaseModel.h"
#include "Source/Point/List/KestoPointListDataSource.h"
#include "Source/Point/List/KestoPointListItems.h"
#include "Source/Point/List/KestoPointListScrollPageVCL.h"
#include "Source/Point/List/KestoPointListScrollTopBarItem.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreFinishTipView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoScoreVo.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/TableView.h"

using namespace platform;

namespace {

// resetLoadState compares the table's top inset with this value exactly; any other inset counts as
// a refresh header that is not held open.
constexpr double kHeaderOpenInset = 60;
constexpr double kDefaultRowHeight = 44;
constexpr const char* kPointsFormat
    = "<font face='System' size=13 color='#1A1A1A'>   您的当前积分是 </font><font "
      "face='System' size=18 color='#E63955'>%d分</font>";
// Has no %d, so pointsMarkup returns it without formatting.
constexpr const char* kNoPoints
    = "<font face='System' size=13 color='#1A1A1A'>   您的当前积分是 </font><font "
      "face='System' size=18 color='#E63955'>0分</font>";

// A user object is not enough: its id must be set and not empty.
bool userLoggedIn()
{
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    return user && user->userId && !user->userId->empty();
}

} // namespace

KestoPointListBaseVCL::KestoPointListBaseVCL(MakeKey key)
    : KestoTableVCL(key)
{
}

KestoPointListBaseVCL::~KestoPointListBaseVCL()
{
    // Both observers were added under this one key, so one call removes both.
    NotificationCenter::defaultCenter().removeObserver(observerKey_.get());
}

void KestoPointListBaseVCL::observe()
{
    // The blocks hold the page weakly, so the notification centre does not keep it alive. A weak
    // pointer to the page needs a shared owner, which is why make() calls this after makeShared
    // and the constructor does not.
    auto weak = weakAs<KestoPointListBaseVCL>();
    auto& centre = NotificationCenter::defaultCenter();
    // No sender is named, so news about other pages' models arrives here too; the handlers drop it
    // through isOwnModelNote.
    centre.addObserver(
        observerKey_, KestoPointDealsDidChangeNotification, nullptr, [weak](const Notification& note) {
            if (auto self = weak.lock()) self->itemsDidChange(note);
        });
    centre.addObserver(
        observerKey_, KestoPointDealsDidErrorNotification, nullptr, [weak](const Notification& note) {
            if (auto self = weak.lock()) self->itemsDidError(note);
        });
}

std::shared_ptr<KestoPointListBaseModel> KestoPointListBaseVCL::pointModel() const
{
    // Null before the first setObject and after prepareForReuse, so callers check it.
    return std::dynamic_pointer_cast<KestoPointListBaseModel>(model());
}

std::string KestoPointListBaseVCL::cacheKey() const
{
    // Tag 3 gives "point_3". With no tab held the key falls back to "point_0", which is also the
    // key of the tab tagged 0, so setObject stores the tab before it asks for a key.
    auto item = topBarItem();
    return stringWithFormat("point_%d", item ? item->tag : 0);
}

void KestoPointListBaseVCL::viewDidLoad()
{
    const auto size = view()->bounds().size;
    auto table = TableView::make(Rect::make(0, 0, size.width, size.height));
    table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    table->setDelegate(weakAs<TableViewDelegate>());
    view()->addSubview(table);
    setTableView(table);
    KestoTableVCL::viewDidLoad();
    table->setBackgroundColor(Color::white());
    view()->setBackgroundColor(Color::white());
    addHeaderRefreshView();
    // The tab draws the status strip itself.
    if (auto strip = view()->viewWithTag(statusStripTag)) strip->removeFromSuperview();
    // Made once, one default row high; resetLoadState puts it under the rows when the list has
    // ended and takes it away when more pages exist.
    loadFinishTipView_ = KestoLoadMoreFinishTipView::make(Rect::make(0, 0, size.width, kDefaultRowHeight));
    // Rows may draw past the page's edges. The scroll page turns clipping off on its paging view
    // and root as well, since one clipping view in the chain would cut them.
    view()->setClipsToBounds(false);
    table->setClipsToBounds(false);
}

void KestoPointListBaseVCL::viewWillAppear(bool animated)
{
    KestoTableVCL::viewWillAppear(animated);
    // Rebuilt on each appearance, so a login, a logout or a new score since the last one shows.
    addTableViewHeaderView();
}

// A score record wins even when it holds 0; the plain total counts only without one. A record of
// 120 beside a total of 50 gives 120分, no record and 50 gives 50分, neither gives 0分.
std::string KestoPointListBaseVCL::pointsMarkup()
{
    auto& data = KestoDataModelSingleton::sharedInstance();
    if (auto score = data.userScoreInfoVo().objectAs<KestoScoreVo>())
        return stringWithFormat(kPointsFormat, score->totalScore);
    if (data.totalScore() != 0) return stringWithFormat(kPointsFormat, data.totalScore());
    return kNoPoints;
}

void KestoPointListBaseVCL::addTableViewHeaderView()
{
    auto table = tableView();
    if (!table) return;
    const double width = view()->bounds().size.width;
    if (!userLoggedIn()) {
        // Walks a copy of the subviews, because removing one changes the list being walked.
        if (auto old = table->tableHeaderView())
            for (const auto sub : std::vector(old->subviews()))
                sub->removeFromSuperview();
        // Logged out, the table gets a header of zero size and pointsLabel() turns null at once.
        table->setTableHeaderView(View::make(Rect::make(0, 0, 0, 0)));
        pointsLabel_.reset();
        return;
    }
    // The label is 20 high at y 5, which leaves 5 above and 5 below in the 30 point strip.
    auto header = View::make(Rect::make(0, 0, width, 30));
    header->setBackgroundColor(Color::fromRGB(0xF0F0F0));
    auto label = RichTextLabel::make(Rect::make(0, 5, width, 20));
    label->setBackgroundColor(Color::clear());
    label->setMarkup(pointsMarkup());
    header->addSubview(label);
    table->setTableHeaderView(header);
    // Held weakly: the header owns the label, so the label goes when the header is replaced.
    pointsLabel_ = label;
}

void KestoPointListBaseVCL::setObject(const std::shared_ptr<Object>& object)
{
    auto tab = std::dynamic_pointer_cast<KestoPointListScrollTopBarItem>(object);
    if (!tab) return;
    // Asking for view() loads it and so creates the table; without a table the method would stop
    // below before loading anything.
    if (!isViewLoaded()) view();
    topBarItem_ = tab;
    const std::string key = cacheKey();
    const auto& cache = KestoDataModelSingleton::sharedInstance().categoryDealsCacheDict();
    auto list = cache ? cache->objectForKey(key).objectAs<KestoPointListBaseModel>() : nullptr;
    if (!list) {
        list = getPointModel();
        if (!list) return;
        list->setTopBarItem(tab);
        // Cached before any reply, so a user who leaves and returns during the first load gets the
        // same model with its loading flag still set.
        if (cache) cache->setObject(key, Value(std::static_pointer_cast<Object>(list)));
    }
    setModel(list);
    auto table = tableView();
    if (!table) return;
    if (!list->items().empty()) {
        // The saved content size goes first, so that the saved rectangle lies inside the content
        // when the table scrolls to it. A rectangle of zero width means no place was saved.
        table->setContentSize(list->visibleContentSize());
        if (list->visibleRect().size.width > 0) table->scrollRectToVisible(list->visibleRect(), false);
        reloadTableData();
        return;
    }
    // Shown again while its first page is on the way: one request is enough.
    if (!list->loading()) loadItems();
    // A list without rows starts at the top, whatever offset the table had before.
    table->setContentOffset(Point {0, 0}, false);
}

void KestoPointListBaseVCL::prepareForReuse()
{
    auto table = tableView();
    if (auto list = pointModel(); list && table) {
        // The offset is the rectangle's origin in content coordinates: a table scrolled down by
        // 400 saves y 400 and its own bounds size.
        list->setVisibleRect(Rect::make(table->contentOffset().x, table->contentOffset().y,
            table->bounds().size.width, table->bounds().size.height));
        list->setVisibleContentSize(table->contentSize());
    }
    // Comes after the save above, which reads the model, and before the offset changes below:
    // without a model scrollViewDidScroll returns early and cannot ask for a page.
    setModel(nullptr);
    hidePopupLoadingView(*this);
    showPageLoading(*this, false);
    if (!table) return;
    if (auto header = refreshHeaderView()) header->resetToDefaultState(*table);
    table->setContentOffset(Point {0, 0}, false);
    table->setContentSize(table->bounds().size);
}

void KestoPointListBaseVCL::refreshItems()
{
    auto list = pointModel();
    // A running request is left to finish; a second one is not sent.
    if (!list || list->loading()) return;
    if (!list->items().empty()) {
        // The model's page number decides what loadItems asks for, so a list on page 3 goes back
        // to the first page here. An empty list gets the full-page loading view from loadItems
        // instead of the refresh header.
        list->setPageNumber(1);
        startRefreshHeaderLoading();
    }
    loadItems();
}

void KestoPointListBaseVCL::loadItems()
{
    auto list = pointModel();
    if (!list) return;
    hidePageTip(*this);
    if (list->items().empty()) showPageLoading(*this, true);
    // setObject, refreshItems and scrollViewDidScroll read this flag to avoid a second request;
    // resetLoadState clears it.
    list->setLoading(true);
    auto weak = weakAs<KestoPointListBaseVCL>();
    // The parameters are empty because the model's own page number, set by the caller beforehand,
    // selects the page. The callbacks hold the page weakly, so a pending request does not keep it
    // alive.
    list->loadItems(
        Dictionary(),
        [weak](std::shared_ptr<Object>) {
            if (auto self = weak.lock()) self->reloadTableData();
        },
        [weak](std::shared_ptr<QKErrorDescription> error) {
            if (auto self = weak.lock()) self->dealError(error);
        });
}

void KestoPointListBaseVCL::itemsDidChange(const Notification& note)
{
    if (!isOwnModelNote(note)) return;
    reloadTableData();
}

void KestoPointListBaseVCL::itemsDidError(const Notification& note)
{
    if (!isOwnModelNote(note)) return;
    dealError(note.userInfo["error"].objectAs<QKErrorDescription>());
}

void KestoPointListBaseVCL::reloadTableData()
{
    auto list = pointModel();
    if (!list) return;
    setDataSource(std::make_shared<KestoPointListDataSource>(list->items()));
    showPageLoading(*this, false);
    hidePopupLoadingView(*this);
    resetLoadState();
    // An earlier tip is taken down first, and a new one goes up only if the list is still empty.
    hidePageTip(*this);
    if (list->items().empty()) showPageTip(*this, std::nullopt, std::nullopt, 5);
}

void KestoPointListBaseVCL::resetLoadState()
{
    auto table = tableView();
    auto list = pointModel();
    auto top = topViewController();
    // While the tab is on top, the header closes through doneLoadingHeaderRefresh, provided this
    // list was loading its first page with the header open. The loading flag is read here, so it
    // must not be cleared before this point.
    if (std::dynamic_pointer_cast<KestoPointListScrollPageVCL>(top)) {
        if (list && list->loading() && list->pageNumber() <= 1 && table
            && table->contentInset().top == kHeaderOpenInset)
            doneLoadingHeaderRefresh();
    } else if (table) {
        // With some other screen on top, the header goes straight to its default state.
        if (auto header = refreshHeaderView()) header->resetToDefaultState(*table);
    }
    // The page and the model each carry a loading flag, and scrollViewDidScroll asks for more only
    // when both are clear.
    setIsLoading(false);
    if (auto footer = refreshFooterView()) footer->setIsLoading(false);
    if (list) list->setLoading(false);
    if (!table) return;
    table->setTableFooterView(
        list && !list->hasNext() ? std::static_pointer_cast<View>(loadFinishTipView_) : nullptr);
}

Rect KestoPointListBaseVCL::getLoadingRect()
{
    auto table = tableView();
    return table ? table->frame() : view()->bounds();
}

void KestoPointListBaseVCL::didSelectRowAtIndexPath(TableView& tableView, IndexPath indexPath)
{
    // The cell may be null when the row is not on screen.
    if (auto cell = tableView.cellForRowAtIndexPath(indexPath))
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    tableView.deselectRowAtIndexPath(indexPath, true);
    auto source = std::dynamic_pointer_cast<QKTableViewDataSource>(dataSource());
    auto object = source ? source->objectForRowAtIndexPath(tableView, indexPath) : nullptr;
    // The load-more row is not an offer; the base class handles its tap.
    if (std::dynamic_pointer_cast<KestoLoadMoreItem>(object)) {
        KestoTableVCL::didSelectRowAtIndexPath(tableView, indexPath);
        return;
    }
    auto item = std::dynamic_pointer_cast<KestoPointListBaseItem>(object);
    if (!item || !item->dealVo) return;
    // The part before @ names the storyboard, the part after it the screen. Auction rows have a
    // screen of their own; raffle and exchange rows share the other.
    const char* target = std::dynamic_pointer_cast<KestoPointListAuctionItem>(item)
        ? "KestoPointDetail@KestoMallAuctionDetailCTL"
        : "KestoPointDetail@KestoMallDealDetailCTL";
    KestoForwardSegue::ForwardTo(
        Value::dictionary({{"_standard_identifier", Value(target)},
            {"dealVo", Value(std::static_pointer_cast<Object>(item->dealVo))}, {"auctionOrNot", Value(0)}}),
        std::static_pointer_cast<ViewController>(shared_from_this()));
}

void KestoPointListBaseVCL::scrollViewDidScroll(ScrollView& scrollView)
{
    KestoTableVCL::scrollViewDidScroll(scrollView);
    auto table = tableView();
    auto list = pointModel();
    if (!table || &scrollView != table.get() || !list) return;
    const double contentHeight = scrollView.contentSize().height;
    // Content shorter than the page does not load more by scrolling.
    if (contentHeight < view()->frame().size.height) return;
    // True once the end of the content is within 495 points of the visible bottom. With 500
    // visible and 2000 of content, offset 1005 leaves 995, equal to 500 + 495, and asks; offset
    // 1004 leaves 996 and does not.
    if (scrollView.bounds().size.height + pagingDistance >= contentHeight - scrollView.contentOffset().y
        && !isLoading() && !list->loading() && !isNoMoreData() && list->hasNext()) {
        // Both flags are set before the request, so further scroll events during the load do not
        // skip ahead another page.
        setIsLoading(true);
        list->setLoading(true);
        setPageNum(pageNum() + 1);
        list->setPageNumber(list->pageNumber() + 1);
        loadItems();
    }
}

// Pages are to be made here: makeShared alone gives a page that hears neither notification,
// because observe() has not run.
std::shared_ptr<KestoPointListZeroVCL> KestoPointListZeroVCL::make()
{
    auto page = makeShared<KestoPointListZeroVCL>();
    page->observe();
    return page;
}
std::shared_ptr<KestoPointListBaseModel> KestoPointListZeroVCL::getPointModel() const
{
    return std::make_shared<KestoPointListZeroModel>();
}

std::shared_ptr<KestoPointListCashVCL> KestoPointListCashVCL::make()
{
    auto page = makeShared<KestoPointListCashVCL>();
    page->observe();
    return page;
}
// Serves the tab tagged 3, whose list is cached under "point_3".
std::shared_ptr<KestoPointListBaseModel> KestoPointListCashVCL::getPointModel() const
{
    return std::make_shared<KestoPointListCrashModel>();
}

std::shared_ptr<KestoPointListDrawVCL> KestoPointListDrawVCL::make()
{
    auto page = makeShared<KestoPointListDrawVCL>();
    page->observe();
    return page;
}
std::shared_ptr<KestoPointListBaseModel> KestoPointListDrawVCL::getPointModel() const
{
    return std::make_shared<KestoPointListDrawModel>();
}

std::shared_ptr<KestoPointListAuctionVCL> KestoPointListAuctionVCL::make()
{
    auto page = makeShared<KestoPointListAuctionVCL>();
    page->observe();
    return page;
}
std::shared_ptr<KestoPointListBaseModel> KestoPointListAuctionVCL::getPointModel() const
{
    return std::make_shared<KestoPointListAuctionModel>();
}
