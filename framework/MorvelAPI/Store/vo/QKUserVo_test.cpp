#include "framework/MorvelAPI/Store/vo/QKUserVo.h"

#include <gtest/gtest.h>

#include "platform/foundation/Json.h"
#include "platform/foundation/KeyedArchive.h"
#include "tests/support/VirtualClock.h"

using platform::Value;

namespace {

std::shared_ptr<QKUserVo> fullUser()
{
    auto user = std::make_shared<QKUserVo>();
    user->userId = "123";
    user->name = "小明";
    user->email = "a@b.c";
    user->password = "secret";
    user->userStatus = 2;
    user->lastLoginTime = platform::Date {1700000000};
    user->phone = "13800000000";
    user->token = "tok";
    user->inviteCode = "INV";
    user->nameForLogin = "xiaoming";
    user->hasCampusInformation = true;
    user->campusCode = "C01";
    return user;
}

std::shared_ptr<QKUserVo> roundTrip(const Value& root)
{
    auto data = platform::KeyedArchiver::archivedDataWithRootObject(root);
    if (!data) return nullptr;
    return platform::KeyedUnarchiver::unarchiveObjectWithData(*data).objectAs<QKUserVo>();
}

TEST(QKUserVoTest, ArchiveCarriesEveryFieldButThePassword)
{
    auto read = roundTrip(Value(fullUser()));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->userId, "123");
    EXPECT_EQ(read->name, "小明");
    EXPECT_EQ(read->email, "a@b.c");
    EXPECT_FALSE(read->password);
    EXPECT_EQ(read->userStatus, 2);
    EXPECT_EQ(read->lastLoginTime, platform::Date {1700000000});
    EXPECT_EQ(read->phone, "13800000000");
    EXPECT_EQ(read->token, "tok");
    EXPECT_EQ(read->inviteCode, "INV");
    EXPECT_EQ(read->nameForLogin, "xiaoming");
    EXPECT_TRUE(read->hasCampusInformation);
    EXPECT_EQ(read->campusCode, "C01");
}

// A record as an earlier build wrote it: a number id and the password.
class LegacyUser : public platform::Object, public platform::Coding {
public:
    std::string className() const override { return "QKUserVo"; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override
    {
        coder.encodeObject(Value(98765), "userId");
        coder.encodeObject(Value("old"), "name");
        coder.encodeObject(Value("pw"), "password");
        coder.encodeInt32(1, "userStatus");
        coder.encodeObject(Value("C"), "stringUsedForLogin");
    }
};

TEST(QKUserVoTest, OlderArchivesReadTheirNumberIdAndPasswordOnce)
{
    auto read = roundTrip(Value(std::make_shared<LegacyUser>()));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->userId, "98765");
    EXPECT_EQ(read->password, "pw");
    EXPECT_EQ(read->userStatus, 1);
    EXPECT_EQ(read->nameForLogin, "C");
    EXPECT_FALSE(read->hasCampusInformation);
    auto again = roundTrip(Value(read));
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->password);
}

TEST(QKUserVoTest, CopyLeavesTheCampusFieldsBehind)
{
    auto original = fullUser();
    auto copy = original->copy();
    EXPECT_NE(copy.get(), original.get());
    EXPECT_EQ(copy->userId, "123");
    EXPECT_EQ(copy->password, "secret");
    EXPECT_EQ(copy->email, "a@b.c");
    EXPECT_EQ(copy->lastLoginTime, original->lastLoginTime);
    EXPECT_EQ(copy->nameForLogin, "xiaoming");
    EXPECT_FALSE(copy->hasCampusInformation);
    EXPECT_FALSE(copy->campusCode);
}

struct ReplyCase {
    const char* json;
    std::optional<std::string> userId;
    std::int32_t userStatus;
};

TEST(QKUserVoTest, LoginReplyBecomesARecordWithoutCampusFields)
{
    VirtualClockScope clock;
    const std::vector<ReplyCase> cases = {
        {R"({"id": 123, "active_status": 1})", "123", 2},
        {R"({"id": "123", "active_status": 0})", "123", 1},
        {R"({"id": null})", std::nullopt, 1},
        {R"({"active_status": "3"})", std::nullopt, 2},
        {R"([1, 2])", std::nullopt, 1},
    };
    for (const auto& c : cases) {
        auto user = QKUserVo::convertJSONToUser(platform::jsonDecode(c.json));
        ASSERT_TRUE(user) << c.json;
        EXPECT_EQ(user->userId, c.userId) << c.json;
        EXPECT_EQ(user->userStatus, c.userStatus) << c.json;
        EXPECT_EQ(user->lastLoginTime, platform::Date {clock.now()});
    }
    auto user = QKUserVo::convertJSONToUser(platform::jsonDecode(
        R"({"id": 7, "phone_number": "139", "access_token": "t", "user_name": null, "invite_code": "I",
            "has_school_spread_info": true, "school_spread_info": {"school_special_code": "S"}})"));
    EXPECT_EQ(user->phone, "139");
    EXPECT_EQ(user->token, "t");
    EXPECT_FALSE(user->name);
    EXPECT_EQ(user->inviteCode, "I");
    EXPECT_FALSE(user->hasCampusInformation);
    EXPECT_FALSE(user->campusCode);
    EXPECT_FALSE(user->password);
}

} // namespace
