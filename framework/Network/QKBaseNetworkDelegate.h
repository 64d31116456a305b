#pragma once

#include "platform/foundation/Value.h"

// Told of a transport failure or an HTTP status outside 200...299.
class QKBaseNetworkDelegate {
public:
    virtual ~QKBaseNetworkDelegate() = default;
    // Every optional operation of a delegate in this tree has an empty body and is always
    // called: a delegate hears an operation by overriding it, nothing more.
    // {"serviceMethod": the request's serviceMethodFlag, "request": the request}.
    virtual void didNetworkError(const platform::DictionaryPtr& info) { (void)info; }
};
