/*
 * Draws the rows of a create-order table. The data source picks a cell class by the item's type;
 * setObject then fills the cell from the item, and layoutSubviews places its parts once the row
 * has its real width. Rows with variable height also compute it from the item alone, with the same
 * margins as their layout, so the two must be changed together. Subviews and lines are owned by
 * the content view and mostly reached through weak references, and taps leave through a weak
 * delegate or a callback.
 */
#include "models/KestoCore/KestoCore/Payment/View/KestoPaymentCreateOrderCells.h"

#include <algorithm>

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Components/Button/KestoRightArrowButton.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoCore/KestoCore/Payment/Model/KestoPaymentCreateOrderItems.h"
#include "models/KestoCore/KestoCore/Payment/Model/KestoPaymentProductVo.h"
#include "platform/device/Screen.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Transaction.h"

using namespace platform;

namespace {

constexpr std::uint32_t kBoxLine = 0xD3D3D3;
constexpr std::uint32_t kOutside = 0xF6F6F6;
constexpr std::uint32_t kInside = 0xF9F9F9;
constexpr std::uint32_t kText = 0x333333;

// Gives null for a null object as well as for one of another type; the setObject methods rely on
// this to stop early.
template <class Item> std::shared_ptr<Item> as(const std::shared_ptr<Object>& object)
{
    return std::dynamic_pointer_cast<Item>(object);
}

std::shared_ptr<Label> makeLabel(View& parent, Rect frame, double size, std::uint32_t color)
{
    auto label = Label::make(frame);
    label->setFont(Font::systemFont(size));
    label->setTextColor(Color::fromRGB(color));
    label->setBackgroundColor(Color::clear());
    // The parent becomes the owner here. Cells keep the returned label only as a reference to
    // something already in the view tree, so a label that was not added would vanish with the last
    // local pointer.
    parent.addSubview(label);
    return label;
}

// The result may be null, so code that calls a method on the picture has to test it first.
ImagePtr picture(const std::string& address)
{
    return QKURLCache::sharedCache()->imageForURL(address);
}

// Frames of the receiver box's lines, set without implicit animation.
struct NoAnimation {
    // The transaction is open for as long as the object lives, so it needs a named variable in a
    // scope around the frame changes. An unnamed temporary would commit before the first of them.
    NoAnimation()
    {
        Transaction::begin();
        Transaction::setDisableActions(true);
    }
    ~NoAnimation() { Transaction::commit(); }
};

void place(const std::weak_ptr<Layer>& layer, Rect frame)
{
    // A layer that no longer exists is passed over, so callers need not test their references.
    if (auto l = layer.lock()) l->setFrame(frame);
}

// A nil text is measured as an empty one, which lets callers pass optional item fields directly.
Size textSize(const std::optional<std::string>& text, double font, Size within)
{
    return sizeWithFont(text.value_or(""), Font::systemFont(font), within);
}

} // namespace

// --- base

KestoPaymentCreateOrderBaseCell::KestoPaymentCreateOrderBaseCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoBaseCell(key, style, std::move(reuseIdentifier))
{
}

void KestoPaymentCreateOrderBaseCell::setObject(std::shared_ptr<Object> object)
{
    // Must run first in every override: it hands the object to the base, and the subclasses then
    // read item_, because their own pointer has been moved away.
    KestoBaseCell::setObject(std::move(object));
    setSelectionStyle(TableViewCellSelectionStyle::None);
    // The separator is missing in rows that called removeLineLayer, and a reused cell may be one
    // of them.
    if (auto line = lineLayer()) line->setBackgroundColor(Color::fromRGB(0xE5E5E5));
}

// The new line has no size until layoutSubviews gives it a frame. Sublayers stack in the order
// they are added, so lines added last lie above the fills and labels.
std::shared_ptr<Layer> KestoPaymentCreateOrderBaseCell::addLine()
{
    auto line = Layer::make();
    line->setBackgroundColor(Color::fromRGB(kBoxLine));
    contentView()->layer()->addSublayer(line);
    return line;
}

// --- receiver title

KestoPaymentCreateOrderReceiverTitleCell::KestoPaymentCreateOrderReceiverTitleCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoPaymentCreateOrderBaseCell(key, style, std::move(reuseIdentifier))
{
    contentView()->setBackgroundColor(Color::clear());
    titleLabel_ = makeLabel(*contentView(), Rect::make(17, 6, 150, 18), 14, kText);
    auto edit = KestoRightArrowButton::make(Rect::make(0, 3, 60, 24));
    edit->setTitle(std::string("修改"), ControlStateNormal);
    edit->setTitleColor(Color::fromRGB(0xE63955), ControlStateNormal);
    edit->setTitleColor(Color::fromRGB(0x555555), ControlStateHighlighted);
    edit->setBackgroundColor(Color::clear());
    if (auto title = edit->titleLabel()) title->setFont(Font::systemFont(13));
    edit->addTarget(
        [this](Control&) { // the button lives inside the row, so the row outlives its taps
            if (auto d = delegate_.lock()) d->gotoAdressFromTitle(*this);
        },
        ControlEventTouchUpInside, this);
    contentView()->addSubview(edit);
    editButton_ = edit;
    left_ = addLine();
    right_ = addLine();
    top_ = addLine();
    bottom_ = addLine();
}

