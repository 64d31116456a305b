/*
 * Draws one SKU dimension as a title and a flow of value labels. The row's height and the labels'
 * frames both come from flow() with the same width, the screen's less 40, so the height given to
 * the table fits what layoutSubviews() draws. Each layout with an item drops the old labels and
 * builds new ones, tagged with their index in the list. A tap leads through that tag to the value
 * and on to the delegate; the cell changes no state itself, so a new state shows after the next
 * layout.
 */
#include "models/KestoCore/KestoCore/Common/Components/SKUComponent/KestoSKUCell.h"

#include <algorithm>

#include "models/KestoCore/KestoCore/Common/Components/SKUComponent/KestoSKUItem.h"
#include "models/KestoCore/KestoCore/Common/Components/SKUComponent/KestoSKUPropertyVo.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Format.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"

using namespace platform;

namespace {

// The row's height without its values. The value area starts at kTitleHeight, so 45 - 35 = 10
// points stay free below it.
constexpr double kRowHead = 45;
constexpr double kTitleHeight = 35;

struct Placed {
    Rect frame;
};

// The values' frames as one flowing block, and the block's height.
std::pair<std::vector<Rect>, double> flow(const Array* values, double available)
{
    std::vector<Rect> frames;
    double x = 20, y = 0, height = 0;
    bool first = true;
    if (!values) return {frames, 0};
    for (const Value& entry : *values) {
        // An entry of another type still gets a frame, with empty text, so that frame i belongs to
        // entry i; layoutSubviews() relies on this when it skips such an entry.
        auto value = entry.objectAs<KestoSKUPropertyVo>();
        const Size text = sizeWithFont(value ? value->vName.value_or("") : std::string(),
            Font::systemFont(KestoSKUCell::valueFontSize), Size {available, kUnbounded});
        const double width = text.width + 10;
        // The first value skips the width test. One that fills an available width of 280 would
        // fail it, as 20 + 280 + 10 = 310 is over 300, and leave an empty line above itself.
        if (first) {
            height = text.height + 10;
        } else if (x + width > available + 20) {
            // The value doesn't fit and starts a new line. With 280 available, the limit is 300:
            // values 100 wide go to x = 20 and x = 140, and the third would end at 260 + 100 =
            // 360, so it wraps.
            x = 20;
            y += text.height + 10;
            height += text.height + 10;
        }
        frames.push_back(Rect::make(x, y, width, text.height));
        x += width + 20;
        first = false;
    }
    return {frames, height};
}

} // namespace

KestoSKUCell::KestoSKUCell(MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    setSelectionStyle(TableViewCellSelectionStyle::None);
    const double width = screenBounds().size.width;
    auto content = View::make(Rect::make(10, 0, width - 20, kRowHead));
    content->setBackgroundColor(Color::white());
    contentView()->addSubview(content);
    auto title = Label::make(Rect::make(10, 8, width - 40, 20));
    title->setFont(Font::systemFont(15));
    title->setTextColor(Color::fromRGB(0x333333));
    content->addSubview(title);
    // The x of -10 undoes the content view's offset of 10, so the x values from flow() count from
    // the cell's left edge.
    auto area = View::make(Rect::make(-10, kTitleHeight, width, 0));
    content->addSubview(area);
    auto separator = View::make(Rect::make(10, kTitleHeight, width - 40, 1));
    separator->setBackgroundColor(Color::fromRGB(0xE5E5E5));
    content->addSubview(separator);
    auto line = View::make(Rect::make(10, 0, width - 20, 1));
    line->setBackgroundColor(Color::fromRGB(0xF0F0F0));
    contentView()->addSubview(line);
    // The view tree owns these views and the members are weak, so each use has to lock them first.
    customContent_ = content;
    titleLabel_ = title;
    valueArea_ = area;
    separator_ = separator;
    lineView_ = line;
}

double KestoSKUCell::tableView(TableView&, const std::shared_ptr<Object>& object)
{
    auto item = std::dynamic_pointer_cast<KestoSKUItem>(object);
    const double available = screenBounds().size.width - 40;
    // An object of another type, or an item without a list, gives the bare head of 45.
    return kRowHead + flow(item && item->propertyList ? item->propertyList.get() : nullptr, available).second;
}

std::shared_ptr<KestoSKUItem> KestoSKUCell::skuItem() const
{
    return std::dynamic_pointer_cast<KestoSKUItem>(item_);
}

void KestoSKUCell::setObject(std::shared_ptr<Object> object)
{
    QKTableViewCell::setObject(std::move(object));
    // The labels depend on the item, so a reused cell must be laid out again even when its size
    // stays the same.
    setNeedsLayout();
}

