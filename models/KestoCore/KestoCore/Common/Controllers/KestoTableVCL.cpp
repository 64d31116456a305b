/*
 * Runs a list screen's loading cycle: a pull, a load-more row or a caller starts loadItems, and
 * the model's answer ends in reloadTableData or dealError. Both go through resetLoadState, which
 * clears the loading flags shared by the screen, its footer and its model. Paging keeps its state
 * in the model's page number and in the load-more item's flags, so the two must change together.
 * Scrolling is handled apart from this, and shows or hides the navigation bar by the distance from
 * where the drag began.
 */
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Network/QKNetworkApiAdapter.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "models/KestoCore/KestoCore/Common/Components/RefreshHeader/KestoRefreshTableHeaderView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoListDataSource.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreCell.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoNetworkNotReachableTipView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTabVCL.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoVCL.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Search/KestoSearchHomeModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

namespace {

constexpr const char* kLoadingText = "努力加载中...";
constexpr const char* kFailedText = "加载失败，点击重新加载";
// The header's inset while it loads.
constexpr double kHeaderLoadingInset = 60;

} // namespace

KestoTableVCL::KestoTableVCL(MakeKey key)
    : QKTableViewCTL(key)
{
    setHidesBottomBarWhenPushed(true);
}

// The header may outlive the screen, so its animations are stopped and its delegate cleared before
// the screen is gone.
KestoTableVCL::~KestoTableVCL()
{
    if (auto header = refreshHeaderView()) {
        header->layer()->removeAllAnimations();
        header->setDelegate({});
    }
}

bool KestoTableVCL::needRedrawStatusBar() const
{
    return NeedResetUIStyleLikeIOS7();
}

unsigned KestoTableVCL::supportedInterfaceOrientations() const
{
    return InterfaceOrientationMaskPortrait;
}

void KestoTableVCL::viewDidLoad()
{
    QKTableViewCTL::viewDidLoad();
    if (auto table = tableView()) table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    addKestoStatusStrip(*this);
}

void KestoTableVCL::viewWillAppear(bool animated)
{
    QKTableViewCTL::viewWillAppear(animated);
    viewWillAppearDeal(*this, animated);
}

// Can be called again: the header is made once, and later calls only refresh its date. Its frame
// runs from -65 to 0, just above the first row.
void KestoTableVCL::addHeaderRefreshView()
{
    if (!refreshHeaderView()) installHeader(KestoRefreshTableHeaderView::make(Rect::make(0, -65, 300, 65)));
    refreshHeaderView()->refreshLastUpdatedDate();
}

void KestoTableVCL::startRefreshHeaderLoading()
{
    netErrorDescription_.reset();
    QKTableViewCTL::startRefreshHeaderLoading();
}

void KestoTableVCL::refreshTableHeaderDidTriggerRefresh(RefreshTableHeaderView& header)
{
    // A pull is a refresh too: an old error would end it without its success message.
    if (!loading()) netErrorDescription_.reset();
    QKTableViewCTL::refreshTableHeaderDidTriggerRefresh(header);
}

std::shared_ptr<QKTableViewDataSourceInterface> KestoTableVCL::makeDataSource(const QKItems& items)
{
    return std::make_shared<KestoListDataSource>(items);
}

bool KestoTableVCL::isOwnModelNote(const Notification& note) const
{
    const auto& shown = model();
    return shown && note.userInfo["model"].objectAs<QKModel>() == shown;
}

// Shows the loading view only when the model has no items, so a refresh or a further page leaves
// the present rows on screen. The callbacks hold the screen weakly: an answer that arrives after
// it is gone is dropped.
void KestoTableVCL::loadItems()
{
    const auto& m = model();
    if (!m) return;
    hidePageTip(*this);
    if (m->items().empty()) showPageLoading(*this, true);
    auto weakSelf = weakAs<KestoTableVCL>();
    m->loadItems(
        loadParameters(),
        [weakSelf](std::shared_ptr<Object>) {
            if (auto self = weakSelf.lock()) self->reloadTableData();
        },
        [weakSelf](std::shared_ptr<QKErrorDescription> error) {
            if (auto self = weakSelf.lock()) self->dealError(error);
        });
}

