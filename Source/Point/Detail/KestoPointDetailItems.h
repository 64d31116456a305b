#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/QKUI/Table/QKTableItem.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailCommonDealVo.h"

// The rows of the points-deal detail page.

// The offer with its pictures and prices; SKUCombination holds {"property":
// KestoSKUCombinationVo} once the SKU choice is complete.
class KestoPointDetailDealItem : public QKTableViewItem {
public:
    std::shared_ptr<KestoPointDetailCommonDealVo> dealVo;
    platform::DictionaryPtr SKUCombination;
};

class KestoPointDetailDealTextVo : public platform::Object {
public:
    std::optional<std::string> title;
    std::optional<std::string> content;
};

// A titled text (rules, notices).
class KestoPointDetailDealTextItem : public QKTableViewItem {
public:
    std::shared_ptr<KestoPointDetailDealTextVo> vo = std::make_shared<KestoPointDetailDealTextVo>();
};

class KestoPointDetailDisclaimerItem : public platform::Object { };

// Winner names, or one of the status keys below.
class KestoPointDetailWinnerListItem : public QKTableViewItem {
public:
    static constexpr const char* inComing = "Reward_Status_InComing";
    static constexpr const char* inProgress = "Reward_Status_InProgress";
    static constexpr const char* finished = "Reward_Status_Finished";
    std::vector<std::string> winners;
};

class KestoPointDetailReceiverItem : public QKTableViewItem {
public:
    std::optional<std::string> name;
    std::optional<std::string> address;
    std::optional<std::string> phone;
};

class KestoPointDetailDealWapItem : public QKTableViewItem {
public:
    std::optional<std::string> htmlStr;
};

class KestoPointDetailDealListItemTP : public QKTableViewItem {
public:
    std::shared_ptr<KestoPointDetailCommonDealVo> dealVo;
};
