/*
 * Sets up the crash reporter and, at a later start, announces and uploads the reports still
 * pending. showCrashInfo picks one of three paths: no reports ends at once, reports already
 * announced are sent quietly, and a new one raises the alert. On the alert path control returns to
 * the caller, and the flow resumes when the button press reaches the delegate method. The pending
 * reports live in the shared CrashReporter and the announced identifiers in the user defaults, so
 * both outlast a manager.
 */
#include "models/KestoCore/KestoCore/Common/Utils/KestoCrashManager.h"

#include <cstdio>
#include <set>
#include <vector>

#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "platform/foundation/UserDefaults.h"

namespace {

// The identifiers of the stored reports the apology has already been shown for.
constexpr const char* announcedReportsKey = "KestoCrashManagerAnnouncedReports";

// A missing key or a stored value that is not an array gives an empty set, so each pending report
// then counts as new. Elements that are not strings are skipped.
std::set<std::string> announcedReports()
{
    std::set<std::string> announced;
    const platform::Value stored = platform::UserDefaults::standard().objectForKey(announcedReportsKey);
    if (const platform::Array* ids = stored.array())
        for (const platform::Value& id : *ids)
            if (id.string()) announced.insert(std::string(*id.string()));
    return announced;
}

// Replaces the list instead of adding to it, so identifiers of reports no longer pending drop out
// and the list cannot grow without end.
void saveAnnouncedReports(const std::vector<platform::CrashReport>& reports)
{
    auto ids = platform::makeArray();
    for (const platform::CrashReport& report : reports)
        ids->addObject(platform::Value(report.identifier));
    platform::UserDefaults::standard().setObject(platform::Value(ids), announcedReportsKey);
}

} // namespace

void KestoCrashHandle::installCrashHandler()
{
    // Settings come first, so the kinds and the user value are in place when the reporter is
    // installed.
    configureAdvancedSettings();
    platform::CrashReporter::shared().install();
}

void KestoCrashHandle::configureAdvancedSettings()
{
    auto& reporter = platform::CrashReporter::shared();
    reporter.setUserValue("some_bool_value", "false");
    reporter.setHandledKinds(platform::CrashKindMachException | platform::CrashKindSignal
        | platform::CrashKindCppException | platform::CrashKindObjectException
        | platform::CrashKindUserReported);
}

KestoCrashManager::KestoCrashManager()
    : wirelessService_(std::make_shared<KestoWirelessService>())
{
}

void KestoCrashManager::showCrashInfo(int, CallBack callBack)
{
    // Stored before the other overload runs, because that one may call back before it returns.
    callBack_ = std::move(callBack);
    showCrashInfo();
}

void KestoCrashManager::showCrashInfo()
{
    const auto reports = platform::CrashReporter::shared().pendingCrashReports();
    if (reports.empty()) {
        finishCallBack(true);
        return;
    }
    // Reports the user has already been told about (their upload failed at an earlier
    // start) go up again quietly; the apology comes back only for a new report.
    const auto announced = announcedReports();
    bool anyNew = false;
    // One unknown identifier is enough: with A announced and A and B pending, B brings the alert
    // back.
    for (const platform::CrashReport& report : reports)
        if (!announced.count(report.identifier)) anyNew = true;
    // Must follow the loop above, or no report would look new. From here the reports count as
    // announced, even if the button is never pressed.
    saveAnnouncedReports(reports);
    if (!anyNew) {
        sendReports();
        finishCallBack(true);
        return;
    }
    // The manager holds the alert in alertView_, so the alert gets a weak reference back; a strong
    // one would form a cycle. The manager's owner has to keep it alive until the button is
    // pressed.
    auto alert = KestoAlertView::make(std::nullopt, "很抱歉给你带来不好的体验，我们会尽快修复哦～",
        weakAs<KestoCrashManager>(), 0, {"原谅你了"});
    alert->setTag(alertTag);
    alert->greetingStyleSet(2);
    alert->show();
    alertView_ = alert;
}

void KestoCrashManager::finishCallBack(bool finished)
{
    // The overload without arguments can run with no callback set, and calling an empty
    // std::function throws.
    if (callBack_) callBack_(finished);
}

void KestoCrashManager::KestoAlertViewClickedButtonAtIndex(KestoAlertView& alert, int)
{
    if (alert.tag() != alertTag) return;
    // Uploads start before the callback, which runs the caller's code and may release this
    // manager.
    sendReports();
    finishCallBack(true);
}

platform::DictionaryPtr KestoCrashManager::errorForm(const platform::CrashReport& report)
{
    const auto stored = KestoDataModelSingleton::sharedInstance().getHeaderVo();
    // A named object lets header refer to either branch without a copy. With no stored header the
    // fields go out as empty texts, so their keys stay in the form.
    const QKLogAnalysisBaseHeader none;
    const QKLogAnalysisBaseHeader& header = stored ? *stored : none;
    auto text = [](const std::optional<std::string>& value) { return platform::Value(value.value_or("")); };
    auto form = platform::makeDictionary({
        {"platform", text(header.platform)},
        {"os_version", text(header.phoneVersion)},
        {"product", "kesto"},
        {"app_version", text(header.appVersion)},
        {"trackid", text(header.partner)},
        {"contact", ""},
        {"errorType", ""},
    });
    const std::string detail = platform::CrashReporter::renderText(report);
    if (!detail.empty()) form->setObject("errorDetail", detail);
    return form;
}

void KestoCrashManager::sendReports()
{
    // Read again instead of passed in, so a report added while the alert was open is sent too.
    const auto reports = platform::CrashReporter::shared().pendingCrashReports();
    std::fprintf(stderr, "justprint %zu reports\n", reports.size());
    for (const platform::CrashReport& report : reports) {
        // The success handler copies the report, since the list is gone when the reply arrives. It
        // does not capture the manager, so it does not depend on the manager's lifetime.
        wirelessService_->uploadErrorInfo(
            errorForm(report),
            [report](const platform::Value&) {
                platform::CrashReporter::shared().purgePendingCrashReport(report);
            },
            [](const QKErrorDescriptionPtr&) { /* kept for the next start */ });
    }
}
