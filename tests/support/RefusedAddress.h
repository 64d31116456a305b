#pragma once

#include <string>
#include <string_view>

// An address on the loopback interface whose connection is refused at once: port 2, below
// the ephemeral range the test servers are given, where nothing listens, and not one of the
// ports a web engine refuses to ask. (A stopped test server's port is no such address:
// another test running at the same time may be given it.)
inline std::string refusedAddress(std::string_view path)
{
    return "http://127.0.0.1:2" + std::string(path);
}
