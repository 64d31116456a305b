#include "tests/support/XmppTestServer.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/LoopbackServer.h"
#include "tools/prosody/ProsodyProcess.h"

namespace {

namespace fs = std::filesystem;

// Guards only against a server that never comes up or never ends.
constexpr double StartGuardSeconds = 60;

std::string config(const std::string& folder, std::uint16_t port, const TestCertificates& certificates)
{
    using prosody::ssl;
    std::ostringstream out;
    out << prosody::baseConfig(folder, port) << "c2s_require_encryption = true\n"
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
        server.configPath = prosody::configPath(folder);
        server.caFile = certificates->caCertificate;
        server.logPath = folder + "/prosody.log";
        server.port = prosody::freePort();
        server.pid = prosody::start(folder, config(folder, server.port, *certificates), server.port, StartGuardSeconds);
        if (server.pid) return server;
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
    server.configPath = prosody::configPath(folder);
    server.caFile = folder + "/certificates/ca.pem";
    server.logPath = folder + "/prosody.log";
    return server;
}

bool XmppTestServer::isRunning() const
{
    return prosody::isRunning(pid, port);
}

void XmppTestServer::stop()
{
    prosody::stop(pid, StartGuardSeconds);
}

bool XmppTestServer::restart(std::string* error)
{
    stop();
    std::ifstream in(configPath);
    std::ostringstream config;
    config << in.rdbuf();
    pid = prosody::start(folder, config.str(), port, StartGuardSeconds);
    if (pid) return true;
    if (error) *error = "prosody did not start again; see " + folder + "/prosody.out";
    return false;
}

bool XmppTestServer::registerUser(
    const std::string& user, const std::string& host, const std::string& password) const
{
    return prosody::registerUser(folder, user, host, password);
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
