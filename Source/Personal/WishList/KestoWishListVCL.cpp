/*
 * Runs the screen of locally kept wishes: typing a word, listing the stored ones, searching for
 * one or deleting it. KestoWishManager holds the wishes; after an addition or a deletion
 * loadItems() reads them again and rebuilds the rows, the data source, the edit button's
 * visibility and the empty tip. Views are built once in viewDidLoad, while keyboard and
 * application events are followed just between appearing and disappearing. Callbacks hold the
 * screen weakly, so a late one does nothing once the screen is gone.
 */
#include "Source/Personal/WishList/KestoWishListVCL.h"

#include "Source/Personal/Remind/KestoPersonalRemindEditBar.h"
#include "Source/Personal/WishList/KestoWishInputBar.h"
#include "Source/Personal/WishList/KestoWishListCell.h"
#include "Source/Personal/WishList/KestoWishListDataSource.h"
#include "Source/Personal/WishList/KestoWishListItem.h"
#include "Source/Personal/WishList/KestoWishManager.h"
#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Navigator/QKNavigatorItem.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoWirelessService.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

constexpr double editBarWidth = 220;
constexpr double editBarHeight = 56;
// Also the delay after which cancelAction removes the bar, so the removal waits for the slide.
constexpr double slideDuration = 0.5;

} // namespace

// Has to run before the storyboard is asked for this identifier, as the factory makes the screen.
void KestoWishListVCL::registerClass()
{
    Storyboard::registerFactory(storyboardName, identifier, [] { return makeShared<KestoWishListVCL>(); });
}

KestoWishListVCL::KestoWishListVCL(MakeKey key)
    : KestoTableVCL(key)
{
}

KestoWishListVCL::~KestoWishListVCL()
{
    // Covers a screen destroyed without a viewWillDisappear, which otherwise removes the
    // observers.
    if (appearanceKey_) NotificationCenter::defaultCenter().removeObserver(appearanceKey_.get());
}

std::shared_ptr<KestoWishListDataSource> KestoWishListVCL::wishDataSource() const
{
    return std::dynamic_pointer_cast<KestoWishListDataSource>(dataSource());
}

void KestoWishListVCL::setParameters(const Value& params)
{
    KestoTableVCL::setParameters(params);
    // Kept until viewDidLoad puts it in the field; a word set after that is stored but not shown.
    wishWord_ = params["wishWord"].optionalString();
}

void KestoWishListVCL::buildViews()
{
    inputBar_ = KestoAddWishInputBarAndTable(*this);
    wishTextField_ = inputBar_->wishTextField();
    makeWishBtn_ = inputBar_->makeWishBtn();
    // The screen's views own these closures, so a strong pointer to the screen would form a cycle.
    auto weakSelf = weakAs<KestoWishListVCL>();
    if (auto bar = qkNavigatorView()) {
        editButton_ = KestoWishEditButton(*bar, [weakSelf] {
            if (auto self = weakSelf.lock()) self->editAction();
        });
    }
}

void KestoWishListVCL::viewDidLoad()
{
    resetStyleForIOS7(*this);
    addBackButtonToNavigator(*this);
    if (auto bar = qkNavigatorView())
        if (const auto& item = bar->navigatorItem()) item->setTitle(std::string("心愿单"));
    // The base's viewDidLoad comes after this, so that it finds the table already set.
    buildViews();
    KestoTableVCL::viewDidLoad();
    // KestoWishTable set this too; repeating it keeps the style whatever the base's viewDidLoad
    // did.
    if (auto table = tableView()) table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    auto weakSelf = weakAs<KestoWishListVCL>();
    auto tap = TapGestureRecognizer::make([weakSelf](GestureRecognizer&) {
        if (auto self = weakSelf.lock()) self->toDisappearKeyboard();
    });
    // Without this a recognized tap would cancel the touch, and rows and buttons under the finger
    // would miss it.
    tap->setCancelsTouchesInView(false);
    view()->addGestureRecognizer(tap);
    inputBar_->prefill(wishWord_, "写下你想要的商品");
    wirelessService_ = std::make_shared<KestoWirelessService>();
    loadItems();
}

