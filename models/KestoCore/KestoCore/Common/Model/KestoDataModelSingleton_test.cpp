#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoSoftVo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Singleton.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/TempSandbox.h"

namespace {

namespace fs = std::filesystem;

class KestoDataModelSingletonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::resetSingletons();
        platform::resetDeviceSettings();
    }
    void TearDown() override
    {
        platform::resetSingletons();
        platform::resetDeviceSettings();
    }

    // Ends this run's object, as a restart of the client does.
    static KestoDataModelSingleton& restart()
    {
        platform::resetSingletons();
        return KestoDataModelSingleton::sharedInstance();
    }

    std::string archiveFile() const { return sandbox.file("Documents/data/morvel/kestoiphone.dat"); }
    std::string oldArchiveFile() const { return sandbox.file("Library/Caches/morvel/kestoiphone.dat"); }

    TempSandbox sandbox;
};

TEST_F(KestoDataModelSingletonTest, FirstStartMakesAFreshArchivedObject)
{
    ASSERT_FALSE(fs::exists(archiveFile()));
    auto& model = KestoDataModelSingleton::sharedInstance();
    EXPECT_EQ(&model, &KestoDataModelSingleton::sharedInstance());
    EXPECT_EQ(model.kestoAppState(), 2);
    EXPECT_TRUE(model.fromNew());
    EXPECT_TRUE(model.isAcceptNotification());
    EXPECT_TRUE(model.isAcceptCommentDailyNotification());
    EXPECT_TRUE(model.isAcceptAlertWhenSaleBeginNotification());
    EXPECT_FALSE(model.isSlip());
    EXPECT_EQ(model.currentVersion(), "3.6.4");
    EXPECT_EQ(model.documentDirectory(), sandbox.file("Documents/data/morvel"));
    EXPECT_TRUE(fs::is_regular_file(archiveFile()));
    EXPECT_FALSE(model.headerVo());
}

TEST_F(KestoDataModelSingletonTest, ApplicationConfigValues)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    EXPECT_EQ(model.platform(), "iPhone");
    EXPECT_EQ(model.product(), "kesto");
    EXPECT_EQ(model.partner(), "appstore");
    EXPECT_TRUE(model.weixinAppID());
}

TEST_F(KestoDataModelSingletonTest, RestartWithTheSameAndWithANewVersion)
{
    {
        auto& model = KestoDataModelSingleton::sharedInstance();
        model.setOldCurrVersion(model.currentVersion()); // the introduction pages were finished
        model.setAcceptNotification(false);
        model.setAcceptCommentDailyNotification(false);
        model.setAcceptAlertWhenSaleBeginNotification(false);
        ASSERT_TRUE(model.archive());
    }
    {
        auto& model = restart();
        EXPECT_EQ(model.kestoAppState(), 0);
        EXPECT_TRUE(model.fromNew()); // kept from the first run
        EXPECT_FALSE(model.isAcceptNotification());
        EXPECT_FALSE(model.isAcceptCommentDailyNotification());
        EXPECT_TRUE(model.isAcceptAlertWhenSaleBeginNotification()); // on at every start
        model.setOldCurrVersion("3.6.3");
        ASSERT_TRUE(model.archive());
    }
    {
        auto& model = restart();
        EXPECT_EQ(model.kestoAppState(), 1);
        EXPECT_FALSE(model.fromNew());
        EXPECT_EQ(model.oldCurrVersion(), "3.6.3");
    }
    // The upgrade was archived at once: the next start sees it too.
    auto& model = restart();
    EXPECT_EQ(model.kestoAppState(), 1);
    EXPECT_FALSE(model.fromNew());
}

