#pragma once

#include <functional>
#include <string>

#include "framework/MorvelAPI/Base/QKBaseNetworkApi.h"

// Fire-and-forget tracking: the deal-exposure beacon and the four activation logs. Each is
// a GET whose query is the caller's parameters. A status outside 200...299 is a failure.
class KestoExposureService : public QKBaseNetworkApi {
public:
    using Completion = std::function<void(const platform::Value&)>;
    using Failure = std::function<void(const QKErrorDescriptionPtr&)>;

    KestoExposureService() = default;

    // The analysis host's "/v1/global/img/a.gif".
    void sendSaveDealLogs(const platform::DictionaryPtr& params, Completion completion, Failure failure);
    // The mobile API host's "/operation/click/v2/getmobileinit", "getmobilethree",
    // "getmobileout" and "getmobileregister".
    void sendInitLogs(const platform::DictionaryPtr& params, Completion completion, Failure failure);
    void sendInitThreeMinuteLogs(
        const platform::DictionaryPtr& params, Completion completion, Failure failure);
    void sendCpaOutLogs(const platform::DictionaryPtr& params, Completion completion, Failure failure);
    void sendRegisterLogs(const platform::DictionaryPtr& params, Completion completion, Failure failure);

private:
    void sendLog(const std::string& url, const platform::DictionaryPtr& params, Completion completion,
        Failure failure);
};
