#pragma once

#include <sys/types.h>

#include <cstdint>
#include <initializer_list>
#include <string>

// Runs Debian's ejabberd as a child process for the chat's tests: the Erlang runtime
// started directly (no control script), not distributed (no node name, so no epmd and no
// distribution port), with a throw-away configuration, database and log in a folder of its
// own, its listeners on 127.0.0.1 only. The caller writes the hosts and listeners.
namespace ejabberd {

// Whether the package is installed (its application folder and the Erlang runtime); the
// reason when it is not.
bool isInstalled(std::string* why = nullptr);
// A YAML string.
std::string quoted(const std::string& text);
std::string configPath(const std::string& folder);
// Writes config to folder/ejabberd.yml, starts ejabberd on it (its output in
// folder/ejabberd.out, its log in folder/ejabberd.log, its database in folder/database)
// and waits until every one of ports takes connections, at most guardSeconds. The process
// id, or 0 when it ended or never came up.
pid_t start(const std::string& folder, const std::string& config, std::initializer_list<std::uint16_t> ports,
    double guardSeconds, bool ownSession = true);

} // namespace ejabberd
