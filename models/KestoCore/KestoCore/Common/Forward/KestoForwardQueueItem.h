#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Object.h"

// One start window waiting in the queue: its window URL, its fingerprint (the MD5 of the
// URL text, lower-case hex) and its position class (lower shows earlier).
class KestoForwardQueueItem : public platform::Object {
public:
    static std::shared_ptr<KestoForwardQueueItem> make(std::string url, std::int32_t queueOrder);

    std::int32_t queueOrder = 0;
    std::string url;
    std::string urlMd5;

    // Ascending queueOrder.
    bool compare(const KestoForwardQueueItem& other) const { return queueOrder < other.queueOrder; }
};
