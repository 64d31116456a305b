/*
 * Runs the egg game on top of the deal list. getUserSmashInfo fetches the configuration into
 * KestoSmashEggMgr and shows or hides the egg by it. A tap leads to startSmash, the rules page or
 * the login hint, and a won smash to one of two prize dialogs, the physical one going on to the
 * phone number and a closing message. Dialogs are made at first use, kept, and share one cover
 * through present and dismiss. Service callbacks and observers hold the screen weakly, so a late
 * reply does nothing once it is gone.
 */
#include "models/KestoSmashEgg/KestoSmashEggVCL.h"

#include "framework/Network/QKHostSettings.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoSmashEgg/KestoSmashEggMgr.h"
#include "models/KestoSmashEgg/KestoSmashEggService.h"
#include "platform/device/Screen.h"
#include "platform/device/SystemSound.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

constexpr double dialogCorner = 8;

// size() counts bytes, so eleven full-width digits, 33 bytes in UTF-8, are refused, as are the
// empty string and a number with spaces or a country code.
bool elevenDigits(const std::string& text)
{
    if (text.size() != 11) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

} // namespace

KestoSmashEggVCL::KestoSmashEggVCL(MakeKey key)
    : KestoDealListVCL(key)
    , service_(std::make_shared<KestoSmashEggService>())
{
}

KestoSmashEggVCL::~KestoSmashEggVCL()
{
    NotificationCenter::defaultCenter().removeObserver(observerKey_.get());
    // The cover and the dialogs are subviews of the window and not of this screen's view, so they
    // would outlast the screen if left there. Those never shown are null.
    for (const auto& dialog : std::initializer_list<std::shared_ptr<View>> {globalCoverView_,
             physicalRewardView_, virtualRewardView_, phoneConfirmView_, messageView_, loginHintView_})
        if (dialog) dialog->removeFromSuperview();
}

std::string KestoSmashEggVCL::rulesPageUrl()
{
    return QKHostSettings::sharedInstance().hostForKey(QKHostKey::StaticH5Host) + rulesPath;
}

void KestoSmashEggVCL::viewDidLoad()
{
    KestoDealListVCL::viewDidLoad();
    service_->setDelegate(weakAs<QKBaseNetworkDelegate>().lock());
    auto weakSelf = weakAs<KestoSmashEggVCL>();
    auto& centre = NotificationCenter::defaultCenter();
    // The closures hold the screen weakly: a strong pointer would let its own observers keep it
    // alive, and the destructor that removes them would not run.
    centre.addObserver(observerKey_, KestoSettingLoginCTLDidCheckLoginNotifyCation, nullptr,
        [weakSelf](const Notification&) {
            if (auto self = weakSelf.lock()) self->eggLoginNotify();
        });
    centre.addObserver(observerKey_, KestoSettingsViewCTLLogoutSuccessNotifyCation, nullptr,
        [weakSelf](const Notification&) {
            if (auto self = weakSelf.lock()) self->eggLogout();
        });

    eggView_ = KestoSmashEggView::make();
    eggView_->setDelegate(weakAs<KestoSmashEggViewDelegate>());
    Rect f = eggView_->frame();
    f.origin = {50, 240};
    eggView_->setFrame(f);
    view()->addSubview(eggView_);
    eggView_->setHidden(true);
    auto pan = PanGestureRecognizer::make([weakSelf](GestureRecognizer& recognizer) {
        if (auto self = weakSelf.lock()) self->handlePanGestures(recognizer);
    });
    pan->setMinimumNumberOfTouches(1);
    pan->setMaximumNumberOfTouches(1);
    eggView_->addGestureRecognizer(pan);
    // Comes after the egg is made, since the completion returns early without eggView_.
    getUserSmashInfo();
}

void KestoSmashEggVCL::viewWillAppear(bool animated)
{
    KestoDealListVCL::viewWillAppear(animated);
    // Deals opened since the last appearance may have raised the count of openings, so a visible
    // egg is brought up to date.
    if (eggView_ && !eggView_->isHidden()) eggView_->updateEggStatus();
}

void KestoSmashEggVCL::appActivate()
{
    getUserSmashInfo();
}

void KestoSmashEggVCL::eggLoginNotify()
{
    getUserSmashInfo();
}

