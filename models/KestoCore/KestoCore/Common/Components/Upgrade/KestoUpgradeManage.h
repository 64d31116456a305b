#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "models/KestoCore/KestoCore/Common/Components/AlertView/KestoAlertView.h"
#include "platform/foundation/Object.h"

// Posted, with no object, after every upgrade check.
inline constexpr const char* KestoCheckConfigFinishNotification = "KestoCheckConfigFinishNotification";
// User defaults: -1 means the optional upgrade is never offered again.
inline constexpr const char* KestoNeverAskKey = "KestoNeverAsk";

// The upgrade window: compares the running version with the newest release of the
// remote configuration and offers (33335) or forces (33334) the upgrade. The close
// block hears true when the window is done; a forced prompt never closes. Main thread.
class KestoUpgradeManage : public platform::Object, public KestoAlertViewDelegate {
public:
    using FinishCallback = std::function<void(bool)>;
    static constexpr int forcedTag = 33334;
    static constexpr int optionalTag = 33335;

    static std::shared_ptr<KestoUpgradeManage> make() { return std::make_shared<KestoUpgradeManage>(); }

    // Parts joined by ".": part i of n (missing parts count as "0", at least three) weighs
    // 1000^(n-1-i) x 100; each term is computed in 32 bits.
    static std::int64_t getVersionNumber(std::string_view version);
    // The window is queued only when the device runs the release's lowest system or later.
    static bool enableShowUpgradeTip();
    static void resetNeverAskValue();

    void checkUpdate(FinishCallback callback);
    void getCheckUpApp();
    void KestoAlertViewClickedButtonAtIndex(KestoAlertView& alert, int index) override;
    void neverAskBtnClicked();
    void closeCallback(bool finished);

    std::shared_ptr<KestoAlertView> alertView() const { return alertView_.lock(); }

private:
    void openReleaseAddress() const;

    FinishCallback finishCallback_;
    std::weak_ptr<KestoAlertView> alertView_;
};
