/*
 * Checks that a header survives archiving and copying, and where the two differ: the archive drops
 * the carrier, a copy keeps it. Most tests start from filledHeader() and compare through
 * expectSameFields(). The rest cover the key order in the archive, the type a copy has when the
 * receiver is a subclass, and data that cannot be decoded.
 */
#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// telNum is left unset on purpose of the round trip, which expects an absent string to come back
// absent.
std::shared_ptr<QKLogAnalysisBaseHeader> filledHeader()
{
    auto header = std::make_shared<QKLogAnalysisBaseHeader>();
    header->phoneModel = "iPhone7,2";
    header->systemName = "iPhone";
    header->resolution = "750*1334";
    header->carrier = platform::Carrier {"中国移动", "460", "00"};
    header->appName = "kesto";
    header->deviceId = "AB:CD:EF:01:02:03";
    header->partner = "appstore";
    header->phoneVersion = "8.1";
    header->appVersion = "3.6.4";
    header->networkStatus = 2;
    header->macAddress = "AB:CD:EF:01:02:03";
    header->platform = "iPhone";
    return header;
}

// The flag is false after a round trip, where the carriers are bound to differ, and true for
// copies.
void expectSameFields(const QKLogAnalysisBaseHeader& a, const QKLogAnalysisBaseHeader& b, bool withCarrier)
{
    EXPECT_EQ(a.phoneModel, b.phoneModel);
    EXPECT_EQ(a.systemName, b.systemName);
    EXPECT_EQ(a.resolution, b.resolution);
    if (withCarrier) {
        EXPECT_EQ(a.carrier, b.carrier);
    }
    EXPECT_EQ(a.appName, b.appName);
    EXPECT_EQ(a.deviceId, b.deviceId);
    EXPECT_EQ(a.partner, b.partner);
    EXPECT_EQ(a.telNum, b.telNum);
    EXPECT_EQ(a.phoneVersion, b.phoneVersion);
    EXPECT_EQ(a.appVersion, b.appVersion);
    EXPECT_EQ(a.networkStatus, b.networkStatus);
    EXPECT_EQ(a.macAddress, b.macAddress);
    EXPECT_EQ(a.platform, b.platform);
}

// The network status is a plain integer, so an empty record reads 0, the value for no network,
// rather than absent.
TEST(QKLogAnalysisBaseHeader, NewRecordIsEmpty)
{
    QKLogAnalysisBaseHeader header;
    EXPECT_FALSE(header.phoneModel);
    EXPECT_FALSE(header.telNum);
    EXPECT_FALSE(header.carrier);
    EXPECT_EQ(header.networkStatus, 0);
}

TEST(QKLogAnalysisBaseHeader, ArchiveRoundTripLeavesOutTheCarrier)
{
    const auto header = filledHeader();
    const auto data = platform::KeyedArchiver::archivedDataWithRootObject(platform::Value(header));
    ASSERT_TRUE(data);
    const auto decoded
        = platform::KeyedUnarchiver::unarchiveObjectWithData(*data).objectAs<QKLogAnalysisBaseHeader>();
    ASSERT_TRUE(decoded);
    EXPECT_NE(decoded.get(), header.get());
    expectSameFields(*decoded, *header, false);
    // The source has a carrier, so its absence here shows that the archive leaves it out.
    EXPECT_FALSE(decoded->carrier);
    EXPECT_FALSE(decoded->telNum);
}

TEST(QKLogAnalysisBaseHeader, ArchiveKeysInOrder)
{
    platform::KeyedArchiver archiver;
    archiver.encodeObject(platform::Value(filledHeader()), "root");
    const platform::Value archive = archiver.archiveValue();
    // telNum is in the list although the header has none: an absent string still gets its key.
    const std::vector<std::string> expected
        = {"phoneModel", "systemName", "resolution", "appName", "deviceId", "partner", "telNum",
            "phoneVersion", "appVersion", "networkStatus", "macAddress", "platform"};
    bool found = false;
    for (const auto& object : *archive["$objects"].array()) {
        // The archive's flat object table also holds strings and class records; the header is the
        // dictionary with a "phoneModel" key.
        if (!object.isDictionary() || !object.dictionary()->contains("phoneModel")) continue;
        found = true;
        std::vector<std::string> keys;
        for (const auto& [key, value] : *object.dictionary())
            if (key != "$class") keys.push_back(key);
        EXPECT_EQ(keys, expected);
        // The status has to be stored inline as a number, not as a string or a reference to
        // another object.
        EXPECT_TRUE(object["networkStatus"].isInteger());
        EXPECT_EQ(object["networkStatus"].intValue(), 2);
    }
    // Without this the test would pass when no entry matched and nothing was compared.
    EXPECT_TRUE(found);
}

TEST(QKLogAnalysisBaseHeader, CopyIsADifferentRecordWithEqualFields)
{
    const auto header = filledHeader();
    for (const auto& copy : {header->copy(), header->copyWithZone()}) {
        ASSERT_TRUE(copy);
        EXPECT_NE(copy.get(), header.get());
        expectSameFields(*copy, *header, true);
    }
    auto copy = header->copy();
    // Changing the copy must leave the original alone, so the two share no string.
    copy->macAddress = "changed";
    EXPECT_EQ(header->macAddress, "AB:CD:EF:01:02:03");
}

// Stands for a subclass that keeps its own type when copied through copyWithZone().
class SpecialHeader : public QKLogAnalysisBaseHeader {
public:
    std::shared_ptr<QKLogAnalysisBaseHeader> copyWithZone() const override
    {
        auto other = std::make_shared<SpecialHeader>();
        copyFieldsTo(*other);
        return other;
    }
};

TEST(QKLogAnalysisBaseHeader, CopyAlwaysMakesTheBaseClass)
{
    SpecialHeader special;
    special.appName = "kesto";
    // copy() must not go through the override, so the cast to the subclass gives null.
    EXPECT_FALSE(std::dynamic_pointer_cast<SpecialHeader>(special.copy()));
    EXPECT_TRUE(std::dynamic_pointer_cast<SpecialHeader>(special.copyWithZone()));
    EXPECT_EQ(special.copy()->appName, "kesto");
}

// The data opens like a binary property list but has no valid body; decoding has to end in a null
// pointer, not an exception.
TEST(QKLogAnalysisBaseHeader, DamagedArchiveGivesNothing)
{
    EXPECT_FALSE(
        platform::KeyedUnarchiver::unarchiveObjectWithData(platform::dataFromString("bplist00 garbage"))
            .objectAs<QKLogAnalysisBaseHeader>());
}

} // namespace
