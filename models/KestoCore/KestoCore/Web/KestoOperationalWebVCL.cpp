/*
 * Connects a web page to the client through a script bridge that viewDidLoad creates, filters by
 * address and fills with handlers. Simple requests are answered here, the others by command
 * objects that this screen owns and that share the one bridge. Handlers hold the screen weakly,
 * because the screen owns the bridge that stores them. Dialog replies wait in two slots until a
 * button is tapped, and the back button puts its question to the page before the screen leaves.
 */
#include "models/KestoCore/KestoCore/Web/KestoOperationalWebVCL.h"

#include "framework/MorvelAPI/HistoricalLegacy/Gps/QKGpsManagerV2.h"
#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKDealPageHosts.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoCurrentCity.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/H5Command/KestoH5BackReloadCommand.h"
#include "models/KestoCore/KestoCore/H5Command/KestoH5CameraCommand.h"
#include "models/KestoCore/KestoCore/H5Command/KestoH5DestroyHistoryCommand.h"
#include "models/KestoCore/KestoCore/H5Command/KestoH5FavoriteCommand.h"
#include "models/KestoCore/KestoCore/H5Command/KestoH5GoToHomePageCommand.h"
#include "models/KestoCore/KestoCore/H5Command/KestoH5GoToSpecialShopListCommand.h"
#include "models/KestoCore/KestoCore/H5Command/KestoH5LoginCommand.h"
#include "models/KestoCore/KestoCore/H5Command/KestoH5NetworkStatusCommand.h"
#include "models/KestoCore/KestoCore/H5Command/KestoH5OpenIMCommand.h"
#include "models/KestoCore/KestoCore/H5Command/KestoH5OpenPageCommand.h"
#include "models/KestoCore/KestoCore/H5Command/KestoH5PayCommand.h"
#include "models/KestoCore/KestoCore/H5Command/KestoH5ShareCommand.h"
#include "models/KestoCore/KestoCore/H5Command/KestoH5StartSellingReminderCommand.h"
#include "models/KestoCore/KestoCore/H5Command/KestoH5UploadImgCommand.h"
#include "models/KestoCore/KestoCore/H5Command/KestoH5UserCommand.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/sdk/ChatApp.h"

using namespace platform;

namespace {

// The tag is the only link between a tapped alert and its waiting reply: showDialog sets it and
// EFAlertViewClickedButtonAtIndex picks the slot by it, so the two values must differ.
constexpr int dialogTag = 1;
constexpr int dialogv2Tag = 2;

// Gives a button label for whatever the page put in the array: a string as it is, nil as an empty
// label, anything else by its description. An entry is never dropped, since that would shift the
// index sent back for the buttons after it.
std::string textOf(const Value& value)
{
    if (auto text = value.optionalString()) return *text;
    if (value.isNil()) return {};
    return value.description();
}

} // namespace

KestoOperationalWebVCL::KestoOperationalWebVCL(MakeKey key)
    : KestoBaseWebVCL(key)
{
}

KestoOperationalWebVCL::~KestoOperationalWebVCL()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

bool KestoOperationalWebVCL::isServiceAddress(const std::string& address)
{
    return QKHostSettings::sharedInstance().isServiceAddress(address);
}

const std::vector<std::string>& KestoOperationalWebVCL::supportedMethods()
{
    // Kept by hand, not collected from the registrations: a new handler shows up in
    // "get_allmethod" only when its name is added here too. "openWX" is registered but not listed,
    // and the test expects exactly this set.
    static const std::vector<std::string> names = {"back_reload", "open_cameraWidget", "favorite",
        "getfav_status", "goto_home", "login", "network_status", "loadpage", "open_browser", "ali_pay",
        "weixin_pay", "union_pay", "get_pay_message", "get_pay_isok", "openShareDialog", "set_alarm",
        "dialog", "loadingbar", "start_upload", "user_rank", "set_useraddress", "get_location", "toast",
        "destroy_history", "refresh", "get_nativeinfo", "dialogv2", "get_locationv2", "goto_speciallist"};
    return names;
}