void KestoWishListVCL::viewDidAppear(bool animated)
{
    KestoTableVCL::viewDidAppear(animated);
    if (auto window = view()->window()) window->setBackgroundColor(Color::white());
    // A second appearance without a disappearance keeps the first registration; registering again
    // would run each handler twice.
    if (appearanceKey_) return;
    // The number means nothing; the allocation's address is what identifies the observer.
    appearanceKey_ = std::make_shared<int>(0);
    auto weakSelf = weakAs<KestoWishListVCL>();
    KestoObserveWishScreenEvents(appearanceKey_,
        {[weakSelf](const Notification& note) {
             if (auto self = weakSelf.lock()) self->keyboardWillShow(note);
         },
            [weakSelf](const Notification& note) {
                if (auto self = weakSelf.lock()) self->keyboardWillHide(note);
            },
            [weakSelf] {
                auto self = weakSelf.lock();
                if (!self) return;
                // Set before the keyboard is closed, because keyboardWillHide reads it to resize
                // at once instead of animating.
                self->toBackground_ = true;
                self->toDisappearKeyboard();
            },
            [weakSelf] {
                if (auto self = weakSelf.lock()) self->toBackground_ = false;
            }});
}

void KestoWishListVCL::viewWillDisappear(bool animated)
{
    KestoTableVCL::viewWillDisappear(animated);
    if (!appearanceKey_) return;
    NotificationCenter::defaultCenter().removeObserver(appearanceKey_.get());
    // Cleared so that the next viewDidAppear registers again.
    appearanceKey_.reset();
}

void KestoWishListVCL::loadItems()
{
    // Any old tip goes first; getWishListFinish shows it again if the list is still empty.
    hidePageTip(*this);
    getWishListFinish();
}

void KestoWishListVCL::getWishListFinish()
{
    const auto& list = KestoWishManager::sharedInstance().getWishList();
    // With no wishes there is nothing to edit. The button is missing altogether when the screen
    // has no navigator.
    if (editButton_) editButton_->setHidden(list.empty());
    QKItems items;
    for (const auto& wish : list) {
        auto row = std::make_shared<KestoWishListItem>();
        row->wishVo = wish;
        items.push_back(row);
    }
    if (const auto& listModel = model()) listModel->setItems(items);
    // Each load makes a new data source, so one fetched earlier through wishDataSource() should
    // not be kept across loads.
    setDataSource(std::make_shared<KestoWishListDataSource>(items));
    if (list.empty()) showPageTip(*this, std::nullopt, std::nullopt, 5);
}

bool KestoWishListVCL::textFieldShouldChangeCharactersInRange(
    TextField& field, Range, std::string_view replacement)
{
    return KestoWishInputBar::allowsChange(field, replacement);
}

void KestoWishListVCL::editingChanged()
{
    // Spaces count as text here: the button is off for an empty field alone.
    makeWishBtn_->setEnabled(!wishTextField_->text().empty());
}

void KestoWishListVCL::makeWishBtnClicked()
{
    toDisappearKeyboard();
    // Read after the keyboard is closed, which ends any composing by an input method.
    const std::string word = wishTextField_->text();
    if (word.empty()) return;
    // The field's limit looks at the length before a change, so a paste at 9 units can leave more
    // than 10. Length is in UTF-16 units: ten common Chinese characters make 10, six emoji of two
    // units each make 12 and are refused.
    if (utf16Length(word) > maxWordLength) {
        showTextTip(*this, std::string("心愿词不可以超过10个字哦"));
        return;
    }
    KestoUGCSingleton::sharedInstance().paramsLog(
        Event_Wish_Success, Value::dictionary({{Event_Wish_Success_W, Value(word)}}));
    auto wish = std::make_shared<KestoWishVo>();
    wish->wishWord = word;
    wish->displayWord = word;
    wish->createDate = Date::now();
    // True means the word was already there, not that it was added. The field keeps its text in
    // that case.
    if (KestoWishManager::sharedInstance().addWish(wish)) {
        showTextTip(*this, std::string("该心愿已存在，不用重复许愿哦"));
        return;
    }
    toDisappearKeyboard();
    wishTextField_->setText(std::string());
    // Clearing the text from code is no edit by the user and sends no editing-changed event, so
    // the button is switched off by hand.
    makeWishBtn_->setEnabled(false);
    // The list is refreshed before the upload starts and so doesn't depend on the network.
    loadItems();
    // Reported for the service's statistics; the outcome changes nothing here.
    wirelessService_->uploadWishWord(
        makeDictionary({{"wishWord", Value(word)}}), [](const Value&) {},
        [](const QKErrorDescriptionPtr&) {});
}

