/*
 * Builds the quick filter panel, a scroll view with a shop switch, two price fields and a confirm
 * button, and reports the choice to the controller on the right of the menu. customLoadData fills
 * the controls and the stored prices together. From then on each edit of a field updates its
 * stored price, and buttonCommit sends those prices and the state of the switch without reading
 * the fields again. The panel is its own scroll and text field delegate, which is how scrolling
 * comes to close the keyboard.
 */
#include "models/KestoTag/Components/FilterList/KestoQuickFilterList.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/QKUI/Additions/UIColor+Hex.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "models/KestoTag/Components/FilterList/KestoSingleBoxManage.h"
#include "models/KestoTag/Components/QKVMenuController.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Transaction.h"

using platform::Rect;

namespace {

std::shared_ptr<platform::Label> label(const char* text, double size, platform::Color colour)
{
    auto result = platform::Label::make();
    result->setText(text);
    result->setFont(platform::Font::systemFont(size));
    result->setTextColor(colour);
    result->setTextAlignment(platform::TextAlignment::Left);
    result->setBackgroundColor(platform::Color::clear());
    result->setNumberOfLines(1);
    return result;
}

std::shared_ptr<platform::Button> labelButton(const char* title, int tag)
{
    auto button = platform::Button::make();
    button->setTitle(title, platform::ControlStateNormal);
    button->setTitleColor(colorWithHex(0x333333), platform::ControlStateNormal);
    button->titleLabel()->setFont(platform::Font::systemFont(14));
    button->setBackgroundColor(platform::Color::clear());
    button->setTag(tag);
    return button;
}

// The text form of a price as the fields show it: whole numbers without a point.
std::string priceText(double price)
{
    return platform::Value(price).description();
}

} // namespace

std::shared_ptr<KestoQuickFilterList> KestoQuickFilterList::initWithFrame(
    const Rect& frame, const std::shared_ptr<QKVMenuController>& menu)
{
    // Building waits until the object is owned by a shared pointer, because build() hands out weak
    // pointers to the panel as delegate. It must also come before the first layout, which uses
    // every control without a check.
    auto panel = platform::makeShared<KestoQuickFilterList>(frame);
    panel->menu_ = menu;
    panel->build();
    return panel;
}

KestoQuickFilterList::KestoQuickFilterList(MakeKey key, const Rect& frame)
    : ScrollView(key, frame)
{
}

