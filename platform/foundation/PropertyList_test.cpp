#include "platform/foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <random>

#include "tests/support/TempSandbox.h"

using namespace platform;

namespace {

// A binary property list by hand: objects (already encoded), one-byte offsets and the
// trailer, with the given reference size.
Data binaryPlist(const std::vector<Data>& objects, std::uint8_t refSize, std::uint8_t offsetSize)
{
    Data out = dataFromString("bplist00");
    std::vector<std::uint64_t> offsets;
    for (const Data& o : objects) {
        offsets.push_back(out.size());
        out.insert(out.end(), o.begin(), o.end());
    }
    const std::uint64_t table = out.size();
    for (std::uint64_t off : offsets)
        for (int i = offsetSize - 1; i >= 0; --i)
            out.push_back(static_cast<std::uint8_t>(off >> (8 * i)));
    Data trailer(32, 0);
    trailer[6] = offsetSize;
    trailer[7] = refSize;
    auto put = [&](int at, std::uint64_t v) {
        for (int i = 0; i < 8; ++i)
            trailer[at + i] = static_cast<std::uint8_t>(v >> (8 * (7 - i)));
    };
    put(8, objects.size());
    put(16, 0);
    put(24, table);
    out.insert(out.end(), trailer.begin(), trailer.end());
    return out;
}

// Arrays nested depth deep, each holding the next.
Data nestedArrays(std::uint32_t depth)
{
    std::vector<Data> objects;
    for (std::uint32_t i = 0; i < depth; ++i) {
        const std::uint32_t next = i + 1;
        objects.push_back({0xA1, std::uint8_t(next >> 24), std::uint8_t(next >> 16), std::uint8_t(next >> 8),
            std::uint8_t(next)});
    }
    objects.push_back({0xA0});
    return binaryPlist(objects, 4, 4);
}

// Arrays that each hold the next one twice: tiny on disk, 2^depth nodes unfolded.
Data sharedArrays(std::uint8_t depth)
{
    std::vector<Data> objects;
    for (std::uint8_t i = 0; i < depth; ++i)
        objects.push_back({0xA2, std::uint8_t(i + 1), std::uint8_t(i + 1)});
    objects.push_back({0xA0});
    return binaryPlist(objects, 1, 1);
}

Value sampleTree()
{
    auto inner = makeDictionary({{"z", Value(1)}, {"a", Value(2)}, {"m", Value(3)}});
    auto list = makeArray({Value("一"), Value(inner), makeArray({}), makeDictionary({})});
    return Value(makeDictionary({
        {"title", Value("奎拉 · 优惠 ✓ 😀")}, {"list", Value(list)}, {"yes", Value(true)},
        {"no", Value(false)}, {"zero", Value(0)}, {"negative", Value(-1)},
        {"min", Value(std::numeric_limits<long long>::min())},
        {"max", Value(std::numeric_limits<long long>::max())}, {"big", Value(65536 * 65536LL)},
        {"half", Value(0.5)}, {"huge", Value(-1.5e300)}, {"empty", Value("")},
        {"bytes", Value(Data {0, 1, 2, 0xFF, 0x80})}, {"noBytes", Value(Data {})},
        {"launch", Value(Date {1767225600})}, // 2026-01-01
        {"old", Value(Date {631152000})}, // 1990-01-01, before the 2001 epoch
    }));
}

class PropertyListFormat : public ::testing::TestWithParam<bool> { };

TEST_P(PropertyListFormat, RoundTripsEveryKindAndKeepsKeyOrder)
{
    const bool binary = GetParam();
    Value tree = sampleTree();
    auto data = propertyListData(tree, binary);
    ASSERT_TRUE(data);
    EXPECT_EQ(
        binary, data->size() >= 8 && stringFromData(Data(data->begin(), data->begin() + 8)) == "bplist00");

    Value back = propertyListFromData(*data);
    ASSERT_TRUE(back.isDictionary());
    EXPECT_EQ(back, tree);
    EXPECT_EQ(back.dictionary()->allKeys(), tree.dictionary()->allKeys());
    EXPECT_EQ(back["list"][1].dictionary()->allKeys(), (std::vector<std::string> {"z", "a", "m"}));
    // Kinds survive, not only values: a boolean is not read back as 1, nor 0.5 as a text.
    EXPECT_TRUE(back["yes"].isBool());
    EXPECT_TRUE(back["zero"].isInteger());
    EXPECT_TRUE(back["half"].isDouble());
    EXPECT_TRUE(back["launch"].isDate());
    EXPECT_TRUE(back["bytes"].isData());
    EXPECT_EQ(*back["title"].string(), "奎拉 · 优惠 ✓ 😀");
}

TEST_P(PropertyListFormat, TopLevelScalarsAndUIDs)
{
    for (const Value& v : {Value("单独"), Value(42), Value(true), Value(2.25), propertyListUID(7)}) {
        auto data = propertyListData(v, GetParam());
        ASSERT_TRUE(data) << v.description();
        EXPECT_EQ(propertyListFromData(*data), v) << v.description();
    }
    EXPECT_EQ(
        propertyListUIDValue(propertyListFromData(*propertyListData(propertyListUID(7), GetParam()))), 7u);
}

// The binary writer stores equal values once and refers to them again: a list may then
// hold more references than the file has objects.
TEST_P(PropertyListFormat, ListsOfEqualValuesReadBack)
{
    for (const Value& item : {Value("abc"), Value("中文"), Value(3)}) {
        auto list = makeArray();
        for (int i = 0; i < 40; ++i)
            list->addObject(item);
        const Value root(makeDictionary({{"same", Value(list)}, {"again", Value(list)}}));
        auto data = propertyListData(root, GetParam());
        ASSERT_TRUE(data);
        EXPECT_EQ(propertyListFromData(*data), root) << item.description();
    }
}

INSTANTIATE_TEST_SUITE_P(BinaryAndXml, PropertyListFormat, ::testing::Bool(),
    [](const auto& info) { return info.param ? "Binary" : "Xml"; });

TEST(PropertyList, FractionalDatesSurviveBinary)
{
    for (double t : {1767225600.25, 978307198.5, 631152000.75}) {
        Value back = propertyListFromData(*propertyListData(Value(Date {t})));
        ASSERT_TRUE(back.isDate());
        EXPECT_NEAR(back.date()->timeIntervalSince1970, t, 1e-6);
    }
}

TEST(PropertyList, ReadsHandWrittenXml)
{
    const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
	<key>name</key><string>Kesto &amp; 奎拉</string>
	<key>count</key><integer>-12</integer>
	<key>ratio</key><real>1.5</real>
	<key>on</key><true/>
	<key>when</key><date>2001-01-01T00:00:00Z</date>
	<key>blob</key><data>AAEC</data>
	<key>none</key><array/>
</dict>
</plist>)";
    Value v = propertyListFromData(dataFromString(xml));
    ASSERT_TRUE(v.isDictionary());
    EXPECT_EQ(v["name"], Value("Kesto & 奎拉"));
    EXPECT_EQ(v["count"], Value(-12));
    EXPECT_EQ(v["ratio"], Value(1.5));
    EXPECT_EQ(v["on"], Value(true));
    EXPECT_EQ(v["when"], Value(Date {978307200}));
    EXPECT_EQ(v["blob"], Value(Data {0, 1, 2}));
    EXPECT_TRUE(v["none"].isArray());
    EXPECT_EQ(v.dictionary()->allKeys(),
        (std::vector<std::string> {"name", "count", "ratio", "on", "when", "blob", "none"}));
}

