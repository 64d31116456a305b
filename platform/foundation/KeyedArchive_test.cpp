#include "platform/foundation/KeyedArchive.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/foundation/Crypto.h"
#include "platform/foundation/PropertyList.h"
#include "tests/support/TempSandbox.h"

using namespace platform;

namespace {

class TestRecord : public Object, public Coding {
public:
    std::optional<std::string> name;
    int count = 0;
    std::int64_t big = 0;
    double ratio = 0;
    bool flag = false;
    Value tags;
    Value extra;
    Value when;
    std::shared_ptr<TestRecord> child;

    static const char* codingClassName() { return "KTTestRecord"; }
    std::string className() const override { return codingClassName(); }
    std::vector<std::string> superclassNames() const override { return {"KTBaseRecord"}; }

    void encodeWithCoder(KeyedArchiver& coder) const override
    {
        coder.encodeString(name, "name");
        coder.encodeInt(count, "count");
        coder.encodeInt64(big, "big");
        coder.encodeDouble(ratio, "ratio");
        coder.encodeBool(flag, "flag");
        coder.encodeObject(tags, "tags");
        coder.encodeObject(extra, "extra");
        coder.encodeObject(when, "when");
        coder.encodeObject(Value(child), "child");
        coder.encodeInt(7, "$odd");
    }

    static std::shared_ptr<TestRecord> initWithCoder(KeyedUnarchiver& coder)
    {
        auto r = std::make_shared<TestRecord>();
        r->name = coder.decodeStringForKey("name");
        r->count = coder.decodeIntForKey("count");
        r->big = coder.decodeInt64ForKey("big");
        r->ratio = coder.decodeDoubleForKey("ratio");
        r->flag = coder.decodeBoolForKey("flag");
        r->tags = coder.decodeObjectForKey("tags");
        r->extra = coder.decodeObjectForKey("extra");
        r->when = coder.decodeObjectForKey("when");
        r->child = coder.decodeObjectOfClass<TestRecord>("child");
        return r;
    }
};

// Not Coding: cannot be archived.
class PlainObject : public Object { };

class KeyedArchive : public ::testing::Test {
protected:
    void SetUp() override { KeyedUnarchiver::registerCodingClass<TestRecord>(); }
};

std::shared_ptr<TestRecord> record(std::string name)
{
    auto r = std::make_shared<TestRecord>();
    r->name = std::move(name);
    return r;
}

Value objectsOf(const Data& archive)
{
    return propertyListFromData(archive)["$objects"];
}

std::size_t countInstancesOf(const Value& objects, std::string_view className)
{
    std::size_t n = 0;
    for (const Value& o : *objects.array())
        if (auto cls = propertyListUIDValue(o["$class"]))
            if (objects[static_cast<std::size_t>(*cls)]["$classname"] == Value(className)) ++n;
    return n;
}

// A record of every kind an archive holds, one instance of it reached twice.
std::shared_ptr<TestRecord> sampleRoot()
{
    auto shared = record("共享");
    shared->count = -3;
    auto root = record("根 record");
    root->count = 42;
    root->big = 1LL << 40;
    root->ratio = 0.25;
    root->flag = true;
    root->when = Value(Date {1767225600.5});
    root->child = shared;
    root->tags = Value(makeArray({Value("a"), Value(shared), Value(shared), Value(1.5), Value(false)}));
    root->extra
        = Value(makeDictionary({{"nested", Value(makeDictionary({{"k", Value(makeArray({Value(1)}))}}))},
            {"data", Value(Data {9, 8, 7})}, {"none", Value::null()}}));
    return root;
}

TEST_F(KeyedArchive, RecordsRoundTripWithSharedInstancesStoredOnce)
{
    auto root = sampleRoot();
    auto data = KeyedArchiver::archivedDataWithRootObject(Value(root));
    ASSERT_TRUE(data);
    EXPECT_EQ(countInstancesOf(objectsOf(*data), "KTTestRecord"), 2u);

    auto back = KeyedUnarchiver::unarchiveObjectWithData(*data).objectAs<TestRecord>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, "根 record");
    EXPECT_EQ(back->count, 42);
    EXPECT_EQ(back->big, 1LL << 40);
    EXPECT_EQ(back->ratio, 0.25);
    EXPECT_TRUE(back->flag);
    EXPECT_EQ(back->when, Value(Date {1767225600.5}));
    ASSERT_TRUE(back->child);
    EXPECT_EQ(back->child->name, "共享");
    EXPECT_EQ(back->child->count, -3);
    EXPECT_FALSE(back->child->child);
    EXPECT_TRUE(back->child->tags.isNil());
    ASSERT_EQ(back->tags.count(), 5u);
    // One instance in, one instance out.
    EXPECT_EQ(back->tags[1].object(), back->child);
    EXPECT_EQ(back->tags[2].object(), back->child);
    EXPECT_EQ(back->tags[3], Value(1.5));
    EXPECT_TRUE(back->tags[4].isBool());
    EXPECT_EQ(back->extra, root->extra);
    EXPECT_TRUE(back->extra["none"].isNull());
}

