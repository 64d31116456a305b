/*
 * Exercises the assertion macro and the main thread check in both modes: aborting, seen through
 * death tests, and logging to stderr and going on. The mode is a setting the tests share, so the
 * test that changes it puts it back.
 */
#include "platform/foundation/Assert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

namespace platform {
namespace {

TEST(Assert, IsFatalInTestsAndAbortsWithItsPlaceAndMessage)
{
    EXPECT_TRUE(assertionsAreFatal());
    // Read one line above the lambda, so adding 1 names the line the message must carry; the two
    // lines have to stay adjacent.
    const int line = __LINE__ + 1;
    auto failing = [] { KESTO_ASSERT(1 + 1 == 3, "arithmetic holds"); };
    EXPECT_DEATH(failing(),
        "Assert_test.cpp:" + std::to_string(line) + ": check failed: arithmetic holds \\(1 \\+ 1 == 3\\)");
    KESTO_ASSERT(1 + 1 == 2, "a true condition passes");
}

TEST(Assert, LogsAndGoesOnWhereNotFatal)
{
    const bool previous = setAssertionsFatal(false);
    testing::internal::CaptureStderr();
    KESTO_ASSERT(false, "reported only");
    std::thread([] { assertMainThread(); }).join();
    assertMainThread(); // the test's own thread is the main thread: silent
    const std::string log = testing::internal::GetCapturedStderr();
    // Restored before the expectations, so a failing one cannot leave the non-fatal mode behind.
    setAssertionsFatal(previous);

    EXPECT_NE(log.find("check failed: reported only (false), going on"), std::string::npos) << log;
    EXPECT_NE(
        log.find("check failed: called off the main thread (isMainThread()), going on"), std::string::npos)
        << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log; // the main thread's call said nothing
}

TEST(Assert, MainThreadCheckAbortsOffTheMainThread)
{
    EXPECT_DEATH(std::thread([] { assertMainThread(); }).join(), "called off the main thread");
}

} // namespace
} // namespace platform
