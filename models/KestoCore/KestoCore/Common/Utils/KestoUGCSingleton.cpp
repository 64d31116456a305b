/*
 * Gathers usage data and sends it through two services: user actions via QKUserLogApi, and
 * install, register and CPA reports via KestoExposureService. makeSingleton wires the delegate and
 * the page notifications, and a repeating timer on the main run loop then drives commitLog. Dates
 * live in KestoDataModelSingleton, while the daily flags and counts are comma or digit texts in
 * the user defaults. Those texts are shifted by the days elapsed since the stored date, so the
 * elapsed days have to be computed before that date is replaced.
 */
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"

#include <algorithm>

#include "framework/MorvelAPI/HistoricalLegacy/Gps/QKGpsManagerV2.h"
#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKUI/Common/Forward/QKForwardSegue.h"
#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoCurrentCity.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigTipBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoExposureService.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "platform/device/Device.h"
#include "platform/device/Keychain.h"
#include "platform/foundation/Assert.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Singleton.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"

using platform::Value;

namespace {

std::string textOrEmpty(const std::optional<std::string>& text)
{
    return text.value_or("");
}

// A stored count text of any shape read as exactly outDays counts (missing ones 0).
std::vector<std::string> readCounts(const std::optional<std::string>& stored)
{
    std::vector<std::string> counts;
    if (stored && !stored->empty()) counts = platform::split(*stored, ",");
    // Pads a short list and also cuts a long one, so the code that shifts counts can rely on the
    // length.
    counts.resize(KestoUGCSingleton::outDays, "0");
    for (auto& count : counts)
        count = std::to_string(Value(count).intValue());
    return counts;
}

// Writes the comma form that readCounts splits again.
std::string joinCounts(const std::vector<std::string>& counts)
{
    std::string text;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (i) text += ",";
        text += counts[i];
    }
    return text;
}

bool systemSixOrLater()
{
    return Value(platform::device().systemVersion).intValue() >= 6;
}

} // namespace

// The delegate and the observers need a shared pointer to this object, which does not exist yet
// during construction, so makeSingleton connects them afterwards.
KestoUGCSingleton::KestoUGCSingleton(Private)
    : logService_(std::make_shared<QKUserLogApi>())
    , upInitLogService_(std::make_shared<KestoExposureService>())
{
}

// The timer callbacks hold weak pointers and would do nothing after this, but without cancelling
// them the repeating timer would stay in the loop.
KestoUGCSingleton::~KestoUGCSingleton()
{
    auto& loop = platform::RunLoop::main();
    loop.cancel(nsTimer_);
    for (const auto id : threeMinuteTimers_)
        loop.cancel(id);
}

KestoUGCSingleton& KestoUGCSingleton::sharedInstance()
{
    return platform::Singleton<KestoUGCSingleton>::shared();
}

std::shared_ptr<KestoUGCSingleton> KestoUGCSingleton::makeSingleton()
{
    auto logger = std::make_shared<KestoUGCSingleton>(Private {});
    logger->logService_->setDelegate(logger);
    // The observers capture this weak pointer, so the notification centre's callbacks do not keep
    // the logger alive.
    std::weak_ptr<KestoUGCSingleton> weak = logger;
    auto& centre = platform::NotificationCenter::defaultCenter();
    centre.addObserver(
        logger, QKBaseViewCTLDidAppearNotifyCation, nullptr, [weak](const platform::Notification& note) {
            if (auto self = weak.lock()) self->writeLogOfExit(false, note.userInfo);
        });
    centre.addObserver(
        logger, QKBaseViewCTLDidDisappearNotifyCation, nullptr, [weak](const platform::Notification& note) {
            if (auto self = weak.lock()) self->writeLogOfExit(true, note.userInfo);
        });
    return logger;
}

// Uses a QKUserLogApi of its own rather than logService_, so the delegate and send flag set on
// logService_ are not touched by recording an action.
void KestoUGCSingleton::paramsLog(std::string_view eventCode, const Value& params)
{
    auto api = std::make_shared<QKUserLogApi>();
    api->addUserAction(Value::dictionary({{"eventId", std::string(eventCode)}, {"param", params}}));
}

