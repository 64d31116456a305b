/*
 * Starts, probes and stops a prosody server through plain process and socket calls. A caller picks
 * a port, builds the text from the base settings plus its own host lines, and passes both to
 * start, which writes the file, forks and polls until the port answers. User registration runs a
 * second program against that same file, so it must follow start for the folder. No state is kept
 * here between calls: the folder, port and process id that the caller holds tie the steps
 * together.
 */
#include "tools/prosody/ProsodyProcess.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace prosody {

namespace {

sockaddr_in loopback(std::uint16_t port)
{
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

// Runs program with args, its standard output and error appended to outFile; returns the
// child's id (0 when fork fails). Everything the child touches is made before the fork.
pid_t spawn(const std::string& outFile, const char* program, const std::vector<std::string>& args, bool ownSession)
{
    // These pointers borrow from program and args, which therefore have to stay alive until execvp
    // has run in the child.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program));
    for (const auto& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    // execvp finds the end of the argument list by this null entry.
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return 0;
    if (pid > 0) return pid;
    // A session of its own detaches the child from the caller's terminal, so a hangup or Ctrl-C
    // there does not reach it.
    if (ownSession) ::setsid();
    // Append mode lets both streams share one file without overwriting each other. Failures leave
    // through _exit, which skips exit handlers and does not flush stdio buffers copied from the
    // parent.
    if (std::freopen(outFile.c_str(), "a", stdout) == nullptr || std::freopen(outFile.c_str(), "a", stderr) == nullptr)
        ::_exit(126);
    ::execvp(program, argv.data());
    ::_exit(127);
}

} // namespace

std::uint16_t freePort()
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    std::uint16_t port = 0;
    // Binding to port 0 makes the kernel choose an unused port, and getsockname reads the choice
    // back. If either call fails the result stays 0. Nothing reserves the port once the socket is
    // closed.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

bool takesConnections(std::uint16_t port)
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(port);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (const char ch : text) {
        // The backslash itself is escaped too, so a"b\c comes out as "a\"b\\c".
        if (ch == '"' || ch == '\\') out += '\\';
        out += ch;
    }
    return out + "\"";
}

std::string ssl(const std::string& certificate, const std::string& key)
{
    return "  ssl = { certificate = " + quoted(certificate) + "; key = " + quoted(key) + " }\n";
}

std::string configPath(const std::string& folder)
{
    return folder + "/prosody.cfg.lua";
}

std::string baseConfig(const std::string& folder, std::uint16_t port)
{
    std::ostringstream out;
    // Staying in the foreground keeps the server under the process id that spawn returned, which
    // the waits and signals below rely on.
    out << "daemonize = false\n"
        << "run_as_root = true\n"
        << "data_path = " << quoted(folder + "/data") << "\n"
        << "certificates = " << quoted(folder + "/no-certificates") << "\n"
        << "log = { debug = " << quoted(folder + "/prosody.log") << " }\n"
        << "plugin_paths = {}\n"
        << "modules_enabled = { \"roster\"; \"saslauth\"; \"tls\"; \"disco\"; \"ping\"; \"offline\" }\n"
        << "modules_disabled = { \"s2s\" }\n"
        << "interfaces = { \"127.0.0.1\" }\n"
        << "c2s_interfaces = { \"127.0.0.1\" }\n"
        << "c2s_ports = { " << port << " }\n"
        << "s2s_ports = {}\n"
        << "s2s_interfaces = {}\n"
        << "http_ports = {}\n"
        << "https_ports = {}\n"
        << "c2s_direct_tls_ports = {}\n"
        << "legacy_ssl_ports = {}\n"
        << "http_interfaces = {}\n"
        << "https_interfaces = {}\n"
        << "authentication = \"internal_hashed\"\n"
        << "storage = \"internal\"\n";
    return out.str();
}

pid_t start(const std::string& folder, const std::string& config, std::uint16_t port, double guardSeconds,
    bool ownSession)
{
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before the child reads it.
    std::ofstream(configPath(folder)) << config;
    const pid_t pid = spawn(folder + "/prosody.out", "prosody", {"--config", configPath(folder)}, ownSession);
    if (pid == 0) return 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(guardSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) return 0; // it ended (the port was taken, or no prosody)
        if (takesConnections(port)) return pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(20)); // a subprocess: waits for its port
    }
    // stop sets its argument to 0, so it gets a copy. Its own wait can add up to another
    // guardSeconds to this call.
    pid_t running = pid;
    stop(running, guardSeconds);
    return 0;
}

void stop(pid_t& pid, double guardSeconds)
{
    // Zero or a negative id would make kill address whole process groups. This also makes a second
    // stop harmless, since the first leaves 0.
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(guardSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        // A server started by another process is not our child, so waitpid fails with ECHILD;
        // signal 0 then tests whether the id still exists.
        if (ended == pid || (ended < 0 && errno == ECHILD && ::kill(pid, 0) != 0)) {
            pid = 0;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20)); // a subprocess: waits for its end
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    pid = 0;
}

bool isRunning(pid_t pid, std::uint16_t port)
{
    // Signal 0 also succeeds for an ended child not yet reaped, so the port has to answer as well.
    return pid > 0 && ::kill(pid, 0) == 0 && takesConnections(port);
}

bool registerUser(
    const std::string& folder, const std::string& user, const std::string& host, const std::string& password)
{
    const pid_t child = spawn(folder + "/prosodyctl.out", "prosodyctl",
        {"--config", configPath(folder), "register", user, host, password}, false);
    if (child == 0) return false;
    int status = 0;
    ::waitpid(child, &status, 0);
    // Death by a signal counts as failure, as does exit code 127 from spawn when the program
    // cannot be run.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace prosody
