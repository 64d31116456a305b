#pragma once

#include <memory>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// Posted by a settings switch when the user turns it; its object (not its user info) is a
// KestoSwitchChangeValue whose dictionary names the switch under "type", e.g.
// {"type": "KestoSwitchPushNotify"}.
inline constexpr const char* KestoSwitchCellDidNotifySwitchChangeValueNotification
    = "KestoSwitchCellDidNotifySwitchChangeValueNotification";

class KestoSwitchChangeValue : public platform::Object {
public:
    explicit KestoSwitchChangeValue(platform::Value dictionary)
        : dictionary(std::move(dictionary))
    {
    }
    platform::Value dictionary;

    // Posts the notification on the default centre for the switch of that type.
    static void post(const std::string& type)
    {
        platform::NotificationCenter::defaultCenter().postNotificationName(
            KestoSwitchCellDidNotifySwitchChangeValueNotification,
            std::make_shared<KestoSwitchChangeValue>(
                platform::Value::dictionary({{"type", platform::Value(type)}})));
    }
};