void KestoPaymentCreateOrderReceiverTitleCell::setObject(std::shared_ptr<Object> object)
{
    KestoPaymentCreateOrderBaseCell::setObject(std::move(object));
    // Read from item_, since the argument was moved into the base call and is empty by now.
    auto item = as<KestoPaymentCreateOrderReceiverTitleItem>(item_);
    if (!item) return;
    removeLineLayer(); // the row draws its own bottom line, inside the box
    if (auto title = titleLabel()) {
        // The text is constant but has to be set on each use, because prepareForReuse clears it.
        title->setText(std::string("收货人信息"));
        title->setTextColor(Color::fromRGB(kText));
    }
    if (auto edit = editButton()) edit->setHidden(!item->editButtonEnabled);
    // Either flag alone brings up the whole outline, top, sides and bottom; the edit button
    // depends only on its own flag. With both false the title stands without a box.
    const bool bottom = item->editButtonEnabled || item->lineEnabled;
    if (auto line = bottom_.lock()) {
        line->setBackgroundColor(Color::fromRGB(kBoxLine));
        line->setHidden(!bottom);
    }
    const bool sides = item->lineEnabled || item->editButtonEnabled;
    for (const auto& l : {left_, right_, top_})
        if (auto line = l.lock()) line->setHidden(!sides);
    setNeedsLayout();
}

void KestoPaymentCreateOrderReceiverTitleCell::layoutSubviews()
{
    KestoPaymentCreateOrderBaseCell::layoutSubviews();
    setBackgroundColor(Color::fromRGB(kOutside));
    const Size size = bounds().size;
    const double h = SuitOnePixelHeight();
    {
        // The block around this variable ends the transaction before the title and button are
        // moved.
        NoAnimation once;
        place(bottom_, Rect::make(10, size.height - h, size.width - 20, h));
        place(left_, Rect::make(10, 0, h, size.height));
        // On a row 320 wide the box spans x 10 to 310. The right line starts at 310 - h, so its
        // outer edge meets the ends of the top and bottom lines.
        place(right_, Rect::make(size.width - 10 - h, 0, h, size.height));
        place(top_, Rect::make(10, 0, size.width - 20, h));
    }
    if (auto title = titleLabel()) {
        Rect frame = title->frame();
        frame.origin.x = 17;
        title->setFrame(frame);
    }
    // On a row 320 wide the button starts at 240 and ends at 302, which leaves 8 points to the
    // box's right edge.
    if (auto edit = editButton()) edit->setFrame(Rect::make(size.width - 10 - 70, 3, 62, 24));
}

void KestoPaymentCreateOrderReceiverTitleCell::prepareForReuse()
{
    KestoPaymentCreateOrderBaseCell::prepareForReuse();
    if (auto title = titleLabel()) title->setText(std::nullopt);
}

// --- receiver line

KestoPaymentCreateOrderReceiverCell::KestoPaymentCreateOrderReceiverCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoPaymentCreateOrderBaseCell(key, style, std::move(reuseIdentifier))
{
    // Added before the labels and lines so that it lies beneath them; added later it would cover
    // the texts.
    auto white = Layer::make();
    white->setBackgroundColor(Color::white());
    contentView()->layer()->addSublayer(white);
    white_ = white;
    titleLabel_ = makeLabel(*contentView(), Rect::make(17, 7, 80, 16), 14, kText);
    auto content = makeLabel(*contentView(), Rect::make(97, 7, 200, 16), 14, kText);
    // Zero lets the address wrap over as many lines as it needs, which the height function below
    // allows for.
    content->setNumberOfLines(0);
    contentLabel_ = content;
    left_ = addLine();
    right_ = addLine();
}

// The height is needed before a cell exists, so the width comes from the screen; layoutSubviews
// uses the row's own width, and the two agree while the table is as wide as the screen.
double KestoPaymentCreateOrderReceiverCell::tableView(TableView&, const std::shared_ptr<Object>& object)
{
    auto item = as<KestoPaymentCreateOrderReceiverItem>(object);
    if (!item) return 23;
    const Size title = textSize(item->title, 14, Size {200, 30});
    // The 34 is the left and right margin of 17 each. With a title 70 wide on a screen of 320, the
    // content gets 216 points.
    const Size content
        = textSize(item->text, 14, Size {screenBounds().size.width - title.width - 34, kUnbounded});
    // One line of text fits the basic 23 points. For more, the title's height stands for the one
    // line already counted: a title 17 high and a content of 51 give 23 - 17 + 51 = 57.
    return content.height <= 23 ? 23 : 23 - title.height + content.height;
}

void KestoPaymentCreateOrderReceiverCell::setObject(std::shared_ptr<Object> object)
{
    KestoPaymentCreateOrderBaseCell::setObject(std::move(object));
    auto item = as<KestoPaymentCreateOrderReceiverItem>(item_);
    if (!item) return;
    if (auto l = titleLabel()) l->setText(item->title);
    if (auto l = contentLabel()) l->setText(item->text);
    contentView()->setBackgroundColor(Color::fromRGB(kInside));
    // The side lines of the box must run on unbroken from row to row, so the separator goes.
    removeLineLayer();
    setNeedsLayout();
}