platform::DictionaryPtr KestoUGCSingleton::commitHeaderValues() const
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    const auto header = model.getHeaderVo();
    // Stays empty for a network status other than 1 or 2.
    std::string netType;
    if (model.networkStatus() == 1) netType = "waan";
    if (model.networkStatus() == 2) netType = "wifi";
    std::string userId;
    if (const auto& user = model.user(); user && user->userId) userId = *user->userId;
    // 0 before the location manager has a fix.
    const auto located = model.lbsModel().coordinate2D();
    const double latitude = located.latitude;
    const double longitude = located.longitude;
    return platform::makeDictionary({
        {"netType", netType},
        {"prequestKey", ""},
        {"verstion", textOrEmpty(model.currentVersion())},
        {"appName", header ? textOrEmpty(header->appName) : std::string()},
        {"partner", textOrEmpty(model.partner())},
        {"tel", ""},
        {"macAddress", textOrEmpty(model.macAddress())},
        {"cityId", textOrEmpty(KestoCurrentCityId())},
        {"latitude", platform::stringWithFormat("%f", latitude)},
        {"longitude", platform::stringWithFormat("%f", longitude)},
        {"userid", userId},
        {"phoneMode", header ? textOrEmpty(header->phoneModel) : std::string()},
    });
}

// Runs both from the timer, with false, and for immediate sends. Must be called on the main
// thread, which also keeps sendingNow_ free of locking.
void KestoUGCSingleton::commitLog(bool immediately)
{
    platform::assertMainThread();
    const auto mac = KestoDataModelSingleton::sharedInstance().macAddress();
    // Without a device address nothing is sent, and the service's flag stays as it was.
    if (!mac || mac->empty()) return;
    const auto values = commitHeaderValues();
    logService_->setSendImmediately(immediately);
    const std::string header = logService_->getActionHeader(Value(values));
    // While an immediate upload is under way, further commits of either kind end here.
    if (sendingNow_) return;
    // startSend's outcome is read from the request list: growing from 0 to 1 means a request went
    // out. Setting sendingNow_ without one would leave nothing to clear it, and every later commit
    // would stop at the check above.
    const std::size_t before = logService_->requestArray().size();
    logService_->startSend(header);
    // Only an upload that went out ends in logSendFinish or didNetworkError.
    if (immediately && logService_->requestArray().size() > before) sendingNow_ = true;
}

void KestoUGCSingleton::StartLogTimer()
{
    auto& loop = platform::RunLoop::main();
    // Cancelling first keeps a second call from leaving two timers running, of which only the
    // newer could be cancelled through nsTimer_.
    loop.cancel(nsTimer_);
    std::weak_ptr<KestoUGCSingleton> weak = sharedAs<KestoUGCSingleton>();
    nsTimer_ = loop.scheduleTimer(commitInterval, true, [weak] {
        if (auto self = weak.lock()) self->commitLog(false);
    });
}

void KestoUGCSingleton::inValidLogTimer()
{
    platform::RunLoop::main().cancel(nsTimer_);
    nsTimer_ = {};
}

bool KestoUGCSingleton::logTimerRunning() const
{
    // Asks the run loop instead of testing the id, so the answer follows what is actually
    // scheduled.
    return platform::RunLoop::main().isScheduled(nsTimer_);
}

// Called for every page that appears or disappears, but logs only pages tagged pageTagZhi. exit
// selects the event and its parameter name together; the value is UI_Zhi both times.
void KestoUGCSingleton::writeLogOfExit(bool exit, const Value& pageParams)
{
    const Value tag = pageParams[QKNavigationCTLPageTagKey];
    if (tag.intValue() != pageTagZhi) return;
    paramsLog(
        exit ? Event_P : Event_R, Value::dictionary({{exit ? Event_P_PARAM_N : Event_R_PARAM_N, UI_Zhi}}));
}

