/*
 * Gives the app's table cells their shared look: a grey selected background and a thin line along
 * the bottom edge. The content view's layer owns the line and the cell points to it weakly, so a
 * subclass can remove it and layout then skips it.
 */
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBaseCell.h"

#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Transaction.h"

using namespace platform;

// The style argument is left unnamed and ignored; the base class gets Value1 whatever the caller
// passes.
KestoBaseCell::KestoBaseCell(MakeKey key, TableViewCellStyle, std::string reuseIdentifier)
    : QKTableViewCell(key, TableViewCellStyle::Value1, std::move(reuseIdentifier))
{
    auto selected = View::make();
    selected->setBackgroundColor(Color::fromRGB(0xF0F0F0));
    setSelectedBackgroundView(selected);
    auto line = Layer::make();
    line->setBackgroundColor(Color::fromRGB(0xE5E5E5));
    contentView()->layer()->addSublayer(line);
    lineLayer_ = line;
}

void KestoBaseCell::setObject(std::shared_ptr<Object> object)
{
    // Compares pointers, not contents: an item changed in place and set again does not reach the
    // base class.
    if (object == item_) return;
    QKTableViewCell::setObject(std::move(object));
}

void KestoBaseCell::removeLineLayer()
{
    if (auto line = lineLayer_.lock()) line->removeFromSuperlayer();
    lineLayer_.reset();
}

void KestoBaseCell::layoutSubviews()
{
    QKTableViewCell::layoutSubviews();
    auto line = lineLayer_.lock();
    if (!line) return;
    Transaction::begin();
    Transaction::setDisableActions(true);
    const double h = SuitOnePixelHeight();
    const Size size = bounds().size;
    // With a cell height of 44 and a line of 0.5, for example, the line starts at 43.5 and ends
    // flush with the cell.
    line->setFrame(Rect::make(0, size.height - h, size.width, h));
    Transaction::commit();
}