TEST(PropertyList, MalformedInputReadsAsNil)
{
    const Data valid = *propertyListData(sampleTree());
    std::mt19937 rng(20260101);
    Data noise(4096);
    for (auto& b : noise)
        b = static_cast<std::uint8_t>(rng());
    Data noisyBinary = dataFromString("bplist00");
    noisyBinary.insert(noisyBinary.end(), noise.begin(), noise.end());
    std::string deepXml = "<plist><array>";
    for (int i = 0; i < 100000; ++i)
        deepXml += "<array>";

    struct Case {
        const char* name;
        Data bytes;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"random bytes", noise},
        {"header alone", dataFromString("bplist00")},
        {"header and noise", noisyBinary},
        {"truncated binary", Data(valid.begin(), valid.begin() + valid.size() / 2)},
        {"binary without its trailer", Data(valid.begin(), valid.end() - 32)},
        {"plain text", dataFromString("hello, world")},
        {"unclosed xml", dataFromString("<plist><dict><key>a</key><string>b")},
        {"xml of another kind", dataFromString("<html><body>hi</body></html>")},
        {"deep xml", dataFromString(deepXml)},
        {"array holding itself", binaryPlist({{0xA1, 0x00}}, 1, 1)},
        {"reference out of range", binaryPlist({{0xA1, 0x05}}, 1, 1)},
        {"deep binary", nestedArrays(100000)},
        {"arrays sharing arrays", sharedArrays(60)},
        // Texts that are not UTF-8 could not be written back.
        {"text not UTF-8", binaryPlist({{0x54, 0xCC, 't', 'o', 'p'}}, 1, 1)},
        {"key not UTF-8", binaryPlist({{0xD1, 0x01, 0x02}, {0x52, 0xCC, 'k'}, {0x08}}, 1, 1)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(propertyListFromData(c.bytes).isNil()) << c.name;

    // Every cut of a valid file, and every single corrupted byte, reads without a crash.
    for (std::size_t n = 0; n < valid.size(); ++n)
        propertyListFromData(Data(valid.begin(), valid.begin() + n));
    for (std::size_t i = 0; i < valid.size(); ++i) {
        Data bent = valid;
        bent[i] ^= static_cast<std::uint8_t>(1 + rng() % 255);
        propertyListFromData(bent);
    }
}

TEST(PropertyList, ModerateNestingIsFine)
{
    EXPECT_EQ(propertyListFromData(sharedArrays(4))[0][1][0][1].count(), 0u);
    Value v = propertyListFromData(nestedArrays(100));
    ASSERT_TRUE(v.isArray());
    int depth = 0;
    for (Value at = v; at.isArray() && at.count() == 1; at = at[0])
        ++depth;
    EXPECT_EQ(depth, 100);
}

TEST(PropertyList, ValuesAPropertyListCannotHoldAreRefused)
{
    EXPECT_FALSE(propertyListData(Value()));
    EXPECT_FALSE(propertyListData(Value::null()));
    EXPECT_FALSE(propertyListData(Value(makeArray({Value(1), Value::null()}))));
    EXPECT_FALSE(propertyListData(Value(makeDictionary({{"k", Value::null()}})), false));
}

TEST(PropertyList, FilesAreWrittenAtomically)
{
    TempSandbox sandbox;
    const std::string path = sandbox.file("settings.plist");
    EXPECT_TRUE(propertyListFromFile(path).isNil());

    ASSERT_TRUE(writePropertyListToFile(sampleTree(), path));
    ASSERT_TRUE(writePropertyListToFile(Value(makeDictionary({{"v", Value(2)}})), path, false));
    EXPECT_EQ(propertyListFromFile(path), Value(makeDictionary({{"v", Value(2)}})));
    // Nothing but the target is left behind.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(sandbox.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string> {"settings.plist"});

    EXPECT_FALSE(writePropertyListToFile(Value(1), sandbox.file("missing/folder/x.plist")));
    EXPECT_FALSE(writePropertyListToFile(Value::null(), path));
    EXPECT_EQ(propertyListFromFile(path)["v"], Value(2));
}

} // namespace
