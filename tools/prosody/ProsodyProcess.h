#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

// Runs Debian's prosody as a child process for the chat's tests and the demo: on a free
// port of 127.0.0.1, with a throw-away configuration in a folder of its own, every
// listener but the clients' off. The caller writes the virtual hosts.
namespace prosody {

// A port of 127.0.0.1 no one listens on now.
std::uint16_t freePort();
bool takesConnections(std::uint16_t port);
// A Lua string literal.
std::string quoted(const std::string& text);
// A virtual host's line with its certificate and key files.
std::string ssl(const std::string& certificate, const std::string& key);
// The settings every server of ours shares: in the foreground, allowed to run as root,
// state, log and the clients' port in folder and port, no server-to-server, no HTTP.
std::string baseConfig(const std::string& folder, std::uint16_t port);
// Writes config to folder/prosody.cfg.lua, starts prosody on it (its output in
// folder/prosody.out) and waits until port takes connections, at most guardSeconds.
// The process id, or 0 when it ended or never came up. With ownSession the server outlives
// the caller (a fixture's setup program); without, it ends with the caller's terminal.
pid_t start(const std::string& folder, const std::string& config, std::uint16_t port, double guardSeconds,
    bool ownSession = true);
// SIGTERM, then a wait of at most guardSeconds, then SIGKILL. pid becomes 0.
void stop(pid_t& pid, double guardSeconds);
bool isRunning(pid_t pid, std::uint16_t port);
// prosodyctl register, on the configuration of start; its output in folder/prosodyctl.out.
bool registerUser(const std::string& folder, const std::string& user, const std::string& host,
    const std::string& password);
std::string configPath(const std::string& folder);

} // namespace prosody
