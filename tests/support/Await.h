#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/foundation/RunLoop.h"

// Waiting in tests. Timers, delays and animations run on the virtual clock and are
// advanced, never waited for. A wait on anything outside it (the web engine, the loopback
// server, a subprocess, another thread) waits for the event itself; its real-time bound
// only guards against a hang: at least kHangGuardSeconds, times KESTO_TEST_TIME_SCALE
// (default 1) so a slow or loaded machine can widen every bound at once. A check that
// nothing more arrives waits for a point that proves the system quiet (the engine's
// answer to a later script, the server's count after a later request), not for a spell.
inline constexpr double kHangGuardSeconds = 60;

// KESTO_TEST_TIME_SCALE, or 1 when unset or not a positive number.
inline double testTimeScale()
{
    static const double scale = [] {
        const char* text = std::getenv("KESTO_TEST_TIME_SCALE");
        if (!text || !*text) return 1.0;
        char* end = nullptr;
        const double value = std::strtod(text, &end);
        return end != text && value > 0 ? value : 1.0;
    }();
    return scale;
}

// The real-time bound of a wait on the outside world: atLeast seconds, never under
// kHangGuardSeconds, times the scale.
inline double hangGuard(double atLeast = kHangGuardSeconds)
{
    return std::max(atLeast, kHangGuardSeconds) * testTimeScale();
}

// Turns the main run loop until done() holds (true) or the hang guard is up (false).
inline bool waitUntil(const std::function<bool()>& done, double atLeast = kHangGuardSeconds)
{
    return platform::RunLoop::main().runUntil(done, hangGuard(atLeast));
}

// A point that proves the system quiet, for a check that nothing more arrives: the work
// already posted runs, then idle() must hold (waited for under the hang guard), twice with
// the work posted meanwhile run between; false when idle() never held. idle() names what
// still owes an answer (requests out, a probe not yet answered). Quiet.h has the client's
// and the web engine's.
inline bool waitForQuiet(const std::function<bool()>& idle)
{
    for (int check = 0; check < 2; ++check) {
        platform::RunLoop::main().runPending();
        if (!waitUntil(idle)) return false;
    }
    platform::RunLoop::main().runPending();
    return true;
}

// The answer of one call that ends in a completion or a failure block, waited for on
// the main run loop:
//
//     Awaited<Value, QKErrorDescriptionPtr> answer;
//     service->load(params, answer.completion(), answer.failure());
//     ASSERT_TRUE(answer.wait());
//     EXPECT_TRUE(answer.completed());
//
// The blocks share the record, so a block called after the test has moved on writes into
// a record nobody reads instead of freed memory. Each block counts its calls: a call that
// must end once checks calls() == 1.
template <typename Result, typename Failure = Result> class Awaited {
public:
    auto completion() const
    {
        return [state = state_](const Result& result) {
            ++state->calls;
            state->result = result;
        };
    }
    auto failure() const
    {
        return [state = state_](const Failure& error) {
            ++state->calls;
            state->error = error;
        };
    }

    // Turns the main run loop until a block has run (true) or the hang guard is up
    // (false; the bound is hangGuard(timeoutSeconds)); then runs what is already posted,
    // so a second, wrong call would be counted.
    bool wait(double timeoutSeconds = kHangGuardSeconds) const
    {
        bool ended = waitUntil([&] { return state_->calls > 0; }, timeoutSeconds);
        platform::RunLoop::main().runPending();
        return ended;
    }

    bool ended() const { return state_->calls > 0; }
    bool completed() const { return state_->result.has_value(); }
    bool failed() const { return state_->error.has_value(); }
    int calls() const { return state_->calls; }
    // The completion's result, or a default one when it did not complete.
    Result result() const { return state_->result.value_or(Result {}); }
    Failure error() const { return state_->error.value_or(Failure {}); }

private:
    struct State {
        int calls = 0;
        std::optional<Result> result;
        std::optional<Failure> error;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
