/*
 * Finds the share content for a social type and sends it to Weixin or by SMS. Content comes from
 * the stored configuration while it is less than an hour old, otherwise from the wireless service,
 * and what arrives is kept in shareDict_ for the synchronous lookup. Sharing logs the attempt,
 * adds tracking parameters to the link, picks the channel from the number in "to" and logs again
 * on success. The manager must be owned by a shared_ptr, because the asynchronous callbacks take
 * weak references through shared_from_this().
 */
#include "models/KestoCore/KestoCore/Share/KestoShareContentManage.h"

#include "framework/Core/QKCoreString.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/ShareKit/QKShareSMSModel.h"
#include "framework/ShareKit/QKShareWeixinModel.h"
#include "models/KestoCore/KestoCore/Common/Components/AlertView/EFAlertView.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoShareSocialBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoWirelessService.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Share/KestoShareModel.h"
#include "models/KestoCore/KestoCore/Share/KestoShareVo.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Singleton.h"
#include "platform/foundation/Text.h"

using namespace platform;

namespace {

// The keys of the link's query: pieces split at "&" or ";", each key percent-decoded.
bool queryHasKey(const std::string& link, const std::string& key)
{
    const std::size_t mark = link.find('?');
    if (mark == std::string::npos) return false;
    std::string query = link.substr(mark + 1);
    // The fragment is cut off so that text after "#" is not taken for part of the last key or
    // value.
    if (const std::size_t hash = query.find('#'); hash != std::string::npos) query.resize(hash);
    std::size_t start = 0;
    // The bound includes query.size() because a query ending in "&" leaves one empty piece, which
    // is looked at before the loop ends.
    while (start <= query.size()) {
        const std::size_t end = query.find_first_of("&;", start);
        const std::string piece
            = query.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Without "=" the whole piece is the name, so a bare key such as "source" also counts as
        // present.
        const std::string name = piece.substr(0, piece.find('='));
        // A name that cannot be percent-decoded is compared as it stands.
        if (percentDecode(name).value_or(name) == key) return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

} // namespace

KestoShareContentManage& KestoShareContentManage::sharedInstance()
{
    return Singleton<KestoShareContentManage>::shared();
}

KestoShareContentManage::KestoShareContentManage()
    : shareModel_(KestoShareModel::make())
    , wirelessService_(std::make_shared<KestoWirelessService>())
{
}

std::shared_ptr<KestoShareSocialBVO> KestoShareContentManage::getValidSocialShare(int socialType)
{
    auto stored = KestoConfigManage().getSocialShare(socialType);
    if (!stored) return nullptr;
    if (!stored->lastUpdated) return nullptr;
    const double age = Date::now().timeIntervalSince1970 - stored->lastUpdated->timeIntervalSince1970;
    // The age is cut to whole minutes: 59 minutes 59 seconds gives 59 and is still valid, 60
    // minutes gives 60 and is not. Content without lastUpdated has been refused above.
    if (static_cast<long long>(age / 60) > 59) return nullptr;
    return stored;
}

// Returns false when stored content answered, in which case completion has already run before the
// return. True means that a request was started and a callback may follow later.
bool KestoShareContentManage::getShareContent(
    int socialType, ContentCompletion completion, ContentFailure failure)
{
    if (auto stored = getValidSocialShare(socialType)) {
        shareDict_[socialType] = stored;
        if (completion) completion(stored, wrapperShareVoWithSocialVo(stored));
        return false;
    }
    auto params = makeDictionary();
    params->setObject("share_type", Value(socialType));
    std::weak_ptr<KestoShareContentManage> weak
        = std::static_pointer_cast<KestoShareContentManage>(shared_from_this());
    wirelessService_->getSocialShareContent(
        params,
        [weak, completion](const Value& result) {
            auto self = weak.lock();
            // If the manager is gone when the reply comes, the reply is dropped and completion is
            // not called.
            if (!self) return;
            auto social = result["item"].objectAs<KestoShareSocialBVO>();
            // Content without a share method is neither saved nor cached. The caller still gets
            // whatever was parsed, possibly null, with a null share record as the sign that it
            // cannot be used.
            if (!social || !social->shareMethod || social->shareMethod->empty()) {
                if (completion) completion(social, nullptr);
                return;
            }
            KestoConfigManage().saveSocialShare(social);
            // Keyed by the type named in the reply, not by the one that was asked for.
            self->shareDict_[social->socialType] = social;
            if (completion) completion(social, self->wrapperShareVoWithSocialVo(social));
        },
        [failure](const auto& error) {
            if (failure) failure(error);
        });
    return true;
}

// Runs without callbacks, only to fill shareDict_ so that a later getShareContent(int) has content
// at hand.
void KestoShareContentManage::loadRemoteShareContent(int socialType)
{
    getShareContent(socialType, nullptr, nullptr);
}

// Never returns null. Content already in shareDict_ is used whatever its age, then stored content
// that is still valid, and last a default that carries only the share method. The default is not
// cached, so content loaded later takes its place.
std::shared_ptr<KestoShareSocialBVO> KestoShareContentManage::getShareContent(int socialType)
{
    if (auto it = shareDict_.find(socialType); it != shareDict_.end() && it->second) return it->second;
    if (auto stored = getValidSocialShare(socialType)) return stored;
    auto social = std::make_shared<KestoShareSocialBVO>();
    social->shareMethod = KestoShareSocialBVO::defaultShareMethod();
    return social;
}

std::shared_ptr<KestoShareVo> KestoShareContentManage::wrapperShareVoWithSocialVo(
    const std::shared_ptr<KestoShareSocialBVO>& social)
{
    // A null social gives an empty record, so callers need not test for null on this path.
    return social ? social->baseShareVo() : std::make_shared<KestoShareVo>();
}

// Types 20, 30 and 40 are logged by name and others by number; "t" uses the same 10 or 0 as
// share_Type in trackedLink().
Value KestoShareContentManage::logParams(const KestoShareSocialBVO& social, int to)
{
    Value source(social.socialType);
    if (social.socialType == 20) source = Value("roomunlock");
    if (social.socialType == 30) source = Value("roompic");
    if (social.socialType == 40) source = Value("songli");
    return Value::dictionary({
        {"t", Value(to == 1 ? 10 : 0)},
        {"s", source},
        {"d", Value(social.dealId.value_or(""))},
    });
}

// Adds only the keys the link lacks. For "page?source=x" with to 1 and type 20, source stays x
// while share_Type=10 and share_source=20 are added, plus mId if the user has an invite code.
std::string KestoShareContentManage::trackedLink(const std::string& link, int to, int socialType)
{
    Dictionary added;
    const auto want = [&](const char* key, std::string value) {
        if (!queryHasKey(link, key)) added.setObject(key, Value(std::move(value)));
    };
    want("source", "kesto_app");
    want("share_Type", to == 1 ? "10" : "0");
    want("share_source", std::to_string(socialType));
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    if (user && user->inviteCode && !user->inviteCode->empty()) want("mId", *user->inviteCode);
    if (added.count() == 0) return link;
    return stringByAddingQueryDictionary(link, added);
}

void KestoShareContentManage::share(
    const std::shared_ptr<KestoShareSocialBVO>& social, int to, Block completion, Block failure)
{
    // With no content neither callback runs.
    if (!social) return;
    auto record = social->shareVo;
    Value params = Value::dictionary({{"shareVo", record ? Value(record) : Value()}});
    const Value log = logParams(*social, to);
    KestoUGCSingleton::sharedInstance().paramsLog("s", log);
    // The record belongs to the social object, so the extended link stays there after the call;
    // the key check in trackedLink() keeps a second share from adding the same keys twice.
    if (record) record->shareUrl = trackedLink(record->shareUrl.value_or(""), to, social->socialType);
    std::weak_ptr<KestoShareContentManage> weak
        = std::static_pointer_cast<KestoShareContentManage>(shared_from_this());
    // The log values are captured by copy, so the success entry matches the attempt. If the
    // manager is gone the entry is skipped, but completion still runs.
    auto done = [weak, log, completion](const Value& result) {
        if (auto self = weak.lock()) self->writeLog(log);
        if (completion) completion(result);
    };
    auto failed = [failure](const Value& result) {
        if (failure) failure(result);
    };
    // 0 and 1 go to Weixin, with the number passed on as its scene, and -1 goes to SMS. Any other
    // value sends nothing and calls neither callback.
    if (to == 0 || to == 1) {
        auto& weixin = shareModel_->weixinModel();
        // Without the client the user sees a tip and failure gets an empty value; the attempt has
        // already been logged by then.
        if (!weixin->isWeixinInstalled()) {
            showTip("请安装微信客户端");
            if (failure) failure(Value());
            return;
        }
        params.dictionaryPtr()->setObject("WXScene", Value(to));
        weixin->sendContent(params, done, failed);
    } else if (to == -1) {
        shareModel_->smsModel()->sendContent(params, done, failed);
    }
}

void KestoShareContentManage::share2(
    const std::shared_ptr<KestoShareSocialBVO>& social, int method, Block completion, Block failure)
{
    // Method 2 becomes 1 and every other method 0, so SMS cannot be reached through this call.
    share(social, method == 2 ? 1 : 0, std::move(completion), std::move(failure));
}

void KestoShareContentManage::showTip(const std::string& text)
{
    auto alert = EFAlertView::make(std::nullopt, text, {}, 0, {"确定"});
    alert->show();
}

void KestoShareContentManage::writeLog(const Value& log)
{
    // The "suc" entry carries the same values as the "s" entry that share() wrote at the start, so
    // the two can be matched.
    KestoUGCSingleton::sharedInstance().paramsLog("suc", log);
}