// Gathers the values first and turns each missing one into an empty string, so the page finds the
// same keys every time and never a null.
std::string KestoOperationalWebVCL::nativeInfo()
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    const auto& user = model.user();
    const auto header = model.getHeaderVo();
    const std::string version = model.currentVersion().value_or("");
    const std::string mac = model.macAddress().value_or("");
    std::string schoolCode;
    if (user && user->campusCode && !user->campusCode->empty()) schoolCode = *user->campusCode;
    const std::string cityId = KestoCurrentCityId().value_or("");
    // Points times scale gives pixels: a screen of 375 by 667 points at scale 2 is reported as
    // "750X1334".
    const Size pixels {
        screenBounds().size.width * screen().scale, screenBounds().size.height * screen().scale};
    // Stays empty for any status other than 1 or 2.
    std::string networking;
    if (model.networkStatus() == 1) networking = "waan";
    if (model.networkStatus() == 2) networking = "wifi";
    // A coordinate of exactly 0 counts as unknown and is written as an empty string, each axis on
    // its own. Other values get six decimals, so 120.5 becomes "120.500000".
    const auto coordinate = QKGpsManagerV2::sharedInstance().coordinate2D();
    std::string carrier;
    if (header && header->carrier) carrier = header->carrier->carrierName.value_or("");
    const std::string phoneModel = header ? header->phoneModel.value_or("") : std::string();

    // Written by the JSON writer: a value holding a quote or a line break stays one string.
    Value info = Value::dictionary({
        {"source", Value("kesto_app")},
        {"platform", Value("iphone")},
        {"version", Value(version)},
        {"channelId", Value(model.partner().value_or(""))},
        {"deviceId", Value(mac)},
        {"schoolCode", Value(schoolCode)},
        {"cityId", Value(cityId)},
        {"resolution", Value(stringWithFormat("%gX%g", pixels.width, pixels.height))},
        {"utype", Value(std::to_string(model.userType()))},
        {"networking", Value(networking)},
        {"sysversion", Value(version)},
        {"lng",
            Value(coordinate.longitude != 0 ? stringWithFormat("%f", coordinate.longitude) : std::string())},
        {"lat",
            Value(coordinate.latitude != 0 ? stringWithFormat("%f", coordinate.latitude) : std::string())},
        {"operators", Value(carrier)},
        {"phone", Value("")},
        {"mobileno", Value(phoneModel)},
        {"mac", Value(mac)},
    });
    // Should encoding fail, the page still receives an object it can parse.
    return jsonEncode(info).value_or("{}");
}

void KestoOperationalWebVCL::viewDidLoad()
{
    // The page starts loading here; the bridge is in place in the same turn, before any
    // load event of the view arrives.
    KestoBaseWebVCL::viewDidLoad();
    // Off until the page sends "refresh", so the first viewDidAppear does not by itself load the
    // page a second time.
    goBackRefresh_ = false;
    ScriptBridge::enableLogging(true);
    // The function passed here answers messages that name no handler. It captures nothing, so it
    // can run whatever the state of the screen.
    javascriptBridge_ = ScriptBridge::bridgeForWebView(webView(), weakAs<KestoOperationalWebVCL>(),
        [](const std::optional<std::string>&, ResponseCallback reply) { reply(Value(defaultReply)); });
    // Set before the first handler is registered. A page whose address fails isServiceAddress gets
    // no answer at all, not even the default reply.
    javascriptBridge_->setOriginFilter(&KestoOperationalWebVCL::isServiceAddress);
    registerLocalHandler();

    const auto& bridge = javascriptBridge_;
    // The commands are members of this screen, so they are handed a weak reference to it; a strong
    // one kept by a command would hold the screen alive in a cycle.
    auto self = weakAs<KestoOperationalWebVCL>();
    // The pay, share, user, favourite and start-sell reminder groups keep their places.
    payCommand_ = KestoH5PayCommand::make(bridge);
    // The concrete type is needed for setController; the member afterwards keeps only the base
    // pointer, which is enough for registerHandler.
    auto share = KestoH5ShareCommand::make(bridge);
    share->setController(self);
    shareCommand_ = share;
    userCommand_ = KestoH5UserCommand::make(bridge, self);
    openPageCommand_ = KestoH5OpenPageCommand::make(bridge, self);
    loginCommand_ = KestoH5LoginCommand::make(bridge);
    backReloadCommand_ = KestoH5BackReloadCommand::make(bridge, self);
    auto favorite = KestoH5FavoriteCommand::make(bridge);
    favorite->setController(sharedAs<KestoOperationalWebVCL>());
    favoriteCommand_ = favorite;
    goToHomePageCommand_ = KestoH5GoToHomePageCommand::make(bridge);
    startSellingReminderCommand_ = KestoH5StartSellingReminderCommand::make(bridge);
    networkStatusCommand_ = KestoH5NetworkStatusCommand::make(bridge);
    cameraCommand_ = KestoH5CameraCommand::make(bridge);
    uploadCommand_ = KestoH5UploadImgCommand::make(bridge);
    openIMCommand_ = KestoH5OpenIMCommand::make(bridge);
    shopList_ = KestoH5GoToSpecialShopListCommand::make(bridge);
    destoryHistoryCommand_ = KestoH5DestroyHistoryCommand::make(bridge);

    // Registration waits until every command is made. The list holds the addresses of the members,
    // so no pointer is copied, and an empty member is passed over.
    for (const auto* command :
        {&backReloadCommand_, &loginCommand_, &userCommand_, &payCommand_, &shareCommand_, &openPageCommand_,
            &favoriteCommand_, &goToHomePageCommand_, &startSellingReminderCommand_, &networkStatusCommand_,
            &uploadCommand_, &cameraCommand_, &openIMCommand_, &shopList_, &destoryHistoryCommand_})
        if (*command) (*command)->registerHandler();
}

