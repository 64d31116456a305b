#pragma once

#include "platform/foundation/Value.h"

// Told of a transport failure or an HTTP status outside 200...299.
class QKBaseNetworkDelegate {
public:
    virtual ~QKBaseNetworkDelegate() = default;
    // Whether didNetworkError is answered; a delegate that overrides it says so here.
    virtual bool respondsToDidNetworkError() const { return false; }
    // {"serviceMethod": the request's serviceMethodFlag, "request": the request}.
    virtual void didNetworkError(const platform::DictionaryPtr& info) { (void)info; }
};
