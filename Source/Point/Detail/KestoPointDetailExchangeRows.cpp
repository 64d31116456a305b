/*
 * Builds the table rows of the gift exchange page and maps each kind of item to the cell that
 * shows it. The gift row works in two stages: setObject takes the values, measures them and picks
 * the first one in stock, then layoutSubviews and showValuesIn make the buttons for the lines near
 * the visible part. The choice lives in the row as an index and goes out by notification, both at
 * filling and at a tap. The memo row sends data the other way, writing typed text into the deal
 * record it shares with its item. Row heights are computed statically from the item, before a cell
 * exists, so the static sums and the layout code must agree.
 */
#include "Source/Point/Detail/KestoPointDetailExchangeRows.h"

#include <algorithm>
#include <cmath>

#include "Source/Point/Detail/KestoPointDetailCells.h"
#include "Source/Point/Detail/KestoPointDetailItems.h"
#include "Source/Point/KestoPointViews.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailExchangeDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoAddressManageService.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoPointService.h"
#include "models/KestoCore/KestoCore/Payment/Model/KestoPaymentCreateOrderItems.h"
#include "models/KestoCore/KestoCore/Payment/View/OrderReceiverTitleBGView.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Window.h"

using namespace platform;
using KestoPointViews::bundlePicture;
using KestoPointViews::label;

namespace {

// Button positions count from here in the content's coordinates: the heading label ends at 144 +
// 20 = 164, and the first line of buttons starts 4 below it.
constexpr double kButtonTop = 168;
constexpr double kOneLineWidth = 280;
constexpr double kValueHeight = 24;

// The values of the gift's property: the dictionaries of "items", none when it is no array.
ArrayPtr propertyValues(const std::shared_ptr<Object>& object)
{
    auto item = std::dynamic_pointer_cast<KestoPointDetailDealExchangeItem>(object);
    if (!item || !item->dealVo || !item->dealVo->dealProperty) return nullptr;
    return item->dealVo->dealProperty->objectForKey("items").arrayPtr();
}

// A value that is no dictionary, or has no name, gives an empty string, so it still takes a place
// and gets a button without a title.
std::string valueName(const Value& value)
{
    const Value name = value.isDictionary() ? value["name"] : Value();
    return name.isNilOrNull() ? std::string() : name.stringValue();
}

std::string firstName(const ArrayPtr& values)
{
    return values && !values->empty() ? valueName(values->firstObject()) : std::string();
}

// Height of every button when there is one value per line. Only the first name is measured,
// wrapped at 280 wide; the result is rounded down and never goes under 24, so a name 36.7 high
// gives 36 and a short one gives 24.
double oneLineHeight(const ArrayPtr& values)
{
    const Size size = sizeWithFont(firstName(values), Font::systemFont(15), Size {kOneLineWidth, kUnbounded});
    return std::max(kValueHeight, std::floor(size.height));
}

// Leaves the border alone: a button that was in stock and is then tapped keeps the border
// lookInStock gave it, while one made as chosen has none from here.
void lookChosen(Button& button)
{
    button.setBackgroundColor(Color::fromRGB(0xE84A6A));
    button.setTitleColor(Color::white(), ControlStateNormal);
}

void lookInStock(Button& button)
{
    button.setBackgroundColor(Color::fromRGB(0xECECEC));
    button.setTitleColor(Color::fromRGB(0x717171), ControlStateNormal);
    button.layer()->setBorderWidth(1);
    button.layer()->setBorderColor(Color::fromRGB(0xD9D9D9));
}

// Switching off interaction is what keeps a sold out value from being chosen by a tap. Nothing
// here switches it on again; the button goes away with its values view at the next full filling.
void lookSoldOut(Button& button)
{
    button.setBackgroundColor(Color::fromRGB(0xF7F7F7));
    button.setTitleColor(Color::fromRGB(0xD5D5D5), ControlStateNormal);
    button.layer()->setBorderWidth(1);
    button.layer()->setBorderColor(Color::fromRGB(0xF0F0F0));
    button.setUserInteractionEnabled(false);
}

void announce(int index)
{
    NotificationCenter::defaultCenter().postNotificationName(SelectedDealPropertyChangedNotification, nullptr,
        Value::dictionary({{"propertyIndex", Value(index)}}));
}

} // namespace