void KestoQuickFilterList::build()
{
    setAlwaysBounceVertical(true);
    setDelegate(weakAs<platform::ScrollViewDelegate>());
    const auto grey = colorWithHex(0x333333);
    dealTypeLbl_ = label("商品类型", 14, grey);
    addSubview(dealTypeLbl_);
    // layoutSubviews walks through exactly three boxes, so this number and its loop belong
    // together.
    boxManage_ = KestoSingleBoxManage::initWithSingleBoxTotalNumber(3);
    for (const auto& box : boxManage_->singleBoxArray())
        addSubview(box);
    boxAllLbl_ = labelButton("查看全部", 0);
    boxCatLbl_ = labelButton("只看天猫", 1);
    boxTaoLbl_ = labelButton("只看淘宝", 2);
    // The tag is 4, not 3, to match the shop type that customLoadData and buttonCommit use for the
    // switch being on.
    boxShopLbl_ = labelButton("只看特卖商城", 4);
    for (const auto& button : {boxAllLbl_, boxCatLbl_, boxTaoLbl_, boxShopLbl_}) {
        const int tag = button->tag();
        // The handler holds a plain pointer to the panel and must not run once the panel is gone.
        // The tag is copied, as the loop variable ends with its pass.
        button->addTarget([this, tag](platform::Control&) { buttonBoxClick(tag); },
            platform::ControlEventTouchUpInside, this);
        addSubview(button);
    }
    switchShop_ = platform::Switch::make();
    switchShop_->setOnTintColor(colorWithHex(0xE63B53));
    switchShop_->setOn(false);
    addSubview(switchShop_);
    priceAreaLbl_ = label("价格区间", 14, grey);
    addSubview(priceAreaLbl_);
    // Both fields share the panel as delegate, so the delegate methods have to tell them apart by
    // address.
    const auto field = [this](const char* placeholder) {
        auto f = platform::TextField::make();
        f->setPlaceholder(placeholder);
        f->setFont(platform::Font::systemFont(12));
        f->setDelegate(weakAs<platform::TextFieldDelegate>());
        f->setReturnKeyType(platform::ReturnKeyType::Done);
        f->setKeyboardType(platform::KeyboardType::NumberPad);
        f->layer()->setBorderColor(platform::Color::make(0.75, 0.75, 0.75));
        f->layer()->setBorderWidth(SuitOnePixelHeight());
        f->setContentVerticalAlignment(platform::ControlContentVerticalAlignment::Center);
        addSubview(f);
        return f;
    };
    lowField_ = field("  最低价");
    highField_ = field("  最高价");
    const auto lightGrey = platform::Color::make(0.5, 0.5, 0.5);
    yuanLbl1_ = label("元", 15, lightGrey);
    signLbl_ = label("~", 20, lightGrey);
    yuanLbl2_ = label("元", 15, lightGrey);
    for (const auto& l : {yuanLbl1_, signLbl_, yuanLbl2_})
        addSubview(l);
    finishBtn_ = platform::Button::make();
    // A single coloured pixel stretched over the button serves as its background.
    finishBtn_->setBackgroundImage(
        KestoUtil::imageWithColor(colorWithHex(0xE63955), {{0, 0}, {1, 1}}), platform::ControlStateNormal);
    finishBtn_->setAdjustsImageWhenHighlighted(false);
    finishBtn_->layer()->setCornerRadius(4);
    // The corner radius alone would not cut the background picture; clipping makes it follow the
    // rounded corners.
    finishBtn_->setClipsToBounds(true);
    finishBtn_->setTitle("确 定", platform::ControlStateNormal);
    finishBtn_->setTitleColor(platform::Color::white(), platform::ControlStateNormal);
    finishBtn_->titleLabel()->setFont(platform::Font::systemFont(14));
    finishBtn_->addTarget(
        [this](platform::Control&) { buttonCommit(); }, platform::ControlEventTouchUpInside, this);
    addSubview(finishBtn_);
}

void KestoQuickFilterList::layoutSubviews()
{
    ScrollView::layoutSubviews();
    const double W = bounds().size.width;
    dealTypeLbl_->setFrame({{10, 15}, {80, 22}});
    const std::shared_ptr<platform::Button> labels[] = {boxAllLbl_, boxCatLbl_, boxTaoLbl_};
    // The rows stand 38 points apart at 52, 90 and 128. Each layout pass hides them again, so a
    // row shown from elsewhere would vanish at the next pass.
    for (int k = 0; k < 3; ++k) {
        const double y = 52 + 38 * k;
        boxManage_->singleBoxArray()[k]->setFrame({{10, y}, {23, 23}});
        boxManage_->singleBoxArray()[k]->setHidden(true);
        labels[k]->setFrame({{35, y}, {80, 23}});
        labels[k]->setHidden(true);
    }
    boxShopLbl_->setFrame({{1, 71}, {100, 23}});
    // The width is scaled from a 320-point screen: 235 becomes about 275.4 at 375 points and about
    // 304 at 414.
    double confirmWidth = 235;
    if (QKIsIPhone6()) confirmWidth = 235 * 375.0 / 320;
    if (QKIsIPhone6Plus()) confirmWidth = 235 * 414.0 / 320;
    // Worked out before the switch is placed, because the switch lines up with the button's right
    // edge. At a width of 235 that edge is at 245, so a switch 51 wide would start at 194.
    const Rect confirm {{10, 261}, {confirmWidth, 38}};
    const auto switchSize = switchShop_->frame().size;
    switchShop_->setFrame(
        {{confirm.origin.x + confirm.size.width - switchSize.width, 67}, {switchSize.width, 31}});
    // Layout runs many times, so the line is created once and afterwards only moved.
    if (!lineLayer_) {
        lineLayer_ = platform::Layer::make();
        lineLayer_->setBackgroundColor(platform::Color::make(192 / 255.0, 192 / 255.0, 192 / 255.0));
        layer()->addSublayer(lineLayer_);
    }
    platform::Transaction::begin();
    // Keeps the change of the line's frame from being animated; the setting holds until the commit
    // below.
    platform::Transaction::setDisableActions(true);
    lineLayer_->setFrame({{20, 128}, {W - 40, SuitOnePixelHeight()}});
    platform::Transaction::commit();
    priceAreaLbl_->setFrame({{10, 143}, {80, 23}});
    lowField_->setFrame({{10, 181}, {88, 30}});
    highField_->setFrame({{133, 181}, {88, 30}});
    yuanLbl1_->setFrame({{103, 181}, {35, 30}});
    signLbl_->setFrame({{118, 181}, {14, 30}});
    yuanLbl2_->setFrame({{226, 181}, {35, 30}});
    finishBtn_->setFrame(confirm);
}

