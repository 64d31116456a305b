/*
 * Counts the user's exits from the app and turns some of them into a local notification that
 * invites the user back to share. An exit passes the switch and the reward flag, then raises the
 * counter, and at the limit it schedules the notification. Login and logout notifications reset
 * parts of this state, and the two service calls bring the reward flag in line with the server.
 * The counters and the flag live in KestoDataModelSingleton, so the static accessors work without
 * a manager, but shareInstance() must have run once before logins and logouts are heard.
 */
#include "models/KestoCore/KestoCore/Share/KestoPushToShareManager.h"

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigTipBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBusinessDataService.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoMyGradeService.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Singleton.h"
#include "platform/ui/Application.h"
#include "platform/ui/LocalNotification.h"
#include "platform/ui/LocalNotificationMatch.h"

namespace {

constexpr double invitationDelay = 60;
constexpr const char* invitationText = "感谢使用奎拉，分享好友还能获得额外奖励哦";

// A configuration that is not set, or one without its tip section, counts as off, so no exit is
// recorded until both are there.
bool switchIsOn()
{
    const auto& config = KestoDataModelSingleton::sharedInstance().configBVO();
    return config && config->configTipBVO && config->configTipBVO->pushToShareSwitchIsOnOrOff;
}

} // namespace

KestoPushToShareManager& KestoPushToShareManager::shareInstance()
{
    return platform::Singleton<KestoPushToShareManager>::shared();
}

KestoPushToShareManager::KestoPushToShareManager()
{
    // The observers go with the manager (its destructor), so they may hold it bare.
    auto& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(observerKey_, KestoSettingLoginCTLDidCheckLoginNotifyCation, nullptr,
        [this](const platform::Notification&) { userJustLogin(); });
    center.addObserver(observerKey_, KestoSettingsViewCTLLogoutSuccessNotifyCation, nullptr,
        [this](const platform::Notification&) { userJustLogout(); });
}

KestoPushToShareManager::~KestoPushToShareManager()
{
    // The observer blocks capture a bare this, so they must be gone before the object is.
    platform::NotificationCenter::defaultCenter().removeObserver(observerKey_.get());
}

int KestoPushToShareManager::userExistTimes()
{
    return KestoDataModelSingleton::sharedInstance().userExistsFromAppTimes();
}

void KestoPushToShareManager::setUserExistTimes(int times)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.setUserExistsFromAppTimes(times);
    model.archive();
}

int KestoPushToShareManager::pushToShareTimes()
{
    return KestoDataModelSingleton::sharedInstance().userExistsThenPushTimes();
}

void KestoPushToShareManager::setPushToShareTimes(int times)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.setUserExistsThenPushTimes(times);
    model.archive();
}

bool KestoPushToShareManager::userFinishPushToShare()
{
    return KestoDataModelSingleton::sharedInstance().userFinishPushToShare();
}

void KestoPushToShareManager::setUserFinishPushToShare(bool done)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.setUserFinishPushToShare(done);
    model.archive();
}

// Logged in, the count goes 1, 2, 3; the third exit passes exits > 2, puts the count back to 0 and
// raises the invitation count. Once that reaches 3, the test <= 2 fails and exits go on counting
// without inviting until a login clears it.
void KestoPushToShareManager::takeARecordWhenUserExit()
{
    if (!switchIsOn() || userFinishPushToShare()) return;
    const int exits = userExistTimes() + 1;
    setUserExistTimes(exits);
    if (KestoDataModelSingleton::sharedInstance().isLoggedIn()) {
        if (exits > 2 && pushToShareTimes() <= 2) {
            setUserExistTimes(0);
            setPushToShareTimes(pushToShareTimes() + 1);
            addPushToShareNotification();
        }
    } else if (exits > 3) {
        // Exits while logged out carry over to the next login, three at most.
        setUserExistTimes(3);
    }
}

void KestoPushToShareManager::deleteLocalCheckInRemindNotification()
{
    platform::cancelLocalNotificationsWithUserInfo(
        platform::Application::sharedApplication(), KestoPushToShareInvitationKey, KestoPushToShareInvitationKey);
}

void KestoPushToShareManager::addPushToShareNotification()
{
    // Cancelling first keeps at most one invitation pending, as the same notification object is
    // scheduled again below with a new fireDate.
    deleteLocalCheckInRemindNotification();
    if (!pushToShareNotification_) {
        pushToShareNotification_ = platform::LocalNotification::make();
        pushToShareNotification_->soundName = platform::LocalNotificationDefaultSoundName;
        pushToShareNotification_->alertBody = invitationText;
        pushToShareNotification_->applicationIconBadgeNumber = 1;
        // The same constant serves as key and value because deleteLocalCheckInRemindNotification()
        // passes it as both.
        pushToShareNotification_->userInfo
            = platform::Value::dictionary({{KestoPushToShareInvitationKey, KestoPushToShareInvitationKey}});
    }
    pushToShareNotification_->fireDate = platform::Date::now().addingTimeInterval(invitationDelay);
    platform::Application::sharedApplication().scheduleLocalNotification(pushToShareNotification_);
}

// The invitation count drops to 0 at once, whatever the service answers later. The exit count is
// left alone, so exits made before the login still count.
void KestoPushToShareManager::userJustLogin()
{
    requestInformationToCheckIfUserFinishPushToShare();
    setPushToShareTimes(0);
}

// Sets both values directly on the model so that one archive() covers them. The invitation count
// stays until userJustLogin() clears it.
void KestoPushToShareManager::userJustLogout()
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.setUserExistsFromAppTimes(0);
    model.setUserFinishPushToShare(false);
    model.archive();
}

void KestoPushToShareManager::requestInformationToCheckIfUserFinishPushToShare()
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    if (!model.isLoggedIn()) return;
    if (!scoreService_) scoreService_ = std::make_shared<KestoBusinessDataService>();
    scoreService_->getPushToExistsHistory(
        platform::makeDictionary({{"user_id", platform::Value(*model.user()->userId)}, {"query_type", "all"}}),
        [](const platform::Value& reply) {
            // A reply without a score_histories array counts like an empty one and clears the
            // flag; a failed request leaves the flag as it was.
            const auto* histories = reply["score_histories"].array();
            setUserFinishPushToShare(histories && !histories->empty());
        },
        [](const QKErrorDescriptionPtr&) {});
}

void KestoPushToShareManager::addScoreForUserAfterPushToShareSuccessful()
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    const auto& user = model.user();
    if (!model.isLoggedIn() || !user || !user->userId || user->userId->empty()) return;
    if (!gradeService_) gradeService_ = std::make_shared<KestoMyGradeService>();
    gradeService_->addPoint(
        platform::makeDictionary({{"user_id", platform::Value(*user->userId)}, {"point_key", "qox-backpush"}}),
        [](const platform::Value& reply) {
            // The type is tested before the value, so a missing status or the text "0" does not
            // earn the reward.
            if (reply.isDictionary() && reply["status"].isNumber() && reply["status"].intValue() == 0)
                setUserFinishPushToShare(true);
        },
        [](const QKErrorDescriptionPtr&) {});
}