KestoPointDetailExchangeModel::KestoPointDetailExchangeModel()
    : pointService(KestoPointService::make())
    , addressManageService(KestoAddressManageService::make())
{
}

// --- gift row

KestoPointDetailDealExchangeCell::KestoPointDetailDealExchangeCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    // The row keeps only weak pointers to its views, and the view tree owns them, which is why
    // each use locks and tests first. The content's starting height of 167 is that of a row
    // without values: 31 + 136.
    setSelectionStyle(TableViewCellSelectionStyle::None);
    auto content = View::make(Rect::make(0, 0, 320, 167));
    content->setBackgroundColor(Color::white());
    contentView()->addSubview(content);
    myContent_ = content;
    auto picture = QKImageView::make(Rect::make(20, 15, 90, 90));
    picture->setClipsToBounds(true);
    content->addSubview(picture);
    dealImageView_ = picture;
    auto title = label(*content, Rect::make(125, 15, 170, 21), 17, Color::fromRGB(0x333333));
    title->setNumberOfLines(0);
    title->setLineBreakMode(LineBreakMode::TruncateTail);
    title_ = title;
    auto warning = label(*content, Rect::make(20, 108, 280, 34), 11, Color::fromRGB(0xE63955));
    warning->setNumberOfLines(2);
    warning_ = warning;
    propertyName_ = label(*content, Rect::make(20, 144, 280, 20), 15, Color::fromRGB(0x666666));
}

// The limits are the button widths setObject uses, and each arrangement fits the 280 of a full
// line: three of 86 with two gaps of 10 make 278, two of 135 with one gap make 280. A first name
// 90 wide thus gives mode 1. The later names have no say.
int KestoPointDetailDealExchangeCell::configArrangeMode(const std::shared_ptr<Object>& item)
{
    const double width = sizeWithFont(firstName(propertyValues(item)), Font::systemFont(15)).width;
    if (width <= 86) return 2;
    if (width <= 135) return 1;
    return 0;
}

// Height of the value lines with their gaps, plus 31 that remain even without values. Seven values
// in mode 2 need 7 / 3 = 2 full lines and one more for the remainder, so (24 + 10) * 3 + 31 = 133.
// The perLine and height rules are repeated in setObject and must change together with it.
double KestoPointDetailDealExchangeCell::calPropertyAreaHeight(const std::shared_ptr<Object>& item)
{
    const ArrayPtr values = propertyValues(item);
    const std::size_t count = values ? values->count() : 0;
    if (count == 0) return 31;
    const int mode = configArrangeMode(item);
    const std::size_t perLine = mode == 2 ? 3 : mode == 1 ? 2 : 1;
    const double height = mode == 0 ? oneLineHeight(values) : kValueHeight;
    const std::size_t lines = count / perLine + (count % perLine ? 1 : 0);
    return (height + 10) * static_cast<double>(lines) + 31;
}

// The 136 covers the part above the property area. layoutSubviews adds the same number when it
// sizes the content, so both must change together or the content no longer fills its row.
double KestoPointDetailDealExchangeCell::tableView(TableView&, const std::shared_ptr<Object>& object)
{
    return calPropertyAreaHeight(object) + 136;
}

