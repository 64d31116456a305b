/*
 * Picks a row's cell class by testing the dynamic type of its object: the sale's own items first,
 * then the banner and separator rows, and last the deal list's own choice for whatever is left.
 */
#include "models/KestoHome/PromotionHome/KestoPromotionHomeDataSource.h"

#include "models/KestoHome/Home/KestoHomeDataSource.h"
#include "models/KestoHome/PromotionHome/KestoPromotionHomeCategoryCell.h"
#include "models/KestoHome/PromotionHome/KestoPromotionHomeCategoryModel.h"
#include "models/KestoHome/PromotionHome/KestoPromotionHomeOperationCells.h"
#include "models/KestoHome/PromotionHome/KestoPromotionHomeOperationModel.h"

QKCellClass KestoPromotionHomeDataSource::cellClassForObject(
    platform::TableView& tableView, const std::shared_ptr<platform::Object>& object)
{
    // The first cast that succeeds decides, so an item type derived from another one tested here
    // has to come before it. A null object fails these casts and falls through.
    if (std::dynamic_pointer_cast<KestoPromotionHomeCategoryItem>(object))
        return QKCellClass::of<KestoPromotionHomeCategoryCell>("KestoPromotionHomeCategoryCell");
    if (std::dynamic_pointer_cast<KestoPromotionHomeOperation2Item>(object))
        return QKCellClass::of<KestoPromotionHomeOperation2Cell>("KestoPromotionHomeOperation2Cell");
    if (std::dynamic_pointer_cast<KestoPromotionHomeOperation1Item>(object))
        return QKCellClass::of<KestoPromotionHomeOperation1Cell>("KestoPromotionHomeOperation1Cell");
    // The banner and separator rows.
    if (auto cell = KestoHomeDataSource::headCellClassForObject(object)) return *cell;
    return KestoDealListDataSource::cellClassForObject(tableView, object);
}
