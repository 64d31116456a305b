// Cold start: from process start to the first frame of the tab container with the home
// tab's deals, written headless by the run command's program against its embedded demo
// service, beside a bare program that starts, makes one loopback GET and draws the same
// picture with Cairo and Pango alone -- the fills, pictures and texts a run of the client
// recorded of its home (--scene), the pictures decoded from PNG files, at the screen's
// scale -- and writes it as one PNG. Both are whole processes, timed on the wall clock and
// by the CPU they used (user and system: the figure a busy machine changes least). The
// client's window's first frame is timed apart, from the moment its start line reports
// it. The last benchmark prints the ratios.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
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

double cpuSeconds(const rusage& usage)
{
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// One run of a program: its exit status, wall and CPU seconds, and when each step of its
// start line ("· first frame", ...) reached its output, in seconds from the fork.
struct Run {
    int status = -1;
    double wall = 0;
    double cpu = 0;
    std::map<std::string, double> steps;
};

// The steps of the client's start line that the benchmark times.
// "deals": the home's first page is in; "start windows": the start queue has shown its
// last window, so its time holds the windows' own timers (fixed by the start, reported
// apart); "home": the home tab's picture is written.
const std::vector<std::string> timedSteps {"first frame", "deals", "start windows", "home"};

// Runs the program with the arguments and the environment additions.
Run run(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {})
{
    using clock = std::chrono::steady_clock;
    Run result;
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return result;
    const auto start = clock::now();
    const pid_t child = fork();
    if (child == 0) {
        for (const auto& [name, value] : env)
            setenv(name.c_str(), value.c_str(), 1);
        if (::dup2(out[1], STDOUT_FILENO) < 0) _exit(126);
        std::vector<char*> argv;
        for (const auto& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    ::close(out[1]);
    std::string text;
    char buffer[4096];
    int status = 0;
    rusage usage {};
    bool ended = child <= 0;
    // Read until the pipe closes, or the program has ended (a process it left behind may
    // still hold the pipe open).
    for (;;) {
        pollfd ready {out[0], POLLIN, 0};
        const int polled = ::poll(&ready, 1, ended ? 0 : 100);
        if (polled > 0) {
            const ssize_t got = ::read(out[0], buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            text.append(buffer, std::size_t(got));
            const double now = std::chrono::duration<double>(clock::now() - start).count();
            for (const auto& step : timedSteps)
                if (!result.steps.count(step) && text.find("\u00b7 " + step) != std::string::npos)
                    result.steps[step] = now;
            continue;
        }
        if (polled < 0 && errno == EINTR) continue;
        if (ended || polled < 0) break;
        if (::wait4(child, &status, WNOHANG, &usage) == child) {
            ended = true;
            result.wall = std::chrono::duration<double>(clock::now() - start).count();
        }
    }
    ::close(out[0]);
    if (!ended && child > 0 && ::wait4(child, &status, 0, &usage) == child) {
        ended = true;
        result.wall = std::chrono::duration<double>(clock::now() - start).count();
    }
    if (ended && child > 0) {
        result.cpu = cpuSeconds(usage);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return result;
}

struct Folders {
    fs::path root;
    Folders()
    {
        root = makeScratchFolder("kesto-cold-start");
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

// Mean seconds of one run of each side: wall, CPU and (the client's) first frame.
std::map<std::string, double> seconds;

// The runs' means and bests into the benchmark's counters and the figures.
void record(benchmark::State& state, const std::string& side, const std::vector<Run>& runs)
{
    if (runs.empty()) return;
    double wall = 0, cpu = 0, bestFirstFrame = 1e9;
    std::map<std::string, double> steps;
    for (const Run& r : runs) {
        wall += r.wall;
        cpu += r.cpu;
        for (const auto& [step, at] : r.steps)
            steps[step] += at;
        if (const auto found = r.steps.find("first frame"); found != r.steps.end())
            bestFirstFrame = std::min(bestFirstFrame, found->second);
    }
    const double n = double(runs.size());
    seconds[side + " cpu"] = cpu / n;
    state.counters["cpu_ms"] = cpu / n * 1e3;
    state.counters["wall_ms"] = wall / n * 1e3;
    for (const auto& [step, sum] : steps)
        seconds[side + " " + step] = sum / n;
    if (steps.count("first frame")) state.counters["first_frame_best_ms"] = bestFirstFrame * 1e3;
}

std::vector<std::string> clientArgs()
{
    return {(buildDir() / "tools/client/kesto-client").string(), "--until-home", "--settle", "60", "--out",
        (folders().root / "out").string()};
}

void BM_ClientColdStart(benchmark::State& state)
{
    const std::map<std::string, std::string> env {{"KESTO_HOME", (folders().root / "home").string()}};
    // The first run of a sandbox shows the introduction: the measured starts are later ones.
    if (run(clientArgs(), env).status != 0) {
        state.SkipWithError("the client did not reach its home tab");
        return;
    }
    int failures = 0;
    std::vector<Run> runs;
    seconds["client"] = perRun(state, [&] {
        runs.push_back(run(clientArgs(), env));
        failures += runs.back().status != 0 || !runs.back().steps.count("first frame")
            || !runs.back().steps.count("home");
    });
    record(state, "client", runs);
    // What the home's picture draws, for the bare side to draw the same.
    std::vector<std::string> sceneArgs = clientArgs();
    sceneArgs.insert(sceneArgs.end(), {"--scene", (folders().root / "scene").string()});
    if (run(sceneArgs, env).status != 0) failures += 1;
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
    if (!fs::exists(folders().root / "scene/scene.txt")) {
        state.SkipWithError("no scene of the client's home to draw");
        return;
    }
    const std::vector<std::string> args {(buildDir() / "bench/cold_start_bare").string(),
        service.baseUrl() + "/UrlBase/v4/deals?page=1&per_page=20", (folders().root / "scene").string(),
        (folders().root / "out/bare.png").string()};
    int failures = 0;
    std::vector<Run> runs;
    // The bare side's service runs in this process, the client's in its own: its CPU (this
    // process's, the waits aside) counts to the bare side.
    rusage before {}, after {};
    ::getrusage(RUSAGE_SELF, &before);
    seconds["bare"] = perRun(state, [&] {
        runs.push_back(run(args));
        failures += runs.back().status != 0;
    });
    ::getrusage(RUSAGE_SELF, &after);
    for (Run& r : runs)
        r.cpu += (cpuSeconds(after) - cpuSeconds(before)) / double(runs.size());
    record(state, "bare", runs);
    if (failures) state.SkipWithError("the bare program failed");
}
BENCHMARK(BM_BareColdStart)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

void BM_ColdStartRatio(benchmark::State& state)
{
    // The client's figure is its start to the home tab shown (its picture written), what the
    // bare side's whole run stands for; its exit (stores closed, the demo service stopped)
    // is in the second line.
    reportRatio(state, "cold start", seconds["client home"], seconds["bare"], 2.5);
    std::printf("cold start to the process's exit: client %.1f ms, ratio %.2f\n", seconds["client"] * 1e3,
        seconds["bare"] > 0 ? seconds["client"] / seconds["bare"] : 0);
    const double cpuRatio = seconds["bare cpu"] > 0 ? seconds["client cpu"] / seconds["bare cpu"] : 0;
    state.counters["cpu_ratio"] = cpuRatio;
    state.counters["first_frame_ms"] = seconds["client first frame"] * 1e3;
    std::printf("cold start CPU (user+sys): client %.1f ms, bare %.1f ms, ratio %.2f\n",
        seconds["client cpu"] * 1e3, seconds["bare cpu"] * 1e3, cpuRatio);
    std::printf(
        "cold start first frame: %.1f ms from the process start (target 150 ms); deals in at %.1f ms, "
        "start windows done at %.1f ms, home written at %.1f ms\n",
        seconds["client first frame"] * 1e3, seconds["client deals"] * 1e3,
        seconds["client start windows"] * 1e3, seconds["client home"] * 1e3);
    double load[3] {};
    if (::getloadavg(load, 3) == 3) std::printf("cold start load: %.2f %.2f %.2f\n", load[0], load[1], load[2]);
}
BENCHMARK(BM_ColdStartRatio)->Iterations(1);

} // namespace
