/*
 * Turns one push payload into at most one screen, and keeps the device token and the pulled pushes
 * in step with the service. showPush reads type, target and id, then either goes straight to
 * performAction or raises an alert whose second button leads there later, so the payload waits in
 * pushDict_ meanwhile. Coupons asked for without a login wait longer still: pageTag_ holds the
 * wish until the login notification arrives. Pulled pushes take a path of their own, where a reply
 * prunes the stored records, withdraws what was scheduled before and schedules the new items, in
 * that order. The records and the token flag live in KestoDataModelSingleton, so several managers
 * share them, while the members belong to one manager.
 */
#include "Source/AppHandle/KestoPushManage.h"

#include <algorithm>

#include "Source/AppHandle/KestoRemotePushBVO.h"
#include "framework/Core/QKCoreString.h"
#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"
#include "framework/MorvelAPI/Store/vo/QKCityVo.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKHostSettings.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoService.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "platform/device/Device.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Singleton.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/LocalNotification.h"
#include "platform/ui/NavigationController.h"

using platform::Value;

namespace {

constexpr const char* brandPageNotification = "KestoChangeToBrandPageRemoteNotification";
// Replaces the text of an outbid push in its alert, but does not create one: a push of type 32
// without any text still opens at once, even in the foreground.
constexpr const char* outbidMessage = "有人对您竞拍的商品再次加价，进去看看吧。";
// Reads both the "bt" of a pulled item and the pushTime of a stored record, which is that same
// text copied over, so the two must keep one format.
constexpr const char* pushTimeFormat = "yyyy-MM-dd HH:mm:ss";
// In seconds: 24 * 3600 = 86400.
constexpr double oneDay = 86400;
// Seconds after the login event. This must stay below couponsTagReset, so that the coupons open
// while the tag is still set: opening at 0.7, tag cleared at 0.9.
constexpr double couponsAfterLogin = 0.7;
constexpr double couponsTagReset = 0.9;
// Goes into banners that carry a value. The web page and check-in banners keep the default of
// KestoBannerVo instead.
constexpr int dealDetailFromPush = 4;

// Push types ("p").
enum PushType : std::int32_t {
    // These numbers come from the service as "p", so an entry can be renamed but not renumbered.
    WebPage = 1,
    Category = 8,
    MessageOnly = 20,
    DealDetail = 22,
    Strolling = 25,
    CheckIn = 27,
    Topic = 28,
    OpenGroupReminders = 31,
    AuctionOutbid = 32,
    OrderDetail = 33,
    // From here to MyCoupons the numbers must stay one unbroken run, 34 to 39, because showPush
    // tests them as a range when it stores the payload.
    BrandTab = 34,
    DailyTen = 35,
    Lottery = 36,
    LockedTopic = 37,
    WishList = 38,
    MyCoupons = 39,
};

// Must name the same types as the switch in performAction. A type listed there but not here would
// be treated as a mere message; one listed here but not there would offer a button that opens
// nothing.
bool opensAScreen(std::int32_t type)
{
    switch (type) {
    case WebPage:
    case Category:
    case DealDetail:
    case Strolling:
    case CheckIn:
    case Topic:
    case OpenGroupReminders:
    case AuctionOutbid:
    case OrderDetail:
    case BrandTab:
    case DailyTen:
    case Lottery:
    case LockedTopic:
    case WishList:
    case MyCoupons:
        return true;
    default:
        return false;
    }
}

// Types whose target must be present, else the push does nothing at all.
bool needsTarget(std::int32_t type)
{
    // Tests for presence alone, and showPush applies it before any alert. The lottery, which also
    // needs an id, checks for it in its own forward method.
    return type == WebPage || type == OrderDetail;
}

void logEvent(const char* code, const Value& params)
{
    KestoUGCSingleton::sharedInstance().paramsLog(code, params);
}
void commitLogNow()
{
    KestoUGCSingleton::sharedInstance().commitLog(true);
}


// Ids and targets may arrive as text or as a number, and 1001 and "1001" both become "1001".
// Anything else, a missing key included, gives nullopt, so callers handle absent and unusable
// values alike.
std::optional<std::string> textOf(const Value& value)
{
    if (value.isString()) return std::string(*value.string());
    if (value.isNumber()) return value.stringValue();
    return std::nullopt;
}

// A user object alone is not a login: its userId must be set and not empty. When this returns
// true, model.user() can be dereferenced.
bool loggedIn()
{
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    return user && user->userId && !user->userId->empty();
}

std::shared_ptr<platform::ViewController> routerNavigation()
{
    return KestoForwardSingleton::sharedInstance().navigationController();
}

} // namespace

