/*
 * Checks keyed archiving from both ends: what the archiver writes, what the unarchiver makes of
 * good, damaged and mismatched archives, and whether KeptKeyedArchive gives the same bytes as a
 * fresh KeyedArchiver. The fixture registers TestRecord's decoder before each test. Well-formed
 * archives come from sampleRoot, small records or plain values and are read back or opened as
 * property lists; broken ones are put together by hand with archive, classDict and arrayObject.
 * The kept-archive tests hold one KeptKeyedArchive while Batches changes its record in place, and
 * compare it with a new archive after each round.
 */
#include "platform/foundation/KeyedArchive.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "platform/foundation/Crypto.h"
#include "platform/foundation/KeptKeyedArchive.h"
#include "platform/foundation/PropertyList.h"
#include "tests/support/TempSandbox.h"

using namespace platform;

namespace {

// Scalar fields, free-form Values and a child of the same type take scalars, references and
// recursion through one class. The keys in encodeWithCoder and initWithCoder have to match: an
// unmatched key reads as nil or 0 and raises no error.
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

    // One name serves both sides: className puts it into the archive and registerCodingClass files
    // the decoder under it. If the two differed, unarchiving would find no decoder and give nil.
    static const char* codingClassName() { return "KTTestRecord"; }
    std::string className() const override { return codingClassName(); }
    // With the added NSObject the archived class list becomes KTTestRecord, KTBaseRecord,
    // NSObject, which the property-list test checks in that order.
    std::vector<std::string> superclassNames() const override { return {"KTBaseRecord"}; }

    // TheSameRecordsGiveTheSameBytesAsEver archives this record, so a key added, dropped or
    // renamed here changes the bytes it compares.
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
        // A key with a leading "$" could be mistaken for the archive's own, such as "$class". It
        // is stored as "$$odd", and initWithCoder leaves it unread.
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
        // A nil or a value of another type gives an empty pointer, so a record without a child
        // needs no check of its own.
        r->child = coder.decodeObjectOfClass<TestRecord>("child");
        return r;
    }
};

// Not Coding: cannot be archived.
class PlainObject : public Object { };

class KeyedArchive : public ::testing::Test {
protected:
    // Registering under the same name replaces the earlier decoder, so repeating it changes
    // nothing and no test depends on another having run first.
    void SetUp() override { KeyedUnarchiver::registerCodingClass<TestRecord>(); }
};

std::shared_ptr<TestRecord> record(std::string name)
{
    auto r = std::make_shared<TestRecord>();
    r->name = std::move(name);
    return r;
}

// Opens the archive as a plain property list, past KeyedUnarchiver, so stored objects can be
// counted as they lie in the table.
Value objectsOf(const Data& archive)
{
    return propertyListFromData(archive)["$objects"];
}

// Follows an object's "$class" reference to its class entry and compares the name there. Texts and
// class entries have no "$class" and are passed over. objects must be an array.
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
    // This instance is reached as root's child and as elements 1 and 2 of tags. Stored once, it
    // leaves two TestRecords in the archive with root, where a copy for each reference would leave
    // four.
    auto shared = record("共享");
    shared->count = -3;
    auto root = record("根 record");
    root->count = 42;
    // 1 << 40 is 1099511627776, beyond 32 bits, so a path that narrowed it to int would lose the
    // value.
    root->big = 1LL << 40;
    // 0.25 is exact in binary, as is the half second of the date below, so the round trip can be
    // compared with == and needs no tolerance.
    root->ratio = 0.25;
    root->flag = true;
    root->when = Value(Date {1767225600.5});
    root->child = shared;
    root->tags = Value(makeArray({Value("a"), Value(shared), Value(shared), Value(1.5), Value(false)}));
    // The explicit null has to come back as a null, not as a missing key.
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
    // shared had neither a child nor tags, and both must read back as empty.
    EXPECT_FALSE(back->child->child);
    EXPECT_TRUE(back->child->tags.isNil());
    ASSERT_EQ(back->tags.count(), 5u);
    // One instance in, one instance out.
    EXPECT_EQ(back->tags[1].object(), back->child);
    EXPECT_EQ(back->tags[2].object(), back->child);
    EXPECT_EQ(back->tags[3], Value(1.5));
    // A false that came back as the number 0 would fail here.
    EXPECT_TRUE(back->tags[4].isBool());
    EXPECT_EQ(back->extra, root->extra);
    EXPECT_TRUE(back->extra["none"].isNull());
}

