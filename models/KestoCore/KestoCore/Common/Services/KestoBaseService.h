#pragma once

#include "framework/MorvelAPI/Base/QKBaseNetworkApi.h"

// The base of the app's own services: sends with the User-Agent.
class KestoBaseService : public QKBaseNetworkApi {
public:
    KestoBaseService() = default;

    void send(const QKASIFormDataRequestPtr& request) override;
    // nil for the JSON null, else the value itself.
    platform::Value convertNSNullClass(const platform::Value& value) const;
};
