// Ctrl-C at the terminal: the client in its window ends as its close button ends it, the
// demo service's record written, rather than being cut off by the signal.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ui/DesktopHost.h"
#include "tests/support/Await.h"
#include "tests/support/Display.h"
#include "tests/support/KestoTest.h"

namespace {

namespace fs = std::filesystem;

class ClientInterrupt : public KestoTest {
protected:
    void SetUp() override
    {
        KestoTest::SetUp();
        KESTO_NEED_DISPLAY(platform::DesktopHost::displayAvailable(), "the client's window needs an X server");
    }

    void TearDown() override
    {
        if (pid_ > 0) {
            kill(-pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (output_ >= 0) close(output_);
        KestoTest::TearDown();
    }

    // The client in its window, in a process group of its own as a terminal's job is; its
    // stdout and stderr come to output_.
    void start(const std::string& script)
    {
        const std::string program = (fs::read_symlink("/proc/self/exe").parent_path() / "kesto-client").string();
        const std::string out = sandbox.path() + "/out";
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
            if (script.empty())
                execl(program.c_str(), program.c_str(), "--fresh", "--out", out.c_str(), static_cast<char*>(nullptr));
            else
                execl(program.c_str(), program.c_str(), "--fresh", "--out", out.c_str(), "--script", script.c_str(),
                    static_cast<char*>(nullptr));
            _exit(127);
        }
        setpgid(pid_, pid_);
        close(pipeEnds[1]);
        output_ = pipeEnds[0];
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
    // Idle in its window, and in the middle of a script's long wait.
    for (const char* walk : {"", "wait 600\ntab 2\n"}) {
        SCOPED_TRACE(walk);
        std::string script;
        if (*walk) {
            script = sandbox.path() + "/walk.script";
            std::ofstream(script) << walk;
        }
        output.clear();
        start(script);
        ASSERT_TRUE(readUntil("first frame")) << output;
        // The terminal's Ctrl-C: SIGINT to the whole job.
        ASSERT_EQ(kill(-pid_, SIGINT), 0);
        const int status = awaitEnd();
        ASSERT_NE(status, -1) << "the client did not end\n" << output;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << output;
        // The run's end: the service's record written out.
        EXPECT_NE(output.find("demo service: "), std::string::npos) << output;
        close(output_);
        output_ = -1;
    }
}

} // namespace