std::string KestoUGCSingleton::getExposureStringByDealId(
    std::int32_t dealId, std::int32_t index, std::int32_t ctype, const Value& cId) const
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    std::string userId;
    if (const auto& user = model.user(); user && user->userId) userId = *user->userId;
    std::string category;
    // A nil or null category leaves its field empty, as a missing user id does.
    if (!cId.isNilOrNull()) category = platform::percentEncode(cId.description());
    // A "|" inside a text field would shift the fields after it: it becomes a space, as in
    // the log lines.
    const auto plain = [](std::string text) {
        std::replace(text.begin(), text.end(), '|', ' ');
        return text;
    };
    // Empty fields keep their separators, so positions stay fixed: deal 5, index 2, ctype 1 and no
    // texts give "qvw|5|||1|||2". An address "a|b" goes in as "a b".
    return platform::stringWithFormat("qvw|%d|%@|%@|%d|%@|%@|%d", dealId,
        plain(textOrEmpty(model.macAddress())), plain(userId), ctype, category,
        plain(textOrEmpty(model.listVersion())), index);
}

std::string KestoUGCSingleton::getUserTypeUserRoleStudentString() const
{
    KestoConfigManage config;
    auto identity = config.getUserIdentity();
    // A missing identity counts as "0", so the text has three parts in any case: user type 2 with
    // no identity and a student gives "2_0_1".
    if (!identity || identity->empty()) identity = "0";
    const bool student = Value(textOrEmpty(config.getUserStudentIdentity())).boolValue();
    return platform::stringWithFormat(
        "%d_%@_%d", KestoDataModelSingleton::sharedInstance().userType(), *identity, student ? 1 : 0);
}

// Entry point for a visit under one of two keys; another key is ignored. It acts once the calendar
// day has changed since the stored date: the saved deal logs are emptied and the visit flags moved
// on.
void KestoUGCSingleton::updateVisitDate(std::string_view key)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    std::optional<platform::Date> last;
    if (key == UserDefaultKeyUGCSingletonNoteVisitQuillaDate) {
        last = model.lastEnterAppDate();
        // With no earlier app date there is nothing to compare with, and this method does not set
        // one.
        if (!last) return;
    } else if (key == UserDefaultKeyUGCSingletonNoteVisitSaunterDate) {
        last = model.lastEnterSaunterDate();
        // The first visit only records its date; the flags are first touched on a later day.
        if (!last) {
            model.setLastEnterSaunterDate(platform::Date::now());
            model.archive();
            return;
        }
    } else {
        return;
    }
    if (IsSameDay(platform::Date::now(), *last)) return;
    model.setSaveDealLogs(Value(platform::makeArray()));
    noteVisitDate(key);
}

void KestoUGCSingleton::noteVisitDate(std::string_view key)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    const auto flags = platform::UserDefaults::standard().stringForKey(key);
    // Does nothing until a flag text is stored under the key. The app date is required for both
    // keys, even though the second key measures from its own date.
    if (!flags || !model.lastEnterAppDate()) return;
    int day = 0;
    if (key == UserDefaultKeyUGCSingletonNoteVisitQuillaDate) {
        day = getDayFromCurrentDateToPastDate(*model.lastEnterAppDate());
    } else if (key == UserDefaultKeyUGCSingletonNoteVisitSaunterDate) {
        if (!model.lastEnterSaunterDate()) return;
        // Has to come before the date is replaced on the next line, or the difference would be 0.
        day = getDayFromCurrentDateToPastDate(*model.lastEnterSaunterDate());
        model.setLastEnterSaunterDate(platform::Date::now());
        model.archive();
    } else {
        return;
    }
    // All recorded days have moved out of the window, so the text restarts with today's flag
    // alone.
    if (day >= visitDays) {
        auto& defaults = platform::UserDefaults::standard();
        defaults.setObject(Value("1" + std::string(visitDays - 1, '0')), key);
        defaults.synchronize();
        return;
    }
    updateVisitDate(*flags, day, key);
}

