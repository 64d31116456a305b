/*
 * Runs the search page: a search bar, a deal list under it, a navigator at the bottom and a
 * suggestion table laid over the list while the reader types. Blank text brings up the history,
 * other text asks for suggestions, and the search button or a picked word starts a search. A
 * search without rows turns into a request for recommendations. requestType_ records the last kind
 * of deal request and steers paging and the switch button, while suggestionAppeared_ says whether
 * the overlay should be up. The model's page number is set before deals are requested.
 */
#include "models/KestoCore/KestoCore/Search/KestoSearchHomeVCL.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Common/Forward/QKForwardSegue.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreFinishTipView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListGridItem.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItem.h"
#include "models/KestoCore/KestoCore/Search/KestoSearchHomeDataSource.h"
#include "models/KestoCore/KestoCore/Search/KestoSearchHomeModel.h"
#include "models/KestoCore/KestoCore/Search/KestoSearchSuggestionModel.h"
#include "models/KestoCore/KestoCore/Search/KestoSearchSuggestionVCL.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

using platform::Color;
using platform::Rect;
using platform::Value;

namespace {

// The navigator state, shared by every search page of the process.
bool navigatorShownFlag = true;
// True from the start of a displayNavBar animation until its completion block runs.
bool navigatorAnimatingFlag = false;

constexpr double kNavigatorHeight = 44;
constexpr double kFinishFooterHeight = 60;
constexpr double kSwitchMargin = 12;
constexpr double kSwitchGap = 3;
// The switch button comes back only over a list of at least this many rows.
constexpr int kSwitchButtonMinRows = 3;

} // namespace

std::shared_ptr<KestoSearchHomeVCL> KestoSearchHomeVCL::make()
{
    auto page = platform::makeShared<KestoSearchHomeVCL>();
    // Both steps need a page that is already owned by a shared pointer, which is not yet so inside
    // the constructor: the model takes the pointer and the suggestion block a weak one.
    page->searchModel()->setController(page);
    page->wireSuggestionTable();
    return page;
}

void KestoSearchHomeVCL::registerClass()
{
    platform::Storyboard::registerFactory(storyboardName, identifier, [] { return make(); });
}

KestoSearchHomeVCL::KestoSearchHomeVCL(MakeKey key)
    : KestoDealListVCL(key)
{
    setModel(std::make_shared<KestoSearchHomeModel>());
    suggestionVCL_ = std::dynamic_pointer_cast<KestoSearchSuggestionVCL>(
        QKForwardSegue::LoadViewControllerFromStoryboard(
            KestoSearchHomeStoryboard, KestoSearchSuggestionVCL::storyboardIdentifier));
    // Used when the storyboard yields nothing or a page of another type. The rest of the class
    // uses suggestionVCL_ without a null check.
    if (!suggestionVCL_) suggestionVCL_ = platform::makeShared<KestoSearchSuggestionVCL>();
}

KestoSearchHomeVCL::~KestoSearchHomeVCL()
{
    // Covers a page destroyed while still registered; after viewDidDisappear the key is already
    // empty.
    if (keyboardKey_) platform::NotificationCenter::defaultCenter().removeObserver(keyboardKey_.get());
}

std::shared_ptr<KestoSearchHomeModel> KestoSearchHomeVCL::searchModel() const
{
    return std::dynamic_pointer_cast<KestoSearchHomeModel>(model());
}

bool KestoSearchHomeVCL::navigatorShown()
{
    return navigatorShownFlag;
}

bool KestoSearchHomeVCL::navigatorAnimating()
{
    return navigatorAnimatingFlag;
}

void KestoSearchHomeVCL::resetNavigatorFlags()
{
    navigatorShownFlag = true;
    navigatorAnimatingFlag = false;
}

