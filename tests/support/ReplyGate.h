#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "tests/support/Await.h"
#include "tests/support/LoopbackServer.h"

// Holds the loopback server's answers until opened, to see how many requests a client
// has out at once: hold(answer) is a handler for server.handle(). The server records a
// request only once it is answered, so arrivals are counted here. Thread-safe; shared
// with the handler (std::make_shared), so a handler still running outlives the test.
class ReplyGate : public std::enable_shared_from_this<ReplyGate> {
public:
    LoopbackServer::Handler hold(std::function<LoopbackReply()> answer)
    {
        return [self = shared_from_this(), answer = std::move(answer)](const LoopbackRequest&) {
            std::unique_lock lock(self->mutex_);
            self->most_ = std::max(self->most_, ++self->inside_);
            ++self->arrived_;
            self->changed_.notify_all();
            self->changed_.wait_for(
                lock, std::chrono::duration<double>(hangGuard()), [&] { return self->open_; });
            --self->inside_;
            return answer();
        };
    }
    // Until n requests have come in (true) or the hang guard is up (false; the bound is
    // hangGuard(seconds)).
    bool waitForArrivals(int n, double seconds = kHangGuardSeconds)
    {
        return arrivesWithin(n, hangGuard(seconds));
    }
    // Whether n requests come in within seconds: for a check that no more go than the
    // client may have out, where nothing observable marks the client quiet. A slow machine
    // only makes such a check pass more easily.
    bool arrivesWithin(int n, double seconds)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return arrived_ >= n; });
    }
    // Answers every held request and every later one at once.
    void release()
    {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    int arrived()
    {
        std::lock_guard lock(mutex_);
        return arrived_;
    }
    // The most requests held at one moment.
    int most()
    {
        std::lock_guard lock(mutex_);
        return most_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    int inside_ = 0, most_ = 0, arrived_ = 0;
};
