// The walks of tools/client/scripts: each a person's road through the client, tapped where
// its controls are drawn, run by the client program headless against the demo service from
// an empty sandbox. A walk's checks (expect, expect-none, expect-request) end the run with
// the failed line when the screen or the service does not answer as it should.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/KestoTest.h"

namespace {

namespace fs = std::filesystem;

struct Walk {
    const char* name; // tools/client/scripts/NAME.script
    const char* options; // more of the run command's options
    bool fixedClock = true; // --virtual-clock: the clock stands at 2026-01-01 10:00
};

std::string quoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

class ClientWalk : public KestoTest, public testing::WithParamInterface<Walk> { };

TEST_P(ClientWalk, GoesToItsEnd)
{
    const char* source = std::getenv("KESTO_SOURCE_DIR");
    ASSERT_TRUE(source && *source) << "KESTO_SOURCE_DIR names the checkout";
    const Walk& walk = GetParam();
    const fs::path script = fs::path(source) / "tools" / "client" / "scripts" / (std::string(walk.name) + ".script");
    ASSERT_TRUE(fs::exists(script)) << script;
    const std::string program = (fs::read_symlink("/proc/self/exe").parent_path() / "kesto-client").string();
    // The clock and the zone fixed, the sandbox new: the same walk every run, however
    // loaded the machine (each step waits for the demo's answers, each check for what it
    // expects).
    const std::string command = "env -u KESTO_HOSTS -u KESTO_PAY_RESULT TZ=Asia/Shanghai " + quoted(program)
        + " --headless --fresh" + (walk.fixedClock ? " --virtual-clock" : "") + " --out " + quoted(sandbox.path() + "/out") + " --script "
        + quoted(script.string()) + " " + walk.options + " 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
}

const Walk walks[] = {
    {"login-logout", ""},
    {"login-refused", ""},
    {"escape-alert", ""},
    {"favourite", ""},
    {"checkin", ""},
    {"clear-cache", ""},
    {"push-alert", ""},
    // Its server and agent are the run's own (prosody).
    {"chat", "--open CustomerServie"},
    {"pay-unpaid-order", ""},
    {"zero-yuan-exchange", ""},
    {"points-cash-checkout", ""},
    {"top-up-contact", ""},
    {"lottery-share", ""},
    {"fitting-room-save", ""},
    {"wish-typed", ""},
    {"region-picker", ""},
    {"campus-identity", ""},
    {"points-mall-tabs", ""},
    {"egg-drag", ""},
    {"personal-header", ""},
};

INSTANTIATE_TEST_SUITE_P(Scripts, ClientWalk, testing::ValuesIn(walks), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        name += *c == '-' ? '_' : *c;
    return name;
});

} // namespace
