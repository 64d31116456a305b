/*
 * Runs the queue against a loopback server whose replies are held at a gate, so that the requests
 * out at one moment can be counted. Each request notes in a shared list whether it was done or
 * failed. The last test uses no queue and checks the count of outstanding requests when the HTTP
 * client goes away.
 */
#include "framework/Network/QKNetworkQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Singleton.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Quiet.h"
#include "tests/support/ReplyGate.h"

namespace {

class NetworkQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        server.handle("/held", gate->hold([] { return LoopbackReply::json("{}"); }));
    }
    // Runs also when an assertion has ended the test early, so replies still held are let go
    // before the server is destroyed.
    void TearDown() override { gate->release(); }

    // A held request that notes its ends in `ends`, by index.
    QKASIFormDataRequestPtr heldRequest(int index)
    {
        auto request = QKASIFormDataRequest::requestWithURL(server.url("/held?n=" + std::to_string(index)));
        request->setCompletionBlock([this, index] { ends.push_back("done " + std::to_string(index)); });
        request->setFailedBlock([this, index] { ends.push_back("failed " + std::to_string(index)); });
        return request;
    }

    std::shared_ptr<ReplyGate> gate = std::make_shared<ReplyGate>();
    LoopbackServer server;
    std::vector<std::string> ends;
};

TEST_F(NetworkQueueTest, SendsAtMostItsWidthAtOnceAndTheRestInTurn)
{
    auto queue = QKNetworkQueue::make();
    queue->setMaxConcurrentOperationCount(3);
    for (int i = 0; i < 4; ++i)
        queue->addOperation(heldRequest(i));
    // Gives a request started too early the chance to go out, so that the check below could see
    // it.
    platform::RunLoop::main().runPending();
    EXPECT_FALSE(gate->arrivesWithin(1, 0.2)) << "nothing goes before go";

    queue->go();
    // The fifth request comes after go() with three places taken: it waits behind request 3, which
    // makes 3 running and 2 waiting, the 5 counted below.
    queue->addOperation(heldRequest(4));
    ASSERT_TRUE(gate->waitForArrivals(3, 10));
    // A fourth would come at once if the queue let it (the client alone sends four).
    EXPECT_FALSE(gate->arrivesWithin(4, 0.3));
    EXPECT_EQ(queue->runningCount(), 3u);
    EXPECT_EQ(queue->requestsCount(), 5u);

    gate->release();
    ASSERT_TRUE(waitUntil([&] { return ends.size() == 5; }));
    platform::RunLoop::main().runPending();
    EXPECT_EQ(gate->most(), 3);
    EXPECT_EQ(server.requestCount(), 5u);
    EXPECT_EQ(queue->requestsCount(), 0u);
    // Requests that are out together may end in any order, so the check is on which ones ended,
    // not on their order.
    std::sort(ends.begin(), ends.end());
    EXPECT_EQ(ends, (std::vector<std::string> {"done 0", "done 1", "done 2", "done 3", "done 4"}));
}

TEST_F(NetworkQueueTest, CancellingDropsTheWaitingAndEndsTheRunning)
{
    auto queue = QKNetworkQueue::make();
    // With a width of 1, request 0 is out and request 1 still waits, so the cancel meets one of
    // each kind.
    queue->setMaxConcurrentOperationCount(1);
    queue->addOperation(heldRequest(0));
    queue->addOperation(heldRequest(1));
    queue->go();
    ASSERT_TRUE(gate->waitForArrivals(1, 10));

    queue->cancelAllOperations();
    ASSERT_TRUE(waitUntil([&] { return !ends.empty(); }));
    gate->release();
    // With the gate open, a late answer to request 0 or a wrongly started request 1 would show up
    // by now in the checks below.
    ASSERT_TRUE(waitForClientQuiet());
    // A waiting request is dropped without running its failed block; only the one that was out
    // reports an end.
    EXPECT_EQ(ends, std::vector<std::string> {"failed 0"});
    EXPECT_EQ(gate->arrived(), 1);
    EXPECT_EQ(queue->requestsCount(), 0u);
}

TEST_F(NetworkQueueTest, ARequestTheClientDropsUnansweredIsNotOutAnyMore)
{
    // The checks compare with this count, so they do not depend on it being zero at the start.
    const std::size_t before = QKASIFormDataRequest::outstandingCount();
    {
        // Started directly, and the test's own pointer goes at the end of this block, so the test
        // no longer keeps the request alive when the client goes.
        auto request = heldRequest(0);
        request->startAsynchronous();
        ASSERT_TRUE(gate->waitForArrivals(1, 10));
        EXPECT_EQ(QKASIFormDataRequest::outstandingCount(), before + 1);
    }
    // The HTTP client goes (as at a restart) with the request still out: it lets go of the
    // request without an answer.
    platform::resetSingletons();
    EXPECT_EQ(QKASIFormDataRequest::outstandingCount(), before);
    // Neither the completion nor the failed block has run.
    EXPECT_TRUE(ends.empty());
}

} // namespace
