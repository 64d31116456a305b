/*
 * Lays out a model's face values as buttons and keeps track of the chosen one. settingView must
 * run first: it rebuilds array, number and btnArray together, so one index means the same offer in
 * all three and also serves as the button's tag. A choice is then marked from outside through
 * settingButtonStatus, which matches titles, or by a tap through tagButtonClicked, which matches
 * tags. Both restyle the whole grid through styleButton, so an earlier mark disappears without
 * being tracked.
 */
#include "Source/Mobile/KestoMobileRechargeFaceValue.h"

#include "Source/Mobile/KestoMobileRechargeModel.h"
#include "framework/QKUI/Common/QKUIFunctions.h"
#include "platform/foundation/Format.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using namespace platform;

std::shared_ptr<KestoMobileRechargeFaceValue> KestoMobileRechargeFaceValue::make(const Rect& frame)
{
    return makeShared<KestoMobileRechargeFaceValue>(frame);
}

KestoMobileRechargeFaceValue::KestoMobileRechargeFaceValue(MakeKey key, const Rect& frame)
    : View(key, frame)
{
}

double KestoMobileRechargeFaceValue::returnWidthProportion()
{
    const double width = QKScreenBounds().size.width;
    if (width <= 320) return 0.8533333;
    if (width > 375) return 1.104;
    return 1;
}

void KestoMobileRechargeFaceValue::styleButton(Button& button, bool selected)
{
    // Both states set every property that differs between them, so a button can be switched back
    // and forth without a reset.
    button.setBackgroundColor(selected ? Color::fromRGB(selectedColor) : Color::white());
    button.layer()->setBorderWidth(selected ? 0 : 1);
    button.layer()->setBorderColor(Color::fromRGB(borderColor));
    button.setTitleColor(selected ? Color::white() : Color::fromRGB(0x444444), ControlStateNormal);
    button.titleLabel()->setFont(Font::systemFont(15));
}

bool KestoMobileRechargeFaceValue::settingView(const std::shared_ptr<KestoMobileRechargeModel>& model)
{
    setHidden(false);
    for (const auto& button : btnArray)
        button->removeFromSuperview();
    for (const auto& sub : subviews())
        sub->removeFromSuperview();
    btnArray.clear();
    rechargeModel = model;
    array = model ? model->faceValues() : std::vector<std::shared_ptr<KestoFaceValueVo>> {};
    // The grid is not scrolled: it shows the offers a screen holds, whatever the reply lists.
    if (array.size() > maxShownFaceValues) array.resize(maxShownFaceValues);
    number = static_cast<std::int32_t>(array.size());
    if (number == 0) {
        setHidden(true);
        return false;
    }
    // A started row counts as a full one: 4 values give 1 + 1 = 2 rows and a height of 45 * 2 + 10
    // = 100.
    const int rows = number / 3 + (number % 3 ? 1 : 0);
    Rect box = frame();
    box.size.height = 45.0 * rows + 10;
    setFrame(box);
    const double p = returnWidthProportion();
    auto line = View::make(Rect {10 * p, box.size.height - 1, box.size.width - 20 * p, 1});
    line->setBackgroundColor(Color::fromRGB(0xF2F2F2));
    addSubview(line);
    // The handlers are held by buttons that this view holds, so a strong reference in them would
    // form a cycle.
    auto weak = weakAs<KestoMobileRechargeFaceValue>();
    for (int index = 0; index < number; ++index) {
        const int r = index / 3, c = index % 3;
        // With p = 1 the columns start at 10, 132 and 254, and the last one ends at 366.
        auto button = Button::make(Rect {10 * p + c * 122 * p, 45.0 * r + 10, 112 * p, 35});
        button->setTag(index);
        button->layer()->setCornerRadius(5);
        button->setClipsToBounds(true);
        styleButton(*button, false);
        button->setTitle(stringWithFormat("%d元", Value(array[index]->price).intValue()), ControlStateNormal);
        button->addTarget(
            [weak](Control& sender) {
                if (auto self = weak.lock()) self->tagButtonClicked(static_cast<Button&>(sender));
            },
            ControlEventTouchUpInside, this);
        addSubview(button); // above the line: added after it
        btnArray.push_back(button);
    }
    return true;
}

void KestoMobileRechargeFaceValue::settingButtonStatus(const std::shared_ptr<KestoFaceValueVo>& value)
{
    // An absent title marks nothing; without that check it would equal every other absent title.
    for (int index = 0; index < number && index < static_cast<int>(btnArray.size()); ++index)
        styleButton(*btnArray[index], value && value->title && array[index]->title == value->title);
}

void KestoMobileRechargeFaceValue::tagButtonClicked(Button& button)
{
    buttonTag = button.tag();
    for (const auto& each : btnArray)
        if (each.get() == &button) buttonBeSelected = each;
    // The callback runs before the restyling, so the tapped button ends up marked even if the
    // callback styled the grid otherwise.
    if (callBack) callBack(buttonTag);
    for (int index = 0; index < number && index < static_cast<int>(btnArray.size()); ++index)
        styleButton(*btnArray[index], btnArray[index]->tag() == buttonTag);
}
