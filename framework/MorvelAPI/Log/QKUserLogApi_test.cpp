#include "framework/MorvelAPI/Log/QKUserLogApi.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/Core/Dao/QKLogDao.h"
#include "framework/Core/QKCoreString.h"
#include "framework/Core/QKFileUtil.h"
#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"
#include "platform/device/Device.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/LoopbackServiceTest.h"
#include "tests/support/VirtualClock.h"

namespace {

using platform::Value;

constexpr const char* logPath = "/LogApiHost/mobilelog/applog/mobilelog";
constexpr const char* infoPath = "/LogApiHost/mobilelog/applog/mobileinfo";

class RecordingLogDelegate : public platform::Object, public QKUserLogApiDelegate {
public:
    void didNetworkError(const platform::DictionaryPtr& info) override
    {
        errors.push_back(info->objectForKey("serviceMethod").intValue());
    }
    void logSendFinish() override { ++finished; }
    void didCommitBaseInfo() override { ++baseInfo; }

    std::vector<int> errors;
    int finished = 0;
    int baseInfo = 0;
    int ended() const { return finished + static_cast<int>(errors.size()) + baseInfo; }
};

class UserLogApiTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        server.reply(logPath, LoopbackReply::json("{}"));
        server.reply(infoPath, LoopbackReply::json("{}"));
        restart();
    }
    void TearDown() override
    {
        api.reset();
        LoopbackServiceTest::TearDown();
    }

    // A new process as far as the log queue knows: singletons gone, the same sandbox.
    void restart()
    {
        api.reset();
        LoopbackServiceTest::restart();
        api = std::make_shared<QKUserLogApi>();
        delegate = std::make_shared<RecordingLogDelegate>();
        api->setDelegate(delegate);
    }

    void add(const std::string& event, Value params = {})
    {
        api->addUserAction(Value::dictionary({{"eventId", event}, {"param", params}}));
    }

    // Commits and waits for the outcome; false when nothing was sent.
    bool commit(bool immediately)
    {
        const int ended = delegate->ended();
        api->setSendImmediately(immediately);
        api->startSend("H");
        // Nothing to send is decided at once: no request is out.
        if (api->requestArray().empty()) return false;
        EXPECT_TRUE(waitUntil([&] { return delegate->ended() > ended; }));
        return true;
    }

    std::vector<std::string> lastUploadLines() const
    {
        const auto requests = server.requests();
        for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
            if (it->path != logPath) continue;
            const std::string data = it->formValue("data").value_or("");
            return data.empty() ? std::vector<std::string> {} : platform::split(data, ";");
        }
        return {};
    }

    std::vector<QKLogVo> stored() const
    {
        auto path = QKFileUtil::getDbFilePath("qk.sqlite");
        if (!path) return {};
        QKLogDao dao(*path);
        return dao.getUlogs(1000);
    }

    std::shared_ptr<QKUserLogApi> api;
    std::shared_ptr<RecordingLogDelegate> delegate;
};

TEST_F(UserLogApiTest, LineOfOneEvent)
{
    EXPECT_EQ(QKUserLogApi::logLine(
                  Value::dictionary({{"eventId", "b"},
                      {"param", Value::dictionary({{"d", 12}, {"s", "1"}, {"u", "0_(null)_0"}})}}),
                  "260101080000"),
        "b|260101080000|d:12,s:1,u:0_(null)_0");
    EXPECT_EQ(QKUserLogApi::logLine(Value::dictionary({{"eventId", "start"}}), "260101080000"),
        "start|260101080000|");

    // Texts holding the upload's separators, empty ones and long ones still give a line
    // that splits into its parts and pairs as the upload reads them.
    const std::string longText(5000, 'x');
    const std::string line = QKUserLogApi::logLine(
        Value::dictionary({{"eventId", "b|x;y"},
            {"param", Value::dictionary({{"u", "http://h/a?b=1,2|3;4\n"}, {"k:ey", ""}, {"", longText}})}}),
        "260101080000");
    EXPECT_EQ(line.find(';'), std::string::npos);
    const auto parts = platform::split(line, "|");
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0], "b x y");
    const auto pairs = platform::split(parts[2], ",");
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0], "u:http://h/a?b=1 2 3 4 "); // a value keeps its ":"
    EXPECT_EQ(pairs[1], "k ey:");
    EXPECT_EQ(pairs[2], ":" + longText);

    VirtualClockScope clock; // 2026-01-01 08:00:00 in Shanghai
    add("open");
    const auto lines = stored();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].content, "open|260101080000|");
    EXPECT_EQ(QKUserLogApi::getShortDateString(), "260101080000");
}

