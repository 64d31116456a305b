#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>

#include "platform/foundation/RunLoop.h"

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

    // Turns the main run loop until a block has run (true) or the time is up (false);
    // then runs what is already posted, so a second, wrong call would be counted.
    bool wait(double timeoutSeconds = 10) const
    {
        bool ended = platform::RunLoop::main().runUntil([&] { return state_->calls > 0; }, timeoutSeconds);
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
