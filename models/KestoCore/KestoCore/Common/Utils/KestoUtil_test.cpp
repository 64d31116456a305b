#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/Core/QKFileUtil.h"
#include "framework/MorvelAPI/Store/vo/QKCityVo.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Dao/KestoStartLogDao.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigTipBVO.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TimeZone.h"
#include "platform/graphics/Image.h"
#include "platform/ui/WebView.h"
#include "tests/support/Await.h"
#include "tests/support/Display.h"
#include "tests/support/KestoTest.h"
#include "tests/support/VirtualClock.h"

namespace {

// The virtual clock starts at 2026-01-01 08:00:00 in Shanghai.
std::string textAfter(double seconds)
{
    return platform::DateFormatter("yyyy-MM-dd HH:mm:ss")
        .stringFromDate(platform::Date {virtualClockDefaultStart + seconds});
}

class KestoUtilTest : public KestoTest {
protected:
    void SetUp() override
    {
        KestoTest::SetUp();
        platform::setDeviceTimeZone("Asia/Shanghai");
    }
    VirtualClockScope clock;
};

TEST_F(KestoUtilTest, CurrentDateTexts)
{
    EXPECT_EQ(KestoUtil::currentDateStr(), "2026-01-01 08:00:00");
    EXPECT_EQ(KestoUtil::currentDateStr("yyyy/MM/dd HH"), "2026/01/01 08");
    EXPECT_EQ(KestoUtil::getHomeTodayState(), "20260101");
    clock.advance(16 * 3600 - 1);
    EXPECT_EQ(KestoUtil::getHomeTodayState(), "20260101");
    clock.advance(1);
    EXPECT_EQ(KestoUtil::getHomeTodayState(), "20260102");
}

TEST_F(KestoUtilTest, DateFromString)
{
    const auto date = KestoUtil::dateFromString("2026-01-01 08:00:00", "yyyy-MM-dd HH:mm:ss");
    ASSERT_TRUE(date);
    EXPECT_EQ(date->timeIntervalSince1970, virtualClockDefaultStart);
    EXPECT_FALSE(KestoUtil::dateFromString("2026-01-01", "yyyy-MM-dd HH:mm:ss"));
    EXPECT_FALSE(KestoUtil::dateFromString("", "yyyy-MM-dd"));
}

TEST_F(KestoUtilTest, IsDayuCurrentDateComparesAtTheFormatsPrecision)
{
    const struct {
        const char* text;
        const char* format;
        bool later;
    } cases[] = {
        {"2025-12-31", "yyyy-MM-dd", true},
        {"2026-01-01", "yyyy-MM-dd", false}, // today cut to the day equals the day
        {"2026-01-02", "yyyy-MM-dd", false},
        {"2026-01-01 07:59:59", "yyyy-MM-dd HH:mm:ss", true},
        {"2026-01-01 08:00:00", "yyyy-MM-dd HH:mm:ss", false},
        {"garbage", "yyyy-MM-dd", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KestoUtil::isDayuCurrentDate(c.text, c.format), c.later) << c.text;
}

TEST_F(KestoUtilTest, Time8)
{
    const struct {
        double offset;
        bool within;
    } cases[]
        = {{7 * 3600 + 59 * 60, true}, {8 * 3600, false}, {8 * 3600 - 1, true}, {-86400, true}, {0, true}};
    for (const auto& c : cases)
        EXPECT_EQ(KestoUtil::time8(textAfter(c.offset)), c.within) << c.offset;
    EXPECT_FALSE(KestoUtil::time8("soon"));
}

TEST_F(KestoUtilTest, DateComponents)
{
    // 2026-01-01 08:00:00 is a Thursday.
    const auto c = KestoUtil::getNSDateComponents(platform::Date::now());
    EXPECT_EQ(c.year, 2026);
    EXPECT_EQ(c.month, 1);
    EXPECT_EQ(c.day, 1);
    EXPECT_EQ(c.hour, 8);
    EXPECT_EQ(c.minute, 0);
    EXPECT_EQ(c.weekday, 5);
    EXPECT_EQ(c.weekOfYear, 1);
}

TEST(KestoUtil, QueryParams)
{
    const struct {
        const char* url;
        std::vector<std::pair<std::string, std::string>> entries;
    } cases[] = {
        {"quilla://webpage?a=1&bare&c=x=y", {{"a", "1"}, {"c", "x"}}},
        {"http://h/p?k=1&k=2", {{"k", "2"}}},
        {"http://h/p?u=%E4%B8%AD&e=", {{"u", "中"}, {"e", ""}}},
        // Once only: an escaped escape comes out as one escape.
        {"quilla://h?url=http%3A%2F%2Fx%2Fy%3Fa%3D1%26b%3D%2541&%6Bey=v",
            {{"url", "http://x/y?a=1&b=%41"}, {"key", "v"}}},
        {"http://h/p?bad=%zz&ok=%41", {{"bad", "%zz"}, {"ok", "A"}}},
        {"http://h/p?x=1#frag=2", {{"x", "1"}}},
        {"http://h/p", {}},
        {"http://h/p?", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        const auto params = KestoUtil::queryParams(c.url);
        ASSERT_TRUE(params);
        std::vector<std::pair<std::string, std::string>> entries;
        for (const auto& [key, value] : *params)
            entries.emplace_back(key, value.stringValue());
        EXPECT_EQ(entries, c.entries) << c.url;
    }
}

TEST(KestoUtil, JsonDict)
{
    const auto value = KestoUtil::jsonDict(R"({"a":[1,2],"b":"x"})");
    ASSERT_TRUE(value.isDictionary());
    value.dictionary()->setObject("c", 3); // mutable
    value["a"].array()->addObject(3);
    EXPECT_EQ(value["a"].count(), 3u);
    EXPECT_TRUE(KestoUtil::jsonDict("[1]").isArray());
    EXPECT_TRUE(KestoUtil::jsonDict("{broken").isNil());
    EXPECT_TRUE(KestoUtil::jsonDict("").isNil());
}

TEST(KestoUtil, ConvertToPayPrice)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {{"12.50", 12.5}, {"0", 0}, {" 9.9", 9.9}, {"-3", -3}, {"+4.25", 4.25}, {"7.5yuan", 7.5},
        {".5", 0.5}, {"12.", 12}, {"1e2", 100}, {"3e", 3}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(KestoUtil::convertToPayPrice(c.text), c.value) << c.text;
    for (const char* text : {"", "abc", ".", "-", "nan", "inf"}) {
        EXPECT_TRUE(std::isnan(KestoUtil::convertToPayPrice(text))) << text;
    }
    EXPECT_EQ(KestoUtil::convertToPayPrice("0x10"), 0); // the leading zero only
}

TEST(KestoUtil, NeverShowsTheShareEditPage)
{
    EXPECT_FALSE(KestoUtil::needShowShareEditPage(platform::Value()));
    EXPECT_FALSE(KestoUtil::needShowShareEditPage(platform::Value(true)));
}

TEST(KestoUtil, ImageWithColor)
{
    const auto red = platform::Color::fromRGB(0xE63955);
    const auto image = KestoUtil::imageWithColor(red, platform::Rect::make(0, 0, 1, 1));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 1);
    EXPECT_EQ(image->height(), 1);
    EXPECT_EQ(image->pixel(0, 0), (platform::Image::Pixel {0xE6, 0x39, 0x55, 0xff}));

    const auto wide = KestoUtil::imageWithColor(red, platform::Rect::make(10, 20, 30, 2));
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->width(), 30);
    EXPECT_EQ(wide->height(), 2);
    EXPECT_EQ(wide->pixel(29, 1), wide->pixel(0, 0));

    EXPECT_FALSE(KestoUtil::imageWithColor(red, platform::Rect::zero()));
    EXPECT_FALSE(KestoUtil::imageWithColor(red, platform::Rect::make(0, 0, 5, 0)));
    EXPECT_FALSE(KestoUtil::imageWithColor(red, platform::Rect::make(0, 0, NAN, 5)));
}

class KestoUtilDealTest : public KestoUtilTest { };

TEST_F(KestoUtilDealTest, DealStatesFromItsTimes)
{
    struct Case {
        const char* name;
        int oos;
        std::optional<std::string> begin;
        std::optional<std::string> expire;
        bool expired, notBegun, notBegunOrNow;
        std::optional<std::string> state;
    };
    const Case cases[] = {
        {"sold out before it begins", 1, textAfter(60), textAfter(3600), false, true, true, "已抢光"},
        {"begins this second", 0, textAfter(0), textAfter(3600), false, false, true, std::nullopt},
        {"not begun", 0, textAfter(1), textAfter(3600), false, true, true, "未开始"},
        {"ended", 0, textAfter(-3600), textAfter(-1), true, false, false, "已结束"},
        {"running", 0, textAfter(-3600), textAfter(3600), false, false, false, std::nullopt},
        {"unreadable times", 0, std::string("soon"), std::string("later"), false, false, false, std::nullopt},
        {"no times", 0, std::nullopt, std::nullopt, false, false, false, std::nullopt},
    };
    for (const auto& c : cases) {
        KestoDealVo deal;
        deal.oos = c.oos;
        deal.beginTime = c.begin;
        deal.expireTime = c.expire;
        EXPECT_EQ(KestoUtil::isDealExpired(deal), c.expired) << c.name;
        EXPECT_EQ(KestoUtil::isBeginStarted(deal), c.notBegun) << c.name;
        EXPECT_EQ(KestoUtil::isBeginStarted2(deal), c.notBegunOrNow) << c.name;
        EXPECT_EQ(KestoUtil::soldOutCal(deal), c.state) << c.name;
    }

    KestoDealVo own;
    own.sourceType = 1;
    EXPECT_TRUE(KestoUtil::enableDisplaySaleCount(own));
    KestoDealVo market;
    market.soldCount = 3;
    EXPECT_FALSE(KestoUtil::enableDisplaySaleCount(market));
    auto config = std::make_shared<KestoConfigBVO>();
    config->configTipBVO = std::make_shared<KestoConfigTipBVO>();
    config->configTipBVO->enableDisplayTaobaoSaleCount = true;
    KestoDataModelSingleton::sharedInstance().setConfigBVO(config);
    EXPECT_TRUE(KestoUtil::enableDisplaySaleCount(market));
    market.soldCount = 0;
    EXPECT_FALSE(KestoUtil::enableDisplaySaleCount(market));
}

TEST_F(KestoUtilDealTest, DealDetailAddress)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.setMacAddress("AA:BB");
    const std::string version = model.currentVersion().value_or("");
    const std::string partner = model.partner().value_or("(null)");
    const std::string common = "type=web&sjs=1&platform=iPhone&source=kesto_app&version=" + version
        + "&channelId=" + partner + "&deviceId=AA:BB&dealId=42&sid=tAA:BB&sche=quilla";
    const std::string screen = "&resolution=750X1334&return=kesto_app";
    const std::string utype = "&utype=0_0_0";

