
/*
 * Opens the app's screens over the router's navigation controller and runs the queue of windows
 * shown at start. Page methods work through segue by storyboard identifier, forwardToClass by
 * registered class name, overlay on the current screen, or a modal presentation. initStartQueue
 * fills the queue with window URLs and runStartQueueNext opens the front one through forwardToURL.
 * The go-back notification of that window, matched by its _windowKey_md5, removes the entry and
 * brings up the next. Page classes must be registered before they are opened by name, and the
 * queue filled before it is run.
 */
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"

#include <algorithm>
#include <cctype>

#include "models/KestoCore/KestoCore/Common/Forward/KestoPageClasses.h"

#include "framework/Core/QKCoreString.h"
#include "framework/Core/QKURLCache.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "framework/QKUI/Common/QKUIFunctions.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoNavigationVCL.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoAddressScreens.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoSettingParamsTaker.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoCatVoSingleton.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoStartWindowScreen.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoStartSellSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoAddressListVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoStartInfoVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailVCL.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoShareSocialBVO.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoHomeNavigationViewCTL.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "models/KestoCore/KestoCore/Share/KestoPushToShareManager.h"
#include "models/KestoCore/KestoCore/Share/KestoShareModel.h"
#include "models/KestoCore/KestoCore/Share/KestoShareSelectVCL.h"
#include "models/KestoCore/KestoCore/Share/KestoShareVo.h"
#include "models/KestoCore/KestoCore/Web/KestoInteractionWapWebVCL.h"
#include "models/KestoCore/KestoCore/Web/KestoPushToShareWebVCL.h"
#include "platform/foundation/Assert.h"
#include "platform/foundation/ClassName.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/net/UrlParts.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

constexpr const char* ownScheme = "quilla";
// The highest key forwardToWindowKey handles. windowKeyOf refuses anything above it, so a new
// window needs this raised as well as a case in the switch.
constexpr int lastWindowKey = 11;
// forwardToURL skips this key when it comes up in the queue; runStartQueueNext opens the merge tip
// itself once the queue is empty.
constexpr int taobaoCheckWindowKey = 9;

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A window key as sent: only a plain decimal text counts.
std::optional<int> windowKeyOf(const Value& value)
{
    const auto text = value.optionalString();
    // Two characters at most keep std::stoi far from overflow, and the digit test below keeps it
    // from throwing. So "7" and "07" both give 7, while "12" passes these tests and is refused by
    // the range check.
    if (!text || text->empty() || text->size() > 2) return std::nullopt;
    if (!std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    const int key = std::stoi(*text);
    if (key < 1 || key > lastWindowKey) return std::nullopt;
    return key;
}

// A value put into a window URL's query: every character of URL syntax escaped, so that
// queryParams, which decodes once, gives back exactly this text.
std::string queryValue(std::string_view text)
{
    // Without this an & inside an address would end the parameter early: x?a=1&b=2 put in raw
    // would reach the window as url=x?a=1 and a separate b=2.
    return platform::percentEncode(text, "!$&'()*+,/:;=?@");
}

Value dictionaryCopy(const Value& params)
{
    // The openers add keys such as the identifier or the page tag, and the copy keeps those out of
    // the caller's dictionary. Anything that is not a dictionary becomes an empty one, so
    // dictionaryPtr() has something to write to.
    return params.isDictionary() ? params.copy() : Value(makeDictionary());
}

} // namespace

std::shared_ptr<KestoForwardController> KestoForwardController::make()
{
    // The observer is added here and not in a constructor because its block needs a weak pointer,
    // which can be had only once a shared_ptr owns the object. Holding it weakly also means the
    // notification centre does not keep the controller alive.
    std::shared_ptr<KestoForwardController> controller(new KestoForwardController());
    std::weak_ptr<KestoForwardController> weak = controller;
    NotificationCenter::defaultCenter().addObserver(
        controller, QKBaseViewCTLWillGobackNotifyCation, nullptr, [weak](const Notification& notification) {
            if (auto self = weak.lock()) self->viewWillGoBackNotification(notification);
        });
    return controller;
}

KestoForwardController::~KestoForwardController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

// ---- navigation context ----

std::shared_ptr<NavigationController> KestoForwardController::navigationController()
{
    // Takes the router's current answer without having it recomputed, and remembers it in
    // navigationController_ for methods that read the member directly.
    auto navigation = KestoForwardSingleton::sharedInstance().navigationController();
    navigationController_ = navigation;
    return navigation;
}

// Has the router work out its navigation controller again and remembers the result. Callers then
// lock navigationController_, which can give null, so they test it before use.
void KestoForwardController::resetNavigationController()
{
    auto& facade = KestoForwardSingleton::sharedInstance();
    facade.resetNavigationController();
    navigationController_ = facade.navigationController();
}

void KestoForwardController::presentModelViewCTL(const std::shared_ptr<ViewController>& controller)
{
    KestoForwardSingleton::sharedInstance().presentModelViewCTL(controller);
}

// Opens a storyboard screen by identifier; false means there is no navigation controller or the
// segue refused. reset decides whether the router recomputes its controller first. The page tag,
// when given, and the identifier are written into a copy of params, where they replace entries the
// caller sent under the same keys.
bool KestoForwardController::segue(
    const Value& params, const char* identifier, std::optional<int> pageTag, bool reset)
{
    if (reset) resetNavigationController();
    auto navigation = reset ? navigationController_.lock() : navigationController();
    if (!navigation) return false;
    Value forward = dictionaryCopy(params);
    if (pageTag) forward.dictionaryPtr()->setObject(QKNavigationCTLPageTagKey, Value(*pageTag));
    forward.dictionaryPtr()->setObject(QKVForwardSegueIdentifierKey, Value(identifier));
    return KestoForwardSegue::ForwardTo(forward, navigation);
}

namespace {

// A function-local static is built on first use, so classes may be registered from other static
// initialisers without depending on the order in which those run.
std::map<std::string, QKViewControllerClass>& pageClasses()
{
    static std::map<std::string, QKViewControllerClass> classes;
    return classes;
}

} // namespace

namespace {
std::function<void()>& dealOpeningListener()
{
    static std::function<void()> listener;
    return listener;
}
} // namespace

// There is one listener: setting another replaces it, and an empty function switches the call off,
// since openDealDetailPage tests it before calling.
void KestoForwardController::setDealOpeningListener(std::function<void()> listener)
{
    assertMainThread();
    dealOpeningListener() = std::move(listener);
}

void KestoForwardController::registerPageClass(QKViewControllerClass pageClass)
{
    assertMainThread();
    // The name is copied out first because the call below moves the class, its name included, into
    // the map. A second registration under the same name replaces the first.
    std::string name = pageClass.name;
    pageClasses().insert_or_assign(std::move(name), std::move(pageClass));
}

// Entries without a make function are left out, since no screen can be made from them here. The
// names come out in the map's sorted order.
std::vector<std::string> KestoRegisteredPageClassNames()
{
    std::vector<std::string> names;
    for (const auto& [name, pageClass] : pageClasses())
        if (pageClass.make) names.push_back(name);
    return names;
}

// Opens a registered class by name. A QKNavigationViewCTL receives the class and the parameters
// and does the opening itself; any other navigation controller gets the screen made here, given
// its parameters and pushed. False means that there is no controller, the name is not registered
// or no screen could be made. On the first path true says no more than that the request was passed
// on.
bool KestoForwardController::forwardToClass(
    const std::string& name, const Value& params, std::optional<int> pageTag, bool reset)
{
    if (reset) resetNavigationController();
    auto navigation = reset ? navigationController_.lock() : navigationController();
    const auto found = pageClasses().find(name);
    if (!navigation || found == pageClasses().end()) return false;
    Value forward = dictionaryCopy(params);
    if (pageTag) forward.dictionaryPtr()->setObject(QKNavigationCTLPageTagKey, Value(*pageTag));
    if (auto own = std::dynamic_pointer_cast<QKNavigationViewCTL>(navigation)) {
        own->forwardTo(found->second, forward);
        return true;
    }
    auto screen = found->second.make ? found->second.make() : nullptr;
    if (!screen) return false;
    if (auto base = std::dynamic_pointer_cast<QKBaseViewCTL>(screen)) base->initWithParams(forward);
    navigation->pushViewController(screen, true);
    return true;
}

