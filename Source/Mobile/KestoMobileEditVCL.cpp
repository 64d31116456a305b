/*
 * Lets the user type a top-up number or pick one of up to five saved ones. Both ways end alike:
 * finishPhoneEdit or cellDidSelect posts KestoSelectRechargeHistoryCellNotification with the
 * chosen entry, and goBack leaves the screen. The rows come from the head of the saved history, so
 * deleting and clearing write the history before the table is loaded again. Two flags are shared
 * by the methods: editingText_ marks the screen's own writes to the field, and keyboardUp_ tells
 * which of two heights the table should have.
 */
#include "Source/Mobile/KestoMobileEditVCL.h"

#include <algorithm>

#include "Source/Mobile/KestoMobileRechargeModel.h"
#include "Source/Mobile/KestoMobileRechargeVCL.h"
#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Components/Keyboard/KestoHideKeyboardToolbar.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"

using namespace platform;

namespace {

// The strip kept free below the table for the back bar. The table height, its recalculation at
// layout and the bar's own frame all use it and have to agree.
constexpr double kBarHeight = 44;
// The bin icon of the clear button, from the button's left edge.
constexpr double kClearIconLeft = 27;
constexpr double kClearIconSize = 14;

} // namespace

KestoMobileRechargePhonesCell::KestoMobileRechargePhonesCell(MakeKey key, TableViewCellStyle style, std::string id)
    : KestoMenuCell(key, style, std::move(id))
{
    // Made in the content view: the menu row moves them onto its sliding part when it is
    // first laid out, so a row filled before that shows its number all the same.
    contentView()->setBackgroundColor(Color::white());
    for (auto [slot, frame] : {std::pair {&phoneLabel_, Rect {13, 0, 213, 44}},
             std::pair {&operarLabel_, Rect {bounds().size.width - 148, 0, 128, 44}}}) {
        // The second label is placed from the right edge: in a row 320 wide it starts at 172 and
        // ends at 300, 20 points short of the edge.
        auto label = Label::make(frame);
        label->setTextColor(Color::fromRGB(0x697486));
        label->setFont(Font::systemFont(18));
        contentView()->addSubview(label);
        *slot = label;
    }
}

KestoMobileRechargePhonesCell::~KestoMobileRechargePhonesCell() { NotificationCenter::defaultCenter().removeObserver(this); }

// Called from setObject and not from the constructor, where no shared_ptr owns the cell yet and
// shared_from_this cannot work. A reused cell is filled many times, so the flag keeps it to one
// registration.
void KestoMobileRechargePhonesCell::observeMenuHide()
{
    if (observing_) return;
    observing_ = true;
    auto weak = weakAs<KestoMobileRechargePhonesCell>();
    NotificationCenter::defaultCenter().addObserver(shared_from_this(), KestoMenuCellShouldHideMenuNotification,
        nullptr, [weak](const Notification&) {
            if (auto self = weak.lock()) self->resetMenuButton();
        });
}

void KestoMobileRechargePhonesCell::layoutSubviews()
{
    KestoMenuCell::layoutSubviews();
    auto host = scrollViewContentView();
    // Before the sliding part exists the labels keep the frames given in the constructor.
    if (!host) return;
    host->setBackgroundColor(Color::white());
    // Placed again from the real width, which can differ from the width the cell was made with.
    if (auto label = operarLabel()) label->setFrame(Rect {host->bounds().size.width - 148, 0, 128, 44});
}

// Fills a new or reused cell. Both texts are written in every case, so an object of another type
// clears the number left by the row before.
void KestoMobileRechargePhonesCell::setObject(std::shared_ptr<Object> object)
{
    KestoMenuCell::setObject(object);
    observeMenuHide();
    setSelectionStyle(TableViewCellSelectionStyle::None);
    const auto entry = std::dynamic_pointer_cast<KestoMobileRechargeHistoryVo>(object);
    if (auto label = phoneLabel()) label->setText(entry ? entry->rechargPhone : std::nullopt);
    if (auto label = operarLabel())
        label->setText(KestoMobileRechargeVCL::shownName(entry ? entry->rechargeNick : std::nullopt));
    resetMenuButton();
}

// Puts the delete button's look back, both when a row is filled and when the menus are told to
// hide.
void KestoMobileRechargePhonesCell::resetMenuButton()
{
    if (auto button = menuButton1()) {
        button->setBackgroundColor(Color::fromRGB(0xE63955));
        button->setTitle(std::string("删除"), ControlStateNormal);
        button->setTitleColor(Color::white(), ControlStateNormal);
    }
}