void KestoPaymentCreateOrderReceiverCell::layoutSubviews()
{
    KestoPaymentCreateOrderBaseCell::layoutSubviews();
    const Size size = bounds().size;
    const double h = SuitOnePixelHeight();
    double titleWidth = 0;
    // Each label is sized in its own font: a page that shows the row smaller sets a smaller one.
    if (auto title = titleLabel()) {
        const Size fit = sizeWithFont(title->text().value_or(""), title->font(), Size {200, 30});
        title->setFrame(Rect::make(17, 7, fit.width, fit.height));
        titleWidth = fit.width;
    }
    if (auto content = contentLabel()) {
        const Size fit = sizeWithFont(
            content->text().value_or(""), content->font(), Size {size.width - titleWidth - 34, kUnbounded});
        // The content follows the title without a gap. With a title 70 wide it starts at 87, and
        // on a row 320 wide its limit of 216 ends at 303, 17 from the edge.
        content->setFrame(Rect::make(17 + titleWidth, 7, fit.width, fit.height));
    }
    {
        NoAnimation once;
        place(left_, Rect::make(10, 0, h, size.height));
        place(right_, Rect::make(size.width - 10 - h, 0, h, size.height));
        // Fills exactly the space between the side lines: with h at 0.5 and a row 320 wide, from
        // 10.5 to 309.5, where the right line begins.
        place(white_, Rect::make(10 + h, 0, size.width - 20 - 2 * h, size.height));
    }
    setBackgroundColor(Color::fromRGB(kOutside));
}

void KestoPaymentCreateOrderReceiverCell::prepareForReuse()
{
    KestoPaymentCreateOrderBaseCell::prepareForReuse();
    if (auto l = titleLabel()) l->setText(std::nullopt);
    if (auto l = contentLabel()) l->setText(std::nullopt);
}

// --- receiver bottom

KestoPaymentCreateOrderReceiverBottomCell::KestoPaymentCreateOrderReceiverBottomCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoPaymentCreateOrderBaseCell(key, style, std::move(reuseIdentifier))
{
    auto white = Layer::make();
    white->setBackgroundColor(Color::white());
    contentView()->layer()->addSublayer(white);
    white_ = white;
    left_ = addLine();
    right_ = addLine();
    bottom_ = addLine();
}

// The bottom item is a plain Object and not a base item, which the base call accepts. Any other
// object is drawn like the create-order form, since only a bottom item with a non-zero cellFor
// turns the row white.
void KestoPaymentCreateOrderReceiverBottomCell::setObject(std::shared_ptr<Object> object)
{
    KestoPaymentCreateOrderBaseCell::setObject(std::move(object));
    removeLineLayer();
    auto item = as<KestoPaymentCreateOrderReceiverBottomItem>(item_);
    const bool lottery = item && item->cellFor != 0;
    setBackgroundColor(lottery ? Color::white() : Color::fromRGB(kInside));
    contentView()->setBackgroundColor(Color::clear());
    setNeedsLayout();
}

void KestoPaymentCreateOrderReceiverBottomCell::layoutSubviews()
{
    KestoPaymentCreateOrderBaseCell::layoutSubviews();
    const Size size = bounds().size;
    const double h = SuitOnePixelHeight();
    // The last 20 points of the row stay blank below the box. In a row 40 high with h at 0.5 the
    // bottom line covers y 19.5 to 20, the sides stop at 20 and the white fill at 19.5.
    const double bottom = size.height - h - 20;
    NoAnimation once;
    place(bottom_, Rect::make(10, bottom, size.width - 20, h));
    place(left_, Rect::make(10, 0, h, size.height - 20));
    place(right_, Rect::make(size.width - 10 - h, 0, h, size.height - 20));
    place(white_, Rect::make(10 + h, 0, size.width - 20 - 2 * h, bottom));
}

// --- set address

KestoPaymentCreateOrderReceiverSetCell::KestoPaymentCreateOrderReceiverSetCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoPaymentCreateOrderBaseCell(key, style, std::move(reuseIdentifier))
{
    // The tip and the button are laid out relative to this inner view, which starts at the box's
    // left edge, so their x values do not include the row's margin of 10.
    auto content = View::make(Rect::make(10, 0, 300, 74));
    contentView()->addSubview(content);
    content_ = content;
    auto tip = makeLabel(*content, Rect::make(0, 8, 300, 18), 13, 0x848484);
    tip->setTextAlignment(TextAlignment::Center);
    tip->setText(std::string("您还没有收货地址"));
    tip->setHidden(true);
    tipLabel_ = tip;
    auto button = Button::make(Rect::make(75, 18, 150, 36));
    button->setTitle(std::string("请设置收货人信息"), ControlStateNormal);
    button->setTitleColor(Color::white(), ControlStateNormal);
    if (auto title = button->titleLabel()) title->setFont(Font::systemFont(14));
    button->addTarget(
        [this](Control&) {
            // The delegate is held weakly: a tap that comes after it has gone does nothing.
            if (auto d = delegate_.lock()) d->gotoAdressFromSetting(*this);
        },
        ControlEventTouchUpInside, this);
    content->addSubview(button);
    setButton_ = button;
    left_ = addLine();
    right_ = addLine();
    bottom_ = addLine();
}

