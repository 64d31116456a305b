#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"

#include "framework/Core/Dao/QKLogDao.h"
#include "framework/Core/QKFileUtil.h"
#include "framework/MorvelAPI/HistoricalLegacy/Gps/QKGpsManagerV2.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/QKUI/Common/Forward/QKForwardSegue.h"
#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigTipBVO.h"
#include "platform/device/Device.h"
#include "platform/device/Keychain.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/Await.h"
#include "tests/support/KestoTest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/UsageEvents.h"
#include "tests/support/VirtualClock.h"

namespace {

using platform::Value;

constexpr const char* logPath = "/LogApiHost/mobilelog/applog/mobilelog";
constexpr const char* outPath = "/MobileApiHost/operation/click/v2/getmobileout";

// 2026-01-01 23:59:00 in the device's zone (Asia/Shanghai, UTC+8).
constexpr double lateEvening = virtualClockDefaultStart + 15 * 3600 + 59 * 60;

class UsageLoggerTest : public KestoTest {
protected:
    void SetUp() override
    {
        KestoTest::SetUp();
        ASSERT_TRUE(server.start());
        server.reply(logPath, LoopbackReply::json("{}"));
        server.reply(outPath, LoopbackReply::json("{}"));
        pointAtServer();
    }

    void pointAtServer()
    {
        QKHostSettings::sharedInstance().pointAllHostsAt(server.url(""));
        KestoDataModelSingleton::sharedInstance().setMacAddress("02:00:00:00:00:00");
    }

    KestoUGCSingleton& logger() { return KestoUGCSingleton::sharedInstance(); }

    static std::vector<std::string> storedLines() { return loggedUsageLines(); }

    // Every line the log endpoint received, in order.
    std::vector<std::string> uploadedLines() const
    {
        std::vector<std::string> lines;
        for (const auto& request : server.requests()) {
            if (request.path != logPath) continue;
            for (auto& line : platform::split(request.formValue("data").value_or(""), ";"))
                if (!line.empty()) lines.push_back(line);
        }
        return lines;
    }

    std::size_t requestsTo(std::string_view path) const
    {
        std::size_t count = 0;
        for (const auto& request : server.requests())
            count += request.path == path;
        return count;
    }

    // Commits at once and turns the main loop until that upload has ended.
    void commitNow()
    {
        logger().commitLog(true);
        ASSERT_TRUE(waitUntil([&] { return !logger().sendingNow(); }));
    }

    static std::string flagsOf(std::string_view key)
    {
        return platform::UserDefaults::standard().stringForKey(key).value_or("(none)");
    }
    static std::string freshFlags() { return "1" + std::string(89, '0'); }
    static void setFlags(std::string_view key, const std::string& flags)
    {
        platform::UserDefaults::standard().setObject(Value(flags), key);
    }

    LoopbackServer server;
};

TEST_F(UsageLoggerTest, EventsBecomeExactLinesAndPageTagTwelveLogsItsVisits)
{
    VirtualClockScope clock(lateEvening);
    logger().paramsLog(Event_Banner,
        Value::dictionary(
            {{Event_Banner_Id, 12}, {Event_Banner_Order, "1"}, {Event_Banner_Position, "0_0_0"}}));
    clock.advance(1);
    logger().paramsLog(Event_BN, Value::dictionary({{Event_BN_S, 3}}));

    // A screen with page tag 12 appears and goes; one with another tag logs nothing.
    auto zhi = QKBaseViewCTL::makeWithParams(Value::dictionary({{QKNavigationCTLPageTagKey, 12}}));
    auto other = QKBaseViewCTL::makeWithParams(Value::dictionary({{QKNavigationCTLPageTagKey, 11}}));
    clock.advance(1);
    zhi->viewDidAppear(false);
    other->viewDidAppear(false);
    clock.advance(1);
    zhi->viewDidDisappear(false);
    other->viewDidDisappear(false);

    EXPECT_EQ(storedLines(),
        (std::vector<std::string> {"b|260101235900|d:12,s:1,t:0_0_0", "bn|260101235901|s:3",
            "r|260101235902|n:zhi", "p|260101235903|n:zhi"}));
    EXPECT_TRUE(server.requests().empty()); // recording sends nothing
}

TEST_F(UsageLoggerTest, TextsThatWouldBreakTheLineStayParseable)
{
    const std::string longText(5000, 'x');
    logger().paramsLog(
        Event_S, Value::dictionary({{Event_S_PARAM_T, ""}, {Event_S_PARAM_D, "a|b;c,d:e\nf"}}));
    logger().paramsLog(Event_Dsearch, Value::dictionary({{Event_Dsearch_D, longText}}));
    const auto lines = storedLines();
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines) {
        const auto fields = platform::split(line, "|");
        ASSERT_EQ(fields.size(), 3u) << line;
        EXPECT_EQ(line.find(';'), std::string::npos);
        for (const auto& pair : platform::split(fields[2], ","))
            EXPECT_GT(pair.find(':'), 0u) << line; // a key, then its value after the first ":"
    }
    EXPECT_EQ(platform::split(lines[1], "|")[2], "d:" + longText);
}

