/*
 * Keeps the set of keys in flight beside a network queue; send() does not look at the keys, so
 * callers put begin() before it and finish() after the transfer ends.
 */
#include "framework/Network/QKKeyedRequestQueue.h"

#include "platform/foundation/Assert.h"

QKKeyedRequestQueue::QKKeyedRequestQueue(int maxConcurrent)
    : queue_(QKNetworkQueue::make())
{
    queue_->setMaxConcurrentOperationCount(maxConcurrent);
}

bool QKKeyedRequestQueue::begin(const std::string& key)
{
    platform::assertMainThread();
    // The insertion reports false for a key already present, so test and entry are one step.
    return keys_.insert(key).second;
}

void QKKeyedRequestQueue::finish(const std::string& key)
{
    keys_.erase(key);
}

void QKKeyedRequestQueue::send(const QKASIFormDataRequestPtr& request)
{
    queue_->addOperation(request);
    queue_->go();
}