void KestoSmashEggVCL::eggLogout()
{
    // Both counts are cleared and archived, so one user's openings do not count for the next, even
    // after a restart.
    auto& state = KestoSmashEggMgr::sharedInstance();
    state.setOutClicks(0);
    state.setSmashCount(0);
    state.archive();
}

void KestoSmashEggVCL::getUserSmashInfo()
{
    // By the time the completion runs, the service has written the reply into the state, so the
    // completion reads the state and ignores its argument.
    auto weakSelf = weakAs<KestoSmashEggVCL>();
    service_->getUserSmashConfigInfo(
        nullptr,
        [weakSelf](const Value&) {
            auto self = weakSelf.lock();
            if (!self || !self->eggView_) return;
            auto& state = KestoSmashEggMgr::sharedInstance();
            // Logged out, the first threshold always counts.
            if (!KestoDataModelSingleton::sharedInstance().isLoggedIn()) state.setSmashCount(0);
            if (state.showActivity()) {
                self->eggView_->setHidden(false);
                self->eggView_->updateEggStatus();
            } else {
                self->eggView_->setHidden(true);
                // With the activity off, the openings counted so far are dropped, so a later
                // activity starts from 0. The archive is written only if there was something to
                // clear.
                if (state.outClicks() > 0) {
                    state.setOutClicks(0);
                    state.archive();
                }
            }
        },
        [](const QKErrorDescriptionPtr&) {});
}

void KestoSmashEggVCL::startSmash()
{
    // The aid sent below comes from the last configuration applied, so one has to be loaded before
    // this is called. Won or lost, an answered smash ends by fetching the configuration again; a
    // failed request only updates the egg.
    showPopupLoadingView(*this, std::string(), true);
    auto weakSelf = weakAs<KestoSmashEggVCL>();
    auto& state = KestoSmashEggMgr::sharedInstance();
    service_->startSmash(
        makeDictionary({{"aid", Value(state.activityId())}}),
        [weakSelf](const Value& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            hidePopupLoadingView(*self);
            if (reply["status"].intValue() == 1) {
                // Stored before a dialog is shown: the show methods read smashResult_, and
                // uploadPhoneNumber later takes the prize's id from it.
                self->smashResult_ = reply["prize"];
                const int type = self->smashResult_["prize_type"].intValue();
                // Types 0 and 1 end with the virtual dialog; another type, say 2, gets the
                // physical one, which goes on to ask for a phone number.
                if (type == 0 || type == 1)
                    self->showVirtualRewardView();
                else
                    self->showPhysicalRewardView();
                SystemSound::play("smashEgg_reward", "aac");
                auto& egg = KestoSmashEggMgr::sharedInstance();
                // A win starts the count of openings again, and archiving it at once keeps a
                // restart from bringing the old count back. A lost smash leaves the count alone.
                egg.setOutClicks(0);
                egg.archive();
            } else {
                showTextTip(*self, reply["msg"].optionalString());
            }
            self->getUserSmashInfo();
        },
        [weakSelf](const QKErrorDescriptionPtr& error) {
            auto self = weakSelf.lock();
            if (!self) return;
            if (self->eggView_) self->eggView_->updateEggStatus();
            hidePopupLoadingView(*self);
            // The description can be null, so it is tested before its code is read; a null one
            // gets the network message.
            if (error && error->errorCode() == 401)
                self->dealError(error);
            else
                showTextTip(*self, std::string("网络错误"));
        });
}

void KestoSmashEggVCL::uploadPhoneNumber(const std::string& text)
{
    // A number such as 1380013800, with ten digits, brings only the tip and no request. Past this
    // test a won smash is needed, since pid is the id in smashResult_. On a refusal or a failure
    // the phone dialog stays open with an error, so the user can try again.
    if (!elevenDigits(text)) {
        showTextTip(*this, std::string("手机号码只能为11位数字"));
        return;
    }
    if (phoneConfirmView_) phoneConfirmView_->showLoading();
    auto weakSelf = weakAs<KestoSmashEggVCL>();
    service_->uploadPhoneNumber(
        makeDictionary({{"pid", smashResult_["id"]}, {"mobile", Value(text)}}),
        [weakSelf](const Value& reply) {
            auto self = weakSelf.lock();
            if (!self || !self->phoneConfirmView_) return;
            self->phoneConfirmView_->hideLoading();
            if (reply["status"].intValue() == 1) {
                // Hidden before the message is shown: dismiss also hides the shared cover, so the
                // other order would leave the message without one.
                self->hidePhoneConfirmView();
                self->showMessageView();
            } else {
                self->phoneConfirmView_->showError();
            }
        },
        [weakSelf](const QKErrorDescriptionPtr&) {
            auto self = weakSelf.lock();
            if (!self || !self->phoneConfirmView_) return;
            self->phoneConfirmView_->hideLoading();
            self->phoneConfirmView_->showError();
        });
}

