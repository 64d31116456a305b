// The CTest fixture of the run's XMPP server: "start FOLDER" starts it and leaves its
// state in FOLDER; "stop FOLDER" stops it.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/support/XmppTestServer.h"

int main(int argc, char** argv)
{
    if (argc != 3 || (std::strcmp(argv[1], "start") != 0 && std::strcmp(argv[1], "stop") != 0)) {
        std::fprintf(stderr, "usage: %s start|stop FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[2];
    if (auto running = XmppTestServer::load(folder)) running->stop(); // left over from a run that broke off
    if (std::strcmp(argv[1], "stop") == 0) {
        std::filesystem::remove(folder + "/server.state");
        return 0;
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::string error;
    auto server = XmppTestServer::start(folder, &error);
    if (!server) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    server->save();
    std::printf("XMPP test server on 127.0.0.1:%u, log %s\n", server->port, server->logPath.c_str());
    return 0;
}
