/*
 * Supplies the open-group variant of the reminder list with its notification names and its source
 * records, which come from the shared open-group store.
 */
#include "Source/Personal/Remind/KestoOpenGroupRemindModel.h"

#include "Source/Personal/Remind/KestoOpenGroupRemindSingleton.h"

KestoRemindListModel::Names KestoOpenGroupRemindModel::names() const
{
    return {KestoOpenGroupRemindModelDidStartNotifyCation, KestoOpenGroupRemindModelDidLoadFinishNotifyCation,
        KestoOpenGroupRemindModelDidNetworkErrorNotifyCation, true};
}

platform::ArrayPtr KestoOpenGroupRemindModel::reminderRecords() const
{
    // Hands over the store's own array, not a copy.
    return KestoOpenGroupRemindSingleton::sharedInstance().getDataArray();
}