// A record that hands its coder lists made on the spot, as records holding typed lists
// do: each list is freed once encoded, and the next may get the same address.
class ListsRecord : public Object, public Coding {
public:
    static constexpr std::size_t count = 4;
    std::vector<std::vector<std::string>> lists = std::vector<std::vector<std::string>>(count);

    static const char* codingClassName() { return "KTListsRecord"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(KeyedArchiver& coder) const override
    {
        for (std::size_t i = 0; i < count; ++i) {
            auto array = makeArray();
            for (const std::string& item : lists[i])
                array->addObject(Value(makeDictionary({{"item", Value(item)}})));
            coder.encodeObject(Value(array), "list" + std::to_string(i));
        }
    }
    static std::shared_ptr<ListsRecord> initWithCoder(KeyedUnarchiver& coder)
    {
        auto r = std::make_shared<ListsRecord>();
        for (std::size_t i = 0; i < count; ++i)
            if (const Array* items = coder.decodeObjectForKey("list" + std::to_string(i)).array())
                for (const Value& item : *items)
                    r->lists[i].push_back(item["item"].optionalString().value_or("?"));
        return r;
    }
};

// Archives already on disk are read by every build, older ones too: the bytes of one
// record of every kind are pinned as the first builds wrote them.
TEST_F(KeyedArchive, TheSameRecordsGiveTheSameBytesAsEver)
{
    const std::string written = ""
        "YnBsaXN0MDDUAQMFCQIEBgpYJHZlcnNpb24SAAGGoFkkYXJjaGl2ZXJfEA9OU0tleWVkQXJjaGl2ZXJUJHRvcNEHCFRyb290"
        "gAFYJG9iamVjdHOvEBoLDCMkKywzNDsxPEBLTFFSVVZaW19jZGdpbFUkbnVsbNsNDxETFRcZGx0fIQ4QEhQWGBocHiAiVG5h"
        "bWWAAlVjb3VudBAqU2JpZxMAAAEAAAAAAFVyYXRpbyI+gAAAVGZsYWcJVHRhZ3OAA1VleHRyYYALVHdoZW6AGVVjaGlsZIAF"
        "VSQkb2RkEAdWJGNsYXNzgAdoaDkAIAByAGUAYwBvAHIAZNIlISYqWk5TLm9iamVjdHOlJx4eKCmABIAIgAmAClFh2w0PERMV"
        "FxkbHR8hLS4vMDEyMjIyICKABhP//////////RAAIgAAAAAIgABiUXFOq9I1NzY4WiRjbGFzc25hbWVcS1RUZXN0UmVjb3Jk"
        "WCRjbGFzc2VzozY5OlxLVEJhc2VSZWNvcmRYTlNPYmplY3QiP8AAANI1Nz0+Xk5TTXV0YWJsZUFycmF5oz0/OldOU0FycmF5"
        "00ElIUJGSldOUy5rZXlzo0NERYAMgBKAFaNHSEmADYAUgBeAEVZuZXN0ZWTTQSUhTU9KoU6ADqFQgA9Ra9IlIVMqoVSAEBAB"
        "0jU3V1hfEBNOU011dGFibGVEaWN0aW9uYXJ5o1dZOlxOU0RpY3Rpb25hcnlUZGF0YdI1N1xdXU5TTXV0YWJsZURhdGGjXF46"
        "Vk5TRGF0YdJgIWFiV05TLmRhdGFDCQgHgBNUbm9uZdI1N2VmVk5TTnVsbKJlOtEhaIAW0jU3amtWTlNEYXRlomo60m0hbm9X"
        "TlMudGltZSNBx4L4QEAAAIAYAAgAEQAaAB8AKQA7AEAAQwBIAEoAUwBwAHYAjQCSAJQAmgCcAKAAqQCvALQAuQC6AL8AwQDH"
        "AMkAzgDQANYA2ADeAOAA5wDpAPoA/wEKARABEgEUARYBGAEaATEBMwE8AT4BQwFEAUYBSwFQAVsBaAFxAXUBggGLAZABlQGk"
        "AagBsAG3Ab8BwwHFAccByQHNAc8B0QHTAdUB3AHjAeUB5wHpAesB7QHyAfQB9gH4Af0CEwIXAiQCKQIuAjwCQAJHAkwCVAJY"
        "AloCXwJkAmsCbgJxAnMCeAJ/AoIChwKPApgAAAAAAAACAQAAAAAAAABwAAAAAAAAAAAAAAAAAAACmg==";
    const auto data = KeyedArchiver::archivedDataWithRootObject(Value(sampleRoot()));
    ASSERT_TRUE(data);
    EXPECT_EQ(base64Encode(*data), written);
}

TEST_F(KeyedArchive, ContainersMadeWhileEncodingAreNotTakenForEarlierOnes)
{
    KeyedUnarchiver::registerCodingClass<ListsRecord>();
    auto root = std::make_shared<ListsRecord>();
    root->lists = {{"a"}, {"b", "c"}, {}, {"d"}};
    const auto data = KeyedArchiver::archivedDataWithRootObject(Value(root));
    ASSERT_TRUE(data);
    const auto back = KeyedUnarchiver::unarchiveObjectWithData(*data).objectAs<ListsRecord>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->lists, root->lists);
}

