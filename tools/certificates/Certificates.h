#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// A throw-away certificate authority and the certificates it issues, made with the openssl
// command into a folder of their own (P-256 keys, unencrypted). For servers of this machine
// that a client should trust only through that authority's file: the tests' loopback
// servers and the run command's chat server.
namespace certificates {

struct Pair {
    std::string certificate; // PEM file
    std::string key; // PEM file
};

struct Request {
    std::string name; // the files' name: folder/name.pem and folder/name.key
    std::string subject; // "/CN=..."
    std::string extensions; // one extension line, "subjectAltName=DNS:localhost"
};

struct Set {
    Pair authority;
    std::map<std::string, Pair> issued; // by request name
};

// A new authority (folder/ca.pem, folder/ca.key) named caSubject and one certificate of it
// per request, each valid for days days; nullopt when the openssl command failed.
std::optional<Set> make(
    const std::string& folder, const std::string& caSubject, const std::vector<Request>& requests, int days = 2);

// Runs the openssl command with args (no shell), its output discarded; true when it ended
// with status 0.
bool openssl(const std::vector<std::string>& args);

} // namespace certificates