    // A fresh start is in Beijing until another city is chosen.
    const std::string beijing = "&cityId=1";
    EXPECT_EQ(KestoUtil::DealDetailURLFormat("http://h/d?TTID=1", "42", 91, std::nullopt, std::nullopt),
        "http://h/d?__temp__=1&" + common + beijing + "&cType=24" + screen + utype);
    EXPECT_EQ(KestoUtil::DealDetailURLFormat("http://h/d", "42", 0, std::nullopt, std::string("7")),
        "http://h/d?" + common + beijing + "&cType=0&cId=0" + screen + "&sortId=7" + utype);
    EXPECT_EQ(KestoUtil::DealDetailURLFormat("http://h/d", "42", 3, std::string(""), std::nullopt),
        "http://h/d?" + common + beijing + "&cType=3" + screen + utype);
    // The current city is named by the launch's city record and by an older archive's dictionary.
    auto city = std::make_shared<QKCityVo>();
    city->cityId = "21";
    for (const auto& form : {platform::Value(city), platform::Value::dictionary({{"cityId", 21}})}) {
        model.setCity(form);
        EXPECT_EQ(KestoUtil::DealDetailURLFormat("http://h/d", "42", 3, std::string(""), std::nullopt),
            "http://h/d?" + common + "&cityId=21&cType=3" + screen + utype);
    }
    model.setCity(platform::Value());

