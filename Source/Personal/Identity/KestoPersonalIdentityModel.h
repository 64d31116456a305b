#pragma once

#include <functional>
#include <optional>
#include <string>

#include "framework/QKUI/Table/QKModel.h"
#include "platform/foundation/Value.h"

// Posted, with no object, after the stored identity changed.
inline constexpr const char* KestoPersonalIdentityDidChangeNotification
    = "KestoPersonalIdentityDidChangeNotification";

// Who the user says they are ("1" man, "4" woman, "6" mother; the empty text: skipped)
// and whether a student, in the configuration store. A change reloads what depends on it.
class KestoPersonalIdentityModel : public QKModel {
public:
    std::optional<std::string> userIdentity() const;
    bool userIsStudent() const;
    // {"text": code, "IsStudent": "YES" or "NO"}: stored, the recommended tags and the
    // operation slots queued for reloading, the notification posted, then the completion
    // with nil. The failure is never called.
    void saveUserIdentity(const platform::Value& params,
        std::function<void(const platform::Value&)> completion,
        std::function<void(const platform::Value&)> failure = {});
    void saveDefaultIdentity();
};
