/*
 * Moves requests from a waiting list to a running list, up to a limit. Requests are started in
 * startWaiting alone, which go() calls first and which later runs when a request is added, the
 * limit changes or a request ends. Ends are noticed by wrapping the request's two blocks: the
 * caller's block runs first, then ended() frees the place and starts the next.
 */
#include "framework/Network/QKNetworkQueue.h"

#include <algorithm>

#include "platform/foundation/Assert.h"
#include "platform/foundation/RunLoop.h"

std::shared_ptr<QKNetworkQueue> QKNetworkQueue::make()
{
    return std::make_shared<QKNetworkQueue>();
}

void QKNetworkQueue::setMaxConcurrentOperationCount(int count)
{
    maxConcurrent_ = std::max(1, count);
    // A lower limit cancels nothing: with 4 out and a new limit of 2, the next request starts once
    // 3 of them have ended.
    if (going_) startWaiting();
}

void QKNetworkQueue::addOperation(const QKASIFormDataRequestPtr& request)
{
    platform::assertMainThread();
    if (!request || request->isStarted()) return;
    waiting_.push_back(request);
    if (going_) startWaiting();
}

void QKNetworkQueue::go()
{
    platform::assertMainThread();
    going_ = true;
    startWaiting();
}

void QKNetworkQueue::cancelAllOperations()
{
    waiting_.clear();
    // Both lists are emptied before the first cancel, so a failed block that runs during it finds
    // nothing in ended() to erase or start, and the loop walks a list no one else changes.
    auto running = std::move(running_);
    running_.clear();
    for (const auto& entry : running)
        if (auto request = entry.second.lock()) request->cancel();
}

void QKNetworkQueue::startWaiting()
{
    while (!waiting_.empty() && running_.size() < static_cast<std::size_t>(maxConcurrent_)) {
        QKASIFormDataRequestPtr request = std::move(waiting_.front());
        waiting_.pop_front();
        // Each of the two blocks ends the request; whichever runs frees its place.
        std::weak_ptr<QKNetworkQueue> weak = sharedAs<QKNetworkQueue>();
        // The address is only compared, never followed. Holding the request itself in its own
        // blocks would be a cycle that keeps it alive.
        const QKASIFormDataRequest* key = request.get();
        auto wrap = [weak, key](QKASIFormDataRequest::Block block) {
            return [weak, key, block = std::move(block)] {
                if (block) block();
                if (auto self = weak.lock()) self->ended(key);
            };
        };
        request->setCompletionBlock(wrap(request->completionBlock()));
        request->setFailedBlock(wrap(request->failedBlock()));
        // Entered before the start, so that ended() finds the request even if it ends within the
        // call.
        running_.emplace_back(key, request);
        request->startAsynchronous();
    }
}

void QKNetworkQueue::ended(const QKASIFormDataRequest* request)
{
    auto at = std::find_if(
        running_.begin(), running_.end(), [request](const auto& entry) { return entry.first == request; });
    if (at == running_.end()) return;
    running_.erase(at);
    startWaiting();
}