// Place 0 is today and each further place one day earlier. The old flags move right by the days
// elapsed and those pushed past the end are lost. If visitDays were 5, "11000" after 2 days would
// keep "110", become "00110" and, with today marked, "10110".
void KestoUGCSingleton::updateVisitDate(std::string_view flags, int day, std::string_view key)
{
    // Keeps visitDays - day from going negative, where the conversion to an unsigned size would
    // make it huge.
    day = std::clamp(day, 0, visitDays);
    std::string kept(flags.substr(0, std::min<std::size_t>(flags.size(), visitDays - day)));
    // A stored text of another shape is read as "0"/"1" places and padded to the full length.
    for (auto& place : kept)
        if (place != '1') place = '0';
    std::string result = std::string(day, '0') + kept;
    result.resize(visitDays, '0');
    // Set last, so today is marked both after a shift and when day is 0. Needs visitDays to be at
    // least 1.
    result[0] = '1';
    auto& defaults = platform::UserDefaults::standard();
    defaults.setObject(Value(result), key);
    defaults.synchronize();
}

// Adds one to today's count in a list of outDays counts, newest first. The list is first moved by
// the days since the previous call, and the new list replaces the stored text.
void KestoUGCSingleton::countEachDayOut()
{
    countOutNumbers();
    auto& model = KestoDataModelSingleton::sharedInstance();
    auto counts = readCounts(platform::UserDefaults::standard().stringForKey(UserDefaultKeyCountEachDayOut));
    // On the first call the date becomes now, so day is 0 and the count goes to today's place.
    if (!model.lastEnterDetailDate()) model.setLastEnterDetailDate(platform::Date::now());
    // Read before the date is set to now below; in the other order each call would count as the
    // same day.
    const int day = getDayFromCurrentDateToPastDate(*model.lastEnterDetailDate());
    model.setLastEnterDetailDate(platform::Date::now());
    model.archive();
    if (day <= 0) {
        updateTheSameDayOut(counts);
    } else if (day < outDays) {
        updateEachDayOut(counts, day);
    } else {
        // The gap covers the whole window, so every old count is dropped before today's 1 is
        // added.
        counts.assign(outDays, "0");
        updateTheSameDayOut(counts);
    }
    auto& defaults = platform::UserDefaults::standard();
    defaults.setObject(Value(joinCounts(counts)), UserDefaultKeyCountEachDayOut);
    defaults.synchronize();
}

// Counts up to the configured limit and stays there. With a limit of 3 the first two calls only
// count, while the third and each later one upload. A missing configuration reads as a limit of 0.
void KestoUGCSingleton::countOutNumbers()
{
    const auto& config = KestoDataModelSingleton::sharedInstance().configBVO();
    const int configured = config && config->configTipBVO ? config->configTipBVO->cpaOutNumber : 0;
    if (outNumber_ < configured) ++outNumber_;
    if (outNumber_ == configured) uploadCpaOutParams();
}

void KestoUGCSingleton::updateTheSameDayOut(std::vector<std::string>& counts)
{
    if (counts.empty()) counts.assign(outDays, "0");
    counts[0] = std::to_string(Value(counts[0]).intValue() + 1);
}

// Opens a new day: 1 for today, zeros for the days skipped, then the old counts as far as they
// fit. If outDays were 5, the counts 4,2,0,1,3 after 2 days would become 1,0,4,2,0.
void KestoUGCSingleton::updateEachDayOut(std::vector<std::string>& counts, int day)
{
    day = std::clamp(day, 1, outDays);
    std::vector<std::string> moved {"1"};
    moved.insert(moved.end(), day - 1, "0");
    // Takes no more than the list holds and no more than the window has room for, which keeps the
    // iterator range below valid.
    const std::size_t keep = std::min<std::size_t>(counts.size(), outDays - day);
    moved.insert(moved.end(), counts.begin(), counts.begin() + static_cast<std::ptrdiff_t>(keep));
    moved.resize(outDays, "0");
    counts = std::move(moved);
}

std::string KestoUGCSingleton::getIPAddress() const
{
    const auto& address = platform::device().ipv4Address;
    // A missing address is reported as the text "error", and getCpaOutParams sends that as its
    // "ip" value.
    return address && !address->empty() ? *address : "error";
}

