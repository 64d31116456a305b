/*
 * Runs a page of brand cards whose rows belong to a model kept in a shared cache under the
 * category's key. setObject() swaps that model in and either shows its rows at the saved place or
 * asks for them; prepareForReuse() saves the place. Replies go to reloadsTableData(), which ends
 * the loading state, chooses the footer and gives the table a new data source. A page can move to
 * another category while a request is out, so a reply is shown just when its model is still the
 * page's own.
 */
#include "Source/Brand/KestoBrandVCL.h"

#include "Source/Brand/KestoBrandCell.h"
#include "Source/Brand/KestoBrandDataSource.h"
#include "Source/Brand/KestoBrandDealListVCL.h"
#include "Source/Brand/KestoBrandListScrollPageTopBarItem.h"
#include "Source/Brand/KestoBrandListScrollPageVCL.h"
#include "Source/Brand/KestoBrandModel.h"
#include "Source/Brand/KestoBrandView.h"
#include "framework/QKUI/Common/Forward/QKForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Components/Button/KestoTabButton.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreFinishTipView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBrandItem.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

using namespace platform;

namespace {

// The refresh header's inset while it shows its loading state.
constexpr double kHeaderLoadingInset = 60;

} // namespace

std::shared_ptr<KestoBrandVCL> KestoBrandVCL::make()
{
    return makeShared<KestoBrandVCL>();
}

KestoBrandVCL::~KestoBrandVCL()
{
    // The data source goes first: a loaded table given a new delegate reloads its rows, and
    // at this point that would make cells for a screen being destroyed.
    if (auto table = tableView()) {
        table->setDataSource({});
        table->setDelegate({});
    }
}

std::shared_ptr<KestoBrandModel> KestoBrandVCL::brandModel() const
{
    return std::dynamic_pointer_cast<KestoBrandModel>(model());
}

// Empty when the top bar item, held weakly, is gone or has no keyword; cacheKey() is then plain
// "cat".
std::string KestoBrandVCL::keyword() const
{
    auto title = topBarItem();
    return title && title->keyword ? *title->keyword : std::string();
}

std::string KestoBrandVCL::cacheKey() const
{
    return "cat" + keyword();
}

std::shared_ptr<KestoBrandListScrollPageVCL> KestoBrandVCL::tab() const
{
    return std::dynamic_pointer_cast<KestoBrandListScrollPageVCL>(parentViewController());
}

void KestoBrandVCL::viewDidLoad()
{
    if (!tableView()) {
        auto table = TableView::make(view()->bounds());
        table->setBackgroundColor(Color::clear());
        table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
        table->setDelegate(weakAs<TableViewDelegate>());
        view()->addSubview(table);
        setTableView(table);
    }
    KestoDealListVCL::viewDidLoad();
    // Walks a copy of the subviews, because removing one changes the list being walked.
    for (const auto& sub : std::vector(view()->subviews()))
        if (sub->tag() == kKestoStatusStripTag) sub->removeFromSuperview();
    setEnableAutoLoadItems(true);
    view()->setBackgroundColor(Color::fromRGB(0xF0F0F0));
    if (auto table = tableView()) table->setBackgroundColor(Color::clear());
    addHeaderRefreshView();
    // An empty model to start with, so brandModel() has something to return until setObject()
    // brings the category's own.
    setModel(std::make_shared<KestoBrandModel>());
    view()->setClipsToBounds(false);
    if (auto table = tableView()) table->setClipsToBounds(false);
}

void KestoBrandVCL::viewWillLayoutSubviews()
{
    KestoDealListVCL::viewWillLayoutSubviews();
    if (auto table = tableView()) table->setFrame(view()->bounds());
}

void KestoBrandVCL::setObject(const std::shared_ptr<Object>& object)
{
    auto title = std::dynamic_pointer_cast<KestoBrandListScrollPageTopBarItem>(object);
    if (!title) return;
    // Loads the view first, because viewDidLoad() sets an empty model. Run later, it would replace
    // the cached model chosen below.
    if (!isViewLoaded()) view();
    topBarItem_ = title;
    auto& cache = KestoDataModelSingleton::sharedInstance().brandCacheDict();
    auto brands = cache ? cache->objectForKey(cacheKey()).objectAs<KestoBrandModel>() : nullptr;
    if (!brands) {
        // The new model enters the cache before its request goes out, so the reply fills the
        // cached model even if this page has moved on by then.
        brands = std::make_shared<KestoBrandModel>();
        if (cache) cache->setObject(cacheKey(), Value(brands));
    }
    setModel(brands);
    auto table = tableView();
    if (!brands->items().empty()) {
        // The saved size goes back before the saved offset, so the table has the height to scroll
        // to it. A saved width of zero means prepareForReuse() has stored no place for this model
        // yet, and the offset is then left alone.
        if (table) table->setContentSize(brands->visibleContentSize());
        reloadsTableData();
        if (table && brands->visibleRect().size.width > 0)
            table->setContentOffset(brands->visibleRect().origin, false);
    } else {
        loadItems();
        if (table) table->setContentOffset(Point {0, 0}, false);
    }
    // Gives a missing urlName an empty value, which the dereference in the next statement relies
    // on. The vo itself is changed, so findMore() sees the same value later.
    if (title->catVo && !title->catVo->urlName) title->catVo->urlName = std::string();
    const std::string urlName = title->catVo ? *title->catVo->urlName : std::string();
    KestoUGCSingleton::sharedInstance().paramsLog("brand", Value::dictionary({{"d", Value(urlName)}}));
}

