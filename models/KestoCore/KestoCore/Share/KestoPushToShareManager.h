#pragma once

#include <memory>

#include "platform/foundation/Object.h"

class KestoBusinessDataService;
class KestoMyGradeService;

namespace platform {
class LocalNotification;
}

// Marks the share-back invitation among the scheduled local notifications: the key and
// the value of its user info.
inline constexpr const char* KestoPushToShareInvitationKey = "KestoPushToShareLocalNotificationkey";

// The invitation to come back and share, a minute after the user leaves the app: exits
// are counted while the remote switch is on and the reward is not earned, and every third
// exit of a logged-in user schedules it, at most three times a login. The counters live in
// the data model, archived after each change. Main thread.
class KestoPushToShareManager : public platform::Object {
public:
    // The shared manager; on creation it starts hearing logins and logouts.
    static KestoPushToShareManager& shareInstance();
    KestoPushToShareManager();
    ~KestoPushToShareManager() override;

    // One exit of the app (the delegate calls it once per stay in the background).
    void takeARecordWhenUserExit();
    // Cancels a pending invitation, then schedules one a minute from now.
    void addPushToShareNotification();
    // Cancels every pending invitation (and nothing else).
    static void deleteLocalCheckInRemindNotification();

    // A login: the service says whether the reward was already earned; invitations start
    // again from none.
    void userJustLogin();
    // A logout: the exit count and the earned flag start again.
    void userJustLogout();
    void requestInformationToCheckIfUserFinishPushToShare();
    // A share finished from the push-to-share page: asks for the one-time points; a reply
    // with "status" 0 marks the reward earned, anything else leaves it for the next share.
    void addScoreForUserAfterPushToShareSuccessful();

    const std::shared_ptr<platform::LocalNotification>& pushToShareNotification() const
    {
        return pushToShareNotification_;
    }
    const std::shared_ptr<KestoBusinessDataService>& scoreService() const { return scoreService_; }
    const std::shared_ptr<KestoMyGradeService>& gradeService() const { return gradeService_; }
    // Kept for the service's switch; nothing reads it.
    bool pushToShareSwitch() const { return pushToShareSwitch_; }
    void setPushToShareSwitch(bool on) { pushToShareSwitch_ = on; }

    // The data model's counters, archived on every change.
    static int userExistTimes();
    static void setUserExistTimes(int times);
    static int pushToShareTimes();
    static void setPushToShareTimes(int times);
    static bool userFinishPushToShare();
    static void setUserFinishPushToShare(bool done);

private:
    std::shared_ptr<platform::LocalNotification> pushToShareNotification_;
    std::shared_ptr<KestoBusinessDataService> scoreService_;
    std::shared_ptr<KestoMyGradeService> gradeService_;
    bool pushToShareSwitch_ = false;
    std::shared_ptr<int> observerKey_ = std::make_shared<int>(0);
};
