/*
 * Runs the client's process-wide model through first starts, restarts and upgrades, and checks
 * what comes back from its archive, from user defaults, from the keychain and from the
 * configuration store. The usual path is to change the shared object, call archive(), call
 * restart() and read the object that restart() returns; a reference taken before a restart belongs
 * to the run that has ended. Several tests write the archive file themselves first, to play a
 * moved, damaged or older one. The bundle's version, 3.6.4, is what oldCurrVersion is compared
 * with in the version checks.
 */
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoCurrentCity.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoFavoriteModel.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoMyGradeVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoSoftVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "framework/MorvelAPI/HistoricalLegacy/Gps/QKGpsManagerV2.h"
#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"
#include "framework/MorvelAPI/Store/vo/QKCityVo.h"
#include "framework/Network/QKHostSettings.h"
#include "platform/device/Device.h"
#include "platform/device/LocationManager.h"
#include "platform/device/Screen.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/Await.h"
#include "tests/support/KestoTest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/VirtualClock.h"

namespace {

namespace fs = std::filesystem;

// The archive and user-state fixtures further down derive from this one, so restart() and the two
// paths are shared by them. Tests that must change files between two runs call
// KestoTest::restart() directly, because the restart() here starts the next object at once.
class KestoDataModelSingletonTest : public KestoTest {
protected:
    // Ends this run's object, as a restart of the client does.
    KestoDataModelSingleton& restart()
    {
        // The old object has to end first: sharedInstance() returns the existing object as long as
        // there is one, and nothing would be read from the archive.
        KestoTest::restart();
        return KestoDataModelSingleton::sharedInstance();
    }

    // The two paths are spelled out here and not taken from archivePath() and oldArchivePath(), so
    // a change of either place in the model makes these tests fail instead of moving along with
    // it.
    std::string archiveFile() const { return sandbox.file("Documents/data/morvel/kestoiphone.dat"); }
    std::string oldArchiveFile() const { return sandbox.file("Library/Caches/morvel/kestoiphone.dat"); }
};

TEST_F(KestoDataModelSingletonTest, FirstStartMakesAFreshArchivedObject)
{
    ASSERT_FALSE(fs::exists(archiveFile()));
    auto& model = KestoDataModelSingleton::sharedInstance();
    EXPECT_EQ(&model, &KestoDataModelSingleton::sharedInstance());
    // State 2 stands for a first install: a fresh object has no oldCurrVersion to compare the
    // bundle's version with.
    EXPECT_EQ(model.kestoAppState(), 2);
    EXPECT_TRUE(model.fromNew());
    EXPECT_TRUE(model.isAcceptNotification());
    EXPECT_TRUE(model.isAcceptCommentDailyNotification());
    EXPECT_TRUE(model.isAcceptAlertWhenSaleBeginNotification());
    EXPECT_FALSE(model.isSlip());
    EXPECT_EQ(model.currentVersion(), "3.6.4");
    EXPECT_EQ(model.documentDirectory(), sandbox.file("Documents/data/morvel"));
    // The test has not called archive(), so the start itself must have written the file.
    EXPECT_TRUE(fs::is_regular_file(archiveFile()));
    // Starting does not build the header; headerVo() stays null until someone calls getHeaderVo().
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
        // A start does not move oldCurrVersion forward by itself. Without this call the next start
        // would find no older version and report 2 again instead of 0.
        model.setOldCurrVersion(model.currentVersion()); // the introduction pages were finished
        model.setAcceptNotification(false);
        model.setAcceptCommentDailyNotification(false);
        // All three switches are archived as off, yet only the first two stay off after the
        // restart. That separates the restored switches from the one that initData turns on again.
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
        // Makes the next start look like an upgrade: the archive says 3.6.3 and the bundle says
        // 3.6.4, which gives state 1. The start also turns fromNew from true to false, while with
        // equal versions it was left alone.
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
    // Still 1, because oldCurrVersion is still 3.6.3. The upgrade state repeats at each start
    // until setOldCurrVersion() is given the current version and the object is archived.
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
    // Ends the object without starting the next one. The fixture's own restart() would read the
    // archive here, before the file has been put in the older place.
    KestoTest::restart();
    fs::create_directories(fs::path(oldArchiveFile()).parent_path());
    fs::rename(archiveFile(), oldArchiveFile());
    // With a file already at the destination the move has to replace it. If the move gave up, or
    // this text were read as the archive, the state below would be 2 and the notification switch
    // would be on.
    std::ofstream(archiveFile()) << "an older file at the destination";

    auto& model = KestoDataModelSingleton::sharedInstance();
    EXPECT_FALSE(fs::exists(oldArchiveFile()));
    EXPECT_TRUE(fs::exists(archiveFile()));
    // 0 needs the archived 3.6.4 and the switch below needs the archived false. A fresh object
    // would have neither, so both values must come from the moved file.
    EXPECT_EQ(model.kestoAppState(), 0);
    EXPECT_FALSE(model.isAcceptNotification());
}

TEST_F(KestoDataModelSingletonTest, UnreadableArchiveGivesAFreshObject)
{
    fs::create_directories(fs::path(archiveFile()).parent_path());
    // The text begins like a binary property list but is none, so the file can be opened and only
    // reading its content fails.
    std::ofstream(archiveFile()) << "bplist00 damaged";
    auto& model = KestoDataModelSingleton::sharedInstance();
    EXPECT_EQ(model.kestoAppState(), 2);
    EXPECT_TRUE(model.isAcceptNotification());
    EXPECT_TRUE(model.isAcceptCommentDailyNotification());
    EXPECT_TRUE(model.isAcceptAlertWhenSaleBeginNotification());
    // The damaged file is kept aside and the first archive writes a sound one.
    EXPECT_TRUE(KestoDataModelSingleton::lastRestoreError());
    std::ifstream aside(archiveFile() + ".damaged");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), "bplist00 damaged");
    // Still a first install, since no oldCurrVersion was ever set. What changes is
    // lastRestoreError(): it describes the latest restore only, and this one read the sound
    // archive written by the start before.
    EXPECT_EQ(restart().kestoAppState(), 2);
    EXPECT_FALSE(KestoDataModelSingleton::lastRestoreError());
    EXPECT_TRUE(platform::KeyedUnarchiver::unarchiveObjectWithFile(archiveFile())
                    .objectAs<KestoDataModelSingleton>());
}

