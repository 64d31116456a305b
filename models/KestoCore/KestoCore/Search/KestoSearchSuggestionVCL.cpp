/*
 * Shows the history or the suggestions in one table, both drawn from the model's row list.
 * getSearchHistory() and getSearchSuggestion() let the model fill the rows, the second
 * asynchronously, and loadItems() then turns them into a new data source. With background control
 * enabled, loadItems() also decides between a white table and a dimmed one that takes taps. Picks
 * leave through the go-back block, background taps through tapBgCallBack_. Callbacks hold the
 * screen weakly.
 */
#include "models/KestoCore/KestoCore/Search/KestoSearchSuggestionVCL.h"

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoSearchSuggestionVo.h"
#include "models/KestoCore/KestoCore/Search/KestoSearchHomeBottomView.h"
#include "models/KestoCore/KestoCore/Search/KestoSearchHomeDataSource.h"
#include "models/KestoCore/KestoCore/Search/KestoSearchSuggestionModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Responder.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"

using namespace platform;

namespace {
constexpr Color dimmed = Color::make(0.2, 0.2, 0.2, 0.6);
constexpr double footerHeight = 60;
} // namespace

// Must run before the storyboard is asked for this identifier.
void KestoSearchSuggestionVCL::registerClass()
{
    Storyboard::registerFactory(KestoSearchHomeStoryboard, storyboardIdentifier,
        [] { return makeShared<KestoSearchSuggestionVCL>(); });
}

KestoSearchSuggestionVCL::KestoSearchSuggestionVCL(MakeKey key)
    : KestoTableVCL(key)
    , suggestionModel_(std::make_shared<KestoSearchSuggestionModel>())
{
    // The base gets the same model object, so both classes work on one row list.
    setModel(suggestionModel_);
}

void KestoSearchSuggestionVCL::viewDidLoad()
{
    auto table = TableView::make(view()->bounds());
    table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    table->setDelegate(weakAs<TableViewDelegate>());
    view()->addSubview(table);
    // Set before the base's viewDidLoad(), so that the base step runs with the table in place.
    setTableView(table);
    KestoTableVCL::viewDidLoad();
    // Embedded under a search bar: no status strip of its own.
    if (auto strip = view()->viewWithTag(kKestoStatusStripTag)) strip->removeFromSuperview();
    // Kept by a strong member because the table holds it only while it is the footer; it is taken
    // off and put back as the content changes.
    bottomView_
        = KestoSearchHomeBottomView::make(Rect::make(0, 0, view()->bounds().size.width, footerHeight));
    // The screen owns the footer and its button, so a strong capture in the action would keep the
    // screen alive for good.
    auto weakSelf = weakAs<KestoSearchSuggestionVCL>();
    bottomView_->clearButton()->addTarget(
        [weakSelf](Control&) {
            if (auto self = weakSelf.lock()) self->clearSearchHistory();
        },
        ControlEventTouchUpInside, this);
    // The recognizer is made only here; without the flag at load time there is none, and
    // background taps are not reported.
    if (enableControlTableViewBG_) {
        auto tap = TapGestureRecognizer::make([weakSelf](GestureRecognizer&) {
            auto self = weakSelf.lock();
            if (self && self->tapBgCallBack_) self->tapBgCallBack_();
        });
        view()->addGestureRecognizer(tap);
        tapGestureRecognizer_ = tap;
        // No rows are loaded yet, so the first colour comes from the store: a saved history starts
        // white with the recognizer off, an empty one starts dimmed.
        const Value stored = suggestionModel_->getSearchKeywords();
        paintBackground(stored.isArray() && stored.count() > 0);
        tap->setEnabled(!(stored.isArray() && stored.count() > 0));
    } else {
        // The white view behind shows through: a white table over it would fill the same
        // pixels again on every frame.
        view()->setBackgroundColor(Color::white());
        table->setBackgroundColor(Color::clear());
    }
}

void KestoSearchSuggestionVCL::paintBackground(bool hasRows)
{
    auto table = tableView();
    if (hasRows) {
        if (table) table->setBackgroundColor(Color::white());
        view()->setBackgroundColor(Color::white());
    } else {
        // The table turns clear so that the translucent grey of the view behind it, and through
        // that the owner's screen, can be seen.
        if (table) table->setBackgroundColor(Color::clear());
        view()->setBackgroundColor(dimmed);
    }
}