// A record that hands its coder lists made on the spot, as records holding typed lists
// do: each list is freed once encoded, and the next may get the same address.
class ListsRecord : public Object, public Coding {
public:
    // The number of lists, and of the keys list0 to list3. encodeWithCoder indexes lists up to it,
    // so a test has to supply at least this many.
    static constexpr std::size_t count = 4;
    std::vector<std::vector<std::string>> lists = std::vector<std::vector<std::string>>(count);

    static const char* codingClassName() { return "KTListsRecord"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(KeyedArchiver& coder) const override
    {
        for (std::size_t i = 0; i < count; ++i) {
            // array lives for one turn of the loop. An archiver that knew containers by address
            // alone, without keeping them alive, could take list1 for list0 and write a reference
            // to the earlier one.
            auto array = makeArray();
            for (const std::string& item : lists[i])
                array->addObject(Value(makeDictionary({{"item", Value(item)}})));
            coder.encodeObject(Value(array), "list" + std::to_string(i));
        }
    }
    static std::shared_ptr<ListsRecord> initWithCoder(KeyedUnarchiver& coder)
    {
        // The new record starts with four empty lists, so a key that reads as nil or as something
        // other than an array leaves its list empty.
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
    // A fixed reference, held as base64 text. Replacing it with current output would make the test
    // agree with any change of layout, and archives already written would no longer be covered.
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
    // sampleRoot uses fixed values and a fixed date, so each run has the same input and the whole
    // archive can be compared.
    const auto data = KeyedArchiver::archivedDataWithRootObject(Value(sampleRoot()));
    ASSERT_TRUE(data);
    EXPECT_EQ(base64Encode(*data), written);
}

TEST_F(KeyedArchive, ContainersMadeWhileEncodingAreNotTakenForEarlierOnes)
{
    // The fixture registers TestRecord alone, so this class needs its decoder added here.
    KeyedUnarchiver::registerCodingClass<ListsRecord>();
    auto root = std::make_shared<ListsRecord>();
    // Different lengths and contents, one of them empty, make a mix-up visible: list1 taken for
    // list0 would read {"a"} in place of {"b", "c"}.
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
    // Two equal texts made separately. The checks below expect one entry for them in "$objects"
    // and two references in the array.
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
    // "$top" holds a reference, not the object itself; its number is an index into "$objects".
    auto rootUID = propertyListUIDValue(plist["$top"]["root"]);
    ASSERT_TRUE(rootUID);
    Value rootObject = objects[static_cast<std::size_t>(*rootUID)];
    EXPECT_EQ(rootObject["$odd"], Value()); // "$" keys are escaped
    EXPECT_EQ(rootObject["$$odd"], Value(7));
    // Integers lie in the record itself and compare directly, while tags and "$class" have to be
    // followed through a reference.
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
    // The shell's exit status tells whether the tool is there. Without it the test counts as
    // skipped, not failed.
    if (std::system("command -v plistutil >/dev/null 2>&1") != 0) GTEST_SKIP() << "plistutil not installed";
    TempSandbox sandbox;
    const std::string in = sandbox.file("a.archive");
    const std::string out = sandbox.file("a.xml");
    ASSERT_TRUE(KeyedArchiver::archiveRootObject(Value(record("工具")), in));
    // Single quotes keep a space in the sandbox path from splitting it into two arguments.
    ASSERT_EQ(std::system(("plistutil -i '" + in + "' -o '" + out + "'").c_str()), 0);
    std::ifstream file(out);
    std::stringstream text;
    text << file.rdbuf();
    // An independent reader has to find the archiver name, the class name and the UTF-8 text; a
    // mistake common to KeyedArchiver and KeyedUnarchiver could not hide here.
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
    // A root need not be a container: a text, a number, a boolean and an empty array are archived
    // by themselves too.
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
    // The failure has to reach the caller from the root itself and, below, from an array inside a
    // record, where the archiver is already partway through its walk.
    EXPECT_FALSE(KeyedArchiver::archivedDataWithRootObject(Value(std::make_shared<PlainObject>())));
    auto r = record("holder");
    r->tags = Value(makeArray({Value(std::make_shared<PlainObject>())}));
    EXPECT_FALSE(KeyedArchiver::archivedDataWithRootObject(Value(r)));

    // A NUL would cut a text or a key short in the file: nothing is written instead.
    const std::string cut("a\0b", 3);
    // The length of 3 given to cut keeps the text past its NUL. It is tried as a root, an array
    // element, a dictionary key and a dictionary value.
    const Value withNul[] = {Value(cut), Value(makeArray({Value("x"), Value(cut)})),
        Value(makeDictionary({{cut, Value(1)}})), Value(makeDictionary({{"k", Value(cut)}}))};
    for (const Value& value : withNul)
        EXPECT_FALSE(KeyedArchiver::archivedDataWithRootObject(value)) << value.description();
    KeyedArchiver keyed;
    // encodeInt returns nothing, so the bad key shows up later, when encodedData gives nullopt.
    keyed.encodeInt(1, cut);
    EXPECT_FALSE(keyed.encodedData());
}

TEST_F(KeyedArchive, CyclesTerminate)
{
    auto r = record("self");
    // The record now owns itself through child, a shared_ptr cycle that would keep it alive for
    // good.
    r->child = r;
    auto data = KeyedArchiver::archivedDataWithRootObject(Value(r));
    // Breaks the cycle before the assertion, which may return early and would leave the record
    // leaked.
    r->child.reset();
    ASSERT_TRUE(data);
    // Encoding ends with a single entry whose child refers back to it. Decoding would need that
    // record before it is finished, so the root reads as nil.
    EXPECT_EQ(countInstancesOf(objectsOf(*data), "KTTestRecord"), 1u);
    EXPECT_TRUE(KeyedUnarchiver::unarchiveObjectWithData(*data).isNil());
}

// Archives written by hand, each broken in one way.
Data archive(Value objects, Value top = Value(makeDictionary({{"root", propertyListUID(1)}})),
    Value archiver = Value("NSKeyedArchiver"))
{
    // With the default top the root is "$objects"[1] and index 0 is left for "$null". Callers
    // therefore put their object at 1 and the class entry it refers to after it.
    return *propertyListData(Value(makeDictionary(
        {{"$archiver", archiver}, {"$version", Value(100000)}, {"$top", top}, {"$objects", objects}})));
}

Value classDict(const char* name)
{
    return Value(
        makeDictionary({{"$classname", Value(name)}, {"$classes", Value(makeArray({Value(name)}))}}));
}

// refs and classUID are indexes into "$objects" and are written as given, so a case can point past
// the end of the table or back at the array itself.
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
    // Entries 1 to 1000 each hold the next one: entry 1000 refers to 1001, the text "end", and
    // they share the class entry at 1002. The references are in range and form no cycle, so depth
    // is what makes this archive unreadable.
    for (std::uint64_t i = 1; i <= 1000; ++i)
        chain->addObject(arrayObject({i + 1}, 1002));
    // The order of these two appends matters, since the references above count on "end" at 1001
    // and the class at 1002.
    chain->addObject(Value("end"));
    chain->addObject(nsArray);
    // Refers to itself at index 1 and to its class at index 2. KTTestRecord has a decoder, so the
    // nil comes from the cycle and not from an unknown class.
    Value selfRecord(makeDictionary({{"child", propertyListUID(1)}, {"$class", propertyListUID(2)}}));

    struct Case {
        const char* name;
        Data bytes;
    };
    // Some cases in numbers: a root at 1 is out of range in a table of one entry, and an element
    // at 9 in a table of three; 1 to 3 and back to 1 is a cycle of two arrays; one key against no
    // values cannot be paired.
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
    // EXPECT lets the loop go on after a failure, and the name tells which case it was.
    for (const Case& c : cases)
        EXPECT_TRUE(KeyedUnarchiver::unarchiveObjectWithData(c.bytes).isNil()) << c.name;
}

TEST_F(KeyedArchive, DecodingReadsWrongKindsAsZero)
{
    // Encodes straight at the top level under several keys, with no root object, so the reads
    // below take from "$top".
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
    // A number is not turned into a text, though 5 does read as true, and 2.75 as the int 2 with
    // its fraction dropped.
    EXPECT_EQ(coder.decodeStringForKey("number"), std::nullopt);
    EXPECT_EQ(coder.decodeIntForKey("number"), 5);
    EXPECT_TRUE(coder.decodeBoolForKey("number"));
    EXPECT_EQ(coder.decodeIntForKey("real"), 2);
    EXPECT_EQ(coder.decodeDoubleForKey("real"), 2.75);
    EXPECT_EQ(coder.decodeStringForKey("text"), "text");
    EXPECT_EQ(coder.decodeInt64ForKey("missing"), 0);
    // A stored nil counts as present. Since a missing key also decodes as nil, containsValueForKey
    // is the way to tell them apart.
    EXPECT_TRUE(coder.containsValueForKey("nothing"));
    EXPECT_TRUE(coder.decodeObjectForKey("nothing").isNil());
    EXPECT_FALSE(coder.containsValueForKey("missing"));
    EXPECT_FALSE(coder.decodeObjectOfClass<TestRecord>("text"));
    EXPECT_FALSE(KeyedUnarchiver(dataFromString("junk")).isValid());
}

// Favourite-like batches (key -> ids, and the keys oldest first) inside a record of every
// kind, changed the ways the app changes its state between two archives.
struct Batches {
    std::shared_ptr<TestRecord> root = sampleRoot();
    DictionaryPtr lists = makeDictionary();
    ArrayPtr keys = makeArray();
    // Source of the batch keys, one higher for each batch, so no key comes twice. append also
    // derives the ids from it.
    long long next = 1600000000000;