// Saving comes before the resets: once the offset and size are set back below, the reader's place
// can no longer be read from the table. Without a table there is nothing to save or reset.
void KestoBrandVCL::prepareForReuse()
{
    auto table = tableView();
    if (!table) return;
    // The place the list was left at, as it was: the page shown again returns to it.
    if (auto brands = brandModel()) {
        brands->setVisibleRect(Rect::make(table->contentOffset().x, table->contentOffset().y,
            table->bounds().size.width, table->bounds().size.height));
        brands->setVisibleContentSize(table->contentSize());
    }
    hideLoadingView(*this);
    showPageLoading(*this, false);
    if (auto header = refreshHeaderView()) header->resetToDefaultState(*table);
    table->setContentOffset(Point {0, 0}, false);
    table->setContentSize(table->bounds().size);
}

void KestoBrandVCL::loadItems()
{
    auto brands = brandModel();
    if (!brands) return;
    hidePageTip(*this);
    hideLoadingView(*this);
    // The page-wide loading view is for an empty list; when paging on or refreshing, the rows
    // already there stay in view.
    if (brands->items().empty()) showPageLoading(*this, true);
    Dictionary params;
    if (auto title = topBarItem(); title && title->keyword)
        params.setObject("urlName", Value(*title->keyword));
    auto weak = weakAs<KestoBrandVCL>();
    // The model holds its service, which holds the request and these blocks: they hold the
    // model weakly, or a request still out would keep model and service alive for good.
    std::weak_ptr<KestoBrandModel> asked = brands;
    // Compares the model asked with the one the page has now. If the reader went from one category
    // to another meanwhile, the two differ and neither rows nor error of the old request reach the
    // screen.
    auto shows = [asked](const KestoBrandVCL& self) {
        auto brands = asked.lock();
        return brands && self.model() == brands;
    };
    brands->loadItems(
        params,
        [weak, shows](std::shared_ptr<Object>) {
            auto self = weak.lock();
            // A reply for a model this page no longer shows stays in that model.
            if (self && shows(*self)) self->reloadsTableData();
        },
        [weak, shows](std::shared_ptr<QKErrorDescription> error) {
            auto self = weak.lock();
            if (self && shows(*self)) self->dealError(error);
        });
}

// Also the way a cached model is shown, so it has to undo whatever loadItems() put up: tip,
// loading view and loading flags. An empty result puts a tip up again after the old one is hidden.
void KestoBrandVCL::reloadsTableData()
{
    auto brands = brandModel();
    if (!brands) return;
    hidePageTip(*this);
    hideLoadingView(*this);
    showPageLoading(*this, false);
    resetLoadState();
    if (brands->items().empty()) showPageTip(*this, std::nullopt, std::nullopt, 5);
    setDataSource(std::make_shared<KestoBrandDataSource>(brands->items()));
}

// Does nothing while a request is out, so pulling again does not start a second one. With rows
// present the page number goes back to 1, making the next request start over; an empty list just
// loads.
void KestoBrandVCL::refreshItems()
{
    auto brands = brandModel();
    if (!brands || brands->loading()) return;
    if (!brands->items().empty()) {
        brands->setPageNumber(1);
        startRefreshHeaderLoading();
    }
    loadItems();
}

void KestoBrandVCL::resetLoadStateSupper()
{
    // The table lists' reset, with the tab itself (nothing pushed over it) as the top.
    auto table = tableView();
    const auto& m = model();
    if (std::dynamic_pointer_cast<KestoBrandListScrollPageVCL>(topViewController())) {
        // The header is closed when a first-page load is ending and the table still has the
        // loading inset of 60. A reply for page 2 leaves it alone.
        if (m && m->loading() && m->pageNumber() <= 1 && table
            && table->contentInset().top == kHeaderLoadingInset)
            doneLoadingHeaderRefresh();
    } else if (table) {
        if (auto header = refreshHeaderView()) header->resetToDefaultState(*table);
    }
    // The loading flags are cleared last, since the check above reads the model's flag to tell
    // whether a load is ending.
    setIsLoading(false);
    if (auto footer = refreshFooterView()) footer->setIsLoading(false);
    if (m) m->setLoading(false);
}