KestoPushManage& KestoPushManage::shareInstance()
{
    // The holder gives Singleton a type it can construct by default. The manager itself has a
    // protected constructor and must be owned by a shared_ptr, so it has to come from make().
    struct Holder {
        std::shared_ptr<KestoPushManage> manager = KestoPushManage::make();
    };
    return *platform::Singleton<Holder>::shared().manager;
}

// Two steps, because init() calls shared_from_this(), which works only once a shared_ptr owns the
// object; in the constructor it would fail. The plain new is there because make_shared cannot
// reach the protected constructor.
std::shared_ptr<KestoPushManage> KestoPushManage::make()
{
    auto manager = std::shared_ptr<KestoPushManage>(new KestoPushManage());
    manager->init();
    return manager;
}

void KestoPushManage::init()
{
    auto self = std::static_pointer_cast<KestoPushManage>(shared_from_this());
    aPNSApi_ = std::make_shared<QKApnsApi>();
    aPNSApi_->setDelegate(self);
    aPNSApi_->setBaseURLApnsProviderAddToken(UrlBase());
    aPNSApi_->setBaseURLPushLoginLogout(UrlBase());
    pageTag_ = 0;
    // The notification centre keeps the closure. A strong pointer in it would keep the manager
    // alive, and the destructor that removes the observer would not run.
    std::weak_ptr<KestoPushManage> weak = self;
    platform::NotificationCenter::defaultCenter().addObserver(observerKey_,
        KestoSettingLoginCTLDidCheckLoginNotifyCation, nullptr, [weak](const platform::Notification&) {
            if (auto manager = weak.lock()) manager->handleLoginEvent();
        });
}

KestoPushManage::~KestoPushManage()
{
    // The address of observerKey_ identifies this manager's registration. Each manager makes its
    // own key, so removing one leaves the others observing.
    platform::NotificationCenter::defaultCenter().removeObserver(observerKey_.get());
}

// Handling a push --------------------------------------------------------------------

void KestoPushManage::showPush(const Value& payload, bool active)
{
    auto& application = platform::Application::sharedApplication();
    // Comes before the checks, so a payload that turns out to be unusable still clears the badge.
    application.setApplicationIconBadgeNumber(0);
    if (!payload.isDictionary()) return;
    const Value aps = payload["aps"];
    const std::optional<std::string> target = textOf(payload["u"]);
    // A push without a readable id gets an empty one, so the id of the push before it cannot leak
    // into the log or the next screen.
    pushID_ = textOf(payload["i"]).value_or("");
    const Value type = payload["p"];
    // An array or dictionary as type ends here, before anything is logged. Text is accepted, since
    // intValue below turns "25" into 25.
    if (type.isNilOrNull() || !(type.isNumber() || type.isString())) return;

    commitLogNow();
    pushType2_ = type.intValue();
    logEvent("poll", Value::dictionary({{"d", pushID_}}));

    std::string message;
    // Trimming makes an alert of blanks and line breaks count as no alert, which lets "m" step in
    // below.
    if (const auto alert = aps["alert"].optionalString())
        message = platform::trimWhitespaceAndNewlines(*alert);
    if (message.empty()) message = payload["m"].optionalString().value_or("");

    // Needed even when no alert follows: forwardToLottery reads its id from pushDict_, not from
    // the target it could be handed. A background push of type 36 would otherwise find the payload
    // of an earlier push there.
    if (pushType2_ >= BrandTab && pushType2_ <= MyCoupons) pushDict_ = payload;
    if (!opensAScreen(pushType2_)) {
        // A message only, or a type this client does not know: shown, never opened.
        if (active && !message.empty()) {
            // Stays empty for MessageOnly, so its button reports to nobody. For an unknown type
            // the manager is told, and since the single button has index 0 this logs "exit" and
            // opens nothing.
            std::weak_ptr<platform::AlertViewDelegate> delegate;
            if (pushType2_ != MessageOnly)
                delegate = std::static_pointer_cast<KestoPushManage>(shared_from_this());
            alert_ = platform::AlertView::make(std::nullopt, message, delegate, "确定");
            alert_->show();
        }
        return;
    }
    // Placed ahead of the alert: a web page push without "u" does not even show its text, as its
    // button would lead nowhere.
    if (needsTarget(pushType2_) && !target) return;
    // Both conditions must hold for a question. In the background, or with no text to show,
    // control falls through to performAction at once.
    if (active && !message.empty()) {
        // The button is pressed long after this call has returned, so the payload has to be kept
        // for the click handler to read the target from.
        pushDict_ = payload;
        if (pushType2_ == AuctionOutbid) message = outbidMessage;
        alert_ = platform::AlertView::make(std::nullopt, message,
            std::static_pointer_cast<KestoPushManage>(shared_from_this()), "取消", {"查看"});
        // Carries the type to alertViewClickedButtonAtIndex, which passes the tag to
        // performAction.
        alert_->setTag(pushType2_);
        alert_->show();
        return;
    }
    performAction(pushType2_, target, payload);
}