    Batches()
    {
        // Replaces sampleRoot's extra with a dictionary built on these same lists and keys
        // pointers, which the helpers below edit in place.
        root->extra = Value(makeDictionary({{"lists", Value(lists)}, {"keys", Value(keys)},
            {"data", Value(Data {1, 2, 3})}, {"none", Value::null()}}));
    }
    std::string key(std::size_t at) const { return keys->objectAtIndex(at).stringValue(); }
    // Points at the array inside the dictionary, for edits in place. It should not be kept past an
    // answer that removes the batch.
    Array* list(std::size_t at) const { return lists->objectForKey(key(at)).array(); }
    void append(int ids)
    {
        // The first key is "1600000000000". next is then 1600000000001, so the ids of that batch
        // run 100, 101 and on, and those of the following batch start at 200.
        const std::string made = std::to_string(next++);
        auto list = makeArray();
        for (int i = 0; i < ids; ++i)
            list->addObject(Value(static_cast<int>(next % 1000) * 100 + i));
        lists->setObject(made, Value(list));
        keys->addObject(Value(made));
    }
    void answer(std::size_t at)
    {
        // The key is copied out first: once it leaves keys, position at belongs to the following
        // batch or lies past the end, and the wrong list would be removed.
        const std::string gone = key(at);
        keys->removeObjectAtIndex(at);
        lists->removeObjectForKey(gone);
    }
};

// Gives sizes for a failure message, where the contents of two binary archives would be
// unreadable.
std::string sizes(const std::optional<Data>& kept, const std::optional<Data>& fresh)
{
    return "kept " + (kept ? std::to_string(kept->size()) : "none") + " bytes, fresh "
        + (fresh ? std::to_string(fresh->size()) : "none");
}

TEST_F(KeyedArchive, AKeptArchiveIsTheFreshArchiveAfterEveryChange)
{
    Batches b;
    // The steps run in order on one Batches, and later ones count on the state earlier ones leave:
    // positions such as 17 and 10 exist because forty batches were appended first.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"the first archive", [] {}},
        {"nothing changed", [] {}},
        {"forty batches appended",
            [&] {
                for (int i = 0; i < 40; ++i)
                    b.append(10);
            }},
        {"the oldest batch answered", [&] { b.answer(0); }},
        {"a batch in the middle answered", [&] { b.answer(17); }},
        {"the newest batch answered", [&] { b.answer(b.keys->count() - 1); }},
        {"a batch appended", [&] { b.append(10); }},
        {"a new batch put first",
            [&] {
                // The new key moves to the front while its list stays where it is in the
                // dictionary, so the order of keys changes without a change to the list.
                b.append(3);
                const Value made = b.keys->lastObject();
                b.keys->removeLastObject();
                b.keys->insertObject(made, 0);
            }},
        {"an id added to the first batch", [&] { b.list(0)->addObject(Value(7)); }},
        {"an id taken out of a middle batch", [&] { b.list(10)->removeObjectAtIndex(4); }},
        {"a batch emptied", [&] { b.list(5)->removeAllObjects(); }},
        {"an id added in two far batches at once",
            [&] {
                // Two edits far apart in one step, so a single changed stretch cannot account for
                // the whole difference.
                b.list(1)->addObject(Value(8));
                b.list(b.keys->count() - 2)->insertObject(Value(9), 0);
            }},
        {"a number of the record changed", [&] { b.root->count = 43; }},
        {"its flag turned off", [&] { b.root->flag = false; }},
        {"its real changed", [&] { b.root->ratio = -0.5; }},
        {"its name changed", [&] { b.root->name = "另一个名字"; }},
        {"a text now the same as a batch key", [&] { b.root->child->name = b.key(3); }},
        {"a date set and another gone",
            [&] {
                b.root->child->when = Value(Date {1767225601});
                b.root->when = Value();
            }},
        {"data of its own", [&] { b.root->extra.dictionary()->setObject("data", Value(Data {4, 5})); }},
        {"a null among the ids", [&] { b.list(2)->addObject(Value::null()); }},
        {"a number turned into a text and a text into a number",
            [&] {
                // Element 3 goes from the number 1.5 to the text "1.5", which a comparison by
                // printed form would miss.
                b.root->tags.array()->replaceObjectAtIndex(0, Value(5));
                b.root->tags.array()->replaceObjectAtIndex(3, Value("1.5"));
            }},
        {"a record in place of another", [&] { b.root->child = record("新的"); }},
        {"a dictionary in place of a list",
            [&] { b.lists->setObject(b.key(1), Value(makeDictionary({{"k", Value(1)}}))); }},
        {"every batch answered",
            [&] {
                while (b.keys->count() > 0)
                    b.answer(0);
            }},
        {"filled again",
            [&] {
                // i % 12 gives sizes from 0 to 11, so the batches made at 0, 12 and 24 are empty
                // lists.
                for (int i = 0; i < 30; ++i)
                    b.append(i % 12);
            }},
    };
    // One instance lives through all the steps. A new one for each step would have no earlier tree
    // to start from, and the test would show nothing about changes.
    KeptKeyedArchive kept;
    for (const auto& [what, change] : steps) {
        SCOPED_TRACE(what);
        change();
        // The fresh archive is the measure: equal bytes mean that nothing stale is left from the
        // step before.
        const auto fresh = KeyedArchiver::archivedDataWithRootObject(Value(b.root));
        ASSERT_TRUE(fresh);
        const auto again = kept.archivedData(Value(b.root));
        // Comparing inside EXPECT_TRUE keeps both archives out of the failure output; sizes and
        // the traced step name stand in for them.
        EXPECT_TRUE(again == fresh) << sizes(again, fresh);
    }
}