// Presents login modally inside a navigation controller of its own instead of pushing it on the
// current stack. The login event is logged after the checks, so a call that finds no navigation
// controller or no registered class leaves no log entry.
void KestoForwardController::openLoginPage(const Value& params)
{
    resetNavigationController();
    const auto found = pageClasses().find("KestoPersonalLoginViewCTL");
    if (!navigationController_.lock() || found == pageClasses().end() || !found->second.make) return;
    KestoUGCSingleton::sharedInstance().paramsLog(Event_Login, Value());
    auto screen = found->second.make();
    if (auto base = std::dynamic_pointer_cast<QKBaseViewCTL>(screen)) base->initWithParams(params);
    if (screen) presentModelViewCTL(KestoHomeNavigationViewCTL::makeWithRoot(screen));
}

void KestoForwardController::openUserRegistPage(const Value&)
{
    forwardToClass("KestoPersonalRegisterViewCTL", Value(), 22);
}

void KestoForwardController::openFetchPasswordPage(const Value&)
{
    forwardToClass("KestoPersonalChangePasswordViewCTL", Value(), 24);
}

void KestoForwardController::openAwakeAcountPage(const Value& params)
{
    forwardToClass("KestoPersonalAwakeAcountViewCTL", params, std::nullopt, false);
}

// isModel in the parameters picks the way in: when set, the page is presented in its own
// navigation controller and the login event is logged, as in openLoginPage; otherwise it goes
// through forwardToClass with page tag 58.
void KestoForwardController::openTaoBaoAccountMergeWebPage(const Value& params)
{
    const std::string name = "KestoTaoBaoAccountMergeWebViewCTL";
    if (!params["isModel"].boolValue()) {
        forwardToClass(name, params, 58);
        return;
    }
    resetNavigationController();
    const auto found = pageClasses().find(name);
    if (!navigationController_.lock() || found == pageClasses().end() || !found->second.make) return;
    KestoUGCSingleton::sharedInstance().paramsLog(Event_Login, Value());
    auto screen = found->second.make();
    if (auto base = std::dynamic_pointer_cast<QKBaseViewCTL>(screen)) base->initWithParams(params);
    if (screen) presentModelViewCTL(KestoNavigationVCL::makeWithRoot(screen));
}

void KestoForwardController::openLoginWithThirdAcountPage(const Value& params)
{
    forwardToClass("KestoTaobaoLoginViewCTL", params, 25, false);
}

void KestoForwardController::openPersonalInfoPage(const Value& params)
{
    forwardToClass("KestoPersonalInfoViewCTL", params, 53);
}

void KestoForwardController::openEditAddressPage(const Value& params)
{
    forwardToClass("KestoPersonalAddressViewCTL", params, 28);
}

void KestoForwardController::openAddressPage(const Value& params)
{
    forwardToClass("KestoAddressListVCL", params, 28);
}

void KestoForwardController::openBarcodePage(const Value& params)
{
    forwardToClass("KestoBarcodeViewCTL", params, 51);
}

void KestoForwardController::openUserFeedbackPage(const Value&)
{
    forwardToClass("KestoSettingsFeedbackViewCTL", Value(), 14);
}

void KestoForwardController::openMyScorePage(const Value& params)
{
    forwardToClass("KestoMyScoreViewCTL", params, 42);
}

void KestoForwardController::openPointRulePage(const Value& params)
{
    forwardToClass("KestoPointRuleCTL", params, 43);
}

void KestoForwardController::openExchangePage(const Value& params)
{
    forwardToClass("KestoPointDetailExchangeCTL", params, 35);
}

void KestoForwardController::openMyPresentDetailPage(const Value& params)
{
    forwardToClass("KestoPresentViewCTL", params, std::nullopt);
}

void KestoForwardController::openMyPresentAuctionDetailPage(const Value& params)
{
    forwardToClass("KestoPointDetailAuctionCTL", params, std::nullopt);
}

void KestoForwardController::openScoreFeedbackOrderListPage(const Value& params)
{
    forwardToClass("KestoScoreRewordOrderListCTL", params, 46);
}

void KestoForwardController::openScoreRewardDetailPage(const Value& params)
{
    forwardToClass("KestoPointDealDetailCTL", params, 34);
}

void KestoForwardController::openPublishPostsPage(const Value& params)
{
    forwardToClass("KestoPublishPostsViewCTL", params, 32);
}

// A missing share still opens the screen, with a nil value under shareVo. The router's current
// controller is used without being recomputed.
void KestoForwardController::openShareEditPage(const std::shared_ptr<KestoShareVo>& share)
{
    segue(Value::dictionary({{"shareVo", share ? Value(share) : Value()}}), "KestoShare@KestoShareVCL",
        std::nullopt, false);
}

void KestoForwardController::openShareEditPage(
    const std::shared_ptr<KestoShareVo>& share, std::function<void()>)
{
    openShareEditPage(share);
}

void KestoForwardController::openAttentionPublicAccountPage(const Value& params)
{
    resetNavigationController();
    if (!navigationController_.lock()) return;
    auto storyboard = Storyboard::storyboardWithName("KestoAttentionPublicAccount");
    auto screen = storyboard ? storyboard->instantiateInitialViewController() : nullptr;
    if (!screen) return;
    // The parameters go in before the screen is presented; a screen that is not a
    // KestoSettingParamsTaker opens without them.
    if (auto taker = std::dynamic_pointer_cast<KestoSettingParamsTaker>(screen)) taker->settingParams(params);
    presentModelViewCTL(KestoHomeNavigationViewCTL::makeWithRoot(screen));
}

// Lays a screen over the top one as its child, without pushing. With fullSize it covers the bounds
// of the top view; otherwise it keeps its own size and x and moves to the upper edge, so a 320 by
// 200 view at y 40 ends at y 0. Returns false, with nothing added, when the screen or the top
// screen is missing, which lets the start queue skip the window.
bool KestoForwardController::overlay(
    const std::shared_ptr<ViewController>& screen, const Value& params, bool fullSize)
{
    resetNavigationController();
    auto navigation = navigationController_.lock();
    auto top = navigation ? navigation->topViewController() : nullptr;
    if (!screen || !top) return false;
    if (auto base = std::dynamic_pointer_cast<QKBaseViewCTL>(screen)) base->setParameters(params);
    top->addChildViewController(screen);
    auto view = screen->view();
    const Rect bounds = top->view()->bounds();
    Rect frame = view->frame();
    if (fullSize) {
        frame = Rect {0, 0, bounds.size.width, bounds.size.height};
    } else {
        frame.origin.y = 0;
    }
    view->setFrame(frame);
    view->setUserInteractionEnabled(true);
    top->view()->addSubview(view);
    // The usual containment order: the child controller is added first, then its view, and this
    // call closes the move.
    screen->didMoveToParentViewController(top.get());
    // Laid over a screen already shown, it appears at once; nothing else would tell it.
    if (top->view()->window()) {
        screen->beginAppearanceTransition(true, false);
        screen->endAppearanceTransition();
    }
    return true;
}

// ---- start windows ----

bool KestoForwardController::openBlurPage(const Value& params, CloseCallback)
{
    // The tip screen is the home page's; it registers its class.
    const auto found = pageClasses().find("KestoBlurVCL");
    if (found == pageClasses().end() || !found->second.make) return false;
    auto screen = found->second.make();
    auto window = std::dynamic_pointer_cast<KestoStartWindowScreen>(screen);
    if (!window) return false;
    // The callback is given to the very screen it closes, so it holds that screen weakly; a strong
    // pointer could keep the screen alive through its own callback.
    std::weak_ptr<ViewController> weak = screen;
    window->setFinishCallback([weak] {
        if (auto base = std::dynamic_pointer_cast<QKBaseViewCTL>(weak.lock())) base->goBack(false);
    });
    return overlay(screen, params, true);
}