TEST_F(UsageLoggerTest, StoredLinesSurviveARestartAndAllReachTheServer)
{
    for (int i = 0; i < 25; ++i)
        logger().paramsLog(Event_BN, Value::dictionary({{Event_BN_S, i}}));
    const auto written = storedLines();
    ASSERT_EQ(written.size(), 25u);

    restart();
    pointAtServer();
    EXPECT_EQ(storedLines(), written);

    // A refused upload keeps every line and lets the next commit go.
    server.reply(logPath, LoopbackReply::json("{}", 500));
    commitNow();
    EXPECT_EQ(storedLines(), written);
    server.reply(logPath, LoopbackReply::json("{}"));
    commitNow();
    commitNow();
    EXPECT_TRUE(storedLines().empty());
    const auto uploaded = uploadedLines();
    // The refused batch was sent once and again; what was accepted is every line once.
    ASSERT_EQ(uploaded.size(), 45u);
    EXPECT_EQ(std::vector<std::string>(uploaded.begin() + 20, uploaded.end()), written);

    const auto& request = server.requests().back();
    const auto header = request.formValue("header").value_or("");
    EXPECT_NE(header.find("02:00:00:00:00:00"), std::string::npos) << header;
}

TEST_F(UsageLoggerTest, TheCommitHeaderCarriesTheLocatedCoordinate)
{
    logger().paramsLog(Event_Oobe, Value(platform::makeDictionary()));
    KestoDataModelSingleton::sharedInstance().lbsModel().setCoordinate2D({31.230416, 121.473701});
    commitNow();
    ASSERT_EQ(requestsTo(logPath), 1u);
    const auto header = server.requests().back().formValue("header").value_or("");
    EXPECT_NE(header.find("31.230416"), std::string::npos) << header;
    EXPECT_NE(header.find("121.473701"), std::string::npos) << header;
    EXPECT_EQ(header.find("0.000000"), std::string::npos) << header;
}

TEST_F(UsageLoggerTest, CommitsNeedAMacAddressAndOneImmediateCommitIsInFlightAtATime)
{
    logger().paramsLog(Event_Oobe, Value(platform::makeDictionary()));
    KestoDataModelSingleton::sharedInstance().setMacAddress(std::nullopt);
    logger().commitLog(true);
    EXPECT_FALSE(logger().sendingNow());
    platform::RunLoop::main().runPending();
    EXPECT_EQ(requestsTo(logPath), 0u);

    KestoDataModelSingleton::sharedInstance().setMacAddress("02:00:00:00:00:00");
    logger().commitLog(true);
    EXPECT_TRUE(logger().sendingNow());
    logger().commitLog(true); // still in flight: not sent again
    ASSERT_TRUE(waitUntil([&] { return !logger().sendingNow(); }));
    EXPECT_EQ(requestsTo(logPath), 1u);
    EXPECT_EQ(uploadedLines().size(), 1u);
    EXPECT_TRUE(storedLines().empty());
}

