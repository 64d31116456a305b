/*
 * Builds a bordered table cell and applies a border item to it. The constructor installs the drawn
 * background view, and setObject later passes the item's colour to that view and switches off
 * highlight and accessory where the item asks for it.
 */
#include "models/KestoCore/KestoCore/Payment/View/KestoBorderCell.h"

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBorderItem.h"
#include "models/KestoCore/KestoCore/Payment/View/KestoBorderCellBackgroundView.h"

using namespace platform;

// The style argument is left unnamed because it has no effect: Value1 goes to the base whatever
// the caller passes.
KestoBorderCell::KestoBorderCell(MakeKey key, TableViewCellStyle, std::string reuseIdentifier)
    : QKTableViewBorderCell(key, TableViewCellStyle::Value1, std::move(reuseIdentifier), OwnStyle {})
{
    auto selected = View::make();
    selected->setBackgroundColor(Color::fromRGB(0xF9F9F9));
    setSelectedBackgroundView(selected);
    setBackgroundView(KestoBorderCellBackgroundView::make());
}

void KestoBorderCell::setObject(std::shared_ptr<Object> object)
{
    if (object != item_) QKTableViewBorderCell::setObject(object);
    auto item = std::dynamic_pointer_cast<KestoBorderItem>(object);
    if (!item) return;
    if (item->backgroundColor)
        if (auto background = borderBackgroundView()) {
            // The background view reads its colour only while drawing, so a redraw is requested
            // together with the new colour.
            background->setBgRGBAColor(*item->backgroundColor);
            background->setNeedsDisplay();
        }
    if (!item->canSelect) {
        setSelectionStyle(TableViewCellSelectionStyle::None);
        setAccessoryView(nullptr);
    }
}

// Null when another kind of background view has been put in place, hence the check in setObject.
std::shared_ptr<KestoBorderCellBackgroundView> KestoBorderCell::borderBackgroundView() const
{
    return std::dynamic_pointer_cast<KestoBorderCellBackgroundView>(backgroundView());
}