// Reached from showPush with the fresh payload and from the alert with the stored one. Not all
// input comes through the parameters: most screens also use pushID_, and the lottery uses
// pushDict_, so both must be set before the call.
bool KestoPushManage::performAction(
    std::int32_t type, const std::optional<std::string>& target, const Value& payload)
{
    switch (type) {
    case WebPage:
        forwardToLink(target);
        return true;
    case Category:
        forwardToCategory(target);
        return true;
    case DealDetail:
        forwardToDealDetail(target);
        return true;
    case Strolling:
        forwardToZhiDeGuangFenLei(target);
        return true;
    case CheckIn:
        forwardToSign();
        return true;
    case Topic:
        forwardToTopicActivity(target);
        return true;
    case OpenGroupReminders:
        forwardToOpenGroupRemindPage();
        return true;
    case AuctionOutbid:
        forwardToAuctionDetail(target);
        return true;
    case OrderDetail:
        forwardToZMallOrderDetail(payload);
        return true;
    case BrandTab:
        forwardToBrandProducts();
        return true;
    case DailyTen:
        forwardToTenProductsEveryDay(pushID_);
        return true;
    case Lottery:
        forwardToLottery();
        return true;
    case LockedTopic:
        forwardToTopicLockActivity(target);
        return true;
    case WishList:
        forwardToWishList();
        return true;
    case MyCoupons:
        forwardToMyCoopons();
        return true;
    default:
        return false;
    }
}

void KestoPushManage::alertViewClickedButtonAtIndex(platform::AlertView& alertView, int buttonIndex)
{
    const std::optional<std::string> target = textOf(pushDict_["u"]);
    // Index 0 is the cancel button, or the single button of a plain message. Index 1 is the one
    // that opens the screen.
    if (buttonIndex == 0) {
        logEvent("pc", Value::dictionary({{"d", "exit"}}));
        return;
    }
    // The wish list logs the fixed word "wish" in place of the id; for push 77 of another type "d"
    // is "77".
    logEvent("pc", Value::dictionary({{"d", pushType2_ == WishList ? std::string("wish") : pushID_}}));
    performAction(alertView.tag(), target, pushDict_);
}

// Screens ------------------------------------------------------------------------------

void KestoPushManage::forwardBanner(int bannerType, const std::optional<std::string>& value, bool withValue)
{
    // Banner types are numbered apart from push types, and the two overlap: push 8 becomes banner
    // 2, while banner 8 comes from push 25. The other pairs are 1 to 1, 22 to 22, 27 to 5, 28 to
    // 100 and 37 to 370.
    auto banner = std::make_shared<KestoBannerVo>();
    banner->bannerType = Value(bannerType);
    // A web page travels in wapUrl whatever withValue says; value and dealDetailFrom stay
    // untouched.
    if (bannerType == 1) {
        banner->wapUrl = value;
    } else if (withValue) {
        banner->value = value;
        banner->dealDetailFrom = dealDetailFromPush;
    }
    banner->pushId = pushID_;
    KestoForwardSingleton::sharedInstance().forward().bannerForward(banner, true, -1);
}

void KestoPushManage::forwardToLink(const std::optional<std::string>& url)
{
    forwardBanner(1, url, true);
}

void KestoPushManage::forwardToCategory(const std::optional<std::string>& value)
{
    forwardBanner(2, value, true);
}

void KestoPushManage::forwardToDealDetail(const std::optional<std::string>& value)
{
    forwardBanner(22, value, true);
}

void KestoPushManage::forwardToTopicActivity(const std::optional<std::string>& value)
{
    forwardBanner(100, value, true);
}

void KestoPushManage::forwardToTopicLockActivity(const std::optional<std::string>& value)
{
    forwardBanner(370, value, true);
}

