#pragma once

#include <memory>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class KestoBusinessDataService;
class KestoScoreVo;

// Posted with the newly stored KestoScoreVo as object after a query reply.
inline constexpr const char* KestoQueryCheckInInformationFinishNotification
    = "KestoQueryCheckInInformationFinishNotification";

// The user-info key (and value) that marks the daily check-in reminder among the scheduled
// local notifications.
inline constexpr const char* KestoPersonalCheckInReminderNotificationUserInfoKey
    = "KestoPersonalCheckInReminderNotificationUserInfoKey";

// The keeper of the user's daily check-in state: queries today's state once a local day
// and keeps it in the data model as userScoreInfoVo. Main thread.
class KestoCheckInManager : public platform::Object {
public:
    static KestoCheckInManager& sharedInstance();

    // Set by a reply whose "signin" is 0; never cleared while the process lives.
    bool userNeverDidCheckIn() const { return userNeverDidCheckIn_; }
    const std::shared_ptr<KestoBusinessDataService>& businessService() const { return businessService_; }

    // Asks the service for today's state and stores it; nothing while logged out. A
    // failure, or a reply without a "status", changes nothing and posts nothing.
    void requestAndRecordCheckInInformation();
    // True when today's state was fetched today; else starts the query (logged in) and
    // answers false.
    bool appAutoQueryCheckInInformationFinishToday();
    // The stored record's check-in day is today.
    bool checkIfUserFinishCheckInToday();
    // The stored record, or null.
    static std::shared_ptr<KestoScoreVo> storedRecord();
    // After a logout: the user's record leaves the data model, which is archived.
    void clearCheckInDateAfterUserLogout();
    // Cancels every scheduled daily check-in reminder.
    static void deleteLocalCheckInRemindNotification();

private:
    void recordReply(const platform::Value& reply);

    bool userNeverDidCheckIn_ = false;
    std::shared_ptr<KestoBusinessDataService> businessService_;
};
