#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <utility>

#include "framework/Network/QKASIFormDataRequest.h"
#include "platform/foundation/Object.h"

// Form requests sent a few at a time: at most maxConcurrentOperationCount are out at
// once and the others wait in the order they were added. Nothing starts before go();
// after it, a request added later starts as soon as a place is free. A request's blocks
// are set before it is added; they run as usual, and its end frees its place. Requests
// still waiting when the queue goes are never sent. Main thread.
class QKNetworkQueue : public platform::Object {
public:
    static constexpr int defaultMaxConcurrentOperationCount = 4;

    static std::shared_ptr<QKNetworkQueue> make();
    QKNetworkQueue() = default;

    int maxConcurrentOperationCount() const { return maxConcurrent_; }
    // At least 1.
    void setMaxConcurrentOperationCount(int count);

    void addOperation(const QKASIFormDataRequestPtr& request);
    void go();
    // Drops the waiting requests and cancels the ones out.
    void cancelAllOperations();

    // Waiting and out.
    std::size_t requestsCount() const { return waiting_.size() + running_.size(); }
    std::size_t runningCount() const { return running_.size(); }

private:
    void startWaiting();
    void ended(const QKASIFormDataRequest* request);

    int maxConcurrent_ = defaultMaxConcurrentOperationCount;
    bool going_ = false;
    std::deque<QKASIFormDataRequestPtr> waiting_;
    // Out: each request by its address, which stays its own until it has ended.
    std::deque<std::pair<const QKASIFormDataRequest*, std::weak_ptr<QKASIFormDataRequest>>> running_;
};