void KestoSmashEggVCL::openDescriptionPage()
{
    KestoForwardSegue::ForwardTo(Value::dictionary({{"url", Value(rulesPageUrl())},
                                     {"_standard_identifier", "QKVWebViewCTL@KestoInteractionWapWebVCL"}}),
        sharedAs<ViewController>());
}

// ---- the egg ----

void KestoSmashEggVCL::eggClicked(KestoSmashEggView&, bool canSmash)
{
    if (canSmash) return startSmash();
    // The segue announces the leaving itself.
    openDescriptionPage();
}

void KestoSmashEggVCL::loginRequired(KestoSmashEggView&)
{
    showLoginHintView();
}

void KestoSmashEggVCL::handlePanGestures(GestureRecognizer& recognizer)
{
    const auto phase = recognizer.state();
    // Nothing moves in these phases, so the egg stays where the last movement put it.
    if (phase == GestureRecognizerState::Ended || phase == GestureRecognizerState::Failed) return;
    if (!eggView_) return;
    auto parent = eggView_->superview();
    if (!parent) return;
    const Point touch = recognizer.locationInView(parent.get());
    Size size;
    auto shell = eggView_->eggBgImage();
    auto fill = eggView_->eggImage();
    auto frames = eggView_->startSmashImage();
    // The size is taken from what is on display: the smashing frames once shell and fill are both
    // hidden, otherwise the shell. If the frames are hidden too, the size is zero and only the
    // centre is kept in bounds.
    if (shell && fill && fill->isHidden() && shell->isHidden())
        size = frames && !frames->isHidden() ? frames->bounds().size : Size {};
    else if (shell)
        size = shell->bounds().size;
    const double w = size.width / 2, h = size.height / 2;
    const double W = view()->bounds().size.width, H = view()->bounds().size.height;
    // In a view 320 wide, an egg 100 wide has w = 50: a touch at x = 10 gives 50, and one at 310
    // gives 320 - 50 + 15 = 285, so the egg may pass the right edge by 15. The other three edges
    // allow no overhang.
    double x = std::max(touch.x, w);
    if (x + w - 15 > W) x = W - w + 15;
    double y = std::max(touch.y, h);
    if (y + h > H) y = H - h;
    eggView_->setCenter({x, y});
}

// ---- dialogs ----

void KestoSmashEggVCL::present(const std::shared_ptr<View>& dialog, double dy)
{
    auto win = window(*this);
    if (!win) return;
    // Placed on the first showing only, since dismiss hides the dialog but leaves it in the
    // window. A 270 by 260 dialog in a 320 by 480 window, with dy 20, gets the origin (25, 90).
    if (!dialog->superview()) {
        const Rect w = win->bounds();
        Rect f = dialog->frame();
        f.origin = {(w.size.width - f.size.width) / 2, (w.size.height - f.size.height) / 2 - dy};
        dialog->setFrame(f);
        win->addSubview(dialog);
    }
    // The cover comes to the front first and the dialog after it; reversed, the cover would lie
    // over the dialog.
    showGlobalCoverView();
    dialog->setHidden(false);
    win->bringSubviewToFront(dialog.get());
}

void KestoSmashEggVCL::dismiss(const std::shared_ptr<View>& dialog)
{
    hideGlobalCoverView();
    if (dialog) dialog->setHidden(true);
}

void KestoSmashEggVCL::showGlobalCoverView()
{
    auto win = window(*this);
    if (!win) return;
    if (!globalCoverView_) {
        globalCoverView_ = View::make(win->frame());
        globalCoverView_->setBackgroundColor(Color::black());
        globalCoverView_->setAlpha(0.5);
        win->addSubview(globalCoverView_);
    }
    globalCoverView_->setHidden(false);
    win->bringSubviewToFront(globalCoverView_.get());
}

void KestoSmashEggVCL::hideGlobalCoverView()
{
    if (globalCoverView_) globalCoverView_->setHidden(true);
}

