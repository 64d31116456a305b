/*
 * Runs a Prosody or ejabberd process for the tests and keeps what is needed to find it again.
 * start writes certificates, picks ports, builds the configuration text for the chosen kind and
 * hands it to launch, which restart uses too. save and load pass the port, pid, kind and HTTP port
 * between processes through server.state; the remaining paths are derived from the folder again,
 * so start and load must agree on the file names. shared accepts a loaded state only while that
 * server still answers. Registration and the sign-in check each have one branch per kind.
 */
#include "tests/support/XmppTestServer.h"

#include <unistd.h>

#include <httplib.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/LoopbackServer.h"
#include "tools/prosody/EjabberdProcess.h"
#include "tools/prosody/ProsodyProcess.h"

namespace {

namespace fs = std::filesystem;

// Guards only against a server that never comes up or never ends.
constexpr double StartGuardSeconds = 60;

// Order matters in this text: a setting before the first VirtualHost is global, and one after a
// VirtualHost line belongs to that host alone. That is how notls.test turns off the encryption the
// first line requires for the others.
std::string prosodyConfig(const std::string& folder, std::uint16_t port, const TestCertificates& certificates)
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
        << "VirtualHost \"wrong.localhost\"\n"
        << ssl(certificates.wrongHostCertificate, certificates.wrongHostKey)
        << "VirtualHost \"notls.test\"\n"
        << "  c2s_require_encryption = false\n"
        << "  modules_disabled = { \"tls\" }\n";
    return out.str();
}

// The text is YAML, so the spaces inside the strings carry the structure. The two commands allowed
// under api_permissions are the ones registerUser posts, and mod_admin_extra supplies
// change_password; removing either breaks registering or re-registering a user.
std::string ejabberdConfig(const std::string& folder, std::uint16_t port, std::uint16_t httpPort,
    const TestCertificates& certificates)
{
    using ejabberd::quoted;
    std::ostringstream out;
    // wrong.localhost has no certificate of its name: the server shows one of the others.
    out << "hosts:\n  - localhost\n  - plain.localhost\n  - wrong.localhost\n"
        << "loglevel: info\n"
        << "log_rotate_count: 0\n"
        << "certfiles:\n"
        << "  - " << quoted(certificates.serverCertificate) << "\n"
        << "  - " << quoted(certificates.serverKey) << "\n"
        << "  - " << quoted(certificates.otherHostCertificate) << "\n"
        << "  - " << quoted(certificates.otherHostKey) << "\n"
        << "ca_file: " << quoted(certificates.caCertificate) << "\n"
        << "listen:\n"
        << "  -\n    port: " << port << "\n    ip: \"127.0.0.1\"\n    module: ejabberd_c2s\n"
        << "    starttls_required: true\n    max_stanza_size: 262144\n"
        << "  -\n    port: " << httpPort << "\n    ip: \"127.0.0.1\"\n    module: ejabberd_http\n"
        << "    request_handlers:\n      /api: mod_http_api\n"
        << "s2s_access: none\n"
        << "acl:\n  loopback:\n    ip:\n      - 127.0.0.1/8\n"
        << "api_permissions:\n  \"registration from the tests\":\n    who:\n      ip: 127.0.0.1/8\n"
        << "    what:\n      - \"register\"\n      - \"change_password\"\n"
        << "auth_method: internal\n"
        << "auth_password_format: scram\n"
        << "auth_use_cache: false\n"
        << "host_config:\n  plain.localhost:\n    disable_sasl_mechanisms:\n"
        << "      - \"SCRAM-SHA-1\"\n      - \"SCRAM-SHA-1-PLUS\"\n      - \"SCRAM-SHA-256\"\n"
        << "      - \"SCRAM-SHA-256-PLUS\"\n      - \"SCRAM-SHA-512\"\n      - \"SCRAM-SHA-512-PLUS\"\n"
        << "modules:\n"
        << "  mod_roster: {}\n  mod_offline: {}\n  mod_ping: {}\n  mod_disco: {}\n"
        << "  mod_stream_mgmt: {}\n  mod_admin_extra: {}\n  mod_http_api: {}\n";
    (void)folder;
    return out.str();
}

