/*
 * Exercises the keychain through its file store, with both the items file and the user's key
 * redirected into a temporary sandbox. The fixture sets environment variables before each test
 * body and puts them back afterwards, since the store and the key's place are chosen through the
 * environment. The tests work on two levels: they call get, set and remove, and they also read,
 * move or alter the file behind those calls to see that answers come from disk. Switching the
 * configuration folder in the middle of a test stands for a different user.
 */
#include "platform/device/Keychain.h"

#include <sys/stat.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/Crypto.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "tests/support/TempSandbox.h"

using namespace platform;

namespace {

// The file store, with the user's key in a configuration folder of the test's own.
class KeychainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Copied into strings before the overwrites below, because the pointer from getenv may not
        // outlast a setenv. A variable that is not set gets no entry, so TearDown leaves it absent
        // rather than empty.
        for (const char* name : {"KESTO_KEYCHAIN", "XDG_CONFIG_HOME"})
            if (const char* v = std::getenv(name)) saved.emplace_back(name, v);
        setenv("KESTO_KEYCHAIN", "file", 1);
        useConfig("config");
    }
    void TearDown() override
    {
        unsetenv("KESTO_KEYCHAIN");
        unsetenv("XDG_CONFIG_HOME");
        for (const auto& [name, value] : saved)
            setenv(name.c_str(), value.c_str(), 1);
    }
    // Takes a folder name relative to the sandbox. It may be called again within a test: the next
    // keychain call then looks for the key in the new folder.
    void useConfig(const std::string& folder) { setenv("XDG_CONFIG_HOME", sandbox.file(folder).c_str(), 1); }
    // A file that cannot be opened reads as an empty string, so a search for text in it finds
    // nothing.
    std::string fileBytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // As a member it exists before SetUp asks it for paths, and it outlives TearDown.
    TempSandbox sandbox;
    std::vector<std::pair<std::string, std::string>> saved;
};

// Gives the permission bits alone: the mask drops the file type, so a regular file's 0100600
// becomes 0600. A missing file gives 0, which matches none of the modes expected below.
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
    // An empty value still makes an item: get must answer with an empty string here, and with
    // nullopt only for a pair that was not set.
    ASSERT_TRUE(Keychain::set("other", "user", ""));
    EXPECT_EQ(Keychain::get("com.example.app", "user"), std::optional<std::string>("6D1A-uuid"));
    EXPECT_EQ(Keychain::get("com.example.app", "password"), std::optional<std::string>("秘密 pass"));
    EXPECT_EQ(Keychain::get("other", "user"), std::optional<std::string>(""));
    // Service and account match as a pair. "other" exists and so does a "password" account, but
    // not together.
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
    // The length 3 is given because a string built from the literal alone would end at the zero
    // byte and hold just "a". All three bytes have to come back.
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
    // The copy lies outside the store's folder. The item must vanish while the file is away and
    // return with the same bytes, with no set in between.
    std::filesystem::copy_file(file, copy);
    std::filesystem::remove(file);
    EXPECT_EQ(Keychain::get("svc", "acct"), std::nullopt);
    std::filesystem::rename(copy, file);
    EXPECT_EQ(Keychain::get("svc", "acct"), std::optional<std::string>("value"));
}

TEST_F(KeychainTest, AStoreThatCannotBeReadAnswersNothingAndIsNotOverwritten)
{
    // An ofstream creates no folders, so the store's folder has to exist once this call returns;
    // otherwise the text would not be there for the last check.
    const std::string file = Keychain::path();
    {
        // The inner block closes the stream, so the text is on disk before the keychain reads it.
        std::ofstream out(file, std::ios::binary);
        out << "not a property list";
    }
    EXPECT_EQ(Keychain::get("svc", "acct"), std::nullopt);
    EXPECT_FALSE(Keychain::set("svc", "acct", "value"));
    // Refused although no such item was ever set: an unreadable store cannot show that the item is
    // absent.
    EXPECT_FALSE(Keychain::remove("svc", "acct"));
    std::ifstream in(file, std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "not a property list");
}

