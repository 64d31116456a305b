/*
 * Decides whether the personal centre shows its red dot, and remembers the days on which the user
 * opened it. Three questions feed the dot: the first-order state, the coupons and the wishes that
 * came true. Each has its own flag and a stored handler, made by keeping(), which updates the flag
 * and reports the combined answer. The replies come in at different times, so the dot may be set
 * several times for one request. Once today's visit is recorded, the answer is no and late replies
 * are dropped.
 */
#include "Source/Personal/Home/KestoPersonalCenterRedDotManager.h"

#include "models/KestoCore/KestoCore/Common/Model/KestoFirstOrderCheckerModel.h"

#include "models/KestoCore/KestoCore/Common/Controllers/KestoNavigationVCL.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoHeartWishBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoPersonalCenterService.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Singleton.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"

namespace {

// The key under which a visit is stored and looked up. Writing and reading share it, so the two
// can't differ in format.
std::string today()
{
    return KestoWirelessService::getShortDateString();
}

} // namespace

KestoPersonalCenterRedDotManager& KestoPersonalCenterRedDotManager::shareInstance()
{
    return platform::Singleton<KestoPersonalCenterRedDotManager>::shared();
}

KestoPersonalCenterRedDotManager::KestoPersonalCenterRedDotManager()
{
    // The observer goes with the manager (its destructor), so it may hold it bare.
    platform::NotificationCenter::defaultCenter().addObserver(observerKey_,
        KestoFirstOrderStateDidChangeNotifyCation, nullptr,
        [this](const platform::Notification& notification) { firstOrderStateChanged(notification.userInfo); });
    dealService_ = std::make_shared<KestoDealService>();
}

KestoPersonalCenterRedDotManager::~KestoPersonalCenterRedDotManager()
{
    platform::NotificationCenter::defaultCenter().removeObserver(observerKey_.get());
}

// The dictionary is created if the model doesn't hold one yet, so the pointer taken from it below
// isn't null. A second visit on the same day finds its key and returns before archiving, so the
// model is written at most once a day from here.
void KestoPersonalCenterRedDotManager::saveTodaysDateIfUserClickPersonalCenter()
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    if (!model.userClickPersonalCenterDotDic().isDictionary())
        model.setUserClickPersonalCenterDotDic(platform::Value(platform::makeDictionary()));
    const std::string day = today();
    platform::Dictionary* days = model.userClickPersonalCenterDotDic().dictionary();
    if (!days->objectForKey(day).isNil()) return;
    days->setObject(day, platform::Value(day));
    model.archive();
}

// A missing dictionary means no visit. Only today's key counts, so the dot can come back the next
// day.
bool KestoPersonalCenterRedDotManager::userClickPersonalCenterToday() const
{
    const platform::Dictionary* days = KestoDataModelSingleton::sharedInstance().userClickPersonalCenterDotDic().dictionary();
    return days && !days->objectForKey(today()).isNil();
}

void KestoPersonalCenterRedDotManager::personalCenterHideOrShowRedDot()
{
    auto window = platform::Application::sharedApplication().keyWindow();
    auto navigation
        = std::dynamic_pointer_cast<KestoNavigationVCL>(window ? window->rootViewController() : nullptr);
    if (!navigation) return;
    // The answer may come long after this call, so the navigation is held weakly and its first
    // screen is looked up anew each time. If either has gone, or the screen has no mark, the
    // answer has no effect.
    std::weak_ptr<KestoNavigationVCL> weakNavigation = navigation;
    shareInstance().wetherPersonalCenterShouldShowTheRedDot([weakNavigation](bool show) {
        auto root = weakNavigation.lock();
        if (!root || root->viewControllers().empty()) return;
        auto holder = std::dynamic_pointer_cast<KestoPersonalRedDotHolder>(root->viewControllers().front());
        if (auto mark = holder ? holder->personalRedDotMark() : nullptr) mark->setHidden(!show);
    });
}

// Wraps the caller's block for one flag. The visit is tested again when the answer arrives: if the
// user opened the personal centre in the meantime, neither the flag nor the dot changes. The block
// receives combinedAnswer(), not the single answer.
KestoPersonalCenterRedDotManager::Answer KestoPersonalCenterRedDotManager::keeping(
    bool KestoPersonalCenterRedDotManager::*flag, Answer block)
{
    return [this, flag, block = std::move(block)](bool answer) {
        if (userClickPersonalCenterToday()) return;
        this->*flag = answer;
        if (block) block(combinedAnswer());
    };
}