void KestoSearchHomeVCL::wireSuggestionTable()
{
    // Runs from make and again from viewDidLoad, setting an equal block each time. The capture is
    // weak because the page owns suggestionVCL_, which holds the block; a strong one would form a
    // cycle.
    auto weakSelf = weakAs<KestoSearchHomeVCL>();
    // A picked word: into the field, then its first page.
    suggestionVCL_->setGoBackBlock([weakSelf](bool, const platform::DictionaryPtr& params) {
        auto self = weakSelf.lock();
        if (!self || !params) return;
        // The word has to be in the field before the search starts, since getSearchDeals takes its
        // query from there and not from the block's parameters.
        if (auto bar = self->searchBar())
            bar->searchTextField()->setText(params->objectForKey("searchKeyword").optionalString());
        self->searchModel()->setPageNumber(1);
        self->getSearchDeals();
    });
}

// --- parameters and loading the view

void KestoSearchHomeVCL::setParameters(const Value& params)
{
    KestoDealListVCL::setParameters(params);
    if (!params.isDictionary()) return;
    const auto keyword = params["keyword"].optionalString();
    suggestionVCL_->suggestionModel()->setKeyword(keyword);
    // The keyword serves as the list code unless pageFrom is 4. With keyword "tea" and cId "c9",
    // pageFrom 4 leaves "c9" here, while 21 or no source leaves "tea".
    cId_ = keyword;
    wishWord_ = params["wishWord"].optionalString();
    const Value from = params["pageFrom"];
    if (from.isNilOrNull()) return;
    if (from.intValue() == 21) {
        setDealDetailFrom(21);
    } else if (from.intValue() == 4) {
        setDealDetailFrom(4);
        cId_ = params["cId"].optionalString();
    }
}

void KestoSearchHomeVCL::viewDidLoad()
{
    // The scene: the search bar under the status strip, the list, the navigator at the
    // bottom.
    const auto size = view()->bounds().size;
    const double top = NeedResetUIStyleLikeIOS7() ? 20 : 0;
    auto bar = QKSearchBar::make(Rect::make(0, top, size.width, searchBarHeight));
    bar->setAutoresizingMask(platform::AutoresizingFlexibleWidth);
    view()->addSubview(bar);
    searchBar_ = bar;
    // The list gets what lies between the bar and the navigator. In a view 568 high with a top of
    // 20 and a bar of 44, say, it starts at 64 and is 460 high.
    const double tableTop = top + searchBarHeight;
    auto table = platform::TableView::make(
        Rect::make(0, tableTop, size.width, size.height - tableTop - kNavigatorHeight));
    table->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    table->setDelegate(weakAs<platform::TableViewDelegate>());
    view()->addSubview(table);
    // The table is handed over before the base class's viewDidLoad, so that it exists when that
    // code runs.
    setTableView(table);

    KestoDealListVCL::viewDidLoad();
    // A page that was not built through make has no link from its model yet, so it is made up for
    // here.
    if (auto m = searchModel(); m && !m->controller()) m->setController(sharedAs<KestoSearchHomeVCL>());
    wireSuggestionTable();
    setGoBackBlock([](bool, const platform::DictionaryPtr&) {});
    // Sources 21 and 4 come in through setParameters and are kept; any other value becomes 11.
    if (dealDetailFrom() != 21 && dealDetailFrom() != 4) setDealDetailFrom(11);
    addBackButton(*this);
    auto navigator = qkNavigatorView();
    navigator->setFrame(Rect::make(0, size.height - kNavigatorHeight, size.width, kNavigatorHeight));
    navigator->setAutoresizingMask(
        platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleTopMargin);
    view()->bringSubviewToFront(navigator.get());

    bar->setNeedShowCancelButton(false);
    bar->setShowCancelButton(false);
    bar->setDelegate(weakAs<QKSearchBarDelegate>());
    bar->setBackgroundColor(Color::clear());
    bar->setHorizontalPadding(10);
    bar->setVerticalPadding(7);
    const auto& field = bar->searchTextField();
    field->setKeyboardType(platform::KeyboardType::Default);
    field->setContentVerticalAlignment(platform::ControlContentVerticalAlignment::Center);
    field->setPlaceholder(std::string("寻找商品"));
    field->setFont(platform::Font::systemFont(14));

    KestoUGCSingleton::sharedInstance().paramsLog(Event_Category_Search, Value());
    table->setBackgroundColor(Color::fromRGB(0xF0F0F0));
    table->setScrollsToTop(true);
    noDealHeaderView_ = KestoSearchNoDealHeaderView::make(
        Rect::make(0, 0, size.width, KestoSearchNoDealHeaderView::height));
    noDealHeaderView_->setDelegate(weakAs<KestoSearchNoDealHeaderViewDelegate>());
    if (auto strip = view()->viewWithTag(kKestoStatusStripTag)) strip->removeFromSuperview();

    auto suggestionView = suggestionVCL_->view();
    // Containment goes in steps: add the child, add its view, then tell the child that the move is
    // done. The table starts hidden and appears once the reader edits the field.
    addChildViewController(suggestionVCL_);
    view()->addSubview(suggestionView);
    suggestionVCL_->didMoveToParentViewController(this);
    suggestionView->setHidden(true);

    if (paramDict().isDictionary()) {
        // The field is filled first, as both the suggestion keyword and the query of the search
        // below are read back from it.
        field->setText(paramDict()["keyword"].optionalString());
        suggestionVCL_->suggestionModel()->setKeyword(field->text());
        getSearchDeals();
    }
    // The search bar is clear, so this red shows behind it and in the strip above it.
    view()->setBackgroundColor(Color::fromRGB(0xE63955));
}