double KestoPaymentCreateOrderReceiverSetCell::tableView(TableView&, const std::shared_ptr<Object>& object)
{
    auto item = as<KestoPaymentCreateOrderReceiverSetItem>(object);
    // These heights are repeated as content heights in setObject and have to stay equal to them.
    // At 83 the button ends at 34 + 36 = 70 and leaves 13 points below; at 74 it ends at 54 and
    // leaves 20.
    return item && item->formLottery ? 83 : 74;
}

void KestoPaymentCreateOrderReceiverSetCell::setObject(std::shared_ptr<Object> object)
{
    KestoPaymentCreateOrderBaseCell::setObject(std::move(object));
    auto button = setButton();
    auto content = content_.lock();
    if (button) {
        auto image = picture("bundle://tip_red_bg_btn@2x.png");
        // The caps of 6 points keep the corners undistorted when the picture is stretched to the
        // button's width. Without a picture the background is cleared.
        button->setBackgroundImage(
            image ? image->resizableImageWithCapInsets(EdgeInsets {6, 6, 6, 6}) : nullptr,
            ControlStateNormal);
    }
    if (content) content->setBackgroundColor(Color::fromRGB(kInside));
    auto item = as<KestoPaymentCreateOrderReceiverSetItem>(item_);
    if (!item) return;
    // Both sides are hidden first and shown again only in the lottery branch, so the result does
    // not depend on what the cell showed before.
    for (const auto& l : {left_, right_})
        if (auto line = l.lock()) line->setHidden(true);
    if (item->formLottery) {
        // The whole row white, the button under the tip.
        if (content) {
            content->setBackgroundColor(Color::white());
            Rect frame = content->frame();
            frame.size.height = 83;
            content->setFrame(frame);
        }
        if (auto tip = tipLabel()) tip->setHidden(false);
        if (button) {
            button->setTitle(std::string("设置地址"), ControlStateNormal);
            Rect frame = button->frame();
            frame.origin.y = 34;
            button->setFrame(frame);
        }
        for (const auto& l : {left_, right_})
            if (auto line = l.lock()) line->setHidden(false);
    } else {
        if (content) {
            Rect frame = content->frame();
            frame.size.height = 74;
            content->setFrame(frame);
        }
        if (button) {
            Rect frame = button->frame();
            frame.origin.y = 18;
            button->setFrame(frame);
        }
    }
    removeLineLayer();
    setNeedsLayout();
}

void KestoPaymentCreateOrderReceiverSetCell::layoutSubviews()
{
    KestoPaymentCreateOrderBaseCell::layoutSubviews();
    const Size size = bounds().size;
    const double h = SuitOnePixelHeight();
    setBackgroundColor(Color::fromRGB(kOutside));
    if (auto content = content_.lock()) {
        // Only x and width follow the row here; the height was chosen in setObject by the kind of
        // row and must survive layout.
        Rect frame = content->frame();
        frame.origin.x = 10;
        frame.size.width = size.width - 20;
        content->setFrame(frame);
    }
    {
        NoAnimation once;
        place(bottom_, Rect::make(10, size.height - h, size.width - 20, h));
        place(left_, Rect::make(10, 0, h, size.height));
        place(right_, Rect::make(size.width - 10 - h, 0, h, size.height));
    }
    auto button = setButton();
    auto content = content_.lock();
    if (!button || !content) return;
    if (auto tip = tipLabel()) {
        Rect line = tip->frame();
        line.size.width = content->bounds().size.width;
        tip->setFrame(line);
    }
    Rect frame = button->frame();
    // The title doubles as the sign of the narrow button, so this text must match the one set in
    // setObject exactly; changing one alone would lose the width of 100.
    if (button->titleForState(ControlStateNormal) == std::optional<std::string>("设置地址"))
        frame.size.width = 100;
    // Centres the button within the inner view, not the row. In a content 300 wide, a button of
    // 100 starts at 100 and one of 150 at 75.
    frame.origin.x = (content->bounds().size.width - frame.size.width) / 2;
    button->setFrame(frame);
}

// --- address error

KestoPaymentCreateOrderReceiverErrorCell::KestoPaymentCreateOrderReceiverErrorCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoPaymentCreateOrderBaseCell(key, style, std::move(reuseIdentifier))
{
    auto content = View::make(Rect::make(10, 0, 300, 68));
    contentView()->addSubview(content);
    content_ = content;
    // The message is set once, here, and not taken from the item, so no override has to restore it
    // after reuse.
    auto label = makeLabel(*content, Rect::make(0, 8, 300, 18), 13, 0x848484);
    label->setTextAlignment(TextAlignment::Center);
    label->setText(std::string("收货地址获取失败"));
    label_ = label;
    auto button = Button::make(Rect::make(90, 30, 120, 30));
    button->setTitle(std::string("选择收货地址"), ControlStateNormal);
    button->setTitleColor(Color::fromRGB(0xE63955), ControlStateNormal);
    if (auto title = button->titleLabel()) title->setFont(Font::systemFont(14));
    button->layer()->setBorderWidth(1);
    button->layer()->setBorderColor(Color::fromRGB(0xE63955));
    button->addTarget(
        [this](Control&) {
            if (auto d = delegate_.lock()) d->gotoAdressFromError(*this);
        },
        ControlEventTouchUpInside, this);
    content->addSubview(button);
    button_ = button;
}