void KestoPushManage::forwardToZhiDeGuangFenLei(const std::optional<std::string>& value)
{
    forwardBanner(8, value, true);
}

void KestoPushManage::forwardToSign()
{
    // Check-in has no target, so a "u" in the payload is ignored.
    forwardBanner(5, std::nullopt, false);
}

void KestoPushManage::forwardToOpenGroupRemindPage()
{
    KestoForwardSingleton::sharedInstance().forward().openMyRemindPage(
        Value::dictionary({{"selectedSegmentIndex", "1"}}));
}

void KestoPushManage::forwardToAuctionDetail(const std::optional<std::string>& urlName)
{
    KestoForwardSingleton::sharedInstance().forward().openScoreAuctionDetailPage(
        Value::dictionary({{"urlName", Value(urlName)}}));
}

void KestoPushManage::forwardToZMallOrderDetail(const Value& payload)
{
    const std::optional<std::string> orderId = textOf(payload["u"]);
    // showPush has already stopped a push without a target, but the method is public, and the
    // dereference below needs a value.
    if (!orderId) return;
    const std::string url = QKHost(QKHostKey::H5Host) + "/orders/h5/get_order_detail?order_id=" + *orderId;
    Value params = Value::dictionary(
        {{"url", url}, {"title", ""}, {"_standard_identifier", "QKVWebViewCTL@KestoInteractionWapWebVCL"}});
    auto& forward = KestoForwardSingleton::sharedInstance().forward();
    if (loggedIn()) {
        forward.openPage(params, [] {});
    } else {
        // The same page parameters go to the login page with two more keys, so the router can
        // carry on to the order. The waiting is left to the router here; pageTag_ plays no part.
        params.dictionary()->setObject("isreload", Value(true));
        params.dictionary()->setObject("loginFirst", Value(true));
        forward.openLoginPageCompletion(params, [] {});
    }
}

void KestoPushManage::forwardToBrandProducts()
{
    // No screen is opened from here. Whoever observes this name switches to the brand page.
    platform::NotificationCenter::defaultCenter().postNotificationName(brandPageNotification);
}

void KestoPushManage::forwardToTenProductsEveryDay(const std::optional<std::string>& pushId)
{
    KestoForwardSingleton::sharedInstance().forward().openTenProductsEverydayPage(pushId);
}

void KestoPushManage::forwardToLottery()
{
    // Relies on showPush having stored the payload, which it does for types 34 to 39 in the
    // foreground and the background.
    const auto lotteryId = textOf(pushDict_["u"]);
    if (!lotteryId || lotteryId->empty()) return;
    // The identifier is a storyboard name, an "@", and the name of the screen inside that
    // storyboard.
    KestoForwardSegue::ForwardTo(Value::dictionary({{"_standard_identifier", "Lottery@KestoLotteryDetailVCL"},
                                     {"lotteryId", *lotteryId}}),
        routerNavigation());
}

void KestoPushManage::forwardToWishList()
{
    logEvent("wishc", Value::dictionary({{"s", "3"}}));
    // cId is the id of the push, not its target: push 77 opens the list with cId "77".
    KestoForwardSegue::ForwardTo(
        Value::dictionary({{"_standard_identifier", "KestoHeartWish@KestoHeartWishListVCL"}, {"cId", pushID_},
            {"pageFrom", 4}}),
        routerNavigation());
}

void KestoPushManage::forwardToMyCoopons()
{
    // Runs twice for a wish made without a login: first it opens the login page and sets the tag,
    // then handleLoginEvent calls it again and this branch opens the coupons.
    if (loggedIn()) {
        KestoForwardSegue::ForwardTo(
            Value::dictionary({{"_standard_identifier", "KestoDealDetail@KestoDealDetailOurWebVCL"},
                {"QKNavigationCTLIsModelKey", "YES"}, {"url", QKHost(QKHostKey::H5Host) + "/h5/coupons/my"}}),
            routerNavigation());
        return;
    }
    openLoginPage();
    // Without the tag handleLoginEvent would ignore the login, and the coupons would not follow
    // it.
    pageTag_ = couponsWaitForLoginTag;
}

void KestoPushManage::openLoginPage()
{
    if (!loggedIn()) KestoForwardSingleton::sharedInstance().forward().openLoginPage(Value());
}