namespace {

// The block a manager's window ends with: the go-back of the window's parameters.
std::function<void(bool)> windowGoesBack(const Value& params)
{
    // params is captured whole because it carries _windowKey_md5 when the queue opened the window,
    // and viewWillGoBackNotification needs that to find the entry. The flag is ignored: however
    // the manager's window ended, the queue moves on.
    return [params](bool) {
        NotificationCenter::defaultCenter().postNotificationName(QKBaseViewCTLWillGobackNotifyCation, nullptr, params);
    };
}

} // namespace

// Returns true as soon as the manager has been asked. The queue entry then stays marked as open
// until the manager runs the block, so the block has to be run even when the manager decides to
// show nothing. openUpgradePage and openAppCommentPage depend on their managers in the same way.
bool KestoForwardController::openCrashCommentPage(const Value& params, CloseCallback)
{
    crashManager_->showCrashInfo(0, windowGoesBack(params));
    return true;
}

bool KestoForwardController::openUpgradePage(const Value& params, CloseCallback)
{
    upgradeManage_->checkUpdate(windowGoesBack(params));
    return true;
}

bool KestoForwardController::openAppCommentPage(const Value& params, CloseCallback)
{
    commentManager_->showCommentInfo(KestoDataModelSingleton::sharedInstance().fromNew(), windowGoesBack(params));
    return true;
}

bool KestoForwardController::openLaunchPage(const Value& params, CloseCallback)
{
    const auto found = pageClasses().find("KestoLaunchController");
    if (found == pageClasses().end() || !found->second.make) return false;
    return overlay(found->second.make(), params, true);
}

// The queue opens this window with startPage=YES, which lays it over the current screen at its own
// size; a call without startPage goes through the storyboard segue instead.
bool KestoForwardController::openUserTypePage(const Value& params, CloseCallback)
{
    if (!params[std::string_view("startPage")])
        return segue(params, "KestoPersonalIdentity@KestoPersonalIdentityVCL");
    auto screen = QKForwardSegue::LoadViewControllerFromStoryboard(
        "KestoPersonalIdentity", "KestoPersonalIdentityVCL");
    return overlay(screen, params, false);
}

bool KestoForwardController::openStartBannerPage(const Value& params, CloseCallback)
{
    auto screen = QKForwardSegue::LoadViewControllerFromStoryboard("KestoStartBanner", "KestoStartBannerVCL");
    return overlay(screen, params, false);
}

bool KestoForwardController::openWebPage(const Value& params, CloseCallback)
{
    resetNavigationController();
    auto navigation = navigationController_.lock();
    return navigation && KestoForwardSegue::ForwardTo(webPageParams(params), navigation);
}

// Copies the parameters and picks the web screen from the address. An address of the service gets
// KestoWebVCL; another address, or none, gets KestoSimpleWebVCL, which also receives the address
// under urlString. An identifier sent by the caller is replaced, so the address alone decides.
Value KestoForwardController::webPageParams(const Value& params)
{
    Value forward = dictionaryCopy(params);
    const auto address = forward["url"].optionalString();
    // The bridge hands a page the app's own commands: only the service's pages get it.
    if (address && QKHostSettings::sharedInstance().isServiceAddress(*address)) {
        forward.dictionaryPtr()->setObject(QKVForwardSegueIdentifierKey, Value("QKVWebViewCTL@KestoWebVCL"));
    } else {
        forward.dictionaryPtr()->setObject(QKVForwardSegueIdentifierKey, Value("QKVWebViewCTL@KestoSimpleWebVCL"));
        if (address) forward.dictionaryPtr()->setObject("urlString", Value(*address));
    }
    return forward;
}

// A modal screen on top is dismissed before the pop, both without animation, so that it does not
// stay over the root screen. The notification is posted even when there is no navigation
// controller.
void KestoForwardController::closeAndGoHome(const std::shared_ptr<NavigationController>& navigation)
{
    if (navigation) {
        if (auto top = navigation->topViewController(); top && top->presentedViewController())
            top->dismissViewController(false, [] {});
        navigation->popToRootViewControllerAnimated(false);
    }
    NotificationCenter::defaultCenter().postNotificationName(KestoAppHandlerSelfWillGoHomeNotification);
}

bool KestoForwardController::openFirstOrderRewardPage(const Value& params, CloseCallback)
{
    return segue(params, "KestoFirstOrderRewardVCL@KestoFirstOrderRewardVCL");
}

// The result tells forwardToURL whether to wait. True leaves the queue entry marked as open until
// a go-back notification brings its fingerprint; false makes the queue drop the entry and go on at
// once. A window that could not be shown must therefore return false.
bool KestoForwardController::forwardToWindowKey(int key, const Value& params)
{
    switch (key) {
    case 1:
        return openLaunchPage(params, nullptr);
    case 2:
        return openUserTypePage(params, nullptr);
    case 3:
        return openStartBannerPage(params, nullptr);
    case 4:
        return openWebPage(params, nullptr);
    case 5:
        return openDealDetailPage(params);
    case 6:
        return openFirstOrderRewardPage(params, nullptr);
    case 7:
        return openUpgradePage(params, nullptr);
    case 8:
        return openAppCommentPage(params, nullptr);
    case 9:
        return KestoForwardSingleton::sharedInstance().openTaobaoMergeTipPage(params, nullptr);
    case 10:
        return openBlurPage(params, nullptr);
    case 11:
        return openCrashCommentPage(params, nullptr);
    default:
        return false;
    }
}

// ---- named pages ----

namespace {

// The navigation controller a category list's slide menu was pushed on: the list sits in the
// menu's own navigation controller, whose parent is the menu.
std::shared_ptr<platform::NavigationController> slideMenuNavigation(const Value& tagList)
{
    // Climbs from the list to its navigation controller, to the slide menu, to the menu's own
    // navigation controller. A missing link anywhere gives null, and openDealDetailPage then uses
    // the router's controller.
    const auto screen = tagList.objectAs<platform::ViewController>();
    const auto inner = screen ? screen->navigationController() : nullptr;
    const auto menu = inner ? inner->parentViewController() : nullptr;
    return menu ? menu->navigationController() : nullptr;
}

} // namespace

// Chooses the deal screen by the first test that fits: sourceType 1 takes
// KestoDealDetailOurWebVCL, _toTaoBao the marketplace page, a deal whose detail class is the local
// one KestoDealDetailLocalWebVCL, a dealId KestoDealDetailVCL, and anything else the marketplace
// page. A deal with sourceType 1 therefore keeps its own page even when _toTaoBao is set, so the
// order of the tests matters.
bool KestoForwardController::openDealDetailPage(const Value& params)
{
    const Value pageFrom = params["pageFrom"];
    // The listener runs before any screen is chosen. A call without pageFrom, or with pageFrom 1,
    // does not run it; pageFrom 4, as ourThirdCall sets it, does.
    if (!pageFrom.isNilOrNull() && pageFrom.intValue() != 1 && dealOpeningListener()) dealOpeningListener()();
    const auto deal = params["deal"].objectAs<KestoDealVo>();
    Value forward = dictionaryCopy(params);
    const char* identifier = "KestoDealDetail@KestoDealDetailTaoBaoWebVCL";
    bool marketplace = false;
    if (deal && deal->sourceType == 1) {
        identifier = "KestoDealDetail@KestoDealDetailOurWebVCL";
        // dealUrl comes first here and wapUrl fills in when it is missing or empty; the browser
        // branch below prefers them the other way round. The result replaces a url the caller
        // sent.
        const auto& address = deal->dealUrl && !deal->dealUrl->empty() ? deal->dealUrl : deal->wapUrl;
        forward.dictionaryPtr()->setObject("url", address ? Value(*address) : Value());
    } else if (params["_toTaoBao"]) {
        marketplace = true;
    } else if (deal && KestoDealDetailVCL::isUserDefineUrl()
        && KestoDealDetailVCL::detailClassFor(deal->sourceType, deal->detailUrl, true)
            == "KestoDealDetailLocalWebVCL") {
        identifier = "KestoDealDetail@KestoDealDetailLocalWebVCL";
    } else if (params["dealId"]) {
        identifier = "KestoDealDetail@KestoDealDetailVCL";
    } else {
        marketplace = true;
    }
    const auto& config = KestoDataModelSingleton::sharedInstance().configBVO();
    // The system browser is used only when a deal was passed and the switch stands at 2; otherwise
    // the marketplace page opens inside the app. The configuration and its switch object can each
    // be missing, so both are tested first.
    if (marketplace && deal && config && config->taoBaoSwitchBVO && config->taoBaoSwitchBVO->quillaH5Pj == 2) {
        // The marketplace's own page in the system browser.
        auto address = deal->wapUrl;
        if (!address || trimWhitespaceAndNewlines(*address).empty()) address = deal->dealUrl;
        if (address) Application::sharedApplication().openURL(*address);
        return true;
    }
    // A deal opened from a category list goes on the controller that holds the slide menu, not on
    // the inner one the list itself sits in.
    if (auto source = slideMenuNavigation(params["tagList"])) {
        forward.dictionaryPtr()->setObject(QKVForwardSegueIdentifierKey, Value(identifier));
        return KestoForwardSegue::ForwardTo(forward, source);
    }
    return segue(forward, identifier);
}

