#include "Source/Point/Detail/KestoPointDetailDealDataSource.h"

#include "Source/Point/Detail/KestoPointDetailAuctionCells.h"
#include "Source/Point/Detail/KestoPointDetailCells.h"
#include "Source/Point/Detail/KestoPointDetailItems.h"
#include "models/KestoCore/KestoCore/Common/Components/EmbeddedWap/QKVEmbeddedWapCell.h"
#include "models/KestoCore/KestoCore/Common/Components/EmbeddedWap/QKVEmbeddedWapItem.h"
#include "models/KestoCore/KestoCore/Common/Components/SKUComponent/KestoSKUCell.h"
#include "models/KestoCore/KestoCore/Common/Components/SKUComponent/KestoSKUItem.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreCell.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailAuctionerListItem.h"

template <class Item> static bool is(const std::shared_ptr<platform::Object>& object)
{
    return std::dynamic_pointer_cast<Item>(object) != nullptr;
}

QKCellClass KestoPointDetailDealDataSource::cellClassForObject(
    platform::TableView& tableView, const std::shared_ptr<platform::Object>& object)
{
    if (is<KestoPointDetailDealItem>(object))
        return QKCellClass::of<KestoPointDetailDealCell>("KestoPointDetailDealCell");
    if (is<KestoPointDetailDealTextItem>(object))
        return QKCellClass::of<KestoPointDetailDealTextCell>("KestoPointDetailDealTextCell");
    if (is<KestoPointDetailDisclaimerItem>(object))
        return QKCellClass::of<KestoPointDetailDisclaimerCell>("KestoPointDetailDisclaimerCell");
    if (is<KestoPointDetailWinnerListItem>(object))
        return QKCellClass::of<KestoPointDetailWinnerListCell>("KestoPointDetailWinnerListCell");
    if (is<KestoPointDetailAuctionerListItem>(object))
        return QKCellClass::of<KestoPointDetailAuctionerListCell>("KestoPointDetailAuctionerListCell");
    if (is<KestoLoadMoreItem>(object)) return QKCellClass::of<KestoLoadMoreCell>("KestoLoadMoreCell");
    if (is<KestoSKUItem>(object)) return QKCellClass::of<KestoSKUCell>("KestoSKUCell");
    if (is<QKVEmbeddedWapItem>(object)) return QKCellClass::of<QKVEmbeddedWapCell>("QKVEmbeddedWapCell");
    return QKTableViewDataSource::cellClassForObject(tableView, object);
}