TEST_F(KeyedArchive, ArchiveIsAnOrdinaryPropertyList)
{
    auto root = record("x");
    root->tags = Value(makeArray({Value("same text"), Value("same text")}));
    auto data = KeyedArchiver::archivedDataWithRootObject(Value(root));
    ASSERT_TRUE(data);
    ASSERT_EQ(stringFromData(Data(data->begin(), data->begin() + 8)), "bplist00");

    Value plist = propertyListFromData(*data);
    EXPECT_EQ(plist["$archiver"], Value("NSKeyedArchiver"));
    EXPECT_EQ(plist["$version"], Value(100000));
    Value objects = plist["$objects"];
    ASSERT_TRUE(objects.isArray());
    EXPECT_EQ(objects[0], Value("$null"));
    auto rootUID = propertyListUIDValue(plist["$top"]["root"]);
    ASSERT_TRUE(rootUID);
    Value rootObject = objects[static_cast<std::size_t>(*rootUID)];
    EXPECT_EQ(rootObject["$odd"], Value()); // "$" keys are escaped
    EXPECT_EQ(rootObject["$$odd"], Value(7));
    EXPECT_EQ(rootObject["count"], Value(0));
    Value classDict = objects[static_cast<std::size_t>(*propertyListUIDValue(rootObject["$class"]))];
    EXPECT_EQ(classDict["$classname"], Value("KTTestRecord"));
    EXPECT_EQ(classDict["$classes"],
        Value(makeArray({Value("KTTestRecord"), Value("KTBaseRecord"), Value("NSObject")})));
    std::size_t copies = 0;
    for (const Value& o : *objects.array())
        copies += o == Value("same text");
    EXPECT_EQ(copies, 1u);
    Value tags = objects[static_cast<std::size_t>(*propertyListUIDValue(rootObject["tags"]))];
    EXPECT_EQ(tags["NS.objects"].count(), 2u);
    EXPECT_EQ(objects[static_cast<std::size_t>(*propertyListUIDValue(tags["$class"]))]["$classname"],
        Value("NSMutableArray"));
}

TEST_F(KeyedArchive, PlistToolReadsTheArchive)
{
    if (std::system("command -v plistutil >/dev/null 2>&1") != 0) GTEST_SKIP() << "plistutil not installed";
    TempSandbox sandbox;
    const std::string in = sandbox.file("a.archive");
    const std::string out = sandbox.file("a.xml");
    ASSERT_TRUE(KeyedArchiver::archiveRootObject(Value(record("工具")), in));
    ASSERT_EQ(std::system(("plistutil -i '" + in + "' -o '" + out + "'").c_str()), 0);
    std::ifstream file(out);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("NSKeyedArchiver"), std::string::npos);
    EXPECT_NE(text.str().find("KTTestRecord"), std::string::npos);
    EXPECT_NE(text.str().find("工具"), std::string::npos);
}

