#include "models/KestoCore/KestoCore/Common/Services/KestoMyGradeService.h"

#include "framework/Core/QKCoreString.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKHostSettings.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoMyGradeVo.h"
#include "platform/foundation/Text.h"

void KestoMyGradeService::getMyGrade(const platform::DictionaryPtr&)
{
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    const std::string userId = user && user->userId ? *user->userId : std::string();
    auto request = QKASIFormDataRequest::requestWithURL(UrlBaseNeedLogin() + "/profile/grade?user_id=" + encoded(userId));
    request->setRequestMethod(QKRequestMethodGet);
    request->setAllowCompressedResponse(true);
    request->setDelegate(requestDelegate());
    request->setServiceMethodFlag(KestoMyGradeFlag::myGrade);
    platform::CachePolicy policy;
    policy.enabled = true;
    policy.read = platform::CachePolicy::Read::askServerIfModifiedWhenStale;
    policy.lifetimeSeconds = 86400;
    policy.storage = platform::CachePolicy::Storage::permanent;
    request->setCachePolicy(policy);
    send(request);
}

void KestoMyGradeService::convertJson(const platform::Value& reply, KestoMyGradeVo& grade)
{
    grade.grade = 0;
    grade.price = 0;
    if (!reply.isDictionary() || reply["status"].intValue() == 0) return;
    const platform::Value& record = reply["grade"];
    if (!record.isDictionary()) return;
    grade.grade = record["grade"].intValue();
    grade.price = record["price"].intValue();
}

void KestoMyGradeService::requestFinished(const QKASIFormDataRequestPtr& request)
{
    if (!request) return;
    if (!isHttpStatusOk(request)) {
        QKNetworkWrapper::requestFinished(request);
        tellNetworkError(request);
        return;
    }
    auto delegate = std::dynamic_pointer_cast<KestoMyGradeServiceDelegate>(this->delegate());
    if (delegate && request->serviceMethodFlag() == KestoMyGradeFlag::myGrade) {
        platform::Value reply;
        try {
            reply = JSONValue(trim(request->responseString()));
        } catch (const std::exception&) {
            reply = platform::Value();
        }
        auto grade = std::make_shared<KestoMyGradeVo>();
        convertJson(reply, *grade);
        delegate->getMyGradeFinish(platform::makeDictionary({{"items", platform::Value(grade)}}));
    }
    QKNetworkWrapper::requestFinished(request);
}
