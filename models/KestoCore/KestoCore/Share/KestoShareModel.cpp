/*
 * Builds what the share sheet shows and the tracked link a share sends. loadShareItems turns the
 * configuration's method codes into channel buttons inside a title, buttons, cancel sequence that
 * the sheet's data source maps to cells. The configuration and both channel records have to be set
 * before that call, since the rows copy the pointers held at that moment.
 */
#include "models/KestoCore/KestoCore/Share/KestoShareModel.h"

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/ShareKit/QKShareSMSModel.h"
#include "framework/ShareKit/QKShareWeixinModel.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoShareSocialBVO.h"
#include "models/KestoCore/KestoCore/Share/KestoShareVo.h"
#include "platform/foundation/Text.h"

std::string KestoShareModel::outUrlString(std::string_view link, int shareType)
{
    // Nothing here adds a separator: "p?" for the chat with invite code "A1" becomes
    // "p?source=kesto_app&share_Type=0&mId=A1".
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

std::shared_ptr<KestoShareModel> KestoShareModel::make()
{
    return std::make_shared<KestoShareModel>();
}

KestoShareModel::KestoShareModel()
    : weixinModel_(QKShareWeixinModel::make())
    , smsModel_(QKShareSMSModel::make())
{
    weixinModel_->setAppIconUrl(std::string(appIconUrl));
}

// Rows are appended, never cleared, so a second call on the same model would double the sheet.
void KestoShareModel::loadShareItems()
{
    auto title = std::make_shared<KestoShareSelectTitleItem>();
    title->text = "分享到";
    auto chat = std::make_shared<KestoShareItem>();
    chat->title = "微信";
    chat->tag = KestoShareToChat;
    chat->shareVo = weixinShareVo_;
    chat->imageUrlPath = "bundle://share_weixin.png";
    auto moments = std::make_shared<KestoShareItem>();
    moments->title = "朋友圈";
    moments->tag = KestoShareToMoments;
    moments->shareVo = weixinFriendsShareVo_;
    moments->imageUrlPath = "bundle://share_weixin_friends.png";
    auto row = std::make_shared<KestoShareSelectItem>();
    // Without a configuration or a method list the row stays empty but is still added, leaving a
    // sheet with title and cancel only. Methods 2, 1 put moments left of chat; a repeated code
    // repeats its button.
    if (shareSocialBVO_)
        if (const auto methods = shareSocialBVO_->shareMethodArray())
            for (const auto& method : *methods) {
                const int code = platform::Value(method).intValue();
                if (code == 2) row->items.push_back(moments);
                if (code == 1) row->items.push_back(chat);
            }
    auto cancel = std::make_shared<KestoShareSelectCancelButtonItem>();
    cancel->text = "取消";
    items().push_back(title);
    items().push_back(row);
    items().push_back(cancel);
}
