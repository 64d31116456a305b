/*
 * Supplies the base list model with its notification names and with the stored start-sell
 * reminders, narrowed to one remind time when that is set.
 */
#include "Source/Personal/Remind/KestoDealStartSellRemindModel.h"

#include "models/KestoCore/KestoCore/Common/Model/KestoStartSellSingleton.h"

KestoRemindListModel::Names KestoDealStartSellRemindModel::names() const
{
    return {KestoDealStartSellRemindModelDidStartNotifyCation,
        KestoDealStartSellRemindModelDidLoadFinishNotifyCation,
        KestoDealStartSellRemindModelDidNetworkErrorNotifyCation, false};
}

platform::ArrayPtr KestoDealStartSellRemindModel::reminderRecords() const
{
    auto& store = KestoStartSellSingleton::sharedInstance();
    // An empty remind time counts as unset and lists every reminder.
    if (remindTime() && !remindTime()->empty()) return store.getStartSellByRemindTime(*remindTime());
    return store.getStartSellArray();
}
