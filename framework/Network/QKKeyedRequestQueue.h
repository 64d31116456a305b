#pragma once

#include <memory>
#include <set>
#include <string>

#include "framework/Network/QKNetworkQueue.h"

// Transfers a few at a time and at most one per key (a picture's tag or address): a key
// is in flight from begin() until finish(); its request waits in a QKNetworkQueue until a
// place is free. Main thread.
class QKKeyedRequestQueue {
public:
    explicit QKKeyedRequestQueue(int maxConcurrent);

    // Enters the key; false (nothing entered) while it is in flight.
    bool begin(const std::string& key);
    void finish(const std::string& key);
    bool isInFlight(const std::string& key) const { return keys_.contains(key); }
    // Queues the request (its blocks set) and starts the queue.
    void send(const QKASIFormDataRequestPtr& request);
    const std::shared_ptr<QKNetworkQueue>& queue() const { return queue_; }

private:
    std::set<std::string> keys_;
    std::shared_ptr<QKNetworkQueue> queue_;
};
