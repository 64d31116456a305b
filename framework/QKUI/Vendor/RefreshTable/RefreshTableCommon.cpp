/*
 * Free functions that build and change the parts of the refresh views; they keep no state about a
 * view, which is passed in on each call. Layer changes animate by themselves, so each function
 * either switches that off or sets the duration it wants.
 */
#include "framework/QKUI/Vendor/RefreshTable/RefreshTableCommon.h"

#include <numbers>

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Common/QKUIFunctions.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Transaction.h"

using namespace platform;

Color RefreshTableGrey()
{
    return Color::make(0.6, 0.6, 0.6, 1);
}

std::shared_ptr<Label> RefreshTableMakeLabel(
    const Rect& frame, Font font, TextAlignment alignment, bool flexibleWidth)
{
    auto label = Label::make(frame);
    // Lets the label follow its parent's width, so centred text stays centred when the parent is
    // resized.
    if (flexibleWidth) label->setAutoresizingMask(AutoresizingFlexibleWidth);
    label->setFont(font);
    label->setTextColor(RefreshTableGrey());
    label->setBackgroundColor(Color::clear());
    label->setTextAlignment(alignment);
    return label;
}

std::shared_ptr<Layer> RefreshTableMakeArrow(const Rect& frame, std::string_view url)
{
    auto arrow = Layer::make();
    QKPerformWithoutActions([&] {
        arrow->setFrame(frame);
        arrow->setContentsGravity(ContentMode::ScaleAspectFit);
        arrow->setContents(QKURLCache::sharedCache()->imageForURL(url));
    });
    return arrow;
}

void RefreshTableTurnArrow(Layer& arrow, bool flipped, bool animated)
{
    const auto transform
        = flipped ? AffineTransform::makeRotation(std::numbers::pi) : AffineTransform::identity();
    if (!animated) {
        QKPerformWithoutActions([&] { arrow.setTransform(transform); });
        return;
    }
    // The transaction gives the layer's own animation its duration; the transform has to be set
    // between begin and commit.
    Transaction::begin();
    Transaction::setAnimationDuration(0.18);
    arrow.setTransform(transform);
    Transaction::commit();
}

void RefreshTableShowArrow(Layer& arrow, bool shown)
{
    QKPerformWithoutActions([&] {
        arrow.setHidden(!shown);
        // An arrow hidden while turned would otherwise come back upside down. Hiding leaves the
        // turn as it is.
        if (shown) arrow.setTransform(AffineTransform::identity());
    });
}

std::optional<std::string> RefreshTableLastUpdatedText(std::optional<Date> date)
{
    if (!date) return std::nullopt;
    // Hours on the 12-hour clock, as the list screens have always shown them.
    static const DateFormatter formatter("MM/dd hh:mm");
    return "最后更新: " + formatter.stringFromDate(*date);
}

void RefreshTableLayoutForPad(
    View& view, const std::optional<std::string>& text, Font font, Layer& arrow, View* activity)
{
    if (!QKIsPad()) return;
    // A missing text is measured as an empty one, so the arrow still gets a place.
    const double textWidth = sizeWithFont(text.value_or(""), font, {200, 300}).width;
    const double arrowWidth = arrow.frame().size.width;
    // Half of what is left over goes on the left: with a view 768 wide, text of 80 and an arrow of
    // 15, x = (768 - 155) / 2 = 306.5.
    const double x = (view.bounds().size.width - (textWidth + 60 + arrowWidth)) / 2;
    QKPerformWithoutActions([&] {
        Rect frame = arrow.frame();
        frame.origin.x = x;
        arrow.setFrame(frame);
    });
    // The spinner is optional. Its frame starts 10 points left of the arrow's, and its y and size
    // are kept.
    if (activity) {
        Rect frame = activity->frame();
        frame.origin.x = x - 10;
        activity->setFrame(frame);
    }
}

Color RefreshTableLabelColorForStyle(int style)
{
    // Any other number, even one that is no indicator style, gives grey.
    return style == 1 ? Color::white() : RefreshTableGrey();
}
