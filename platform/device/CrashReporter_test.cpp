/*
 * Tests the crash reporter with real crashes: a forked child installs it and dies, and the parent
 * reads what the child left in their common folder. The remaining tests skip the fork, writing
 * reports through reportUserCrash() or by hand, and check order, rejection and rendering. All of
 * them use the one process-wide reporter, which the fixture points at a folder of the test's own
 * sandbox.
 */
#include "platform/device/CrashReporter.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "platform/foundation/Queues.h"
#include "tests/support/TempSandbox.h"

namespace {

using platform::CrashReporter;

// The reporter outlives each test, and TearDown resets nothing but its folder. Error records stay,
// so a test that makes it drop files has to take them, or a later count will be off.
class CrashReporterTest : public ::testing::Test {
protected:
    void SetUp() override { reporter.setFolder(sandbox.path() + "/crashes"); }
    void TearDown() override { reporter.setFolder({}); }

    // Runs the crash in a child process with the reporter installed; its exit status.
    template <typename Crash> int crashChild(Crash crash)
    {
        // The child inherits the folder setting but installs the handlers for itself alone, so the
        // test process keeps its own.
        const pid_t child = fork();
        if (child == 0) {
            reporter.setHandledKinds(platform::CrashKindSignal | platform::CrashKindCppException);
            reporter.setUserValue("some_bool_value", "false");
            // An exit code is not a death by signal, so a failed install shows up in the caller's
            // WIFSIGNALED check.
            if (!reporter.install()) _exit(3);
            crash();
            // Reached only if nothing crashed. _exit skips destructors and exit handlers, so the
            // child neither cleans up the parent's sandbox nor goes on with the test run.
            _exit(0);
        }
        int status = 0;
        // Waits for the child's end, so the report is complete before the parent looks for it.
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
    // A time that was not written or not parsed would be 0.
    EXPECT_GT(report.time, 1.7e9);
    EXPECT_GT(report.processId, 0);
    EXPECT_FALSE(report.frames.empty());
    EXPECT_EQ(report.userInfo.at("some_bool_value"), "false");

    const std::string text = CrashReporter::renderText(report);
    EXPECT_NE(text.find("Incident Identifier: " + report.identifier), std::string::npos);
    EXPECT_NE(text.find("Exception Type:  SIGSEGV"), std::string::npos);
    // Heading and first frame are matched together, so an empty frame list fails here.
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
    // A part of the name is enough, as the stored one is mangled.
    EXPECT_NE(reports[0].name.find("runtime_error"), std::string::npos);
    // Text outside ASCII shows that the reason's bytes pass through writer and parser unchanged.
    EXPECT_EQ(reports[0].reason, "列表越界");
}

// Not exported: only the file's own symbol table names it.
[[gnu::noinline]] void writeThroughABadPointer()
{
    // Volatile, so the compiler cannot see the constant and reshape the bad write. 0x10 lies in
    // the lowest page, which is not mapped, and so the fault reports exactly this address.
    volatile std::uintptr_t address = 0x10;
    *reinterpret_cast<volatile int*>(address) = 1;
}

TEST_F(CrashReporterTest, TheFaultingAddressIsKeptAndTheFramesAreNamed)
{
    const int status = crashChild([] { writeThroughABadPointer(); });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    const auto reports = reporter.pendingCrashReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].address, 0x10u);
    const std::string text = CrashReporter::renderText(reports[0]);
    // 11 is SIGSEGV on Linux.
    EXPECT_NE(text.find("Exception Codes: 11 at 0x10\n"), std::string::npos);
    EXPECT_FALSE(reports[0].modules.empty());
    // The faulting function with its file and line, beside the raw frame.
    const std::size_t named = text.find("writeThroughABadPointer() + 0x");
    ASSERT_NE(named, std::string::npos) << text;
    // Cuts out the whole line around the match, to show that raw address, function and source file
    // stand side by side.
    const std::size_t lineStart = text.rfind('\n', named) + 1;
    const std::string line = text.substr(lineStart, text.find('\n', named) - lineStart);
    EXPECT_NE(line.find("[0x"), std::string::npos) << line;
    EXPECT_NE(line.find("(CrashReporter_test.cpp:"), std::string::npos) << line;
}