void KestoPaymentCreateOrderReceiverErrorCell::setObject(std::shared_ptr<Object> object)
{
    KestoPaymentCreateOrderBaseCell::setObject(std::move(object));
    // Any object turns on the fill, whatever its type, because nothing of the item itself is read.
    if (item_)
        if (auto content = content_.lock()) content->setBackgroundColor(Color::fromRGB(kInside));
}

void KestoPaymentCreateOrderReceiverErrorCell::layoutSubviews()
{
    KestoPaymentCreateOrderBaseCell::layoutSubviews();
    setBackgroundColor(Color::fromRGB(kOutside));
    const Size size = bounds().size;
    auto content = content_.lock();
    if (!content) return;
    content->setFrame(Rect::make(10, 0, size.width - 20, size.height));
    if (auto l = label_.lock()) l->setFrame(Rect::make(0, 8, size.width - 20, 18));
    // Centred in the inner view, which is 20 narrower than the row: for a row 320 wide, (320 - 20
    // - 120) / 2 = 90, the position the constructor gave it.
    if (auto b = button()) b->setFrame(Rect::make((size.width - 20 - 120) / 2, 30, 120, 30));
}

// --- count

KestoPaymentCreateOrderDealCountCell::KestoPaymentCreateOrderDealCountCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoPaymentCreateOrderBaseCell(key, style, std::move(reuseIdentifier))
{
    auto label = makeLabel(*contentView(), Rect::make(10, 17, 80, 20), 14, kText);
    label->setText(std::string("购买数量："));
    label_ = label;
    // Makes one of the two step buttons. The handler keeps its own copy of step, since it runs
    // long after the constructor has returned, and passes -1 or 1 to action_. The cell never
    // changes the count itself; a new count shows when an item is set again.
    const auto makeButton = [&](Rect frame, int step) {
        auto button = Button::make(frame);
        button->addTarget(
            [this, step](Control&) {
                if (action_) action_(step);
            },
            ControlEventTouchUpInside, this);
        contentView()->addSubview(button);
        return button;
    };
    auto minus = makeButton(Rect::make(90, 12, 30, 30), -1);
    minus->setImage(picture("bundle://payment_minus_btn@2x.png"), ControlStateNormal);
    minus->setImage(picture("bundle://payment_minus_disable_btn@2x.png"), ControlStateDisabled);
    // The three parts adjoin without gaps: minus ends at 120, the field runs from 120 to 170, and
    // plus begins there. Moving one means moving its neighbours.
    auto field = TextField::make(Rect::make(120, 12, 50, 30));
    field->setTextAlignment(TextAlignment::Center);
    field->setFont(Font::systemFont(14));
    field->setBorderStyle(TextBorderStyle::Line);
    // The field only displays, so the count cannot be typed and changes by single steps.
    field->setUserInteractionEnabled(false);
    contentView()->addSubview(field);
    auto plus = makeButton(Rect::make(170, 12, 30, 30), 1);
    plus->setImage(picture("bundle://payment_plus_btn@2x.png"), ControlStateNormal);
    plus->setImage(picture("bundle://payment_plus_disable_btn@2x.png"), ControlStateDisabled);
    minus_ = minus;
    plus_ = plus;
    field_ = field;
}

void KestoPaymentCreateOrderDealCountCell::setObject(std::shared_ptr<Object> object)
{
    KestoPaymentCreateOrderBaseCell::setObject(std::move(object));
    auto item = as<KestoPaymentCreateOrderDealCountItem>(item_);
    if (!item) return;
    removeLineLayer();
    auto minus = minusButton();
    auto plus = plusButton();
    if (minus) minus->setBackgroundColor(Color::clear());
    if (plus) plus->setBackgroundColor(Color::clear());
    if (auto field = countField()) {
        field->setTextColor(Color::fromRGB(kText));
        // The number shown is the item's text, while the buttons go by productCount; whoever fills
        // the item has to keep the two in step.
        field->setText(item->text);
    }
    if (auto label = label_.lock()) label->setTextColor(Color::fromRGB(kText));
    // Minus is off at a count of 1, so a tap cannot ask for less than one piece.
    if (minus) minus->setEnabled(item->productCount > 1);
    // The limit itself may be reached but not passed: with a limit of 3, plus is on at a count of
    // 2 and off at 3. Only a limit above 0 sets a bound.
    if (plus && item->limitCount > 0) plus->setEnabled(item->productCount < item->limitCount);
    setBackgroundColor(Color::fromRGB(kInside));
}

// --- pay method

