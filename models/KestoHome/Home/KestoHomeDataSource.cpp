/*
 * Chooses the cell class for each row of the home list by the runtime type of its object. Head
 * rows are matched first, and whatever they do not claim goes to the deal list's own choice. An
 * item type and its cell are paired here, so a new kind of head row needs a branch of its own.
 */
#include "models/KestoHome/Home/KestoHomeDataSource.h"

#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerCell.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerItem.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBlankCell.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBlankItem.h"
#include "models/KestoHome/Home/KestoHomeCategoryCell.h"
#include "models/KestoHome/Home/KestoHomeCategoryModel.h"
#include "models/KestoHome/Home/KestoHomeOperationCells.h"
#include "models/KestoHome/Home/KestoHomeOperationModel.h"
#include "models/KestoHome/Home/KestoVirtualFittingEntranceItem.h"
#include "models/KestoHome/Home/KestoVirtualFittingEntranceItemCell.h"

namespace {

// True for classes derived from Item too, and false for a null object. If one item type ever
// derives from another, the derived one has to be tested first.
template <typename Item> bool is(const std::shared_ptr<platform::Object>& object)
{
    return static_cast<bool>(std::dynamic_pointer_cast<Item>(object));
}

} // namespace

std::optional<QKCellClass> KestoHomeDataSource::headCellClassForObject(
    const std::shared_ptr<platform::Object>& object)
{
    if (is<KestoHomeCategoryItem>(object))
        return QKCellClass::of<KestoHomeCategoryCell>("KestoHomeCategoryCell");
    if (is<KestoHomeOperation2Item>(object))
        return QKCellClass::of<KestoHomeOperation2Cell>("KestoHomeOperation2Cell");
    if (is<KestoBlankItem>(object)) return QKCellClass::of<KestoBlankCell>("KestoBlankCell");
    if (is<KestoHomeOperation1Item>(object))
        return QKCellClass::of<KestoHomeOperation1Cell>("KestoHomeOperation1Cell");
    if (is<KestoVirtualFittingEntranceItem>(object))
        return QKCellClass::of<KestoVirtualFittingEntranceItemCell>("KestoVirtualFittingEntranceItemCell");
    if (is<KestoBannerItem>(object))
        // The banner cell is made without a style.
        return QKCellClass {"KestoBannerCell",
            [](platform::TableView& table, const std::shared_ptr<platform::Object>& row) {
                return KestoBannerCell::tableView(table, row);
            },
            [] { return KestoBannerCell::nibName(); }, [] { return KestoBannerCell::qkIdentifier(); },
            [](platform::TableViewCellStyle, const std::string& id) {
                // The style argument is dropped, and the cast gives the factory the general cell
                // type it has to return.
                return std::static_pointer_cast<platform::TableViewCell>(KestoBannerCell::make(id));
            }};
    // The empty result tells cellClassForObject to fall back to the deal list; it is not an error.
    return std::nullopt;
}

QKCellClass KestoHomeDataSource::cellClassForObject(
    platform::TableView& tableView, const std::shared_ptr<platform::Object>& object)
{
    if (auto cell = headCellClassForObject(object)) return *cell;
    return KestoDealListDataSource::cellClassForObject(tableView, object);
}