TEST_F(KestoDataModelSingletonTest, ArchiveKeysInOrder)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    platform::KeyedArchiver archiver;
    // Encoded in memory under "root", so the stored form can be looked at as a value without going
    // through the file.
    archiver.encodeObject(platform::Value(model.sharedAs<KestoDataModelSingleton>()), "root");
    const platform::Value archive = archiver.archiveValue();
    // Nil objects (no user, no configuration, no date yet) are stored as "$null" references.
    const std::vector<std::string> expected = {"user", "taobaoVo", "tencentVo", "sinaWeiboVo", "myGradeVo",
        "dailyRecommendDealVo", "lastGetDailyRecommendDate", "signDate", "firstStartDealWeb", "textMode",
        "acceptNotification", "acceptCommentDailyNotification", "acceptAlertWhenSaleBeginNotification",
        "acceptCheckInNotification", "baseLogCommitted", "currentModel", "city", "gpsCity", "shops", "goods",
        "IKnowButtonClickedFlag", "lastShowFanjifenDate", "recordedDate", "urlFilterDict", "oldCurrVersion",
        "recommendCid", "isShowPhoneRechargeButton", "configBVO", "userScoreInfoVo", "heartReachedBvo",
        "isCoverInstall", "isClearTaobaoCookie", "lastEnterAppDate", "fromNew", "rechargePhones",
        "weixinAndQQFollowDic", "onceRequestCheckInHistory", "favoriteModelDict", "statusBarClickCache",
        "totalScore", "searchKeyWord", "saveDealLogs", "uploadingDealLogs", "version", "lastEnterDetailDate",
        "lastEnterSaunterDate", "listVersion", "userExistsFromAppTimes", "userExistsThenPushTimes",
        "userFinishPushToShare", "remotePushArray", "enableStartSellMaskInPersonalHome",
        "userClickPersonalCenterDotDic", "userEverChooseAnIdetity", "enableShowPromotionHomePage"};
    bool found = false;
    // A keyed archive keeps its objects in one flat "$objects" table. The model's entry is
    // recognised by its "fromNew" key, and entries that are no dictionaries, such as plain
    // strings, are skipped.
    for (const auto& object : *archive["$objects"].array()) {
        if (!object.isDictionary() || !object.dictionary()->contains("fromNew")) continue;
        found = true;
        // The "$class" entry is left out below because the archiver adds it to name the class; it
        // is no field of the model.
        std::vector<std::string> keys;
        for (const auto& [key, value] : *object.dictionary())
            if (key != "$class") keys.push_back(key);
        // Comparing vectors makes the order count as well: a key that is added, dropped or swapped
        // with its neighbour fails here. A new archived field must be put into the expected list
        // at the place where it is encoded.
        EXPECT_EQ(keys, expected);
        // The field is an atomic in the object, but it has to be stored as a plain bool inside the
        // model's entry.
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
        // The configuration holds a second object, so the test also covers an archived object
        // reached only through another one.
        config->softVo = std::make_shared<KestoSoftVo>();
        config->softVo->version = "3.7.0";
        model.setConfigBVO(config);
        model.setIsClearTaobaoCookie(true);
        model.setLastEnterAppDate(platform::Date {1767225600});
        ASSERT_TRUE(model.archive());
    }
    auto& model = restart();
    ASSERT_TRUE(model.user());
    // isLoggedIn() depends on a non-empty user id, so a user that came back without its id would
    // count as logged out.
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
    // One call more than there are tips. The index starts at -1, so the first call gives tip 0,
    // the 23rd gives tip 22, and the 24th must wrap round to tip 0.
    for (int i = 0; i < 24; ++i)
        tips.push_back(model.getLoadingTip().value_or("(none)"));
    EXPECT_EQ(tips.front(), "聚折扣商品全部经人工验货哦~");
    // The space at the end belongs to the tip, and the comparison is exact, so trimming the text
    // would fail here.
    EXPECT_EQ(tips[16], "签到攒积分可换购商品哦 ");
    EXPECT_EQ(tips[22], "奎拉，69元搞定全身行头");
    EXPECT_EQ(tips[23], tips[0]);
    for (int i = 0; i < 23; ++i)
        EXPECT_EQ(tips[i], model.loadingTipArray()[i]);
}

