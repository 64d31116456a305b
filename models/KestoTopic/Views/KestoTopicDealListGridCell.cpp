#include "models/KestoTopic/Views/KestoTopicDealListGridCell.h"

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListGridItemView.h"
#include "platform/ui/Label.h"

void KestoTopicDealListGridCell::resetItemView(KestoDealListGridItemView& tile,
    const std::shared_ptr<KestoDealVo>& deal, const KestoDealListGridItem& row)
{
    KestoDealListGridCell::resetItemView(tile, deal, row);
    if (tile.soldCountLabel) tile.soldCountLabel->setHidden(true);
}
