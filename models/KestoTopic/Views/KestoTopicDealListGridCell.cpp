/*
 * Makes the deal grid row use the topic's tiles by handing the base cell a factory for them, and
 * hides the sold count whenever a tile is filled.
 */
#include "models/KestoTopic/Views/KestoTopicDealListGridCell.h"

#include "models/KestoTopic/Views/KestoTopicDealListGridItemView.h"
#include "platform/ui/Label.h"

KestoTopicDealListGridCell::KestoTopicDealListGridCell(
    MakeKey key, platform::TableViewCellStyle style, std::string reuseIdentifier)
    : KestoDealListGridCell(key, style, std::move(reuseIdentifier),
          [] { return KestoTopicDealListGridItemView::make(); })
{
}

void KestoTopicDealListGridCell::resetItemView(KestoDealListGridItemView& tile,
    const std::shared_ptr<KestoDealVo>& deal, const KestoDealListGridItem& row)
{
    // The base goes first, so that the hiding below has the last word.
    KestoDealListGridCell::resetItemView(tile, deal, row);
    if (tile.soldCountLabel) tile.soldCountLabel->setHidden(true);
}
