#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A real XMPP server (prosody) for the chat's tests, in a throw-away folder: client
// connections on a free port of 127.0.0.1 only, no other listener, hashed passwords,
// encryption required, certificates of the loopback test CA (TestCertificates). Hosts:
//   localhost, other.localhost  the plain set-up
//   kick.localhost              a second login with a bound resource is refused (kick_new)
//   plain.localhost             SCRAM switched off: PLAIN only
//   notls.test             no certificate, encryption not required
//
// One server serves a whole test run: the CTest fixture "xmpp_server" starts it before the
// first test that needs it and stops it after the last (ctest runs each case in a process of
// its own). Each case registers users of its own (uniqueUser), so parallel cases never meet.
struct XmppTestServer {
    std::string folder;
    std::string configPath;
    std::string caFile;
    std::string logPath;
    std::uint16_t port = 0;
    pid_t pid = 0;

    // Starts a server in folder and waits until its port takes connections. nullopt with
    // *error set when prosody is missing or does not come up.
    static std::optional<XmppTestServer> start(const std::string& folder, std::string* error = nullptr);
    // The run's server the fixture left in the build folder; nullopt when it is not running.
    static std::optional<XmppTestServer> shared();
    static std::string sharedFolder();

    // SIGTERM, then a wait for the process to end.
    void stop();
    // Stopped (the server tells its clients it shuts down) and started again on the same
    // port, configuration and state; false with *error set when it does not come back.
    bool restart(std::string* error = nullptr);
    bool isRunning() const;
    // Registers (or re-registers) a user with prosodyctl.
    bool registerUser(const std::string& user, const std::string& host, const std::string& password) const;
    // The server's log so far.
    std::string log() const;
    // Writes and reads the state the fixture leaves for the tests.
    bool save() const;
    static std::optional<XmppTestServer> load(const std::string& folder);
};

// A user name no other case of the run uses.
std::string uniqueXmppUser(std::string_view prefix = "u");
