/*
 * Decides whether a reward entry and its mark show, and announces the answer as a notification
 * carrying two "YES"/"NO" strings. Both flags live in one user-defaults dictionary, which the
 * static methods read and rewrite as a whole. A check runs through the cheap local conditions
 * first and asks the order service last. A server answer is written to the defaults before it is
 * posted, while the other outcomes of a check are posted without being stored. The notify methods
 * skip the decision: they store the given flag and post the dictionary just written.
 */
#include "models/KestoCore/KestoCore/Common/Model/KestoFirstOrderCheckerModel.h"

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoPointService.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

namespace {

platform::DictionaryPtr storedFlags()
{
    // Hands back a fresh copy, so callers can edit it freely and nothing changes in the defaults
    // until store() runs. A missing or non-dictionary value becomes an empty dictionary.
    const platform::Value stored = platform::UserDefaults::standard().dictionaryForKey(KestoFirstOrderStateDefaultsKey);
    return stored.isDictionary() ? std::make_shared<platform::Dictionary>(*stored.dictionary())
                                 : platform::makeDictionary();
}

platform::Value store(const platform::DictionaryPtr& flags)
{
    auto& defaults = platform::UserDefaults::standard();
    defaults.setObject(platform::Value(flags), KestoFirstOrderStateDefaultsKey);
    defaults.synchronize();
    return platform::Value(flags);
}

// Nothing stored counts as "YES"; otherwise only "YES" itself does.
bool storedFlag(const char* key)
{
    const auto flags = storedFlags();
    // The default covers an empty dictionary, not a single missing key. With only showMark stored,
    // showEntry reads as false, which is why both writers below always leave the two keys set.
    if (flags->count() == 0) return true;
    return flags->objectForKey(key).optionalString() == "YES";
}

const char* yesNo(bool on)
{
    return on ? "YES" : "NO";
}

} // namespace

std::shared_ptr<KestoFirstOrderCheckerModel> KestoFirstOrderCheckerModel::make()
{
    return std::make_shared<KestoFirstOrderCheckerModel>();
}

KestoFirstOrderCheckerModel::KestoFirstOrderCheckerModel()
    : service_(std::make_shared<KestoPointService>())
{
}

bool KestoFirstOrderCheckerModel::checkConfigOpen()
{
    return KestoDataModelSingleton::sharedInstance().showFirstOrderEntry();
}

bool KestoFirstOrderCheckerModel::checkLogin()
{
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    // An empty id is nobody: the order list would be asked for no user.
    return user && user->userId && !user->userId->empty();
}

bool KestoFirstOrderCheckerModel::checkShowEntry()
{
    return storedFlag(KestoFirstOrderEntryKey);
}

bool KestoFirstOrderCheckerModel::checkShowMark()
{
    return storedFlag(KestoFirstOrderMarkKey);
}

platform::Value KestoFirstOrderCheckerModel::modifiedEntryState(bool show)
{
    auto flags = storedFlags();
    flags->setObject(KestoFirstOrderEntryKey, platform::Value(yesNo(show)));
    // Keeps a mark that is already stored. Without this fill, a first write of the entry alone
    // would make the absent mark read as false instead of its default true.
    if (!flags->objectForKey(KestoFirstOrderMarkKey).isString())
        flags->setObject(KestoFirstOrderMarkKey, platform::Value("YES"));
    return store(flags);
}

platform::Value KestoFirstOrderCheckerModel::modifiedMarkState(bool show)
{
    auto flags = storedFlags();
    // Storing a mark also turns the entry on: {NO, YES} followed by modifiedMarkState(false)
    // becomes {YES, NO}.
    flags->setObject(KestoFirstOrderEntryKey, platform::Value("YES"));
    flags->setObject(KestoFirstOrderMarkKey, platform::Value(yesNo(show)));
    return store(flags);
}

void KestoFirstOrderCheckerModel::notifyEntryState(bool show)
{
    const platform::Value flags = modifiedEntryState(show);
    platform::NotificationCenter::defaultCenter().postNotificationName(
        KestoFirstOrderStateDidChangeNotifyCation, nullptr, flags);
}

void KestoFirstOrderCheckerModel::notifyMarkState(bool show)
{
    const platform::Value flags = modifiedMarkState(show);
    platform::NotificationCenter::defaultCenter().postNotificationName(
        KestoFirstOrderStateDidChangeNotifyCation, nullptr, flags);
}

void KestoFirstOrderCheckerModel::post(bool entry, bool mark)
{
    platform::NotificationCenter::defaultCenter().postNotificationName(KestoFirstOrderStateDidChangeNotifyCation,
        nullptr,
        platform::Value::dictionary({{KestoFirstOrderEntryKey, yesNo(entry)}, {KestoFirstOrderMarkKey, yesNo(mark)}}));
}

void KestoFirstOrderCheckerModel::checkFirstOrderState()
{
    // The order decides who wins. The switch overrides everything, and a logged-out user gets the
    // entry even when the stored entry flag is NO. Once an order has stored that NO, a logged-in
    // user is answered here without a request.
    if (!checkConfigOpen()) return post(false, false);
    if (!checkLogin()) return post(true, checkShowMark());
    if (!checkShowEntry()) return post(false, false);
    getOrders();
}

void KestoFirstOrderCheckerModel::getOrders()
{
    service_->removeAllRequestFromArray();
    // The callbacks hold the checker weakly, so if it is gone when the reply arrives, nothing is
    // stored or posted.
    auto weak = weakAs<KestoFirstOrderCheckerModel>();
    service_->getScoreFeedbackOrderList(
        platform::makeDictionary({{"limit", "20"}, {"offset", "0"}}),
        [weak](const platform::Value& result) {
            if (auto self = weak.lock()) self->getScoreFeedbackOrderListFinish(result);
        },
        [weak](const QKErrorDescriptionPtr&) {
            if (auto self = weak.lock()) self->didFirstOrderNetworkError();
        });
}

void KestoFirstOrderCheckerModel::getScoreFeedbackOrderListFinish(const platform::Value& result)
{
    const auto* items = result["items"].array();
    if (items && !items->empty()) {
        // Only the entry flag changes in the defaults. From {YES, YES} the stored pair becomes
        // {NO, YES}, although NO is posted for both.
        modifiedEntryState(false);
        return post(false, false);
    }
    const bool mark = checkShowMark();
    modifiedEntryState(true);
    post(true, mark);
}

void KestoFirstOrderCheckerModel::didFirstOrderNetworkError()
{
    // Leaves the stored flags alone, so the entry is hidden for now but the next check can ask the
    // server again.
    post(false, false);
}
