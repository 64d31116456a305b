#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "models/KestoCore/KestoCore/Common/Services/KestoBaseService.h"
#include "platform/foundation/Value.h"

namespace KestoMyGradeFlag {
inline constexpr std::int32_t myGrade = 132;
} // namespace KestoMyGradeFlag

class KestoMyGradeVo;

class KestoMyGradeServiceDelegate : public QKBaseNetworkDelegate {
public:
    // {"items": a new KestoMyGradeVo}.
    virtual void getMyGradeFinish(const platform::DictionaryPtr&) { }
};

// The member grade of the current user, delegate style. Replies are kept in the download
// cache: used without asking for a day, then revalidated. Main thread.
class KestoMyGradeService : public KestoBaseService {
public:
    // The argument is ignored.
    void getMyGrade(const platform::DictionaryPtr& params);
    // A reply with a non-zero "status" fills the record from its "grade" object; anything
    // else leaves grade and price 0. A finished request whose body is not a JSON object
    // reaches the delegate as didNetworkError, so the stored grade stays.
    static void convertJson(const platform::Value& reply, KestoMyGradeVo& grade);

    void requestFinished(const QKASIFormDataRequestPtr& request) override;

    // Asks the points service to grant the points of "point_key" to "user_id", signed with
    // the client's API key. The completion hears the decoded reply (an empty dictionary
    // for a body that is not JSON); a failed request or an error status goes to the
    // failure with its error record.
    void addPoint(const platform::DictionaryPtr& params, std::function<void(const platform::Value&)> completion,
        std::function<void(const QKErrorDescriptionPtr&)> failure);
    // The "sign": MD5, upper case, of the URL-encoded join of key, point key, user id and
    // time stamp.
    static std::string addPointSign(const std::string& apiKey, const std::string& pointKey,
        const std::string& userId, const std::string& timestamp);

    // The API key the points service knows the client by: KESTO_POINTS_API_KEY, else empty.
    static constexpr const char* apiKeyVariable = "KESTO_POINTS_API_KEY";
    static std::string apiKey();

    // For a screen that goes before the reply comes (the login screen): asks for the grade
    // of the current user and keeps a new record in the data model, archived. The request
    // lives until it has answered.
    static void refreshStoredGrade();
};