TEST_F(KestoDataModelSingletonTest, ArchiveFromTheOlderPlaceIsMovedAndRestored)
{
    {
        auto& model = KestoDataModelSingleton::sharedInstance();
        model.setOldCurrVersion("3.6.4");
        model.setAcceptNotification(false);
        ASSERT_TRUE(model.archive());
    }
    platform::resetSingletons();
    fs::create_directories(fs::path(oldArchiveFile()).parent_path());
    fs::rename(archiveFile(), oldArchiveFile());
    std::ofstream(archiveFile()) << "an older file at the destination";

    auto& model = KestoDataModelSingleton::sharedInstance();
    EXPECT_FALSE(fs::exists(oldArchiveFile()));
    EXPECT_TRUE(fs::exists(archiveFile()));
    EXPECT_EQ(model.kestoAppState(), 0);
    EXPECT_FALSE(model.isAcceptNotification());
}

TEST_F(KestoDataModelSingletonTest, UnreadableArchiveGivesAFreshObject)
{
    fs::create_directories(fs::path(archiveFile()).parent_path());
    std::ofstream(archiveFile()) << "bplist00 damaged";
    auto& model = KestoDataModelSingleton::sharedInstance();
    EXPECT_EQ(model.kestoAppState(), 2);
    EXPECT_TRUE(model.isAcceptNotification());
    EXPECT_TRUE(model.isAcceptCommentDailyNotification());
    EXPECT_TRUE(model.isAcceptAlertWhenSaleBeginNotification());
    // The damaged file was overwritten by the first archive.
    EXPECT_EQ(restart().kestoAppState(), 2);
    EXPECT_TRUE(platform::KeyedUnarchiver::unarchiveObjectWithFile(archiveFile())
                    .objectAs<KestoDataModelSingleton>());
}

TEST_F(KestoDataModelSingletonTest, ArchiveKeysInOrder)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    platform::KeyedArchiver archiver;
    archiver.encodeObject(platform::Value(model.sharedAs<KestoDataModelSingleton>()), "root");
    const platform::Value archive = archiver.archiveValue();
    // Nil objects (no user, no configuration, no date yet) are stored as "$null" references.
    const std::vector<std::string> expected = {"user", "acceptNotification", "acceptCommentDailyNotification",
        "acceptAlertWhenSaleBeginNotification", "oldCurrVersion", "configBVO", "isClearTaobaoCookie",
        "lastEnterAppDate", "fromNew"};
    bool found = false;
    for (const auto& object : *archive["$objects"].array()) {
        if (!object.isDictionary() || !object.dictionary()->contains("fromNew")) continue;
        found = true;
        std::vector<std::string> keys;
        for (const auto& [key, value] : *object.dictionary())
            if (key != "$class") keys.push_back(key);
        EXPECT_EQ(keys, expected);
        EXPECT_TRUE(object["fromNew"].isBool());
    }
    EXPECT_TRUE(found);
}

TEST_F(KestoDataModelSingletonTest, UserConfigurationAndCookieStateSurviveARestart)
{
    {
        auto& model = KestoDataModelSingleton::sharedInstance();
        EXPECT_FALSE(model.isLoggedIn());
        auto user = std::make_shared<QKUserVo>();
        user->userId = "123";
        model.setUser(user);
        auto config = std::make_shared<KestoConfigBVO>();
        config->softVo = std::make_shared<KestoSoftVo>();
        config->softVo->version = "3.7.0";
        model.setConfigBVO(config);
        model.setIsClearTaobaoCookie(true);
        model.setLastEnterAppDate(platform::Date {1767225600});
        ASSERT_TRUE(model.archive());
    }
    auto& model = restart();
    ASSERT_TRUE(model.user());
    EXPECT_EQ(model.user()->userId, "123");
    EXPECT_TRUE(model.isLoggedIn());
    ASSERT_TRUE(model.configBVO() && model.configBVO()->softVo);
    EXPECT_EQ(model.configBVO()->softVo->version, "3.7.0");
    EXPECT_TRUE(model.isClearTaobaoCookie());
    EXPECT_EQ(model.lastEnterAppDate(), platform::Date {1767225600});
}