// History entries get the phone cell; other objects fall back to the base class's choice.
QKCellClass KestoMobileRechargePhonesDataSource::cellClassForObject(
    TableView& tableView, const std::shared_ptr<Object>& object)
{
    if (std::dynamic_pointer_cast<KestoMobileRechargeHistoryVo>(object))
        return QKCellClass::of<KestoMobileRechargePhonesCell>("KestoMobileRechargePhonesCell");
    return QKTableViewDataSource::cellClassForObject(tableView, object);
}

std::shared_ptr<KestoMobileEditVCL> KestoMobileEditVCL::make() { return makeShared<KestoMobileEditVCL>(); }

KestoMobileEditVCL::KestoMobileEditVCL(MakeKey key)
    : KestoTableVCL(key)
    , model_(std::make_shared<KestoMobileRechargeEditModel>())
{
}

KestoMobileEditVCL::~KestoMobileEditVCL() { NotificationCenter::defaultCenter().removeObserver(this); }

void KestoMobileEditVCL::registerClass()
{
    Storyboard::registerFactory(storyboardName, identifier, [] { return make(); });
}

// Has to run before viewDidLoad, which reads the number once to fill the field. A missing or
// differently typed "PhoneShowInfo" leaves the model's present choice in place.
void KestoMobileEditVCL::setParameters(const Value& params)
{
    KestoTableVCL::setParameters(params);
    if (auto choice = params["PhoneShowInfo"].objectAs<KestoMobileRechargeVo>()) model_->rechargeVo = choice;
}

