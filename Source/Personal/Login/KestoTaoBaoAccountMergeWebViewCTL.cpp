/*
 * Shows the account-merge page under a navigator bar and acts on the outcome its script reports
 * through the "feedback" handler. A message is parsed into a status and a phone number, the status
 * is kept, and a switch picks what follows: open the login or the registration, close, or stay.
 * Closing reads the kept status again to decide on the will-logout notification, so the status has
 * to be stored before goBack runs. Pages that follow are opened by a timer that doesn't depend on
 * this screen.
 */
#include "Source/Personal/Login/KestoTaoBaoAccountMergeWebViewCTL.h"

#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScriptBridge.h"

using platform::Value;

namespace {

constexpr double statusBarHeight = 20;
constexpr double tabBarHeight = 45;

// The router's opening a second later, once this screen has closed.
void openLater(std::function<void(KestoForwardDelegate&)> open)
{
    // The task owns `open` and asks for the forwarder when the second is over, so it works after
    // the screen is gone and uses the router set at that moment.
    platform::RunLoop::main().postDelayed(
        1.0, [open = std::move(open)] { open(KestoForwardSingleton::sharedInstance().forward()); });
}

} // namespace

std::optional<KestoPartnerFeedback> KestoParsePartnerFeedback(const std::optional<std::string>& message)
{
    if (!message) return std::nullopt;
    Value report = platform::jsonDecode(*message);
    // A page that sends JSON.stringify output may have it encoded once more on the way:
    // "{\"status\": 2}" decodes to a string first, and the second pass gives the dictionary.
    if (report.isString()) report = platform::jsonDecode(*report.string());
    if (!report.isDictionary()) return std::nullopt;
    return KestoPartnerFeedback {
        report["status"].intValue(), std::to_string(report["phone_number"].longLongValue())};
}

void KestoTaoBaoAccountMergeWebViewCTL::registerClass()
{
    KestoForwardController::registerPageClass(
        QKViewControllerClass::of<KestoTaoBaoAccountMergeWebViewCTL>(className));
}

void KestoTaoBaoAccountMergeWebViewCTL::viewDidLoad()
{
    KestoCommonWebViewCTL::viewDidLoad();
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
    auto root = view();
    root->setClipsToBounds(true);
    root->setBackgroundColor(platform::Color::fromRGB(0xFFFFFF));
    platform::Rect frame = root->frame();
    frame.origin.y += statusBarHeight;
    // The top moves down by 20 while the height grows by 20 + 45 + 20 = 85.
    frame.size.height += statusBarHeight + tabBarHeight + statusBarHeight;
    root->setFrame(frame);
    // With the platform's bar hidden the navigator takes its place at the top, under the
    // status strip (where this platform's screens already draw it), with the title and the
    // back button; the page starts under it.
    placePageUnderBar();
    registerLocalTaoBaoAccountMergeHandler();
}

void KestoTaoBaoAccountMergeWebViewCTL::registerLocalTaoBaoAccountMergeHandler()
{
    const auto& bridge = javascriptBridge();
    // Without a bridge the page still shows, but can't report.
    if (!bridge) return;
    // The bridge keeps the handler, so a strong pointer in it would keep the screen alive.
    auto weak = weakAs<KestoTaoBaoAccountMergeWebViewCTL>();
    bridge->registerHandler("feedback",
        [weak](const std::optional<std::string>& data, platform::ScriptBridge::ResponseCallback reply) {
            auto self = weak.lock();
            if (!self) return;
            if (auto report = KestoParsePartnerFeedback(data)) self->feedback(*report);
            // The page gets this answer even when its message could not be read. It is a text that
            // looks like an object, not a dictionary.
            reply(Value("{'code':1, 'message':'message'}"));
        });
}

void KestoTaoBaoAccountMergeWebViewCTL::feedback(const KestoPartnerFeedback& report)
{
    feedbackStatus_ = report.status;
    switch (report.status) {
    case 1:
    case 6:
        openLoginPage(report.phoneNumber);
        goBack(true);
        break;
    case 2:
    case 5:
        goBack(true);
        break;
    case 3:
        gotoUserReg();
        goBack(true);
        break;
    default:
        break;
    }
}

void KestoTaoBaoAccountMergeWebViewCTL::openLoginPage(const std::string& phoneNumber)
{
    openLater([phoneNumber](KestoForwardDelegate& router) {
        router.openLoginPage(Value::dictionary({{"phoneNumber", phoneNumber}}));
    });
}

void KestoTaoBaoAccountMergeWebViewCTL::gotoUserReg()
{
    openLater([](KestoForwardDelegate& router) { router.openUserRegistPage(Value()); });
}

std::shared_ptr<platform::ViewController> KestoTaoBaoAccountMergeWebViewCTL::goBack(bool animated)
{
    // Status 0 means nothing was reported yet, so leaving by the back button posts the
    // notification as well.
    switch (feedbackStatus_) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 6:
        platform::NotificationCenter::defaultCenter().postNotificationName(
            KestoSettingsViewCTLWillLogoutNotifyCation);
        break;
    default:
        break;
    }
    auto navigation = navigationController();
    // A presented navigation controller is dismissed whole, a pushed screen is popped, and a
    // screen with nothing beneath it dismisses itself.
    if (navigation && navigation->presentingViewController()) {
        navigation->dismissViewController(animated);
    } else if (navigation && navigation->viewControllers().size() > 1) {
        navigation->popViewControllerAnimated(animated);
    } else {
        dismissViewController(animated);
    }
    return nullptr;
}