// Looks in memory, then in the keychain, and only then makes a new id. Since the stored entry is
// found under the bundle identifier, changing that identifier leads to a new id.
std::string KestoUGCSingleton::keychainDeviceId()
{
    if (keychainDeviceId_) return *keychainDeviceId_;
    const std::string service = platform::Bundle::main().bundleIdentifier().value_or("");
    // An empty stored text counts as missing and is replaced.
    if (auto stored = platform::Keychain::get(service, "user"); stored && !stored->empty()) {
        keychainDeviceId_ = std::move(stored);
    } else {
        // Kept for this run even when the store refuses it, so one run sends one id.
        keychainDeviceId_ = platform::makeUUIDString();
        platform::Keychain::set(service, "user", *keychainDeviceId_);
    }
    return *keychainDeviceId_;
}

// Built anew for each register and CPA upload, so it reflects the device state at that moment.
// Calling it may create and store the keychain id.
platform::DictionaryPtr KestoUGCSingleton::getCpaOutParams()
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    const auto& device = platform::device();
    const bool six = systemSixOrLater();
    std::string bssid = textOrEmpty(device.wifiBSSID);
    // Strips the colons and raises the letters: "a1:b2" becomes "A1B2".
    bssid.erase(std::remove(bssid.begin(), bssid.end(), ':'), bssid.end());
    // The unsigned char parameter matters, because toupper is undefined for negative values other
    // than EOF.
    std::transform(
        bssid.begin(), bssid.end(), bssid.begin(), [](unsigned char c) { return std::toupper(c); });
    const auto header = model.getHeaderVo();
    return platform::makeDictionary({
        {"idfv", six ? device.identifierForVendor : std::string()},
        {"ip", getIPAddress()},
        {"bssid", bssid},
        {"keychain", keychainDeviceId()},
        {"version", textOrEmpty(model.version())},
        {"channelid", textOrEmpty(model.partner())},
        {"deviceid", header ? textOrEmpty(header->macAddress) : std::string()},
        {"fdid", six && device.advertisingTrackingEnabled ? device.advertisingIdentifier : std::string()},
    });
}

// Both callbacks are empty, as in the other upload methods here: a failed send is neither retried
// nor reported to the caller.
void KestoUGCSingleton::uploadIntlog(const platform::DictionaryPtr& params)
{
    upInitLogService_->sendInitLogs(
        params, [](const Value&) {}, [](const QKErrorDescriptionPtr&) {});
}

void KestoUGCSingleton::delayThreeMinuteUpInitLog(const platform::DictionaryPtr& params)
{
    std::weak_ptr<KestoUGCSingleton> weak = sharedAs<KestoUGCSingleton>();
    auto& loop = platform::RunLoop::main();
    // Drops the ids of timers that have already fired, so the list that the destructor cancels
    // holds only pending ones.
    std::erase_if(threeMinuteTimers_, [&](platform::TimerId id) { return !loop.isScheduled(id); });
    // Each call schedules its own single send, and a later call does not replace an earlier one.
    // The callback passes on the params handed in here instead of collecting new values when it
    // fires.
    threeMinuteTimers_.push_back(loop.scheduleTimer(threeMinuteLogDelay, false, [weak, params] {
        if (auto self = weak.lock()) self->uploadIntThreeMinuteLog(params);
    }));
}

void KestoUGCSingleton::uploadIntThreeMinuteLog(const platform::DictionaryPtr& params)
{
    upInitLogService_->sendInitThreeMinuteLogs(
        params, [](const Value&) {}, [](const QKErrorDescriptionPtr&) {});
}

void KestoUGCSingleton::uploadRegisterLog()
{
    upInitLogService_->sendRegisterLogs(
        getCpaOutParams(), [](const Value&) {}, [](const QKErrorDescriptionPtr&) {});
}

void KestoUGCSingleton::uploadCpaOutParams()
{
    upInitLogService_->sendCpaOutLogs(
        getCpaOutParams(), [](const Value&) {}, [](const QKErrorDescriptionPtr&) {});
}

void KestoUGCSingleton::uploadingExposureLog(std::int32_t, std::int32_t) { }
