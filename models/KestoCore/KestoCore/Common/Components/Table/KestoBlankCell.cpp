/*
 * Draws a plain grey spacer cell with a thin line at its top and bottom. The constructor creates
 * both lines, setting an item removes those it does not want, and layout places the ones that
 * remain. The layer tree owns the lines, so an emptied weak pointer is enough to leave one out.
 */
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBlankCell.h"

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBlankItem.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Transaction.h"

using namespace platform;

namespace {

void drop(std::weak_ptr<Layer>& layer)
{
    if (auto line = layer.lock()) line->removeFromSuperlayer();
    layer.reset();
}

} // namespace

KestoBlankCell::KestoBlankCell(MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    // The first slot is the top line and the second the bottom one; layoutSubviews gives them
    // these places.
    for (auto* slot : {&vLayer1_, &vLayer2_}) {
        auto line = Layer::make();
        line->setBackgroundColor(Color::fromRGB(0xE5E5E5));
        contentView()->layer()->addSublayer(line);
        *slot = line;
    }
    setBackgroundColor(Color::fromRGB(0xF0F0F0));
}

void KestoBlankCell::setObject(std::shared_ptr<Object> object)
{
    QKTableViewCell::setObject(object);
    auto item = std::dynamic_pointer_cast<KestoBlankItem>(object);
    // An object of another type, or null, still reaches the base class but leaves the lines and
    // the content background as they are.
    if (!item) return;
    if (!item->enableDisplayTopLine) drop(vLayer1_);
    if (!item->enableDisplayBottomLine) drop(vLayer2_);
    contentView()->setBackgroundColor(Color::fromRGB(0xF0F0F0));
}

void KestoBlankCell::layoutSubviews()
{
    QKTableViewCell::layoutSubviews();
    const double h = SuitOnePixelHeight();
    const Size size = bounds().size;
    Transaction::begin();
    // Keeps the lines from sliding behind when the cell changes size.
    Transaction::setDisableActions(true);
    if (auto top = vLayer1_.lock()) top->setFrame(Rect::make(0, 0, size.width, h));
    if (auto bottom = vLayer2_.lock()) bottom->setFrame(Rect::make(0, size.height - h, size.width, h));
    Transaction::commit();
}