TEST_F(UsageLoggerTest, TheTimerCommitsEveryMinuteOnceTwentyLinesWait)
{
    EXPECT_TRUE(logger().logTimerRunning()); // the data model's set-up started it
    VirtualClockScope clock;
    logger().StartLogTimer(); // again, on the virtual clock: still one timer
    for (int i = 0; i < 19; ++i)
        logger().paramsLog(Event_BN, Value::dictionary({{Event_BN_S, i}}));
    clock.advance(60);
    platform::RunLoop::main().runPending();
    EXPECT_EQ(requestsTo(logPath), 0u);

    logger().paramsLog(Event_BN, Value::dictionary({{Event_BN_S, 19}}));
    clock.advance(60);
    ASSERT_TRUE(waitUntil([&] { return storedLines().empty(); }));
    EXPECT_EQ(uploadedLines().size(), 20u);
    EXPECT_FALSE(logger().sendingNow()); // timer commits never mark one in flight

    logger().inValidLogTimer();
    EXPECT_FALSE(logger().logTimerRunning());
}

TEST_F(UsageLoggerTest, VisitFlagsAdvanceAtMidnightInTheDeviceZone)
{
    VirtualClockScope clock(lateEvening);
    auto& model = KestoDataModelSingleton::sharedInstance();
    const std::string app = UserDefaultKeyUGCSingletonNoteVisitQuillaDate;

    // No last visit, or no flags yet: nothing is written.
    logger().updateVisitDate(app);
    EXPECT_EQ(flagsOf(app), "(none)");

    model.setLastEnterAppDate(platform::Date::now());
    setFlags(app, freshFlags());
    model.setSaveDealLogs(Value(platform::makeArray({Value("seen")})));
    clock.advance(30); // 23:59:30, the same day
    logger().updateVisitDate(app);
    logger().updateVisitDate(app);
    EXPECT_EQ(flagsOf(app), freshFlags());
    EXPECT_EQ(model.saveDealLogs().count(), 1u);

    clock.advance(60); // 00:00:30 the next day
    logger().updateVisitDate(app);
    EXPECT_EQ(flagsOf(app), "11" + std::string(88, '0'));
    EXPECT_EQ(model.saveDealLogs().count(), 0u);

    // Flags of the same shape a few days on and long after; other keys are ignored.
    struct Case {
        int days;
        std::string before;
        std::string after;
    };
    const std::vector<Case> cases {
        {3, freshFlags(), "1001" + std::string(86, '0')},
        {1, "101" + std::string(87, '0'), "1101" + std::string(86, '0')},
        {89, std::string(90, '1'), "1" + std::string(88, '0') + "1"},
        {100, std::string(90, '1'), freshFlags()},
    };
    for (const auto& c : cases) {
        model.setLastEnterAppDate(platform::Date::now());
        setFlags(app, c.before);
        clock.advance(c.days * 86400.0);
        logger().updateVisitDate(app);
        EXPECT_EQ(flagsOf(app), c.after) << c.days;
    }
    logger().updateVisitDate("someOtherKey");
    EXPECT_EQ(flagsOf("someOtherKey"), "(none)");
}

