#pragma once

#include <optional>
#include <string>

#include "framework/QKUI/Table/QKTableItem.h"

// One bid of an auction's bid list.
class KestoPointDetailAuctionerListItem : public QKTableViewItem {
public:
    std::optional<std::string> name; // "user_name"
    std::optional<std::string> price; // "consume_jifen" as text
    std::optional<std::string> date; // "create_time"
    std::optional<std::string> grade; // "user_grade" as text
    bool getOrNot = false; // the winning bid of an auction that is over
};
