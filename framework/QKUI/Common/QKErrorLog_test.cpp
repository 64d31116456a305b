/*
 * Runs the uncaught-failure dialog end to end against a loopback server, tapping its alerts from
 * inside the run loop that handleException keeps turning. That call does not return until
 * something dismisses the log, so the dialog tests queue their steps with everyTurn first and make
 * the call afterwards. Where the process has to die, the call runs in a death-test child and the
 * signal that killed the child is checked. The backtrace test needs neither a dialog nor the
 * server.
 */
#include "framework/QKUI/Common/QKErrorLog.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <functional>
#include <thread>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/LoopbackServiceTest.h"
#include "tests/support/Touch.h"

namespace {

using platform::AlertView;

constexpr const char* logPath = "/MobileApiHost/mobilelog/errorlog/ios";

class QKErrorLogTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        // A fresh log for each test: dismissed_ stays true once set, and a reused log would skip
        // the dialog's loop altogether.
        log = QKErrorLog::make();
    }
    // The cancel index is not the first other button, so the delegate returns early: clearing up
    // neither sends a log nor sets dismissed_.
    void TearDown() override
    {
        // Clearing up after the test, not a person's answer.
        for (const auto& alert : AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        log.reset();
        LoopbackServiceTest::TearDown();
    }

    // Runs step on every turn of the dialog's run loop until it answers true.
    static void everyTurn(std::function<bool()> step)
    {
        // One post gives one turn, so the step posts itself again while it answers false. The
        // lambda is mutable because the step is moved on to the next turn; what the step captures
        // by reference must outlive the loop.
        platform::RunLoop::main().post([step = std::move(step)]() mutable {
            if (!step()) everyTurn(std::move(step));
        });
    }

    // Tag 0 is the question about sending and tag 1 the question about quitting; null while
    // neither the request nor the user has brought that alert up.
    static std::shared_ptr<AlertView> alertTagged(int tag)
    {
        for (const auto& alert : AlertView::visibleAlerts())
            if (alert->tag() == tag) return alert;
        return nullptr;
    }

    // The name matters as much as the number: handleException compares it to choose between
    // sending the signal and throwing the exception again.
    static QKException signalException(int signal)
    {
        return QKException(QKUncaughtExceptionHandlerSignalExceptionName, "signal",
            platform::makeDictionary({{QKUncaughtExceptionHandlerSignalKey, signal}}));
    }

    std::shared_ptr<QKErrorLog> log;
};

TEST_F(QKErrorLogTest, SendsTheLogWhenAllowedAndRaisesTheFailureAgainOnQuit)
{
    server.handle(logPath, [](const LoopbackRequest&) { return LoopbackReply::json("{}"); });
    std::vector<std::string> seen;
    // The second alert appears only when the request has finished, so the turns in between find no
    // alert and answer false.
    everyTurn([&] {
        if (auto ask = alertTagged(0)) {
            seen.push_back(ask->title().value_or("") + "|" + ask->buttonTitleAtIndex(0).value_or("") + "|"
                + ask->buttonTitleAtIndex(1).value_or(""));
            EXPECT_TRUE(touch::tapButton(*ask, ask->firstOtherButtonIndex())); // "发送错误报告"
            return false;
        }
        if (auto quit = alertTagged(1)) {
            seen.push_back(quit->message().value_or("") + "|" + quit->buttonTitleAtIndex(0).value_or("") + "|"
                + quit->buttonTitleAtIndex(1).value_or(""));
            EXPECT_TRUE(touch::tapButton(*quit, quit->firstOtherButtonIndex())); // "退出"
            return true;
        }
        return false;
    });
    // Text under the signal key shows that errorMsg_ takes the value's description. The name is
    // not the signal exception's, so the failure is thrown again and no signal is sent.
    const QKException failure("QKTestException", "越界",
        platform::makeDictionary({{QKUncaughtExceptionHandlerSignalKey, "栈 0x1"}}));
    // The inner catch checks what came back, then throws it on so that EXPECT_THROW sees the type
    // as well.
    EXPECT_THROW(
        try { log->handleException(failure); } catch (const QKException& again) {
            EXPECT_EQ(again.name(), "QKTestException");
            EXPECT_STREQ(again.what(), "越界");
            throw;
        },
        QKException);

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], "异常崩溃提示|忽略|发送错误报告");
    EXPECT_EQ(seen[1], "日志发送成功，感谢您的反馈，您的软件如果继续运行可能不稳定，是否退出?|继续|退出");
    EXPECT_TRUE(log->dismissed());
    EXPECT_EQ(log->errorMsg(), "栈 0x1");
    ASSERT_EQ(server.requestCount(), 1u);
    const auto request = server.lastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "POST");
    const LoopbackRequest::Pairs form = {
        {"platform", "iphone"},
        {"os_version", "8.1"},
        {"product", platform::Bundle::main().objectForInfoDictionaryKey("CFBundleDisplayName").description()},
        {"app_version", platform::Bundle::main().objectForInfoDictionaryKey("CFBundleVersion").description()},
        {"trackid", "moniqudao"},
        {"contact", ""},
        {"errorType", "QKUncaughtExceptionHandlerSignalExceptionName"},
        {"errorDetail", "栈 0x1"},
    };
    // errorType carries the signal exception's name although this failure was called
    // QKTestException: errorInfo sends that name for every failure.
    EXPECT_EQ(request->form, form);
}