// The order is that of the subviews, which layoutSubviews() adds in list order. Entries without a
// label are skipped, so a label's position here can differ from its tag.
std::vector<std::shared_ptr<Label>> KestoSKUCell::valueLabels() const
{
    std::vector<std::shared_ptr<Label>> labels;
    if (auto area = valueArea())
        for (const auto& sub : area->subviews())
            if (auto l = std::dynamic_pointer_cast<Label>(sub)) labels.push_back(l);
    return labels;
}

void KestoSKUCell::layoutSubviews()
{
    QKTableViewCell::layoutSubviews();
    auto item = skuItem();
    auto area = valueArea();
    auto content = customContent_.lock();
    auto separator = this->separator();
    if (!item || !area || !content || !separator) return;
    separator->setHidden(!item->lastSKU);
    // A copy: removing changes the list.
    for (const auto sub : std::vector(area->subviews()))
        sub->removeFromSuperview();
    const double width = screenBounds().size.width;
    // Without a list flow() returns no frames, so the loop below doesn't run and the null list
    // isn't used.
    const auto [frames, height] = flow(item->propertyList.get(), width - 40);
    // The cell's views hold the recognizers and their handlers; a strong pointer in there would be
    // a cycle that keeps the cell alive.
    auto weak = weakAs<KestoSKUCell>();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        auto value = item->propertyList->objectAtIndex(i).objectAs<KestoSKUPropertyVo>();
        if (!value) continue;
        if (i == 0) {
            if (auto title = titleLabel()) title->setText(stringWithFormat("%@:", Value(value->pName)));
        }
        auto label = Label::make(frames[i]);
        label->setFont(Font::systemFont(valueFontSize));
        label->setTextAlignment(TextAlignment::Center);
        label->setLineBreakMode(LineBreakMode::WordWrap);
        label->setNumberOfLines(0);
        label->setText(value->vName);
        label->setTag(static_cast<int>(i));
        label->setUserInteractionEnabled(true);
        label->addGestureRecognizer(TapGestureRecognizer::make([weak](GestureRecognizer& tap) {
            auto self = weak.lock();
            auto view = tap.view();
            if (self && view) self->tapValue(view->tag());
        }));
        switch (value->selectState) {
        case KestoSKUPropertyVo::selected:
            label->setBackgroundColor(Color::make(232 / 255.0, 74 / 255.0, 106 / 255.0));
            label->setTextColor(Color::white());
            break;
        case KestoSKUPropertyVo::selectable:
            label->setBackgroundColor(Color::make(236 / 255.0, 236 / 255.0, 236 / 255.0));
            label->setTextColor(Color::make(113 / 255.0, 113 / 255.0, 113 / 255.0));
            label->layer()->setBorderWidth(1);
            label->layer()->setBorderColor(Color::make(217 / 255.0, 217 / 255.0, 217 / 255.0));
            break;
        default:
            label->setBackgroundColor(Color::make(247 / 255.0, 247 / 255.0, 247 / 255.0));
            label->setTextColor(Color::make(213 / 255.0, 213 / 255.0, 213 / 255.0));
            label->layer()->setBorderWidth(1);
            label->layer()->setBorderColor(Color::make(240 / 255.0, 240 / 255.0, 240 / 255.0));
            // Stops taps at the label. tapValue() tests the state again, as it can also be called
            // directly.
            label->setUserInteractionEnabled(false);
            break;
        }
        area->addSubview(label);
    }
    // Each frame depends on the one before. A block 60 high makes the area run from 35 to 95, puts
    // the separator at 95 and makes the content 60 + 45 = 105 high, the same as the row.
    Rect a = area->frame();
    a.size.height = height;
    area->setFrame(a);
    Rect s = separator->frame();
    s.origin.y = a.maxY();
    separator->setFrame(s);
    content->setFrame(Rect::make(10, 0, bounds().size.width - 20, height + kRowHead));
    if (auto line = lineView_.lock()) {
        Rect l = line->frame();
        l.size.width = bounds().size.width - 20;
        line->setFrame(l);
    }
}

void KestoSKUCell::tapValue(int tag)
{
    auto item = skuItem();
    // The tag is tested against the list as it is now, which may be shorter than when the labels
    // were made.
    if (!item || !item->propertyList || tag < 0 || static_cast<std::size_t>(tag) >= item->propertyList->count()) return;
    auto value = item->propertyList->objectAtIndex(static_cast<std::size_t>(tag)).objectAs<KestoSKUPropertyVo>();
    // A selected value passes too: KestoSKUManager takes the same id a second time as undoing the
    // choice.
    if (!value || (value->selectState != KestoSKUPropertyVo::selected && value->selectState != KestoSKUPropertyVo::selectable))
        return;
    if (auto delegate = delegate_.lock()) delegate->propertyDidSelected(item->dimensionIndex, value->vId.value_or(""));
}
