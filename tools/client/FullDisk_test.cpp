// The client started on a disk with no room left (a file-size limit of 0 stands for it, so
// no file of the process can grow): it starts, writes nothing and leaves nothing
// half-written in its sandbox, and tells the person once, in an alert answered as a person
// answers it, and works on under it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/Await.h"
#include "tests/support/KestoTest.h"

namespace {

namespace fs = std::filesystem;

std::string quoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

class FullDiskStart : public KestoTest { };

TEST_F(FullDiskStart, StartsWritesNothingAndTellsThePersonOnce)
{
    const fs::path home = fs::path(sandbox.path()) / "home";
    const fs::path out = fs::path(sandbox.path()) / "out";
    fs::create_directories(home);
    fs::create_directories(out);
    // The run command's own pictures and record go nowhere: only the client meets the full disk.
    for (const char* name : {"home.png", "introduction.png", "tab-1.png", "tab-2.png", "tab-3.png", "tab-4.png",
             "tab-5.png", "demo-requests.log"})
        fs::create_symlink("/dev/null", out / name);
    const fs::path script = fs::path(sandbox.path()) / "full.script";
    std::ofstream(script) << "expect 存储空间不足\n"
                             "expect 部分内容未能保存\n"
                             "key Return\n"
                             "expect-none 存储空间不足\n"
                             "tab 5\n"
                             "expect 未登录\n"
                             "tab 1\n"
                             "expect-none 存储空间不足\n";
    const std::string program = (fs::read_symlink("/proc/self/exe").parent_path() / "kesto-client").string();
    const int bound = static_cast<int>(hangGuard(300));
    // The limit and the ignored signal pass to the client through exec.
    const std::string command = "ulimit -f 0; trap '' XFSZ; exec env -u KESTO_HOSTS -u KESTO_PAY_RESULT -u "
                                "KESTO_DEMO_FAULTS TZ=Asia/Shanghai KESTO_HOME="
        + quoted(home.string()) + " timeout -k 10 " + std::to_string(bound) + " " + quoted(program)
        + " --headless --virtual-clock --out " + quoted(out.string()) + " --script " + quoted(script.string())
        + " 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;

    // Nothing was written, and nothing is left beside a store: no partial copy, no
    // temporary file, nothing set aside as damaged.
    std::vector<std::string> written, leftOver;
    for (const auto& entry : fs::recursive_directory_iterator(home)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        const std::string where = fs::relative(entry.path(), home).string();
        if (entry.file_size() > 0) written.push_back(where);
        for (const char* mark : {".partial", ".tmp", ".copy-", ".corrupt-", ".damaged"})
            if (name.find(mark) != std::string::npos) leftOver.push_back(where);
    }
    EXPECT_EQ(written, std::vector<std::string> {}) << output;
    EXPECT_EQ(leftOver, std::vector<std::string> {}) << output;
}

} // namespace
