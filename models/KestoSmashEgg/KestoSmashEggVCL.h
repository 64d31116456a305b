/*
 * Declares the screen that joins the deal list with the egg and its dialogs by acting as the
 * delegate of each of them. The views report taps through the override methods, which open or
 * close dialogs or call the service. The network calls and the show and hide methods are public,
 * so the same steps can also be run directly. viewDidLoad has to run first, because it makes the
 * egg and registers the observers.
 */
#pragma once

#include <memory>
#include <string>

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListVCL.h"
#include "models/KestoSmashEgg/KestoSmashEggLoginHintView.h"
#include "models/KestoSmashEgg/KestoSmashEggMessageView.h"
#include "models/KestoSmashEgg/KestoSmashEggPhoneConfirmView.h"
#include "models/KestoSmashEgg/KestoSmashEggRewardView.h"
#include "models/KestoSmashEgg/KestoSmashEggRewardView1.h"
#include "models/KestoSmashEgg/KestoSmashEggView.h"
#include "platform/foundation/Value.h"

namespace platform {
class GestureRecognizer;
}

class KestoSmashEggService;

// The base screen of both home pages: the egg over the list, its smash and the prize
// dialogs, which lie on the application's first window over a dark cover. Main thread.
class KestoSmashEggVCL : public KestoDealListVCL,
                         public KestoSmashEggViewDelegate,
                         public KestoSmashEggRewardViewDelegate,
                         public KestoSmashEggRewardView1Delegate,
                         public KestoSmashEggPhoneConfirmViewDelegate,
                         public KestoSmashEggMessageViewDelegate,
                         public KestoSmashEggLoginHintViewDelegate {
public:
    // Joined to the StaticH5Host address without a separator, so the leading slash belongs to the
    // path.
    static constexpr const char* rulesPath = "/ms/quillahd/app/zadan/zadan_intro.html";

    explicit KestoSmashEggVCL(MakeKey key);
    ~KestoSmashEggVCL() override;

    const std::shared_ptr<KestoSmashEggView>& eggView() const { return eggView_; }
    const std::shared_ptr<platform::View>& globalCoverView() const { return globalCoverView_; }
    const std::shared_ptr<KestoSmashEggRewardView>& physicalRewardView() const { return physicalRewardView_; }
    const std::shared_ptr<KestoSmashEggRewardView1>& virtualRewardView() const { return virtualRewardView_; }
    const std::shared_ptr<KestoSmashEggPhoneConfirmView>& phoneConfirmView() const
    {
        return phoneConfirmView_;
    }
    const std::shared_ptr<KestoSmashEggMessageView>& messageView() const { return messageView_; }
    const std::shared_ptr<KestoSmashEggLoginHintView>& loginHintView() const { return loginHintView_; }
    const std::shared_ptr<KestoSmashEggService>& service() const { return service_; }
    const platform::Value& smashResult() const { return smashResult_; }

    // Subclasses call it when the application becomes active.
    void appActivate();
    void getUserSmashInfo();
    void startSmash();
    void uploadPhoneNumber(const std::string& text);
    void openDescriptionPage();
    static std::string rulesPageUrl();

    void showPhysicalRewardView();
    void hidePhysicalRewardView();
    void showVirtualRewardView();
    void hideVirtualRewardView();
    void showPhoneConfirmView();
    void hidePhoneConfirmView();
    void showMessageView();
    void hideMessageView();
    void showLoginHintView();
    void hideLoginHintView();
    void showGlobalCoverView();
    // Hides the cover whichever dialog is up, so a dialog still showing would be left without it.
    // dismiss already calls this.
    void hideGlobalCoverView();
    void handlePanGestures(platform::GestureRecognizer& recognizer);

    // True for canSmash starts the smash, false opens the rules page.
    void eggClicked(KestoSmashEggView& view, bool canSmash) override;
    void loginRequired(KestoSmashEggView& view) override;
    void physicalRewardBtnClicked(KestoSmashEggRewardView& view) override;
    void virtualRewardBtnClicked(KestoSmashEggRewardView1& view) override;
    void submitBtnClicked(KestoSmashEggPhoneConfirmView& view) override;
    void okBtnClicked(KestoSmashEggMessageView& view) override;
    void loginBtnClicked(KestoSmashEggLoginHintView& view) override;
    void closeDialogBtnClicked(KestoSmashEggLoginHintView& view) override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

protected:
    // After a login: the configuration again. After a logout: the count starts over.
    // Heard beside the list base's own handling of the same notifications.
    virtual void eggLoginNotify();
    virtual void eggLogout();

private:
    // The dialog centred in the window (raised by dy), over the cover.
    void present(const std::shared_ptr<platform::View>& dialog, double dy = 0);
    // The dialog is hidden but keeps its place in the window, so the next present only has to
    // bring it back. Null is accepted, and the cover is hidden even then.
    void dismiss(const std::shared_ptr<platform::View>& dialog);

    // Null until viewDidLoad; a configuration that arrives while it is null does not reach the
    // egg.
    std::shared_ptr<KestoSmashEggView> eggView_;
    // The cover and the dialogs below are null until first shown, then kept for reuse. They are
    // subviews of the window, so the destructor takes them out by a list, and a new dialog has to
    // be added to that list too.
    std::shared_ptr<platform::View> globalCoverView_;
    std::shared_ptr<KestoSmashEggRewardView> physicalRewardView_;
    std::shared_ptr<KestoSmashEggRewardView1> virtualRewardView_;
    std::shared_ptr<KestoSmashEggPhoneConfirmView> phoneConfirmView_;
    std::shared_ptr<KestoSmashEggMessageView> messageView_;
    std::shared_ptr<KestoSmashEggLoginHintView> loginHintView_;
    std::shared_ptr<KestoSmashEggService> service_;
    // The prize of the last won smash, nil before the first. A lost smash leaves it unchanged.
    platform::Value smashResult_;
    // Only the address matters, as the key that addObserver and removeObserver share; the 0 is not
    // read.
    std::shared_ptr<int> observerKey_ = std::make_shared<int>(0);
};