TEST_F(UserLogApiTest, ActionHeaderFields)
{
    const Value values = Value::dictionary({{"requestKey", "rk"}, {"macAddress", "02:00"},
        {"netType", "wifi"}, {"verstion", "3.6.4"}, {"userid", "42"}, {"latitude", 31.2},
        {"longitude", 121.5}, {"appName", "kesto"}, {"partner", "appstore"}, {"cityId", "310000"},
        {"tel", ""}, {"phoneMode", "iPhone7,2"}, {"ipAddress", "1.2.3.4"}});
    const auto fields = platform::split(api->getActionHeader(values), "|");
    ASSERT_EQ(fields.size(), 19u);
    EXPECT_EQ(fields[0], "rk");
    EXPECT_EQ(fields[1].size(), 12u);
    EXPECT_EQ(fields[2], "02:00");
    EXPECT_EQ(fields[5], "8.1"); // the system version of the device header
    EXPECT_EQ(fields[6], "42");
    EXPECT_EQ(fields[7], "31.2");
    EXPECT_EQ(fields[11], "310000");
    EXPECT_EQ(fields[12], "46000"); // country and network code of the default carrier
    EXPECT_EQ(fields[14], "02:00");
    EXPECT_EQ(fields[15], "iPhone OS");
    EXPECT_EQ(fields[16], "iPhone7,2");
    EXPECT_EQ(fields[17], "750*1334");
    EXPECT_EQ(fields[18], "1.2.3.4");

    auto withoutModel = values.deepCopy();
    withoutModel.dictionary()->setObject("phoneMode", "");
    EXPECT_EQ(platform::split(api->getActionHeader(withoutModel), "|").size(), 18u);
    // What the usage logger passes: no "requestKey", no "ipAddress".
    const auto sparse = platform::split(api->getActionHeader(Value::dictionary({})), "|");
    EXPECT_EQ(sparse.size(), 18u);
    EXPECT_EQ(sparse.front(), "");
    EXPECT_EQ(sparse.back(), "");
}

TEST_F(UserLogApiTest, CarrierCodesFieldFollowsTheDevice)
{
    struct Case {
        const char* machine;
        std::optional<std::string> carrierName;
        const char* country;
        const char* network;
        const char* field;
    };
    const Case cases[] = {
        {"iPhone7,2", "中国联通", "460", "01", "46001"}, {"iPhone6,1", "香港电讯", "454", "00", "45400"},
        {"iPhone7,2", std::nullopt, "460", "00", ""}, // no SIM
        {"iPod5,1", "中国移动", "460", "00", ""}, // an iPod reads no carrier
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        platform::device().machine = c.machine;
        platform::device().carrierName = c.carrierName;
        platform::device().mobileCountryCode = c.country;
        platform::device().mobileNetworkCode = c.network;
        restart();
        const auto fields = platform::split(api->getActionHeader(Value::dictionary({})), "|");
        ASSERT_GT(fields.size(), 12u);
        EXPECT_EQ(fields[12], c.field);
    }
}

TEST_F(UserLogApiTest, UploadWaitsForTwentyLinesUnlessImmediate)
{
    QKBaseNetworkApi::setLLogAnalysisBaseHeader(std::make_shared<QKLogAnalysisBaseHeader>());
    for (int i = 0; i < 19; ++i)
        add("e" + std::to_string(i));
    EXPECT_FALSE(commit(false));
    ASSERT_TRUE(commit(true));
    EXPECT_EQ(delegate->finished, 1);
    const auto lines = lastUploadLines();
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_TRUE(platform::hasPrefix(lines.front(), "e0|"));
    EXPECT_TRUE(platform::hasPrefix(lines.back(), "e18|"));
    EXPECT_TRUE(stored().empty());

    const auto request = server.requests().back();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, logPath);
    std::vector<std::string> keys;
    for (const auto& [key, value] : request.form)
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string> {"key", "header", "data"}));
    EXPECT_EQ(request.formValue("header"), "H");
    const std::string data = *request.formValue("data");
    EXPECT_EQ(request.formValue("key"), md5(QKUserLogApi::signingPrefix() + data));
    EXPECT_EQ(QKUserLogApi::signingPrefix().size(), 8u);
    EXPECT_TRUE(request.header("User-Agent"));
}

