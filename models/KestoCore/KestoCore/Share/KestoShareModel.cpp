#include "models/KestoCore/KestoCore/Share/KestoShareModel.h"

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Share/KestoShareVo.h"
#include "platform/foundation/Text.h"

std::string KestoShareModel::outUrlString(std::string_view link, int shareType)
{
    std::string url(link);
    url += "source=kesto_app";
    switch (shareType) {
    case KestoShareToMoments:
        url += "&share_Type=10";
        break;
    case KestoShareToChat:
        url += "&share_Type=0";
        break;
    case KestoShareToSMS:
        url += "&share_Type=5";
        break;
    default:
        break;
    }
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    if (user && user->inviteCode && !user->inviteCode->empty())
        url += "&mId=" + platform::percentEncode(*user->inviteCode, "!$&'()*+,/:;=?@");
    return url;
}