KestoPaymentCreateOrderPayMethodCell::KestoPaymentCreateOrderPayMethodCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoPaymentCreateOrderBaseCell(key, style, std::move(reuseIdentifier))
{
    auto left = QKImageView::make(Rect::make(10, 14, 40, 40));
    contentView()->addSubview(left);
    left_ = left;
    title_ = makeLabel(*contentView(), Rect::make(60, 14, 200, 20), 15, kText);
    subTitle_ = makeLabel(*contentView(), Rect::make(60, 36, 200, 18), 13, 0x848484);
    // Placed once from the screen's width: on a screen of 320 the mark covers x 280 to 300, which
    // leaves 20 points to the edge.
    auto check = QKImageView::make(Rect::make(screenBounds().size.width - 40, 24, 20, 20));
    contentView()->addSubview(check);
    check_ = check;
}

void KestoPaymentCreateOrderPayMethodCell::setObject(std::shared_ptr<Object> object)
{
    KestoPaymentCreateOrderBaseCell::setObject(std::move(object));
    auto item = as<KestoPaymentCreateOrderPayMethodItem>(item_);
    if (!item) return;
    if (auto left = left_.lock()) {
        left->setBackgroundColor(Color::clear());
        left->setImage(picture(item->imageUrl.value_or("")), false);
    }
    if (auto l = titleLabel()) {
        l->setText(item->title);
        l->setFont(Font::systemFont(15));
        l->setTextColor(Color::fromRGB(kText));
    }
    if (auto l = subTitleLabel()) {
        l->setText(item->subTitle);
        l->setTextColor(Color::fromRGB(0x848484));
    }
    // Must come after the base call, which switches highlighting off for every row; this row is
    // there to be picked.
    setSelectionStyle(TableViewCellSelectionStyle::Gray);
    if (auto check = check_.lock()) {
        check->setBackgroundColor(Color::clear());
        check->setImage(picture("bundle://payment_check_yes@2x.png"), false);
    }
}

void KestoPaymentCreateOrderPayMethodCell::prepareForReuse()
{
    KestoPaymentCreateOrderBaseCell::prepareForReuse();
    // Drops the old logo, so that a reused cell does not show another method's picture.
    if (auto left = left_.lock()) left->unsetImage();
}

// --- product

KestoPaymentCreateOrderDealCell::KestoPaymentCreateOrderDealCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoPaymentCreateOrderBaseCell(key, style, std::move(reuseIdentifier))
{
    auto image = QKImageView::make(Rect::make(10, 10, 73, 73));
    // A picture of other proportions could otherwise be drawn beyond the square and over the
    // title.
    image->setClipsToBounds(true);
    contentView()->addSubview(image);
    picture_ = image;
    auto title = makeLabel(*contentView(), Rect::make(90, 9, 220, 35), 14, kText);
    title->setNumberOfLines(0);
    title_ = title;
    style_ = makeLabel(*contentView(), Rect::make(90, 60, 44, 18), 13, kText);
    styleValue_ = makeLabel(*contentView(), Rect::make(134, 60, 170, 18), 13, kText);
}

void KestoPaymentCreateOrderDealCell::setObject(std::shared_ptr<Object> object)
{
    KestoPaymentCreateOrderBaseCell::setObject(std::move(object));
    auto item = as<KestoPaymentCreateOrderDealItem>(item_);
    // A row without a product is left with its labels as they are, which after prepareForReuse
    // means blank.
    if (!item || !item->productVo) return;
    const auto& product = *item->productVo;
    if (auto image = picture_.lock()) {
        // The default picture is in place before the address is set, so it is already known when
        // the view turns to the address.
        image->setDefaultImage(picture("bundle://common_list_default@2x.png"));
        image->setUrlPath(product.imageUrl);
    }
    if (auto l = titleLabel()) {
        l->setText(product.title);
        l->setFont(Font::systemFont(14));
        l->setTextColor(Color::fromRGB(kText));
        l->setNumberOfLines(0);
    }
    auto style = styleLabel();
    auto value = styleValueLabel();
    if (style) style->setTextColor(Color::fromRGB(kText));
    if (value) value->setTextColor(Color::fromRGB(kText));
    // Either value is enough to show the label. The first value "red" and the second "L" give "red
    // L"; the second alone gives "L". Without both the labels are not touched and stay as
    // prepareForReuse left them.
    if (product.sku1 || product.sku2) {
        if (style) style->setText(std::string("款式："));
        if (value)
            value->setText((product.sku1 ? *product.sku1 + " " : std::string()) + product.sku2.value_or(""));
    }
    setNeedsLayout();
}

void KestoPaymentCreateOrderDealCell::layoutSubviews()
{
    KestoPaymentCreateOrderBaseCell::layoutSubviews();
    auto image = picture_.lock();
    auto title = titleLabel();
    if (!image || !title) return;
    const Rect pic = image->frame();
    const double x = pic.origin.x + pic.size.width + 7;
    // Seven points separate picture, title and right edge. The picture ends at 83, so the title
    // starts at 90, and on a row 320 wide it gets 320 - 7 - 90 = 223.
    const double width = bounds().size.width - 7 - x;
    const Size fit = textSize(title->text(), 14, Size {width, kUnbounded});
    // A long title is cut at 35 points. It starts at y 9 and so ends at 44 at the latest, clear of
    // the style labels at 60.
    title->setFrame(Rect::make(x, pic.origin.y - 1, width, std::min(35.0, fit.height)));
}