void KestoQuickFilterList::customLoadData(int shopType, std::optional<double> low, std::optional<double> high)
{
    setContentInset({});
    boxManage_->resetBoxSelected(shopType);
    // Only 4 and 0 move the switch; for other shop types it stays as it was.
    if (shopType == 4) switchShop_->setOn(true, false);
    if (shopType == 0) switchShop_->setOn(false, false);
    const auto load = [](const std::shared_ptr<platform::TextField>& field, std::optional<double> price,
                          std::optional<double>& stored) {
        // A missing price empties both the field and the stored value, while a price of 0 counts
        // as a price. The two must change together, or the panel would show one limit and send
        // another.
        const std::string text = price ? priceText(*price) : std::string();
        if (!text.empty()) {
            field->setText(text);
            stored = price;
        } else {
            field->setText(std::string());
            stored.reset();
        }
    };
    load(lowField_, low, lowPrice_);
    load(highField_, high, highPrice_);
}

void KestoQuickFilterList::buttonCommit()
{
    // With no menu, or a right controller that doesn't implement the delegate, the cast gives null
    // and the tap has no effect.
    auto container = menu();
    auto receiver = container
        ? std::dynamic_pointer_cast<KestoQuickFilterListDelegate>(container->rightViewController())
        : nullptr;
    if (!receiver) return;
    // The shop type comes from the switch alone; the selected box plays no part in it.
    receiver->didTouchCommits(switchShop_->isOn() ? 4 : 0, lowPrice_, highPrice_);
}

void KestoQuickFilterList::buttonBoxClick(int tag)
{
    boxManage_->resetBoxSelected(tag);
}

void KestoQuickFilterList::keyboardClose()
{
    for (const auto& field : {lowField_, highField_}) {
        // The inset is reset only if a field was being edited, so ordinary scrolling leaves it
        // alone.
        if (!field->isEditing()) continue;
        field->resignFirstResponder();
        setContentInset({});
    }
}

void KestoQuickFilterList::scrollViewDidScroll(platform::ScrollView&)
{
    keyboardClose();
}

bool KestoQuickFilterList::textFieldShouldBeginEditing(platform::TextField&)
{
    // A negative top inset lets the content sit 150 points higher, which takes the price fields
    // from y 181 to about 31, clear of the keyboard. keyboardClose and customLoadData set it back.
    View::animate(0.4, [this] { setContentInset({-150, 0, 0, 0}); });
    return true;
}

std::optional<double> KestoQuickFilterList::priceOf(const std::string& text)
{
    // An empty field means no limit, which differs from a limit of 0.
    if (text.empty()) return std::nullopt;
    return platform::Value(text).intValue();
}

bool KestoQuickFilterList::textFieldShouldChangeCharactersInRange(
    platform::TextField& field, platform::Range range, std::string_view replacement)
{
    const std::string& current = field.text();
    const auto length = platform::utf16Length(current);
    // The range counts UTF-16 units, so the length does too. Both ends are cut to the text, and a
    // range beyond it turns into an append.
    const auto start = std::min<std::size_t>(range.location, length);
    const auto end = std::min<std::size_t>(range.location + range.length, length);
    // The field still holds its old text here, so the coming text is put together by hand: "120"
    // with the middle character replaced by "5" gives "1" + "5" + "0" = "150".
    const std::string changed = platform::utf16Substring(current, 0, start) + std::string(replacement)
        + platform::utf16Substring(current, end, length - end);
    (&field == lowField_.get() ? lowPrice_ : highPrice_) = priceOf(changed);
    // Every edit is accepted, which keeps the price stored just above in step with what the field
    // will show.
    return true;
}