TEST_F(UserLogApiTest, FortyFiveLinesGoInThreeBatches)
{
    for (int i = 0; i < 45; ++i)
        add("e" + std::to_string(i));
    ASSERT_TRUE(commit(false));
    EXPECT_EQ(lastUploadLines().size(), 20u);
    EXPECT_TRUE(platform::hasPrefix(lastUploadLines().front(), "e0|"));
    ASSERT_TRUE(commit(false));
    EXPECT_EQ(lastUploadLines().size(), 20u);
    EXPECT_TRUE(platform::hasPrefix(lastUploadLines().front(), "e20|"));
    EXPECT_FALSE(commit(false));
    ASSERT_TRUE(commit(true));
    EXPECT_EQ(lastUploadLines().size(), 5u);
    EXPECT_EQ(delegate->finished, 3);
    EXPECT_TRUE(stored().empty());
    // An immediate commit of nothing sends empty data.
    ASSERT_TRUE(commit(true));
    EXPECT_EQ(server.requests().back().formValue("data"), "");
}

TEST_F(UserLogApiTest, LinesOfTheSameInstantAreAllKept)
{
    VirtualClockScope clock;
    for (int i = 0; i < 25; ++i)
        add("same" + std::to_string(i));
    const auto lines = stored();
    ASSERT_EQ(lines.size(), 25u);
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_LT(*lines[i - 1].logtime, *lines[i].logtime);
    // A restart forgets the last time handed out; the table still refuses nothing.
    restart();
    add("after restart");
    EXPECT_EQ(stored().size(), 26u);
    ASSERT_TRUE(commit(false));
    EXPECT_TRUE(platform::hasPrefix(lastUploadLines().front(), "same0|"));
    ASSERT_TRUE(commit(true));
    EXPECT_EQ(lastUploadLines().size(), 6u);
    EXPECT_TRUE(platform::hasPrefix(lastUploadLines().back(), "after restart|"));
}

TEST_F(UserLogApiTest, LineWrittenDuringAnUploadStays)
{
    for (int i = 0; i < 20; ++i)
        add("e" + std::to_string(i));
    api->startSend("H");
    add("meanwhile"); // before the reply is handled on the main loop
    ASSERT_TRUE(waitUntil([&] { return delegate->finished == 1; }));
    const auto lines = stored();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(platform::hasPrefix(*lines[0].content, "meanwhile|"));
}

TEST_F(UserLogApiTest, RefusedUploadsKeepEveryLineAcrossARestart)
{
    for (int i = 0; i < 20; ++i)
        add("e" + std::to_string(i));
    server.reply(logPath, LoopbackReply::text("<html>busy</html>", 503));
    ASSERT_TRUE(commit(false));
    EXPECT_EQ(delegate->errors, (std::vector<int> {QKUserLogApi::logUploadFlag}));
    EXPECT_EQ(stored().size(), 20u);

    server.stop();
    ASSERT_TRUE(commit(false)); // transport failure
    EXPECT_EQ(delegate->errors.size(), 2u);
    EXPECT_EQ(stored().size(), 20u);

    ASSERT_TRUE(server.start());
    server.reply(logPath, LoopbackReply::json("{}"));
    restart();
    server.clearRequests();
    add("e20");
    ASSERT_TRUE(commit(false));
    ASSERT_TRUE(commit(true));
    EXPECT_EQ(delegate->finished, 2);
    EXPECT_TRUE(stored().empty());
    std::vector<std::string> events;
    for (const auto& request : server.requests())
        if (request.path == logPath)
            for (const auto& line : platform::split(*request.formValue("data"), ";"))
                events.push_back(line.substr(0, line.find('|')));
    ASSERT_EQ(events.size(), 21u);
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(events[static_cast<std::size_t>(i)], "e" + std::to_string(i));
}

TEST_F(UserLogApiTest, MissingDatabaseIsMadeAndUnusableOneQueuesInMemory)
{
    const std::string path = QKFileUtil::getBaseDir() + "/qk.sqlite";
    std::filesystem::remove(path);
    add("first");
    EXPECT_EQ(stored().size(), 1u);

    // A database that cannot be opened: lines wait in memory and still go out.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    add("held1");
    add("held2");
    ASSERT_TRUE(commit(true));
    EXPECT_EQ(lastUploadLines().size(), 2u);
    add("held3");
    // Once the file can be made again, queued lines move into it.
    std::filesystem::remove(path);
    add("stored");
    const auto lines = stored();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(platform::hasPrefix(*lines[0].content, "held3|"));
    EXPECT_TRUE(platform::hasPrefix(*lines[1].content, "stored|"));
}