void KestoSmashEggVCL::showVirtualRewardView()
{
    if (!virtualRewardView_) {
        virtualRewardView_ = KestoSmashEggRewardView1::make();
        virtualRewardView_->setDelegate(weakAs<KestoSmashEggRewardView1Delegate>());
        virtualRewardView_->layer()->setCornerRadius(dialogCorner);
        virtualRewardView_->setClipsToBounds(true);
    }
    // Set at each showing, because the view is made once and may still hold an earlier prize.
    virtualRewardView_->setResultDict(smashResult_);
    present(virtualRewardView_);
}

void KestoSmashEggVCL::hideVirtualRewardView()
{
    dismiss(virtualRewardView_);
}

void KestoSmashEggVCL::showPhysicalRewardView()
{
    if (!physicalRewardView_) {
        physicalRewardView_ = KestoSmashEggRewardView::make();
        physicalRewardView_->setDelegate(weakAs<KestoSmashEggRewardViewDelegate>());
        physicalRewardView_->layer()->setCornerRadius(dialogCorner);
        physicalRewardView_->setClipsToBounds(true);
    }
    physicalRewardView_->setResultDict(smashResult_);
    present(physicalRewardView_);
}

void KestoSmashEggVCL::hidePhysicalRewardView()
{
    dismiss(physicalRewardView_);
}

void KestoSmashEggVCL::showPhoneConfirmView()
{
    if (!phoneConfirmView_) {
        phoneConfirmView_ = KestoSmashEggPhoneConfirmView::make();
        phoneConfirmView_->setDelegate(weakAs<KestoSmashEggPhoneConfirmViewDelegate>());
        phoneConfirmView_->layer()->setCornerRadius(dialogCorner);
        phoneConfirmView_->setClipsToBounds(true);
    }
    // The dialog is reused, so the error and the number of an earlier attempt are cleared.
    phoneConfirmView_->hideError();
    phoneConfirmView_->phoneField()->setText(std::string());
    present(phoneConfirmView_, 20);
}

void KestoSmashEggVCL::hidePhoneConfirmView()
{
    dismiss(phoneConfirmView_);
}

void KestoSmashEggVCL::showMessageView()
{
    if (!messageView_) {
        messageView_ = KestoSmashEggMessageView::make();
        messageView_->setDelegate(weakAs<KestoSmashEggMessageViewDelegate>());
        messageView_->layer()->setCornerRadius(dialogCorner);
        messageView_->setClipsToBounds(true);
        messageView_->refreshView();
    }
    present(messageView_);
}

void KestoSmashEggVCL::hideMessageView()
{
    dismiss(messageView_);
}

void KestoSmashEggVCL::showLoginHintView()
{
    if (!loginHintView_) {
        loginHintView_ = KestoSmashEggLoginHintView::make();
        loginHintView_->setDelegate(weakAs<KestoSmashEggLoginHintViewDelegate>());
        loginHintView_->customContentView()->layer()->setCornerRadius(dialogCorner);
        loginHintView_->customContentView()->setClipsToBounds(true);
    }
    present(loginHintView_);
}

void KestoSmashEggVCL::hideLoginHintView()
{
    dismiss(loginHintView_);
}

void KestoSmashEggVCL::virtualRewardBtnClicked(KestoSmashEggRewardView1&)
{
    hideVirtualRewardView();
}

void KestoSmashEggVCL::physicalRewardBtnClicked(KestoSmashEggRewardView&)
{
    hidePhysicalRewardView();
    showPhoneConfirmView();
}

void KestoSmashEggVCL::submitBtnClicked(KestoSmashEggPhoneConfirmView& view)
{
    auto field = view.phoneField();
    // A missing field counts as empty text, which elevenDigits refuses.
    uploadPhoneNumber(field ? field->text() : std::string());
}

void KestoSmashEggVCL::okBtnClicked(KestoSmashEggMessageView&)
{
    hideMessageView();
}

void KestoSmashEggVCL::loginBtnClicked(KestoSmashEggLoginHintView&)
{
    // The dialog lies on the window, so it is hidden before the login page opens and does not stay
    // above it.
    hideLoginHintView();
    KestoForwardSingleton::sharedInstance().openLoginPage(Value());
}

void KestoSmashEggVCL::closeDialogBtnClicked(KestoSmashEggLoginHintView&)
{
    hideLoginHintView();
}
