#pragma once

#include <atomic>

#include "platform/foundation/Object.h"

// What the app-link test of one site found: an app link of the site, whether the site
// lets the client hand its app links over, and whether the system took the link.
class KestoSchemeResult : public platform::Object {
public:
    KestoSchemeResult() = default;

    bool isScheme() const { return isScheme_; }
    void setIsScheme(bool value) { isScheme_ = value; }
    bool enableOpen() const { return enableOpen_; }
    void setEnableOpen(bool value) { enableOpen_ = value; }
    bool opened() const { return opened_; }
    void setOpened(bool value) { opened_ = value; }

private:
    std::atomic<bool> isScheme_ {false};
    std::atomic<bool> enableOpen_ {false};
    std::atomic<bool> opened_ {false};
};
