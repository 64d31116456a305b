#include "platform/device/CrashReporter.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <thread>

#include "tests/support/TempSandbox.h"

namespace {

using platform::CrashReporter;

class CrashReporterTest : public ::testing::Test {
protected:
    void SetUp() override { reporter.setFolder(sandbox.path() + "/crashes"); }
    void TearDown() override { reporter.setFolder({}); }

    // Runs the crash in a child process with the reporter installed; its exit status.
    template <typename Crash> int crashChild(Crash crash)
    {
        const pid_t child = fork();
        if (child == 0) {
            reporter.setHandledKinds(platform::CrashKindSignal | platform::CrashKindCppException);
            reporter.setUserValue("some_bool_value", "false");
            if (!reporter.install()) _exit(3);
            crash();
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }

    TempSandbox sandbox;
    CrashReporter& reporter = CrashReporter::shared();
};

TEST_F(CrashReporterTest, AFaultIsKeptForTheNextStart)
{
    EXPECT_FALSE(reporter.hasPendingCrashReport());
    const int status = crashChild([] { raise(SIGSEGV); });
    // The process still ends by its signal.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);

    const auto reports = reporter.pendingCrashReports();
    ASSERT_EQ(reports.size(), 1u);
    const auto& report = reports[0];
    EXPECT_EQ(report.kind, "signal");
    EXPECT_EQ(report.signal, SIGSEGV);
    EXPECT_EQ(report.name, "SIGSEGV");
    EXPECT_GT(report.time, 1.7e9);
    EXPECT_GT(report.processId, 0);
    EXPECT_FALSE(report.frames.empty());
    EXPECT_EQ(report.userInfo.at("some_bool_value"), "false");

    const std::string text = CrashReporter::renderText(report);
    EXPECT_NE(text.find("Incident Identifier: " + report.identifier), std::string::npos);
    EXPECT_NE(text.find("Exception Type:  SIGSEGV"), std::string::npos);
    EXPECT_NE(text.find("Thread 0 Crashed:\n0  "), std::string::npos);
    EXPECT_NE(text.find("some_bool_value: false"), std::string::npos);

    EXPECT_TRUE(reporter.purgePendingCrashReport(report));
    EXPECT_FALSE(reporter.hasPendingCrashReport());
}

TEST_F(CrashReporterTest, AnUncaughtExceptionIsOneReport)
{
    // Thrown on a thread of its own, out of reach of the test framework.
    const int status = crashChild([] { std::thread([] { throw std::runtime_error("列表越界"); }).join(); });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGABRT);
    const auto reports = reporter.pendingCrashReports();
    ASSERT_EQ(reports.size(), 1u); // the abort after it is not a second crash
    EXPECT_EQ(reports[0].kind, "exception");
    EXPECT_NE(reports[0].name.find("runtime_error"), std::string::npos);
    EXPECT_EQ(reports[0].reason, "列表越界");
}

TEST_F(CrashReporterTest, ReportsComeOldestFirstAndStrayFilesAreSkipped)
{
    ASSERT_TRUE(reporter.reportUserCrash("first", "a"));
    ASSERT_TRUE(reporter.reportUserCrash("second", "b"));
    std::ofstream(reporter.folder() + "/broken.report") << "not a report\n";
    std::ofstream(reporter.folder() + "/notes.txt") << "kind: signal\n";
    const auto reports = reporter.pendingCrashReports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].name, "first");
    EXPECT_EQ(reports[1].name, "second");
    EXPECT_EQ(reports[1].kind, "user");
    reporter.purgePendingCrashReports();
    EXPECT_FALSE(reporter.hasPendingCrashReport());
}

} // namespace