void KestoSearchSuggestionVCL::loadItems()
{
    setDataSource(std::make_shared<KestoSearchHomeDataSource>(suggestionModel_->items()));
    if (!enableControlTableViewBG_) return;
    const bool hasRows = !suggestionModel_->items().empty();
    paintBackground(hasRows);
    // On only while the table is empty; with rows present, taps belong to the rows.
    if (auto tap = tapGestureRecognizer()) tap->setEnabled(!hasRows);
}

void KestoSearchSuggestionVCL::getSearchHistory()
{
    auto table = tableView();
    if (table) table->setContentOffset({0, 0}, false);
    const Value stored = suggestionModel_->getSearchKeywords();
    if (stored.isArray()) {
        suggestionModel_->loadHistoryItems();
        loadItems();
        // An array can be stored and still be empty; there is then nothing to clear and the footer
        // goes too.
        if (table) table->setTableFooterView(suggestionModel_->items().empty() ? nullptr : bottomView_);
    } else {
        suggestionModel_->items().clear();
        loadItems();
        if (table) table->setTableFooterView(nullptr);
    }
}

// The text is not a parameter: the caller sets the model's keyword first. Until the reply arrives
// the old rows stay on screen, already without the footer.
void KestoSearchSuggestionVCL::getSearchSuggestion()
{
    auto table = tableView();
    if (table) {
        table->setContentOffset({0, 0}, false);
        table->setTableFooterView(nullptr);
    }
    hidePageTip(*this);
    auto weakSelf = weakAs<KestoSearchSuggestionVCL>();
    // The failure block is empty on purpose of the rows: an error changes neither them nor the
    // table.
    suggestionModel_->loadItems(
        {},
        [weakSelf](std::shared_ptr<Object>) {
            auto self = weakSelf.lock();
            // The keyword may have been set to nil while the request was out; the reply then does
            // not rebuild the table.
            if (self && self->suggestionModel_->keyword()) self->loadItems();
        },
        [](const std::shared_ptr<QKErrorDescription>&) {});
}

void KestoSearchSuggestionVCL::clearSearchHistory()
{
    // Clears the store and the model's rows together, so loadItems() below finds an empty list
    // and, with background control on, dims the table.
    suggestionModel_->saveSearchKeyword(std::nullopt);
    loadItems();
    if (auto table = tableView()) table->setTableFooterView(nullptr);
}

void KestoSearchSuggestionVCL::scrollViewDidScroll(ScrollView& scrollView)
{
    KestoTableVCL::scrollViewDidScroll(scrollView);
    // The parent's editing ends: the keyboard goes.
    endEditingIn(parentViewController() ? parentViewController()->view() : view()->superview());
    // An enabled recognizer means an empty, dimmed table, so scrolling it counts as a tap on the
    // background.
    auto tap = tapGestureRecognizer();
    if (tap && tap->isEnabled() && tapBgCallBack_) tapBgCallBack_();
}

void KestoSearchSuggestionVCL::endEditingIn(const std::shared_ptr<View>& container)
{
    // A first responder that is not a view gives null here and is left alone, as is one outside
    // the container.
    auto editing = std::dynamic_pointer_cast<View>(Responder::currentFirstResponder());
    if (editing && container && editing->isDescendantOfView(container.get())) editing->resignFirstResponder();
}

void KestoSearchSuggestionVCL::didSelectRowAtIndexPath(TableView&, IndexPath indexPath)
{
    const auto& rows = suggestionModel_->items();
    // Checked against the model's present rows, which a reply may have replaced since the table
    // was drawn.
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= rows.size()) return;
    // The reference stays valid through the save below, because saving a keyword writes the store
    // and clears the rows only for nil.
    const auto& row = rows[static_cast<std::size_t>(indexPath.row)];
    std::optional<std::string> keyword;
    if (auto history = std::dynamic_pointer_cast<KestoSearchHistoryItem>(row)) {
        if (history->isHeader) return;
        keyword = history->keyword;
    } else if (auto suggestion = std::dynamic_pointer_cast<KestoSearchSuggestionItem>(row)) {
        if (suggestion->vo) keyword = suggestion->vo->word;
        // Only a picked suggestion is saved. A history pick is not, so it keeps its place in the
        // list.
        if (keyword) suggestionModel_->saveSearchKeyword(keyword);
    }
    // A row without a word falls back to the text typed.
    if (!keyword) keyword = suggestionModel_->keyword();
    if (goBackBlock()) goBackBlock()(true, makeDictionary({{"searchKeyword", Value(keyword)}}));
}
