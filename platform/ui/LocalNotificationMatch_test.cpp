/*
 * Schedules one notification per table row, cancels by key and value in a single call, then checks
 * row by row which ones are left.
 */
#include "platform/ui/LocalNotificationMatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/foundation/Singleton.h"
#include "platform/ui/Application.h"
#include "platform/ui/LocalNotification.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

class LocalNotificationMatchTest : public ::testing::Test {
protected:
    // The application is shared by the whole process, so without this the notifications left here
    // would carry over into later tests.
    void TearDown() override { resetSingletons(); }
};

TEST_F(LocalNotificationMatchTest, CancelsOnlyTheNotificationsHoldingTheValueUnderTheKey)
{
    struct Case {
        const char* name;
        Value userInfo;
        bool cancelled;
    };
    // The matches stand first and last, so stopping after one hit would fail, and "reminder" would
    // expose a comparison by prefix.
    const std::vector<Case> cases = {
        {"matching key and value", Value::dictionary({{"type", "remind"}, {"at", "10:00"}}), true},
        {"other key", Value::dictionary({{"kind", "remind"}}), false},
        {"other value", Value::dictionary({{"type", "reminder"}}), false},
        {"a number under the key", Value::dictionary({{"type", 1}}), false},
        {"no user info", Value(), false},
        {"user info that is not a dictionary", Value("remind"), false},
        {"a second match", Value::dictionary({{"type", "remind"}}), true},
    };
    VirtualClockScope clock;
    auto& app = Application::sharedApplication();
    std::vector<LocalNotificationPtr> scheduled;
    for (const auto& c : cases) {
        auto notification = LocalNotification::make();
        // An hour ahead on a clock that is never advanced, so none falls due before the
        // cancelling.
        notification->fireDate = Date::now().addingTimeInterval(3600);
        notification->userInfo = c.userInfo;
        app.scheduleLocalNotification(notification);
        scheduled.push_back(notification);
    }

    cancelLocalNotificationsWithUserInfo(app, "type", "remind");

    const auto left = app.scheduledLocalNotifications();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Both lists were filled in the same order, so index i pairs a row with its notification,
        // which is found by pointer.
        const bool stays = std::find(left.begin(), left.end(), scheduled[i]) != left.end();
        EXPECT_EQ(stays, !cases[i].cancelled) << cases[i].name;
    }
}

} // namespace