    auto user = std::make_shared<QKUserVo>();
    user->inviteCode = "inv 1";
    user->campusCode = "c%2F9";
    model.setUser(user);
    model.setListVersion(std::string("5"));
    model.setUserType(1);
    KestoConfigManage config;
    config.saveUserIdentity("4");
    config.saveUserStudentIdentity("1");
    EXPECT_EQ(KestoUtil::DealDetailURLFormat("http://h/d", "42", 3, std::string("8"), std::nullopt),
        "http://h/d?type=web&sjs=1&platform=iPhone&source=kesto_app&version=" + version + "&channelId="
            + partner + "&deviceId=AA:BB&dealId=42&sid=tAA:BB&mId=inv%201&sche=quilla&cType=3&cId=8" + screen
            + "&listVersion=5&schoolCode=c/9&utype=1_4_1");
}

TEST_F(KestoUtilDealTest, TheStartLogHasOneRowADayAndNoneWithoutTheDatabase)
{
    KestoUtil::saveAppStartDate();
    EXPECT_FALSE(QKFileUtil::getDbFilePath("qk.sqlite"));
    ASSERT_TRUE(QKFileUtil::copyAppDbFileToDocument("qk.sqlite"));
    KestoUtil::saveAppStartDate();
    clock.advance(3600);
    KestoUtil::saveAppStartDate();
    const auto path = *QKFileUtil::getDbFilePath("qk.sqlite");
    EXPECT_EQ(KestoStartLogDao(path).getLogsBefore(platform::Date::now()).size(), 1u);
    clock.advance(86400);
    KestoUtil::saveAppStartDate();
    EXPECT_EQ(KestoStartLogDao(path).getLogsBefore(platform::Date::now()).size(), 2u);
}

} // namespace

