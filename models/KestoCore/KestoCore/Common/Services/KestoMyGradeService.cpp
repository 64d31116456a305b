/*
 * Fetches the current user's member grade and asks the points service to grant points. getMyGrade
 * sends a cached GET that ends in requestFinished, which gives the delegate either a record filled
 * by convertJson or a network error. refreshStoredGrade takes the same path with a delegate of its
 * own that writes the record to the shared data model. addPoint stands apart: it signs its query
 * and answers through blocks, not through the delegate.
 */
#include "models/KestoCore/KestoCore/Common/Services/KestoMyGradeService.h"

#include "framework/Core/QKCoreString.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKHostSettings.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoMyGradeVo.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"

#include <cstdlib>
#include <set>

namespace {

// One grade request that stores its answer, kept alive by the set until it has ended.
class StoredGradeRefresh : public KestoMyGradeServiceDelegate, public platform::Object {
public:
    // Owned by the refresh, so the one entry in running() keeps both the delegate and its service
    // alive.
    std::shared_ptr<KestoMyGradeService> service = std::make_shared<KestoMyGradeService>();
    static std::set<std::shared_ptr<StoredGradeRefresh>>& running()
    {
        static std::set<std::shared_ptr<StoredGradeRefresh>> all;
        return all;
    }
    void getMyGradeFinish(const platform::DictionaryPtr& result) override
    {
        const platform::Value grade = result ? result->objectForKey("items") : platform::Value();
        auto& model = KestoDataModelSingleton::sharedInstance();
        // Compares pointers, not values: a new record with the same grade and price still replaces
        // the old one and is archived. An answer without a record leaves the stored grade alone.
        if (grade.objectAs<KestoMyGradeVo>()
            && grade.objectAs<KestoMyGradeVo>() != model.myGradeVo().objectAs<KestoMyGradeVo>()) {
            model.setMyGradeVo(grade);
            model.archive();
        }
        end();
    }
    void didNetworkError(const platform::DictionaryPtr&) override { end(); }

private:
    void end()
    {
        // The captured copy keeps this object alive until the posted block has run, even after the
        // set has let go of it.
        auto self = std::static_pointer_cast<StoredGradeRefresh>(shared_from_this());
        // Freed once the service has finished its own completion.
        platform::RunLoop::main().post([self] { running().erase(self); });
    }
};

} // namespace

void KestoMyGradeService::refreshStoredGrade()
{
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    // Without a user id there is no grade to ask for, and the stored one stays as it is.
    if (!user || !user->userId || user->userId->empty()) return;
    auto refresh = std::make_shared<StoredGradeRefresh>();
    // Inserted before the request is sent: the local pointer ends with this function, and the
    // erase in end() has to find the entry.
    StoredGradeRefresh::running().insert(refresh);
    refresh->service->setDelegate(refresh);
    refresh->service->getMyGrade(nullptr);
}

// Unlike refreshStoredGrade, this sends the request even without a user, with an empty user_id.
// The id is part of the URL, which also keeps the cached replies of different users apart.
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
    // 24 * 3600 seconds. An answer 3600 seconds old is used without a request; one 90000 seconds
    // old is checked with the server first.
    policy.lifetimeSeconds = 86400;
    policy.storage = platform::CachePolicy::Storage::permanent;
    request->setCachePolicy(policy);
    send(request);
}

// Zeroes the record first, so each early return leaves a defined result. {"status": 1, "grade":
// {"grade": 3, "price": 12345}} gives 3 and 12345; the same with status 0, or with a null "grade",
// gives 0 and 0.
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

// Each path with a request calls the base class once. On success the delegate hears first and the
// base runs last, so a delegate must not free the service from inside its callback;
// StoredGradeRefresh posts its release for this reason.
void KestoMyGradeService::requestFinished(const QKASIFormDataRequestPtr& request)
{
    if (!request) return;
    if (!isHttpStatusOk(request)) {
        QKNetworkWrapper::requestFinished(request);
        tellNetworkError(request);
        return;
    }
    // With no delegate of this type, or with another flag, the body is not read and only the base
    // class step remains.
    auto delegate = std::dynamic_pointer_cast<KestoMyGradeServiceDelegate>(this->delegate());
    if (delegate && request->serviceMethodFlag() == KestoMyGradeFlag::myGrade) {
        platform::Value reply;
        // A body that cannot be parsed may throw; it becomes nil here and takes the same way out
        // as JSON that is no object.
        try {
            reply = JSONValue(trim(request->responseString()));
        } catch (const std::exception&) {
            reply = platform::Value();
        }
        // An error page is no grade: storing grade 0 from it would take the user's points
        // bonus away until the next day's request.
        if (!reply.isDictionary()) {
            QKNetworkWrapper::requestFinished(request);
            tellNetworkError(request);
            return;
        }
        auto grade = std::make_shared<KestoMyGradeVo>();
        convertJson(reply, *grade);
        delegate->getMyGradeFinish(platform::makeDictionary({{"items", platform::Value(grade)}}));
    }
    QKNetworkWrapper::requestFinished(request);
}

std::string KestoMyGradeService::apiKey()
{
    // No key is built in: without the setting the points server refuses the request.
    const char* fromEnvironment = std::getenv(apiKeyVariable);
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    return fromEnvironment ? fromEnvironment : "";
}

// Names and values are joined with no separators, and the join is encoded as a whole. Key "K",
// point key "p", user "7" and time "1.00" give "Kpoint_keypuser_id71.00" before encoding. The
// order is fixed: a change in it changes the sign.
std::string KestoMyGradeService::addPointSign(const std::string& apiKey, const std::string& pointKey,
    const std::string& userId, const std::string& timestamp)
{
    const std::string joined = apiKey + "point_key" + pointKey + "user_id" + userId + timestamp;
    return platform::asciiUppercase(md5(urlEncoded(joined)));
}

void KestoMyGradeService::addPoint(const platform::DictionaryPtr& params,
    std::function<void(const platform::Value&)> completion, std::function<void(const QKErrorDescriptionPtr&)> failure)
{
    // A null dictionary, a missing key and a null value all give an empty text; a number is taken
    // as its text.
    const auto text = [&](std::string_view key) {
        const platform::Value value = params ? params->objectForKey(key) : platform::Value();
        return value.isNilOrNull() ? std::string() : value.stringValue();
    };
    const std::string userId = text("user_id");
    const std::string pointKey = text("point_key");
    const std::string key = apiKey();
    // Made once and used for both the sign and the query: a second reading of the clock could
    // differ in its decimals, and the sign would no longer match.
    const std::string timestamp = platform::stringWithFormat("%.2f", platform::Date::now().timeIntervalSince1970);
    // The sign is computed from the plain values; the query is escaped only afterwards, when the
    // URL is built.
    auto query = platform::makeDictionary({{"user_id", userId}, {"point_key", pointKey}, {"api_key", key},
        {"sign", addPointSign(key, pointKey, userId, timestamp)}, {"timestamp", timestamp}});
    auto request = QKASIFormDataRequest::requestWithURL(wrapperUrlForRequestMethodGet(UrlBase() + "/integral/pointv2", query));
    request->setRequestMethod(QKRequestMethodGet);
    request->setAllowCompressedResponse(true);
    request->setDelegate(requestDelegate());
    // An error status goes to the failure with its record, as the share-back caller expects.
    sendForJson<KestoMyGradeService>(request, std::move(completion), std::move(failure));
}
