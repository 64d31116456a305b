/*
 * Shows the home page's operation slots in two kinds of table row. setObject takes the row's item,
 * hands its slots to the buttons through fill and asks for layout; layoutSubviews then sets
 * margins and frames and finishes with layoutVLayers, which derives the dividers from the button
 * frames and so must run last. The buttons are created and connected once, in the constructor, and
 * refilled for a new row.
 */
#include "models/KestoHome/Home/KestoHomeOperationCells.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoHomeOperationVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "models/KestoHome/Home/KestoHomeOperationButtons.h"
#include "models/KestoHome/Home/KestoHomeOperationModel.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Transaction.h"

using namespace platform;

namespace {

// The layer gets no frame here; layoutVLayers gives it one at each layout.
std::shared_ptr<Layer> divider(View& host)
{
    auto layer = Layer::make();
    layer->setBackgroundColor(Color::fromRGB(0xE5E5E5));
    host.layer()->addSublayer(layer);
    return layer;
}

// The handler keeps the address of the cell's action, not a copy, so an action set after
// construction is the one a tap finds. The cell must stay at its address for as long as the
// handler can run.
template <class Button>
void connect(Button& button, const void* owner, const KestoHomeOperationAction* action)
{
    button.addTarget(
        [action](Control& sender) {
            // Calling an empty std::function throws, so a tap before an action is set does
            // nothing.
            if (*action) (*action)(static_cast<KestoHomeOperationBaseButton&>(sender));
        },
        ControlEventTouchUpInside, owner);
}

// Slot k to button k; buttons without a slot hidden.
void fill(const std::vector<std::shared_ptr<KestoHomeOperationBaseButton>>& buttons,
    const std::vector<std::shared_ptr<KestoHomeOperationVo>>& slots)
{
    const auto pressed = KestoUtil::imageWithColor(Color::fromRGB(0xF6F6F6), Rect::make(0, 0, 1, 1));
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        auto& button = *buttons[k];
        // With one slot for two buttons, k = 1 hides the second. Slots beyond the last button are
        // ignored.
        if (k >= slots.size()) {
            button.setHidden(true);
            continue;
        }
        const auto& slot = slots[k];
        button.setHidden(false);
        button.setOperationVo(slot);
        button.setTitle(slot->primaryText, ControlStateNormal);
        button.setTitleColor(Color::fromRGB(0x333333), ControlStateNormal);
        button.setBackgroundColor(Color::white());
        button.subTitleLabel()->setText(slot->minorText);
        if (slot->urlPath) button.setImage2(*slot->urlPath, ControlStateNormal);
        button.setBackgroundImage(pressed, ControlStateHighlighted);
        // New texts have new sizes, and the button places its titles only during layout.
        button.setNeedsLayout();
    }
}

void placeLayer(Layer& layer, const Rect& frame)
{
    // A changed layer frame would otherwise start an implicit animation, and the divider would
    // slide to its place after the buttons are already there.
    Transaction::begin();
    Transaction::setDisableActions(true);
    layer.setFrame(frame);
    Transaction::commit();
}

} // namespace

// ---- the small row ----

KestoHomeOperation1Cell::KestoHomeOperation1Cell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoBaseCell(key, style, std::move(reuseIdentifier))
    , button1_(KestoHomeOperation1Button::make())
    , button2_(KestoHomeOperation1Button::make())
    , buttons_ {button1_, button2_}
{
    setBackgroundColor(Color::white());
    for (const auto& button : buttons_) {
        contentView()->addSubview(button);
        connect(*button, this, &action_);
    }
    vLayer1_ = divider(*contentView());
}

double KestoHomeOperation1Cell::tableView(TableView&, const std::shared_ptr<Object>&)
{
    // 82.03125 on a 375-point screen, whatever the row holds.
    return KestoHomeScaledLength(70);
}

void KestoHomeOperation1Cell::setObject(std::shared_ptr<Object> object)
{
    KestoBaseCell::setObject(std::move(object));
    auto row = std::dynamic_pointer_cast<KestoHomeOperation1Item>(item_);
    if (!row) return;
    setSelectionStyle(TableViewCellSelectionStyle::None);
    contentView()->setBackgroundColor(Color::white());
    fill(buttons_, row->items);
    setNeedsLayout();
}

void KestoHomeOperation1Cell::layoutSubviews()
{
    KestoBaseCell::layoutSubviews();
    const Rect b = contentView()->bounds();
    double x = 0;
    for (const auto& button : buttons_) {
        // The constructor puts only Operation1Buttons in the list, which this unchecked cast
        // relies on.
        auto one = std::static_pointer_cast<KestoHomeOperation1Button>(button);
        one->imageLeftMargin = 15;
        one->titleLeftMargin = 5;
        one->imageSize = {55, 55};
        one->setFrame(Rect::make(x, 0, b.size.width / 2, b.size.height));
        x += one->frame().size.width;
    }
    layoutVLayers();
}

void KestoHomeOperation1Cell::layoutVLayers()
{
    const double hairline = SuitOnePixelHeight();
    const Rect first = button1_->frame();
    // Starts at the first button's right edge and stays 5 points off the top and bottom: a height
    // of 82.03125 leaves 72.03125.
    placeLayer(*vLayer1_, Rect::make(first.size.width, 5, hairline, first.size.height - 10));
    // The row's line may be absent. Only its x and width change here; y and height stay as found.
    if (auto line = lineLayer()) {
        Rect f = line->frame();
        f.origin.x = 5;
        f.size.width = bounds().size.width - 10;
        placeLayer(*line, f);
    }
}

// ---- the large row ----