// Builds the screen in code, from top to bottom, then fills it. The order counts: the table is set
// before the base viewDidLoad runs, the rows are built before their names are looked up, and the
// keyboard observers are in place before the field asks for the keyboard.
void KestoMobileEditVCL::viewDidLoad()
{
    const auto size = view()->bounds().size;
    // Room for the status bar where the content runs beneath it; every vertical position below
    // starts from this value.
    const double top = NeedResetUIStyleLikeIOS7() ? 20 : 0;
    const double hairline = MinimumLineHeight();
    searchBar_ = QKSearchBar::make(Rect {0, top + 44, size.width, 60});
    searchBar_->setBackgroundColor(Color::white());
    searchBar_->setDelegate(weakAs<KestoMobileEditVCL>());
    searchBar_->setHorizontalPadding(10);
    searchBar_->setVerticalPadding(10);
    if (const auto& field = searchBar_->searchTextField()) {
        // An empty margin where the search bar has its magnifier: a number is not searched.
        field->setLeftView(View::make(Rect {0, 0, 10, 40}));
        field->setLeftViewMode(TextFieldViewMode::Always);
        field->setBackgroundColor(Color::fromRGB(0xE5E5E5));
        field->layer()->setCornerRadius(5);
        field->layer()->setBorderWidth(1);
        field->layer()->setBorderColor(Color::fromRGB(0xE5E5E5));
        field->setTextColor(Color::fromRGB(0x444444));
        field->setFont(Font::systemFont(19));
        field->setKeyboardType(KeyboardType::NumberPad);
        field->setPlaceholder(std::string("请输入或选择手机号"));
        field->setInputAccessoryView(KestoHideKeyboardToolbar(
            [weak = weakAs<KestoMobileEditVCL>()] {
                if (auto self = weak.lock()) self->hideKeyboard();
            },
            KestoHideKeyboardBarStyle::DefaultTranslucent));
    }
    if (const auto& cancel = searchBar_->cancelButton()) {
        cancel->setTitleColor(Color::fromRGB(0x333333), ControlStateNormal);
        cancel->titleLabel()->setFont(Font::systemFont(19));
    }
    auto barLine = View::make(Rect {0, 60 - hairline, size.width, hairline});
    barLine->setBackgroundColor(Color::fromRGB(0xE8E8E8));
    searchBar_->addSubview(barLine);
    view()->addSubview(searchBar_);

    const double tableTop = top + 44 + 60;
    // The table takes what is left: in a view 320 by 568 with top at 20 it starts at 124 and is
    // 568 - 124 - 44 = 400 high.
    auto table = TableView::make(Rect {0, tableTop, size.width, size.height - tableTop - kBarHeight});
    table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    table->setDelegate(weakAs<TableViewDelegate>());
    table->setShowsVerticalScrollIndicator(false);
    table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    view()->addSubview(table);
    setTableView(table);
    // Remembered so that keyboardWillHide can undo the height set while the keyboard is up.
    defaultTableHeight_ = table->frame().size.height;
    KestoTableVCL::viewDidLoad();
    view()->setBackgroundColor(Color::white());
    auto strip = View::make(Rect {0, 0, size.width, top + 44});
    strip->setBackgroundColor(Color::fromRGB(0xF8F8F8));
    view()->addSubview(strip);
    auto title = Label::make(Rect {0, top, size.width, 44});
    title->setText(std::string("充值号码"));
    title->setFont(Font::systemFont(17));
    title->setTextColor(Color::fromRGB(0x333333));
    title->setTextAlignment(TextAlignment::Center);
    view()->addSubview(title);
    auto titleLine = View::make(Rect {0, top + 44 - hairline, size.width, hairline});
    titleLine->setBackgroundColor(Color::fromRGB(0xE8E8E8));
    view()->addSubview(titleLine);


    footView_ = View::make(Rect {0, 0, size.width, 80});
    clearBtn_ = Button::make(Rect {(size.width - 140) / 2, 20, 140, 36});
    clearBtn_->layer()->setBorderWidth(1);
    clearBtn_->layer()->setBorderColor(Color::fromRGB(0x697486));
    clearBtn_->layer()->setCornerRadius(4);
    clearBtn_->setTitle(std::string("清空充值记录"), ControlStateNormal);
    clearBtn_->setTitleColor(Color::fromRGB(0x697486), ControlStateNormal);
    clearBtn_->titleLabel()->setFont(Font::systemFont(14));
    // The title moves right, to start 4 points after the bin icon beside it.
    const double titleWidth = sizeWithFont("清空充值记录", clearBtn_->titleLabel()->font()).width;
    // How far the centred title must move. With a title 84 wide it would start at (140 - 84) / 2 =
    // 28; the icon and gap end at 27 + 14 + 4 = 45, so the shift is 17.
    const double shift = kClearIconLeft + kClearIconSize + 4 - (clearBtn_->frame().size.width - titleWidth) / 2;
    // The inset is doubled because a centred title moves by only half of a left inset: 34 points
    // move it by 17. A title already far enough to the right is left alone.
    if (shift > 0) clearBtn_->setTitleEdgeInsets(EdgeInsets {0, 2 * shift, 0, 0});
    // The button and the observers below hold the screen weakly, so none of them keeps it alive
    // after it has been left.
    auto weak = weakAs<KestoMobileEditVCL>();
    clearBtn_->addTarget(
        [weak](Control&) {
            if (auto self = weak.lock()) self->handleClearRechargeHIstory();
        },
        ControlEventTouchUpInside, this);
    footView_->addSubview(clearBtn_);
    // The icon is a sibling of the button in the footer, so its place is worked out from the
    // button's frame: 20 + (36 - 14) / 2 = 31 from the footer's top.
    clearImageView_ = QKImageView::make(Rect {clearBtn_->frame().origin.x + kClearIconLeft,
        clearBtn_->frame().origin.y + (clearBtn_->frame().size.height - kClearIconSize) / 2, kClearIconSize,
        kClearIconSize});
    clearImageView_->setBackgroundColor(Color::clear());
    clearImageView_->setDefaultImage(QKURLCache::sharedCache()->imageForURL("bundle://mobile_clear@2x.png"));
    footView_->addSubview(clearImageView_);
    hintLabel_ = Label::make(Rect {0, 0, size.width, 60});
    hintLabel_->setText(std::string("输入手机号码，充值记录会保存在这里"));
    hintLabel_->setFont(Font::systemFont(14));
    hintLabel_->setTextColor(Color::fromRGB(0x848484));
    hintLabel_->setTextAlignment(TextAlignment::Center);

    rebuildList();
    addBackButtonToNavigator(*this);
    if (auto bar = qkNavigatorView()) {
        // Moves the back bar to the bottom, into the strip the table leaves free.
        bar->setFrame(Rect::make(0, size.height - kBarHeight, size.width, kBarHeight));
        bar->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
        view()->bringSubviewToFront(bar.get());
    }
    footView_->setHidden(true);
    hintLabel_->setHidden(true);
    clearBtn_->setHidden(true);
    reloadTableData();
    // The list shares its entries with the rows, so a name written by the address-book search
    // lands in the row's own entry.
    KestoRechargeHistory listed;
    for (const auto& item : model_->items())
        if (auto entry = std::dynamic_pointer_cast<KestoMobileRechargeHistoryVo>(item)) listed.push_back(entry);
    auto& book = KestoMobileAddressBookManager::sharedInstance();
    // The manager is shared and has a single delegate, so the screen that set it last gets the
    // callbacks. It is set before the search because the refusal and the finish are reported from
    // within that call.
    book.delegate = weakAs<KestoMobileEditVCL>();
    book.confirmAccessOfAddressBookWithArray(listed);
    const auto& phone = model_->rechargeVo->phone;
    // Written through setFieldText, so the change is not taken for typing: a number grouped to 13
    // characters would otherwise count as complete and close the screen at once.
    if (phone && !phone->empty()) setFieldText(KestoMobileRechargeVCL::stringFormatter(phone));
    auto& center = NotificationCenter::defaultCenter();
    center.addObserver(shared_from_this(), KeyboardDidShowNotification, nullptr, [weak](const Notification&) {
        if (auto self = weak.lock()) self->keyboardDidShow();
    });
    center.addObserver(shared_from_this(), KeyboardWillHideNotification, nullptr, [weak](const Notification&) {
        if (auto self = weak.lock()) self->keyboardWillHide();
    });
    if (const auto& field = searchBar_->searchTextField()) field->becomeFirstResponder();
}

