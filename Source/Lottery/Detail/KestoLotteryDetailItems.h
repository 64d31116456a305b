#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/QKUI/Table/QKTableItem.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoLotteryDetailHeaderVo.h"

// The rows of the lottery detail screen.

// The head of the screen: the deal and the banner pages (one picture URL each).
class KestoLotteryDetailHeaderItem : public QKTableViewItem {
public:
    std::shared_ptr<KestoLotteryDetailHeaderVo> vo = std::make_shared<KestoLotteryDetailHeaderVo>();
    std::vector<std::shared_ptr<KestoBannerVo>> bannerItems;
};

// The count-down, the participants and the enter, view and share buttons.
class KestoLotteryDetailConfirmItem : public QKTableViewItem {
public:
    std::shared_ptr<KestoLotteryDetailConfirmVo> vo = std::make_shared<KestoLotteryDetailConfirmVo>();
};

class KestoLotteryDetailDetailItem : public QKTableViewItem {
public:
    std::optional<std::string> htmlText;
};

// The fixed tip row above the rules.
class KestoLotteryTipItem : public QKTableViewItem { };
