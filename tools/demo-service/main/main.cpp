// The demo service on its own: `kesto-demo-service [--port N] [--data DIR] [--log-all] [--sale]`.
// Serves until interrupted; every host of the host table is a path prefix on it, so a
// client started with `KESTO_HOSTS` pointing each host at http://127.0.0.1:N/<key> uses it.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/demo-service/DemoService.h"

namespace {

volatile std::sig_atomic_t stopping = 0;

void onSignal(int)
{
    stopping = 1;
}

int usage()
{
    std::fprintf(stderr, "usage: kesto-demo-service [--port N] [--data DIR] [--log-all] [--sale]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    DemoService::Options options;
    options.dataFolder = KESTO_DEMO_DATA_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            char* end = nullptr;
            const long port = std::strtol(argv[++i], &end, 10);
            if (!end || *end || port < 1 || port > 65535) {
                std::fprintf(stderr, "kesto-demo-service: --port needs a number from 1 to 65535\n");
                return 2;
            }
            options.port = static_cast<int>(port);
        } else if (arg == "--data" && i + 1 < argc) {
            options.dataFolder = argv[++i];
        } else if (arg == "--log-all") {
            options.logAll = true;
        } else if (arg == "--sale") {
            options.settings.push_back("sale");
        } else {
            return usage();
        }
    }
    DemoService service(options);
    if (!service.start()) {
        std::fprintf(stderr, "kesto-demo-service: %s\n", service.error().c_str());
        return 1;
    }
    std::printf("demo service on %s (data %s)\n", service.baseUrl().c_str(), options.dataFolder.c_str());
    std::fflush(stdout);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    while (!stopping)
        pause();
    service.stop();
    return 0;
}