// Changes drawn from a fixed seed, a few at a time, so that one archive sees changes in
// several places.
TEST_F(KeyedArchive, AKeptArchiveFollowsManyMixedChanges)
{
    Batches b;
    for (int i = 0; i < 60; ++i)
        b.append(10);
    // The generator gives the same numbers for a seed everywhere, but how the distribution maps
    // them is left to the standard library, so a failing step repeats with the same library and
    // may differ with another.
    std::mt19937 draw(20261218);
    // Draws from 0 to n - 1, both ends included. n must not be 0, as n - 1 would wrap around to
    // the largest size_t.
    auto below = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(draw); };
    KeptKeyedArchive kept;
    for (int step = 0; step < 300; ++step) {
        // One to three changes come before each comparison; their number is drawn once, when the
        // loop starts.
        for (std::size_t change = below(3) + 1; change-- > 0;) {
            const std::size_t batches = b.keys->count();
            // With no batch left an append is forced, because other cases draw a position with
            // below(batches), which needs at least one.
            switch (batches == 0 ? 0 : below(6)) {
            case 0:
                b.append(static_cast<int>(below(12)));
                break;
            case 1:
                b.answer(below(batches));
                break;
            case 2:
                b.list(below(batches))->addObject(Value(static_cast<int>(below(100000))));
                break;
            case 3:
                // A batch may be empty, through append(0) or earlier removals. The check skips it
                // and also keeps below from being given 0.
                if (Array* list = b.list(below(batches)); list && list->count() > 0)
                    list->removeObjectAtIndex(below(list->count()));
                break;
            case 4:
                // With five possible values a draw often repeats the current one, so some changes
                // leave the record as it was.
                b.root->count = static_cast<int>(below(5));
                break;
            default:
                // The name becomes nil or equal to a batch key. Equal texts share one entry, so
                // answering that batch later must not take away a text the name still uses.
                b.root->child->name = below(2) ? std::optional<std::string>(b.key(below(batches))) : std::nullopt;
                break;
            }
        }
        const auto fresh = KeyedArchiver::archivedDataWithRootObject(Value(b.root));
        ASSERT_TRUE(fresh);
        const auto again = kept.archivedData(Value(b.root));
        // ASSERT stops at the first step that differs, since later steps would start from a kept
        // tree already known to be wrong.
        ASSERT_TRUE(again == fresh) << "step " << step << ": " << sizes(again, fresh);
    }
}

