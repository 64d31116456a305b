#pragma once

#include <functional>

// A start window that the router lays over the top screen and that tells the router, by
// the callback it was given, when it is done.
class KestoStartWindowScreen {
public:
    virtual ~KestoStartWindowScreen() = default;
    virtual void setFinishCallback(std::function<void()> callback) = 0;
};
