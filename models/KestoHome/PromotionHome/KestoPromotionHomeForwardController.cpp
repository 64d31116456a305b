/*
 * Turns a tapped entry or tile into a parameter dictionary and hands it to the segue, through
 * open, or to the app's shared router. handleCategoryItem chooses by the entry record's tag,
 * handlerOperationAction by the tile record's homekey. A tap that has a record is logged before
 * its target is chosen, so a tile without a value still counts. The coupons page is the stateful
 * path: forwardToMyCoopons marks a pending wish in pageTag_, and handleLoginEvent, called by the
 * login observer, picks it up. Objects come from make, which registers that observer; the
 * destructor removes it.
 */
#include "models/KestoHome/PromotionHome/KestoPromotionHomeForwardController.h"

#include "framework/Network/QKHostSettings.h"
#include "framework/QKUI/Button/QKButton.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoCatVoSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoActivityVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoPromotionHomeOperationVo.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "models/KestoHome/Home/KestoHomeForwardController.h"
#include "models/KestoHome/PromotionHome/KestoPromotionHomeButtons.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

using namespace platform;

namespace {

// Entries log with position "11" and an empty id, tiles with "12" and their banner id. The first
// entry gives s "1" and t "11"; tile 41 in place 3 gives d "41", s "3", t "12".
void logTap(const std::string& id, const std::string& order, const char* position)
{
    auto& log = KestoUGCSingleton::sharedInstance();
    log.paramsLog(Event_Banner,
        Value::dictionary({{"d", Value(id)}, {"s", Value(order)}, {"u", Value(log.getUserTypeUserRoleStudentString())},
            {"t", Value(position)}}));
}

// A missing or null id becomes empty text, which then goes into both the log and "cId"; the number
// 41 becomes "41".
std::string idText(const Value& bannerId)
{
    if (bannerId.isNil() || bannerId.isNull()) return std::string();
    return std::to_string(bannerId.longLongValue());
}

// Accepts both spellings of the mother-and-baby category; an absent name equals neither.
bool isBabyUrlName(const std::optional<std::string>& name)
{
    return name == std::optional<std::string>("kesmuying") || name == std::optional<std::string>("muying");
}

} // namespace

std::shared_ptr<KestoPromotionHomeForwardController> KestoPromotionHomeForwardController::make()
{
    // The constructor is private, so make_shared cannot be used here. The observer is registered
    // after the shared pointer exists because its callback needs a weak pointer to it.
    std::shared_ptr<KestoPromotionHomeForwardController> router(new KestoPromotionHomeForwardController());
    std::weak_ptr<KestoPromotionHomeForwardController> weak = router;
    auto& centre = NotificationCenter::defaultCenter();
    // The callback holds the object weakly: a strong pointer kept by the notification centre would
    // keep the object alive, and the destructor that removes the observer would not run.
    router->loginObserver_ = centre.addObserver(
        nullptr, KestoSettingLoginCTLDidCheckLoginNotifyCation, nullptr, [weak](const Notification&) {
            if (auto self = weak.lock()) self->handleLoginEvent();
        });
    return router;
}

KestoPromotionHomeForwardController::~KestoPromotionHomeForwardController()
{
    auto& centre = NotificationCenter::defaultCenter();
    centre.removeObserver(loginObserver_);
}

void KestoPromotionHomeForwardController::open(Value params, bool fromNavigation)
{
    auto source = sourceVCL();
    std::shared_ptr<ViewController> from = source;
    // Without a navigation controller the source screen itself stays the starting point, even when
    // fromNavigation is true.
    if (fromNavigation && source)
        if (auto navigation = source->navigationController()) from = navigation;
    KestoForwardSegue::ForwardTo(params, from);
}

void KestoPromotionHomeForwardController::openTile(const char* identifier, const std::string& id,
    std::initializer_list<std::pair<std::string, Value>> more, bool fromNavigation)
{
    auto params = makeDictionary({{"_standard_identifier", Value(identifier)}});
    for (const auto& [key, value] : more)
        params->setObject(key, value);
    // Set after the caller's pairs, so these two values win over pairs of the same key.
    params->setObject("pageFrom", Value(pageFrom));
    params->setObject("cId", Value(id));
    open(Value(params), fromNavigation);
}

