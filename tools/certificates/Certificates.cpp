/*
 * Creates a certificate authority and the certificates it signs by running the openssl program
 * once per step. make first writes a self-signed authority, then for each request a key with a
 * signing request, and has the authority sign it. The first failing step ends the work with
 * nullopt and leaves the files written so far.
 */
#include "tools/certificates/Certificates.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

extern char** environ;

namespace certificates {

namespace {

// openssl req with a new P-256 key, unencrypted, then args.
bool requestWithNewKey(std::vector<std::string> args)
{
    std::vector<std::string> all = {"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
    all.insert(all.end(), args.begin(), args.end());
    return openssl(all);
}

} // namespace

bool openssl(const std::vector<std::string>& args)
{
    static char program[] = "openssl";
    std::vector<char*> argv {program};
    for (const auto& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    // With standard input at /dev/null, a read there meets end of file instead of waiting on the
    // terminal.
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, program, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    // A signal can interrupt the wait, which is then repeated.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::optional<Set> make(
    const std::string& folder, const std::string& caSubject, const std::vector<Request>& requests, int days)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string validity = std::to_string(days);
    Set out;
    out.authority = {folder + "/ca.pem", folder + "/ca.key"};
    if (!requestWithNewKey({"-x509", "-keyout", out.authority.key, "-out", out.authority.certificate, "-days",
            validity, "-subj", caSubject}))
        return std::nullopt;
    for (const auto& request : requests) {
        const std::string base = folder + "/" + request.name;
        Pair pair {base + ".pem", base + ".key"};
        // The temporary stream is closed at the end of this statement, so the extension line is on
        // file before openssl reads it. For the name "server" the files are server.ext, .key, .csr
        // and .pem; the name "ca" would overwrite the authority's own.
        std::ofstream(base + ".ext") << request.extensions << "\n";
        if (!requestWithNewKey({"-keyout", pair.key, "-out", base + ".csr", "-subj", request.subject})
            || !openssl({"x509", "-req", "-in", base + ".csr", "-CA", out.authority.certificate, "-CAkey",
                out.authority.key, "-CAcreateserial", "-days", validity, "-out", pair.certificate, "-extfile",
                base + ".ext"})
            || !fs::exists(pair.certificate))
            return std::nullopt;
        out.issued.emplace(request.name, std::move(pair));
    }
    return out;
}

} // namespace certificates
