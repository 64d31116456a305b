#pragma once

#include <memory>
#include <string>
#include <vector>

#include "models/KestoTag/Components/FilterList/QKVFilterListItem.h"

class QKVFilterList;

class QKVFilterListDataMaker {
public:
    static std::shared_ptr<QKVFilterListSubSortItem> wrapperSortItem(
        const std::string& name, const std::string& requestVal, bool whetherRequest);
};

// The default sort options and the marking of the current one.
class QKVSortFilterListDataMaker : public QKVFilterListDataMaker {
public:
    // The page kind and the near-me flag do not change the four options.
    static void loadDefaultSortListByFromPage(
        int fromPage, bool isContainedCloseToMe, const std::shared_ptr<QKVFilterList>& catList);
    // Selects the first row with the item's order value; anything else leaves the list.
    static void checkAndMarkWithLeftItem(
        const std::shared_ptr<QKVFilterListItem>& item, const std::shared_ptr<QKVFilterList>& cityList);
};