void KestoPromotionHomeForwardController::handleCategoryItem(const QKButton& button)
{
    auto entry = button.userData().objectAs<KestoCategoryVo>();
    if (!entry) return;
    // Logs the record's own tag, 1 to 8, not the button's, which is 5 to 12 in a row from
    // getCategoryItems. The switch below uses the same number.
    logTap(std::string(), std::to_string(entry->tag), "11");
    auto& router = KestoForwardSingleton::sharedInstance();
    auto forward = [this](const char* identifier, std::initializer_list<std::pair<std::string, Value>> more = {}) {
        auto params = makeDictionary({{"_standard_identifier", Value(identifier)}});
        for (const auto& [key, value] : more)
            params->setObject(key, value);
        open(Value(params), false);
    };
    switch (entry->tag) {
    case 1:
        forward("KestoPersonalCheckInVCL");
        break;
    case 2: {
        auto& defaults = UserDefaults::standard();
        // Stores the day of this visit as text, for example "20260101" for the first of January
        // 2026, before the page opens.
        defaults.setObject(Value(DateFormatter("yyyyMMdd").stringFromDate(Date::now())), UserDefaultKeyHomeToday);
        defaults.synchronize();
        router.openCategoryPage(Value::dictionary({{"today", ""}}));
        break;
    }
    case 3:
        forward("KestoDailyTen@KestoDailyTenVCL");
        break;
    case 4:
        // The identifier's trailing blank is trimmed by the segue.
        forward("Lottery@KestoLotteryDetailVCL ", {{"lotteryId", entry->catId ? Value(*entry->catId) : Value()}});
        break;
    case 5:
        // When the lookup finds no category nothing opens, though the tap is already logged.
        if (auto freeShipping = KestoCatVoSingleton::sharedInstance().fetchCatVoByUrlName(std::string("baoyou")))
            router.openCategoryPage(Value::dictionary({{"catVo", Value(freeShipping)}}));
        break;
    case 6:
        forward("KestoForenotice@KestoForenoticeVCL");
        break;
    case 7:
        forward("KestoMobile@KestoMobileVCL");
        break;
    case 8:
        forward("KestoSaunter@KestoSaunterVCL");
        KestoUGCSingleton::sharedInstance().updateVisitDate(UserDefaultKeyUGCSingletonNoteVisitSaunterDate);
        break;
    default:
        break;
    }
}

void KestoPromotionHomeForwardController::handlerOperationAction(const KestoPromotionHomeOperationBaseButton& button)
{
    const auto& record = button.promotionVo();
    if (!record) return;
    const std::string id = idText(record->bannerId);
    // Comes before the value checks below, so a tile that leads nowhere still logs one event.
    logTap(id, std::to_string(button.tag()), "12");
    const Value& value = record->value;
    // Targets that need a value test this flag. Homekeys 2 and 6 read their own arrays instead,
    // and 7, 8 and 9 need no value.
    const bool hasValue = !value.isNil() && !value.isNull();
    auto& router = KestoForwardSingleton::sharedInstance();
    switch (record->homekey.intValue()) {
    case 1:
        if (hasValue) openTile("QKVWebViewCTL@KestoWebVCL", id, {{"url", value}}, false);
        break;
    case 2:
        // A record without a tag array passes an empty Value, which openCategoryTag turns away at
        // its array check.
        openCategoryTag(record->promotionTagArray ? Value(record->promotionTagArray) : Value(), id);
        break;
    case 3:
        if (hasValue)
            router.forward().openDealDetailPage(Value::dictionary(
                {{"_standard_identifier", "KestoDealDetail@KestoDealDetailWebVCL"}, {"dealId", value},
                    {"pageFrom", Value(pageFrom)}, {"tagId", "1"}, {"cId", Value(id)}}));
        break;
    case 4:
        if (hasValue) openTile("KestoPromotionList@KestoPromotionScrollPageVCL", id, {{"timeString", value}});
        break;
    case 5:
        if (hasValue) {
            // The topic screen gets its value inside a banner record of type 10; homekey 10 below
            // sends the banner's id in place of a type.
            auto banner = std::make_shared<KestoBannerVo>();
            banner->bannerType = Value(10);
            banner->value = value.stringValue();
            openTile("KestoTopic", id, {{"bannerVo", Value(banner)}});
        }
        break;
    case 6: {
        if (!record->promotionTopicArray) break;
        std::vector<std::shared_ptr<KestoActivityVo>> topics;
        for (const Value& object : *record->promotionTopicArray) {
            // Elements that are not dictionaries are skipped. If none remains, the tile opens
            // nothing rather than an empty section.
            if (!object.isDictionary()) continue;
            auto topic = std::make_shared<KestoActivityVo>();
            topic->title = object["title"].optionalString();
            topic->value = object["value"].optionalString();
            topics.push_back(std::move(topic));
        }
        if (topics.empty()) break;
        auto banner = std::make_shared<KestoBannerVo>();
        banner->childTopics = std::move(topics);
        openTile("KestoTopicSection", id, {{"bannerVo", Value(banner)}});
        break;
    }
    case 7:
        router.openSpecialShop(Value::dictionary({{"cId", Value(id)}, {"pageFrom", Value(pageFrom)}}), [] {});
        break;
    case 8:
        forwardToMyCoopons();
        break;
    case 9:
        openTile("KestoVFittingRoomTopicList@KestoVFittingRoomTopicListVCL", id, {});
        break;
    case 10:
        if (hasValue) {
            auto banner = std::make_shared<KestoBannerVo>();
            banner->value = value.stringValue();
            banner->bannerId = record->bannerId;
            openTile("KestoTopicLock", id, {{"bannerVo", Value(banner)}});
        }
        break;
    case 31:
        if (hasValue) {
            // This deal is known by its address instead of an id, so a record with sourceType 1
            // and wapUrl travels under "deal", where homekey 3 sends "dealId".
            auto deal = std::make_shared<KestoDealVo>();
            deal->sourceType = 1;
            deal->wapUrl = value.stringValue();
            router.forward().openDealDetailPage(
                Value::dictionary({{"_standard_identifier", "KestoDealDetail@KestoDealDetailWebVCL"},
                    {"deal", Value(deal)}, {"pageFrom", Value(pageFrom)}, {"cId", Value(id)}}));
        }
        break;
    default:
        break;
    }
}

