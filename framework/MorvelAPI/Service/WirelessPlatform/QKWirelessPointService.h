#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/MorvelAPI/Base/QKWirelessBaseService.h"
#include "platform/foundation/Value.h"

// The framework's points requests in the block style, on its mobile API host: the rules,
// adding points for an action (signed), the user's points, today's tasks and the
// invitation award. A reply with a status outside 200...299 reaches the failure block with
// the request's error record, as a transport failure does. Main thread.
class QKWirelessPointService : public QKWirelessBaseService {
public:
    using Completion = std::function<void(const platform::Value&)>;
    using Failure = std::function<void(const QKErrorDescriptionPtr&)>;
    static std::shared_ptr<QKWirelessPointService> make()
    {
        return std::make_shared<QKWirelessPointService>();
    }

    // {"items": QKPointRuleVo records}; a reply that is no list gives none.
    void getPointRules(const platform::DictionaryPtr& params, Completion completion, Failure failure);
    // "user_id", "point_key", "api_key" (the signing key, the caller's), sent with "sign"
    // and "timestamp".
    void addPoint(const platform::DictionaryPtr& params, Completion completion, Failure failure);
    void getUserPoint(const platform::DictionaryPtr& params, Completion completion, Failure failure);
    void getTodayTasks(const platform::DictionaryPtr& params, Completion completion, Failure failure);
    // "format" is always "json".
    void getPointsByInviter(const platform::DictionaryPtr& params, Completion completion, Failure failure);

    static platform::Value wrapperPoint(const platform::Value& reply);
    // MD5 in upper case of the escaped text api_key "point_key" point_key "user_id" user_id timestamp.
    static std::string sign(const std::string& apiKey, const std::string& pointKey, const std::string& userId,
        const std::string& timestamp);

private:
    void get(const std::string& path, const platform::Dictionary& query, Completion completion,
        Failure failure, bool rules = false);
};