void KestoSearchHomeVCL::viewDidAppear(bool animated)
{
    KestoDealListVCL::viewDidAppear(animated);
    // The key doubles as a sign that the observers are in place, so appearing twice in a row does
    // not register them twice.
    if (keyboardKey_) return;
    // The number itself is not used; the pointer's address identifies both observers when they are
    // removed.
    keyboardKey_ = std::make_shared<int>(0);
    auto& center = platform::NotificationCenter::defaultCenter();
    auto weakSelf = weakAs<KestoSearchHomeVCL>();
    center.addObserver(keyboardKey_, platform::KeyboardWillShowNotification, nullptr,
        [weakSelf](const platform::Notification&) {
            if (auto self = weakSelf.lock()) self->keyboardWillShow();
        });
    center.addObserver(keyboardKey_, platform::KeyboardWillHideNotification, nullptr,
        [weakSelf](const platform::Notification&) {
            if (auto self = weakSelf.lock()) self->keyboardWillHide();
        });
}

void KestoSearchHomeVCL::viewDidDisappear(bool animated)
{
    KestoDealListVCL::viewDidDisappear(animated);
    if (!keyboardKey_) return;
    platform::NotificationCenter::defaultCenter().removeObserver(keyboardKey_.get());
    // Resetting the key lets the next viewDidAppear register again. While the page is away, a
    // keyboard opened elsewhere must not bring up its suggestion table.
    keyboardKey_.reset();
}

void KestoSearchHomeVCL::viewWillLayoutSubviews()
{
    KestoDealListVCL::viewWillLayoutSubviews();
    auto button = switchButton();
    if (!button) return;
    const auto size = view()->bounds().size;
    const Rect own = button->frame();
    // The button sits at the lower right, just above the navigator. A 40 by 40 button in a 320 by
    // 568 view with a 44 high navigator lands at x 268 and y 481.
    button->setFrame(Rect::make(size.width - own.size.width - kSwitchMargin,
        size.height - qkNavigatorView()->frame().size.height - own.size.height - kSwitchGap, own.size.width,
        own.size.height));
}

// --- the search field and the suggestion table

std::string KestoSearchHomeVCL::searchText() const
{
    // Before the bar exists the text counts as empty.
    auto bar = searchBar();
    return bar ? platform::trimWhitespaceAndNewlines(bar->searchTextField()->text()) : std::string();
}

