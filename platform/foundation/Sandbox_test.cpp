/*
 * Checks where the sandbox folders lie, their permissions, and how the root changes. Each test
 * works under a TempSandbox, whose path serves as the root.
 */
#include "platform/foundation/Sandbox.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "tests/support/TempSandbox.h"

using namespace platform;

namespace {

TEST(Sandbox, FoldersAreMadeOnDemandForTheOwnerOnly)
{
    TempSandbox sandbox;
    EXPECT_EQ(Sandbox::root(), sandbox.path());
    struct Case {
        std::string (*folder)();
        const char* relative;
    };
    // Library has to come before its sub-folders: making Library/Caches first would create Library
    // as a parent, and the check that it does not exist yet would fail.
    const std::vector<Case> cases = {
        {&Sandbox::documentsPath, "Documents"},
        {&Sandbox::libraryPath, "Library"},
        {&Sandbox::cachesPath, "Library/Caches"},
        {&Sandbox::applicationSupportPath, "Library/Application Support"},
        {&Sandbox::preferencesPath, "Library/Preferences"},
        {&Sandbox::tmpPath, "tmp"},
    };
    for (const Case& c : cases) {
        const std::string expected = sandbox.file(c.relative);
        EXPECT_FALSE(std::filesystem::exists(expected)) << c.relative;
        EXPECT_EQ(c.folder(), expected);
        struct stat st { };
        ASSERT_EQ(::stat(expected.c_str(), &st), 0) << c.relative;
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u) << c.relative;
    }
}

TEST(Sandbox, RootCanMoveAndComeBack)
{
    TempSandbox outer;
    {
        TempSandbox inner;
        EXPECT_EQ(Sandbox::root(), inner.path());
        EXPECT_EQ(Sandbox::documentsPath(), inner.file("Documents"));
    }
    // The end of the inner scope has put the outer root back.
    EXPECT_EQ(Sandbox::root(), outer.path());

    // Two missing levels and a trailing slash: the levels are created, the slash is dropped.
    Sandbox::setRoot(outer.file("nested/deeper/"));
    EXPECT_EQ(Sandbox::cachesPath(), outer.file("nested/deeper/Library/Caches"));
    EXPECT_TRUE(std::filesystem::is_directory(outer.file("nested/deeper/Library/Caches")));
}

TEST(Sandbox, DefaultRootComesFromTheEnvironment)
{
    TempSandbox sandbox;
    const std::string home = sandbox.file("home");
    ::setenv("KESTO_HOME", home.c_str(), 1);
    // Only clears the root. The environment is read by the next root() call, so KESTO_HOME must
    // stay set until after it.
    Sandbox::setRoot("");
    EXPECT_EQ(Sandbox::root(), home);
    ::unsetenv("KESTO_HOME");
}

} // namespace