void KestoForwardController::openMyRewardPage(const Value& params)
{
    segue(params, "KestoMyReward@KestoMyRewardScrollPageVCL", 13);
}

void KestoForwardController::openMyLuckyDrawPage(const Value& params)
{
    segue(params, "KestoMyLuckyDraw@KestoMyLuckyDrawVCL", 39);
}

void KestoForwardController::openMyLuckyDrawDetailPage(const Value& params)
{
    segue(params, "KestoMyLuckyDraw@KestoLuckyDrawWinVCL", 40);
}

void KestoForwardController::openSettingPage(const Value& params)
{
    segue(params, "KestoSetting", std::nullopt, false);
}

void KestoForwardController::openAboutKestoPage(const Value& params)
{
    segue(params, "KestoAbout", std::nullopt, false);
}

// Uses the navigation controller remembered by an earlier lookup and asks for no new one, so
// nothing opens when none has been remembered or the remembered one is gone.
void KestoForwardController::openScoreAuctionDetailPage(const Value& params)
{
    auto navigation = navigationController_.lock();
    if (!navigation) return;
    Value forward = dictionaryCopy(params);
    forward.dictionaryPtr()->setObject(
        QKVForwardSegueIdentifierKey, Value("KestoPointDetail@KestoMallAuctionDetailCTL"));
    KestoForwardSegue::ForwardTo(forward, navigation);
}

void KestoForwardController::openMyFavoritePage(const Value& params)
{
    segue(params, "KestoPersonalFavorite@KestoPersonalFavoriteVCL", 54);
}

void KestoForwardController::openMyRemindPage(const Value& params)
{
    segue(params, "KestoPersonalRemind@KestoPersonalRemindVCL");
}

void KestoForwardController::openPromotionPage(const Value& params)
{
    segue(params, "KestoPromotionList@KestoPromotionScrollPageVCL", 59);
}

void KestoForwardController::openCampusProductsPage(const Value& params)
{
    segue(params, "KestoCampus@KestoCampusVCL", std::nullopt, false);
}

void KestoForwardController::openTenProductsEverydayPage(const std::optional<std::string>& categoryId)
{
    segue(Value(makeDictionary({{"pageFrom", 4}, {"cId", categoryId.value_or("")}})),
        "KestoDailyTen@KestoDailyTenVCL", std::nullopt, false);
}

void KestoForwardController::openOperationWebPage(const Value& params)
{
    segue(params, "QKVWebViewCTL@KestoInteractionWapWebVCL", std::nullopt, false);
}

void KestoForwardController::openIMTalkPage(const Value& params)
{
    segue(params, "QKIMIPhone@QKIMMessageVCL", std::nullopt, false);
}

void KestoForwardController::openShareManagerPage(const Value& params)
{
    segue(params, "KestoShare@KestoShareBindVCL");
}

namespace {

// The sheet of storyboard "KestoShare" given the parameters, laid over the top screen just
// below its view; nullptr without a top screen.
std::shared_ptr<KestoShareSelectVCL> attachShareSheet(
    const std::shared_ptr<ViewController>& top, const Value& given)
{
    if (!top) return nullptr;
    auto storyboard = Storyboard::storyboardWithName(KestoShareSelectVCL::storyboardName);
    auto sheet = storyboard ? std::dynamic_pointer_cast<KestoShareSelectVCL>(
                     storyboard->instantiateViewControllerWithIdentifier(KestoShareSelectVCL::storyboardIdentifier))
                            : nullptr;
    if (!sheet) return nullptr;
    // The parameters go in before the view is first asked for here, so they are in place for
    // whatever the sheet does when its view loads.
    sheet->setParameters(given);
    Rect frame = sheet->view()->frame();
    // Starting at the lower edge of the top view keeps the sheet out of sight until show() is
    // called: over a view 480 high it waits at y 480.
    frame.origin.y = top->view()->bounds().size.height;
    sheet->view()->setFrame(frame);
    top->addChildViewController(sheet);
    top->view()->addSubview(sheet->view());
    return sheet;
}

void detachShareSheet(KestoShareSelectVCL& shown)
{
    // Removing the sheet from its parent can drop the last strong reference to it while this
    // function is still using it, so this pointer holds it until the function returns.
    auto keep = std::static_pointer_cast<KestoShareSelectVCL>(shown.shared_from_this());
    shown.dismissView();
    shown.view()->removeFromSuperview();
    shown.removeFromParentViewController();
}

} // namespace

// Makes a copy for one share channel, so the channel's link does not get into the original, which
// may be sent again through another. The link is given a joining mark before outUrlString sees it:
// /p becomes /p? and /p?a=1 becomes /p?a=1&. A missing link is treated as empty text. previewText
// is the message, a space and the finished link.
std::shared_ptr<KestoShareVo> KestoForwardController::getShareVo(const KestoShareVo& share, int shareToTag)
{
    auto copy = std::make_shared<KestoShareVo>();
    copy->shareUrl = share.shareUrl;
    copy->message = share.message;
    copy->title = share.title;
    copy->imageNormal = share.imageNormal;
    copy->messageSuffix = share.messageSuffix;
    copy->needAppendMorvelDownload = share.needAppendMorvelDownload;
    copy->appTitle = share.appTitle;
    std::string link = share.shareUrl.value_or("");
    link += contains(link, "?") ? "&" : "?";
    copy->shareUrl = KestoShareModel::outUrlString(link, shareToTag);
    copy->previewText = stringWithFormat("%@ %@", copy->message.value_or(""), copy->shareUrl.value_or(""));
    return copy;
}

// The score is added for a share made from a KestoPushToShareWebVCL; another kind of screen, or
// null, fails the cast and nothing happens.
void KestoForwardController::addScoreForUserIfUserShareFinishAfterPush(const std::shared_ptr<ViewController>& screen)
{
    if (std::dynamic_pointer_cast<KestoPushToShareWebVCL>(screen))
        KestoPushToShareManager::shareInstance().addScoreForUserAfterPushToShareSuccessful();
}

void KestoForwardController::openSharePage(const Value& params)
{
    auto navigation = navigationController();
    auto top = navigation ? navigation->topViewController() : nullptr;
    auto sheet = attachShareSheet(top, params);
    if (!sheet) return;
    auto share = params["shareVo"].objectAs<KestoShareVo>();
    // Runs once the user has picked a channel, so each channel sends a copy carrying its own link.
    // Without a share there is nothing to prepare and null is returned.
    sheet->setPreSendBlock([share](int tag, KestoShareSelectVCL&) -> std::shared_ptr<QKShareVo> {
        return share ? getShareVo(*share, tag) : nullptr;
    });
    // The sheet sits on a screen that the navigation controller holds, so a strong pointer inside
    // the sheet's finish block would close a ring of owners.
    std::weak_ptr<NavigationController> weakNavigation = navigation;
    sheet->setFinishBlock([share, weakNavigation](int tag, KestoShareSelectVCL& shown, bool success) {
        if (share) getShareVo(*share, tag)->shareToTag = tag;
        // Only a share that happened earns the reward; a failed one leaves it for the next.
        if (success)
            if (auto shownOn = weakNavigation.lock())
                addScoreForUserIfUserShareFinishAfterPush(shownOn->topViewController());
        detachShareSheet(shown);
    });
    sheet->show();
}

