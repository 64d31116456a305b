#pragma once

#include <functional>

#include "framework/MorvelAPI/Base/QKWirelessBaseService.h"
#include "platform/foundation/Value.h"

// The latest-version query of the framework's mobile API host.
class QKUserManualService : public QKWirelessBaseService {
public:
    // The decoded reply; a bad status, a body that is not JSON and a transport failure
    // all reach the failure block with the error record (nullptr once the service is gone).
    void getLatestVersion(const platform::DictionaryPtr& params,
        std::function<void(const platform::Value&)> completion,
        std::function<void(const QKErrorDescriptionPtr&)> failure);
};