void KestoMobileEditVCL::viewDidLayoutSubviews()
{
    KestoTableVCL::viewDidLayoutSubviews();
    auto table = tableView();
    if (!table) return;
    // Worked out again from the present bounds, since the value from viewDidLoad belongs to the
    // size the view had then.
    defaultTableHeight_ = view()->bounds().size.height - table->frame().origin.y - kBarHeight;
    if (keyboardUp_)
        keyboardDidShow();
    else if (table->frame().size.height != defaultTableHeight_)
        keyboardWillHide();
}

// Shrinks or grows the table to its rows plus the footer. Three rows give 44 * 3 + 80 - 2 = 210;
// an empty list counts as one row and gives 122, room enough for the 60-point hint. Also called by
// layout and reload, to follow a changed row count.
void KestoMobileEditVCL::keyboardDidShow()
{
    auto table = tableView();
    if (!table) return;
    keyboardUp_ = true;
    const std::size_t rows = std::max<std::size_t>(model_->items().size(), 1);
    Rect frame = table->frame();
    frame.size.height = 44.0 * static_cast<double>(rows) + footView_->frame().size.height - 2;
    table->setFrame(frame);
}

void KestoMobileEditVCL::keyboardWillHide()
{
    keyboardUp_ = false;
    auto table = tableView();
    // Without a usable remembered height the table keeps the one it has.
    if (!table || defaultTableHeight_ <= 1) return;
    Rect frame = table->frame();
    frame.size.height = defaultTableHeight_;
    table->setFrame(frame);
}

void KestoMobileEditVCL::scrollViewWillBeginDragging(ScrollView& scrollView)
{
    KestoTableVCL::scrollViewWillBeginDragging(scrollView);
    hideKeyboard();
}

// Does nothing before viewDidLoad has made the search bar.
void KestoMobileEditVCL::hideKeyboard()
{
    if (const auto& field = searchBar_ ? searchBar_->searchTextField() : nullptr) field->resignFirstResponder();
}

// Takes the first five entries in history order, so a row number is also an index into the saved
// history; cellDidSelectFavorite relies on this. Names are blanked here and come only from a
// contacts search run afterwards.
void KestoMobileEditVCL::rebuildList()
{
    QKItems rows;
    for (const auto& entry : KestoMobileRechargeModel::history()) {
        if (rows.size() == 5) break;
        entry->rechargeNick = std::string();
        rows.push_back(entry);
    }
    model_->setItems(std::move(rows));
}

void KestoMobileEditVCL::reloadHistory()
{
    rebuildList();
    reloadTableData();
}