TEST_F(UsageLoggerTest, StrollingVisitsKeepTheirOwnDateAndFlags)
{
    VirtualClockScope clock(lateEvening);
    auto& model = KestoDataModelSingleton::sharedInstance();
    const std::string saunter = UserDefaultKeyUGCSingletonNoteVisitSaunterDate;
    model.setLastEnterAppDate(platform::Date::now());
    setFlags(saunter, freshFlags());

    logger().updateVisitDate(saunter); // the first visit only notes its date
    ASSERT_TRUE(model.lastEnterSaunterDate());
    EXPECT_EQ(model.lastEnterSaunterDate()->timeIntervalSince1970, lateEvening);
    EXPECT_EQ(flagsOf(saunter), freshFlags());

    clock.advance(2 * 86400);
    logger().updateVisitDate(saunter);
    EXPECT_EQ(flagsOf(saunter), "101" + std::string(87, '0'));
    EXPECT_EQ(model.lastEnterSaunterDate()->timeIntervalSince1970, lateEvening + 2 * 86400);

    // Both dates were archived: a restart reads the same day back and changes nothing.
    restart();
    KestoDataModelSingleton::sharedInstance().setLastEnterAppDate(platform::Date::now());
    logger().inValidLogTimer(); // days pass below: no minute-by-minute commits
    logger().updateVisitDate(saunter);
    EXPECT_EQ(flagsOf(saunter), "101" + std::string(87, '0'));

    // Flags of another length are read place by place and kept at full length.
    setFlags(saunter, "1x1");
    clock.advance(86400);
    logger().updateVisitDate(saunter);
    EXPECT_EQ(flagsOf(saunter), "1101" + std::string(86, '0'));
}

TEST_F(UsageLoggerTest, OutClicksAreCountedPerDayAndSendTheOutLogFromTheConfiguredClick)
{
    VirtualClockScope clock(lateEvening);
    auto& model = KestoDataModelSingleton::sharedInstance();
    auto config = KestoConfigBVO::wrapperConfigBVO(Value::dictionary({{"soft",
                                                                          Value(platform::makeDictionary())},
        {"tips", Value::array({Value::dictionary({{"key", "kesto.ios.cpa.number"}, {"content", "3"}})})}}));
    ASSERT_TRUE(config);
    ASSERT_EQ(config->configTipBVO->cpaOutNumber, 3);
    model.setConfigBVO(config);

    const auto counts = [] {
        return platform::UserDefaults::standard().stringForKey(UserDefaultKeyCountEachDayOut).value_or("");
    };
    const auto zeros = [](int n) {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += ",0";
        return text;
    };
    logger().countEachDayOut(); // day 1
    logger().countEachDayOut();
    EXPECT_EQ(counts(), "2" + zeros(29));
    clock.advance(2 * 86400); // day 3
    logger().countEachDayOut();
    EXPECT_EQ(counts(), "1,0,2" + zeros(27));
    logger().countEachDayOut();
    EXPECT_EQ(logger().outNumber(), 3);
    ASSERT_TRUE(waitUntil([&] { return requestsTo(outPath) == 2; }));
    EXPECT_EQ(server.requests().front().queryValue("keychain"), logger().keychainDeviceId());

    clock.advance(29 * 86400); // only today's count of day 3 stays, as the oldest
    logger().countEachDayOut();
    EXPECT_EQ(counts(), "1" + zeros(28) + ",2");
    clock.advance(30 * 86400);
    logger().countEachDayOut();
    EXPECT_EQ(counts(), "1" + zeros(29));

    // A damaged text is read as counts, padded to thirty.
    platform::UserDefaults::standard().setObject(Value("4,x"), UserDefaultKeyCountEachDayOut);
    logger().countEachDayOut();
    EXPECT_EQ(counts(), "5" + zeros(29));
}

TEST_F(UsageLoggerTest, WithNoConfiguredNumberEveryOutClickSendsTheOutLog)
{
    logger().countEachDayOut();
    logger().countEachDayOut();
    EXPECT_EQ(logger().outNumber(), 0);
    EXPECT_TRUE(waitUntil([&] { return requestsTo(outPath) == 2; }));
}

