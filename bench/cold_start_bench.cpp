// Cold start: from process start to the first frame of the tab container with the home
// tab's deals, written headless by the run command's program against its embedded demo
// service, beside a bare program that starts, makes one loopback GET and writes one
// 375x667 PNG with Cairo. Both are whole processes, timed on the wall clock. The last
// benchmark prints the ratio.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/BareScene.h"
#include "tools/demo-service/DemoService.h"

namespace {

namespace fs = std::filesystem;

// The programs are built beside this one: build/bench and build/tools/client.
fs::path buildDir()
{
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path();
}

// Runs the program with the arguments and the environment additions; its exit status.
int run(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {})
{
    const pid_t child = fork();
    if (child == 0) {
        for (const auto& [name, value] : env)
            setenv(name.c_str(), value.c_str(), 1);
        if (!std::freopen("/dev/null", "w", stdout)) _exit(126);
        std::vector<char*> argv;
        for (const auto& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Folders {
    fs::path root;
    Folders()
    {
        std::string pattern = "/tmp/kesto-cold-start-XXXXXX";
        root = ::mkdtemp(pattern.data()) ? pattern : "/tmp/kesto-cold-start";
        fs::create_directories(root / "home");
        fs::create_directories(root / "out");
    }
    ~Folders() { fs::remove_all(root); }
};

Folders& folders()
{
    static Folders f;
    return f;
}

std::map<std::string, double> seconds;

std::vector<std::string> clientArgs()
{
    return {(buildDir() / "tools/client/kesto-client").string(), "--until-home", "--settle", "60", "--out",
        (folders().root / "out").string()};
}

void BM_ClientColdStart(benchmark::State& state)
{
    const std::map<std::string, std::string> env {{"KESTO_HOME", (folders().root / "home").string()}};
    // The first run of a sandbox shows the introduction; the measured starts are later ones.
    if (run(clientArgs(), env) != 0) {
        state.SkipWithError("the client did not reach its home tab");
        return;
    }
    int failures = 0;
    seconds["client"] = perRun(state, [&] { failures += run(clientArgs(), env) != 0; });
    if (failures) state.SkipWithError("a start did not reach the home tab");
}
BENCHMARK(BM_ClientColdStart)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_BareColdStart(benchmark::State& state)
{
    DemoService service(DemoService::Options {KESTO_DEMO_DATA_DIR, 0, nullptr, false});
    if (!service.start()) {
        state.SkipWithError("the demo service did not start");
        return;
    }
    const std::vector<std::string> args {(buildDir() / "bench/cold_start_bare").string(),
        service.baseUrl() + "/UrlBase/v4/deals?page=1&per_page=20", (folders().root / "out/bare.png").string()};
    int failures = 0;
    seconds["bare"] = perRun(state, [&] { failures += run(args) != 0; });
    if (failures) state.SkipWithError("the bare program failed");
}
BENCHMARK(BM_BareColdStart)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

void BM_ColdStartRatio(benchmark::State& state)
{
    reportRatio(state, "cold start", seconds["client"], seconds["bare"], 3);
}
BENCHMARK(BM_ColdStartRatio)->Iterations(1);

} // namespace
