#pragma once

#include "platform/foundation/Value.h"

// A screen the router opens from its storyboard and hands the caller's dictionary to
// before it is shown (the official-account follow page).
class KestoSettingParamsTaker {
public:
    virtual ~KestoSettingParamsTaker() = default;
    virtual void settingParams(const platform::Value& params) = 0;
};
