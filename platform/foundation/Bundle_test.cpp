/*
 * Tests resource lookup against the source tree's resources folder and against temporary folders,
 * and the scaled image names by table. The main bundle is shared by the whole process, so the test
 * that points it elsewhere sets it back as its last step. The first test repeats values held in
 * the shipped property lists, so a change there has to be made here too.
 */
#include "platform/foundation/Bundle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/foundation/PropertyList.h"
#include "tests/support/TempSandbox.h"

using namespace platform;

namespace {

TEST(Bundle, MainBundleIsTheResourcesFolder)
{
    Bundle& bundle = Bundle::main();
    const char* overridden = std::getenv("KESTO_BUNDLE");
    // Follows the same rule as the default path: a variable that is set but empty counts as not
    // set.
    EXPECT_EQ(bundle.resourcePath(),
        overridden && *overridden ? std::string(overridden) : std::string(KESTO_SOURCE_DIR) + "/resources");
    EXPECT_EQ(bundle.objectForInfoDictionaryKey("CFBundleIdentifier"), Value("com.kesto.iphone"));
    EXPECT_EQ(bundle.objectForInfoDictionaryKey("CFBundleShortVersionString"), Value("3.6.4"));
    EXPECT_EQ(bundle.objectForInfoDictionaryKey("CFBundleVersion"), Value("3.6.4.1"));
    EXPECT_EQ(bundle.objectForInfoDictionaryKey("CFBundleDisplayName"), Value("奎拉"));
    EXPECT_EQ(bundle.objectForInfoDictionaryKey("CFBundleName"), Value("Kesto"));

    // Every URL type names its scheme field; the app's own comes first.
    Value types = bundle.objectForInfoDictionaryKey("CFBundleURLTypes");
    // Stops the test here, because the loop below dereferences the array.
    ASSERT_TRUE(types.isArray());
    std::vector<std::pair<std::string, std::string>> schemes;
    for (const Value& t : *types.array())
        schemes.emplace_back(t["CFBundleURLName"].stringValue(), t["CFBundleURLSchemes"][0].stringValue());
    // Compares the order as well as the pairs, which is what holds the app's own scheme in first
    // place.
    EXPECT_EQ(schemes,
        (std::vector<std::pair<std::string, std::string>> {
            {"quilla", "quilla"}, {"weixin", "wxkesto0000000000"}, {"alixpay", "alipaykesto"}}));

    auto config = bundle.pathForResource("ApplicationConfig", "plist");
    // The path is dereferenced on the next line, so a miss has to end the test.
    ASSERT_TRUE(config);
    Value settings = propertyListFromFile(*config);
    EXPECT_EQ(settings["platform"], Value("iPhone"));
    EXPECT_EQ(settings["product"], Value("kesto"));
    EXPECT_EQ(settings["partner"], Value("appstore"));
    EXPECT_EQ(settings["weixinAppID"], Value("wxkesto0000000000"));
    EXPECT_EQ(settings["alipayScheme"], Value("alipaykesto"));
    EXPECT_EQ(settings["weixinScheme"], Value("wxkesto0000000000"));
    // Both spellings join to the same file name and so share one cache entry; this call is
    // answered without going to the disk.
    EXPECT_EQ(bundle.pathForResource("ApplicationConfig.plist", ""), config);
    EXPECT_FALSE(bundle.pathForResource("NoSuchFile", "plist"));
}

TEST(Bundle, ATestCanPointTheMainBundleElsewhere)
{
    TempSandbox folder;
    std::filesystem::create_directories(folder.file("pictures"));
    std::ofstream(folder.file("pictures/icon.png")) << "png";
    ASSERT_TRUE(
        writePropertyListToFile(Value(makeDictionary({{"CFBundleIdentifier", Value("com.example.test")}})),
            folder.file("Info.plist"), false));

    // Drops what the main bundle remembered from earlier tests, so the identifier below is read
    // from the new Info.plist.
    Bundle::setMainBundlePath(folder.path());
    EXPECT_EQ(Bundle::main().bundleIdentifier(), "com.example.test");
    // Resources are found by name in sub-folders too.
    EXPECT_EQ(Bundle::main().pathForResource("icon", "png"), folder.file("pictures/icon.png"));
    // Refused for its two dots, whether or not such a file exists.
    EXPECT_FALSE(Bundle::main().pathForResource("../Info", "plist"));

    // Without this, later users of the main bundle in this process would still look in the
    // temporary folder.
    Bundle::setMainBundlePath(std::nullopt);
    EXPECT_EQ(Bundle::main().bundleIdentifier(), "com.kesto.iphone");
}

TEST(Bundle, AFolderWithoutInfoHasAnEmptyDictionary)
{
    // Nothing is written into the folder, so there is no Info.plist to read.
    TempSandbox folder;
    Bundle other(folder.path());
    EXPECT_TRUE(other.infoDictionary().isDictionary());
    EXPECT_EQ(other.infoDictionary().count(), 0u);
    EXPECT_FALSE(other.bundleIdentifier());
}

TEST(Bundle, ScaledImageNamesPutTheMarkerBeforeTheExtension)
{
    struct Case {
        const char* path;
        int scale;
        std::vector<std::string> names;
    };
    // The rows cover an extension, either preferred scale, no extension, a dot that belongs to a
    // folder, and two dots, where the last one decides. The final four expect nothing: two names
    // already marked, a path ending in a slash, and empty text.
    const std::vector<Case> cases = {
        {"/b/personal_remind_nodata_bg.png", 2, {"/b/personal_remind_nodata_bg@2x.png", "/b/personal_remind_nodata_bg@3x.png"}},
        {"/b/tip.png", 3, {"/b/tip@3x.png", "/b/tip@2x.png"}},
        {"icon", 2, {"icon@2x", "icon@3x"}},
        {"/a.b/file", 2, {"/a.b/file@2x", "/a.b/file@3x"}},
        {"x.tar.gz", 2, {"x.tar@2x.gz", "x.tar@3x.gz"}},
        {"/b/tip@2x.png", 2, {}},
        {"/b/tip@3x.png", 3, {}},
        {"/b/", 2, {}},
        {"", 2, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scaledImageNames(c.path, c.scale), c.names) << c.path;
}

} // namespace