void KestoWishListVCL::cellDidSelect(KestoMenuCell& cell)
{
    auto table = tableView();
    if (table)
        if (auto path = table->indexPathForCell(cell)) table->deselectRowAtIndexPath(*path, true);
    toDisappearKeyboard();
    auto row = std::dynamic_pointer_cast<KestoWishListItem>(cell.item());
    if (!row || !row->wishVo) return;
    // The search gets wishWord, while the row shows displayWord; a wish without a word searches
    // for an empty keyword.
    KestoForwardSegue::ForwardTo(
        Value::dictionary({{QKVForwardSegueIdentifierKey, Value("KestoSearchHomeVCL@KestoSearchHomeVCLID")},
            {"keyword", Value(row->wishVo->wishWord.value_or(""))}, {"pageFrom", Value(21)}}),
        sharedAs<ViewController>());
}

// Deletes the wish, whatever the name suggests. The cell's index path is looked up first, while
// table and rows still agree; then the stored wish goes, then the row, and loadItems() brings the
// edit button and the empty tip up to date.
void KestoWishListVCL::cellDidSelectFavorite(KestoMenuCell& cell)
{
    auto table = tableView();
    auto source = wishDataSource();
    if (!table || !source) return;
    auto path = table->indexPathForCell(cell);
    if (!path) return;
    const auto& rows = source->items();
    const auto at = static_cast<std::size_t>(path->row);
    // A negative row turns into a huge unsigned index and fails the same bounds test as one past
    // the end. The copied pointer keeps the item alive after the data source erases it.
    auto row = at < rows.size() ? std::dynamic_pointer_cast<KestoWishListItem>(rows[at]) : nullptr;
    if (!row) return;
    KestoWishManager::sharedInstance().deleteWish(row->wishVo);
    source->didDeleteWishListItem(*row, *table);
    loadItems();
}

void KestoWishListVCL::cell(KestoMenuCell&, bool didShowMenu)
{
    // The table can't scroll while a row's menu is open, which keeps that row in place.
    if (auto table = tableView()) table->setScrollEnabled(!didShowMenu);
}

void KestoWishListVCL::willDisplayCell(TableView& tableView, TableViewCell& cell, IndexPath indexPath)
{
    KestoTableVCL::willDisplayCell(tableView, cell, indexPath);
    // Done at each display, so new and reused cells alike report their taps and menu to this
    // screen.
    if (auto row = dynamic_cast<KestoMenuCell*>(&cell)) row->setDelegate(weakAs<KestoMenuCellDelegate>());
}

void KestoWishListVCL::scrollViewDidScroll(ScrollView& scrollView)
{
    KestoTableVCL::scrollViewDidScroll(scrollView);
    // Scrolling drops the selected look of the rows in view.
    if (auto table = tableView())
        for (const auto& visible : table->visibleCells())
            visible->setSelected(false);
}

void KestoWishListVCL::didClickScreenTipView(View&, View&)
{
    // A tap on the tip closes the keyboard, as a tap elsewhere on the screen does.
    toDisappearKeyboard();
}

Rect KestoWishListVCL::getLoadingRect()
{
    auto table = tableView();
    // Loading is shown over the table alone, which leaves the input bar uncovered; without a table
    // the area is empty.
    return table ? table->frame() : Rect {};
}

// --- the edit bar: it offers the choice of all, but no row can be ticked yet

