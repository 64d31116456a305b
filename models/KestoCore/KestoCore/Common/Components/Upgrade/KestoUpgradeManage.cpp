/*
 * Compares the app with the release record from the shared configuration and prompts for an
 * upgrade. checkUpdate stores the callback, then getCheckUpApp shows a forced prompt, an optional
 * prompt or none. The alert's tag carries that choice to KestoAlertViewClickedButtonAtIndex, which
 * handles the answer. The optional prompt can be silenced by a value of -1 in user defaults, and
 * resetNeverAskValue lifts that.
 */
#include "models/KestoCore/KestoCore/Common/Components/Upgrade/KestoUpgradeManage.h"

#include <charconv>
#include <vector>

#include "framework/QKUI/Additions/UIColor+Hex.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoSoftVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "platform/device/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"

namespace {

// Null until a configuration with a release record is present, so callers have to check the
// result.
std::shared_ptr<KestoSoftVo> releaseRecord()
{
    const auto& config = KestoDataModelSingleton::sharedInstance().configBVO();
    return config ? config->softVo : nullptr;
}

// The integer value of a part as the platform reads it: leading digits, else 0.
std::int32_t partValue(std::string_view part)
{
    // from_chars leaves the value untouched when there are no digits or the number does not fit,
    // so both cases give 0.
    std::int32_t value = 0;
    std::from_chars(part.data(), part.data() + part.size(), value);
    return value;
}

} // namespace

// Short versions are padded with zeros to three parts, and each part weighs 1000 times the one
// after it, the last weighing 100. So "7.1" becomes 7.1.0 and gives 700000000 + 100000 + 0 =
// 700100000, while "7.1.2" gives 700100200.
std::int64_t KestoUpgradeManage::getVersionNumber(std::string_view version)
{
    std::vector<std::string> parts = platform::split(version, ".");
    while (parts.size() < 3)
        parts.emplace_back("0");
    std::int64_t number = 0;
    const std::size_t n = parts.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::int32_t weight = 100;
        for (std::size_t k = 0; k + 1 + i < n; ++k)
            weight = static_cast<std::int32_t>(static_cast<std::uint32_t>(weight) * 1000u);
        number += static_cast<std::int32_t>(
            static_cast<std::uint32_t>(partValue(parts[i])) * static_cast<std::uint32_t>(weight));
    }
    return number;
}

// A release that names no minimum system is open to every device. Versions are compared as numbers
// because as text "10.0" would sort before "9.0".
bool KestoUpgradeManage::enableShowUpgradeTip()
{
    const auto soft = releaseRecord();
    if (!soft || !soft->minimumSystemVersion || soft->minimumSystemVersion->empty()) return true;
    return getVersionNumber(platform::device().systemVersion)
        >= getVersionNumber(*soft->minimumSystemVersion);
}

void KestoUpgradeManage::resetNeverAskValue()
{
    auto& defaults = platform::UserDefaults::standard();
    defaults.setInteger(0, KestoNeverAskKey);
    defaults.synchronize();
}

void KestoUpgradeManage::checkUpdate(FinishCallback callback)
{
    // Has to be set before the check, which calls it straight away when there is nothing to prompt
    // for.
    finishCallback_ = std::move(callback);
    getCheckUpApp();
}

void KestoUpgradeManage::getCheckUpApp()
{
    const auto soft = releaseRecord();
    // The branches below read fields of soft, so they rely on CheckUpdate returning neither of
    // their codes for a null record.
    const int decision = CheckUpdate(soft);
    std::shared_ptr<KestoAlertView> alert;
    if (decision == KestoUpdateCodeRequired) {
        alert = KestoAlertView::make(
            std::nullopt, soft->softDescription, weakAs<KestoUpgradeManage>(), 0, {"体验新版本"});
        // A forced prompt ignores the never-ask value and offers one button, with no way to
        // decline.
        alert->setTag(forcedTag);
    } else if (decision == KestoUpdateCodeOffered
        && platform::UserDefaults::standard().integerForKey(KestoNeverAskKey) != -1) {
        alert = KestoAlertView::make("好久不见,我们又有新版本啦～", soft->softDescription,
            weakAs<KestoUpgradeManage>(), 1, {"体验新版本", "暂不升级"});
        alert->setTag(optionalTag);
        if (auto title = alert->titleLabel()) title->setTextColor(colorWithHex(0x444444));
        if (const auto& check = alert->checkBtn()) {
            std::weak_ptr<KestoUpgradeManage> weak = weakAs<KestoUpgradeManage>();
            check->addTarget(
                [weak](platform::Control&) {
                    if (auto self = weak.lock()) self->neverAskBtnClicked();
                },
                platform::ControlEventTouchUpInside, this);
        }
    }
    if (alert) {
        alert->greetingStyleSet(1);
        // The prompt stays after a tap; its answer decides.
        alert->setEnableClose(false);
        alert->show();
        alertView_ = alert;
    } else {
        // With no prompt there is no answer to wait for, so the caller is told now.
        closeCallback(true);
    }
    // Posted in every case, even while a prompt is still waiting for its answer.
    platform::NotificationCenter::defaultCenter().postNotificationName(KestoCheckConfigFinishNotification);
}

void KestoUpgradeManage::neverAskBtnClicked()
{
    if (auto alert = alertView_.lock()) alert->handleCheckBtn();
}

void KestoUpgradeManage::closeCallback(bool finished)
{
    if (finishCallback_) finishCallback_(finished);
}

// The record is read again at the time of the tap; a missing or empty url opens nothing.
void KestoUpgradeManage::openReleaseAddress() const
{
    const auto soft = releaseRecord();
    if (soft && soft->url && !soft->url->empty())
        platform::Application::sharedApplication().openURL(*soft->url);
}

void KestoUpgradeManage::KestoAlertViewClickedButtonAtIndex(KestoAlertView& alert, int index)
{
    // The prompt is neither closed nor reported to the callback, so it stays up and another tap
    // opens the address again.
    if (alert.tag() == forcedTag) {
        openReleaseAddress();
        return;
    }
    if (alert.tag() != optionalTag) return;
    std::weak_ptr<KestoUpgradeManage> weak = weakAs<KestoUpgradeManage>();
    if (index == 1) {
        // The ticked box counts only together with declining; accepting the upgrade leaves the
        // stored value alone.
        if (alert.checkBtn() && alert.checkBtn()->isSelected()) {
            auto& defaults = platform::UserDefaults::standard();
            defaults.setInteger(-1, KestoNeverAskKey);
            defaults.synchronize();
        }
        // The callback runs as the completion of the close, by which time this object may be gone,
        // hence the weak reference.
        alert.close(0.2, [weak] {
            if (auto self = weak.lock()) self->closeCallback(true);
        });
    } else if (index == 0) {
        alert.close(0, {});
        // The caller hears of the end before the app switches to the release address.
        closeCallback(true);
        openReleaseAddress();
    }
}