void KestoPointDetailDealExchangeCell::setObject(std::shared_ptr<Object> object)
{
    // The base call comes first because everything below reads the item back from item_.
    QKTableViewCell::setObject(std::move(object));
    auto item = std::dynamic_pointer_cast<KestoPointDetailDealExchangeItem>(item_);
    auto content = myContent();
    if (!item || !item->dealVo || !content) return;
    const auto& deal = *item->dealVo;
    if (auto l = title()) l->setText(deal.title);
    if (auto picture = dealImageView_.lock()) {
        picture->setDefaultImage(bundlePicture("bundle://common_list_default@2x.png"));
        picture->setUrlPath(deal.bigImgUrl);
    }
    // Heading used when the property is absent or has no non-empty string under "props".
    std::string props = "类型";
    if (deal.dealProperty) {
        const Value named = deal.dealProperty->objectForKey("props");
        if (named.isString() && !named.stringValue().empty()) props = named.stringValue();
    }
    if (auto l = propertyName()) l->setText(props);
    if (auto l = warning())
        l->setText(stringWithFormat(
            "提示：兑换礼品后您将减少%d积分，一旦兑换成功，积分将不退还！请确定喜欢此礼品再兑换",
            deal.needScore));

    // The same values again (a reload of the table): the buttons made stand as they were,
    // only the choice goes back to the first value in stock, as if they were made anew.
    const ArrayPtr given = propertyValues(item_);
    // Reuse needs the same array, a values view still alive and one place in buttons_ per value;
    // otherwise the indices in chosen_ and firstInStock_ could not be relied on. Stock is not read
    // again on this path: firstInStock_ stays as the last full filling found it.
    if (given && given == propertyArray_ && values_.lock() && buttons_.size() == given->count()) {
        if (chosen_ != firstInStock_)
            if (auto previous = buttonAt(chosen_)) lookInStock(*previous);
        chosen_ = firstInStock_;
        if (auto first = buttonAt(chosen_)) {
            // Takes off the border left by lookInStock, since lookChosen does not touch it and a
            // button made as chosen has none.
            first->layer()->setBorderWidth(0);
            lookChosen(*first);
        }
        setBackgroundColor(Color::white());
        if (chosen_ >= 0) announce(chosen_);
        setNeedsLayout();
        return;
    }
    // The values' buttons lie on a view of their own, given up whole at every filling:
    // taken off one by one, many of them took time growing with the square of their number.
    if (auto old = values_.lock()) old->removeFromSuperview();
    auto values = View::make(content->bounds());
    values->setBackgroundColor(Color::clear());
    content->addSubview(values);
    values_ = values;
    propertyArray_ = given;
    // Number per line and button size are fixed once per filling, from the first name, and
    // makeButton and showValuesIn place everything by them.
    const int mode = configArrangeMode(item_);
    propertiesOneLine_ = mode == 2 ? 3 : mode == 1 ? 2 : 1;
    valueSize_ = Size {mode == 2 ? 86 : mode == 1 ? 135 : kOneLineWidth,
        mode == 0 ? oneLineHeight(propertyArray_) : kValueHeight};
    const std::size_t count = propertyArray_ ? propertyArray_->count() : 0;
    buttons_.assign(count, {});
    // -1 stands for no choice and remains when there are no values or all are sold out; then
    // nothing is announced and buttonAt gives null.
    chosen_ = firstInStock_ = -1;
    for (std::size_t i = 0; i < count; ++i)
        if (!soldOutAt(i)) {
            chosen_ = firstInStock_ = static_cast<int>(i);
            break;
        }
    // The buttons themselves are made as the row comes into sight (layoutSubviews,
    // showValuesIn): a property of 100,000 values makes only those a person scrolls to.
    setBackgroundColor(Color::white());
    // At this point no button exists yet, so selectedProperty can still be null while listeners
    // already get the index.
    if (chosen_ >= 0) announce(chosen_);
    setNeedsLayout();
}

// Only a dictionary with a true "oos" counts as sold out; any other value can be chosen. The index
// must lie within the array, as nothing is checked here.
bool KestoPointDetailDealExchangeCell::soldOutAt(std::size_t i) const
{
    const Value value = propertyArray_ ? propertyArray_->objectAtIndex(i) : Value();
    return value.isDictionary() && value["oos"].boolValue();
}

// Null has three causes: an index out of range (such as -1), a button not made yet, or one already
// gone with its view. Callers may skip restyling in that case, because makeButton picks the look
// from chosen_ when the button is made.
std::shared_ptr<Button> KestoPointDetailDealExchangeCell::buttonAt(int i) const
{
    return i >= 0 && static_cast<std::size_t>(i) < buttons_.size() ? buttons_[static_cast<std::size_t>(i)].lock()
                                                                   : nullptr;
}

std::shared_ptr<Button> KestoPointDetailDealExchangeCell::selectedProperty() const
{
    return buttonAt(chosen_);
}