// The variant with a callback sends the caller's own share object, not a copy for each channel.
// The chosen tag is written into its shareToTag before close is called, so the caller can read it
// there, and close receives the outcome under successful.
void KestoForwardController::openSharePage(const Value& params, CloseCallback close)
{
    auto navigation = navigationController();
    auto top = navigation ? navigation->topViewController() : nullptr;
    if (!top) return;
    auto share = params["shareVo"].objectAs<KestoShareVo>();
    auto social = std::make_shared<KestoShareSocialBVO>();
    social->shareMethod = params["shareMethod"].optionalString();
    social->shareVo = share;
    if (params["share_source"].optionalString() == "songli") social->socialType = 40;
    Value given = Value::dictionary({{"shareSocialBVO", Value(social)}, {"shareVo", share ? Value(share) : Value()}});
    // A page's share asks for no tip after the send.
    if (params["showTip"]) given.dictionaryPtr()->setObject("showTip", params["showTip"]);
    auto sheet = attachShareSheet(top, given);
    if (!sheet) return;
    sheet->setPreSendBlock([share](int, KestoShareSelectVCL&) { return std::static_pointer_cast<QKShareVo>(share); });
    sheet->setFinishBlock([share, close](int tag, KestoShareSelectVCL& shown, bool success) {
        if (share) share->shareToTag = tag;
        // The sheet is detached before close runs, so a callback that opens another screen or
        // sheet does not find this one still attached to the top screen.
        detachShareSheet(shown);
        if (close) close(Value::dictionary({{"successful", Value(success)}}));
    });
    sheet->show();
}

void KestoForwardController::openAddressPage(const Value& params, CloseCallback close)
{
    auto navigation = navigationController();
    if (!navigation) return;
    auto storyboard = Storyboard::storyboardWithName("KestoAddress");
    auto screen = storyboard ? storyboard->instantiateInitialViewController() : nullptr;
    if (!screen) return;
    if (auto taker = std::dynamic_pointer_cast<KestoAddressListCallBackTaker>(screen)) {
        taker->setAddressListCallBack([close](const std::shared_ptr<KestoAddressListVo>& chosen) {
            // Choosing nothing still calls close, with an empty dictionary, so the caller tells
            // the two outcomes apart by whether addressListVo is present.
            if (!close) return;
            close(chosen ? Value::dictionary({{"addressListVo", Value(chosen)}}) : Value::dictionary({}));
        });
    }
    if (auto base = std::dynamic_pointer_cast<QKBaseViewCTL>(screen)) base->setParameters(params);
    navigation->pushViewController(screen, true);
}

void KestoForwardController::openAddressDetailPage(const Value& params, CloseCallback close)
{
    auto navigation = navigationController();
    if (!navigation) return;
    auto storyboard = Storyboard::storyboardWithName("KestoAddress");
    auto screen = storyboard ? storyboard->instantiateViewControllerWithIdentifier("KestoAddressDetailCTL") : nullptr;
    if (!screen) return;
    // The edit screen takes close as it is, with no wrapping as in openAddressPage, so the caller
    // receives the very value that screen reports.
    if (auto taker = std::dynamic_pointer_cast<KestoAddressDetailCallBackTaker>(screen))
        taker->setAddAddressallBack(std::move(close));
    if (auto base = std::dynamic_pointer_cast<QKBaseViewCTL>(screen)) base->setParameters(params);
    navigation->pushViewController(screen, true);
}

// Goes by the window's root controller and not by the router's current one, so it pops the root
// stack even when the router points elsewhere. When the root is not a navigation controller
// nothing happens, and the notification is not posted either.
void KestoForwardController::openHomePage(const Value&)
{
    auto window = KestoForwardSingleton::sharedInstance().window();
    auto root
        = window ? std::dynamic_pointer_cast<NavigationController>(window->rootViewController()) : nullptr;
    if (!root) return;
    root->popToRootViewControllerAnimated(true);
    NotificationCenter::defaultCenter().postNotificationName(KestoAppHandlerSelfWillGoHomeNotification);
}

namespace {

KestoForwardController::CategoryMenuBuilder& categoryMenuBuilder()
{
    static KestoForwardController::CategoryMenuBuilder builder;
    return builder;
}

} // namespace

void KestoForwardController::setCategoryMenuBuilder(CategoryMenuBuilder builder)
{
    categoryMenuBuilder() = std::move(builder);
}

// The menu is built by the function given to setCategoryMenuBuilder. Until one is set, or when it
// returns null, nothing opens.
void KestoForwardController::openCategoryPage(const Value& params)
{
    const auto& build = categoryMenuBuilder();
    auto navigation = navigationController();
    if (!build || !navigation) return;
    if (auto menu = build(params)) navigation->pushViewController(menu, true);
}

void KestoForwardController::openSpecialShop(const Value& params, std::function<void()>)
{
    Value forward = dictionaryCopy(params);
    forward.dictionaryPtr()->setObject("coupon", Value(std::string()));
    openCategoryPage(forward);
}

// ---- web pages behind the login ----

void KestoForwardController::openPage(const Value& params, std::function<void()> completion)
{
    resetNavigationController();
    auto navigation = navigationController_.lock();
    if (!navigation) return;
    // Another site's page gets the plain web screen, without the bridge.
    if (auto address = params["url"].optionalString();
        address && !address->empty() && !QKHostSettings::sharedInstance().isServiceAddress(*address)) {
        if (completion) completion();
        KestoForwardSegue::ForwardTo(webPageParams(params), navigation);
        return;
    }
    // Taken before the push, while the top screen is still the one the new page will cover;
    // afterwards the top would be the new page itself.
    std::weak_ptr<ViewController> beneath = navigation->topViewController();
    auto loaded = QKForwardSegue::LoadViewControllerFromStoryboard(QKVWebViewCTLStoryboard, "KestoInteractionWapWebVCL");
    if (!loaded) return;
    auto pageController = loaded;
    // The storyboard may give the page wrapped in a navigation controller. The parameters and the
    // go-back block belong to the page, so the first controller inside is taken.
    if (auto wrapped = std::dynamic_pointer_cast<NavigationController>(loaded);
        wrapped && !wrapped->viewControllers().empty())
        pageController = wrapped->viewControllers().front();
    auto page = std::dynamic_pointer_cast<KestoInteractionWapWebVCL>(pageController);
    if (auto base = std::dynamic_pointer_cast<QKBaseViewCTL>(pageController)) {
        base->setParameters(params);
        std::weak_ptr<KestoInteractionWapWebVCL> opened = page;
        // When the page is left, the web page beneath loads again if the leaving page asked for it
        // through backReload, first taking over backReloadUrl when there is one. Both pages are
        // held weakly: if either is gone, or the screen beneath is of another kind, nothing is
        // reloaded.
        base->setGoBackBlock([opened, beneath](bool, const DictionaryPtr&) {
            auto left = opened.lock();
            auto under = std::dynamic_pointer_cast<KestoInteractionWapWebVCL>(beneath.lock());
            if (!left || !left->backReload() || !under) return;
            if (const auto& address = left->backReloadUrl()) {
                under->setUrl(*address);
                under->setOriginalURL(*address);
            }
            under->loadItems();
        });
    }
    // As on the path for other sites, completion runs just before the page is opened. It is not
    // run when there is no navigation controller or the page could not be loaded.
    if (completion) completion();
    navigation->pushViewController(loaded, true);
}

void KestoForwardController::openCommondWebViewPage(const Value& params)
{
    forwardToClass("KestoCommonWebViewCTL", params, std::nullopt, false);
}