KestoHomeOperation2Cell::KestoHomeOperation2Cell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoBaseCell(key, style, std::move(reuseIdentifier))
    , opt1Button_(KestoHomeOperation1Button::make())
{
    setBackgroundColor(Color::white());
    // setObject and the layout index this list up to 4, so all five must exist even while a
    // four-slot row is shown.
    for (int i = 0; i < 5; ++i) {
        auto button = KestoHomeOperation2Button::make();
        contentView()->addSubview(button);
        connect(*button, this, &action_);
        slotButtons_.push_back(button);
    }
    contentView()->addSubview(opt1Button_);
    connect(*opt1Button_, this, &action_);
    vLayer1_ = divider(*contentView());
    vLayer2_ = divider(*contentView());
    hLayer1_ = divider(*contentView());
}

double KestoHomeOperation2Cell::tableView(TableView&, const std::shared_ptr<Object>&)
{
    return KestoHomeScaledLength(190);
}

void KestoHomeOperation2Cell::setObject(std::shared_ptr<Object> object)
{
    KestoBaseCell::setObject(std::move(object));
    auto row = std::dynamic_pointer_cast<KestoHomeOperation2Item>(item_);
    if (!row) return;
    setSelectionStyle(TableViewCellSelectionStyle::None);
    contentView()->setBackgroundColor(Color::white());
    buttons_.clear();
    // The fourth slot goes to the wide button here and to slotButtons_[3] otherwise. Buttons left
    // out of buttons_ are hidden by hand, since fill touches only those in its list.
    if (row->items.size() < 5) {
        buttons_ = {slotButtons_[0], slotButtons_[1], slotButtons_[2], opt1Button_};
        opt1Button_->setHidden(false);
        slotButtons_[3]->setHidden(true);
        slotButtons_[4]->setHidden(true);
    } else {
        buttons_.assign(slotButtons_.begin(), slotButtons_.end());
        opt1Button_->setHidden(true);
    }
    fill(buttons_, row->items);
    setNeedsLayout();
}

void KestoHomeOperation2Cell::layoutSubviews()
{
    KestoBaseCell::layoutSubviews();
    const Rect b = contentView()->bounds();
    const double W = b.size.width, H = b.size.height;
    // Shared values come first; the big button overrides its own below, so this loop must stay
    // ahead of that.
    for (const auto& button : slotButtons_) {
        button->imageBottomMargin = 5;
        button->titleTopMargin = 5;
        button->imageSize = {55, 55};
    }
    opt1Button_->imageLeftMargin = 25;
    opt1Button_->titleLeftMargin = 20;
    opt1Button_->imageSize = {55, 55};
    auto& big = *slotButtons_[0];
    big.setFrame(Rect::make(0, 0, 0.4 * W, H));
    // Picked per phone rather than scaled: 25 * 375 / 320 would be 29.296875, not 30.
    big.imageBottomMargin = QKIsIPhone6Plus() ? 40 : QKIsIPhone6() ? 30 : 25;
    big.titleLeftMargin = 30;
    big.titleTopMargin = 22;
    // Leaves the 30-point left margin and 5 points on the right: 150 - 30 - 5 = 115 at a width of
    // 375.
    big.subTitleMaxWidth = 0.4 * W - 30 - 5;
    big.imageSize = {114, 94};
    big.titleLabel()->setFont(Font::boldSystemFont(KestoHomeScaledFontSize(14)));
    // Grows faster than KestoHomeScaledFontSize(10), which would give 11 and 12 where this gives
    // 13 and 14.
    big.subTitleLabel()->setFont(Font::systemFont(QKIsIPhone6Plus() ? 14 : QKIsIPhone6() ? 13 : 10));
    // The rest fill the right part row by row.
    double x = 0.4 * W, y = 0;
    // Index 0 is the big button, already placed. Until a row has been set the list is empty and
    // the loop does not run.
    for (std::size_t i = 1; i < buttons_.size(); ++i) {
        auto& button = *buttons_[i];
        const bool wide = buttons_[i] == opt1Button_;
        // At W = 375 a small button is 112.5 wide and the wide one 225, so the wide one fills the
        // lower row alone.
        const double width = wide ? W - big.frame().size.width : 0.3 * W;
        button.setFrame(Rect::make(x, y, width, H / 2));
        x += width;
        // Two buttons fill the upper row; x goes back from 375 to 150 and y drops to half the
        // height.
        if (i == 2) {
            x = 0.4 * W;
            y = H / 2;
        }
    }
    layoutVLayers();
}

void KestoHomeOperation2Cell::layoutVLayers()
{
    const double hairline = SuitOnePixelHeight();
    const Rect b = contentView()->bounds();
    const double H = b.size.height;
    const Rect first = slotButtons_[0]->frame();
    const Rect second = slotButtons_[1]->frame();
    // setObject shows the wide button only in the arrangement for fewer than five slots, so its
    // hidden flag tells the two apart.
    const bool five = opt1Button_->isHidden();
    placeLayer(*vLayer1_, Rect::make(first.size.width, 5, hairline, H - 10));
    // With four slots this line must stop above the wide button: for H = 222.65625 it is
    // 101.328125 long, against 212.65625 with five.
    placeLayer(
        *vLayer2_, Rect::make(second.origin.x + second.size.width, 5, hairline, five ? H - 10 : H / 2 - 10));
    // Runs along the foot of the upper small buttons, from the big button to 5 points short of the
    // right edge: 375 - 5 - 150 = 220.
    placeLayer(*hLayer1_,
        Rect::make(first.size.width, second.origin.y + second.size.height,
            b.size.width - 5 - first.size.width, hairline));
}
