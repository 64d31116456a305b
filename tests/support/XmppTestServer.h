#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A real XMPP server for the chat's tests, in a throw-away folder: client connections on a
// free port of 127.0.0.1 only, hashed passwords, encryption required, certificates of the
// loopback test CA (TestCertificates). Two servers:
//   prosody   no other listener. Hosts:
//     localhost, other.localhost  the plain set-up
//     kick.localhost              a second login with a bound resource is refused (kick_new)
//     plain.localhost             SCRAM switched off: PLAIN only
//     wrong.localhost             a certificate issued for another name
//     notls.test                  no certificate, encryption not required
//   ejabberd  the Erlang runtime not distributed (no epmd, no distribution port); beside
//     the clients' port an HTTP port on 127.0.0.1 whose API takes the registrations only.
//     Hosts: localhost, plain.localhost and wrong.localhost as above.
//
// One server of each serves a whole test run: the CTest fixtures "xmpp_server" (prosody) and
// "ejabberd_server" start them before the first test that needs them and stop them after the
// last (ctest runs each case in a process of its own). Each case registers users of its own
// (uniqueUser), so parallel cases never meet.
struct XmppTestServer {
    enum class Kind { Prosody, Ejabberd };

    Kind kind = Kind::Prosody;
    std::string folder;
    std::string configPath;
    std::string caFile;
    std::string logPath;
    std::uint16_t port = 0;
    std::uint16_t httpPort = 0; // ejabberd's registration API
    pid_t pid = 0;

    static const char* name(Kind kind) { return kind == Kind::Prosody ? "prosody" : "ejabberd"; }
    const char* name() const { return name(kind); }

    // Starts a server in folder and waits until its ports take connections. nullopt with
    // *error set when the server is missing or does not come up.
    static std::optional<XmppTestServer> start(
        const std::string& folder, std::string* error = nullptr, Kind kind = Kind::Prosody);
    // The run's server the fixture left in the build folder; nullopt when it is not running.
    static std::optional<XmppTestServer> shared(Kind kind = Kind::Prosody);
    static std::string sharedFolder(Kind kind = Kind::Prosody);
    // Why the run has no server of that kind where its fixture found none installed (outside
    // CI only; under CI the fixture fails instead); nullopt otherwise.
    static std::optional<std::string> unavailable(Kind kind);

    // SIGTERM, then a wait for the process to end.
    void stop();
    // Stopped (the server tells its clients it shuts down) and started again on the same
    // ports, configuration and state; false with *error set when it does not come back.
    bool restart(std::string* error = nullptr);
    bool isRunning() const;
    // Registers (or re-registers) a user: prosodyctl, or ejabberd's registration API.
    bool registerUser(const std::string& user, const std::string& host, const std::string& password) const;
    // The server's log so far.
    std::string log() const;
    // Whether the log tells that jid (user@host) signed in; ejabberd's also names the
    // mechanism, which must then be `mechanism` when one is given.
    bool loggedSignIn(const std::string& jid, const std::string& mechanism = {}) const;
    // Writes and reads the state the fixture leaves for the tests.
    bool save() const;
    static std::optional<XmppTestServer> load(const std::string& folder);
};

// A user name no other case of the run uses.
std::string uniqueXmppUser(std::string_view prefix = "u");