TEST_F(UserLogApiTest, TheStoreStaysOpenBetweenLinesAndAFileRemovedMeanwhileIsMadeAfresh)
{
    const std::string path = QKFileUtil::getBaseDir() + "/qk.sqlite";
    add("first");
    add("second");
    // Open between lines: its write-ahead log stays beside the file.
    EXPECT_TRUE(std::filesystem::exists(path + "-wal"));
    ASSERT_EQ(stored().size(), 2u);

    // Removed while open: the next line goes into a new file, which holds none of the lines
    // of the removed one.
    std::filesystem::remove(path);
    add("third");
    auto lines = stored();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(platform::hasPrefix(*lines[0].content, "third|"));

    // A new process finds every line of this one.
    restart();
    add("fourth");
    lines = stored();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(platform::hasPrefix(*lines[1].content, "fourth|"));
}

TEST_F(UserLogApiTest, AClashWithAnEarlierRunMovesPastItsNewestLine)
{
    VirtualClockScope clock;
    const double now = platform::Date::now().timeIntervalSince1970;
    {
        QKLogDao dao(QKFileUtil::getBaseDir() + "/qk.sqlite");
        ASSERT_TRUE(dao.createTable());
        ASSERT_TRUE(dao.db().execute("BEGIN").ok());
        for (int i = 0; i < 900; ++i)
            ASSERT_TRUE(dao.saveUlog(QKLogVo {platform::Date {now + i * 1e-6}, "earlier|x|", 0}));
        ASSERT_TRUE(dao.db().execute("COMMIT").ok());
    }
    restart();
    add("late");
    const auto lines = stored();
    ASSERT_EQ(lines.size(), 901u);
    EXPECT_TRUE(platform::hasPrefix(*lines.back().content, "late|"));
    EXPECT_GT(*lines.back().logtime, *lines[899].logtime);
    add("later");
    EXPECT_EQ(stored().size(), 902u);
}

TEST_F(UserLogApiTest, ATableThatRefusesWritesKeepsLinesInMemoryInOrder)
{
    add("first");
    const std::string path = QKFileUtil::getBaseDir() + "/qk.sqlite";
    {
        // "ulog" turned into a view: every insert fails, and not by a clash.
        QKLogDao dao(path);
        ASSERT_TRUE(dao.db()
                        .executeScript("DROP TABLE ulog; CREATE VIEW ulog AS SELECT 1.0 AS log_time, "
                                       "'v' AS log_content, 0 AS log_size WHERE 0;")
                        .ok());
    }
    add("held1");
    add("held2");
    EXPECT_TRUE(stored().empty());
    // An immediate commit still sends what waits in memory.
    ASSERT_TRUE(commit(true));
    ASSERT_EQ(lastUploadLines().size(), 2u);
    EXPECT_TRUE(platform::hasPrefix(lastUploadLines()[0], "held1|"));
    add("held3");
    {
        QKLogDao dao(path);
        ASSERT_TRUE(dao.db().executeScript("DROP VIEW ulog;").ok());
    }
    // The next write makes the table again and stores the waiting line before its own.
    add("stored");
    const auto lines = stored();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(platform::hasPrefix(*lines[0].content, "held3|"));
    EXPECT_TRUE(platform::hasPrefix(*lines[1].content, "stored|"));
}

TEST_F(UserLogApiTest, DeviceDescription)
{
    platform::device().machine = "iPod5,1";
    platform::device().carrierName = "中国联通";
    restart();
    api->baseHeader()->partner = "appstore";
    // An iPhone reads the carrier's name.
    platform::device().machine = "iPhone7,2";
    api->initData();
    api->baseHeader()->partner = "appstore";
    api->commitBaseInfoLog();
    ASSERT_TRUE(waitUntil([&] { return delegate->baseInfo == 1; }));
    EXPECT_EQ(
        server.requests().back().formValue("data"), "iPhone7,2|iPhone OS|中国联通|750*1334|||appstore|||");
    platform::device().machine = "iPod5,1";
    api->initData();
    api->baseHeader()->partner = "appstore";
    api->commitBaseInfoLog();
    ASSERT_TRUE(waitUntil([&] { return delegate->baseInfo == 2; }));
    const auto request = server.requests().back();
    EXPECT_EQ(request.path, infoPath);
    EXPECT_EQ(request.method, "POST");
    // An iPod reads no carrier.
    EXPECT_EQ(request.formValue("data"), "iPod|iPhone OS||750*1334|||appstore|||");
    EXPECT_EQ(request.formValue("key"), md5(QKUserLogApi::signingPrefix() + *request.formValue("data")));

    QKUserLogApi::setSigningPrefix("abcdefgh");
    EXPECT_EQ(QKUserLogApi::getKey("x"), md5("abcdefghx"));
}

} // namespace