// Works on the web page in front and does nothing over another kind of screen. isreload opens the
// address as a new page; otherwise the current page takes the address, if one was sent, and loads
// it in place. Without an address the page loads its original one again.
void KestoForwardController::accessForward(const Value& params)
{
    resetNavigationController();
    auto navigation = navigationController_.lock();
    auto page = std::dynamic_pointer_cast<KestoBaseWebVCL>(navigation ? navigation->topViewController() : nullptr);
    if (!page) return;
    if (params["isreload"].boolValue()) {
        openPage(Value::dictionary({{"url", Value(params["url"].optionalString().value_or(""))},
                     {"_standard_identifier", Value("QKVWebViewCTL@KestoInteractionWapWebVCL")}}),
            [] {});
        return;
    }
    if (auto address = params["url"].optionalString(); address && !address->empty()) {
        page->setUrl(*address);
        page->setOriginalURL(*address);
    }
    if (page->originalURL() && page->webView()) page->webView()->loadRequest(URLRequest(*page->originalURL()));
}

// Takes a web page through login. A user who is already logged in goes straight to accessForward
// with the same parameters. Otherwise login is presented modally, and its go-back block does what
// accessForward would have done.
void KestoForwardController::openLoginPageCompletion(const Value& params, std::function<void()> completion)
{
    resetNavigationController();
    auto navigation = navigationController_.lock();
    if (!navigation) return;
    KestoUGCSingleton::sharedInstance().paramsLog("ologin", Value());
    // Remembered now because another screen may be on top by the time login ends, and held weakly
    // so that a page closed meanwhile is left alone.
    std::weak_ptr<KestoBaseWebVCL> page
        = std::dynamic_pointer_cast<KestoBaseWebVCL>(navigation->topViewController());
    if (KestoDataModelSingleton::sharedInstance().isLoggedIn()) {
        accessForward(params);
        return;
    }
    const auto found = pageClasses().find("KestoPersonalLoginViewCTL");
    if (found == pageClasses().end() || !found->second.make) return;
    auto screen = found->second.make();
    auto login = std::dynamic_pointer_cast<QKBaseViewCTL>(screen);
    if (!login) return;
    Value forward = dictionaryCopy(params);
    login->initWithParams(forward);
    forward.dictionaryPtr()->setObject(QKNavigationCTLIsModelKey, Value(""));
    login->setParameters(forward);
    // The go-back parameters are a separate copy, so keys written later to this dictionary or to
    // the screen's parameters do not show up in the other.
    login->setGoBackParams(forward.copy().dictionaryPtr());
    std::weak_ptr<QKBaseViewCTL> weakLogin = login;
    auto weakSelf = weakAs<KestoForwardController>();
    login->setGoBackBlock([weakLogin, page, weakSelf](bool, const DictionaryPtr& back) {
        // loginOK is the mark of a finished login. Without it the user has backed out, and the web
        // page stays as it was.
        if (!back || back->objectForKey("loginOK").isNil()) {
            if (auto screen = weakLogin.lock()) screen->setGoBackBlock(nullptr);
            return;
        }
        auto self = weakSelf.lock();
        if (!self) return;
        const Value result(back);
        // From here the result is handled by the rules of accessForward, but on the page
        // remembered before login and not on the screen that is on top now. A change to one of the
        // two usually concerns the other.
        if (result["isreload"].boolValue()) {
            self->openPage(Value::dictionary({{"url", Value(result["url"].optionalString().value_or(""))},
                               {"_standard_identifier", Value("QKVWebViewCTL@KestoInteractionWapWebVCL")}}),
                [] {});
            return;
        }
        auto web = page.lock();
        if (!web) return;
        if (auto address = result["url"].optionalString(); address && !address->empty()) {
            web->setUrl(*address);
            web->setOriginalURL(*address);
        }
        if (web->originalURL() && web->webView()) web->webView()->loadRequest(URLRequest(*web->originalURL()));
    });
    if (completion) completion();
    presentModelViewCTL(KestoHomeNavigationViewCTL::makeWithRoot(screen));
}

// ---- the start queue ----

std::string KestoForwardController::windowHost()
{
    // The host that window URLs carry comes from the configured mobile site. A port is cut off, so
    // host:8080 becomes host, and a site parseHttpUrl cannot read falls back to
    // KestoUtil::urlHost. ourThirdCall and forwardToURL compare incoming URLs with this value, so
    // window URLs have to be built from it too.
    const std::string site = QKHost(QKHostKey::MobileSiteHost);
    if (const auto parts = platform::net::parseHttpUrl(site)) {
        std::string host = parts->host;
        host = host.substr(0, host.find(':'));
        if (!host.empty()) return host;
    }
    return KestoUtil::urlHost(site).value_or("");
}

// rest has to start with &, because it is appended straight after the key: windowURL(3,
// "&startPage=YES") ends in ?_windowKey=3&startPage=YES. A value that may hold URL characters goes
// through queryValue first.
std::string KestoForwardController::windowURL(int key, const std::string& rest)
{
    return std::string(ownScheme) + "://" + windowHost() + "?_windowKey=" + std::to_string(key) + rest;
}

std::shared_ptr<KestoForwardQueueItem> KestoForwardController::addURLToQueue(
    const std::string& url, std::int32_t queueOrder)
{
    // A URL already waiting is not queued twice: the first entry keeps its place and its order,
    // and the caller gets null. A new entry goes to the end, and its queueOrder takes effect when
    // initStartQueue sorts.
    for (const auto& item : startQueueArray_)
        if (item->url == url) return nullptr;
    auto item = KestoForwardQueueItem::make(url, queueOrder);
    startQueueArray_.push_back(item);
    return item;
}

// An unknown fingerprint changes nothing, so a window may report its end after its entry has
// already been removed.
void KestoForwardController::removeUrlFromQueue(const std::string& fingerprint)
{
    const auto found = std::find_if(startQueueArray_.begin(), startQueueArray_.end(),
        [&](const auto& item) { return item->urlMd5 == fingerprint; });
    if (found != startQueueArray_.end()) startQueueArray_.erase(found);
}

// Turns a URL from outside into the window URL to queue. Null covers three cases: the URL is not
// one the app recognises, its contents are missing or not accepted, or, for goto_home, it was
// carried out here at once. A special_deal with dealid 123 becomes window 5 with tagId=1,
// pageFrom=4 and dealId=123.
std::optional<std::string> KestoForwardController::ourThirdCall(const std::string& url)
{
    if (KestoUtil::urlScheme(url) != ownScheme) return std::nullopt;
    const std::string host = KestoUtil::urlHost(url).value_or("");
    const auto params = KestoUtil::queryParams(url);
    if (host == "special_deal") {
        const auto dealId = params->objectForKey("dealid").optionalString();
        if (!dealId) return std::nullopt;
        return windowURL(5, "&tagId=1&pageFrom=4&dealId=" + queryValue(*dealId));
    }
    if (host == windowHost()) {
        // A web window opened from outside shows only an http or https page.
        if (windowKeyOf(params->objectForKey("_windowKey")) == 4) {
            const auto address = params->objectForKey("url").optionalString();
            if (!address || !KestoUtil::isWebPageAddress(*address)) return std::nullopt;
        }
        // This already is a window URL, so it is queued as it came and its values are not escaped
        // again.
        return url;
    }
    if (host == "goto_home") {
        closeAndGoHome(navigationController());
        return std::nullopt;
    }
    if (host == "webpage") {
        const auto address = params->objectForKey("url").optionalString();
        if (!address || !KestoUtil::isWebPageAddress(*address)) return std::nullopt;
        // queryParams decoded it; it goes back escaped so the window URL reads it whole.
        return windowURL(4, "&url=" + queryValue(*address));
    }
    return std::nullopt;
}