// Parameters that are not a dictionary give an empty one, so the model still gets a valid
// argument.
Dictionary KestoTableVCL::loadParameters()
{
    const auto& params = paramDict();
    return params.isDictionary() ? *params.copy().dictionaryPtr() : Dictionary();
}

void KestoTableVCL::reloadTableData()
{
    hidePageTip(*this);
    showPageLoading(*this, false);
    resetLoadState();
    const auto& m = model();
    if (m && m->items().empty()) showPageTip(*this, std::nullopt, std::nullopt, 5);
    // The data source is built anew on each reload, from the model's items or, without a model,
    // from the screen's own.
    setDataSource(makeDataSource(m ? m->items() : items()));
}

// --- paging by the load-more row

void KestoTableVCL::willDisplayCell(TableView&, TableViewCell& cell, IndexPath)
{
    // Only the load-more row matters here: its coming into view is what asks for the next page.
    auto* row = dynamic_cast<KestoLoadMoreCell*>(&cell);
    if (!row) return;
    auto item = row->loadMoreItem();
    const auto& m = model();
    if (!item || !m) return;
    // A load already under way is shown on the row, and the flag set here also keeps the check
    // below from starting a second one.
    if (m->loading()) {
        item->text = kLoadingText;
        item->loading = true;
    }
    if (!item->loading && !item->waitForLoading && m->hasNext()) {
        item->loading = true;
        if (!m->loading()) {
            // The model is marked as loading and its page raised, say from 1 to 2, before the
            // request, so showing the row again meanwhile does not ask for another page.
            m->setLoading(true);
            m->setPageNumber(m->pageNumber() + 1);
            loadItems();
        }
    }
}

// A tap on the load-more row starts the next page by hand, which is the way out of the waiting
// state that a failed load leaves. Taps on other rows are ignored here.
void KestoTableVCL::didSelectRowAtIndexPath(TableView& tableView, IndexPath indexPath)
{
    auto row = std::dynamic_pointer_cast<KestoLoadMoreCell>(tableView.cellForRowAtIndexPath(indexPath));
    if (!row) return;
    auto item = row->loadMoreItem();
    if (!item) return;
    item->text = kLoadingText;
    tableView.reloadData();
    // Cleared only after the reload: while it is set, a row displayed by that reload cannot start
    // a load of its own through willDisplayCell.
    item->waitForLoading = false;
    const auto& m = model();
    if (item->loading || !m) return;
    m->setLoading(true);
    item->loading = true;
    m->setPageNumber(m->pageNumber() + 1);
    loadItems();
}

// Puts a load-more row back after a failed page and tells whether the object was such a row.
bool KestoTableVCL::resetLoadMoreItem(const std::shared_ptr<Object>& object)
{
    auto item = std::dynamic_pointer_cast<KestoLoadMoreItem>(object);
    if (!item) return false;
    // Takes back the step made before the request, so a retry asks for the same page: 3 goes back
    // to 2, and the tap raises it to 3 again. It never drops below 1.
    if (const auto& m = model()) m->setPageNumber(std::max(1, m->pageNumber() - 1));
    item->loading = false;
    // Stops willDisplayCell from retrying each time the row scrolls into view; a tap clears it.
    item->waitForLoading = true;
    item->text = kFailedText;
    if (auto table = tableView()) table->reloadData();
    return true;
}

// Handles both shapes of list: load-more items inside sections of rows, and those directly among
// the model's items.
void KestoTableVCL::resetLoadMoreState()
{
    const auto& m = model();
    if (!m) return;
    const QKItems elements = m->items(); // the table's reload may not change what we walk
    for (const auto& element : elements) {
        if (auto section = std::dynamic_pointer_cast<KestoTableRows>(element)) {
            for (const auto& row : section->rows)
                if (resetLoadMoreItem(row)) break;
            continue;
        }
        if (resetLoadMoreItem(element)) return;
    }
}