void KestoSearchHomeVCL::qkSearchBarTextDidBeginEditing(QKSearchBar& bar)
{
    // Passes an empty text whatever the field holds, so that editing starts with the history and
    // suggestions follow only once the text changes.
    qkSearchBar(bar, std::string());
}

void KestoSearchHomeVCL::qkSearchBar(QKSearchBar&, const std::string& text)
{
    // Text of blanks alone counts as empty and leads to the history, while " tea " asks for
    // suggestions for "tea".
    const std::string trimmed = platform::trimWhitespaceAndNewlines(text);
    if (trimmed.empty()) {
        getSearchHistory();
        return;
    }
    searchModel()->setPageNumber(1);
    suggestionVCL_->suggestionModel()->setKeyword(trimmed);
    getSearchSuggestion();
}

void KestoSearchHomeVCL::qkSearchBarSearchButtonClicked(QKSearchBar& bar)
{
    const std::string trimmed = searchText();
    // Blanks only: nothing is sent and nothing is remembered.
    if (trimmed.empty()) return;
    suggestionVCL_->suggestionModel()->saveSearchKeyword(trimmed);
    // The trimmed word goes back into the field, so the reader sees exactly what is saved and
    // searched for.
    bar.searchTextField()->setText(trimmed);
    searchModel()->setPageNumber(1);
    getSearchDeals();
}

void KestoSearchHomeVCL::qkSearchBarCancelButtonClicked(QKSearchBar*)
{
    // Cancelling only takes the overlay away; the deals beneath it and requestType_ stay as they
    // were.
    suggestionAppeared_ = false;
    switchSearchTableView();
}

void KestoSearchHomeVCL::keyboardWillShow()
{
    suggestionAppeared_ = true;
    switchSearchTableView();
}

void KestoSearchHomeVCL::keyboardWillHide()
{
    // The flag is left alone here: if only the keyboard goes away, the suggestions stay up for the
    // reader to pick from.
    switchSearchTableView();
}

void KestoSearchHomeVCL::getSearchSuggestion()
{
    suggestionAppeared_ = true;
    suggestionVCL_->view()->setHidden(false);
    // The old rows go before the new request, so that suggestions for the previous text do not
    // remain in the model while it is pending.
    suggestionVCL_->suggestionModel()->items().clear();
    suggestionVCL_->loadItems();
    suggestionVCL_->getSearchSuggestion();
    resetSuggestionOrHistoryTableView();
}

void KestoSearchHomeVCL::getSearchHistory()
{
    suggestionAppeared_ = true;
    suggestionVCL_->view()->setHidden(false);
    // Dropping the keyword also leaves getCID() without a value until a new one is set.
    suggestionVCL_->suggestionModel()->setKeyword(std::nullopt);
    suggestionVCL_->getSearchHistory();
    resetSuggestionOrHistoryTableView();
}

void KestoSearchHomeVCL::switchSearchTableView()
{
    auto table = suggestionVCL_->view();
    if (!suggestionAppeared_) {
        table->setHidden(true);
        return;
    }
    table->setHidden(false);
    resetSuggestionOrHistoryTableView();
}

void KestoSearchHomeVCL::resetSuggestionOrHistoryTableView()
{
    auto bar = searchBar();
    auto table = suggestionVCL_->view();
    if (!bar) return;
    const Rect own = view()->frame();
    const double bottom = bar->frame().origin.y + bar->frame().size.height;
    // The overlay reaches down to the page's lower edge and so covers the navigator too: with a
    // bar ending at 64 in a page 568 high, it is 504 high.
    table->setFrame(Rect::make(own.origin.x, bottom, own.size.width, own.size.height - bottom));
    view()->bringSubviewToFront(table.get());
}

