/*
 * Walks the scheduled notifications and cancels each one whose user info, read as text under the
 * key, equals the wanted value exactly.
 */
#include "platform/ui/LocalNotificationMatch.h"

#include "platform/ui/Application.h"
#include "platform/ui/LocalNotification.h"

namespace platform {

void cancelLocalNotificationsWithUserInfo(Application& application, std::string_view key, std::string_view value)
{
    // An empty optional equals no text, not even an empty one, so entries without text never
    // match.
    for (const auto& notification : application.scheduledLocalNotifications())
        if (notification->userInfo[key].optionalString() == value) application.cancelLocalNotification(notification.get());
}

} // namespace platform