// --- refresh and load state

void KestoTableVCL::doneLoadingHeaderRefresh()
{
    setIsLoading(false);
    if (const auto& m = model()) m->setLoading(false);
    auto header = refreshHeaderView();
    auto table = listScrollView();
    if (!header || !table) return;
    std::weak_ptr<RefreshTableHeaderView> weakHeader = header;
    std::weak_ptr<ScrollView> weakTable = table;
    // Runs after a delay in which the screen may close, so it holds the header and table weakly
    // and does nothing if either is gone.
    auto rest = [weakHeader, weakTable] {
        auto header = weakHeader.lock();
        auto table = weakTable.lock();
        if (header && table) header->refreshScrollViewDataSourceDidFinishedLoading(*table);
    };
    if (netErrorDescription_) {
        header->setFinishMessage("刷新失败!");
        RunLoop::main().postDelayed(0.2, rest);
        return;
    }
    header->setFinishMessage("刷新成功!");
    header->setState(RefreshTableFinished);
    // The header stays open for 1.2 seconds so the message can be read before it closes.
    RunLoop::main().postDelayed(1.2, rest);
}

// Finds the screen in front as seen from this one. When a tab container is the only screen on the
// stack, the answer is its selected tab, which is null if none is set or it is gone. Without a top
// screen it falls back to what is presented, then to the navigation controller or this screen.
std::shared_ptr<ViewController> KestoTableVCL::topViewController()
{
    auto self = std::dynamic_pointer_cast<ViewController>(shared_from_this());
    auto navigation = navigationController();
    if (navigation) {
        if (auto top = navigation->topViewController()) {
            const auto& stack = navigation->viewControllers();
            if (stack.size() == 1) {
                if (auto tabs = std::dynamic_pointer_cast<KestoTabVCL>(stack.front()))
                    return tabs->selectedVCL();
            }
            return top;
        }
    }
    const std::shared_ptr<ViewController> presenter = navigation ? navigation : self;
    if (auto presented = presenter->presentedViewController()) return presented;
    if (auto presented = presentedViewController()) return presented;
    return presenter;
}

void KestoTableVCL::resetLoadState()
{
    auto top = topViewController();
    auto table = listScrollView();
    const auto& m = model();
    // Compares exact classes, not instances, so another screen of the same class in front also
    // counts as this one.
    if (top && typeid(*top) == typeid(*this)) {
        // The finishing message is for a first-page load with the header held open at its loading
        // inset; a load of page 2 or one started without the header skips it.
        if (m && m->loading() && m->pageNumber() <= 1 && table
            && table->contentInset().top == kHeaderLoadingInset)
            doneLoadingHeaderRefresh();
    } else if (table) {
        // With another screen in front there is nobody to read a message, so the header goes
        // straight back to its resting state.
        if (auto header = refreshHeaderView()) header->resetToDefaultState(*table);
    }
    setIsLoading(false);
    if (auto footer = refreshFooterView()) footer->setIsLoading(false);
    // Cleared last, because the check above reads the model's loading flag to tell whether a
    // refresh was running.
    if (m) m->setLoading(false);
}

// --- errors

void KestoTableVCL::didNetworkError(const DictionaryPtr& info)
{
    resetLoadState();
    hideLoadingView(*this);
    ::didNetworkError(*this, info);
}

bool KestoTableVCL::modelWaitsForRecommendations() const
{
    auto search = std::dynamic_pointer_cast<KestoSearchHomeModel>(model());
    if (!search) return false;
    auto screen = search->controller();
    return screen && screen->requestType() == 3;
}

// Tells whether there is nothing to show. An empty model counts as empty even if the data source
// has rows, but two or more items of the screen's own overrule both; a single one does not.
bool KestoTableVCL::listIsEmpty()
{
    const auto& m = model();
    bool empty = false;
    if (auto source = std::dynamic_pointer_cast<QKTableViewDataSource>(dataSource()))
        empty = source->items().empty();
    else
        empty = m && m->items().empty();
    if (m && m->items().empty()) empty = true;
    if (items().size() > 1) empty = false;
    return empty;
}