void KestoPaymentCreateOrderDealCell::prepareForReuse()
{
    KestoPaymentCreateOrderBaseCell::prepareForReuse();
    if (auto image = picture_.lock()) image->unsetImage();
    // setObject writes the style labels only for a product with a chosen value, so without this
    // clearing a reused row could show the previous product's style.
    for (const auto& l : {title_, style_, styleValue_})
        if (auto label = l.lock()) label->setText(std::nullopt);
}

// --- section title

KestoPaymentCreateOrderTitleCell::KestoPaymentCreateOrderTitleCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoPaymentCreateOrderBaseCell(key, style, std::move(reuseIdentifier))
{
    label_ = makeLabel(*contentView(), Rect::make(10, 4, 200, 17), 15, kText);
}

void KestoPaymentCreateOrderTitleCell::setObject(std::shared_ptr<Object> object)
{
    KestoPaymentCreateOrderBaseCell::setObject(std::move(object));
    auto item = as<KestoPaymentCreateOrderTitleItem>(item_);
    if (!item) return;
    if (auto l = label()) {
        l->setText(item->text);
        l->setFont(Font::systemFont(15));
        l->setTextColor(Color::fromRGB(kText));
    }
    // The optional colour is passed on even when nil, so a reused row does not keep the colour of
    // its last item. The content view is made clear so that the colour shows through.
    setBackgroundColor(item->bgColor);
    contentView()->setBackgroundColor(Color::clear());
    setNeedsLayout();
}

void KestoPaymentCreateOrderTitleCell::layoutSubviews()
{
    KestoPaymentCreateOrderBaseCell::layoutSubviews();
    const Size size = bounds().size;
    if (auto l = label()) {
        const Size fit = textSize(l->text(), 15, Size {size.width - 20, size.height});
        // The title is aligned to the bottom, 4 points above the edge. A text 18 high in a row of
        // 30 starts at 30 - 4 - 18 = 8, so taller rows add their space above it.
        l->setFrame(Rect::make(10, size.height - 4 - fit.height, fit.width, fit.height));
    }
    // This row keeps the base's separator and only insets it by 10 on both sides. It is placed
    // after the base layout so that this frame is the one that stays.
    if (auto line = lineLayer()) {
        NoAnimation once;
        const double h = SuitOnePixelHeight();
        line->setFrame(Rect::make(10, size.height - h, size.width - 20, h));
    }
}

// --- postage

KestoPaymentCreateOrderCarriageCell::KestoPaymentCreateOrderCarriageCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoPaymentCreateOrderBaseCell(key, style, std::move(reuseIdentifier))
{
    title_ = makeLabel(*contentView(), Rect::make(10, 5, 60, 17), 14, 0x666666);
    content_ = makeLabel(*contentView(), Rect::make(60, 5, 200, 17), 14, 0x666666);
}

void KestoPaymentCreateOrderCarriageCell::setObject(std::shared_ptr<Object> object)
{
    KestoPaymentCreateOrderBaseCell::setObject(std::move(object));
    // Done before the type test, so the separator goes whatever object the row receives.
    removeLineLayer();
    auto item = as<KestoPaymentCreateOrderCarriageItem>(item_);
    if (!item) return;
    auto title = titleLabel();
    auto content = contentLabel();
    if (title) title->setTextColor(Color::fromRGB(0x666666));
    if (content) content->setTextColor(Color::fromRGB(0x666666));
    // With free postage the item's text is the whole message and takes the place of the label;
    // otherwise the label is fixed and the text is the value beside it.
    if (item->postFree) {
        if (title) title->setText(item->text);
        if (content) content->setHidden(true);
    } else {
        if (title) title->setText(std::string("运费："));
        if (content) {
            // A reused cell may come from a free-postage row, where this label was hidden.
            content->setHidden(false);
            content->setText(item->text);
        }
    }
    setBackgroundColor(Color::fromRGB(kInside));
}

// --- delivery note

KestoPaymentCreateOrderCarriageDescriptionCell::KestoPaymentCreateOrderCarriageDescriptionCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoPaymentCreateOrderBaseCell(key, style, std::move(reuseIdentifier))
{
    auto content = makeLabel(*contentView(), Rect::make(10, 0, 300, 20), 14, 0x666666);
    content->setNumberOfLines(0);
    content_ = content;
}

double KestoPaymentCreateOrderCarriageDescriptionCell::tableView(
    TableView&, const std::shared_ptr<Object>& object)
{
    auto item = as<KestoPaymentCreateOrderCarriageDescriptionItem>(object);
    if (!item) return 10;
    // Adds the space above the text and 10 points below it: a note 34 high with top 5 gives 34 +
    // 10 + 5 = 49. A row of another item gets the 10 alone.
    return textSize(item->text, 14, Size {screenBounds().size.width - 20, kUnbounded}).height + 10
        + item->top;
}

