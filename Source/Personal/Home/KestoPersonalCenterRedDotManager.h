#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class KestoDealService;
class KestoFirstOrderCheckerModel;
class KestoPersonalCenterService;

namespace platform {
class ImageView;
class ViewController;
} // namespace platform

// The first screen of the app's navigation root carries the personal tab's dot: the tab
// container answers this with its tab bar's mark.
class KestoPersonalRedDotHolder {
public:
    virtual ~KestoPersonalRedDotHolder() = default;
    virtual std::shared_ptr<platform::ImageView> personalRedDotMark() const = 0;
    // The tab screen shown now; the personal centre scans only while it is the one.
    virtual std::shared_ptr<platform::ViewController> selectedTabScreen() const { return nullptr; }
};

// Whether the personal tab shows its red dot: hidden for the rest of the day once the user
// opened the personal centre that day, else shown while the first-order reward entry is
// to be shown, a wish was reached or the user holds coupons. The answers arrive one by
// one and each sets the dot again. Main thread.
class KestoPersonalCenterRedDotManager : public platform::Object {
public:
    using Answer = std::function<void(bool show)>;

    static KestoPersonalCenterRedDotManager& shareInstance();
    // Hears the first-order state; creates the deal service.
    KestoPersonalCenterRedDotManager();
    ~KestoPersonalCenterRedDotManager() override;

    // Today ("yyyy-MM-dd", device zone) into the data model's day record, archived once a day.
    static void saveTodaysDateIfUserClickPersonalCenter();
    // Evaluates and sets the dot, when the key window's root is the app's navigation controller.
    static void personalCenterHideOrShowRedDot();

    // The block may be called several times as the answers arrive.
    void wetherPersonalCenterShouldShowTheRedDot(Answer block);
    bool userClickPersonalCenterToday() const;
    void checkUsersCouponsNumber();
    // The first-order state's user info: "showEntry" "YES" shows.
    void firstOrderStateChanged(const platform::Value& userInfo);

    bool haveFirstOrder() const { return haveFirstOrder_; }
    bool couponNumberBiggerThanZero() const { return couponNumberBiggerThanZero_; }
    bool haveWishesBecomeTrue() const { return haveWishesBecomeTrue_; }
    const std::shared_ptr<KestoPersonalCenterService>& personalCenterService() const { return personalCenterService_; }
    const std::shared_ptr<KestoDealService>& dealService() const { return dealService_; }
    // The callbacks of the latest evaluation, empty before one.
    const Answer& checkHaveFirstOrderOrNot() const { return checkHaveFirstOrderOrNot_; }
    const Answer& checktheCouponNumber() const { return checktheCouponNumber_; }
    const Answer& checkWishesBecomeTrueOrNot() const { return checkWishesBecomeTrueOrNot_; }

private:
    bool combinedAnswer() const { return haveFirstOrder_ || haveWishesBecomeTrue_ || couponNumberBiggerThanZero_; }
    // The callback that keeps an answer in its flag and passes the combined answer on,
    // unless the centre was opened today.
    Answer keeping(bool KestoPersonalCenterRedDotManager::*flag, Answer block);

    std::shared_ptr<KestoPersonalCenterService> personalCenterService_;
    std::shared_ptr<KestoDealService> dealService_;
    Answer checkHaveFirstOrderOrNot_;
    Answer checktheCouponNumber_;
    Answer checkWishesBecomeTrueOrNot_;
    bool haveFirstOrder_ = false;
    bool couponNumberBiggerThanZero_ = false;
    bool haveWishesBecomeTrue_ = false;
    std::shared_ptr<int> observerKey_ = std::make_shared<int>(0);
    std::shared_ptr<KestoFirstOrderCheckerModel> firstOrderChecker_;
};