void KestoSearchHomeVCL::endEditing()
{
    // Starts from the superview if there is one, which takes in more than the page's own view.
    KestoSearchSuggestionVCL::endEditingIn(view()->superview() ? view()->superview() : view());
}

// --- searching

void KestoSearchHomeVCL::loadItems()
{
    // Repeats the last kind of request at the model's current page. After a search without rows
    // the type is already recommendations, so later pages are fetched from those.
    switch (requestType_) {
    case nothingSearched:
        getSearchSuggestion();
        break;
    case searchResults:
        getSearchDeals();
        break;
    case recommendations:
        getRecommendDeals();
        break;
    default:
        break;
    }
}

void KestoSearchHomeVCL::getSearchDeals()
{
    auto m = searchModel();
    if (!m) return;
    // Has to be cleared before endEditing: hiding the keyboard ends in switchSearchTableView,
    // which would show the table again if the flag were still set.
    suggestionAppeared_ = false;
    suggestionVCL_->view()->setHidden(true);
    if (auto bar = searchBar()) bar->layoutCancelButton();
    requestType_ = searchResults;
    endEditing();
    hidePageTip(*this);
    auto table = tableView();
    if (table) {
        table->setTableHeaderView(nullptr);
        table->setTableFooterView(nullptr);
    }
    // The loading view is for a first page only; further pages load while the rows already listed
    // stay in sight.
    if (m->pageNumber() == 1) showPageLoading(*this, true);
    auto weakSelf = weakAs<KestoSearchHomeVCL>();
    m->getNewSearchDeals(
        platform::Dictionary({{"q", Value(searchText())}}),
        [weakSelf](std::shared_ptr<platform::Object>) {
            auto self = weakSelf.lock();
            if (!self) return;
            auto model = self->searchModel();
            hidePageTip(*self);
            showPageLoading(*self, false);
            self->resetLoadState();
            // Without rows the page starts over with recommendations. That call sets requestType_
            // and the header at once, so the reload below empties the table and scrolls to the top
            // while the reply is still awaited.
            if (model->items().empty()) {
                model->setPageNumber(1);
                self->getRecommendDeals();
            }
            // The navigator may have been scrolled away during an earlier search; a new first page
            // brings it back.
            if (model->pageNumber() == 1) self->displayNavBar(true);
            self->reloadTableData();
        },
        [weakSelf](std::shared_ptr<QKErrorDescription> error) {
            auto self = weakSelf.lock();
            if (!self) return;
            // A failed first page leaves an empty list, since the model dropped its rows when the
            // request was sent. If a later page fails, the rows so far stay.
            if (self->searchModel()->pageNumber() == 1) {
                self->items().clear();
                self->reloadTableData();
            }
            self->dealError(error);
        });
}

void KestoSearchHomeVCL::getRecommendDeals()
{
    auto m = searchModel();
    if (!m) return;
    requestType_ = recommendations;
    if (auto table = tableView()) {
        // The header tells the reader that the search found nothing and stays above the
        // recommendations until the next search removes it.
        table->setTableHeaderView(noDealHeaderView_);
        table->setTableFooterView(nullptr);
    }
    if (m->pageNumber() == 1) showPageLoading(*this, true);
    auto weakSelf = weakAs<KestoSearchHomeVCL>();
    m->getRecommendDeals(
        platform::Dictionary(),
        [weakSelf](std::shared_ptr<platform::Object>) {
            auto self = weakSelf.lock();
            if (!self) return;
            showPageLoading(*self, false);
            self->resetLoadState();
            self->reloadTableData();
        },
        [weakSelf](std::shared_ptr<QKErrorDescription> error) {
            if (auto self = weakSelf.lock()) self->dealError(error);
        });
}

void KestoSearchHomeVCL::reloadTableData()
{
    auto m = searchModel();
    if (!m) return;
    // Rows changed in the model reach the table here, through a new data source built from them.
    items() = m->items();
    setDataSource(std::make_shared<KestoSearchHomeDataSource>(items()));
    // Results stay where the reader is; a first page and recommendations start at the top.
    if (auto table = tableView(); table && (m->pageNumber() <= 1 || requestType_ != searchResults))
        table->setContentOffset({0, 0}, false);
}