std::shared_ptr<KestoH5FavoriteCommand> KestoOperationalWebVCL::favoriteCommand() const
{
    // The unchecked cast holds because viewDidLoad is the only place that fills the member, and it
    // does so with a KestoH5FavoriteCommand. Before that the result is null.
    return std::static_pointer_cast<KestoH5FavoriteCommand>(favoriteCommand_);
}

void KestoOperationalWebVCL::registerLocalHandler()
{
    // These registrations use javascriptBridge_ without a check, so the bridge must exist before
    // registerLocalHandler is called.
    supportHandler();
    registerWeiXinHandler();
    registerToastHandler();
    registerAlertHandler();
    registerLoadingbarHandler();
    registerGoBackRefreshHandler();
}

void KestoOperationalWebVCL::supportHandler()
{
    javascriptBridge_->registerHandler("get_allmethod", [](const auto&, ResponseCallback reply) {
        auto names = Value::dictionary({});
        for (const auto& name : supportedMethods())
            names.dictionaryPtr()->setObject(name, Value("true"));
        // The reply is a string that contains JSON, not an object, so the page decodes it once
        // more to reach the names.
        reply(Value(jsonEncode(names, true).value_or("{}")));
    });
}

void KestoOperationalWebVCL::registerWeiXinHandler()
{
    // The bridge keeps the handler and the screen keeps the bridge: capturing a strong pointer
    // would stop both from ever being released.
    auto weak = weakAs<KestoOperationalWebVCL>();
    javascriptBridge_->registerHandler("openWX", [weak](const auto&, ResponseCallback reply) {
        auto self = weak.lock();
        if (self) {
            if (ChatApp::shared().isInstalled()) {
                ChatApp::shared().openApp();
            } else {
                // This is a platform AlertView, not an EFAlertView, so
                // EFAlertViewClickedButtonAtIndex has no part in it; the tag identifies it to its
                // delegate.
                self->installAlert_ = AlertView::make(std::nullopt,
                    std::string("您还没有安装微信，是否立即下载？"), weak, std::string("取消"), {"立即下载"});
                self->installAlert_->setTag(KestoChatAppInstallAlertTag);
                self->installAlert_->show();
            }
        }
        // Sent at once in every case, even when the screen is gone: the page learns neither
        // whether the app was opened nor what the user chose in the alert.
        reply(Value(""));
    });
}

void KestoOperationalWebVCL::registerToastHandler()
{
    auto weak = weakAs<KestoOperationalWebVCL>();
    javascriptBridge_->registerHandler(
        "toast", [weak](const std::optional<std::string>& data, ResponseCallback reply) {
            if (auto self = weak.lock())
                showTextTip(
                    *self, KestoH5BaseCommand::argumentObject(data).objectForKey("text").optionalString());
            // Answered outside the check, so the page is not left waiting when the screen has
            // already gone.
            reply(Value(""));
        });
}

// Shows an alert and stores the page's reply until a button is tapped. With withTitle false the
// page's title is ignored and the first slot is used; with true both the title and the second
// slot, so one dialog of each kind can wait at the same time.
void KestoOperationalWebVCL::showDialog(const Value& argument, bool withTitle, ResponseCallback reply)
{
    std::vector<std::string> titles;
    const Value buttons = argument.objectForKey("btn_txt");
    // A "btn_txt" that is missing or not an array leaves the list empty and ends in the return
    // below. The order of the labels matters, since the position of the tapped one is the answer.
    if (buttons.isArray())
        for (std::size_t i = 0; i < buttons.count(); ++i)
            titles.push_back(textOf(buttons[i]));
    // An alert without buttons could never be closed: it is not shown, and not answered.
    if (titles.empty()) return;
    std::optional<std::string> title;
    if (withTitle) title = argument.objectForKey("title").optionalString();
    auto alert = EFAlertView::make(title, argument.objectForKey("content").optionalString(),
        weakAs<KestoOperationalWebVCL>(), 0, titles);
    // Tag and slot follow the same flag and must stay in step, or a tap would answer the other
    // kind of dialog.
    alert->setTag(withTitle ? dialogv2Tag : dialogTag);
    // A newer dialog of the same kind takes the place of the pending reply.
    (withTitle ? alertCallbackv2_ : alertCallback_) = std::move(reply);
    (withTitle ? alertv2_ : alert_) = alert;
    alert->show();
}

