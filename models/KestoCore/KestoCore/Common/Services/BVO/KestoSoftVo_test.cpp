/*
 * Checks the release record's defaults, its archive format and its copy. release() supplies a
 * filled record, which the tests archive, inspect in raw form or copy; a new record covers the
 * empty case.
 */
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoSoftVo.h"

#include <gtest/gtest.h>

namespace {

// Sets all six fields, with mustUpdate at true, so that a field lost on the way differs from its
// default and is noticed.
std::shared_ptr<KestoSoftVo> release()
{
    auto soft = std::make_shared<KestoSoftVo>();
    soft->minVersion = "3.0.0";
    soft->url = "https://example.com/download";
    soft->version = "3.7.0";
    soft->softDescription = "修复若干问题";
    soft->minimumSystemVersion = "7.0";
    soft->mustUpdate = true;
    return soft;
}

TEST(KestoSoftVo, NewRecordIsEmpty)
{
    KestoSoftVo soft;
    EXPECT_FALSE(
        soft.minVersion || soft.url || soft.version || soft.softDescription || soft.minimumSystemVersion);
    EXPECT_FALSE(soft.mustUpdate);
}

TEST(KestoSoftVo, ArchiveRoundTrip)
{
    // False is also the default of the flag, so only the true pass proves that it is stored; the
    // false pass proves that it does not come back as true.
    for (bool mustUpdate : {true, false}) {
        auto soft = release();
        soft->mustUpdate = mustUpdate;
        const auto data = platform::KeyedArchiver::archivedDataWithRootObject(platform::Value(soft));
        ASSERT_TRUE(data);
        const auto back = platform::KeyedUnarchiver::unarchiveObjectWithData(*data).objectAs<KestoSoftVo>();
        ASSERT_TRUE(back);
        EXPECT_EQ(back->minVersion, soft->minVersion);
        EXPECT_EQ(back->url, soft->url);
        EXPECT_EQ(back->version, soft->version);
        EXPECT_EQ(back->softDescription, soft->softDescription);
        EXPECT_EQ(back->minimumSystemVersion, soft->minimumSystemVersion);
        EXPECT_EQ(back->mustUpdate, mustUpdate);
    }
}

// A round trip would still pass if a key were renamed on both sides. This test reads the raw
// archive instead and pins the key names and their order.
TEST(KestoSoftVo, ArchiveKeys)
{
    platform::KeyedArchiver archiver;
    archiver.encodeObject(platform::Value(release()), "root");
    const platform::Value archive = archiver.archiveValue();
    const std::vector<std::string> expected
        = {"minVersion", "softVoUrl", "softVersion", "softDescription", "minimumSystemVersion", "mustUpdate"};
    bool found = false;
    // "$objects" is the archive's flat list of stored objects. The record is recognized as the
    // dictionary that has "softVersion"; strings and other entries are skipped.
    for (const auto& object : *archive["$objects"].array()) {
        if (!object.isDictionary() || !object.dictionary()->contains("softVersion")) continue;
        found = true;
        std::vector<std::string> keys;
        // "$class" is the archive's own reference to the class entry, not a field of the record.
        for (const auto& [key, value] : *object.dictionary())
            if (key != "$class") keys.push_back(key);
        EXPECT_EQ(keys, expected);
    }
    // Without this check the test would pass when no entry matched, as the comparison in the loop
    // would never run.
    EXPECT_TRUE(found);
}

// Absent texts must come back as absent, not as empty strings.
TEST(KestoSoftVo, EmptyRecordRestoresEmpty)
{
    const auto data = platform::KeyedArchiver::archivedDataWithRootObject(
        platform::Value(std::make_shared<KestoSoftVo>()));
    ASSERT_TRUE(data);
    const auto back = platform::KeyedUnarchiver::unarchiveObjectWithData(*data).objectAs<KestoSoftVo>();
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->version);
    EXPECT_FALSE(back->url);
    EXPECT_FALSE(back->mustUpdate);
}

TEST(KestoSoftVo, CopyLeavesOutTheMinimumSystemVersion)
{
    const auto soft = release();
    const auto copy = soft->copy();
    // The copy must be a separate object, so that changing one record leaves the other alone.
    EXPECT_NE(copy.get(), soft.get());
    EXPECT_EQ(copy->minVersion, "3.0.0");
    EXPECT_EQ(copy->url, soft->url);
    EXPECT_EQ(copy->version, "3.7.0");
    EXPECT_EQ(copy->softDescription, soft->softDescription);
    EXPECT_TRUE(copy->mustUpdate);
    // The source holds "7.0" here, so an absent value shows that the copy left the field out.
    EXPECT_FALSE(copy->minimumSystemVersion);
}

} // namespace