namespace {

TEST_F(KestoUtilTest, ALoginReplyBecomesAUserWithItsCampusFields)
{
    struct Case {
        const char* reply;
        const char* userId;
        int status;
        bool campus;
        std::optional<std::string> code;
    };
    const Case cases[] = {
        {R"({"id": 123, "active_status": 1, "has_school_spread_info": true,
            "school_spread_info": {"school_special_code": "C9"}})",
            "123", 2, true, "C9"},
        {R"({"id": "123", "active_status": 0, "has_school_spread_info": true,
            "school_spread_info": {"school_special_code": ""}})",
            "123", 1, true, std::nullopt},
        {R"({"id": 5, "has_school_spread_info": true})", "5", 1, true, std::nullopt},
        {R"({"id": 5, "has_school_spread_info": true, "school_spread_info": "x"})", "5", 1, true,
            std::nullopt},
        {R"({"id": 5, "has_school_spread_info": false, "school_spread_info": {"school_special_code": "C9"}})",
            "5", 1, false, std::nullopt},
        {R"({"id": null, "has_school_spread_info": null, "active_status": null})", nullptr, 1, false,
            std::nullopt},
    };
    for (const auto& c : cases) {
        const auto user = KestoUtil::convertJSONToUser(platform::jsonDecode(c.reply));
        ASSERT_TRUE(user);
        EXPECT_EQ(user->userId, c.userId ? std::optional<std::string>(c.userId) : std::nullopt) << c.reply;
        EXPECT_EQ(user->userStatus, c.status) << c.reply;
        EXPECT_EQ(user->hasCampusInformation, c.campus) << c.reply;
        EXPECT_EQ(user->campusCode, c.code) << c.reply;
        EXPECT_FALSE(user->password);
    }
    // The record's own conversion leaves the campus fields alone.
    const auto plain = QKUserVo::convertJSONToUser(platform::jsonDecode(
        R"({"id": 1, "has_school_spread_info": true, "school_spread_info": {"school_special_code": "C9"}})"));
    EXPECT_FALSE(plain->hasCampusInformation);
    EXPECT_FALSE(plain->campusCode);
}

struct LoadCounter : platform::WebViewDelegate {
    int ends = 0;
    void webViewDidFinishLoad(platform::WebView&) override { ++ends; }
    void webViewDidFailLoadWithError(platform::WebView&, const platform::WebError&) override { ++ends; }
};

TEST_F(KestoUtilTest, TheMarketplaceLoginTipAsksThePageForItsLoginForm)
{
    KESTO_NEED_DISPLAY(platform::WebView::isAvailable(), "the web engine needs an X server");
    auto webView = platform::makeShared<platform::WebView>(platform::Rect {0, 0, 375, 667});
    auto counter = std::make_shared<LoadCounter>();
    webView->setDelegate(counter);
    const struct {
        const char* body;
        const char* answer;
    } cases[] = {
        {"<form id='J_Login'><input name='u'></form>", "true"},
        {"<div id='J_M_login'></div>", "true"},
        {"<div id='J_Login_tip'>登录</div>", "false"},
    };
    for (const auto& c : cases) {
        const int before = counter->ends;
        webView->loadHTMLString(
            std::string("<html><body>") + c.body + "</body></html>", "http://login.test/");
        ASSERT_TRUE(waitUntil([&] { return counter->ends > before; })) << c.body;
        EXPECT_EQ(KestoUtil::addTaobaoLoginTip(*webView), c.answer) << c.body;
    }
}

} // namespace