// Shows the model's present items through a new data source, so it must follow every change to
// them. Either the footer with the clear button or the hint in the header is attached, not both.
void KestoMobileEditVCL::reloadTableData()
{
    auto table = tableView();
    if (!table) return;
    setDataSource(std::make_shared<KestoMobileRechargePhonesDataSource>(model_->items()));
    const bool any = !model_->items().empty();
    table->setTableFooterView(any ? footView_ : nullptr);
    table->setTableHeaderView(any ? nullptr : hintLabel_);
    // The hidden flags are set along with the attachment, because viewDidLoad hides all three
    // views before the first load.
    footView_->setHidden(!any);
    clearBtn_->setHidden(!any);
    hintLabel_->setHidden(any);
    table->reloadData();
    // The list's height under the keyboard follows its rows.
    if (keyboardUp_) keyboardDidShow();
}

// Writes to the field on the screen's behalf. While the flag is up qkSearchBar returns at once, so
// a change reported from inside setText does not start the grouping or the completion again.
void KestoMobileEditVCL::setFieldText(const std::string& text)
{
    if (const auto& field = searchBar_->searchTextField()) {
        editingText_ = true;
        field->setText(text);
        editingText_ = false;
    }
}

// Groups a number as 3-4-4 while it is typed and finishes it at 13 characters. "1380" becomes "138
// 0", and "138 00001" becomes "138 0000 1". The length n is the one before a space is inserted, so
// an insertion cannot finish the entry in the same call.
void KestoMobileEditVCL::qkSearchBar(QKSearchBar& bar, const std::string&)
{
    if (editingText_) return;
    const auto& field = bar.searchTextField();
    if (!field) return;
    std::string text = trimWhitespaceAndNewlines(field->text());
    const std::size_t n = utf16Length(text);
    const auto cut12 = [&] {
        // Drops the character at index 12 and keeps what follows, so one digit typed after a full
        // number replaces the last one: "138 0000 00005" becomes "138 0000 0005".
        text = utf16Substring(text, 0, 12) + utf16Substring(text, 13, n - 13);
        setFieldText(text);
        finishPhoneEdit();
    };
    // Places count characters, not bytes: a pasted text may hold more than digits.
    if (const std::size_t space = text.find(' '); space != std::string::npos) {
        // Only a space after exactly three characters marks a number grouped by this method; other
        // spacings are left as typed.
        if (utf16Length(std::string_view(text).substr(0, space)) == 3 && n == 9) {
            text.insert(utf8OffsetOfUtf16(text, 8), " ");
            setFieldText(text);
        }
        if (n == 13) return finishPhoneEdit();
        if (n > 13) return cut12();
        return;
    }
    // Text without a space can be 13 long as well, such as a pasted "138-0000-0000"; it is
    // complete once the dashes are removed.
    if (n == 13) return finishPhoneEdit();
    if (n == 4) {
        text.insert(utf8OffsetOfUtf16(text, 3), " ");
        setFieldText(text);
        return;
    }
    if (n > 13) cut12();
}

// Strips the separators first and then formats, so the result does not depend on how the text was
// grouped before.
void KestoMobileEditVCL::qkSearchBarTextDidEndEditing(QKSearchBar& bar)
{
    if (const auto& field = bar.searchTextField())
        setFieldText(KestoMobileRechargeVCL::stringFormatter(
            KestoMobileRechargeVCL::reStringFormatter(trimWhitespaceAndNewlines(field->text()))));
}

// Turns a complete text into a choice. The field is tidied first and then read again, so the
// number checked is the number shown. Both a wrong length and a failed format check end at the
// tip, and the screen stays open.
void KestoMobileEditVCL::finishPhoneEdit()
{
    qkSearchBarTextDidEndEditing(*searchBar_);
    const auto& field = searchBar_->searchTextField();
    const std::string number
        = KestoMobileRechargeVCL::reStringFormatter(trimWhitespaceAndNewlines(field ? field->text() : ""));
    if (number.size() == 11) {
        // Filled in before the post, since the notification carries this object and its receivers
        // find the number in it.
        model_->vo->rechargPhone = number;
        if (KestoMobileRechargeVCL::checkPhoneFormat(number)) {
            NotificationCenter::defaultCenter().postNotificationName(KestoSelectRechargeHistoryCellNotification, model_->vo);
            goBack();
            return;
        }
    }
    showErrorTip(*this, std::string("请填写正确的号码"));
}

void KestoMobileEditVCL::qkSearchBarCancelButtonClicked(QKSearchBar*) { goBack(); }

