/*
 * Builds the fixed sort rows of a drop-down list and marks the row that stands for the current
 * sort. Rows are found by the order value they send, not by the name they show, so a name can be
 * reworded without breaking the marking.
 */
#include "models/KestoTag/Components/FilterList/QKVFilterListDataMaker.h"

#include "models/KestoTag/Components/FilterList/QKVFilterList.h"

std::shared_ptr<QKVFilterListSubSortItem> QKVFilterListDataMaker::wrapperSortItem(
    const std::string& name, const std::string& requestVal, bool whetherRequest)
{
    auto item = std::make_shared<QKVFilterListSubSortItem>();
    item->name = name;
    item->requestVal = requestVal;
    item->whetherRequest = whetherRequest;
    return item;
}

void QKVSortFilterListDataMaker::loadDefaultSortListByFromPage(
    int, bool, const std::shared_ptr<QKVFilterList>& catList)
{
    if (!catList) return;
    catList->setListItems({wrapperSortItem("默认排序", "", true), wrapperSortItem("价格最低", "price", true),
        wrapperSortItem("价格最高", "priced", true), wrapperSortItem("最近更新", "publishTime", true)});
}

void QKVSortFilterListDataMaker::checkAndMarkWithLeftItem(
    const std::shared_ptr<QKVFilterListItem>& item, const std::shared_ptr<QKVFilterList>& cityList)
{
    const auto current = std::dynamic_pointer_cast<QKVFilterListSubSortItem>(item);
    if (!current || !cityList) return;
    const auto& rows = cityList->itemListArray();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto row = std::dynamic_pointer_cast<QKVFilterListSubSortItem>(rows[i]);
        // Both values are optionals: an item with no value matches a row with none, not the
        // default row, whose value is an empty string.
        if (row && row->requestVal == current->requestVal) {
            cityList->selectItem(static_cast<int>(i));
            return;
        }
    }
}
