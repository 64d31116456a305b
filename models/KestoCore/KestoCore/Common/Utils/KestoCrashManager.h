#pragma once

#include <functional>
#include <memory>
#include <string>

#include "models/KestoCore/KestoCore/Common/Components/AlertView/KestoAlertView.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoWirelessService.h"
#include "platform/device/CrashReporter.h"

// Installs the crash reporter at launch: signals and uncaught exceptions (the kinds of
// mask 47 this system has), with one user value in every report.
class KestoCrashHandle {
public:
    void installCrashHandler();
    void configureAdvancedSettings();
};

// At a start after a crash: an apology, then every stored report uploaded to the error
// log, each in its own form, and deleted once its own upload has succeeded; a report whose
// upload fails stays for the next start, where it goes up again without a second apology.
// Main thread.
class KestoCrashManager : public platform::Object, public KestoAlertViewDelegate {
public:
    static constexpr int alertTag = 10000;
    using CallBack = std::function<void(bool)>;

    static std::shared_ptr<KestoCrashManager> make() { return std::make_shared<KestoCrashManager>(); }
    KestoCrashManager();

    // The callback hears true at once without reports, else as soon as the upload starts.
    void showCrashInfo(int ignored, CallBack callBack);
    void showCrashInfo();
    void finishCallBack(bool finished);
    void KestoAlertViewClickedButtonAtIndex(KestoAlertView& alert, int index) override;

    const std::shared_ptr<KestoAlertView>& alertView() const { return alertView_; }
    // The form of one report for the error log.
    static platform::DictionaryPtr errorForm(const platform::CrashReport& report);

private:
    void sendReports();

    CallBack callBack_;
    std::shared_ptr<KestoAlertView> alertView_;
    std::shared_ptr<KestoWirelessService> wirelessService_;
};

// Page-tracking hooks of an outside analytics service the client does not use.
class KestoAnalysisManager {
public:
    static void trackPageViewBegin(const std::string& pageName) { (void)pageName; }
    static void trackPageViewEnd(const std::string& pageName) { (void)pageName; }
};