TEST_F(KeychainTest, AStoreThatCannotBeWrittenFailsTheSet)
{
    // A file where the store's folder should be: nothing can be written under it.
    std::filesystem::create_directories(sandbox.file("Library"));
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the set.
    std::ofstream(sandbox.file("Library/Keychains")) << "in the way";
    EXPECT_FALSE(Keychain::set("svc", "acct", "value"));
    EXPECT_EQ(Keychain::get("svc", "acct"), std::nullopt);
    // No items file can exist beneath a plain file, so this counts as an empty store rather than
    // an unreadable one, and the item as already gone.
    EXPECT_TRUE(Keychain::remove("svc", "acct"));
}

TEST_F(KeychainTest, ACopiedSandboxRevealsNoSecret)
{
    const std::string password = "hunter2-秘密";
    ASSERT_TRUE(Keychain::set("com.example.app", "password", password));
    EXPECT_EQ(std::string(Keychain::store()), "sealed file");
    const std::string bytes = fileBytes(Keychain::path());
    // Looks for the plain text, for the base64 form in which a text property list holds data, and
    // for the ASCII part alone, which would still show if the other characters were escaped.
    for (const std::string& form : {password, base64Encode(std::string_view(password)), std::string("hunter2")})
        EXPECT_EQ(bytes.find(form), std::string::npos) << form;
    // The key lies in the user's configuration folder, owner only, outside the sandbox.
    const std::string key = sandbox.file("config/kesto/keychain.key");
    EXPECT_EQ(modeOf(key), 0600u);
    EXPECT_EQ(modeOf(sandbox.file("config/kesto")), 0700u);
    // Opens with the first key still in place, so the failures that follow come from what is
    // changed next.
    EXPECT_EQ(Keychain::get("com.example.app", "password"), password);

    // Another user's key (the sandbox copied elsewhere) opens nothing, and nothing in the file
    // moved to another item opens either.
    useConfig("elsewhere");
    EXPECT_EQ(Keychain::get("com.example.app", "password"), std::nullopt);
    // The right key again, so that the last check fails on the changed account alone.
    useConfig("config");
    Value items = propertyListFromFile(Keychain::path());
    ASSERT_EQ(items.count(), 1u);
    // Renames the account from "password" to "user" and leaves the sealed bytes as they are. The
    // seal is bound to the service and account it was made for, so it does not open under the new
    // name.
    items[std::size_t {0}].dictionary()->setObject("acct", Value("user"));
    ASSERT_TRUE(writePropertyListToFile(items, Keychain::path()));
    EXPECT_EQ(Keychain::get("com.example.app", "user"), std::nullopt);
}

TEST_F(KeychainTest, AnOlderClearFileIsReadOnceAndRewrittenSealed)
{
    // What earlier versions wrote: the value in the clear.
    const Value clear = Value::array({Value::dictionary({{"svce", Value("com.example.app")}, {"acct", Value("password")},
        {"v_Data", Value(dataFromString("old-clear-password"))}})});
    ASSERT_TRUE(writePropertyListToFile(clear, Keychain::path()));
    // Shows that the search can find the text in the raw file, which gives meaning to its absence
    // after the get.
    ASSERT_NE(fileBytes(Keychain::path()).find("old-clear-password"), std::string::npos);
    EXPECT_EQ(Keychain::get("com.example.app", "password"), std::optional<std::string>("old-clear-password"));
    EXPECT_EQ(fileBytes(Keychain::path()).find("old-clear-password"), std::string::npos);
    EXPECT_FALSE(propertyListFromFile(Keychain::path())[std::size_t {0}]["v_Data"]);
    // The clear value is gone by now, so this answer has to come from the sealed one.
    EXPECT_EQ(Keychain::get("com.example.app", "password"), std::optional<std::string>("old-clear-password"));
}

TEST_F(KeychainTest, WithoutAPlaceForTheKeyNothingIsKeptInTheClear)
{
    unsetenv("XDG_CONFIG_HOME");
    // The fixture does not save HOME, so the test keeps its own copy, taken before unsetenv can
    // invalidate the pointer.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    unsetenv("HOME");
    // With neither variable set there is no folder for the key. EXPECT carries on after a failure,
    // so HOME is restored below; an ASSERT would return first.
    EXPECT_FALSE(Keychain::set("svc", "acct", "value"));
    if (!home.empty()) setenv("HOME", home.c_str(), 1);
    EXPECT_EQ(fileBytes(Keychain::path()).find("value"), std::string::npos);
}