TEST_F(KestoDataModelSingletonTest, UserRoleNames)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    // Several codes share a name, so a name cannot be turned back into its code. The empty string,
    // "0" and "7" are not in the table and must give nullopt, not an empty name.
    const struct {
        const char* code;
        std::optional<std::string> name;
    } cases[] = {{"1", "男"}, {"3", "男"}, {"4", "女"}, {"5", "女"}, {"6", "辣妈"}, {"7", std::nullopt},
        {"", std::nullopt}, {"0", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(model.getUserRoleName(c.code), c.name) << c.code;
}

TEST_F(KestoDataModelSingletonTest, TheUserRoleIsTheIdentityTheConfigurationStoreKeeps)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    EXPECT_EQ(model.getUserRole(), std::nullopt);
    KestoConfigManage().saveUserIdentity("6");
    EXPECT_EQ(model.getUserRole(), "6");
    EXPECT_EQ(model.getUserRoleName(*model.getUserRole()), "辣妈");
    // The store does not hand back what was saved in this case: "2" is read as "1". Code that
    // compares getUserRole() with a saved code has to allow for that.
    KestoConfigManage().saveUserIdentity("2");
    EXPECT_EQ(model.getUserRole(), "1");
}

TEST_F(KestoDataModelSingletonTest, BeijingIsTheCityUntilAnotherIsChosen)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    auto city = model.city().objectAs<QKCityVo>();
    ASSERT_TRUE(city);
    EXPECT_EQ(city->name, "北京");
    EXPECT_EQ(city->cityId, "1");
    EXPECT_EQ(city->pinyin, "beijing");
    EXPECT_EQ(city->flag, 1);
    // The numbers are written out instead of using the KestoDefaultCity constants, so changing a
    // constant by accident is noticed.
    EXPECT_DOUBLE_EQ(city->longitude, 116.394997);
    EXPECT_DOUBLE_EQ(city->latitude, 39.925487);
    EXPECT_EQ(KestoCurrentCityId(), "1");
    // A chosen city stays over a restart; the default never replaces it.
    auto shanghai = std::make_shared<QKCityVo>();
    shanghai->name = "上海";
    shanghai->cityId = "2";
    model.setCity(platform::Value(shanghai));
    ASSERT_TRUE(model.archive());
    // KestoCurrentCityId() follows the model's city at once; it needs neither an archive nor a
    // restart.
    EXPECT_EQ(KestoCurrentCityId(), "2");
    EXPECT_EQ(restart().city().objectAs<QKCityVo>()->cityId, "2");
}

TEST_F(KestoDataModelSingletonTest, SessionStateOfTheStrollingTabAndTheWishMarkIsNotArchived)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.setSaunterBanners(platform::Value(platform::makeArray({"banner"})));
    model.setIsFirstComeToSaunter(true);
    model.setIsWishReached(1);
    // Archiving after the three setters is what gives the test its force: if one of these fields
    // were encoded, its value would come back below instead of the initial nil, false or 0.
    ASSERT_TRUE(model.archive());
    auto& back = restart();
    EXPECT_TRUE(back.saunterBanners().isNil());
    EXPECT_FALSE(back.isFirstComeToSaunter());
    EXPECT_EQ(back.isWishReached(), 0);
}

TEST_F(KestoDataModelSingletonTest, UserDefaultsBackedAccessors)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    // The data model's own network watcher sets the device id when it starts.
    EXPECT_TRUE(model.macAddress());
    EXPECT_FALSE(model.apnsDeviceToken());
    EXPECT_FALSE(model.deviceTokenSendOk());
    model.setMacAddress("AB:CD:EF:01:02:03");
    model.setApnsDeviceToken("0a1b2c");
    model.setDeviceTokenSendOk(true);
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey("macAddress"), "AB:CD:EF:01:02:03");
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey("apnsDeviceToken"), "0a1b2c");
    EXPECT_TRUE(platform::UserDefaults::standard().boolForKey("deviceTokenSendOk"));
    // There is no archive() between the setters and this restart. The values come back because the
    // setters write to user defaults directly, as the three checks above show.
    auto& again = restart();
    EXPECT_EQ(again.macAddress(), "AB:CD:EF:01:02:03");
    EXPECT_EQ(again.apnsDeviceToken(), "0a1b2c");
    EXPECT_TRUE(again.deviceTokenSendOk());
    // Setting nullopt removes the key altogether, so a later read finds no token, not an empty
    // one.
    again.setApnsDeviceToken(std::nullopt);
    EXPECT_FALSE(platform::UserDefaults::standard().objectForKey("apnsDeviceToken"));
}

