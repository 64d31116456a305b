/*
 * Decides from a stored launch count whether to ask for a store rating, and acts on the answer.
 * Each pass through showCommentInfo either reports to the callback at once or shows an alert,
 * whose answer arrives later in KestoAlertViewClickedButtonAtIndex and reports then. The count in
 * user defaults outlives the object, while commentViewShow_ guards against a second alert during
 * its life.
 */
#include "models/KestoCore/KestoCore/Common/Components/Upgrade/KestoCommentManager.h"

#include <cstdlib>

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"

namespace {

// A variable that is set but empty counts as unset and gives the fallback.
std::string setting(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

void storeLaunchCount(std::int64_t count)
{
    auto& defaults = platform::UserDefaults::standard();
    defaults.setInteger(count, KestoLaunchCountKey);
    defaults.synchronize();
}

} // namespace

std::string KestoCommentManager::reviewAddress()
{
    return setting("KESTO_APP_STORE_HOST", "https://appstore.invalid") + "/viewContentsUserReviews?id="
        + setting("KESTO_APP_STORE_ID", "0") + "&pageNumber=0&sortOrdering=2&type=Purple+Software&mt=8";
}

void KestoCommentManager::showCommentInfo(bool forNewUser, CallBack callBack)
{
    // Stored first, because the calls below may finish and use it before they return.
    callBack_ = std::move(callBack);
    if (forNewUser)
        showCommentInfoForNewUser();
    else
        showCommentInfoForOldUser();
}

void KestoCommentManager::showCommentInfoForNewUser()
{
    showCommentInfo(std::string("有了你的鼓励和支持，我们会更有动力提供更多物美价廉的商品"));
}

void KestoCommentManager::showCommentInfoForOldUser()
{
    showCommentInfo(std::string("有了你的鼓励和支持，我们会做得更好"));
}

void KestoCommentManager::showCommentInfo(const std::string& text)
{
    // A key never written reads as 0. That pass stores 1 and finishes; the next reads 1, stores 2
    // and shows the alert. At -1 nothing is counted, so the refusal stays in place.
    const std::int64_t count = platform::UserDefaults::standard().integerForKey(KestoLaunchCountKey);
    if (count < 0) {
        finishCallBack(true);
        return;
    }
    storeLaunchCount(count + 1);
    // The first pass after an install or update only counts.
    if (commentViewShow_ || count == 0) {
        finishCallBack(true);
        return;
    }
    // Stays true until a button answers the alert, so passes in between are counted but show
    // nothing.
    commentViewShow_ = true;
    auto alert = KestoAlertView::make(
        std::nullopt, text, weakAs<KestoCommentManager>(), 1, {"鼓励一下", "残忍拒绝"});
    alert->setTag(alertTag);
    if (const auto& check = alert->checkBtn()) {
        // This object holds the alert in alertView_, so a strong capture in the alert's check box
        // would form a cycle.
        std::weak_ptr<KestoCommentManager> weak = weakAs<KestoCommentManager>();
        check->addTarget(
            [weak](platform::Control&) {
                if (auto self = weak.lock()) self->neverAskBtnClicked();
            },
            platform::ControlEventTouchUpInside, this);
    }
    alert->greetingStyleSet(1);
    alert->show();
    alertView_ = alert;
}

void KestoCommentManager::neverAskBtnClicked()
{
    if (alertView_) alertView_->handleCheckBtn();
}

void KestoCommentManager::finishCallBack(bool finished)
{
    if (callBack_) callBack_(finished);
}

void KestoCommentManager::KestoAlertViewClickedButtonAtIndex(KestoAlertView& alert, int index)
{
    if (alert.tag() != alertTag) return;
    if (index == 0) {
        commentViewShow_ = false;
        platform::Application::sharedApplication().openURL(reviewAddress());
        storeLaunchCount(-1);
        finishCallBack(true);
    } else if (index == 1) {
        // Declining without the box ticked leaves the count as it is, so the next pass asks again.
        if (alert.checkBtn() && alert.checkBtn()->isSelected()) storeLaunchCount(-1);
        commentViewShow_ = false;
        finishCallBack(true);
    }
}