void KestoPointDetailDealExchangeCell::makeButton(std::size_t i)
{
    auto values = values_.lock();
    if (!values || i >= buttons_.size() || buttons_[i].lock()) return;
    const auto perLine = static_cast<std::size_t>(propertiesOneLine_);
    const double column = static_cast<double>(i % perLine);
    const double line = static_cast<double>(i / perLine);
    auto button = Button::make(Rect::make(20 + (valueSize_.width + 10) * column,
        kButtonTop + (valueSize_.height + 10) * line, valueSize_.width, valueSize_.height));
    if (auto l = button->titleLabel()) {
        l->setFont(Font::systemFont(15));
        l->setLineBreakMode(LineBreakMode::WordWrap);
        l->setNumberOfLines(0);
    }
    button->setTag(static_cast<int>(i));
    button->addTarget(
        [this](Control& sender) { // the button lives inside the row, so the row outlives its taps
            if (auto* b = dynamic_cast<Button*>(&sender)) propertyButtonClicked(*b);
        },
        ControlEventTouchUpInside, this);
    if (soldOutAt(i))
        lookSoldOut(*button);
    else if (static_cast<int>(i) == chosen_)
        lookChosen(*button);
    else
        lookInStock(*button);
    // The title last: a button lays its title out anew at every change of its look.
    button->setTitle(valueName(propertyArray_->objectAtIndex(i)), ControlStateNormal);
    values->addSubview(button);
    buttons_[i] = button;
}

// Turns the visible stretch into a range of button lines, the last one excluded. With 480 shown
// from y = 0 on a 480 high screen and a pitch of 34, top is -648 and bottom 792, so first is 0 and
// last is 23 + 1 = 24, or the number of lines if that is less. Buttons made earlier stay when they
// scroll out of reach.
void KestoPointDetailDealExchangeCell::showValuesIn(Rect visible)
{
    if (buttons_.empty() || visible.size.height <= 0) return;
    // A screen more on either side, so a scroll finds the next values made.
    const double reach = std::max(visible.size.height, screenBounds().size.height);
    const double top = visible.origin.y - reach - kButtonTop;
    const double bottom = visible.maxY() + reach - kButtonTop;
    const double pitch = valueSize_.height + 10;
    const auto perLine = static_cast<std::size_t>(propertiesOneLine_);
    const std::size_t lines = (buttons_.size() + perLine - 1) / perLine;
    // Must come before the cast below: a negative quotient cannot be turned into an unsigned line
    // number. The start is held at 0 for the same reason.
    if (bottom < 0) return;
    const auto first = static_cast<std::size_t>(std::max(0.0, std::floor(top / pitch)));
    const auto last = std::min(lines, static_cast<std::size_t>(std::floor(bottom / pitch)) + 1);
    for (std::size_t line = first; line < last; ++line)
        for (std::size_t i = line * perLine; i < std::min(buttons_.size(), (line + 1) * perLine); ++i)
            makeButton(i);
}

// The result is in the row's own coordinates, as showValuesIn expects. The nearest enclosing
// scroll view wins, so a list nested in another one is measured by the inner one.
Rect KestoPointDetailDealExchangeCell::visibleRect() const
{
    // What the enclosing list shows of the row, else what the window does, else a screenful.
    for (const View* up = superviewPointer(); up; up = up->superviewPointer())
        if (auto* scroll = dynamic_cast<const ScrollView*>(up)) return convertRectFromView(scroll->bounds(), scroll);
    if (window()) return convertRectFromView(window()->bounds(), nullptr);
    return Rect::make(0, 0, bounds().size.width, screenBounds().size.height);
}

void KestoPointDetailDealExchangeCell::propertyButtonClicked(Button& button)
{
    // Without this return a tap on the chosen button would paint it as chosen and then, as its own
    // predecessor, as merely in stock.
    if (button.tag() == chosen_) return;
    lookChosen(button);
    // selectedProperty still reads the old chosen_ here, so the index may only change after this
    // line. With nothing chosen before, there is no button to restore.
    if (auto previous = selectedProperty()) lookInStock(*previous);
    // A button's tag is its place among the values.
    chosen_ = button.tag();
    announce(button.tag());
}

