// Ctrl-C at the terminal: the client ends in order, in its window as its close button ends it
// and headless too, the demo service's record written, its chat server stopped and a fresh
// sandbox removed, rather than being cut off by the signal.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "platform/ui/DesktopHost.h"
#include "tests/support/Await.h"
#include "tests/support/Display.h"
#include "tests/support/KestoTest.h"

namespace {

namespace fs = std::filesystem;

class ClientInterrupt : public KestoTest {
protected:

    void TearDown() override
    {
        if (pid_ > 0) {
            kill(-pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (output_ >= 0) close(output_);
        KestoTest::TearDown();
    }

    // The client, in a process group of its own as a terminal's job is, with a fresh sandbox
    // in a temporary folder of the test's (tmp()) and the options; its stdout and stderr come
    // to output_.
    void start(const std::string& script, const std::vector<std::string>& more = {})
    {
        const std::string program = (fs::read_symlink("/proc/self/exe").parent_path() / "kesto-client").string();
        const std::string out = sandbox.path() + "/out";
        fs::create_directories(tmp());
        std::vector<std::string> args {program, "--fresh", "--out", out};
        if (!script.empty()) args.insert(args.end(), {"--script", script});
        args.insert(args.end(), more.begin(), more.end());
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        pid_ = fork();
        ASSERT_GE(pid_, 0);
        if (pid_ == 0) {
            setpgid(0, 0);
            dup2(pipeEnds[1], 1);
            dup2(pipeEnds[1], 2);
            close(pipeEnds[0]);
            unsetenv("KESTO_HOSTS");
            setenv("TZ", "Asia/Shanghai", 1);
            setenv("TMPDIR", tmp().c_str(), 1);
            std::vector<char*> argv;
            for (auto& arg : args)
                argv.push_back(arg.data());
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        setpgid(pid_, pid_);
        close(pipeEnds[1]);
        output_ = pipeEnds[0];
    }

    std::string tmp() const { return sandbox.path() + "/tmp"; }

    // Processes still running that name the test's temporary folder (a chat server the
    // client started with its configuration there).
    std::vector<std::string> leftRunning() const
    {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator("/proc")) {
            const std::string name = entry.path().filename().string();
            if (name.find_first_not_of("0123456789") != std::string::npos) continue;
            std::ifstream file(entry.path() / "cmdline");
            std::string line((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            std::replace(line.begin(), line.end(), '\0', ' ');
            if (line.find(tmp()) != std::string::npos) found.push_back(name + ": " + line);
        }
        return found;
    }

    // The run's end as it should be: the exit status, the service's record, the fresh
    // sandbox gone and nothing of the run left running.
    void expectEndedInOrder(int status, int wanted)
    {
        ASSERT_NE(status, -1) << "the client did not end\n" << output;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == wanted)
            << "status " << status << " (signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << ")\n"
            << output;
        EXPECT_NE(output.find("demo service: "), std::string::npos) << output;
        EXPECT_TRUE(fs::is_empty(tmp())) << "the fresh sandbox was left in " << tmp() << "\n" << output;
        const auto running = leftRunning();
        EXPECT_TRUE(running.empty()) << running.front();
        // What was left is the test's to end.
        for (const std::string& left : running)
            kill(pid_t(std::stoi(left)), SIGKILL);
        close(output_);
        output_ = -1;
        output.clear();
        fs::remove_all(tmp());
    }

    // Reads the output until it holds text; false when the client ends or the bound passes.
    bool readUntil(const std::string& text)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(hangGuard());
        while (output.find(text) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd ready {output_, POLLIN, 0};
            if (poll(&ready, 1, int(left.count())) <= 0) return false;
            char buffer[4096];
            const ssize_t n = read(output_, buffer, sizeof buffer);
            if (n <= 0) return false;
            output.append(buffer, std::size_t(n));
        }
        return true;
    }

    // Until the client has ended (its pid's descriptor becomes readable), within the bound;
    // its wait status, or -1 when it did not end.
    int awaitEnd()
    {
        const int process = int(syscall(SYS_pidfd_open, pid_, 0));
        if (process < 0) return -1;
        pollfd ended {process, POLLIN, 0};
        const bool done = poll(&ended, 1, int(hangGuard() * 1000)) == 1;
        close(process);
        int status = -1;
        if (!done || waitpid(pid_, &status, 0) != pid_) return -1;
        pid_ = -1;
        // What it wrote on its way out.
        for (char buffer[4096]; true;) {
            // Without waiting: its children may still hold the pipe open.
            pollfd ready {output_, POLLIN, 0};
            if (poll(&ready, 1, 0) != 1) break;
            const ssize_t n = read(output_, buffer, sizeof buffer);
            if (n <= 0) break;
            output.append(buffer, std::size_t(n));
        }
        return status;
    }

    pid_t pid_ = -1;
    int output_ = -1;
    std::string output;
};

TEST_F(ClientInterrupt, CtrlCEndsTheWindowedClientInOrder)
{
    KESTO_NEED_DISPLAY(platform::DesktopHost::displayAvailable(), "the client's window needs an X server");
    // Idle in its window, where Ctrl-C is the way to close it; and in the middle of a script's
    // long wait, which did not get to its end.
    struct Case {
        const char* walk;
        int status;
    };
    for (const Case& c : {Case {"", 0}, Case {"wait 600\ntab 2\n", 130}}) {
        SCOPED_TRACE(c.walk);
        std::string script;
        if (*c.walk) {
            script = sandbox.path() + "/walk.script";
            std::ofstream(script) << c.walk;
        }
        start(script);
        ASSERT_TRUE(readUntil("first frame")) << output;
        // The terminal's Ctrl-C: SIGINT to the whole job.
        ASSERT_EQ(kill(-pid_, SIGINT), 0);
        expectEndedInOrder(awaitEnd(), c.status);
    }
}

// Headless, as a script or a test harness runs it: Ctrl-C to the whole job, or a signal to
// the client alone (its chat server then hears nothing but from the client), during the
// start or in the middle of a script; it ends in order and says it was cut short.
TEST_F(ClientInterrupt, CtrlCEndsTheHeadlessClientInOrder)
{
    // Its first picture tells that the script runs.
    const std::string script = sandbox.path() + "/walk.script";
    std::ofstream(script) << "shot walking\nwait 600\ntab 2\n";
    const std::string walking = sandbox.path() + "/out/walking.png";
    struct Case {
        const char* name;
        bool withScript;
        bool wholeJob;
        int signal;
    };
    const Case cases[] = {
        {"Ctrl-C during the start", false, true, SIGINT},
        {"Ctrl-C in a script", true, true, SIGINT},
        {"SIGINT to the client alone, in a script", true, false, SIGINT},
        {"SIGTERM to the client alone, in a script", true, false, SIGTERM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(walking);
        start(c.withScript ? script : "", {"--headless"});
        // The start settles a second at least after its first frame; the script waits long.
        ASSERT_TRUE(readUntil("first frame")) << output;
        if (c.withScript) ASSERT_TRUE(waitUntil([&] { return fs::exists(walking); })) << output;
        ASSERT_EQ(kill(c.wholeJob ? -pid_ : pid_, c.signal), 0);
        const int status = awaitEnd();
        // The script names the line it stopped at.
        if (c.withScript) EXPECT_TRUE(std::regex_search(output, std::regex("walk\\.script:[0-9]+: interrupted"))) << output;
        expectEndedInOrder(status, 130);
    }
}

// A bad script line ends the run before anything is made: status 1, as every error but the
// command line's, and no fresh sandbox left behind.
TEST_F(ClientInterrupt, ABadScriptLineEndsTheRunWithNothingLeft)
{
    const std::string script = sandbox.path() + "/bad.script";
    std::ofstream(script) << "tab 1\njump 3\n";
    start(script, {"--headless"});
    const int status = awaitEnd();
    ASSERT_NE(status, -1) << output;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status << "\n" << output;
    EXPECT_NE(output.find("bad.script: line 2: unknown command \"jump\""), std::string::npos) << output;
    EXPECT_TRUE(fs::is_empty(tmp())) << output;
}

} // namespace