TEST_F(KeyedArchive, PlainValuesRoundTrip)
{
    Value tree(makeDictionary({
        {"text", Value("优惠")},
        {"list", Value(makeArray({Value(1), Value(makeArray({Value("deep")})), Value(Date {978307200})}))},
        {"bytes", Value(Data {1, 2, 3})},
        {"null", Value::null()},
        {"real", Value(-2.5)},
    }));
    for (const Value& v : {tree, Value("alone"), Value(12), Value(true), Value(makeArray({}))}) {
        auto data = KeyedArchiver::archivedDataWithRootObject(v);
        ASSERT_TRUE(data);
        EXPECT_EQ(KeyedUnarchiver::unarchiveObjectWithData(*data), v) << v.description();
    }
    // nil archives as "$null" and reads back as nil.
    auto nilData = KeyedArchiver::archivedDataWithRootObject(Value());
    ASSERT_TRUE(nilData);
    EXPECT_TRUE(KeyedUnarchiver::unarchiveObjectWithData(*nilData).isNil());
}

TEST_F(KeyedArchive, ObjectsThatCannotArchiveFail)
{
    EXPECT_FALSE(KeyedArchiver::archivedDataWithRootObject(Value(std::make_shared<PlainObject>())));
    auto r = record("holder");
    r->tags = Value(makeArray({Value(std::make_shared<PlainObject>())}));
    EXPECT_FALSE(KeyedArchiver::archivedDataWithRootObject(Value(r)));

    // A NUL would cut a text or a key short in the file: nothing is written instead.
    const std::string cut("a\0b", 3);
    const Value withNul[] = {Value(cut), Value(makeArray({Value("x"), Value(cut)})),
        Value(makeDictionary({{cut, Value(1)}})), Value(makeDictionary({{"k", Value(cut)}}))};
    for (const Value& value : withNul)
        EXPECT_FALSE(KeyedArchiver::archivedDataWithRootObject(value)) << value.description();
    KeyedArchiver keyed;
    keyed.encodeInt(1, cut);
    EXPECT_FALSE(keyed.encodedData());
}

TEST_F(KeyedArchive, CyclesTerminate)
{
    auto r = record("self");
    r->child = r;
    auto data = KeyedArchiver::archivedDataWithRootObject(Value(r));
    r->child.reset();
    ASSERT_TRUE(data);
    EXPECT_EQ(countInstancesOf(objectsOf(*data), "KTTestRecord"), 1u);
    EXPECT_TRUE(KeyedUnarchiver::unarchiveObjectWithData(*data).isNil());
}

// Archives written by hand, each broken in one way.
Data archive(Value objects, Value top = Value(makeDictionary({{"root", propertyListUID(1)}})),
    Value archiver = Value("NSKeyedArchiver"))
{
    return *propertyListData(Value(makeDictionary(
        {{"$archiver", archiver}, {"$version", Value(100000)}, {"$top", top}, {"$objects", objects}})));
}

Value classDict(const char* name)
{
    return Value(
        makeDictionary({{"$classname", Value(name)}, {"$classes", Value(makeArray({Value(name)}))}}));
}

Value arrayObject(std::initializer_list<std::uint64_t> refs, std::uint64_t classUID)
{
    auto list = makeArray({});
    for (auto r : refs)
        list->addObject(propertyListUID(r));
    return Value(makeDictionary({{"NS.objects", Value(list)}, {"$class", propertyListUID(classUID)}}));
}