TEST_F(KestoDataModelSingletonTest, HeaderIsBuiltOnceFromDeviceAndConfiguration)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    // This and the device and screen values have to be set before getHeaderVo(), because the
    // header copies them once and is not refreshed.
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
    // The resolution is in pixels: 414 * 3 = 1242 and 736 * 3 = 2208, width first.
    EXPECT_EQ(header->resolution, "1242*2208");
    EXPECT_EQ(header->carrier, (platform::Carrier {"中国移动", "460", "00"}));
    EXPECT_EQ(header->appName, "kesto");
    // The device id and the MAC address of the header both come from the model's macAddress, so
    // changing that value before the first build changes both.
    EXPECT_EQ(header->deviceId, "AB:CD:EF:01:02:03");
    EXPECT_EQ(header->macAddress, "AB:CD:EF:01:02:03");
    EXPECT_EQ(header->partner, "appstore");
    EXPECT_FALSE(header->telNum);
    EXPECT_EQ(header->phoneVersion, "8.1.2");
    EXPECT_EQ(header->appVersion, "3.6.4");
    EXPECT_EQ(header->networkStatus, 0);
    EXPECT_EQ(header->platform, "iPhone");

    // The device changes after the header was built. The same pointer and the old phone model show
    // that the kept header is returned as it was.
    platform::device().machine = "iPad4,1";
    EXPECT_EQ(model.getHeaderVo(), header);
    EXPECT_EQ(header->phoneModel, "iPhone7,1");
}

TEST_F(KestoDataModelSingletonTest, HeaderWithoutScreenModeOrSim)
{
    // Must come before the first getHeaderVo() call. Without a current mode the resolution is
    // still text, "0*0", while a device without a carrier name gives no carrier at all.
    platform::screen().hasCurrentMode = false;
    platform::device().carrierName = std::nullopt;
    const auto header = KestoDataModelSingleton::sharedInstance().getHeaderVo();
    EXPECT_EQ(header->resolution, "0*0");
    EXPECT_FALSE(header->carrier);
    EXPECT_EQ(header->deviceId, KestoDataModelSingleton::sharedInstance().macAddress());
}

} // namespace

namespace {

// Adds nothing to its base; the separate name groups the archive tests into a suite of their own.
class KestoDataModelArchiveTest : public KestoDataModelSingletonTest { };

// The values set here differ from those of a fresh object, for example 1520 against a total score
// of 0 and an empty record against a null one. A key that is written but not read, or the other
// way round, therefore shows up as the initial value. A new archived field should get a setter and
// a check here, with a value that is not its default.
TEST_F(KestoDataModelArchiveTest, EveryKeyComesBackAfterARestart)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    auto user = std::make_shared<QKUserVo>();
    user->userId = "42";
    user->token = "passport-token";
    model.setUser(user);
    auto taobao = std::make_shared<KestoTaobaoVo>();
    taobao->nickName = "买家";
    taobao->accessToken = "tb-token";
    taobao->partnerType = 3;
    taobao->expiresAt = platform::Date {1800000000};
    model.setTaobaoVo(taobao);
    model.setTencentVo(std::make_shared<KestoTencentVo>());
    model.setSinaWeiboVo(std::make_shared<KestoSinaWeiboVo>());
    auto grade = std::make_shared<KestoMyGradeVo>();
    grade->grade = 2;
    model.setMyGradeVo(platform::Value(grade));
    model.setSignDate(platform::Date {1700000000});
    model.setFirstStartDealWeb("yes");
    model.setTextMode(true);
    model.setAcceptNotification(false);
    model.setAcceptCheckInNotification(true);
    model.setBaseLogCommitted(true);
    model.setCurrentModel(3);
    // A plain dictionary instead of a QKCityVo: the field takes any value, and the start must keep
    // what was archived and not put the default city in its place.
    model.setCity(platform::Value(platform::makeDictionary({{"name", "上海"}})));
    model.setShops(platform::Value(platform::makeArray({"s1"})));
    model.setGoods(platform::Value(platform::makeArray({"g1", "g2"})));
    model.setIKnowButtonClickedFlag(true);
    model.setRecordedDate("20261215");
    model.setUrlFilterDict(platform::Value(platform::makeDictionary({{"a", "b"}})));
    model.setOldCurrVersion("3.6.3");
    model.setRecommendCid("77");
    model.setIsShowPhoneRechargeButton("1");
    model.setIsCoverInstall(true);
    model.setIsClearTaobaoCookie(true);
    model.setRechargePhones(platform::Value(platform::makeArray({"13800000000"})));
    // Filed under "42", the id of the user set above, because currentFavoriteModel() finds a queue
    // by the logged-in user's id. It gets one change, since removeIdleFavoriteModels() drops
    // queues that have nothing pending.
    auto queue = std::make_shared<KestoFavoriteModel>();
    queue->addFavoriteDeal(std::make_shared<KestoDealVo>());
    model.setFavoriteModelDict(platform::Value(platform::makeDictionary({{"42", queue}})));
    model.setStatusBarClickCache(platform::makeDictionary({{"list", "list"}}));
    model.setTotalScore(1520);
    model.setSearchKeyWord("裙子");
    model.setSaveDealLogs(platform::Value(platform::makeArray({"l1"})));
    model.setVersion("9");
    model.setListVersion("4");
    model.setUserExistsFromAppTimes(5);
    model.setUserExistsThenPushTimes(6);
    model.setUserFinishPushToShare(true);
    model.setEnableStartSellMaskInPersonalHome(true);
    model.setUserEverChooseAnIdetity(true);
    model.setEnableShowPromotionHomePage(true);
    model.setLastEnterSaunterDate(platform::Date {1700001000});
    ASSERT_TRUE(model.archive());