// Runs after each filling through setNeedsLayout and is where the first buttons get made. The
// height is worked out again from item_, to match what the table was told for this row.
void KestoPointDetailDealExchangeCell::layoutSubviews()
{
    QKTableViewCell::layoutSubviews();
    auto content = myContent();
    if (!content) return;
    Rect frame = content->frame();
    frame.size.width = bounds().size.width;
    content->setFrame(frame);
    content->layoutSubviews();
    frame.size.height = calPropertyAreaHeight(item_) + 136;
    content->setFrame(frame);
    // The values view was made with the content's bounds at filling time, before the height for
    // these values was set, so it is stretched to the final size here.
    if (auto values = values_.lock()) values->setFrame(content->bounds());
    showValuesIn(visibleRect());
    if (auto l = title()) {
        const Size fit = sizeWithFont(l->text().value_or(""), Font::systemFont(17), Size {170, kUnbounded},
            LineBreakMode::TruncateTail);
        Rect t = l->frame();
        // The title grows with its text, wrapped at 170 wide, and keeps at least the 21 of one
        // line.
        t.size.height = std::max(21.0, fit.height);
        l->setFrame(t);
    }
}

// --- memo row

KestoPointExchangeMemoCell::KestoPointExchangeMemoCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    setSelectionStyle(TableViewCellSelectionStyle::None);
    customContent_ = View::make(Rect::make(0, 0, 320, 80));
    customContent_->setBackgroundColor(Color::white());
    contentView()->addSubview(customContent_);
    memoTitle_ = label(*customContent_, Rect::make(20, 8, 200, 20), 15, Color::fromRGB(0x333333));
    auto field = TextField::make(Rect::make(20, 34, 280, 34));
    field->setFont(Font::systemFont(14));
    field->layer()->setBorderWidth(1);
    field->layer()->setBorderColor(Color::fromRGB(0xE1E1E1));
    auto bar = Toolbar::make(Rect::make(0, 0, 320, 44));
    bar->setBackgroundColor(Color::make(0, 0, 0, 0.7));
    bar->setTintColor(Color::white());
    // The field owns the toolbar, which owns this button and its action; a strong pointer in the
    // action would close a circle and keep the field alive for good.
    std::weak_ptr<TextField> weakField = field;
    auto done = BarButtonItem::make(std::string("隐藏键盘"), [weakField] {
        if (auto f = weakField.lock()) f->resignFirstResponder();
    });
    done->style = BarButtonItemStyle::Done;
    bar->setItems({BarButtonItem::makeWithSystemItem(BarButtonSystemItem::FlexibleSpace), done});
    field->setInputAccessoryView(bar);
    customContent_->addSubview(field);
    memoContent_ = field;
    // The handler holds a bare this, so the destructor must take it off the center. The shared int
    // serves only as an identity for that: its address is the key, its value is not used.
    NotificationCenter::defaultCenter().addObserver(
        observerKey_, TextFieldTextDidChangeNotification, nullptr, [this](const Notification& note) {
            auto mine = memoContent_.lock();
            // The subscription names no sender, so changes in other text fields arrive too and are
            // dropped here. Both sides are compared as Object pointers, because the address of a
            // base part may differ from that of the whole object.
            if (!mine || note.object.get() != static_cast<Object*>(mine.get())) return;
            auto item = std::dynamic_pointer_cast<KestoPointExchangeMemoItem>(item_);
            // Each change is written straight into the record, so whoever holds the same dealVo
            // sees the text without asking the row.
            if (item && item->dealVo) item->dealVo->memoContent = mine->text();
        });
}

KestoPointExchangeMemoCell::~KestoPointExchangeMemoCell()
{
    NotificationCenter::defaultCenter().removeObserver(observerKey_.get());
}

void KestoPointExchangeMemoCell::setObject(std::shared_ptr<Object> object)
{
    QKTableViewCell::setObject(std::move(object));
    auto item = std::dynamic_pointer_cast<KestoPointExchangeMemoItem>(item_);
    if (!item || !item->dealVo) return;
    const auto& deal = *item->dealVo;
    // True only when the memo is required and a placeholder was given, which is also what makes
    // the dereference of memoPlaceholder below valid.
    const bool must = deal.mustMemo && deal.memoPlaceholder;
    if (auto l = memoTitle()) l->setText(std::string(must ? "备注(必填)" : "备注"));
    if (auto f = memoContent())
        f->setPlaceholder(must ? *deal.memoPlaceholder : std::string("若对宝贝有特殊要求，请填写在这里"));
    setBackgroundColor(Color::white());
}