TEST_F(KeyedArchive, MalformedArchivesReadAsNil)
{
    auto objects = [](std::initializer_list<Value> items) { return Value(makeArray(items)); };
    Value nsArray = classDict("NSMutableArray");
    auto chain = makeArray({Value("$null")});
    for (std::uint64_t i = 1; i <= 1000; ++i)
        chain->addObject(arrayObject({i + 1}, 1002));
    chain->addObject(Value("end"));
    chain->addObject(nsArray);
    Value selfRecord(makeDictionary({{"child", propertyListUID(1)}, {"$class", propertyListUID(2)}}));

    struct Case {
        const char* name;
        Data bytes;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"not a plist", dataFromString("NSKeyedArchiver")},
        {"plain plist", *propertyListData(Value(makeDictionary({{"root", Value(1)}})))},
        {"another archiver",
            archive(objects({Value("$null"), Value("x")}),
                Value(makeDictionary({{"root", propertyListUID(1)}})), Value("Other"))},
        {"no objects", archive(Value(makeArray({})))},
        {"top not a dictionary", archive(objects({Value("$null"), Value("x")}), Value("top"))},
        {"root out of range", archive(objects({Value("$null")}))},
        {"unknown class",
            archive(objects({Value("$null"), Value(makeDictionary({{"$class", propertyListUID(2)}})),
                classDict("KTNobody")}))},
        {"class reference to a text",
            archive(objects({Value("$null"), Value(makeDictionary({{"$class", propertyListUID(0)}}))}))},
        {"object without a class",
            archive(objects({Value("$null"), Value(makeDictionary({{"k", Value(1)}}))}))},
        {"element out of range", archive(objects({Value("$null"), arrayObject({9}, 2), nsArray}))},
        {"array holding itself", archive(objects({Value("$null"), arrayObject({1}, 2), nsArray}))},
        {"two arrays holding each other",
            archive(objects({Value("$null"), arrayObject({3}, 2), nsArray, arrayObject({1}, 2)}))},
        {"record holding itself", archive(objects({Value("$null"), selfRecord, classDict("KTTestRecord")}))},
        {"keys and values of different counts",
            archive(objects({Value("$null"),
                Value(makeDictionary({{"NS.keys", Value(makeArray({propertyListUID(3)}))},
                    {"NS.objects", Value(makeArray({}))}, {"$class", propertyListUID(2)}})),
                classDict("NSDictionary"), Value("k")}))},
        {"date without time",
            archive(objects({Value("$null"),
                Value(makeDictionary({{"NS.time", Value("now")}, {"$class", propertyListUID(2)}})),
                classDict("NSDate")}))},
        {"chain too deep", archive(Value(chain))},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(KeyedUnarchiver::unarchiveObjectWithData(c.bytes).isNil()) << c.name;
}

TEST_F(KeyedArchive, DecodingReadsWrongKindsAsZero)
{
    KeyedArchiver archiver;
    archiver.encodeObject(Value("text"), "text");
    archiver.encodeInt(5, "number");
    archiver.encodeDouble(2.75, "real");
    archiver.encodeObject(Value(), "nothing");
    auto data = archiver.encodedData();
    ASSERT_TRUE(data);

    KeyedUnarchiver coder(*data);
    ASSERT_TRUE(coder.isValid());
    EXPECT_EQ(coder.decodeIntForKey("text"), 0);
    EXPECT_FALSE(coder.decodeBoolForKey("text"));
    EXPECT_EQ(coder.decodeStringForKey("number"), std::nullopt);
    EXPECT_EQ(coder.decodeIntForKey("number"), 5);
    EXPECT_TRUE(coder.decodeBoolForKey("number"));
    EXPECT_EQ(coder.decodeIntForKey("real"), 2);
    EXPECT_EQ(coder.decodeDoubleForKey("real"), 2.75);
    EXPECT_EQ(coder.decodeStringForKey("text"), "text");
    EXPECT_EQ(coder.decodeInt64ForKey("missing"), 0);
    EXPECT_TRUE(coder.containsValueForKey("nothing"));
    EXPECT_TRUE(coder.decodeObjectForKey("nothing").isNil());
    EXPECT_FALSE(coder.containsValueForKey("missing"));
    EXPECT_FALSE(coder.decodeObjectOfClass<TestRecord>("text"));
    EXPECT_FALSE(KeyedUnarchiver(dataFromString("junk")).isValid());
}

TEST_F(KeyedArchive, FilesRoundTrip)
{
    TempSandbox sandbox;
    const std::string path = sandbox.file("record.archive");
    auto r = record("文件");
    r->child = record("child");
    ASSERT_TRUE(KeyedArchiver::archiveRootObject(Value(r), path));
    auto back = KeyedUnarchiver::unarchiveObjectWithFile(path).objectAs<TestRecord>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, "文件");
    ASSERT_TRUE(back->child);
    EXPECT_EQ(back->child->name, "child");
    EXPECT_TRUE(KeyedUnarchiver::unarchiveObjectWithFile(sandbox.file("missing")).isNil());
}

} // namespace