// Gives 0 when the server did not come up, which both start and restart test for. ejabberd is
// started with both of its ports, Prosody with its single one.
pid_t launch(const XmppTestServer& server, const std::string& config)
{
    if (server.kind == XmppTestServer::Kind::Prosody)
        return prosody::start(server.folder, config, server.port, StartGuardSeconds);
    return ejabberd::start(server.folder, config, {server.port, server.httpPort}, StartGuardSeconds);
}

} // namespace

std::optional<XmppTestServer> XmppTestServer::start(const std::string& given, std::string* error, Kind kind)
{
    // Made absolute because the folder goes into the configuration and the stored paths, which
    // must not depend on a working directory: from /w, "a/../b" becomes "/w/b".
    const std::string folder = fs::absolute(given).lexically_normal().string();
    auto fail = [&](const std::string& why) -> std::optional<XmppTestServer> {
        if (error) *error = why;
        return std::nullopt;
    };
    std::string missing;
    if (kind == Kind::Ejabberd && !ejabberd::isInstalled(&missing)) return fail(missing);
    std::error_code ec;
    fs::create_directories(folder + "/data", ec);
    fs::create_directories(folder + "/no-certificates", ec);
    const auto certificates = TestCertificates::make(folder + "/certificates");
    if (!certificates) return fail("cannot make the test certificates (openssl)");
    // A port that was free when asked for can be taken before the server binds it, so each attempt
    // picks new ports and builds a new configuration. The certificates do not depend on the ports
    // and are made once.
    for (int attempt = 0; attempt < 5; ++attempt) {
        XmppTestServer server;
        server.kind = kind;
        server.folder = folder;
        server.caFile = certificates->caCertificate;
        server.port = prosody::freePort();
        std::string config;
        if (kind == Kind::Prosody) {
            server.configPath = prosody::configPath(folder);
            server.logPath = folder + "/prosody.log";
            config = prosodyConfig(folder, server.port, *certificates);
        } else {
            server.configPath = ejabberd::configPath(folder);
            server.logPath = folder + "/ejabberd.log";
            server.httpPort = prosody::freePort();
            // The two ports are asked for separately and may come out equal; such a pair uses up
            // one of the five attempts.
            if (server.httpPort == server.port) continue;
            config = ejabberdConfig(folder, server.port, server.httpPort, *certificates);
        }
        server.pid = launch(server, config);
        if (server.pid) return server;
    }
    return fail(std::string(name(kind)) + " did not start; see " + folder + "/" + name(kind) + ".out");
}

std::string XmppTestServer::sharedFolder(Kind kind)
{
    // The environment variable moves the Prosody folder only; ejabberd's stays in the build
    // folder.
    if (kind == Kind::Prosody)
        if (const char* folder = std::getenv("KESTO_XMPP_FIXTURE")) return folder;
    return std::string(KESTO_BUILD_DIR) + (kind == Kind::Prosody ? "/test-xmpp" : "/test-ejabberd");
}

std::optional<XmppTestServer> XmppTestServer::shared(Kind kind)
{
    auto server = load(sharedFolder(kind));
    // A state file can outlive its server, for instance after a run that broke off, so reading it
    // is not enough.
    if (!server || server->kind != kind || !server->isRunning()) return std::nullopt;
    return server;
}

std::optional<std::string> XmppTestServer::unavailable(Kind kind)
{
    // The file's presence is what counts: an empty one still gives a reason, the empty string, and
    // not nullopt.
    std::ifstream in(sharedFolder(kind) + "/unavailable");
    if (!in) return std::nullopt;
    std::ostringstream why;
    why << in.rdbuf();
    return why.str();
}

bool XmppTestServer::save() const
{
    std::ofstream out(folder + "/server.state");
    out << port << "\n" << pid << "\n" << name() << "\n" << httpPort << "\n";
    return bool(out);
}