// Each call keeps its frame, so the recursion ends only when the stack does.
[[gnu::noinline]] int recurseWithoutEnd(int depth)
{
    // At 512 bytes or more a call, a stack of 8 MB is used up in fewer than 16,384 calls.
    volatile char frame[512];
    frame[0] = char(depth);
    // The addition after the call keeps it from being a tail call, which could be turned into a
    // loop that never fills the stack.
    return recurseWithoutEnd(depth + 1) + frame[0];
}

TEST_F(CrashReporterTest, AStackOverflowLeavesAReportNamingTheRecursingFunction)
{
    struct Case {
        const char* name;
        std::function<void()> crash;
    } cases[] = {
        {"main thread", [] { recurseWithoutEnd(0); }},
        // A thread the platform started.
        {"queue thread", [] {
             platform::dispatchAsync(platform::DispatchQueue::global(), [] { recurseWithoutEnd(0); });
             sleep(60); // the crash ends the process long before; exit 0 fails the test
         }},
    };
    // Both stacks are tried because an alternate signal stack belongs to a single thread: one set
    // up for the main thread does nothing for a queue's thread.
    for (const auto& c : cases) {
        const int status = crashChild(c.crash);
        ASSERT_TRUE(WIFSIGNALED(status)) << c.name;
        EXPECT_EQ(WTERMSIG(status), SIGSEGV) << c.name;
        const auto reports = reporter.pendingCrashReports();
        ASSERT_EQ(reports.size(), 1u) << c.name;
        EXPECT_EQ(reports[0].name, "SIGSEGV") << c.name;
        const std::string text = CrashReporter::renderText(reports[0]);
        // The innermost frame is the recursion, and so are the many after it.
        EXPECT_NE(text.find("Thread 0 Crashed:\n0  [0x"), std::string::npos) << c.name;
        const std::string line0 = text.substr(text.find("Thread 0 Crashed:\n0  "));
        // The heading's own newline is at index 17, so searching from 20 finds the end of frame
        // 0's line.
        EXPECT_NE(line0.substr(0, line0.find('\n', 20)).find("recurseWithoutEnd(int)"), std::string::npos)
            << c.name << "\n" << text;
        std::size_t named = 0;
        for (std::size_t at = text.find("recurseWithoutEnd(int)"); at != std::string::npos;
             at = text.find("recurseWithoutEnd(int)", at + 1))
            ++named;
        // Well under the writer's limit of 128 frames, yet enough to show that the unwinding
        // carries on through the recursion.
        EXPECT_GE(named, 50u) << c.name;
        // The next case expects exactly one report again.
        reporter.purgePendingCrashReports();
    }
}

// Two reports of one second: the one written at fewer nanoseconds comes first, even when
// its name has fewer digits and so sorts after the other's as text.
TEST_F(CrashReporterTest, ReportsOfOneSecondComeInTheOrderTheyWereWritten)
{
    ASSERT_TRUE(reporter.reportUserCrash("probe", "makes the folder"));
    // Only the folder is wanted, so the probe's own report goes before the two handmade ones come.
    for (const auto& entry : std::filesystem::directory_iterator(reporter.folder()))
        std::filesystem::remove(entry.path());
    const auto report = [](const char* name) {
        // The least that parses as whole, with the same time in both, so that only the file names
        // can decide the order.
        return std::string("kind: user\nname: ") + name + "\ntime: 100\nframes:\n0 a [0x1]\nend\n";
    };
    // The later one is created first, so the order of creation cannot give the expected result by
    // chance.
    std::ofstream(reporter.folder() + "/crash-100-120000000-7.report") << report("later");
    std::ofstream(reporter.folder() + "/crash-100-95000000-7.report") << report("earlier");
    const auto reports = reporter.pendingCrashReports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].name, "earlier");
    EXPECT_EQ(reports[1].name, "later");
}