TEST_F(KeyedArchive, AKeptArchiveWritesTheFreshBytesWholeToItsFile)
{
    TempSandbox sandbox;
    const std::string path = sandbox.file("state.archive");
    Batches b;
    KeptKeyedArchive kept;
    // Round 0 creates the file, round 1 replaces it after a batch is added, and round 2 also
    // removes the oldest batch.
    for (int round = 0; round < 3; ++round) {
        b.append(10);
        if (round == 2) b.answer(0);
        ASSERT_TRUE(kept.archiveRootObject(Value(b.root), path));
        std::ifstream in(path, std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration.
        const Data written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(written == KeyedArchiver::archivedDataWithRootObject(Value(b.root))) << "round " << round;
    }
    // Written through a temporary file renamed over the archive: nothing else is left.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(sandbox.path()))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1u);
    // What cannot be archived writes nothing and leaves the kept tree as it was.
    auto broken = record("broken");
    broken->extra = Value(std::make_shared<PlainObject>());
    EXPECT_FALSE(kept.archiveRootObject(Value(broken), path));
    // A change after the failure makes kept work from its tree again; traces of the broken record
    // would show as a difference from the fresh bytes.
    b.append(2);
    EXPECT_TRUE(kept.archivedData(Value(b.root)) == KeyedArchiver::archivedDataWithRootObject(Value(b.root)));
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
    // A file that is not there reads as nil, just like bytes that are no archive.
    EXPECT_TRUE(KeyedUnarchiver::unarchiveObjectWithFile(sandbox.file("missing")).isNil());
}

} // namespace