void KestoPushManage::handleLoginEvent()
{
    // A failed automatic login posts the same notification with nobody logged in: the
    // login page already open stays the only one, and the wish waits for a real login.
    if (pageTag_ != couponsWaitForLoginTag || !loggedIn()) return;
    // The delayed tasks may run after the manager is gone, so they hold it weakly.
    std::weak_ptr<KestoPushManage> weak = std::static_pointer_cast<KestoPushManage>(shared_from_this());
    // The login is checked again when the delay ends. If the user has logged out meanwhile,
    // forwardToMyCoopons would put up another login page.
    platform::RunLoop::main().postDelayed(couponsAfterLogin, [weak] {
        if (auto self = weak.lock(); self && loggedIn()) self->forwardToMyCoopons();
    });
    // Clears the wish once the coupons have had their turn, so later logins open nothing. If
    // nobody is logged in by then, the tag stays and the wish goes on waiting.
    platform::RunLoop::main().postDelayed(couponsTagReset, [weak] {
        if (auto self = weak.lock(); self && loggedIn()) self->resetPagTag();
    });
}

// Device token -----------------------------------------------------------------------

void KestoPushManage::sendToken(const std::optional<std::string>& token, int pushType)
{
    if (!token) return;
    auto& model = KestoDataModelSingleton::sharedInstance();
    // Kind 1 sends "0" for recievemsg and any other kind sends "1"; the spelling is part of the
    // request. The cast through uint32 keeps userType from going out negative: -1 would be sent as
    // 4294967295.
    Value params = Value::dictionary({{"macAddress", Value(model.macAddress())}, {"deviceToken", *token},
        {"product", Value(model.product())}, {"platform", platform::device().model},
        {"recievemsg", pushType == 1 ? "0" : "1"},
        {"userRole", KestoConfigManage().getUserIdentity().value_or("")},
        {"userType", static_cast<std::int64_t>(static_cast<std::uint32_t>(model.userType()))}});
    if (loggedIn()) params.dictionary()->setObject("userId", Value(model.user()->userId));
    aPNSApi_->sendDeviceToken(params);
}

void KestoPushManage::sendDeviceTokenFinish(const Value& reply)
{
    const Value status = reply["status"];
    // A reply without a status counts as success, just like 0. Any other status, such as 3, leaves
    // the flag as it was.
    if (!status.isNilOrNull() && status.intValue() != 0) return;
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.setDeviceTokenSendOk(true);
    model.archive();
}

void KestoPushManage::clearRemoteNotification(platform::Application& application, bool fore)
{
    if (application.applicationIconBadgeNumber() > 0) application.setApplicationIconBadgeNumber(0);
    if (fore) {
        // The badge ends at 0 either way. Going through 1 forces a real change even if it was 0
        // already, and on iOS that change to 0 is what clears delivered notifications.
        application.setApplicationIconBadgeNumber(1);
        application.setApplicationIconBadgeNumber(0);
    }
}

// Pulled pushes ----------------------------------------------------------------------

std::string KestoPushManage::remotePushNotificationKey(const std::string& pushId)
{
    return std::string(KestoRemoteNotificationKeyPrefix) + pushId;
}

std::optional<platform::Date> KestoPushManage::dateFromString(const std::optional<std::string>& text)
{
    if (!text) return std::nullopt;
    return platform::DateFormatter(pushTimeFormat).dateFromString(*text);
}

void KestoPushManage::loadRemoteNotifications()
{
    if (!kestoService_) kestoService_ = std::make_shared<KestoService>();
    auto& model = KestoDataModelSingleton::sharedInstance();
    auto params = platform::makeDictionary({{"platform", "iphone"}, {"product", "kesto"}});
    if (const auto city = model.city().objectAs<QKCityVo>(); city && city->cityId)
        params->setObject("cityid", Value(city->cityId));
    if (model.partner()) params->setObject("channelid", Value(model.partner()));
    if (const auto header = model.headerVo(); header && header->macAddress)
        params->setObject("mac", Value(header->macAddress));
    std::weak_ptr<KestoPushManage> weak = std::static_pointer_cast<KestoPushManage>(shared_from_this());
    // The failure handler does nothing, so after a failed request the notifications already
    // scheduled remain in place.
    kestoService_->getRemotePushes(
            params,
            [weak](const Value& items) {
                auto self = weak.lock();
                if (!self) return;
                // The order matters. Pruning first means wrapperPushesItems compares against
                // records of the last day only, and cancelling after scheduling would remove the
                // new notifications as well, since they bear the same prefix.
                self->deleteRemoteNotificationsBeforeOneDay();
                self->deleteAllPushNotificationIfFinishLoadRemoteItems();
                self->wrapperPushesItems(items);
            },
            [](const QKErrorDescriptionPtr&) {});
}