// Chooses one way to report a failed load: a page tip on an empty list, the load-more row for a
// failed further page, or a short text over the present rows.
void KestoTableVCL::dealError(const QKErrorDescriptionPtr& error)
{
    const bool network = QKNetworkApiAdapter::sharedInstance().networkStatus() != 0;
    const auto& m = model();
    std::optional<std::string> text;
    if (network) {
        text = "当前网络不稳定，请稍后再试";
    } else if (m && !m->items().empty()) {
        KestoNetworkNotReachableTipView::initWithTitle("当前处于无网络连接，请检查设置", {}, 3, 1, true)
            ->show();
    }
    showPageLoading(*this, false);
    resetLoadState();
    netErrorDescription_ = error;

    // A missing error counts as code 0, which online gets the general text and type 4.
    const std::int32_t code = error ? error->errorCode() : 0;
    std::int32_t type = 0;
    if (network) {
        // Online, 503 gives type 2, 404 gives type 3 and 400 gives type 4; offline the type stays
        // 0.
        if (code >= 500) {
            text = "工程师们正在抢修，请稍后再试";
            type = 2;
        } else if (code == 404) {
            text = "工程师们正在抢修，请稍后再试";
            type = 3;
        } else if (code == 401) {
            KestoForwardSingleton::sharedInstance().openLoginPage(Value());
            // Login takes over from here, so no tip is shown; the loading state was already reset
            // above.
            return;
        } else {
            type = 4;
        }
    }

    if (listIsEmpty() && !modelWaitsForRecommendations()) {
        if (enableShowPageTip_)
            showErrorPageTip(type);
        else if (text)
            showTextTip(*this, text);
    } else if (m && (m->pageNumber() != 1 || needShowLoadMore_)) {
        resetLoadMoreState();
    } else if (text) {
        showTextTip(*this, text);
    }
    // Shown in addition to the tips above. The error cannot be null here, since a null one has
    // code 0.
    if (code > 10000) showFailTip(*this, error->errorMessage());
}

void KestoTableVCL::showErrorPageTip(std::int32_t tipType)
{
    showPageTip(*this, std::nullopt, std::nullopt, tipType);
}

// --- scrolling

void KestoTableVCL::scrollViewWillBeginDragging(ScrollView& scrollView)
{
    QKTableViewCTL::scrollViewWillBeginDragging(scrollView);
    // hideAction measures from this point, so it stays fixed for the whole drag.
    previousContentOffset_ = scrollView.contentOffset();
}

void KestoTableVCL::scrollViewDidScroll(ScrollView& scrollView)
{
    QKTableViewCTL::scrollViewDidScroll(scrollView);
    auto table = tableView();
    if (!table || &scrollView != table.get()) return;
    const auto y = static_cast<std::int32_t>(scrollView.contentOffset().y);
    // The direction changes only after 6 whole points from the last recorded position, which
    // filters out jitter: from 100, 105 changes nothing, 106 records direction 1, and going back
    // to 100 records direction 2.
    if (y - lastPosition_ >= 6) {
        lastPosition_ = y;
        directionCurrent_ = 1;
    } else if (lastPosition_ - y >= 6) {
        lastPosition_ = y;
        directionCurrent_ = 2;
    }
    // A list shorter than the view leaves the bar as it is.
    if (scrollView.contentSize().height >= view()->frame().size.height)
        hideAction(scrollView.contentOffset().y, previousContentOffset_.y);
}

void KestoTableVCL::hideAction(double y, double y2)
{
    // For a drag begun at 100, any offset below 100 shows the bar, 100 to 144 leaves it alone, and
    // beyond 144 hides it.
    if (y < y2)
        displayNavBar(true);
    else if (y - y2 > 44)
        displayNavBar(false);
}