void KestoSearchHomeVCL::resetLoadState()
{
    // The deal list's wish strip is not shown here: the header carries the wish.
    KestoTableVCL::resetLoadState();
    auto table = tableView();
    auto m = searchModel();
    if (!table || !m) return;
    const auto& rows = m->items();
    // The closing footer belongs under a finished list only, so it is left out while more pages
    // remain or when there are no rows.
    if (m->hasNext() || rows.empty()) {
        table->setTableFooterView(nullptr);
        return;
    }
    // The first row alone decides which kind of list this is.
    if (std::dynamic_pointer_cast<KestoDealListItem>(rows.front())
        || std::dynamic_pointer_cast<KestoDealListGridItem>(rows.front()))
        table->setTableFooterView(KestoLoadMoreFinishTipView::make(
            Rect::make(0, 0, view()->bounds().size.width, kFinishFooterHeight)));
    else
        table->setTableFooterView(nullptr);
}

Rect KestoSearchHomeVCL::getLoadingRect()
{
    auto table = tableView();
    // Loading covers the list only, so the search bar stays visible above it.
    return table ? table->frame() : Rect();
}

// --- deals, the wish and the status-bar tip

std::optional<std::string> KestoSearchHomeVCL::getCID() const
{
    // This is the suggestion model's keyword and not cId_. The two differ once the reader types
    // another word, or when pageFrom 4 brought a list code of its own.
    return suggestionVCL_->suggestionModel()->keyword();
}

void KestoSearchHomeVCL::addToWishList()
{
    // Login comes first: until then the wish is neither logged nor passed on.
    if (!KestoDataModelSingleton::sharedInstance().isLoggedIn()) {
        doLoginAction();
        return;
    }
    KestoUGCSingleton::sharedInstance().paramsLog(
        Event_Wishc, Value::dictionary({{Event_Wishc_S, Value("1")}}));
    // Opened for a word of a wish list: that list is the page behind this one.
    if (wishWord_ && !wishWord_->empty()) {
        goBack(true);
        return;
    }
    auto bar = searchBar();
    // The word goes along as it stands in the field, without the trimming that searchText() does,
    // or as an empty value if there is no bar.
    KestoForwardSegue::ForwardTo(
        Value::dictionary({{"_standard_identifier", Value("KestoHeartWish@KestoHeartWishListVCL")},
            {"wishWord", bar ? Value(bar->searchTextField()->text()) : Value()}}),
        sharedAs<platform::ViewController>());
}

void KestoSearchHomeVCL::showStatusMessage()
{
    auto bar = getcustomStatusBar();
    bar->setBackgroundColor(Color::fromRGB(NeedResetUIStyleLikeIOS7() ? 0xE63B53 : 0x2A3440));
    bar->showStatusMessage("轻触此处回到顶部", true);
}

// --- the switch button and the navigator

void KestoSearchHomeVCL::resetSwitchButtonStatus()
{
    // Only the hidden flag changes here, not the alpha, so a button faded out by hideSwitchButton
    // stays invisible until it is faded in again.
    if (auto button = switchButton()) button->setHidden(requestType_ == nothingSearched);
}

void KestoSearchHomeVCL::hideSwitchButton(bool show)
{
    auto button = switchButton();
    auto table = tableView();
    if (!button) return;
    // The argument is the wanted visibility: false fades the button out, true brings it back if
    // the list allows it.
    if (!show) {
        std::weak_ptr<platform::Button> weak = button;
        platform::View::animate(barAnimationDuration, [weak] {
            if (auto b = weak.lock()) b->setAlpha(0);
        });
        return;
    }
    const bool listed = requestType_ == searchResults || requestType_ == recommendations;
    // Two rows leave the button as it is; three are enough to bring it back.
    if (!listed || !table || table->numberOfRowsInSection(0) < kSwitchButtonMinRows) return;
    view()->bringSubviewToFront(button.get());
    button->setHidden(false);
    std::weak_ptr<platform::Button> weak = button;
    platform::View::animate(barAnimationDuration, [weak] {
        if (auto b = weak.lock()) b->setAlpha(1);
    });
}