void KestoWishListVCL::editAction()
{
    // A bar is made just when none is left. It starts hidden and transparent beyond the right
    // edge: on a 320 wide view it slides from x 320 to x 100.
    if (!editBar()) {
        const double width = view()->bounds().size.width;
        auto bar = KestoPersonalRemindEditBar::make(Rect {width, 20, editBarWidth, editBarHeight});
        bar->setBackgroundColor(Color::fromRGB(0xF9F9F9));
        bar->setHidden(true);
        bar->setAlpha(0);
        auto weakSelf = weakAs<KestoWishListVCL>();
        bar->setActions(
            [weakSelf](Button& sender) {
                if (auto self = weakSelf.lock()) self->allAction(sender);
            },
            [weakSelf] {
                if (auto self = weakSelf.lock()) self->deleteAction();
            },
            [weakSelf] {
                if (auto self = weakSelf.lock()) self->cancelAction();
            },
            this);
        view()->addSubview(bar);
        // Held weakly: the view owns the bar, so editBar() turns null once it is removed and
        // released.
        editBar_ = bar;
        View::animate(slideDuration, [&] {
            bar->setFrame(Rect {width - editBarWidth, 20, editBarWidth, editBarHeight});
            bar->setAlpha(1);
        });
    }
    if (auto bar = editBar()) bar->setHidden(false);
}

void KestoWishListVCL::allAction(Button& sender)
{
    auto bar = editBar();
    // The button's title is the state. "全选" becomes "全不选" and the delete title turns red; the next
    // tap reverses both.
    const bool all = sender.currentTitle() == std::optional<std::string>("全选");
    sender.setTitle(std::string(all ? "全不选" : "全选"), ControlStateNormal);
    if (auto remove = bar ? bar->deleteButton() : nullptr)
        remove->setTitleColor(Color::fromRGB(all ? 0xE63955 : 0x848484), ControlStateNormal);
    if (bar) {
        // The two titles differ in length, so the bar is laid out at once instead of on the next
        // pass.
        bar->setNeedsLayout();
        bar->layoutIfNeeded();
    }
}

void KestoWishListVCL::cancelAction()
{
    auto bar = editBar();
    if (!bar) return;
    const double width = view()->bounds().size.width;
    View::animate(slideDuration, [&] {
        // Leaves upward: y goes from 20 to -56, its own height above the view's top.
        bar->setFrame(Rect {width - editBarWidth, -editBarHeight, editBarWidth, editBarHeight});
        bar->setAlpha(0);
    });
    auto weakView = std::weak_ptr<View>(view());
    // Captures the host view, not the screen, and weakly, so the delayed removal keeps neither
    // alive.
    RunLoop::main().postDelayed(slideDuration, [weakView] {
        if (auto host = weakView.lock()) KestoPersonalRemindEditBar::removeAll(*host);
    });
}

// --- keyboard

void KestoWishListVCL::keyboardWillShow(const Notification& note)
{
    auto weakSelf = weakAs<KestoWishListVCL>();
    KestoFollowKeyboardShow(*view(), note, {}, [weakSelf](bool) {
        auto self = weakSelf.lock();
        // With no wishes the tip is shown again once the resize has ended, so it is placed in the
        // shortened view; the navigator is then raised above it.
        if (!self || !KestoWishManager::sharedInstance().getWishList().empty()) return;
        showPageTip(*self, std::nullopt, std::nullopt, 5);
        if (auto navigator = self->qkNavigatorView()) self->view()->bringSubviewToFront(navigator.get());
    });
}

void KestoWishListVCL::keyboardWillHide(const Notification& note)
{
    auto weakSelf = weakAs<KestoWishListVCL>();
    // toBackground_ makes the resize instant when the application is leaving the foreground.
    KestoFollowKeyboardHide(*view(), note, toBackground_, {}, [weakSelf](bool) {
        auto self = weakSelf.lock();
        if (!self || !KestoWishManager::sharedInstance().getWishList().empty()) return;
        showPageTip(*self, std::nullopt, std::nullopt, 5);
    });
}

void KestoWishListVCL::toDisappearKeyboard()
{
    // Does nothing without a focused field, so callers needn't check first.
    if (wishTextField_ && wishTextField_->isFirstResponder()) wishTextField_->resignFirstResponder();
}

std::shared_ptr<ViewController> KestoWishListVCL::goBack(bool animated)
{
    // Closed before leaving, while the observers are still registered, so the view gets its height
    // back.
    toDisappearKeyboard();
    return KestoTableVCL::goBack(animated);
}
