/*
 * Picks the table cell class for a row by testing the row object's type, and leaves unknown rows
 * to the deal list's data source.
 */
#include "models/KestoMuying/Controllers/KestoMuYingDataSource.h"

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreCell.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoMuying/Model/KestoMuYingItems.h"
#include "models/KestoMuying/Views/KestoMYCheckRecommendCell.h"
#include "models/KestoMuying/Views/KestoMuYingBrandCell.h"
#include "models/KestoMuying/Views/KestoMuYingDealListCell.h"

QKCellClass KestoMuYingDataSource::cellClassForObject(
    platform::TableView& tableView, const std::shared_ptr<platform::Object>& object)
{
    if (std::dynamic_pointer_cast<KestoMuYingBrandItem>(object))
        return QKCellClass::of<KestoMuYingBrandCell>("KestoMuYingBrandCell");
    if (std::dynamic_pointer_cast<KestoLoadMoreItem>(object))
        return QKCellClass::of<KestoLoadMoreCell>("KestoLoadMoreCell");
    // Deals from the single-deal lists and from a brand's list are different row types but share
    // one cell class, which therefore has to accept both.
    if (std::dynamic_pointer_cast<KestoMuYingDealListItem>(object)
        || std::dynamic_pointer_cast<KestoMuYingBrandDealListItem>(object))
        return QKCellClass::of<KestoMuYingDealListCell>("KestoMuYingDealListCell");
    if (std::dynamic_pointer_cast<KestoMYCheckRecommendItem>(object))
        return QKCellClass::of<KestoMYCheckRecommendCell>("KestoMYCheckRecommendCell");
    // The channel's own types are tested first, so for those rows the choice here wins over the
    // base class's.
    return KestoDealListDataSource::cellClassForObject(tableView, object);
}