TEST_F(QKErrorLogTest, IgnoringRunsTheClientOnInsideTheDialog)
{
    int turns = 0;
    everyTurn([&] {
        // Ignoring leaves dismissed_ false, so handleException goes on turning the loop without an
        // alert.
        if (auto ask = alertTagged(0)) {
            EXPECT_TRUE(touch::tapButton(*ask, ask->cancelButtonIndex())); // "忽略"
        }
        // The client's work goes on with no dialog left, until something dismisses.
        if (++turns == 50) {
            EXPECT_TRUE(AlertView::visibleAlerts().empty());
            // Does what the quit button would do, which lets the loop in handleException end and
            // the failure be thrown.
            log->setDismissed(true);
            return true;
        }
        return false;
    });
    EXPECT_THROW(log->handleException(QKException("QKTestException", "x")), QKException);
    EXPECT_EQ(turns, 50);
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(QKErrorLogTest, AFaultTurnedIntoAFailureEndsWithItsSignal)
{
    // The threadsafe style runs the test binary afresh for the child, so the child does not depend
    // on locks held by threads that a plain fork would leave behind.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            everyTurn([&] {
                // Dismissed on the first turn, so the call goes straight on to its ending. The
                // _exit(0) after it is reached only if the signal did not kill the child, and then
                // the check fails.
                log->setDismissed(true);
                return true;
            });
            log->handleException(signalException(SIGUSR2));
            _exit(0);
        },
        testing::KilledBySignal(SIGUSR2), "");
}

// Ends nothing: with this handler still in place, raise would return and the dialog would go on.
// The fault case passes because handleException puts the default action back before it shows the
// alert.
void returningHandler(int) { }

TEST_F(QKErrorLogTest, ASecondFailureInsideTheDialogEndsTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        std::function<void(QKErrorLog&)> second;
        // The signal that must kill the child. No case expects SIGTERM, which the first failure
        // carries, so a child ended by the first failure would not pass.
        int signal;
        // A dialog shown from a signal's handler runs with that signal blocked, and threads
        // started from there block it too.
        bool blocked = false;
        bool onAnotherThread = false;
    };
    // Calls handleException while the first call is still in its loop; the handling flag is
    // already set, so this number goes straight to endWithSignal.
    auto handOver = [](int signal) {
        return [signal](QKErrorLog& log) { log.handleException(signalException(signal)); };
    };
    const auto terminate = [](QKErrorLog&) { std::terminate(); };
    const Case cases[] = {
        {"another failure handed over", handOver(SIGUSR1), SIGUSR1},
        // A handler that returns would bring the fault straight back.
        {"a fault", [](QKErrorLog&) { raise(SIGSEGV); }, SIGSEGV},
        {"an uncaught exception", terminate, SIGABRT},
        {"an uncaught exception, its signal blocked", terminate, SIGABRT, true},
        {"an uncaught exception on another thread, its signal blocked", terminate, SIGABRT, true, true},
        {"a fault handed over from another thread, its signal blocked", handOver(SIGSEGV), SIGSEGV, true,
            true},
    };
    for (const Case& c : cases) {
        EXPECT_EXIT(
            {
                signal(SIGSEGV, returningHandler);
                if (c.blocked) {
                    // Blocked on the thread that shows the dialog. If endWithSignal did not
                    // unblock it, raise would leave the signal pending and the child would exit
                    // with a code instead, 128 + 6 = 134 for SIGABRT, which is not a death by
                    // signal.
                    sigset_t blocked;
                    sigemptyset(&blocked);
                    sigaddset(&blocked, c.signal);
                    pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
                }
                int turns = 0;
                everyTurn([&] {
                    // The second failure has 99 further turns to end the process; on the hundredth
                    // the child gives up with a plain exit.
                    if (++turns < 100) return false;
                    _exit(0); // the dialog went on: the second failure was lost
                });
                platform::RunLoop::main().post([&] {
                    if (!c.onAnotherThread) return c.second(*log);
                    // Joined at once, because destroying a joinable std::thread calls
                    // std::terminate, which would give the expected SIGABRT for the wrong reason.
                    std::thread([&] { c.second(*log); }).join();
                });
                log->handleException(signalException(SIGTERM));
                _exit(0);
            },
            testing::KilledBySignal(c.signal), "")
            << c.name;
    }
}

TEST_F(QKErrorLogTest, TheBacktraceIsCutToAddresses)
{
    // 0 asks for nothing and must give nothing; 200 is above the limit and is held to 64, hence
    // the min below.
    for (int n : {0, 1, 3, 200}) {
        const auto frames = QKErrorLog::backtrace(n);
        EXPECT_LE(int(frames.size()), std::min(n, 64)) << n;
        EXPECT_EQ(frames.empty(), n == 0) << n;
        for (const std::string& frame : frames) {
            // The shortest cut frame is two brackets around one character.
            ASSERT_GE(frame.size(), 3u);
            EXPECT_EQ(frame.front(), '[');
            EXPECT_EQ(frame.back(), ']');
        }
    }
}

} // namespace
