/*
 * Picks the cell class from the runtime type of a row's item, which is how the model's list of
 * mixed items becomes the sheet's rows.
 */
#include "models/KestoCore/KestoCore/Share/KestoShareSelectDataSource.h"

#include "models/KestoCore/KestoCore/Share/KestoShareModel.h"
#include "models/KestoCore/KestoCore/Share/KestoShareSelectCancelButtonCell.h"
#include "models/KestoCore/KestoCore/Share/KestoShareSelectCell.h"
#include "models/KestoCore/KestoCore/Share/KestoShareSelectTitleCell.h"

// The item types are unrelated siblings, so the order of the checks does not matter. A new kind of
// row needs its own branch here; until then it falls to the base class's choice.
QKCellClass KestoShareSelectDataSource::cellClassForObject(
    platform::TableView& tableView, const std::shared_ptr<platform::Object>& object)
{
    if (std::dynamic_pointer_cast<KestoShareSelectTitleItem>(object))
        return QKCellClass::of<KestoShareSelectTitleCell>("KestoShareSelectTitleCell");
    if (std::dynamic_pointer_cast<KestoShareSelectItem>(object))
        return QKCellClass::of<KestoShareSelectCell>("KestoShareSelectCell");
    if (std::dynamic_pointer_cast<KestoShareSelectCancelButtonItem>(object))
        return QKCellClass::of<KestoShareSelectCancelButtonCell>("KestoShareSelectCancelButtonCell");
    return KestoListDataSource::cellClassForObject(tableView, object);
}
