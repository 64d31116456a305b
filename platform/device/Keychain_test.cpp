#include "platform/device/Keychain.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/foundation/Sandbox.h"
#include "tests/support/TempSandbox.h"

using namespace platform;

namespace {

class KeychainTest : public ::testing::Test {
protected:
    TempSandbox sandbox;
};

unsigned modeOf(const std::string& path)
{
    struct stat info { };
    if (::stat(path.c_str(), &info) != 0) return 0;
    return info.st_mode & 0777;
}

} // namespace

TEST_F(KeychainTest, ItemsAreKeptByServiceAndAccount)
{
    EXPECT_EQ(Keychain::get("com.example.app", "user"), std::nullopt);
    ASSERT_TRUE(Keychain::set("com.example.app", "user", "6D1A-uuid"));
    ASSERT_TRUE(Keychain::set("com.example.app", "password", "秘密 pass"));
    ASSERT_TRUE(Keychain::set("other", "user", ""));
    EXPECT_EQ(Keychain::get("com.example.app", "user"), std::optional<std::string>("6D1A-uuid"));
    EXPECT_EQ(Keychain::get("com.example.app", "password"), std::optional<std::string>("秘密 pass"));
    EXPECT_EQ(Keychain::get("other", "user"), std::optional<std::string>(""));
    EXPECT_EQ(Keychain::get("other", "password"), std::nullopt);

    // Replacing keeps one item; removing leaves the others.
    ASSERT_TRUE(Keychain::set("com.example.app", "user", "second"));
    EXPECT_EQ(Keychain::get("com.example.app", "user"), std::optional<std::string>("second"));
    EXPECT_TRUE(Keychain::remove("com.example.app", "user"));
    EXPECT_EQ(Keychain::get("com.example.app", "user"), std::nullopt);
    EXPECT_TRUE(Keychain::remove("com.example.app", "user")); // already gone
    EXPECT_EQ(Keychain::get("com.example.app", "password"), std::optional<std::string>("秘密 pass"));

    // The one-key form is the key as service with an empty account.
    ASSERT_TRUE(Keychain::set("token", std::string("a\0b", 3)));
    EXPECT_EQ(Keychain::get("token"), std::optional<std::string>(std::string("a\0b", 3)));
    EXPECT_EQ(Keychain::get("token", ""), Keychain::get("token"));
    EXPECT_TRUE(Keychain::remove("token"));
    EXPECT_EQ(Keychain::get("token"), std::nullopt);
}

TEST_F(KeychainTest, TheFileIsOwnerOnlyAndSurvivesAReopen)
{
    ASSERT_TRUE(Keychain::set("svc", "acct", "value"));
    const std::string file = Keychain::path();
    EXPECT_EQ(file, sandbox.file("Library/Keychains/items.plist"));
    EXPECT_EQ(modeOf(file), 0600u);
    // No temporary file is left beside it.
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(sandbox.file("Library/Keychains"))) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
    // Read back from the file alone: nothing is kept in memory.
    const std::string copy = sandbox.file("copy.plist");
    std::filesystem::copy_file(file, copy);
    std::filesystem::remove(file);
    EXPECT_EQ(Keychain::get("svc", "acct"), std::nullopt);
    std::filesystem::rename(copy, file);
    EXPECT_EQ(Keychain::get("svc", "acct"), std::optional<std::string>("value"));
}

TEST_F(KeychainTest, AStoreThatCannotBeReadAnswersNothingAndIsNotOverwritten)
{
    const std::string file = Keychain::path();
    {
        std::ofstream out(file, std::ios::binary);
        out << "not a property list";
    }
    EXPECT_EQ(Keychain::get("svc", "acct"), std::nullopt);
    EXPECT_FALSE(Keychain::set("svc", "acct", "value"));
    EXPECT_FALSE(Keychain::remove("svc", "acct"));
    std::ifstream in(file, std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "not a property list");
}

TEST_F(KeychainTest, AStoreThatCannotBeWrittenFailsTheSet)
{
    // A file where the store's folder should be: nothing can be written under it.
    std::filesystem::create_directories(sandbox.file("Library"));
    std::ofstream(sandbox.file("Library/Keychains")) << "in the way";
    EXPECT_FALSE(Keychain::set("svc", "acct", "value"));
    EXPECT_EQ(Keychain::get("svc", "acct"), std::nullopt);
    EXPECT_TRUE(Keychain::remove("svc", "acct"));
}