void KestoPaymentCreateOrderCarriageDescriptionCell::setObject(std::shared_ptr<Object> object)
{
    KestoPaymentCreateOrderBaseCell::setObject(std::move(object));
    auto item = as<KestoPaymentCreateOrderCarriageDescriptionItem>(item_);
    if (!item) return;
    if (auto l = contentLabel()) {
        l->setText(item->text);
        l->setTextColor(Color::fromRGB(0x666666));
        l->setFont(Font::systemFont(14));
        l->setNumberOfLines(0);
    }
    setBackgroundColor(Color::fromRGB(kInside));
    setNeedsLayout();
}

void KestoPaymentCreateOrderCarriageDescriptionCell::layoutSubviews()
{
    KestoPaymentCreateOrderBaseCell::layoutSubviews();
    // The item is needed again here because its top is applied as the label's y and is not stored
    // in the cell.
    auto item = as<KestoPaymentCreateOrderCarriageDescriptionItem>(item_);
    auto l = contentLabel();
    if (!item || !l) return;
    const double width = bounds().size.width - 20;
    const Size fit = textSize(l->text(), 14, Size {width, kUnbounded});
    // The text starts at top and takes its full measured height, which leaves the 10 points of the
    // height function free below it.
    l->setFrame(Rect::make(10, item->top, width, fit.height));
}

void KestoPaymentCreateOrderCarriageDescriptionCell::prepareForReuse()
{
    KestoPaymentCreateOrderBaseCell::prepareForReuse();
    if (auto l = contentLabel()) l->setText(std::nullopt);
}

// --- data source

template <class Item> static bool is(const std::shared_ptr<Object>& object)
{
    return std::dynamic_pointer_cast<Item>(object) != nullptr;
}

// The item classes tested here do not derive from one another, so at most one test matches and
// their order is free. An item derived from one of them would have to be tested before its parent.
QKCellClass KestoPaymentCreateOrderDataSource::cellClassForObject(
    TableView& tableView, const std::shared_ptr<Object>& object)
{
    if (is<KestoPaymentCreateOrderCarriageItem>(object))
        return QKCellClass::of<KestoPaymentCreateOrderCarriageCell>("KestoPaymentCreateOrderCarriageCell");
    if (is<KestoPaymentCreateOrderCarriageDescriptionItem>(object))
        return QKCellClass::of<KestoPaymentCreateOrderCarriageDescriptionCell>(
            "KestoPaymentCreateOrderCarriageDescriptionCell");
    if (is<KestoPaymentCreateOrderDealCountItem>(object))
        return QKCellClass::of<KestoPaymentCreateOrderDealCountCell>("KestoPaymentCreateOrderDealCountCell");
    if (is<KestoPaymentCreateOrderDealItem>(object))
        return QKCellClass::of<KestoPaymentCreateOrderDealCell>("KestoPaymentCreateOrderDealCell");
    if (is<KestoPaymentCreateOrderPayMethodItem>(object))
        return QKCellClass::of<KestoPaymentCreateOrderPayMethodCell>("KestoPaymentCreateOrderPayMethodCell");
    if (is<KestoPaymentCreateOrderReceiverItem>(object))
        return QKCellClass::of<KestoPaymentCreateOrderReceiverCell>("KestoPaymentCreateOrderReceiverCell");
    // The remaining receiver rows go through the shared function, so both places agree on their
    // cells; an empty result just lets the search go on.
    if (auto box = KestoPaymentCreateOrderReceiverBoxCellClass(object)) return *box;
    if (is<KestoPaymentCreateOrderTitleItem>(object))
        return QKCellClass::of<KestoPaymentCreateOrderTitleCell>("KestoPaymentCreateOrderTitleCell");
    // Items unknown to this form fall to the base data source.
    return QKTableViewDataSource::cellClassForObject(tableView, object);
}

// Lets another page show the receiver block with these cells without using this data source. The
// plain receiver line is not covered: it gives nullopt here, so such a page has to map that item
// itself.
std::optional<QKCellClass> KestoPaymentCreateOrderReceiverBoxCellClass(const std::shared_ptr<Object>& object)
{
    if (is<KestoPaymentCreateOrderReceiverSetItem>(object))
        return QKCellClass::of<KestoPaymentCreateOrderReceiverSetCell>(
            "KestoPaymentCreateOrderReceiverSetCell");
    if (is<KestoPaymentCreateOrderReceiverTitleItem>(object))
        return QKCellClass::of<KestoPaymentCreateOrderReceiverTitleCell>(
            "KestoPaymentCreateOrderReceiverTitleCell");
    if (is<KestoPaymentCreateOrderReceiverErrorItem>(object))
        return QKCellClass::of<KestoPaymentCreateOrderReceiverErrorCell>(
            "KestoPaymentCreateOrderReceiverErrorCell");
    if (is<KestoPaymentCreateOrderReceiverBottomItem>(object))
        return QKCellClass::of<KestoPaymentCreateOrderReceiverBottomCell>(
            "KestoPaymentCreateOrderReceiverBottomCell");
    return std::nullopt;
}
