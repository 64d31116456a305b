/*
 * Turns the shared two-tile grid row into the brand's own: it hands the base a factory for brand
 * tiles, tells it which deals are fillers, and leaves the filling of a tile to the rules in
 * KestoBrandBaseCell.
 */
#include "Source/Brand/KestoBrandListCell.h"

#include "Source/Brand/KestoBrandBaseCell.h"
#include "Source/Brand/KestoBrandDealListItemView.h"
#include "framework/Core/QKCoreCommonFunction.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"

namespace {

constexpr double kRowHeight = 252;

} // namespace

KestoBrandListCell::KestoBrandListCell(
    MakeKey key, platform::TableViewCellStyle style, std::string reuseIdentifier)
    : KestoDealListGridCell(
        key, style, std::move(reuseIdentifier), [] { return KestoBrandDealListItemView::make(); })
{
}

double KestoBrandListCell::tableView(platform::TableView&, const std::shared_ptr<platform::Object>&)
{
    // Scaled by width from a 320-point design: 252 x 375 / 320 = 295.3125 here, 252 x 414 / 320 =
    // 326.025 below.
    if (QKIsIPhone6()) return QKGetIphone6HeightByScaleWidth320Height(kRowHeight);
    if (QKIsIPhone6Plus()) return QKGetIphone6PlusHeightByScaleWidth320Height(kRowHeight);
    return kRowHeight;
}

bool KestoBrandListCell::isFiller(const std::shared_ptr<KestoDealVo>& deal) const
{
    return !deal || (deal->price == 0 && deal->listPrice == 0 && !deal->title);
}

void KestoBrandListCell::resetItemView(
    KestoDealListGridItemView& tile, const std::shared_ptr<KestoDealVo>& deal, const KestoDealListGridItem&)
{
    KestoBrandBaseCell::resetItemView(tile, deal);
}