void KestoBrandVCL::resetLoadState()
{
    resetLoadStateSupper();
    auto table = tableView();
    auto brands = brandModel();
    if (!table || !brands) return;
    const auto& rows = brands->items();
    // A footer marks the end of a list of brands: there must be no next page and the first row
    // must be a brand. Otherwise an earlier footer is taken away, as the table may have kept it
    // from another category.
    if (brands->hasNext() || rows.empty() || !std::dynamic_pointer_cast<KestoBrandItem>(rows.front())) {
        table->setTableFooterView(nullptr);
        return;
    }
    const double width = view()->bounds().size.width;
    const std::string key = keyword();
    // These two lists end with a tip that leads to the next tab, 80 points high; the others get
    // the 60-point end picture. The keyword is handed to the tip.
    if (key == "today" || key == "yesterday") {
        auto more = KestoFindMoreTipView::make(Rect::make(0, 0, width, findMoreHeight));
        more->setBackgroundColor(Color::clear());
        more->setDelegate(weakAs<KestoFindMoreTipViewDelegate>());
        more->setKeyWord(key);
        table->setTableFooterView(more);
        return;
    }
    auto finish = KestoLoadMoreFinishTipView::make(Rect::make(0, 0, width, finishHeight));
    finish->setBackgroundColor(Color::clear());
    table->setTableFooterView(finish);
}

void KestoBrandVCL::findMore(KestoFindMoreTipView&)
{
    // Moves one tab on if there is one: with four tabs, index 2 goes to 3, while index 3 stays
    // because 4 is not below 4. The usage event below is logged either way.
    if (auto root = tab(); root && index_ + 1 < static_cast<int>(root->items().size()))
        root->didSelectItemAtIndex(IndexPath {0, index_ + 1});
    auto title = topBarItem();
    const std::string urlName = title && title->catVo ? title->catVo->urlName.value_or("") : std::string();
    KestoUGCSingleton::sharedInstance().paramsLog(
        "listmore", Value::dictionary({{"d", Value(urlName)}, {"cType", Value("6")}}));
}

void KestoBrandVCL::forwardToKestoBrandDealListVCL(Control& sender)
{
    // The card's button carries its brand as user data, so the row need not be looked up. A sender
    // of another type, or one without a brand, is ignored.
    auto button = dynamic_cast<KestoTabButton*>(&sender);
    auto brand = button ? button->userData().objectAs<KestoBrandItem>() : nullptr;
    if (!brand) return;
    auto list
        = std::dynamic_pointer_cast<KestoBrandDealListVCL>(QKForwardSegue::LoadViewControllerFromStoryboard(
            KestoBrandListScrollPageVCL::storyboardName, KestoBrandDealListVCL::identifier));
    if (!list) return;
    // The brand, its keyword and its item are set before the push, so the list has them from the
    // moment it is shown.
    list->setBrandID(brand->brandID);
    list->setBrandKeyword(keyword());
    list->setBrandItem(brand);
    if (auto navigation = navigationController()) navigation->pushViewController(list, true);
}

void KestoBrandVCL::willDisplayCell(TableView& tableView, TableViewCell& cell, IndexPath indexPath)
{
    KestoDealListVCL::willDisplayCell(tableView, cell, indexPath);
    auto card = dynamic_cast<KestoBrandCell*>(&cell);
    if (!card || !card->brandView()) return;
    auto button = card->brandView()->maskButton();
    if (!button) return;
    auto weak = weakAs<KestoBrandVCL>();
    // A row can be displayed again with the same button. Removing this page's target first keeps
    // one tap from pushing the deal list twice.
    button->removeTarget(this);
    // The button sits in a table this page owns, so the block holds the page weakly; a strong
    // pointer would form a cycle.
    button->addTarget(
        [weak](Control& sender) {
            if (auto self = weak.lock()) self->forwardToKestoBrandDealListVCL(sender);
        },
        ControlEventTouchUpInside, this);
}

void KestoBrandVCL::scrollViewDidScroll(ScrollView& scrollView)
{
    KestoDealListVCL::scrollViewDidScroll(scrollView);
    auto root = tab();
    if (!root) return;
    auto brands = brandModel();
    // The comparison is strict: 15 points down is not enough, 16 is. A saved place past that mark
    // counts as down too, whatever the table's present offset.
    const bool down = scrollView.contentOffset().y > clearBarOffset
        || (brands && brands->visibleRect().origin.y > clearBarOffset);
    root->setTopBarClear(down);
}

Rect KestoBrandVCL::getLoadingRect()
{
    auto table = tableView();
    return table ? table->frame() : Rect();
}
