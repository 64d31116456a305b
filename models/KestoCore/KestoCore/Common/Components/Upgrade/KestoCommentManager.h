#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "models/KestoCore/KestoCore/Common/Components/AlertView/KestoAlertView.h"
#include "platform/foundation/Object.h"

// User defaults: passes through the rating window since the last install or update; -1
// means never ask again.
inline constexpr const char* KestoLaunchCountKey = "launchCount";

// The rating window: from the second pass after an install or update on, asks for a
// rating in the app store (prompt tag 10000). The close block hears true when the
// window is done. Main thread.
class KestoCommentManager : public platform::Object, public KestoAlertViewDelegate {
public:
    using CallBack = std::function<void(bool)>;
    static constexpr int alertTag = 10000;

    static std::shared_ptr<KestoCommentManager> make() { return std::make_shared<KestoCommentManager>(); }

    // The review page of the app in the store: the store host and the app's id are
    // settings (KESTO_APP_STORE_HOST, KESTO_APP_STORE_ID).
    static std::string reviewAddress();

    void showCommentInfo(bool forNewUser, CallBack callBack);
    void showCommentInfoForNewUser();
    void showCommentInfoForOldUser();
    void showCommentInfo(const std::string& text);
    void KestoAlertViewClickedButtonAtIndex(KestoAlertView& alert, int index) override;
    void neverAskBtnClicked();
    void finishCallBack(bool finished);

    bool commentViewShow() const { return commentViewShow_; }
    const std::shared_ptr<KestoAlertView>& alertView() const { return alertView_; }

private:
    std::atomic<bool> commentViewShow_ = false;
    CallBack callBack_;
    std::shared_ptr<KestoAlertView> alertView_;
};
