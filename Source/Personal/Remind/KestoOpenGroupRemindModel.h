#pragma once

#include "Source/Personal/Remind/KestoRemindListModel.h"

inline constexpr const char* KestoOpenGroupRemindModelDidStartNotifyCation
    = "KestoOpenGroupRemindModelDidStartNotifyCation";
inline constexpr const char* KestoOpenGroupRemindModelDidLoadFinishNotifyCation
    = "KestoOpenGroupRemindModelDidLoadFinishNotifyCation";
// Carries the service's error dictionary ({"serviceMethod", "request"}) as user info.
inline constexpr const char* KestoOpenGroupRemindModelDidNetworkErrorNotifyCation
    = "KestoOpenGroupRemindModelDidNetworkErrorNotifyCation";

// The open-group reminders as fresh deal records. Made by make<KestoOpenGroupRemindModel>().
class KestoOpenGroupRemindModel : public KestoRemindListModel {
public:
    using KestoRemindListModel::KestoRemindListModel;

protected:
    Names names() const override;
    platform::ArrayPtr reminderRecords() const override;
};
