/*
 * Finds an Erlang runtime and an ejabberd application folder on the machine, then runs ejabberd as
 * a child in a folder given by the caller. The install check and the launch share the same library
 * search, so the folder that makes the check pass is also the one handed to the runtime. Launching
 * writes the configuration, builds a private environment, forks, and polls both the child and its
 * ports until they answer, the child ends or time runs out.
 */
#include "tools/prosody/EjabberdProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "tools/prosody/ProsodyProcess.h"

extern char** environ;

namespace ejabberd {

namespace {

namespace fs = std::filesystem;

// The folder holding ejabberd's application folder (ejabberd-<version>/ebin/ejabberd.app),
// for ERL_LIBS; empty when there is none.
std::string applicationLibraries()
{
    // The error code keeps a folder that cannot be opened from throwing; its loop simply sees no
    // entries.
    std::error_code ec;
    std::vector<fs::path> places = {"/usr/lib"};
    for (const auto& entry : fs::directory_iterator("/usr/lib", ec))
        if (entry.is_directory(ec)) places.push_back(entry.path());
    // Returns the parent of the match, as ERL_LIBS expects:
    // /usr/lib/x/ejabberd-1/ebin/ejabberd.app gives /usr/lib/x. /usr/lib itself is tried first,
    // then its direct subfolders.
    for (const auto& place : places)
        for (const auto& entry : fs::directory_iterator(place, ec))
            if (entry.path().filename().string().rfind("ejabberd-", 0) == 0
                && fs::exists(entry.path() / "ebin" / "ejabberd.app", ec))
                return place.string();
    return {};
}

bool onPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "/usr/bin:/bin";
    std::size_t at = 0;
    // With "/usr/bin:/bin" the entries are cut at 0 to 8 and 9 to 13; at then becomes 14, past the
    // size of 13, and the loop ends.
    while (at <= rest.size()) {
        std::size_t end = rest.find(':', at);
        if (end == std::string::npos) end = rest.size();
        const std::string candidate = rest.substr(at, end - at) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return true;
        at = end + 1;
    }
    return false;
}

} // namespace

// Writes to why only on failure, and reports a missing runtime before a missing ejabberd.
bool isInstalled(std::string* why)
{
    if (!onPath("erl")) {
        if (why) *why = "the Erlang runtime (erl) is not installed";
        return false;
    }
    if (applicationLibraries().empty()) {
        if (why) *why = "ejabberd is not installed (no ejabberd-*/ebin/ejabberd.app under /usr/lib)";
        return false;
    }
    return true;
}

std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (const char ch : text) {
        // The backslash goes in front of the character, so a"b becomes "a\"b".
        if (ch == '"' || ch == '\\') out += '\\';
        out += ch;
    }
    return out + "\"";
}

std::string configPath(const std::string& folder)
{
    return folder + "/ejabberd.yml";
}

pid_t start(const std::string& folder, const std::string& config, std::initializer_list<std::uint16_t> ports,
    double guardSeconds, bool ownSession)
{
    std::error_code ec;
    fs::create_directories(folder + "/database", ec);
    // The temporary stream closes at the end of this statement, so the file is flushed before the
    // child can read it.
    std::ofstream(configPath(folder)) << config;
    // Everything the child needs is made before the fork.
    std::vector<std::string> environment;
    // Inherited settings under these names are dropped so that the values appended below are the
    // only ones the runtime sees. PATH and the rest pass through.
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("EJABBERD_", 0) != 0 && entry.rfind("ERL_", 0) != 0 && entry.rfind("HOME=", 0) != 0)
            environment.push_back(entry);
    }
    environment.push_back("EJABBERD_CONFIG_PATH=" + configPath(folder));
    environment.push_back("EJABBERD_LOG_PATH=" + folder + "/ejabberd.log");
    environment.push_back("ERL_LIBS=" + applicationLibraries());
    environment.push_back("ERL_CRASH_DUMP=" + folder + "/erl_crash.dump");
    environment.push_back("ERL_CRASH_DUMP_BYTES=0");
    environment.push_back("HOME=" + folder);
    // These pointers refer into the strings of environment, which must not change from here until
    // the exec.
    std::vector<char*> envp;
    for (auto& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    // No node name: the runtime is not distributed, so it starts no epmd and opens no port
    // of its own; only the configured listeners, all on 127.0.0.1.
    std::vector<std::string> args = {"erl", "-noshell", "-noinput", "-mnesia", "dir",
        "\"" + folder + "/database\"", "-s", "ejabberd"};
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const std::string out = folder + "/ejabberd.out";
    const pid_t pid = ::fork();
    if (pid < 0) return 0;
    if (pid == 0) {
        // A new session detaches the child from the caller's terminal and process group, so Ctrl-C
        // there does not reach it.
        if (ownSession) ::setsid();
        // Failures leave through _exit, which skips the exit handlers and buffered output copied
        // from the parent.
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        if (std::freopen(out.c_str(), "a", stdout) == nullptr || std::freopen(out.c_str(), "a", stderr) == nullptr)
            ::_exit(126);
        ::execvpe("erl", argv.data(), envp.data());
        ::_exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(guardSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // WNOHANG returns 0 while the child runs. A match means it has been reaped, so its id is
        // no longer valid to return.
        if (::waitpid(pid, &status, WNOHANG) == pid) return 0; // it ended (a port taken, a bad configuration)
        // With no ports listed this stays true, and the first pass returns without waiting.
        bool all = true;
        for (const std::uint16_t port : ports)
            all = all && prosody::takesConnections(port);
        if (all) return pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(50)); // a subprocess: waits for its ports
    }
    pid_t running = pid;
    prosody::stop(running, guardSeconds);
    return 0;
}

} // namespace ejabberd