// Says whether the first start banner can be shown at once; later banners are not looked at. Its
// picture has to be in the cache already, so the start does not wait for a download, and a return
// from the background shows no banner.
bool KestoForwardController::enableDisplayStartBanner() const
{
    if (KestoForwardSingleton::sharedInstance().isBackToFront()) return false;
    const Value banners = KestoConfigManage().getStartBigBannerData();
    if (!banners.isArray() || banners.count() == 0) return false;
    auto first = banners[std::size_t {0}].objectAs<KestoStartInfoVo>();
    if (!first) return false;
    const auto& picture = QKIsAfterIphone4() ? first->bigImageUrl : first->normalImageUrl;
    if (!picture || !QKURLCache::sharedCache()->hasImageForURL(*picture, true)) return false;
    if (!first->expireTime) return true;
    const auto expires = KestoUtil::dateFromString(*first->expireTime, "yyyy-MM-dd HH:mm:ss");
    // A time that cannot be read counts like a missing one, and the banner is shown. Otherwise the
    // expiry has to lie in the future.
    return !expires || *expires > platform::Date::now();
}

// Decides which windows this start shows and queues them with their order; opening them is left to
// runStartQueueNext. The queue is not emptied first. Starting from an empty queue, on an install
// start opened by an accepted URL with each condition met, the entries are added as key 1, the
// URL's window, then keys 2, 3, 6, 7, 8, 10 and 11.
void KestoForwardController::initStartQueue(const Value& launchOptions)
{
    auto& facade = KestoForwardSingleton::sharedInstance();
    auto& model = KestoDataModelSingleton::sharedInstance();
    // Cleared so that the closing step in runStartQueueNext can run once more for this start.
    executeLastFinish_ = false;
    facade.setEnableHomeStartQueue(true);
    facade.setIsInstallStart(false);
    if (!facade.isBackToFront()) {
        // An update counts as an install start too: a stored version that is missing, empty or
        // different from the current one sets the flag. 1.0 stored with 1.1 running sets it, 1.1
        // with 1.1 does not.
        const auto& old = model.oldCurrVersion();
        facade.setIsInstallStart(!old || old->empty() || old != model.currentVersion());
        if (facade.isInstallStart()) {
            if (const auto& cache = model.statusBarClickCache(); cache && cache->count() > 0)
                cache->removeAllObjects();
            addURLToQueue(windowURL(1), 1);
        }
    }
    if (launchOptions[UIApplicationLaunchOptionsRemoteNotificationKey]
        || launchOptions[UIApplicationLaunchOptionsLocalNotificationKey]) {
        // A start from a notification ends here with the home windows switched off. The launch
        // window of an install start, queued above, is the one entry this call may already have
        // added.
        facade.setEnableHomeStartQueue(false);
        return;
    }
    if (const auto opened = launchOptions[UIApplicationLaunchOptionsURLKey].optionalString()) {
        // A URL that yields no window, goto_home included, switches the home windows off for this
        // start.
        if (const auto window = ourThirdCall(*opened))
            addURLToQueue(*window, 2);
        else
            facade.setEnableHomeStartQueue(false);
    }
    // Checked ahead of the home-queue test, so the identity window is queued even when a URL has
    // just switched the home windows off.
    const auto identity = KestoConfigManage().getUserIdentity();
    if (model.userType() == 1 && (!identity || identity->empty()))
        addURLToQueue(windowURL(2, "&startPage=YES&sourceFrom=0"), 3);
    if (facade.enableHomeStartQueue()) {
        if (enableDisplayStartBanner()) addURLToQueue(windowURL(3, "&startPage=YES"), 4);
        const auto& firstOrderUrl = model.firstOrderUrl();
        if (facade.isInstallStart() && model.showFirstOrderEntry() && firstOrderUrl
            && !firstOrderUrl->empty())
            addURLToQueue(windowURL(6, "&startPage=YES&url=" + queryValue(*firstOrderUrl)), 5);
        if (KestoUpgradeManage::enableShowUpgradeTip()) addURLToQueue(windowURL(7), 6);
        addURLToQueue(windowURL(8), 7);
        addURLToQueue(windowURL(10), 8);
        addURLToQueue(windowURL(11), 8);
        // Keys 10 and 11 share order 8, and a stable sort leaves such equals in the order they
        // were added. compare has to be a strict ordering, as std::stable_sort requires.
        std::stable_sort(startQueueArray_.begin(), startQueueArray_.end(),
            [](const auto& a, const auto& b) { return a->compare(*b); });
    }
}

// Opens the front entry without removing it. While that window is open its fingerprint sits in
// forwardDict_, so further calls do nothing until it is closed or skipped. Once the queue is empty
// the closing step runs, guarded by executeLastFinish_ so that it happens once after each
// initStartQueue.
void KestoForwardController::runStartQueueNext()
{
    if (!startQueueArray_.empty()) {
        // A copy of the pointer, not a reference into the vector: opening the window may skip it
        // and erase its entry while it is still in use.
        const auto first = startQueueArray_.front();
        if (!forwardDict_.count(first->urlMd5)) forwardToURL(first);
        return;
    }
    if (executeLastFinish_) return;
    // Set before the calls below, so that a call coming back here from one of them does not repeat
    // the closing step.
    executeLastFinish_ = true;
    // The launch's windows are done: now the device is located, once.
    KestoDataModelSingleton::sharedInstance().refreshGPS();
    KestoForwardSingleton::sharedInstance().openTaobaoMergeTipPage(Value(), nullptr);
    NotificationCenter::defaultCenter().postNotificationName(KestoForwardStartQueueDidFinishNotification);
}

void KestoForwardController::forwardToURL(const std::shared_ptr<KestoForwardQueueItem>& item)
{
    if (!item || forwardDict_.count(item->urlMd5)) return;
    // Marked as open before the window is tried, so a nested runStartQueueNext cannot open the
    // same entry a second time.
    forwardDict_[item->urlMd5] = item;
    std::optional<int> key;
    Value params;
    if (KestoUtil::urlScheme(item->url) == ownScheme
        && lower(KestoUtil::urlHost(item->url).value_or("")) == lower(windowHost())) {
        // Keys and values come decoded once from queryParams; "url" is not decoded again.
        params = Value(KestoUtil::queryParams(item->url));
        // The fingerprint travels with the window's parameters and comes back in its go-back
        // notification, which is how viewWillGoBackNotification knows which entry has ended.
        params.dictionaryPtr()->setObject("_windowKey_md5", Value(item->urlMd5));
        key = windowKeyOf(params["_windowKey"]);
    }
    // A window that names no key, or whose screen cannot show, would hold up the queue
    // for good: it counts as done and the next one opens.
    if (!key || *key == taobaoCheckWindowKey || !forwardToWindowKey(*key, params)) skipWindow(item);
}

// For a run of windows that cannot show, this calls itself through runStartQueueNext and
// forwardToURL. Each round removes an entry, so the recursion ends with the queue empty at the
// latest. It does not wait for the run loop as viewWillGoBackNotification does, because no screen
// is leaving.
void KestoForwardController::skipWindow(const std::shared_ptr<KestoForwardQueueItem>& item)
{
    forwardDict_.erase(item->urlMd5);
    removeUrlFromQueue(item->urlMd5);
    runStartQueueNext();
}

void KestoForwardController::viewWillGoBackNotification(const Notification& notification)
{
    const auto fingerprint = notification.userInfo["_windowKey_md5"].optionalString();
    // Ordinary screens post this notification too; without a fingerprint it does not concern the
    // queue.
    if (!fingerprint) return;
    forwardDict_.erase(*fingerprint);
    // With the queue already empty there is nothing to advance. When the entry removed below was
    // the last one, runStartQueueNext is still scheduled and performs the closing step.
    if (startQueueArray_.empty()) return;
    removeUrlFromQueue(*fingerprint);
    // The closing screen posts before it leaves: the next window opens on the next turn
    // of the run loop, so it is not pushed under the pop or laid over the leaving screen.
    std::weak_ptr<KestoForwardController> weak = sharedAs<KestoForwardController>();
    RunLoop::main().post([weak] {
        if (auto self = weak.lock()) self->runStartQueueNext();
    });
}

// ---- banners ----