    auto& back = restart();
    ASSERT_TRUE(back.user());
    EXPECT_EQ(back.user()->token, "passport-token");
    ASSERT_TRUE(back.taobaoVo());
    EXPECT_EQ(back.taobaoVo()->nickName, "买家");
    EXPECT_EQ(back.taobaoVo()->accessToken, "tb-token");
    EXPECT_EQ(back.taobaoVo()->partnerType, 3);
    EXPECT_EQ(back.taobaoVo()->expiresAt, platform::Date {1800000000});
    EXPECT_TRUE(back.tencentVo());
    EXPECT_TRUE(back.sinaWeiboVo());
    ASSERT_TRUE(back.myGradeVo().objectAs<KestoMyGradeVo>());
    EXPECT_EQ(back.myGradeVo().objectAs<KestoMyGradeVo>()->grade, 2);
    EXPECT_EQ(back.signDate(), platform::Date {1700000000});
    EXPECT_EQ(back.firstStartDealWeb(), "yes");
    EXPECT_TRUE(back.isTextMode());
    EXPECT_FALSE(back.isAcceptNotification());
    EXPECT_TRUE(back.isAcceptCheckInNotification());
    EXPECT_TRUE(back.isBaseLogCommitted());
    EXPECT_EQ(back.currentModel(), 3);
    EXPECT_EQ(back.city()["name"].stringValue(), "上海");
    EXPECT_EQ(back.goods().count(), 2u);
    EXPECT_EQ(back.shops().count(), 1u);
    EXPECT_TRUE(back.isIKnowButtonClickedFlag());
    EXPECT_EQ(back.recordedDate(), "20261215");
    EXPECT_EQ(back.urlFilterDict()["a"].stringValue(), "b");
    EXPECT_EQ(back.oldCurrVersion(), "3.6.3");
    // Follows from the 3.6.3 archived as oldCurrVersion against the bundle's 3.6.4.
    EXPECT_EQ(back.kestoAppState(), 1);
    EXPECT_EQ(back.recommendCid(), "77");
    EXPECT_EQ(back.isShowPhoneRechargeButton(), "1");
    EXPECT_TRUE(back.isCoverInstall());
    EXPECT_TRUE(back.isClearTaobaoCookie());
    EXPECT_EQ(back.rechargePhones().count(), 1u);
    ASSERT_TRUE(back.favoriteModelDict()["42"].objectAs<KestoFavoriteModel>());
    // Compares pointers: the lookup must return the stored queue itself, so that changes added
    // through it are archived with the dictionary.
    EXPECT_EQ(back.currentFavoriteModel(), back.favoriteModelDict()["42"].objectAs<KestoFavoriteModel>());
    EXPECT_EQ(back.currentFavoriteModel()->dealKeyArray()->count(), 1u);
    ASSERT_TRUE(back.statusBarClickCache());
    EXPECT_EQ(back.statusBarClickCache()->count(), 1u);
    EXPECT_EQ(back.totalScore(), 1520);
    EXPECT_EQ(back.searchKeyWord(), "裙子");
    EXPECT_EQ(back.saveDealLogs().count(), 1u);
    EXPECT_EQ(back.version(), "9");
    EXPECT_EQ(back.listVersion(), "4");
    EXPECT_EQ(back.userExistsFromAppTimes(), 5);
    EXPECT_EQ(back.userExistsThenPushTimes(), 6);
    EXPECT_TRUE(back.userFinishPushToShare());
    EXPECT_TRUE(back.enableStartSellMaskInPersonalHome());
    EXPECT_TRUE(back.userEverChooseAnIdetity());
    EXPECT_TRUE(back.enableShowPromotionHomePage());
    EXPECT_EQ(back.lastEnterSaunterDate(), platform::Date {1700001000});
    // Turned on again at every start, whatever was archived.
    EXPECT_TRUE(back.isAcceptAlertWhenSaleBeginNotification());
}

