/*
 * Exercises the preferences store end to end against a temporary sandbox: what is written, what a
 * fresh read of the file gives back, and what happens to odd input. Each test creates a
 * TempSandbox before it touches standard(), so the store works on that sandbox's file. Calling
 * resetStandard() between writing and reading drops what is in memory, which makes the later
 * expectations speak about the file and not about a cached dictionary.
 */
#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "tests/support/TempSandbox.h"

using namespace platform;

namespace {

TEST(UserDefaults, PersistAcrossAReload)
{
    TempSandbox sandbox;
    UserDefaults& defaults = UserDefaults::standard();
    defaults.setObject(Value("北京"), "city");
    defaults.setBool(true, "firstLaunchDone");
    defaults.setInteger(-42, "count");
    defaults.setDouble(3.5, "ratio");
    defaults.setObject(Value(makeDictionary({{"ids", Value(makeArray({Value(1), Value(2)}))}})), "history");
    defaults.setObject(Value(Data {1, 2}), "token");
    defaults.setObject(Value(Date {1767225600}), "lastOpen");
    ASSERT_TRUE(defaults.synchronize());

    // Reads the file directly, past the class, to show that the text is really on disk under the
    // expected name.
    const std::string path = defaults.filePath();
    EXPECT_EQ(path, sandbox.path() + "/Library/Preferences/com.kesto.iphone.plist");
    Value onDisk = propertyListFromFile(path);
    EXPECT_EQ(onDisk["city"], Value("北京"));

    // Without this the reads below would be answered from memory. The old reference is not used
    // again after the reset.
    UserDefaults::resetStandard();
    UserDefaults& again = UserDefaults::standard();
    EXPECT_EQ(again.stringForKey("city"), "北京");
    EXPECT_TRUE(again.boolForKey("firstLaunchDone"));
    EXPECT_EQ(again.integerForKey("count"), -42);
    EXPECT_EQ(again.doubleForKey("ratio"), 3.5);
    EXPECT_EQ(again.dictionaryForKey("history")["ids"][1], Value(2));
    EXPECT_EQ(again.dataForKey("token"), (Data {1, 2}));
    EXPECT_EQ(again.objectForKey("lastOpen"), Value(Date {1767225600}));
    // Seven keys were set above, so a count of 7 also shows that no extra key slipped in.
    EXPECT_EQ(again.dictionaryRepresentation().count(), 7u);
}

TEST(UserDefaults, RemovingAndReadingTheWrongKind)
{
    TempSandbox sandbox;
    UserDefaults& defaults = UserDefaults::standard();
    defaults.setObject(Value("YES"), "flagText");
    // Text is read as a number up to the first character that does not fit: "12abc" gives 12.
    defaults.setObject(Value("12abc"), "numberText");
    defaults.setInteger(7, "seven");
    defaults.setObject(Value(makeArray({Value(1)})), "list");

    EXPECT_TRUE(defaults.boolForKey("flagText"));
    EXPECT_EQ(defaults.integerForKey("numberText"), 12);
    EXPECT_EQ(defaults.stringForKey("seven"), "7");
    // A list has no text form here, unlike the number 7, which reads as "7".
    EXPECT_EQ(defaults.stringForKey("list"), std::nullopt);
    EXPECT_FALSE(defaults.boolForKey("list"));
    EXPECT_TRUE(defaults.arrayForKey("seven").isNil());
    EXPECT_TRUE(defaults.objectForKey("missing").isNil());

    // Setting nil and removing the key are two ways to the same result; both are checked after a
    // reload, so the removal must have reached the file.
    defaults.setObject(Value(), "seven");
    defaults.removeObjectForKey("list");
    // Values a property list cannot hold are not stored.
    defaults.setObject(Value::null(), "null");
    UserDefaults::resetStandard();
    EXPECT_TRUE(UserDefaults::standard().objectForKey("seven").isNil());
    EXPECT_TRUE(UserDefaults::standard().objectForKey("list").isNil());
    EXPECT_TRUE(UserDefaults::standard().objectForKey("null").isNil());
    EXPECT_EQ(UserDefaults::standard().stringForKey("flagText"), "YES");
}

TEST(UserDefaults, StoredValuesAreCopies)
{
    TempSandbox sandbox;
    UserDefaults& defaults = UserDefaults::standard();
    auto list = makeArray({Value(1)});
    defaults.setObject(Value(list), "list");
    // Changes the caller's array after it was stored, then below the array that was handed back.
    // If either were shared with the store, the last read would show 2 or 3 beside the 1.
    list->addObject(Value(2));
    Value read = defaults.objectForKey("list");
    read.array()->addObject(Value(3));
    EXPECT_EQ(defaults.objectForKey("list"), Value(makeArray({Value(1)})));
}

TEST(UserDefaults, RegisteredDefaultsAreFallbacksOnly)
{
    TempSandbox sandbox;
    UserDefaults& defaults = UserDefaults::standard();
    // Both keys get a fallback, but only pageSize is set afterwards: 50 wins over 20, while sound
    // reads as true and stays absent from the file.
    defaults.registerDefaults(Value(makeDictionary({{"pageSize", Value(20)}, {"sound", Value(true)}})));
    defaults.setInteger(50, "pageSize");
    EXPECT_EQ(defaults.integerForKey("pageSize"), 50);
    EXPECT_TRUE(defaults.boolForKey("sound"));
    EXPECT_TRUE(propertyListFromFile(defaults.filePath())["sound"].isNil());
}

TEST(UserDefaults, ABrokenFileIsSetAsideNotOverwritten)
{
    TempSandbox sandbox;
    // Built by hand so that the broken file is in place before standard() is asked for anything.
    const std::string path = Sandbox::preferencesPath() + "/com.kesto.iphone.plist";
    // Two kinds of damage: a property list header with nonsense after it, and a file of no bytes.
    for (const std::string& broken : {std::string("bplist00 broken"), std::string()}) {
        UserDefaults::resetStandard();
        ASSERT_TRUE(writeDataAtomicallyToFile(dataFromString(broken), path));
        // The defaults start afresh, and the next write goes to a new file.
        EXPECT_TRUE(UserDefaults::standard().objectForKey("anything").isNil());
        UserDefaults::standard().setBool(true, "recovered");
        UserDefaults::resetStandard();
        EXPECT_TRUE(UserDefaults::standard().boolForKey("recovered"));
    }
    // Each broken file is kept as it was, the earlier one not replaced by the later.
    const auto text = [](const std::string& file) -> std::optional<std::string> {
        // A missing file gives nullopt and an empty one gives "", so the second expectation below
        // cannot pass merely because the file is absent.
        std::ifstream in(file, std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(text(path + ".damaged"), "bplist00 broken");
    EXPECT_EQ(text(path + ".damaged-2"), "");
}

TEST(UserDefaults, TestsDoNotShareDefaults)
{
    {
        // The inner block ends the first sandbox before the second begins. There is no
        // resetStandard() here, so changing sandboxes must be enough to hide the earlier key.
        TempSandbox first;
        UserDefaults::standard().setObject(Value("leak?"), "probe");
    }
    TempSandbox second;
    EXPECT_TRUE(UserDefaults::standard().objectForKey("probe").isNil());
}

} // namespace
