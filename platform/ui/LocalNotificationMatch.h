#pragma once

#include <string_view>

namespace platform {

class Application;

// Cancels every scheduled local notification whose user info holds the text `value` under
// `key`; notifications without a dictionary of user info, or with another kind of value
// there, stay.
void cancelLocalNotificationsWithUserInfo(Application& application, std::string_view key, std::string_view value);

} // namespace platform