TEST_F(KestoDataModelArchiveTest, FileAndFoldersAreTheOwnersAlone)
{
    KestoDataModelSingleton::sharedInstance().archive();
    // The mask keeps the nine read, write and execute bits and drops set-id and sticky bits. The
    // file has to be 0600 and the folders 0700, including the upper folder "Documents/data".
    const auto mode = [](const std::string& path) { return fs::status(path).permissions() & fs::perms::all; };
    EXPECT_EQ(mode(archiveFile()), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(mode(sandbox.file("Documents/data/morvel")), fs::perms::owner_all);
    EXPECT_EQ(mode(sandbox.file("Documents/data")), fs::perms::owner_all);
}

TEST_F(KestoDataModelArchiveTest, ThePasswordLivesInTheKeychainOnly)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.setUserPassword("secret-1");
    model.archive();
    // The raw bytes are searched, not a certain key, so the password is found wherever in the
    // archive it might have ended up.
    std::ifstream in(archiveFile(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes.find("secret-1"), std::string::npos);
    EXPECT_EQ(restart().userPassword(), "secret-1");
    // The deletion has to last as well: the next start must not find the password again.
    restart().setUserPassword(std::nullopt);
    EXPECT_FALSE(restart().userPassword());
}

TEST_F(KestoDataModelArchiveTest, ALegacyPasswordMovesToTheKeychainAndLeavesTheArchive)
{
    // The two keys stand for two places: "userPassword" is a field of the model, "password" a
    // field of the user inside it.
    for (const char* legacyKey : {"userPassword", "password"}) {
        SCOPED_TRACE(legacyKey);
        // An archive of an older build: the password under the model or inside the user.
        auto user = std::make_shared<QKUserVo>();
        user->userId = "7";
        platform::KeyedArchiver archiver;
        // Borrows the model's class name, so the unarchiver builds a real KestoDataModelSingleton
        // from these few keys. The keys it does not write are simply absent, as in an archive from
        // a build that did not know them.
        struct Legacy : platform::Object, platform::Coding {
            std::string key;
            std::shared_ptr<QKUserVo> user;
            std::string className() const override { return "KestoDataModelSingleton"; }
            void encodeWithCoder(platform::KeyedArchiver& coder) const override
            {
                coder.encodeObject(platform::Value(user), "user");
                if (key == "userPassword") coder.encodeObject(platform::Value("old-secret"), "userPassword");
                coder.encodeObject(platform::Value("3.6.4"), "oldCurrVersion");
            }
        };
        // Does not override className(), so it is stored under the name of its base class and read
        // back as an ordinary QKUserVo with one key more.
        struct LegacyUser : QKUserVo {
            void encodeWithCoder(platform::KeyedArchiver& coder) const override
            {
                QKUserVo::encodeWithCoder(coder);
                coder.encodeObject(platform::Value("old-secret"), "password");
            }
        };
        auto legacy = std::make_shared<Legacy>();
        legacy->key = legacyKey;
        legacy->user = legacy->key == "password" ? std::make_shared<LegacyUser>() : user;
        // Set again because the LegacyUser made above is a new object without an id.
        legacy->user->userId = "7";
        fs::create_directories(fs::path(archiveFile()).parent_path());
        // The archive has to be in place before restart(), because the model reads the file only
        // when the object is made.
        ASSERT_TRUE(platform::KeyedArchiver::archiveRootObject(platform::Value(legacy), archiveFile()));

        auto& model = restart();
        ASSERT_TRUE(model.user());
        EXPECT_EQ(model.user()->userId, "7");
        EXPECT_EQ(model.userPassword(), "old-secret");
        // The password must be gone once the restored object has been written again, so archive()
        // comes before the file is searched.
        model.archive();
        std::ifstream in(archiveFile(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(bytes.find("old-secret"), std::string::npos);
        // The keychain outlives a restart. Left in place, the first round's password would let the
        // second round pass even if its own key were never moved.
        model.setUserPassword(std::nullopt);
    }
}

TEST_F(KestoDataModelArchiveTest, WrongTypedKeysStartFreshAndADamagedFileIsKeptAsideOnce)
{
    // Stored under the model's class name with four values of the wrong type and one good one,
    // recommendCid. Each wrong value must fall back to its initial value by itself, without
    // spoiling the good key or the whole restore.
    struct Odd : platform::Object, platform::Coding {
        std::string className() const override { return "KestoDataModelSingleton"; }
        void encodeWithCoder(platform::KeyedArchiver& coder) const override
        {
            coder.encodeObject(platform::Value("not a user"), "user");
            coder.encodeObject(platform::Value(12), "oldCurrVersion");
            coder.encodeObject(platform::Value("not a list"), "goods");
            coder.encodeObject(platform::Value("x"), "totalScore");
            coder.encodeObject(platform::Value("3.6.4"), "recommendCid");
        }
    };
    fs::create_directories(fs::path(archiveFile()).parent_path());
    ASSERT_TRUE(
        platform::KeyedArchiver::archiveRootObject(platform::Value(std::make_shared<Odd>()), archiveFile()));
    auto& model = restart();
    EXPECT_FALSE(model.user());
    EXPECT_FALSE(model.oldCurrVersion());
    // A string under "goods" must not come through as a list, so the count is 0 and code that
    // walks the list finds nothing.
    EXPECT_EQ(model.goods().count(), 0u);
    EXPECT_EQ(model.totalScore(), 0);
    EXPECT_EQ(model.recommendCid(), "3.6.4");

    // Damaged twice: the first copy kept aside stays as it was.
    for (const char* bytes : {"first damage", "second damage"}) {
        // Each round overwrites the archive and starts again. The first start sets its file aside
        // and writes a sound archive; the second finds a copy already there and must leave it
        // alone.
        std::ofstream(archiveFile(), std::ios::trunc) << bytes;
        restart();
    }
    std::ifstream aside(archiveFile() + ".damaged");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), "first damage");
    EXPECT_TRUE(platform::KeyedUnarchiver::unarchiveObjectWithFile(archiveFile())
                    .objectAs<KestoDataModelSingleton>());
}

TEST_F(KestoDataModelArchiveTest, AKillMidWriteLeavesAReadableArchive)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.setSaveDealLogs(platform::Value(platform::makeArray({})));
    // A long list makes each write take longer, which gives the kills below a better chance of
    // landing inside one. The count also serves as the mark of a complete archive.
    for (int i = 0; i < 3000; ++i)
        model.saveDealLogs().array()->addObject(platform::Value("exposure line " + std::to_string(i)));
    // Puts one whole archive on disk before the first fork, so there is something to read even
    // when a child is killed before it finishes a write.
    ASSERT_TRUE(model.archive());
    for (int round = 0; round < 5; ++round) {
        // The child works on its own copy of the model and writes the same file over and over
        // until it is killed, so it never returns into the test framework. The parent waits 2, 5,
        // 8, 11 and 14 milliseconds in the five rounds, so that the kills land at different
        // moments.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;)
                model.archive();
        }
        ::usleep(2000 + round * 3000);
        ::kill(child, SIGKILL);
        // The child is waited for before the file is read, so nothing is still writing to it at
        // that point.
        int status = 0;
        ::waitpid(child, &status, 0);
        // Reads the file directly instead of restarting, so the parent's object stays in use for
        // the next round. Whether the last whole write was the parent's or a child's, it holds all
        // 3000 lines; fewer would mean a half-written file had taken its place.
        auto back = platform::KeyedUnarchiver::unarchiveObjectWithFile(archiveFile())
                        .objectAs<KestoDataModelSingleton>();
        ASSERT_TRUE(back) << round;
        EXPECT_EQ(back->saveDealLogs().count(), 3000u);
    }
}

} // namespace

