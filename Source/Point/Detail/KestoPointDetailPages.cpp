#include "Source/Point/Detail/KestoPointDetailPages.h"

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoAddressListVo.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/ViewController.h"

using namespace platform;

namespace KestoPointDetailPages {

std::optional<Date> timeOf(const std::optional<std::string>& text)
{
    if (!text) return std::nullopt;
    return DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(*text);
}

std::shared_ptr<QKUserVo> currentUser()
{
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    return user && user->userId && !user->userId->empty() ? user : nullptr;
}

KestoForwardDelegate& router()
{
    return KestoForwardSingleton::sharedInstance().forward();
}

std::shared_ptr<QKUserVo> activeUser()
{
    auto user = currentUser();
    if (!user) {
        router().openLoginPage(Value());
        return nullptr;
    }
    if (user->userStatus == 1) {
        router().openAwakeAcountPage(Value());
        return nullptr;
    }
    return user;
}

std::shared_ptr<KestoAddressListVo> firstAddress(const Value& answer)
{
    const Array* addresses = answer["items"].array();
    return addresses && !addresses->empty() ? addresses->firstObject().objectAs<KestoAddressListVo>() : nullptr;
}

DictionaryPtr addressQuery(const QKUserVo& user)
{
    return makeDictionary(
        {{"user_id", Value(user.userId)}, {"access_token", Value(user.token)}, {"default", Value(1)}});
}

void forwardTipAction(TipAction action, const std::shared_ptr<ViewController>& from)
{
    switch (action) {
    case TipAction::ChangeAddress:
        KestoForwardSegue::ForwardTo(Value::dictionary({{"_standard_identifier", Value("KestoAddress")}}), from);
        break;
    case TipAction::NewAddress:
        KestoForwardSegue::ForwardTo(
            Value::dictionary({{"_standard_identifier", Value("KestoAddress@KestoAddressDetailCTL")},
                {"addressStyle", Value(2)}, {"addressListVCL", Value(std::static_pointer_cast<Object>(from))}}),
            from);
        break;
    case TipAction::PointRules:
        router().openPointRulePage(Value());
        break;
    case TipAction::ShowOrder:
        router().openPublishPostsPage(Value());
        break;
    case TipAction::BindPhone:
        router().openAwakeAcountPage(Value());
        break;
    }
}

bool forwardTip(int tag, std::span<const TipForward> forwards, const std::shared_ptr<ViewController>& from)
{
    for (const TipForward& forward : forwards)
        if (forward.tag == tag) {
            forwardTipAction(forward.action, from);
            return true;
        }
    return false;
}

} // namespace KestoPointDetailPages