// --- address rows

void KestoPointDealExchangeAddressCell::layoutSubviews()
{
    KestoPaymentCreateOrderReceiverCell::layoutSubviews();
    // Set after the base layout, so this colour has the last word at every pass even if the base
    // sets one of its own.
    setBackgroundColor(Color::fromRGB(0xF6F6F6));
}

KestoPointDealExchangeAddressTitleCell::KestoPointDealExchangeAddressTitleCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoPaymentCreateOrderReceiverTitleCell(key, style, std::move(reuseIdentifier))
{
    setBackgroundView(OrderReceiverTitleBGView::make(bounds()));
}

void KestoPointDealExchangeAddressTitleCell::layoutSubviews()
{
    KestoPaymentCreateOrderReceiverTitleCell::layoutSubviews();
    setBackgroundColor(Color::fromRGB(0xF9F9F9));
}

KestoPointDealExchangeSeperatorCell::KestoPointDealExchangeSeperatorCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    setSelectionStyle(TableViewCellSelectionStyle::None);
    setBackgroundColor(Color::fromRGB(0xF6F6F6));
}

// --- data source

template <class Item> static bool is(const std::shared_ptr<Object>& object)
{
    return std::dynamic_pointer_cast<Item>(object) != nullptr;
}

// The first match wins, so an item type derived from another one listed here must be tested before
// its base. Receiver and receiver title items from the payment model get this page's own
// subclasses; the set, error and bottom items use the payment cells unchanged. Whatever matches
// nothing, null included, goes to the base class.
QKCellClass KestoPointDetailExchangeDataSource::cellClassForObject(
    TableView& tableView, const std::shared_ptr<Object>& object)
{
    if (is<KestoPointDetailDealExchangeItem>(object))
        return QKCellClass::of<KestoPointDetailDealExchangeCell>("KestoPointDetailDealExchangeCell");
    if (is<KestoPointDetailDisclaimerItem>(object))
        return QKCellClass::of<KestoPointDetailDisclaimerCell>("KestoPointDetailDisclaimerCell");
    if (is<KestoPointDetailDealTextItem>(object))
        return QKCellClass::of<KestoPointDetailDealTextCell>("KestoPointDetailDealTextCell");
    if (is<KestoPaymentCreateOrderReceiverItem>(object))
        return QKCellClass::of<KestoPointDealExchangeAddressCell>("KestoPointDealExchangeAddressCell");
    if (is<KestoPaymentCreateOrderReceiverSetItem>(object))
        return QKCellClass::of<KestoPaymentCreateOrderReceiverSetCell>(
            "KestoPaymentCreateOrderReceiverSetCell");
    if (is<KestoPaymentCreateOrderReceiverTitleItem>(object))
        return QKCellClass::of<KestoPointDealExchangeAddressTitleCell>(
            "KestoPointDealExchangeAddressTitleCell");
    if (is<KestoPaymentCreateOrderReceiverErrorItem>(object))
        return QKCellClass::of<KestoPaymentCreateOrderReceiverErrorCell>(
            "KestoPaymentCreateOrderReceiverErrorCell");
    if (is<KestoPaymentCreateOrderReceiverBottomItem>(object))
        return QKCellClass::of<KestoPaymentCreateOrderReceiverBottomCell>(
            "KestoPaymentCreateOrderReceiverBottomCell");
    if (is<KestoPointExchangeMemoItem>(object))
        return QKCellClass::of<KestoPointExchangeMemoCell>("KestoPointExchangeMemoCell");
    if (is<KestoPointDealExchangeSeperatorItem>(object))
        return QKCellClass::of<KestoPointDealExchangeSeperatorCell>("KestoPointDealExchangeSeperatorCell");
    return QKTableViewDataSource::cellClassForObject(tableView, object);
}