namespace {

class KestoDataModelUserStateTest : public KestoDataModelSingletonTest {
protected:
    // A member, so time is under the test's control before its body runs, and the install date and
    // the recorded starts can be set whole days apart.
    VirtualClockScope clock;
};

TEST_F(KestoDataModelUserStateTest, StartsOnTwoDaysInTheFirstWeekMakeAnOldUserForGood)
{
    KestoConfigManage().saveAppInstallUpdateDate(platform::Date::now());
    auto& model = restart(); // copies the framework database
    EXPECT_EQ(model.userType(), 0);
    EXPECT_EQ(model.getAppStartCountOfDays(7), 0);
    // A first start on the day of the install. One day is below the two that make an old user, so
    // the type stays 0 after the restart.
    KestoUtil::saveAppStartDate();
    EXPECT_EQ(restart().userType(), 0);

    clock.advance(2 * 86400);
    KestoUtil::saveAppStartDate();
    // With the install on day 0 and starts on days 0 and 2, a window of 7 days holds both, while a
    // window of 1 day ends before the second and counts one.
    EXPECT_EQ(KestoDataModelSingleton::sharedInstance().getAppStartCountOfDays(7), 2);
    EXPECT_EQ(KestoDataModelSingleton::sharedInstance().getAppStartCountOfDays(1), 1);
    EXPECT_EQ(restart().userType(), 1);
    EXPECT_EQ(KestoConfigManage().getUserState(), "1");

    // The saved state decides from then on.
    KestoConfigManage().saveUserState(0);
    EXPECT_EQ(restart().userType(), 0);
}

TEST_F(KestoDataModelUserStateTest, ALoggedInUserIsOldAtStartButNotAtActivation)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    auto user = std::make_shared<QKUserVo>();
    user->userId = "9";
    model.setUser(user);
    model.resetUserState(false);
    EXPECT_EQ(model.userType(), 0);
    // The new state must not be saved. If 0 were stored here, it would decide the next call too,
    // and resetUserState(true) could no longer make the user old.
    EXPECT_FALSE(KestoConfigManage().getUserState());
    model.resetUserState(true);
    EXPECT_EQ(model.userType(), 1);
}

TEST_F(KestoDataModelUserStateTest, StartTimeStateAndFavouritesOfTheUser)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    EXPECT_EQ(model.infoPlistVo()->alixpay, "alipaykesto");
    EXPECT_EQ(model.infoPlistVo()->versionShortName, model.currentVersion());
    // A URL scheme that the bundle does not have stays unset; it does not become an empty string.
    EXPECT_FALSE(model.infoPlistVo()->sinaWeibo);
    for (const auto* cache : {&model.categoryDealsCacheDict(), &model.brandCacheDict()})
        EXPECT_TRUE(*cache && (*cache)->empty());
    // A fresh start gives these two an array and not nil, so callers can count or walk them
    // without asking first.
    EXPECT_TRUE(model.shops().isArray());
    EXPECT_TRUE(model.rechargePhones().isArray());
    EXPECT_FALSE(model.favoriteDealIds());

    auto user = std::make_shared<QKUserVo>();
    user->userId = "9";
    model.setUser(user);
    KestoConfigManage().saveFavoriteDealIdsOfUser(user, platform::Value(platform::makeArray({"d1", "d2"})));
    // Only the deal ids are stored for this user. This list exists in memory alone, which lets the
    // test tell "left as it was" from "cleared" after resetFavorites().
    model.setFavoriteShopIds(platform::makeArray({"s0"}));
    model.resetFavorites();
    ASSERT_TRUE(model.favoriteDealIds());
    EXPECT_EQ(model.favoriteDealIds()->count(), 2u);
    ASSERT_TRUE(model.favoriteShopIds()); // not stored: left as it was
    EXPECT_EQ(model.favoriteShopIds()->count(), 1u);
    // With nobody logged in both lists go to nil, even the shop ids that the call before had left
    // alone, so one user's favourites do not pass to the next.
    model.setUser(nullptr);
    model.resetFavorites();
    EXPECT_FALSE(model.favoriteDealIds());
    EXPECT_FALSE(model.favoriteShopIds());
}

} // namespace