TEST_F(KestoDataModelSingletonTest, LoadingTipsGoRound)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    ASSERT_EQ(model.loadingTipArray().size(), 23u);
    std::vector<std::string> tips;
    for (int i = 0; i < 24; ++i)
        tips.push_back(model.getLoadingTip().value_or("(none)"));
    EXPECT_EQ(tips.front(), "聚折扣商品全部经人工验货哦~");
    EXPECT_EQ(tips[16], "签到攒积分可换购商品哦 ");
    EXPECT_EQ(tips[22], "奎拉，69元搞定全身行头");
    EXPECT_EQ(tips[23], tips[0]);
    for (int i = 0; i < 23; ++i)
        EXPECT_EQ(tips[i], model.loadingTipArray()[i]);
}

TEST_F(KestoDataModelSingletonTest, UserRoleNames)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    const struct {
        const char* code;
        std::optional<std::string> name;
    } cases[] = {{"1", "男"}, {"3", "男"}, {"4", "女"}, {"5", "女"}, {"6", "辣妈"}, {"7", std::nullopt},
        {"", std::nullopt}, {"0", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(model.getUserRoleName(c.code), c.name) << c.code;
}

TEST_F(KestoDataModelSingletonTest, UserDefaultsBackedAccessors)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    EXPECT_FALSE(model.macAddress());
    EXPECT_FALSE(model.apnsDeviceToken());
    EXPECT_FALSE(model.deviceTokenSendOk());
    model.setMacAddress("AB:CD:EF:01:02:03");
    model.setApnsDeviceToken("0a1b2c");
    model.setDeviceTokenSendOk(true);
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey("macAddress"), "AB:CD:EF:01:02:03");
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey("apnsDeviceToken"), "0a1b2c");
    EXPECT_TRUE(platform::UserDefaults::standard().boolForKey("deviceTokenSendOk"));
    auto& again = restart();
    EXPECT_EQ(again.macAddress(), "AB:CD:EF:01:02:03");
    EXPECT_EQ(again.apnsDeviceToken(), "0a1b2c");
    EXPECT_TRUE(again.deviceTokenSendOk());
    again.setApnsDeviceToken(std::nullopt);
    EXPECT_FALSE(platform::UserDefaults::standard().objectForKey("apnsDeviceToken"));
}

TEST_F(KestoDataModelSingletonTest, HeaderIsBuiltOnceFromDeviceAndConfiguration)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.setMacAddress("AB:CD:EF:01:02:03");
    platform::device().machine = "iPhone7,1";
    platform::device().systemVersion = "8.1.2";
    platform::screen().width = 414;
    platform::screen().height = 736;
    platform::screen().scale = 3;
    platform::screen().statusBarOrientation = 3; // the mode is the portrait one whatever the orientation

    const auto header = model.getHeaderVo();
    ASSERT_TRUE(header);
    EXPECT_EQ(model.headerVo(), header);
    EXPECT_EQ(header->phoneModel, "iPhone7,1");
    EXPECT_EQ(header->systemName, "iPhone");
    EXPECT_EQ(header->resolution, "1242*2208");
    EXPECT_EQ(header->carrier, (platform::Carrier {"中国移动", "460", "00"}));
    EXPECT_EQ(header->appName, "kesto");
    EXPECT_EQ(header->deviceId, "AB:CD:EF:01:02:03");
    EXPECT_EQ(header->macAddress, "AB:CD:EF:01:02:03");
    EXPECT_EQ(header->partner, "appstore");
    EXPECT_FALSE(header->telNum);
    EXPECT_EQ(header->phoneVersion, "8.1.2");
    EXPECT_EQ(header->appVersion, "3.6.4");
    EXPECT_EQ(header->networkStatus, 0);
    EXPECT_EQ(header->platform, "iPhone");

    platform::device().machine = "iPad4,1";
    EXPECT_EQ(model.getHeaderVo(), header);
    EXPECT_EQ(header->phoneModel, "iPhone7,1");
}

TEST_F(KestoDataModelSingletonTest, HeaderWithoutScreenModeOrSim)
{
    platform::screen().hasCurrentMode = false;
    platform::device().carrierName = std::nullopt;
    const auto header = KestoDataModelSingleton::sharedInstance().getHeaderVo();
    EXPECT_EQ(header->resolution, "0*0");
    EXPECT_FALSE(header->carrier);
    EXPECT_FALSE(header->deviceId);
}

} // namespace
