#pragma once

#include <functional>
#include <optional>
#include <string>

#include "framework/MorvelAPI/Base/QKBaseNetworkApi.h"

// The IM service's base addresses: all three are the one endpoint of the host table
// (QKHostKey::ImServiceHost).
std::string QKImUrlBase();
std::string QKImUrlBase2();
std::string QKImUrlLogin();

using QKIMCompletion = std::function<void(const platform::Value& result)>;
using QKIMFailure = std::function<void(const QKErrorDescriptionPtr& error)>;

// What the IM requests share: POST forms whose reply must say "responsecode" "_200".
// Every request ends in exactly one of its two blocks, on the main thread.
class QKIMBaseService : public QKBaseNetworkApi {
public:
    // nullptr for a reply whose "responsecode" is "_200"; else an error carrying "errorinfo".
    static QKErrorDescriptionPtr checkResponseCode(const platform::Value& reply);
    // Why an address may not carry the chat's credentials: plain http away from this
    // machine. nullopt when it may.
    static std::optional<std::string> insecureEndpointReason(const std::string& url);

protected:
    // POSTs params as form fields to url; a "_200" reply goes through convert to completion.
    void sendIMRequest(const std::string& url, const platform::DictionaryPtr& params,
        std::function<platform::Value(const platform::Value& reply)> convert, QKIMCompletion completion,
        QKIMFailure failure);
};