// After today's visit this answers no at once and sends nothing. Otherwise the block can run more
// than once, so it must bear repeated calls. The stored handlers are replaced on each call, and a
// reply looks up the handler on arrival, so it reaches the latest block.
void KestoPersonalCenterRedDotManager::wetherPersonalCenterShouldShowTheRedDot(Answer block)
{
    if (userClickPersonalCenterToday()) {
        if (block) block(false);
        return;
    }
    // The first-order state arrives by its notification, whoever asked for it.
    checkHaveFirstOrderOrNot_ = keeping(&KestoPersonalCenterRedDotManager::haveFirstOrder_, block);
    if (!firstOrderChecker_) firstOrderChecker_ = KestoFirstOrderCheckerModel::make();
    // Runs after the first-order handler is stored, because firstOrderStateChanged ignores a
    // notification that finds no handler.
    firstOrderChecker_->checkFirstOrderState();
    const bool loggedIn = KestoDataModelSingleton::sharedInstance().isLoggedIn();

    if (loggedIn) {
        checkUsersCouponsNumber();
        checktheCouponNumber_ = keeping(&KestoPersonalCenterRedDotManager::couponNumberBiggerThanZero_, block);
    } else {
        // Without a login there are no coupons to ask for. The flag is cleared so that a yes from
        // an earlier login doesn't keep the dot, and the block hears of it right away.
        couponNumberBiggerThanZero_ = false;
        if (block) block(combinedAnswer());
    }

    if (loggedIn) {
        auto weakSelf = weakAs<KestoPersonalCenterRedDotManager>();
        auto answer = [weakSelf](bool reached) {
            auto self = weakSelf.lock();
            if (self && self->checkWishesBecomeTrueOrNot_) self->checkWishesBecomeTrueOrNot_(reached);
        };
        dealService_->getHeartWishReached(
            nullptr,
            [answer](const platform::Value& reply) {
                const auto record = reply["wishReachedBvo"].objectAs<KestoHeartWishReachedBVO>();
                // A missing record, a null count and 0 all mean no; a count of 1 or more means
                // yes. A failed request also answers no, unlike the coupon request, whose failure
                // leaves its flag as it was.
                answer(record && !record->reached().isNilOrNull() && record->reached().intValue() >= 1);
            },
            [answer](const QKErrorDescriptionPtr&) { answer(false); });
        checkWishesBecomeTrueOrNot_ = keeping(&KestoPersonalCenterRedDotManager::haveWishesBecomeTrue_, block);
    } else {
        haveWishesBecomeTrue_ = false;
        if (block) block(combinedAnswer());
    }
}

// Asks for the first page of 10, though only the total is read: a total of 3 answers yes and 0
// answers no. The manager is held weakly, so a reply that comes after it has gone is dropped.
void KestoPersonalCenterRedDotManager::checkUsersCouponsNumber()
{
    if (!personalCenterService_) personalCenterService_ = std::make_shared<KestoPersonalCenterService>();
    auto weakSelf = weakAs<KestoPersonalCenterRedDotManager>();
    personalCenterService_->getUserCouponsInformation(
        platform::makeDictionary({{"page_number", "1"}, {"page_size", "10"}, {"status", "0"}}),
        [weakSelf](const platform::Value& reply) {
            // A total of none answers no, so a dot shown for coupons goes once they are used.
            const bool holdsCoupons = reply["CouponInfoListPaginate"]["Total"].intValue() > 0;
            auto self = weakSelf.lock();
            if (self && self->checktheCouponNumber_) self->checktheCouponNumber_(holdsCoupons);
        },
        [](const QKErrorDescriptionPtr&) {});
}

void KestoPersonalCenterRedDotManager::firstOrderStateChanged(const platform::Value& userInfo)
{
    // Only the exact text "YES" counts. A missing entry or any other text answers no.
    const bool show = userInfo["showEntry"].optionalString() == "YES";
    if (checkHaveFirstOrderOrNot_) checkHaveFirstOrderOrNot_(show);
}