TEST_F(UsageLoggerTest, ExposureAndUserTypeTexts)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    EXPECT_EQ(logger().getExposureStringByDealId(5, 2, 3, Value()), "qvw|5|02:00:00:00:00:00||3|||2");
    EXPECT_EQ(logger().getExposureStringByDealId(5, 2, 3, Value::null()), "qvw|5|02:00:00:00:00:00||3|||2");

    auto user = std::make_shared<QKUserVo>();
    user->userId = "u7";
    model.setUser(user);
    model.setListVersion("v|9");
    const auto text = logger().getExposureStringByDealId(88, 0, 1, Value("女装 a|b"));
    EXPECT_EQ(text, "qvw|88|02:00:00:00:00:00|u7|1|%E5%A5%B3%E8%A3%85%20a%7Cb|v 9|0");
    EXPECT_EQ(platform::split(text, "|").size(), 8u);
    EXPECT_EQ(platform::split(logger().getExposureStringByDealId(1, 1, 1, Value(42)), "|")[5], "42");

    EXPECT_EQ(logger().getUserTypeUserRoleStudentString(), "0_0_0");
    KestoConfigManage config;
    config.saveUserIdentity("5");
    config.saveUserStudentIdentity("1");
    model.setUserType(1);
    EXPECT_EQ(logger().getUserTypeUserRoleStudentString(), "1_4_1");
    config.saveUserIdentity("");
    config.saveUserStudentIdentity("0");
    EXPECT_EQ(logger().getUserTypeUserRoleStudentString(), "1_0_0");
}

TEST_F(UsageLoggerTest, ActivationParametersKeepOneKeychainIdAcrossRestarts)
{
    auto& device = platform::device();
    device.wifiBSSID = "a0:b1:c2:d3:e4:f5";
    device.ipv4Address = "192.168.1.20";
    const auto params = logger().getCpaOutParams();
    EXPECT_EQ(params->allKeys(),
        (std::vector<std::string> {
            "idfv", "ip", "bssid", "keychain", "version", "channelid", "deviceid", "fdid"}));
    EXPECT_EQ(params->objectForKey("idfv").stringValue(), device.identifierForVendor);
    EXPECT_EQ(params->objectForKey("ip").stringValue(), "192.168.1.20");
    EXPECT_EQ(params->objectForKey("bssid").stringValue(), "A0B1C2D3E4F5");
    EXPECT_EQ(params->objectForKey("fdid").stringValue(), device.advertisingIdentifier);
    const std::string id = params->objectForKey("keychain").stringValue();
    EXPECT_EQ(id.size(), 36u);
    const auto service = platform::Bundle::main().bundleIdentifier().value_or("");
    EXPECT_EQ(platform::Keychain::get(service, "user"), id);

    restart();
    device.wifiBSSID.reset();
    device.ipv4Address.reset();
    device.advertisingTrackingEnabled = false;
    const auto again = logger().getCpaOutParams();
    EXPECT_EQ(again->objectForKey("keychain").stringValue(), id);
    EXPECT_EQ(again->objectForKey("ip").stringValue(), "error");
    EXPECT_EQ(again->objectForKey("bssid").stringValue(), "");
    EXPECT_EQ(again->objectForKey("fdid").stringValue(), "");

    platform::device().systemVersion = "5.1";
    platform::device().advertisingTrackingEnabled = true;
    const auto old = logger().getCpaOutParams();
    EXPECT_EQ(old->objectForKey("idfv").stringValue(), "");
    EXPECT_EQ(old->objectForKey("fdid").stringValue(), "");
}

TEST_F(UsageLoggerTest, TheThreeMinuteLogGoesThreeMinutesLater)
{
    VirtualClockScope clock;
    const std::string initPath = "/MobileApiHost/operation/click/v2/getmobileinit";
    const std::string threePath = "/MobileApiHost/operation/click/v2/getmobilethree";
    server.reply(initPath, LoopbackReply::json("{}", 500)); // ignored
    server.reply(threePath, LoopbackReply::json("{}"));
    const auto params = logger().getCpaOutParams();
    logger().uploadIntlog(params);
    logger().delayThreeMinuteUpInitLog(params);
    ASSERT_TRUE(waitUntil([&] { return requestsTo(initPath) == 1; }));
    clock.advance(179);
    platform::RunLoop::main().runPending();
    EXPECT_EQ(requestsTo(threePath), 0u);
    clock.advance(1);
    ASSERT_TRUE(waitUntil([&] { return requestsTo(threePath) == 1; }));
    EXPECT_EQ(
        server.requests().back().queryValue("keychain"), params->objectForKey("keychain").stringValue());
}

} // namespace
