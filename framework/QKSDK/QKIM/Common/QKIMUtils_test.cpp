/*
 * Checks the chat helpers mostly by tables of inputs and expected results, and beside them the
 * presence labels and the conversion of message and contact records from JSON. The device's time
 * zone and the screen's scale are shared state, so the tests that depend on them set them before
 * the calls they check. Picture checks compare sizes and single pixels.
 */
#include "framework/QKSDK/QKIM/Common/QKIMUtils.h"

#include <gtest/gtest.h>

#include "framework/QKSDK/QKIM/Common/QKIMStyle.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMMessageVO.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMRecentContactsVO.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMUserStateVO.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/TimeZone.h"
#include "tests/support/KestoTest.h"
#include "tests/support/TestImages.h"

namespace {

using QKIMUtilsTest = KestoTest;
using Text = std::optional<std::string>;

TEST_F(QKIMUtilsTest, UnreadBadgesStopAt99)
{
    // 99 and 100 lie on the two sides of the limit.
    for (auto [count, shown] : std::vector<std::pair<int, const char*>> {{0, "0"}, {99, "99"}, {100, "99+"}, {12345, "99+"}})
        EXPECT_EQ(QKIMUtils::formatUnreadCount(count), shown) << count;
}

TEST_F(QKIMUtilsTest, PictureLinksRunToTheLastBracketOfTheirLine)
{
    // The rows fix the pattern's edges: letter case is ignored, an address may hold brackets
    // itself, two links on one line read as one address, a line break ends the search for the
    // closing bracket, and an empty address counts as none.
    const std::vector<std::pair<Text, Text>> cases = {
        {"[img:http://h/p.png]", "http://h/p.png"},
        {"看看 [IMG:http://h/p.png] 这个", "http://h/p.png"},
        {"[img:http://[::1]/p.png]", "http://[::1]/p.png"},
        {"[img:a] and [img:b]", "a] and [img:b"},
        {"[img:a\n]", std::nullopt},
        {"[img:]", std::nullopt},
        {"no link", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [text, address] : cases)
        EXPECT_EQ(QKIMUtils::getImageURLString(text), address) << text.value_or("(nil)");
}

TEST_F(QKIMUtilsTest, JidTextsAreCutAtTheirSeparators)
{
    // The cut is at the first slash, so a resource that holds a slash itself goes as a whole.
    EXPECT_EQ(QKIMUtils::getBareJIDStr(std::string("a@h/r/s")), "a@h");
    EXPECT_EQ(QKIMUtils::getBareJIDStr(std::string("a@h")), "a@h");
    EXPECT_EQ(QKIMUtils::getBareJIDStr(std::nullopt), std::nullopt);
    EXPECT_EQ(QKIMUtils::getUserNameFromJID(std::string("a@h")), "a");
    EXPECT_EQ(QKIMUtils::getUserNameFromJID(std::string("host")), "host");
    EXPECT_EQ(QKIMUtils::getUserNameFromJID(std::nullopt), std::nullopt);
    // 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(QKIMUtils::generateUUID().size(), 36u);
    EXPECT_NE(QKIMUtils::generateUUID(), QKIMUtils::generateUUID());
}

TEST_F(QKIMUtilsTest, DatesReadAndWriteInTheDevicesZone)
{
    // Must come before the dates are handled: at UTC+8 the epoch reads 08:00, and 08:00 on
    // 2026-01-01 is midnight UTC, 1767225600 s.
    platform::setDeviceTimeZone("Asia/Shanghai");
    EXPECT_EQ(QKIMUtils::formatDate(platform::Date {0}), "1970-01-01 08:00:00");
    ASSERT_TRUE(QKIMUtils::parseStringToDate("2026-01-01 08:00:00"));
    EXPECT_EQ(QKIMUtils::parseStringToDate("2026-01-01 08:00:00")->timeIntervalSince1970, 1767225600);
    // A date without its time does not fit the pattern and gives nullopt, not midnight.
    EXPECT_EQ(QKIMUtils::parseStringToDate("2026-01-01"), std::nullopt);
    platform::screen().scale = 1;
    EXPECT_EQ(QKIMUtils::minimumPixelHeight(), 1.0);
    // At scale 3 the height is still 0.5, not a third: the helper only asks whether the scale is
    // above 1.
    platform::screen().scale = 3;
    EXPECT_EQ(QKIMUtils::minimumPixelHeight(), 0.5);
}

TEST_F(QKIMUtilsTest, PresenceLabels)
{
    // Read from the shared style, so the expectation follows the palette instead of repeating its
    // number.
    const auto offline = QKIMStyle::sharedInstance().offlineColor;
    const auto white = platform::Color::white();
    struct Case {
        Text presence, status;
        const char* label;
        platform::Color color;
    };
    // Label and colour are decided separately: "Away" reads as offline but stays white, while an
    // unknown status reads as offline in the offline colour. An available presence without a
    // status counts as online; a missing presence counts as offline.
    const std::vector<Case> cases = {
        {"available", std::nullopt, "在线", white},
        {"available", "Busy", "在线", white},
        {"available", "Available", "在线", white},
        {"available", "Away", "离线", white},
        {"available", "Gone fishing", "离线", offline},
        {"unavailable", std::nullopt, "离线", offline},
        {std::nullopt, std::nullopt, "离线", offline},
    };
    for (const Case& c : cases) {
        // A new object for each case, so no label or colour carries over from the one before.
        QKIMUserStateVO state;
        state.presence = c.presence;
        state.status = c.status;
        // Works out label and colour from the two fields, which therefore have to be set first.
        state.resetPresenceLabel();
        EXPECT_EQ(state.presenceLabel, c.label) << c.presence.value_or("-") << " " << c.status.value_or("-");
        EXPECT_EQ(state.presenceColor, c.color) << c.presence.value_or("-") << " " << c.status.value_or("-");
    }
}

TEST_F(QKIMUtilsTest, RecordsConvertFromJsonWithMissingAndNullFieldsEmpty)
{
    // The input mixes a number for uid, a text for queueIndex, explicit nulls and an absent
    // sender; the checks below show 7 read as "7" and "4" read as 4.
    const auto message = QKIMMessageVO::convertJSONT(platform::jsonDecode(
        R"({"message": "[img:http://h/p.png]", "uid": 7, "createtime": null,
            "accepter": {"userjid": "a@h", "queueIndex": "4", "online": 1, "nickname": null}})"));
    EXPECT_EQ(message->message, "[img:http://h/p.png]");
    EXPECT_EQ(message->uid, "7");
    EXPECT_EQ(message->createtime, std::nullopt);
    // The absent sender still becomes an object with empty fields, so its members can be read
    // without a null check.
    ASSERT_TRUE(message->sender);
    EXPECT_EQ(message->sender->userjid, std::nullopt);
    EXPECT_EQ(message->sender->queueIndex, 0);
    EXPECT_EQ(message->accepter->userjid, "a@h");
    EXPECT_EQ(message->accepter->queueIndex, 4);
    EXPECT_EQ(message->accepter->online.intValue(), 1);
    EXPECT_EQ(message->accepter->nickname, std::nullopt);

    // A null value instead of an object gives a complete but empty record, with both people
    // present.
    const auto empty = QKIMMessageVO::convertJSONT(platform::Value());
    EXPECT_TRUE(empty->sender && empty->accepter);
    EXPECT_EQ(empty->message, std::nullopt);

    // The keys "userjid" and "lasttime" are spelled differently from the fields userJID and
    // lastTime that receive them.
    const auto contact = QKIMRecentContactsVO::convertJSON(platform::jsonDecode(
        R"({"userjid": "kf@h", "lasttime": "2026-01-01 08:00:00", "message": "好的", "senderNickname": "小美"})"));
    EXPECT_EQ(contact->userJID, "kf@h");
    EXPECT_EQ(contact->lastTime, "2026-01-01 08:00:00");
    EXPECT_EQ(contact->message, "好的");
    EXPECT_EQ(contact->senderjid, std::nullopt);
    EXPECT_EQ(contact->senderNickname, "小美");
}

TEST_F(QKIMUtilsTest, AMaskKeepsThePictureWhereItIsBlackAndAScaledCopyTakesTheScreensScale)
{
    auto picture = makeTestImage(4, 2, 2);
    // One black and one white pixel: stretched over the 4 by 2 picture, black covers columns 0 and
    // 1 and white covers columns 2 and 3, in both rows.
    auto mask = platform::Image::make(2, 1);
    mask->setPixel(0, 0, {0, 0, 0, 255});
    mask->setPixel(1, 0, {255, 255, 255, 255});
    auto masked = QKIMUtils::maskImage(picture, mask);
    ASSERT_TRUE(masked);
    EXPECT_EQ(masked->width(), 4);
    EXPECT_EQ(masked->scale(), 2);
    // Column 0 reads mask column 0 * 2 / 4 = 0, black, and keeps its red; column 3 reads 3 * 2 / 4
    // = 1, white, and loses its alpha.
    EXPECT_EQ(masked->pixel(0, 1), (platform::Image::Pixel {255, 0, 0, 255}));
    EXPECT_EQ(masked->pixel(3, 0).a, 0);
    EXPECT_EQ(QKIMUtils::maskImage(nullptr, mask), nullptr);

    // The scale decides the pixel size: 3 by 4 points become 6 by 8 pixels.
    platform::screen().scale = 2;
    auto scaled = QKIMUtils::imageWithImage(makeTestImage(10, 10), {3, 4});
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->width(), 6);
    EXPECT_EQ(scaled->height(), 8);
    EXPECT_EQ(scaled->scale(), 2);
    EXPECT_EQ(scaled->pixel(3, 4), (platform::Image::Pixel {255, 0, 0, 255}));
}

} // namespace
