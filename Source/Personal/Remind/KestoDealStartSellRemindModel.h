#pragma once

#include "Source/Personal/Remind/KestoRemindListModel.h"

inline constexpr const char* KestoDealStartSellRemindModelDidStartNotifyCation
    = "KestoDealStartSellRemindModelDidStartNotifyCation";
inline constexpr const char* KestoDealStartSellRemindModelDidLoadFinishNotifyCation
    = "KestoDealStartSellRemindModelDidLoadFinishNotifyCation";
inline constexpr const char* KestoDealStartSellRemindModelDidNetworkErrorNotifyCation
    = "KestoDealStartSellRemindModelDidNetworkErrorNotifyCation";

// The start-sell reminders as fresh deal records: every stored reminder, or those of
// remindTime when it is set. Made by make<KestoDealStartSellRemindModel>().
class KestoDealStartSellRemindModel : public KestoRemindListModel {
public:
    using KestoRemindListModel::KestoRemindListModel;

protected:
    Names names() const override;
    platform::ArrayPtr reminderRecords() const override;
};