// Pops when another screen lies beneath, else dismisses a presented screen. As the only,
// unpresented screen it stays.
void KestoMobileEditVCL::goBack()
{
    if (auto nav = navigationController(); nav && nav->viewControllers().size() > 1)
        nav->popViewControllerAnimated(false);
    else if (presentingViewController())
        dismissViewController(false);
}

void KestoMobileEditVCL::willDisplayCell(TableView& tableView, TableViewCell& cell, IndexPath indexPath)
{
    KestoTableVCL::willDisplayCell(tableView, cell, indexPath);
    // The data source makes the cells knowing only the items, so the screen becomes their delegate
    // here, when they are about to be shown.
    if (auto menu = dynamic_cast<KestoMenuCell*>(&cell)) menu->setDelegate(weakAs<KestoMobileEditVCL>());
}

// Follows a row's menu opening and closing. While it is open the table cannot scroll, and an
// overlay across the whole view catches touches first; the overlay is made once and then reused.
void KestoMobileEditVCL::cell(KestoMenuCell& cell, bool didShowMenu)
{
    cellDisplayingMenuOptions_ = std::static_pointer_cast<KestoMenuCell>(cell.shared_from_this());
    if (auto table = tableView()) table->setScrollEnabled(!didShowMenu);
    if (didShowMenu) {
        if (!overlayView_) {
            overlayView_ = KestoTouchOverlayView::make(view()->bounds());
            overlayView_->setDelegate(weakAs<KestoMobileEditVCL>());
        }
        view()->addSubview(overlayView_);
    } else if (overlayView_) {
        overlayView_->removeFromSuperview();
    }
}

// Decides who gets a touch while a menu is open. Inside the open row it is the view found there,
// so the delete button works; elsewhere the menus are told to hide and the overlay keeps the
// touch, so that tap does not also pick a row.
std::shared_ptr<View> KestoMobileEditVCL::overlayView(KestoTouchOverlayView& overlay, Point point)
{
    if (auto open = cellDisplayingMenuOptions_.lock()) {
        // Both the row's frame and the point are compared in the screen's coordinates; the point
        // is converted to the row's own only for the hit test.
        const Rect frame = open->convertRectToView(open->bounds(), view().get());
        if (frame.contains(point)) return open->hitTest(open->convertPointFromView(point, view().get()));
    }
    NotificationCenter::defaultCenter().postNotificationName(KestoMenuCellShouldHideMenuNotification, tableView());
    return std::static_pointer_cast<View>(overlay.shared_from_this());
}

// Removes the row's record from the saved history. With six records, deleting row 1 leaves five,
// and the former sixth comes into view on the rebuild.
void KestoMobileEditVCL::cellDidSelectFavorite(KestoMenuCell& cell)
{
    auto table = tableView();
    const auto index = table ? table->indexPathForCell(cell) : std::nullopt;
    if (!index) return;
    auto history = KestoMobileRechargeModel::history();
    // Checked against the history read just now, which is the list the erase works on, and not
    // against the rows.
    if (index->row < 0 || index->row >= static_cast<int>(history.size())) return;
    history.erase(history.begin() + index->row);
    KestoMobileRechargeModel::setHistory(history);
    // The menu is closed before the rows are replaced, so the overlay and the scroll lock do not
    // outlast the row they were set for.
    NotificationCenter::defaultCenter().postNotificationName(KestoMenuCellShouldHideMenuNotification, table);
    rebuildList();
    reloadTableData();
}

void KestoMobileEditVCL::cellDidSelect(KestoMenuCell& cell)
{
    auto table = tableView();
    // A cell that is no longer in the table has no index path, and its tap is dropped.
    const auto index = table ? table->indexPathForCell(cell) : std::nullopt;
    if (!index || index->row < 0 || index->row >= static_cast<int>(model_->items().size())) return;
    table->deselectRowAtIndexPath(*index, false);
    NotificationCenter::defaultCenter().postNotificationName(
        KestoSelectRechargeHistoryCellNotification, model_->items()[index->row]);
    goBack();
}

// Empties the whole saved history, including records beyond the five shown. The reload then takes
// the footer with this button away and brings the hint back.
void KestoMobileEditVCL::handleClearRechargeHIstory()
{
    if (model_->items().empty() || KestoMobileRechargeModel::history().empty()) return;
    KestoMobileRechargeModel::setHistory({});
    model_->setItems({});
    reloadTableData();
}