void KestoSearchHomeVCL::displayNavBar(bool show)
{
    // A call during a running animation is dropped and not queued, as is one that asks for the
    // present state.
    if (navigatorAnimatingFlag || show == navigatorShownFlag) return;
    navigatorShownFlag = show;
    navigatorAnimatingFlag = true;
    hideSwitchButton(show);
    auto bar = searchBar();
    auto table = tableView();
    auto navigator = qkNavigatorView();
    const double height = view()->bounds().size.height;
    const double barBottom = bar ? bar->frame().origin.y + bar->frame().size.height : 0;
    // The list grows before the navigator slides off and shrinks only once it is back, so no gap
    // opens between them. At a height of 568 with the bar ending at 64, it is 504 high without the
    // navigator and 460 with one of 44.
    if (!show && table) {
        Rect frame = table->frame();
        frame.size.height = height - barBottom;
        table->setFrame(frame);
    }
    view()->bringSubviewToFront(navigator.get());
    // The animation holds the page until it ends.
    auto self = sharedAs<KestoSearchHomeVCL>();
    platform::View::animate(
        barAnimationDuration,
        [navigator, show, height] {
            Rect frame = navigator->frame();
            // Hiding moves the navigator down by its own height, from 524 to 568 in that case.
            // Showing works from the page's height, so it ends at 524 wherever it started.
            frame.origin.y = show ? height - frame.size.height : frame.origin.y + frame.size.height;
            navigator->setFrame(frame);
        },
        [self, show, height, barBottom](bool) {
            navigatorAnimatingFlag = false;
            auto table = self->tableView();
            auto navigator = self->qkNavigatorView();
            if (show && table) {
                Rect frame = table->frame();
                frame.size.height = height - barBottom - navigator->frame().size.height;
                table->setFrame(frame);
            }
            // Raised in this order, the navigator ends up above the list and the switch button
            // above both.
            if (table) self->view()->bringSubviewToFront(table.get());
            self->view()->bringSubviewToFront(navigator.get());
            if (auto button = self->switchButton()) self->view()->bringSubviewToFront(button.get());
        });
}

// --- scrolling and rows

void KestoSearchHomeVCL::scrollViewDidScroll(platform::ScrollView& scrollView)
{
    // Set before the base class handles the scroll, so that its automatic loading already follows
    // the current requestType_.
    setEnableAutoLoadItems(requestType_ != nothingSearched);
    KestoDealListVCL::scrollViewDidScroll(scrollView);
    endEditing();
}

void KestoSearchHomeVCL::scrollViewDidEndDragging(platform::ScrollView& scrollView, bool willDecelerate)
{
    KestoDealListVCL::scrollViewDidEndDragging(scrollView, willDecelerate);
    // Runs after the base class, so this page's rule has the last word on whether the button is
    // hidden.
    resetSwitchButtonStatus();
}

void KestoSearchHomeVCL::scrollViewDidEndDecelerating(platform::ScrollView& scrollView)
{
    KestoDealListVCL::scrollViewDidEndDecelerating(scrollView);
    resetSwitchButtonStatus();
}

void KestoSearchHomeVCL::willDisplayCell(
    platform::TableView& tableView, platform::TableViewCell& cell, platform::IndexPath indexPath)
{
    KestoDealListVCL::willDisplayCell(tableView, cell, indexPath);
    // Rows also appear after a reload without any scrolling, so the button's state is brought up
    // to date here too.
    resetSwitchButtonStatus();
}