namespace {

// A reverse-geocoding answer naming the city.
LoopbackReply cityReply(const std::string& city)
{
    // The city goes into the JSON as it is, so it must not contain quotes or backslashes. The name
    // stands in the address text and in the component typed "locality".
    return LoopbackReply::json(R"({"status": "OK", "results": [{"formatted_address": "中国)" + city
        + R"(某路1号", "address_components": [{"short_name": ")" + city
        + R"(", "types": ["locality", "political"]}]}]})");
}

} // namespace

TEST_F(KestoDataModelSingletonTest, TheLocatedCityBecomesTheCurrentCityWhenTheListKnowsIt)
{
    const auto cities = KestoDataModelSingleton::getAllCities();
    ASSERT_GE(cities.size(), 2u);
    EXPECT_EQ(cities[0]->name, "北京");
    EXPECT_EQ(cities[0]->cityId, "1");
    EXPECT_EQ(cities[0]->pinyin, "beijing");
    EXPECT_EQ(cities[0]->flag, 1);
    EXPECT_NEAR(cities[0]->longitude, 116.394997, 1e-6);

    VirtualClockScope clock;
    LoopbackServer server;
    ASSERT_TRUE(server.start());
    // Sends the client's requests to the local server, so the geocoding answer is the one given to
    // server.reply(). This has to happen before the first position is delivered.
    QKHostSettings::sharedInstance().pointAllHostsAt(server.url(""));
    platform::locationSettings().status = platform::AuthorizationStatus::AuthorizedWhenInUse;
    auto& model = KestoDataModelSingleton::sharedInstance();
    // One round of locating. The run loop has to run between refreshGPS() and the delivery,
    // because the location manager starts only when the start queue is empty. The wait also ends
    // when the address lookup fails, so a true result does not prove that an address arrived; the
    // city checks after it do.
    const auto locateAt = [&](platform::LocationCoordinate2D at) {
        model.refreshGPS();
        platform::RunLoop::main().runPending();
        platform::LocationManager::deliverLocation({at, 10, platform::Date::now()});
        return waitUntil(
            [&] { return model.lbsModel().gpsAddress()->addressState != QKGpsAddressVo::Fetching; });
    };
    // Gives nullopt for a value that is no city record, so a city that was never set fails the
    // comparison instead of crashing the test.
    const auto cityName = [](const platform::Value& city) {
        const auto record = city.objectAs<QKCityVo>();
        return record ? record->name : std::nullopt;
    };

    // The address names the city: it is the current city, and kept in the archive.
    server.reply("/GeocodingHost/maps/api/geocode/json", cityReply("上海"));
    ASSERT_TRUE(locateAt({31.2304, 121.4737}));
    EXPECT_EQ(cityName(model.city()), "上海");
    // The reply carries only a name, so the id "2" must come from the shipped list.
    EXPECT_EQ(model.city().objectAs<QKCityVo>()->cityId, "2");
    // A second fix near by keeps the address; its city is now also the located city.
    ASSERT_TRUE(locateAt({31.2305, 121.4737}));
    EXPECT_EQ(cityName(model.gpsCity()), "上海");
    // The test never calls archive(), so the located city survives only because the model archives
    // itself when the address is known.
    EXPECT_EQ(cityName(restart().city()), "上海");

    // A city the list does not know leaves the current city as it was.
    auto& again = KestoDataModelSingleton::sharedInstance();
    // The first object ended with the restart above, so the hosts and the permission are set up
    // again for this one. locateAt cannot be used here: it holds a reference to the earlier
    // object.
    QKHostSettings::sharedInstance().pointAllHostsAt(server.url(""));
    server.reply("/GeocodingHost/maps/api/geocode/json", cityReply("巴黎"));
    platform::locationSettings().status = platform::AuthorizationStatus::AuthorizedWhenInUse;
    again.refreshGPS();
    platform::RunLoop::main().runPending();
    platform::LocationManager::deliverLocation({{39.9, 116.4}, 10, platform::Date::now()});
    // Waits for Known, not merely for the end of Fetching. Only with the answer in place does the
    // unchanged city below show that the list lookup turned it down; otherwise a reply that never
    // came would look the same.
    ASSERT_TRUE(
        waitUntil([&] { return again.lbsModel().gpsAddress()->addressState == QKGpsAddressVo::Known; }));
    EXPECT_EQ(again.lbsModel().gpsAddress()->cityName, "巴黎");
    EXPECT_EQ(cityName(again.city()), "上海");
}
