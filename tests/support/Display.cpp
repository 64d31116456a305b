#include "tests/support/Display.h"

#include <csignal>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

pid_t serverPid = 0;

void stopServer()
{
    if (serverPid <= 0) return;
    kill(serverPid, SIGTERM);
    waitpid(serverPid, nullptr, 0);
    serverPid = 0;
}

// Xvfb writes the display number it took to the descriptor it is given, once it serves.
bool startServer()
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0) {
        int out = dup(fds[1]); // without close-on-exec
        std::string fd = std::to_string(out);
        int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
        }
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1280x1024x24",
            static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd wait {fds[0], POLLIN, 0};
    while (poll(&wait, 1, 10000) > 0) {
        char c;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return false;
    }
    serverPid = pid;
    std::atexit(stopServer);
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

} // namespace

bool ensureDisplay()
{
    static const bool there = [] {
        const char* display = std::getenv("DISPLAY");
        if (display && *display) return true;
        return startServer();
    }();
    return there;
}

bool displayRequired()
{
    const char* ci = std::getenv("CI");
    const char* required = std::getenv("KESTO_REQUIRE_DISPLAY");
    return (ci && *ci) || (required && std::string(required) == "1");
}
