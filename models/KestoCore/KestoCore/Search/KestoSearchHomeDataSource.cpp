/*
 * Chooses the cell class from a row's runtime type. The tests run in order and the first match
 * wins, with the base class as the last resort.
 */
#include "models/KestoCore/KestoCore/Search/KestoSearchHomeDataSource.h"

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListDataSource.h"
#include "models/KestoCore/KestoCore/Search/KestoSearchHistoryCell.h"
#include "models/KestoCore/KestoCore/Search/KestoSearchSuggestionCell.h"
#include "models/KestoCore/KestoCore/Search/KestoSearchSuggestionModel.h"

QKCellClass KestoSearchHomeDataSource::cellClassForObject(
    platform::TableView& tableView, const std::shared_ptr<platform::Object>& object)
{
    if (std::dynamic_pointer_cast<KestoSearchHistoryItem>(object))
        return QKCellClass::of<KestoSearchHistoryCell>("KestoSearchHistoryCell");
    if (std::dynamic_pointer_cast<KestoSearchSuggestionItem>(object))
        return QKCellClass::of<KestoSearchSuggestionCell>("KestoSearchSuggestionCell");
    // An empty result means that the object is no deal row, so the choice passes on to the base
    // class.
    if (auto deal = KestoDealListDataSource::dealCellClassForObject(object)) return *deal;
    return KestoListDataSource::cellClassForObject(tableView, object);
}