void KestoPromotionHomeForwardController::openCategoryTag(const Value& tags, const std::string& id)
{
    // Covers the empty Value from a tile without tags as well as an empty array. Of several tags,
    // the first record alone decides the target.
    if (!tags.isArray() || tags.count() == 0) return;
    const auto records = KestoCategoryVo::wrapperTags(tags);
    if (!records || records->empty()) return;
    auto category = records->firstObject().objectAs<KestoCategoryVo>();
    if (!category) return;
    // Brings the alternative spelling to "muying" before the test below, so the opened screen
    // receives that one form. The parent's name is left as it is, which is why isBabyUrlName
    // accepts both.
    if (category->urlName == std::optional<std::string>("kesmuying")) category->urlName = "muying";
    // A category belongs here by its parent or by its own name: "naifen" under "muying" opens the
    // mother-and-baby screen with urlName "naifen", while "kesfushi" without such a parent goes to
    // the ordinary category page.
    if (isBabyUrlName(category->parentUrlName) || category->urlName == std::optional<std::string>("muying")) {
        open(Value::dictionary({{"_standard_identifier", "KestoMuYing@KestoMuYingMainVCL"},
                 {"catVo", Value(category)}, {"cId", Value(id)}, {"pageFrom", Value(pageFrom)},
                 {"urlName", category->urlName ? Value(*category->urlName) : Value()},
                 {"catName", category->categoryName ? Value(*category->categoryName) : Value()}}),
            true);
        return;
    }
    KestoForwardSingleton::sharedInstance().openCategoryPage(
        Value::dictionary({{"catVo", Value(category)}, {"cId", Value(id)}, {"pageFrom", Value(pageFrom)}}));
}

void KestoPromotionHomeForwardController::forwardToMyCoopons()
{
    // Called by the tile and again by the timer after a login; the second call finds a user and
    // takes this branch.
    if (KestoDataModelSingleton::sharedInstance().isLoggedIn()) {
        open(Value::dictionary({{"_standard_identifier", "KestoDealDetail@KestoDealDetailOurWebVCL"},
                 {"QKNavigationCTLIsModelKey", "YES"}, {"url", Value(QKHost(QKHostKey::H5Host) + myCouponsPath)}}),
            false);
        return;
    }
    KestoForwardSingleton::sharedInstance().openLoginPage(Value());
    // Remembers the wish until a login succeeds. Without this tag handleLoginEvent would ignore
    // the notification and the user would stay where the login left them.
    pageTag_ = couponsLoginTag;
}

void KestoPromotionHomeForwardController::handleLoginEvent()
{
    // A failed automatic login posts the same notification with nobody logged in: the
    // login page already open stays the only one, and the wish waits.
    auto loggedIn = [] { return KestoDataModelSingleton::sharedInstance().isLoggedIn(); };
    // Logins asked for by other screens leave here because the tag is not 11. When nobody is
    // logged in the tag is kept, so a later success can still open the page.
    if (pageTag_ != couponsLoginTag || !loggedIn()) return;
    std::weak_ptr<KestoPromotionHomeForwardController> weak = weakAs<KestoPromotionHomeForwardController>();
    // The login is checked again when the timer fires: after a logout within the 0.7 s,
    // forwardToMyCoopons would open another login page. The weak pointer lets the object go away
    // while the timer is pending.
    RunLoop::main().postDelayed(couponsAfterLogin, [weak, loggedIn] {
        if (auto self = weak.lock(); self && loggedIn()) self->forwardToMyCoopons();
    });
    // Runs 0.2 s after the page opens, so the tag still reads 11 at that moment. From then on a
    // further login notification opens nothing.
    RunLoop::main().postDelayed(pageTagReset, [weak, loggedIn] {
        if (auto self = weak.lock(); self && loggedIn()) self->pageTag_ = 0;
    });
}