void KestoPushManage::deleteRemoteNotificationsBeforeOneDay()
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    const platform::Array* stored = model.remotePushArray().array();
    if (!stored) return;
    const double now = platform::Date::now().timeIntervalSince1970;
    auto kept = platform::makeArray();
    for (const Value& entry : *stored) {
        const auto record = entry.objectAs<KestoRemotePushBVO>();
        if (!record) continue;
        const auto time = dateFromString(record->pushTime);
        // Exactly 86400 seconds old is already too old. A record whose time is missing or cannot
        // be parsed is dropped, and one with a time still ahead is kept, as its difference is
        // negative.
        if (time && now - time->timeIntervalSince1970 < oneDay) kept->addObject(entry);
    }
    model.setRemotePushArray(Value(kept));
    model.archive();
}

void KestoPushManage::deleteAllPushNotificationIfFinishLoadRemoteItems()
{
    auto& application = platform::Application::sharedApplication();
    for (const auto& notification : application.scheduledLocalNotifications()) {
        const platform::Dictionary* info = notification->userInfo.dictionary();
        if (!info) continue;
        const auto keys = info->allKeys();
        // The prefix marks what wrapperPushesItems scheduled. Local notifications without such a
        // key belong to others and stay.
        if (std::any_of(keys.begin(), keys.end(), [](const std::string& key) {
                return platform::hasPrefix(key, KestoRemoteNotificationKeyPrefix);
            }))
            application.cancelLocalNotification(notification.get());
    }
}

bool KestoPushManage::checkIfTheNotificationDidPushedIn24Hour(const std::optional<std::string>& pushId) const
{
    // Looks at ids and not at times. The 24 hours hold because
    // deleteRemoteNotificationsBeforeOneDay has pruned the list beforehand.
    const platform::Array* stored = KestoDataModelSingleton::sharedInstance().remotePushArray().array();
    if (!stored) return false;
    for (const Value& entry : *stored)
        if (const auto record = entry.objectAs<KestoRemotePushBVO>(); record && record->pushId == pushId)
            return true;
    return false;
}

void KestoPushManage::wrapperPushesItems(const Value& items)
{
    const platform::Array* list = items.array();
    if (!list) return;
    auto& application = platform::Application::sharedApplication();
    const platform::Date now = platform::Date::now();
    for (const Value& item : *list) {
        if (!item.isDictionary()) continue;
        const auto pushId = textOf(item["i"]);
        const auto fireDate = dateFromString(item["bt"].optionalString());
        // A time equal to now is too late as well. Missing or unreadable times are skipped here
        // too, so fireDate is set from this point on.
        if (!fireDate || *fireDate <= now || checkIfTheNotificationDidPushedIn24Hour(pushId)) continue;
        const Value aps = item["aps"];
        auto notification = platform::LocalNotification::make();
        notification->fireDate = fireDate;
        notification->soundName = platform::LocalNotificationDefaultSoundName;
        notification->alertBody = aps["alert"].optionalString();
        notification->applicationIconBadgeNumber = aps["badge"].intValue();
        // The whole item travels along, because "p", "u" and "i" are needed to open the screen
        // when the notification fires. The marker goes into a copy, leaving the reply's item
        // unchanged.
        Value info = item.copy();
        const std::string marker = remotePushNotificationKey(pushId.value_or(""));
        info.dictionary()->setObject(marker, Value(marker));
        notification->userInfo = info;
        application.scheduleLocalNotification(notification);
    }
}

void KestoPushManage::addToDmIfNotificationFinishedPushed(const Value& userInfo)
{
    if (userInfo.isNil()) return;
    auto record = std::make_shared<KestoRemotePushBVO>();
    // Uses the same conversion as wrapperPushesItems, so an id sent as a number in one place and
    // as text in another still compares equal.
    record->pushId = textOf(userInfo["i"]);
    // This is the scheduled time, not the moment of display, so the day after which the record
    // expires counts from "bt".
    record->pushTime = userInfo["bt"].optionalString();
    auto& model = KestoDataModelSingleton::sharedInstance();
    auto list
        = model.remotePushArray().isArray() ? model.remotePushArray().arrayPtr() : platform::makeArray();
    list->addObject(Value(record));
    // For a list made just now, this call is what puts it into the model.
    model.setRemotePushArray(Value(list));
    model.archive();
}
