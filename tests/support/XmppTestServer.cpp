#include "tests/support/XmppTestServer.h"

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/LoopbackServer.h"

namespace {

namespace fs = std::filesystem;

// Guards only against a server that never comes up or never ends.
constexpr double StartGuardSeconds = 60;

std::uint16_t freePort()
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    std::uint16_t port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

bool takesConnections(std::uint16_t port)
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (const char ch : text) {
        if (ch == '"' || ch == '\\') out += '\\';
        out += ch;
    }
    return out + "\"";
}

std::string config(const std::string& folder, std::uint16_t port, const TestCertificates& certificates)
{
    auto ssl = [](const std::string& certificate, const std::string& key) {
        return "  ssl = { certificate = " + quoted(certificate) + "; key = " + quoted(key) + " }\n";
    };
    std::ostringstream out;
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
        << "c2s_require_encryption = true\n"
        << "authentication = \"internal_hashed\"\n"
        << "storage = \"internal\"\n"
        << "VirtualHost \"localhost\"\n"
        << ssl(certificates.serverCertificate, certificates.serverKey) << "VirtualHost \"other.localhost\"\n"
        << ssl(certificates.otherHostCertificate, certificates.otherHostKey)
        << "VirtualHost \"kick.localhost\"\n"
        << ssl(certificates.otherHostCertificate, certificates.otherHostKey)
        << "  conflict_resolve = \"kick_new\"\n"
        << "VirtualHost \"plain.localhost\"\n"
        << ssl(certificates.otherHostCertificate, certificates.otherHostKey)
        << "  disable_sasl_mechanisms = { \"SCRAM-SHA-1\"; \"SCRAM-SHA-1-PLUS\"; \"DIGEST-MD5\" }\n"
        << "VirtualHost \"notls.test\"\n"
        << "  c2s_require_encryption = false\n"
        << "  modules_disabled = { \"tls\" }\n";
    return out.str();
}

} // namespace

std::optional<XmppTestServer> XmppTestServer::start(const std::string& given, std::string* error)
{
    const std::string folder = fs::absolute(given).lexically_normal().string();
    auto fail = [&](const std::string& why) -> std::optional<XmppTestServer> {
        if (error) *error = why;
        return std::nullopt;
    };
    std::error_code ec;
    fs::create_directories(folder + "/data", ec);
    fs::create_directories(folder + "/no-certificates", ec);
    const auto certificates = TestCertificates::make(folder + "/certificates");
    if (!certificates) return fail("cannot make the test certificates (openssl)");
    for (int attempt = 0; attempt < 5; ++attempt) {
        XmppTestServer server;
        server.folder = folder;
        server.configPath = folder + "/prosody.cfg.lua";
        server.caFile = certificates->caCertificate;
        server.logPath = folder + "/prosody.log";
        server.port = freePort();
        std::ofstream(server.configPath) << config(folder, server.port, *certificates);
        const pid_t pid = ::fork();
        if (pid < 0) return fail(std::string("fork: ") + std::strerror(errno));
        if (pid == 0) {
            ::setsid(); // outlives the fixture's setup program
            const std::string out = folder + "/prosody.out";
            if (std::freopen(out.c_str(), "a", stdout) == nullptr
                || std::freopen(out.c_str(), "a", stderr) == nullptr)
                ::_exit(126);
            ::execlp(
                "prosody", "prosody", "--config", server.configPath.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        server.pid = pid;
        const auto deadline
            = std::chrono::steady_clock::now() + std::chrono::duration<double>(StartGuardSeconds);
        bool up = false;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid)
                break; // it ended (the port was taken, or no prosody)
            if (takesConnections(server.port)) {
                up = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20)); // a subprocess: waits for its port
        }
        if (up) return server;
        server.stop();
    }
    return fail("prosody did not start; see " + folder + "/prosody.out");
}

std::string XmppTestServer::sharedFolder()
{
    if (const char* folder = std::getenv("KESTO_XMPP_FIXTURE")) return folder;
    return std::string(KESTO_BUILD_DIR) + "/test-xmpp";
}

std::optional<XmppTestServer> XmppTestServer::shared()
{
    auto server = load(sharedFolder());
    if (!server || !server->isRunning()) return std::nullopt;
    return server;
}

bool XmppTestServer::save() const
{
    std::ofstream out(folder + "/server.state");
    out << port << "\n" << pid << "\n";
    return bool(out);
}

std::optional<XmppTestServer> XmppTestServer::load(const std::string& folder)
{
    std::ifstream in(folder + "/server.state");
    XmppTestServer server;
    if (!(in >> server.port >> server.pid)) return std::nullopt;
    server.folder = folder;
    server.configPath = folder + "/prosody.cfg.lua";
    server.caFile = folder + "/certificates/ca.pem";
    server.logPath = folder + "/prosody.log";
    return server;
}

bool XmppTestServer::isRunning() const
{
    return pid > 0 && ::kill(pid, 0) == 0 && takesConnections(port);
}

void XmppTestServer::stop()
{
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(StartGuardSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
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

bool XmppTestServer::registerUser(
    const std::string& user, const std::string& host, const std::string& password) const
{
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        const std::string out = folder + "/prosodyctl.out";
        if (std::freopen(out.c_str(), "a", stdout) == nullptr
            || std::freopen(out.c_str(), "a", stderr) == nullptr)
            ::_exit(126);
        ::execlp("prosodyctl", "prosodyctl", "--config", configPath.c_str(), "register", user.c_str(),
            host.c_str(), password.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string XmppTestServer::log() const
{
    std::ifstream in(logPath);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string uniqueXmppUser(std::string_view prefix)
{
    static std::atomic<int> counter {0};
    return std::string(prefix) + std::to_string(::getpid()) + "x" + std::to_string(++counter);
}
