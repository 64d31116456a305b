// The CTest fixtures of the run's XMPP servers: "start FOLDER [prosody|ejabberd]" starts one
// and leaves its state in FOLDER; "stop FOLDER" stops it. Where ejabberd is not installed the
// start says why and, outside CI, leaves the reason for the tests to skip on; under CI (the
// CI variable set) it fails.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/XmppTestServer.h"
#include "tools/prosody/EjabberdProcess.h"

int main(int argc, char** argv)
{
    const bool start = argc >= 3 && std::strcmp(argv[1], "start") == 0;
    const bool stop = argc == 3 && std::strcmp(argv[1], "stop") == 0;
    const std::string kindName = argc == 4 ? argv[3] : "prosody";
    if ((!start && !stop) || argc > 4 || (kindName != "prosody" && kindName != "ejabberd")) {
        std::fprintf(stderr, "usage: %s start FOLDER [prosody|ejabberd] | stop FOLDER\n", argv[0]);
        return 2;
    }
    const auto kind = kindName == "ejabberd" ? XmppTestServer::Kind::Ejabberd : XmppTestServer::Kind::Prosody;
    const std::string folder = argv[2];
    if (auto running = XmppTestServer::load(folder)) running->stop(); // left over from a run that broke off
    if (stop) {
        std::filesystem::remove(folder + "/server.state");
        return 0;
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::string missing;
    if (kind == XmppTestServer::Kind::Ejabberd && !ejabberd::isInstalled(&missing)) {
        const char* ci = std::getenv("CI");
        std::fprintf(stderr, "no ejabberd for the tests: %s (tools/install-deps.sh installs it)\n", missing.c_str());
        if (ci && *ci && std::strcmp(ci, "0") != 0 && std::strcmp(ci, "false") != 0) return 1;
        std::filesystem::create_directories(folder, ec);
        std::ofstream(folder + "/unavailable") << missing;
        return 0;
    }
    std::string error;
    auto server = XmppTestServer::start(folder, &error, kind);
    if (!server) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::ifstream out(folder + "/" + kindName + ".out");
        std::string line;
        while (std::getline(out, line))
            std::fprintf(stderr, "  %s\n", line.c_str());
        return 1;
    }
    server->save();
    std::printf("%s test server on 127.0.0.1:%u, log %s\n", server->name(), server->port, server->logPath.c_str());
    return 0;
}
