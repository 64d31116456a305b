#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/foundation/Value.h"

class KestoAddressListVo;
class KestoForwardDelegate;
class KestoTableVCL;
class QKBaseViewCTL;
class QKNavigatorView;
class QKUserVo;
namespace platform {
class Label;
class TableView;
class ViewController;
} // namespace platform

// What the points detail pages (the deal page and the auction page) share: the signed-in
// user, the router, record times, the checks before points are spent, the address they are
// sent to and the forwards their tips offer. Main thread.
namespace KestoPointDetailPages {

inline constexpr const char* kNoAddressText = "您的收货信息待完善，请先填写地址信息，否则获得的礼品无法进行配送";
inline constexpr const char* kRemoteAddressText
    = "公司业务暂不支持奖品寄送到港澳台、新疆、内蒙、西藏、甘肃、青海等偏远地区，请您选择其他收货地址";
inline constexpr const char* kNoPhoneText = "绑定手机后才能进行积分消费";

// A record time "yyyy-MM-dd HH:mm:ss"; none when absent or it does not parse.
std::optional<platform::Date> timeOf(const std::optional<std::string>& text);
// The signed-in user (one with a user id), else null.
std::shared_ptr<QKUserVo> currentUser();
KestoForwardDelegate& router();
// The user who may spend points; null after opening the login page (nobody signed in) or
// the activation page (an account not activated yet).
std::shared_ptr<QKUserVo> activeUser();
// The first address of an address-list reply ({"items": [...]}), null when it has none.
std::shared_ptr<KestoAddressListVo> firstAddress(const platform::Value& answer);
// The default-address request's parameters for the user.
platform::DictionaryPtr addressQuery(const QKUserVo& user);

// What a tip's second button leads to.
enum class TipAction { ChangeAddress, NewAddress, PointRules, ShowOrder, BindPhone };
void forwardTipAction(TipAction action, const std::shared_ptr<platform::ViewController>& from);
// A page's tip tags and what each leads to: the forward of `tag`, false when it has none.
struct TipForward {
    int tag;
    TipAction action;
};
bool forwardTip(int tag, std::span<const TipForward> forwards, const std::shared_ptr<platform::ViewController>& from);

// The page's table over its view, above a bar of `barHeight` at the foot; with the iOS 7
// style the view starts 20 points lower on red and the table below the status strip. A
// plain table without separators on white, set as the screen's; the screen then runs its
// base viewDidLoad.
std::shared_ptr<platform::TableView> placeTable(KestoTableVCL& screen, double barHeight);
// The page's white centred title, for its navigation item.
std::shared_ptr<platform::Label> titleLabel(const std::string& text);
// The back button on the navigator, whose bar lies at the view's foot, `barHeight` high.
std::shared_ptr<QKNavigatorView> placeBar(QKBaseViewCTL& screen, double barHeight);

// The points service's answer to a spend (an exchange or a draw): the refusals every page
// shows alike are shown here; statuses 1, 5, 7 and 8, whose tips are the page's own, go to
// `own`. Nothing when the reply has no status.
void showSpendReply(
    platform::ViewController& screen, const platform::Value& reply, const std::function<void(int status)>& own);

} // namespace KestoPointDetailPages
