#pragma once

#include <vector>

#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "platform/foundation/Value.h"

// A stand-in for a screen a forward dictionary opens: keeps every dictionary it was given.
// Tests register it under the storyboard and identifier of the screen it stands for.
class ForwardedScreen : public QKBaseViewCTL {
public:
    using QKBaseViewCTL::QKBaseViewCTL;
    void setParameters(const platform::Value& params) override
    {
        QKBaseViewCTL::setParameters(params);
        received.push_back(params);
    }
    static inline std::vector<platform::Value> received;
};