TEST_F(CrashReporterTest, ReportsComeOldestFirstAndFilesThatAreNoWholeReportAreDropped)
{
    ASSERT_TRUE(reporter.reportUserCrash("first", "a"));
    ASSERT_TRUE(reporter.reportUserCrash("second", "b"));
    // A valid report from which most of the broken ones below are made, each with one thing wrong.
    const std::string whole = "kind: signal\nsignal: 11\nname: SIGSEGV\ntime: 1\nframes:\n0 a [0x1]\nend\n";
    struct Case {
        const char* file;
        std::string text;
    };
    // In turn: no known key, no "end", no kind, an unknown kind, text after the end, 2 << 20 =
    // 2097152 bytes more than the limit of 1048576 allows, the unfinished extension on otherwise
    // whole text, and nothing at all.
    const Case dropped[] = {
        {"other.report", "not a report\n"},
        {"cut.report", whole.substr(0, whole.find("end"))},
        {"headless.report", whole.substr(whole.find("frames:"))},
        {"unknown.report", "kind: meltdown\nframes:\nend\n"},
        {"trailing.report", whole + "kind: user\n"},
        {"huge.report", whole + std::string(2 << 20, 'x')},
        {"crash-1-2-3.part", whole},
        {"empty.report", ""},
    };
    for (const Case& c : dropped)
        std::ofstream(reporter.folder() + "/" + c.file, std::ios::binary) << c.text;
    // Whole text under another extension: the walk must neither read nor delete it.
    std::ofstream(reporter.folder() + "/notes.txt") << whole;

    const auto reports = reporter.pendingCrashReports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].name, "first");
    EXPECT_EQ(reports[1].name, "second");
    EXPECT_EQ(reports[1].kind, "user");
    const auto errors = reporter.takeReadErrors();
    // An exact count, so a file recorded twice fails as well as one that was missed.
    EXPECT_EQ(errors.size(), std::size(dropped));
    for (const Case& c : dropped) {
        const std::string path = reporter.folder() + "/" + c.file;
        EXPECT_FALSE(std::filesystem::exists(path)) << c.file;
        const bool recorded = std::any_of(errors.begin(), errors.end(),
            [&](const platform::CrashReportError& e) { return e.path == path && !e.reason.empty(); });
        EXPECT_TRUE(recorded) << c.file;
    }
    EXPECT_TRUE(std::filesystem::exists(reporter.folder() + "/notes.txt")); // not ours to judge
    // The first call emptied the list.
    EXPECT_TRUE(reporter.takeReadErrors().empty());

    reporter.purgePendingCrashReports();
    EXPECT_FALSE(reporter.hasPendingCrashReport());
}

TEST_F(CrashReporterTest, FramesAndModulesThatNameNothingRenderAsTheyCame)
{
    const std::string path = reporter.folder() + "/odd.report";
    std::filesystem::create_directories(reporter.folder());
    // 0x1010 lies inside the 1000-2000 ranges, so the address does match mappings, but ones whose
    // files have no symbols to offer. The ffff-0000 range ends before it starts.
    std::ofstream(path)
        << "kind: signal\nsignal: 11\nname: SIGSEGV\nframes:\nno address\nbad [0xzz]\n"
           "lib.so(+0x10) [0x1010]\nmodules:\ngarbage\nffff-0000 r-xp 0 00:00 0 /lib.so\n"
           "1000-2000 r-xp 0 00:00 0 /nonexistent/lib.so\n1000-2000 r-xp 0 00:00 0 /dev/null\n"
           "1000-2000 r-xp 0 00:00 0 [vdso]\nend\n";
    // Read directly by path, so neither the file's name nor the folder walk plays a part.
    const auto report = CrashReporter::readReport(path);
    ASSERT_TRUE(report);
    // Module lines are kept unchecked, "garbage" included; making sense of them is left to
    // rendering.
    EXPECT_EQ(report->modules.size(), 5u);
    const std::string text = CrashReporter::renderText(*report);
    // The newline right after each raw frame shows that no name was added.
    EXPECT_NE(text.find("0  no address\n1  bad [0xzz]\n2  lib.so(+0x10) [0x1010]\n"), std::string::npos)
        << text;
}

TEST_F(CrashReporterTest, TheCallStackStartsAtTheCaller)
{
    const auto lines = CrashReporter::callStackSymbols(3);
    ASSERT_FALSE(lines.empty());
    EXPECT_LE(lines.size(), 3u);
    // The function leaves out its own frame, so the first line must not name it.
    EXPECT_EQ(lines[0].find("callStackSymbols"), std::string::npos);
    for (const std::string& line : lines)
        EXPECT_NE(line.find("[0x"), std::string::npos) << line;
    // Zero still captures one frame, the function's own, which is then skipped.
    EXPECT_TRUE(CrashReporter::callStackSymbols(0).empty());
}

} // namespace