std::optional<XmppTestServer> XmppTestServer::load(const std::string& folder)
{
    std::ifstream in(folder + "/server.state");
    XmppTestServer server;
    // Port and pid are required. The rest is read leniently, in the order save writes it: with no
    // kind or any word but "ejabberd" the server stays Prosody with httpPort 0.
    if (!(in >> server.port >> server.pid)) return std::nullopt;
    std::string kind;
    if (in >> kind && kind == "ejabberd") {
        server.kind = Kind::Ejabberd;
        in >> server.httpPort;
    }
    server.folder = folder;
    const bool isProsody = server.kind == Kind::Prosody;
    server.configPath = isProsody ? prosody::configPath(folder) : ejabberd::configPath(folder);
    server.caFile = folder + "/certificates/ca.pem";
    server.logPath = folder + (isProsody ? "/prosody.log" : "/ejabberd.log");
    return server;
}

bool XmppTestServer::isRunning() const
{
    // The process and client port check serves both kinds; ejabberd must also accept connections
    // on its HTTP port, or registerUser could not work.
    if (!prosody::isRunning(pid, port)) return false;
    return kind == Kind::Prosody || prosody::takesConnections(httpPort);
}

void XmppTestServer::stop()
{
    prosody::stop(pid, StartGuardSeconds);
}

bool XmppTestServer::restart(std::string* error)
{
    // The old process has to end first, since the new one binds the same ports. The configuration
    // is read back from configPath rather than rebuilt, which needs no certificate set and keeps
    // the ports it names.
    stop();
    std::ifstream in(configPath);
    std::ostringstream config;
    config << in.rdbuf();
    pid = launch(*this, config.str());
    if (pid) return true;
    if (error) *error = std::string(name()) + " did not start again; see " + folder + "/" + name() + ".out";
    return false;
}

bool XmppTestServer::registerUser(
    const std::string& user, const std::string& host, const std::string& password) const
{
    if (kind == Kind::Prosody) return prosody::registerUser(folder, user, host, password);
    httplib::Client api("127.0.0.1", httpPort);
    api.set_connection_timeout(StartGuardSeconds);
    api.set_read_timeout(StartGuardSeconds);
    auto json = [](const std::string& text) {
        std::string out = "\"";
        for (const char ch : text) {
            // A backslash goes before a quote or a backslash, so a"b is sent as "a\"b".
            if (ch == '"' || ch == '\\') out += '\\';
            out += ch;
        }
        return out + "\"";
    };
    const std::string who = "\"user\": " + json(user) + ", \"host\": " + json(host);
    if (auto reply = api.Post("/api/register", "{" + who + ", \"password\": " + json(password) + "}",
            "application/json");
        reply && reply->status == 200)
        return true;
    // Registering a name that exists does not answer 200, so the password is set instead and the
    // user ends up with the one given. A request that got no reply tests false, here as above.
    auto changed = api.Post("/api/change_password", "{" + who + ", \"newpass\": " + json(password) + "}",
        "application/json");
    return changed && changed->status == 200;
}

std::string XmppTestServer::log() const
{
    std::ifstream in(logPath);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool XmppTestServer::loggedSignIn(const std::string& jid, const std::string& mechanism) const
{
    const std::string text = log();
    if (kind == Kind::Prosody) return text.find("Authenticated as " + jid) != std::string::npos;
    // "Accepted c2s SCRAM-SHA-1 authentication for user@host by ..."
    std::size_t at = 0;
    // The space after the JID keeps "u1@localhost" from matching a longer host name that begins
    // the same way. Only the part of the line before the match is searched for the mechanism, with
    // spaces around it, so "SCRAM-SHA-1" does not match "SCRAM-SHA-1-PLUS".
    while ((at = text.find("authentication for " + jid + " ", at)) != std::string::npos) {
        const std::size_t line = text.rfind('\n', at);
        const std::string head = text.substr(line == std::string::npos ? 0 : line + 1, at - line);
        if (head.find("Accepted c2s") != std::string::npos
            && (mechanism.empty() || head.find(" " + mechanism + " ") != std::string::npos))
            return true;
        // Steps past this match; otherwise find would return the same position forever.
        ++at;
    }
    return false;
}

std::string uniqueXmppUser(std::string_view prefix)
{
    // The pid separates test processes and the counter the calls within one, giving for example
    // "u4242x1". Without the "x", pid 12 with count 3 and pid 1 with count 23 would both give
    // "u123".
    static std::atomic<int> counter {0};
    return std::string(prefix) + std::to_string(::getpid()) + "x" + std::to_string(++counter);
}
