/*
 * Shows up to two outfits side by side in one table row. The two tiles are made once with the
 * cell; setObject() fills or hides them for each new row object, and layoutSubviews() places them.
 * The static tableView() scales the same row height that the layout uses, so the tiles and the row
 * stay in step.
 */
#include "models/KestoVirtualFittingRoom/source/view/KestoVFittingRoomTopicContentCell.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomTopicContentItem.h"
#include "models/KestoVirtualFittingRoom/source/view/KestoVFittingRoomTopContentItemView.h"
#include "platform/device/Screen.h"
#include "platform/ui/Layer.h"

using namespace platform;

namespace {

constexpr double kRowHeight = 286;
constexpr double kPictureHeight = 252;

} // namespace

KestoVFittingRoomTopicContentCell::KestoVFittingRoomTopicContentCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoBaseCell(key, style, std::move(reuseIdentifier))
    , firstView_(KestoVFittingRoomTopContentItemView::make())
    , secondView_(KestoVFittingRoomTopContentItemView::make())
{
    contentView()->addSubview(secondView_);
    contentView()->addSubview(firstView_);
}

// The match is on exact widths: any width other than 320 and 414 keeps the height as given, so 286
// stays 286 at 375.
double KestoVFittingRoomTopicContentCell::getActualHeightOnDeviceByIphone6Height(double height)
{
    const double width = screenBounds().size.width;
    if (width == 320) return QKGetScale320HeightByIphone6Height(static_cast<float>(height));
    if (width == 414) return QKGetIphone6PlusHeightByScaleWidth375Height(static_cast<float>(height));
    return height;
}

double KestoVFittingRoomTopicContentCell::tableView(TableView&, const std::shared_ptr<Object>&)
{
    return getActualHeightOnDeviceByIphone6Height(kRowHeight);
}

void KestoVFittingRoomTopicContentCell::setObject(std::shared_ptr<Object> object)
{
    KestoBaseCell::setObject(object);
    setSelectionStyle(TableViewCellSelectionStyle::None);
    auto row = std::dynamic_pointer_cast<KestoVFittingRoomTopicContentItem>(object);
    // An object that is null or of another type counts as no items, which hides both tiles. Items
    // after the second are not shown.
    const std::size_t count = row ? row->items.size() : 0;
    firstView_->setHidden(count < 1);
    secondView_->setHidden(count < 2);
    if (count >= 1) firstView_->setContent(*row->items[0]);
    if (count >= 2) secondView_->setContent(*row->items[1]);
}

void KestoVFittingRoomTopicContentCell::layoutSubviews()
{
    KestoBaseCell::layoutSubviews();
    const double width = bounds().size.width;
    // Less the top margin of 5. At width 375 the tiles are 281 high and 180 wide, from 5 to 185
    // and from 190 to 370, which leaves 5 at each side and between them.
    const double height = getActualHeightOnDeviceByIphone6Height(kRowHeight) - 5;
    const double picture = getActualHeightOnDeviceByIphone6Height(kPictureHeight);
    firstView_->setFrame(Rect::make(5, 5, width / 2 - 7.5, height));
    secondView_->setFrame(Rect::make(width / 2 + 2.5, 5, width / 2 - 7.5, height));
    // Must follow setFrame(), as the parts are laid out from the tile's bounds.
    firstView_->layoutParts(picture);
    secondView_->layoutParts(picture);
    setBackgroundColor(Color::fromRGB(0xF2F2F2));
    contentView()->setBackgroundColor(Color::fromRGB(0xF2F2F2));
    if (auto line = lineLayer()) line->setBackgroundColor(Color::clear());
}
