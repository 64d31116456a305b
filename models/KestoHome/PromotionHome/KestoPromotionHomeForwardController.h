#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

namespace platform {
class ViewController;
}

class KestoPromotionHomeOperationBaseButton;
class QKButton;

// Where a tap on the promotion home's entries and tiles leads: each tap is logged, then
// the target's screen opens from the promotion home (or its navigation controller) or
// through the app's router. Every tile target but the coupons page gets "pageFrom" 25 and
// the tile's id as "cId". Main thread.
class KestoPromotionHomeForwardController : public platform::Object {
public:
    static constexpr std::int32_t pageFrom = 25;
    // pageTag while a login for the coupons page is under way.
    static constexpr std::uint32_t couponsLoginTag = 11;
    static constexpr double couponsAfterLogin = 0.7;
    static constexpr double pageTagReset = 0.9;
    static constexpr const char* myCouponsPath = "/h5/coupons/my";

    static std::shared_ptr<KestoPromotionHomeForwardController> make();
    ~KestoPromotionHomeForwardController() override;

    std::shared_ptr<platform::ViewController> sourceVCL() const { return sourceVCL_.lock(); }
    void setSourceVCL(const std::shared_ptr<platform::ViewController>& source) { sourceVCL_ = source; }
    std::uint32_t pageTag() const { return pageTag_; }

    // A category entry; its userData is the entry's category record.
    void handleCategoryItem(const QKButton& button);
    // A tile; its promotionVo is the tile's record, its tag the tile's position number.
    void handlerOperationAction(const KestoPromotionHomeOperationBaseButton& button);
    // The user's coupons page, through a login when nobody is logged in.
    void forwardToMyCoopons();
    // A successful login: the coupons page follows when it was asked for. The wish waits
    // for a login that succeeds, whatever failed or was given up before.
    void handleLoginEvent();

private:
    KestoPromotionHomeForwardController() = default;
    void open(platform::Value params, bool fromNavigation);
    void openTile(const char* identifier, const std::string& id,
        std::initializer_list<std::pair<std::string, platform::Value>> more, bool fromNavigation = true);
    void openCategoryTag(const platform::Value& tags, const std::string& id);

    std::weak_ptr<platform::ViewController> sourceVCL_;
    std::uint32_t pageTag_ = 0;
    platform::ObserverToken loginObserver_ {};
};