void KestoOperationalWebVCL::registerAlertHandler()
{
    auto weak = weakAs<KestoOperationalWebVCL>();
    // Both names share one handler body; the flag is captured by value, so each registration keeps
    // its own.
    for (bool withTitle : {false, true})
        javascriptBridge_->registerHandler(withTitle ? "dialogv2" : "dialog",
            [weak, withTitle](const std::optional<std::string>& data, ResponseCallback reply) {
                if (auto self = weak.lock())
                    self->showDialog(KestoH5BaseCommand::argumentObject(data), withTitle, std::move(reply));
            });
    javascriptBridge_->registerHandler(
        "get_nativeinfo", [](const auto&, ResponseCallback reply) { reply(Value(nativeInfo())); });
}

void KestoOperationalWebVCL::EFAlertViewClickedButtonAtIndex(EFAlertView& alert, int index)
{
    ResponseCallback* pending = nullptr;
    if (alert.tag() == dialogTag) pending = &alertCallback_;
    if (alert.tag() == dialogv2Tag) pending = &alertCallbackv2_;
    // Nothing is waiting when the tag is unknown or when the slot was already answered, as for an
    // older dialog whose reply a newer one replaced.
    if (!pending || !*pending) return;
    // The slot is emptied before the reply runs, not after: each reply is sent once, and a dialog
    // opened as a result of it can store its own callback without losing it. The second button
    // answers "1".
    auto reply = std::move(*pending);
    *pending = nullptr;
    reply(Value(std::to_string(index)));
}

void KestoOperationalWebVCL::registerLoadingbarHandler()
{
    auto weak = weakAs<KestoOperationalWebVCL>();
    javascriptBridge_->registerHandler(
        "loadingbar", [weak](const std::optional<std::string>& data, ResponseCallback) {
            auto self = weak.lock();
            if (!self) return;
            const Value argument = KestoH5BaseCommand::argumentObject(data);
            // Only "show" brings the view up. Any other command, a missing one or data that cannot
            // be parsed hides it, and the page gets no reply either way.
            if (argument.objectForKey("cmd").optionalString() == std::optional<std::string>("show"))
                showPopupLoadingView(*self, argument.objectForKey("text").optionalString(), true);
            else
                hidePopupLoadingView(*self);
        });
}

void KestoOperationalWebVCL::registerGoBackRefreshHandler()
{
    auto weak = weakAs<KestoOperationalWebVCL>();
    javascriptBridge_->registerHandler(
        "refresh", [weak](const std::optional<std::string>& data, ResponseCallback) {
            // Each message sets the mark anew: the text "true" turns it on, and any other or
            // missing status turns it off. No reply is sent.
            if (auto self = weak.lock())
                self->goBackRefresh_
                    = KestoH5BaseCommand::argumentObject(data).objectForKey("status").optionalString()
                    == std::optional<std::string>("true");
        });
}

void KestoOperationalWebVCL::viewDidAppear(bool animated)
{
    KestoBaseWebVCL::viewDidAppear(animated);
    // The mark is not cleared here, so each later appearance reloads as well until the page sends
    // another status.
    if (goBackRefresh_) refreshAction();
}

// Lets the callbacks in goBack reach the base class's step. Calling goBack itself from there would
// ask the page again and never get past the question.
void KestoOperationalWebVCL::runBackStep(bool animated)
{
    KestoBaseWebVCL::goBack(animated);
}

std::shared_ptr<ViewController> KestoOperationalWebVCL::goBack(bool animated)
{
    // Without a web view there is no page to ask, so the step runs at once and its result is
    // returned.
    if (!webView()) return KestoBaseWebVCL::goBack(animated);
    auto weak = weakAs<KestoOperationalWebVCL>();
    // typeof covers only the last name: on a page without $ or $.calljs the expression throws. The
    // answer is then not "true" and the screen leaves as if no handler existed.
    webView()->evaluateJavaScript(
        "typeof $.calljs.goback == 'function'", [weak, animated](std::string defined) {
            auto self = weak.lock();
            if (!self) return;
            if (defined != "true") {
                self->runBackStep(animated);
                return;
            }
            // Anything but "true" keeps the screen, which lets a page step back within itself. The
            // screen is looked up again because it may have gone while the page was answering.
            self->webView()->evaluateJavaScript("$.calljs.goback();", [weak, animated](std::string leave) {
                if (auto self = weak.lock(); self && leave == "true") self->runBackStep(animated);
            });
        });
    return nullptr;
}
