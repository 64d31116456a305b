#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// One row of a drop-down list, with what its owner needs of multi-level lists.
class QKVFilterListItem : public platform::Object {
public:
    static std::shared_ptr<QKVFilterListItem> make() { return std::make_shared<QKVFilterListItem>(); }

    std::optional<std::string> title;
    platform::DictionaryPtr paramDict = platform::makeDictionary();
    int curLevel = 0;
    int curSubType = 0;
    bool showDownLine = false;
    // Whether a pick of the row starts a new request (passed on with the pick).
    bool whetherRequest = false;
    std::optional<std::vector<std::shared_ptr<QKVFilterListItem>>> nextItemAry;
    std::weak_ptr<QKVFilterListItem> selectItem;
};

// A sort option: its shown name and the order value it sends ("" for the default).
class QKVFilterListSubSortItem : public QKVFilterListItem {
public:
    std::optional<std::string> name;
    std::optional<std::string> requestVal;
};

// The rows picked in a left and a right list.
class QKVSelectedItem : public platform::Object {
public:
    std::shared_ptr<QKVFilterListItem> leftListItem;
    std::shared_ptr<QKVFilterListItem> rightListItem;
};

class QKVFilterListSubSortSelectedItem : public QKVSelectedItem { };

// Told when the dimmed area under a drop-down is tapped.
class QKVFilterListViewDelegate {
public:
    virtual ~QKVFilterListViewDelegate() = default;
    virtual void didTouchBackgroundView() = 0;
};

// Told of a row picked in a drop-down list.
class QKVFilterListDelegate {
public:
    virtual ~QKVFilterListDelegate() = default;
    virtual void selectedItemInFilterList(
        const std::shared_ptr<QKVFilterListItem>& item, bool whetherRequest, bool isRightList)
        = 0;
};
