// Walks of tools/client/scripts against a hostile demo service (KESTO_DEMO_FAULTS): a share
// of its replies truncated, of the wrong types, null, missing fields, out of range, not
// UTF-8, empty, 5xx, huge, deeply nested or corrupt pictures, chosen by the seed. The walk's
// own checks may fail under the faults; the client must still end in order (its exit, not
// a signal or a sanitizer's report) within the bound, and leave a sandbox whose stores
// nobody has to set aside: a later start on it, with the service sound, reaches the home.
// Built in the sanitized tree only, where a memory fault or undefined behaviour ends the
// client with a report.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/Await.h"
#include "tests/support/KestoTest.h"

namespace {

namespace fs = std::filesystem;

struct HostileWalk {
    const char* name; // tools/client/scripts/NAME.script
    const char* faults; // KESTO_DEMO_FAULTS
};

std::string quoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct Ended {
    int status = -1;
    std::string output;
};

// Runs the client to its end, or until the hang guard kills it.
Ended run(const std::string& arguments, const std::string& environment, double bound)
{
    const std::string program = (fs::read_symlink("/proc/self/exe").parent_path() / "kesto-client").string();
    const std::string command = "env -u KESTO_HOSTS -u KESTO_PAY_RESULT -u KESTO_DEMO_FAULTS TZ=Asia/Shanghai "
        + environment + " timeout -k 10 " + std::to_string(static_cast<int>(bound)) + " " + quoted(program) + " "
        + arguments + " 2>&1";
    Ended ended;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return ended;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        ended.output.append(buffer, n);
    ended.status = pclose(pipe);
    return ended;
}

// What the client's own checks of damaged stores set aside.
std::vector<std::string> setAside(const fs::path& home)
{
    std::vector<std::string> found;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(home, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.find(".corrupt-") != std::string::npos || name.ends_with(".damaged"))
            found.push_back(fs::relative(it->path(), home).string());
    }
    return found;
}

bool sanitizerSpoke(const std::string& output)
{
    for (const char* mark : {"AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer", "runtime error:"})
        if (output.find(mark) != std::string::npos) return true;
    return false;
}

class HostileClientWalk : public KestoTest, public testing::WithParamInterface<HostileWalk> { };

TEST_P(HostileClientWalk, EndsInOrderAndLosesNothing)
{
    const char* source = std::getenv("KESTO_SOURCE_DIR");
    ASSERT_TRUE(source && *source) << "KESTO_SOURCE_DIR names the checkout";
    const HostileWalk& walk = GetParam();
    const fs::path script = fs::path(source) / "tools" / "client" / "scripts" / (std::string(walk.name) + ".script");
    ASSERT_TRUE(fs::exists(script)) << script;
    const fs::path home = fs::path(sandbox.path()) / "home";
    fs::create_directories(home);
    const std::string sandboxed = "KESTO_HOME=" + quoted(home.string());
    // A sanitized walk takes a minute or two; a client that waits without end meets the guard.
    const double bound = hangGuard(400);

    const Ended walked = run("--headless --virtual-clock --out " + quoted(sandbox.path() + "/out") + " --script "
            + quoted(script.string()),
        sandboxed + " KESTO_DEMO_FAULTS=" + walk.faults, bound);
    ASSERT_TRUE(WIFEXITED(walked.status)) << "ended by a signal or the guard: " << walked.output;
    const int code = WEXITSTATUS(walked.status);
    EXPECT_FALSE(sanitizerSpoke(walked.output)) << walked.output;
    // 0: the walk went to its end; 1: one of its checks did not hold, and says which.
    EXPECT_TRUE(code == 0 || (code == 1 && walked.output.find(script.string() + ":") != std::string::npos))
        << "exit " << code << ": " << walked.output;
    EXPECT_EQ(setAside(home), std::vector<std::string> {}) << walked.output;

    // What the walk kept reads back: a start on the same sandbox, the service sound, opens
    // every store at its start and sets none aside.
    const std::string settle = sandbox.path() + "/settle.script";
    std::FILE* file = std::fopen(settle.c_str(), "w");
    ASSERT_TRUE(file);
    std::fputs("wait 2\n", file);
    std::fclose(file);
    const Ended restarted = run(
        "--headless --virtual-clock --out " + quoted(sandbox.path() + "/again") + " --script " + quoted(settle),
        sandboxed, bound);
    ASSERT_TRUE(WIFEXITED(restarted.status)) << restarted.output;
    EXPECT_EQ(WEXITSTATUS(restarted.status), 0) << restarted.output;
    EXPECT_FALSE(sanitizerSpoke(restarted.output)) << restarted.output;
    EXPECT_EQ(setAside(home), std::vector<std::string> {}) << restarted.output;
}

// A few roads, each under its own seed: logins, favourites, wishes and points read from
// mangled replies; the account page, and a top-up paid through the wallet stand-in to its
// records (seeds under which the road gets that far).
const HostileWalk walks[] = {
    {"favourite", "1:0.3"},
    {"wish-typed", "2:0.3"},
    {"checkin", "3:0.3"},
    {"login-logout", "4:0.3"},
    {"personal-header", "5:0.3"},
    {"top-up-contact", "5:0.3"},
};

INSTANTIATE_TEST_SUITE_P(Faults, HostileClientWalk, testing::ValuesIn(walks), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        name += *c == '-' ? '_' : *c;
    return name;
});

} // namespace