void KestoForwardController::bannerForward(const std::shared_ptr<KestoBannerVo>& banner, bool, int index)
{
    if (!banner) {
        openCommondWebViewPage(Value::dictionary({{"url", Value(QKHost(QKHostKey::MobileSiteHost) + "/qox/banner/")}}));
        return;
    }
    // Picks the log event here and later goes along as pageFrom or helps choose the topic screen.
    // A banner with an origin not listed below opens without a log entry.
    const int origin = banner->dealDetailFrom;
    const Value bannerId = banner->bannerId;
    const std::string bannerIdText = bannerId.isNil() ? std::string() : bannerId.description();
    auto& logger = KestoUGCSingleton::sharedInstance();
    switch (origin) {
    case 2:
        // Positions are logged from 1, so the banner at index 0 is sent with s as 1.
        logger.paramsLog("b",
            Value::dictionary({{"d", Value(bannerIdText)}, {"s", Value(std::to_string(index + 1))},
                {"u", Value(logger.getUserTypeUserRoleStudentString())}, {"t", Value("1")}}));
        break;
    case 16:
        logger.paramsLog("gbi", Value::dictionary({{"d", Value(bannerIdText)}}));
        break;
    case 17:
        logger.paramsLog("gb", Value::dictionary({{"d", Value(bannerIdText)}}));
        break;
    case 100:
        logger.paramsLog("cb", Value::dictionary({{"d", Value(bannerIdText)}}));
        break;
    default:
        break;
    }
    const Value value = banner->value ? Value(*banner->value) : Value();
    // Opens a screen with the banner added under bannerVo. The default dictionary is made anew on
    // each call, so what one call adds does not carry over to the next.
    const auto withBanner = [&](const char* identifier, Value extra = Value::dictionary({})) {
        extra.dictionaryPtr()->setObject("bannerVo", Value(banner));
        segue(extra, identifier);
    };
    switch (banner->bannerType.intValue()) {
    case 0:
        // openDealDetailPage chooses the screen itself and writes its own identifier over this
        // one. No deal is passed, so a banner with a value opens KestoDealDetailVCL by its dealId.
        openDealDetailPage(Value::dictionary({{QKVForwardSegueIdentifierKey, Value("KestoDealDetail@KestoDealDetailWebVCL")},
            {"dealId", value}, {"pageFrom", Value(origin)}, {"tagId", Value("1")}, {"bannerid", bannerId}}));
        break;
    case 1:
        // A web banner without an address has nothing to open.
        if (banner->wapUrl && !banner->wapUrl->empty())
            segue(Value::dictionary({{"url", Value(KestoForwardSingleton::wrapperBannerWapURL(*banner->wapUrl))}}),
                "QKVWebViewCTL@KestoWebVCL");
        break;
    case 2:
        openCategoryBanner(banner);
        break;
    case 5:
        segue(Value::dictionary({}), "KestoPersonalCheckInVCL");
        break;
    case 8: {
        resetNavigationController();
        auto navigation = navigationController_.lock();
        auto screen = QKForwardSegue::LoadViewControllerFromStoryboard("KestoSaunter", "KestoSaunterVCL");
        if (!navigation || !screen) break;
        if (auto base = std::dynamic_pointer_cast<QKBaseViewCTL>(screen))
            base->setParameters(Value::dictionary({{"bannerVo", Value(banner)}}));
        navigation->pushViewController(screen, true);
        break;
    }
    case 10: {
        const bool sections = banner->childTopics && !banner->childTopics->empty();
        // Child topics win over the origin: a banner that has them opens KestoTopicSection even
        // from origin 16 or 17. Without them those two origins get KestoSaunterTopic and the
        // others KestoTopic.
        withBanner(sections ? "KestoTopicSection" : (origin == 16 || origin == 17) ? "KestoSaunterTopic" : "KestoTopic");
        break;
    }
    case 11:
    case 12:
    case 13:
        withBanner("KestoTopic");
        break;
    case 16:
        withBanner("KestoTopicLock");
        break;
    case 22:
        // Like type 0, but pageFrom is fixed at 4 whatever the banner's origin, and the push id
        // goes along, as empty text when it is missing.
        openDealDetailPage(Value::dictionary({{QKVForwardSegueIdentifierKey, Value("KestoDealDetail@KestoDealDetailWebVCL")},
            {"dealId", value}, {"pageFrom", Value(4)}, {"tagId", Value("1")},
            {"pushid", Value(banner->pushId.value_or(""))}}));
        break;
    case 100:
        withBanner("KestoTopic", Value::dictionary({{"topicId", value}}));
        break;
    case 370:
        withBanner("KestoTopicLock", Value::dictionary({{"topicId", value}}));
        break;
    default:
        break;
    }
}

// One deal due at the reminder time opens directly, several open the reminder list for that time,
// and none, or a missing time, opens nothing.
void KestoForwardController::startSellPushForward(const Value& userInfo, bool)
{
    const auto remindTime = userInfo["remindTime"].optionalString();
    if (!remindTime) return;
    const auto due = KestoStartSellSingleton::sharedInstance().getStartSellByRemindTime(*remindTime);
    if (due->count() == 1) {
        const Value reminder = due->firstObject();
        openDealDetailPage(Value::dictionary({{"dealId", reminder["dealId"]}, {"pageFrom", Value("banner")},
            {"tagId", Value("1")}, {"deal", reminder["dealVo"]}}));
    } else if (due->count() > 1) {
        openMyRemindPage(Value::dictionary({{"remindTime", Value(*remindTime)}}));
    }
}

void KestoForwardController::openCategoryBanner(const std::shared_ptr<KestoBannerVo>& banner)
{
    // Category lists never stack; the list sits inside its slide menu.
    if (auto navigation = navigationController()) {
        // Searches the top screen and the whole tree of its children, because the list lies levels
        // down inside the menu. It is a std::function because a lambda held in auto cannot name
        // itself, and it may capture itself by reference since it is not used outside this block.
        const std::function<bool(const std::shared_ptr<ViewController>&)> holdsList
            = [&holdsList](const std::shared_ptr<ViewController>& screen) {
                  if (!screen) return false;
                  if (platform::className(*screen) == "KestoTagListVCL") return true;
                  const auto& children = screen->childViewControllers();
                  return std::any_of(children.begin(), children.end(), holdsList);
              };
        if (holdsList(navigation->topViewController())) return;
    }
    // This changes the banner itself, so screens that receive it later see the one spelling.
    // Parent names are not rewritten, which is why isMuying below accepts both.
    if (banner->value == "kesmuying") banner->value = "muying";
    const Value origin(banner->dealDetailFrom);
    const auto isMuying = [](const std::optional<std::string>& name) { return name == "muying" || name == "kesmuying"; };
    if (isMuying(banner->parentUrlName)) {
        // A banner whose parent is muying needs no lookup: a category holding just the urlName is
        // made on the spot, with muying as the name when the banner has no value.
        auto category = std::make_shared<KestoCategoryVo>();
        category->urlName = banner->value.value_or("muying");
        segue(Value::dictionary({{"catVo", Value(category)}, {"urlName", Value(*category->urlName)}, {"pageFrom", origin},
                  {"bannerid", banner->bannerId}}),
            "KestoMuYing@KestoMuYingMainVCL");
        return;
    }
    // Other banners are looked up by name, and an unknown name opens nothing.
    const auto category = KestoCatVoSingleton::sharedInstance().fetchCatVoByUrlNameV2(banner->value);
    if (!category) return;
    const auto optional = [](const std::optional<std::string>& text) { return text ? Value(*text) : Value(); };
    // The category found may be muying or lie under it even though the banner did not say so. It
    // then goes to the same main screen, this time with its catName as well.
    if (category->urlName == "muying" || isMuying(category->parentUrlName)) {
        segue(Value::dictionary({{"catVo", Value(category)}, {"pageFrom", origin}, {"bannerid", banner->bannerId},
                  {"urlName", optional(category->urlName)}, {"catName", optional(category->categoryName)}}),
            "KestoMuYing@KestoMuYingMainVCL");
        return;
    }
    openCategoryPage(Value::dictionary(
        {{"catVo", Value(category)}, {"banner", Value(banner)}, {"pageFrom", origin}, {"bannerid", banner->bannerId}}));
}
