#pragma once

#include <string>

#include "platform/foundation/Object.h"

// The outcome handed to a connect or disconnect completion.
class QKIMConnectResultVo : public platform::Object {
public:
    bool connectSuccessful = false;
    bool authenticateSuccessful = false;
    // Why it did not succeed; empty otherwise.
    std::string message;
};
