/*
 * Holds the app's shared state and carries it from one launch to the next in a keyed archive. The
 * first sharedInstance() call runs makeSingleton, which restores the archived object or builds a
 * fresh one, and then initData, which fills in what the archive does not carry. encodeWithCoder
 * and initWithCoder mirror each other key by key. The password, the MAC address and the push token
 * live outside the archive, in the keychain and the user defaults. Location notifications change
 * the current city after start-up.
 */
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"

#include "models/KestoCore/KestoCore/Common/Model/KestoDamagedArchive.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

#include <sys/stat.h>

#include "framework/Core/QKFileUtil.h"
#include "framework/MorvelAPI/Base/QKBaseNetworkApi.h"
#include "framework/MorvelAPI/HistoricalLegacy/Gps/QKGpsManagerV2.h"
#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"
#include "framework/MorvelAPI/Store/vo/QKCityVo.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKUI/Common/QKUIFunctions.h"
#include "models/KestoCore/KestoCore/Common/Model/Dao/KestoStartLogDao.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoFavoriteModel.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoFavoriteGoodsItem.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoFavoriteShopsItem.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoMyGradeVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoNetworkManager.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "platform/device/Device.h"
#include "platform/device/Keychain.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/KeptKeyedArchive.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Singleton.h"
#include "platform/foundation/UserDefaults.h"

namespace {

// Registers the class while static objects are set up, so that the unarchiver can turn the root
// object of the archive back into this type.
const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<KestoDataModelSingleton>();
    return true;
}();

// Used for both the current and the older location, which differ only in their folder.
constexpr const char* archiveFileName = "kestoiphone.dat";
// The keychain item of the logged-in user's password.
constexpr const char* passwordService = "kesto.account";
constexpr const char* passwordAccount = "userPassword";

// Guards restoreError(), which is written while the object is being built and can be read from
// another thread through lastRestoreError().
std::mutex& restoreErrorMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Callers hold restoreErrorMutex() for as long as they use the reference. makeSingleton clears the
// value before it reads the archive, so it describes the latest restore only.
std::optional<std::string>& restoreError()
{
    static std::optional<std::string> error;
    return error;
}

// A container read back only when it has the kind the key was written with.
platform::Value ofKind(platform::Value value, bool (platform::Value::*test)() const)
{
    // A value of another kind becomes an empty value, which initData then takes as missing:
    // "shops" archived as a string, for instance, ends up as an empty array.
    return (value.*test)() ? value : platform::Value();
}

// A file that is there but does not read back: kept aside once, and the reason kept.
void setDamagedArchiveAside(const std::string& path)
{
    // The file work is done before the lock is taken, so a reader of the error never waits for the
    // disk.
    std::string error = kestoSetDamagedArchiveAside(path, "the data model");
    std::lock_guard lock(restoreErrorMutex());
    restoreError() = std::move(error);
}

// Held for the whole of sharedInstance; re-entrant so initData can ask for the object.
std::recursive_mutex& classLock()
{
    static std::recursive_mutex lock;
    return lock;
}

// Built once on first use; initData copies the list into the object, and getLoadingTip walks
// through that copy.
const std::vector<std::string>& loadingTips()
{
    static const std::vector<std::string> tips = {
        "聚折扣商品全部经人工验货哦~",
        "用奎拉，半年省出一iPhone",
        "天天奎拉，不再被人宰！",
        "1折起包邮，给力每一天！",
        "妹纸们手起刀落替你砍价",
        "每日三嗨：吃饭睡觉奎拉",
        "没有人比我们更心疼你钱包",
        "共享吧，邀请好友送80积分",
        "商品全人工砍价，9.9还包邮",
        "设置身份，订制属于你的商品",
        "商品来自淘宝天猫精挑细选",
        "奎拉，便宜一样有好货",
        "每晚8点上新，疯狂夜场开抢",
        "淘宝双十一39，奎拉只要9.9",
        "奎拉-您的私人砍价师",
        "商品经9大工序验货才上线",
        "签到攒积分可换购商品哦 ",
        "奎拉能充话费、买彩票啦",
        "设置宝宝生日，优选适龄商品",
        "品牌团，打折的名牌",
        "值得逛，为爱美的你省钱",
        "奎拉积分能免费兑换商品哦",
        "奎拉，69元搞定全身行头",
    };
    return tips;
}

// Moves the older archive over the current one; a cross-device move falls back to a copy.
void moveArchive(const std::string& from, const std::string& to)
{
    namespace fs = std::filesystem;
    // Every file call here takes the error code, so a failed move does not stop the launch with an
    // exception.
    std::error_code ec;
    // Without an older archive there is nothing to move, and the current one stays as it is.
    if (!fs::is_regular_file(from, ec)) return;
    platform::Sandbox::createDirectory(fs::path(to).parent_path().string());
    // A rename replaces an existing target, so when both archives are there the older location's
    // file wins.
    fs::rename(from, to, ec);
    if (!ec) return;
    // The source is removed only after a successful copy; if the copy fails, the older archive is
    // still there for the next launch to try again.
    if (fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec)) fs::remove(from, ec);
}

// A bundle file's text; empty when it cannot be read.
std::string readText(const std::string& path)
{
    // Binary mode keeps the bytes as they are in the file. When the file does not open, nothing is
    // streamed and the result is the empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// Decoded objects pass through this constructor as well as fresh ones, so defaults meant only for
// a first launch belong in makeSingleton and not here.
KestoDataModelSingleton::KestoDataModelSingleton(Private)
    : dateFormatter_("yyyy-MM-dd HH:mm:ss")
{
}

// encodeWithCoder takes this mutex around the two deal log arrays. It is not recursive, so a
// thread that already holds it must release it before it calls archive().
std::mutex& KestoDataModelSingleton::dealLogsMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Creates and initialises the object once, with a lock-free path for the calls after that. A
// thread that arrives during initData waits for the lock, while a nested call from inside initData
// gets the object in its half-filled state.
KestoDataModelSingleton& KestoDataModelSingleton::sharedInstance()
{
    (void)registered;
    using Shared = platform::Singleton<KestoDataModelSingleton>;
    // Asking exists() first keeps this path from creating the object outside the lock.
    if (Shared::exists()) {
        auto& instance = Shared::shared();
        // The acquire load pairs with the release store below: a thread that reads true also sees
        // everything initData wrote.
        if (instance.initDataDone_.load(std::memory_order_acquire)) return instance;
    }
    std::lock_guard lock(classLock());
    auto& instance = Shared::shared();
    // Tested again under the lock, because another thread may have finished the work while this
    // one waited.
    if (!instance.initDataStarted_) {
        // Set before the call, so that a nested sharedInstance() from within initData does not
        // start it a second time and recurse without end.
        instance.initDataStarted_ = true;
        instance.initData();
        // Stored last; any earlier and other threads could take the lock-free path to an
        // unfinished object.
        instance.initDataDone_.store(true, std::memory_order_release);
    }
    return instance;
}

// Restores the object or builds a fresh one, without initialising it: that is left to initData,
// which needs the shared object to exist already.
std::shared_ptr<KestoDataModelSingleton> KestoDataModelSingleton::makeSingleton()
{
    // Has to come before the read below, or the state kept at the older location would be missed
    // on this launch.
    moveArchive(oldArchivePath(), archivePath());
    {
        std::lock_guard lock(restoreErrorMutex());
        restoreError().reset();
    }
    const std::string path = archivePath();
    auto restored
        = platform::KeyedUnarchiver::unarchiveObjectWithFile(path).objectAs<KestoDataModelSingleton>();
    std::error_code ec;
    // A missing file is the normal first launch and is not reported. Only a file that exists and
    // gives no object counts as damaged, and it is put aside before a later archive() can
    // overwrite it.
    if (!restored && std::filesystem::exists(path, ec)) setDamagedArchiveAside(path);
    if (restored) {
        // The folder is not among the archived keys, so it is worked out anew for each launch
        // instead of being trusted from an earlier one.
        restored->documentDirectory_ = documentBaseDirectory();
        return restored;
    }
    // Reached on a first launch or after a damaged archive, where no archived flags exist and the
    // notification settings start switched on.
    auto fresh = std::make_shared<KestoDataModelSingleton>(Private {});
    fresh->acceptNotification_ = true;
    fresh->acceptAlertWhenSaleBeginNotification_ = true;
    fresh->acceptCommentDailyNotification_ = true;
    return fresh;
}

namespace {

// A new record on each call, so the caller may change it without touching a shared default.
std::shared_ptr<QKCityVo> defaultCity()
{
    auto city = std::make_shared<QKCityVo>();
    city->name = KestoDefaultCityName;
    city->cityId = KestoDefaultCityId;
    city->longitude = KestoDefaultCityLongitude;
    city->latitude = KestoDefaultCityLatitude;
    city->flag = KestoDefaultCityFlag;
    city->pinyin = KestoDefaultCityPinyin;
    return city;
}

} // namespace

// Runs once, under the class lock. The order matters in places: the version check sets the state
// that resetUserState reads, and the database is copied before the starts recorded in it are
// counted. Most steps keep a restored value and only replace one that is missing or of the wrong
// kind.
void KestoDataModelSingleton::initData()
{
    if (!documentDirectory_) documentDirectory_ = documentBaseDirectory();
    // These six caches are not archived, so each launch begins with them empty.
    for (auto* cache : {&categoryDealsCacheDict_, &promotionDealsCacheDict_, &myRewardDealsCacheDict_,
             &muyingBrandCacheDict_, &muyingSingleCacheDict_, &brandCacheDict_})
        *cache = platform::makeDictionary();
    // Only created here; loadCurrentVer fills it from the bundle's info dictionary.
    infoPlistVo_ = std::make_shared<KestoInfoPlistVo>();
    // The grade is decoded without a check of its class, so this test covers both a missing value
    // and one of another type.
    if (!myGradeVo_.objectAs<KestoMyGradeVo>())
        myGradeVo_ = platform::Value(std::make_shared<KestoMyGradeVo>());
    // Comes before loadCurrentVer, so the archive that may be written there already holds the
    // logged-in user's queue.
    reloadFavoriteModel();
    if (!statusBarClickCache_) statusBarClickCache_ = platform::makeDictionary();
    loadingTipArray_ = loadingTips();
    // Several codes share one name, so a name cannot be turned back into its code.
    userRoleDict_ = platform::makeDictionary(
        {{"1", "男"}, {"2", "男"}, {"3", "男"}, {"4", "女"}, {"5", "女"}, {"6", "辣妈"}});
    // After this, code that uses the two lists can rely on an array, even if the archive lacked
    // the key.
    if (!shops_.isArray()) shops_ = platform::Value(platform::makeArray());
    if (!goods_.isArray()) goods_ = platform::Value(platform::makeArray());
    // May write the archive, on a first launch or a changed version; what is filled in further
    // down is not part of that write.
    loadCurrentVer();
    isSlip_ = false;
    // A city from the archive is kept in whichever form it has, record or dictionary; the default
    // only stands in when there is none.
    if (city_.isNilOrNull()) city_ = platform::Value(defaultCity());
    KestoUGCSingleton::sharedInstance().StartLogTimer();
    // The category store's custom categories: with the category store.
    loadApplicationConfig();
    // resetUserState opens this database further down to count app starts, so the copy has to be
    // made first.
    QKFileUtil::copyAppDbFileToDocument("qk.sqlite");
    networkManager_ = KestoNetworkManager::make();
    dateFormatter_ = platform::DateFormatter("yyyy-MM-dd HH:mm:ss");
    auto& center = platform::NotificationCenter::defaultCenter();
    // Removing the key's observers first means that adding them again cannot lead to a
    // notification being handled twice.
    center.removeObserver(locationObserverKey_.get());
    // The handlers capture this without owning it, so they must not outlive the object. They are
    // added before the location manager is first touched below.
    center.addObserver(locationObserverKey_, QKGpsManagerDidSuccessNotification, nullptr,
        [this](const platform::Notification&) { setModelGpsCity(); });
    center.addObserver(locationObserverKey_, QKGpsManagerDidGetAddressNotification, nullptr,
        [this](const platform::Notification&) { reloadAddressByCoordinate(); });
    center.addObserver(locationObserverKey_, QKGpsManagerDidErrorNotification, nullptr,
        [this](const platform::Notification&) { locationError(); });
    (void)lbsModel();
    // The bundled filter is only a seed: one restored from the archive takes precedence. If the
    // bundled file does not decode to a dictionary, the value stays unset and the next launch
    // tries again.
    if (urlFilterDict_.isNil()) {
        if (const auto path = platform::Bundle::main().pathForResource("urlFilter", "json")) {
            auto filter = platform::jsonDecode(readText(*path));
            if (filter.isDictionary()) urlFilterDict_ = std::move(filter);
        }
    }
    // Needs kestoAppState_ from loadCurrentVer. Passing true lets a login restored from the
    // archive count as a sign of an existing user.
    resetUserState(true);
    // Depends on the restored user: it loads that user's favourite ids, or clears them when nobody
    // is logged in.
    resetFavorites();
    if (!rechargePhones_.isArray()) rechargePhones_ = platform::Value(platform::makeArray());
    acceptAlertWhenSaleBeginNotification_ = true;
    if (!saveDealLogs_.isArray()) saveDealLogs_ = platform::Value(platform::makeArray());
    if (!uploadingDealLogs_.isArray()) uploadingDealLogs_ = platform::Value(platform::makeArray());
    if (!saunterAllCategoryArrays_.isArray())
        saunterAllCategoryArrays_ = platform::Value(platform::makeArray());
    fromScan_ = false;
    autoLoginManager_ = KestoAutoLoginManager::make();
}

// Settles whether the user is old (1) or new (0). A saved answer wins. Otherwise an app update, a
// login if the caller lets it count, or two starts within seven days of the install date makes the
// user old. With no update, no login and one start the result is 0; a second start in that week
// turns it into 1.
void KestoDataModelSingleton::resetUserState(bool loggedInCountsAsOld)
{
    KestoConfigManage config;
    if (const auto saved = config.getUserState()) {
        userType_ = platform::Value(*saved).intValue();
        return;
    }
    // The tests run from cheap to costly: the database is opened only when the first two do not
    // already decide it.
    const bool old
        = kestoAppState_ == 1 || (loggedInCountsAsOld && isLoggedIn()) || getAppStartCountOfDays(7) >= 2;
    userType_ = old ? 1 : 0;
    // Only the old state is saved. A new user is judged again at the next call, while an old one
    // stays old.
    if (old) config.saveUserState(userType_);
}

// Counts the recorded starts dated before the end of a window that begins at the install or update
// date. For 7 days the window ends 604800 seconds after that date.
int KestoDataModelSingleton::getAppStartCountOfDays(int days)
{
    // Without a saved date the window is counted from now, so all starts recorded up to now fall
    // inside it.
    const auto installed = KestoConfigManage().getAppInstallUpdateDate().value_or(platform::Date::now());
    const auto path = QKFileUtil::getDbFilePath("qk.sqlite");
    // No database means no known starts, which resetUserState treats like a new user.
    if (!path) return 0;
    KestoStartLogDao dao(*path);
    const auto until = installed.addingTimeInterval(days * 86400.0);
    int count = 0;
    for (const auto& log : dao.getLogsBefore(until))
        if (log.date && *log.date < until) ++count;
    return count;
}

// Read from the configuration at each call and not kept in this object, so a changed setting shows
// at once; the next two getters work the same way.
platform::Value KestoDataModelSingleton::getOperationModel()
{
    return KestoConfigManage().getOperationModel();
}

platform::Value KestoDataModelSingleton::getPromotionHomeOperationModel()
{
    return KestoConfigManage().getPromotionHomeSettingModel();
}

platform::Value KestoDataModelSingleton::getTagsOfRecommend()
{
    return KestoConfigManage().getTagsOfRecommend();
}

// Makes sure the logged-in user has a favourites queue. An existing queue is kept, since it may
// still hold batches that are waiting, and the queues of other users are left alone. Call it after
// a change of user, because currentFavoriteModel does not create one.
void KestoDataModelSingleton::reloadFavoriteModel()
{
    if (!isLoggedIn()) return;
    if (!favoriteModelDict_.isDictionary()) {
        auto queues = platform::makeDictionary();
        queues->reserve(2);
        favoriteModelDict_ = platform::Value(queues);
    }
    // A reference to the dictionary held by the model, so the insertion below changes the archived
    // state and not a copy.
    auto& queues = *favoriteModelDict_.dictionary();
    // An entry of another type is replaced as if it were missing.
    if (!queues.objectForKey(*user_->userId).objectAs<KestoFavoriteModel>())
        queues.setObject(*user_->userId, platform::Value(std::make_shared<KestoFavoriteModel>()));
}

// Gives null when nobody is logged in, when there is no dictionary, or when the user has no queue
// yet; callers have to test for it.
std::shared_ptr<KestoFavoriteModel> KestoDataModelSingleton::currentFavoriteModel() const
{
    if (!isLoggedIn() || !favoriteModelDict_.isDictionary()) return nullptr;
    return favoriteModelDict_.dictionary()->objectForKey(*user_->userId).objectAs<KestoFavoriteModel>();
}

// Drops the queues with nothing left to send, so the archive does not grow with each account that
// was ever used. The current user's queue goes too if it is idle, and currentFavoriteModel then
// gives null until reloadFavoriteModel runs.
void KestoDataModelSingleton::removeIdleFavoriteModels()
{
    if (!favoriteModelDict_.isDictionary()) return;
    auto& queues = *favoriteModelDict_.dictionary();
    // The ids are collected first because removing entries during the loop would disturb the
    // iteration over the same dictionary.
    std::vector<std::string> idle;
    for (const auto& [userId, entry] : queues) {
        const auto queue = entry.objectAs<KestoFavoriteModel>();
        // An entry that is not a queue at all counts as idle and is removed as well.
        if (!queue || !queue->hasPendingBatches()) idle.push_back(userId);
    }
    for (const auto& userId : idle)
        queues.removeObjectForKey(userId);
}

// Brings the favourite ids in line with the login state: cleared without a user, otherwise taken
// from the configuration.
void KestoDataModelSingleton::resetFavorites()
{
    if (!isLoggedIn()) {
        favoriteDealIds_ = nullptr;
        favoriteShopIds_ = nullptr;
        return;
    }
    KestoConfigManage config;
    // Copies the ids into an array of its own, so that adding or removing one in the model does
    // not change the configuration's array. Null stands for "nothing saved", which is different
    // from a saved empty list.
    const auto copyOf = [](const platform::Value& ids) -> platform::ArrayPtr {
        if (!ids.isArray()) return nullptr;
        return std::make_shared<platform::Array>(ids.array()->items());
    };
    // A saved empty list replaces the current ids; when nothing is saved they stay as they are.
    if (auto deals = copyOf(config.getFavoriteDealIdsOfUser(user_))) favoriteDealIds_ = std::move(deals);
    if (auto shops = copyOf(config.getFavoriteShopIdsOfUser(user_))) favoriteShopIds_ = std::move(shops);
}

// Compares the bundle's version with the one from the archive and sets kestoAppState_: 0 for the
// same version, 1 for a changed one, 2 when no earlier version is known. From "2.1" to "2.2" gives
// 1, and so does going back from "2.2" to "2.1", since only equality is tested.
void KestoDataModelSingleton::loadCurrentVer()
{
    const auto info = platform::Bundle::main().infoDictionary();
    currentVersion_ = info["CFBundleShortVersionString"].optionalString();
    // Lets the method work on its own, even if initData has not created the object yet.
    if (!infoPlistVo_) infoPlistVo_ = std::make_shared<KestoInfoPlistVo>();
    infoPlistVo_->fillFromInfoDictionary(info);
    if (oldCurrVersion_ && !oldCurrVersion_->empty()) {
        if (oldCurrVersion_ == currentVersion_) {
            kestoAppState_ = 0;
        } else {
            // resetUserState reads this value as proof of an existing user.
            kestoAppState_ = 1;
            fromNew_ = false;
            // The update tip may show once this launch.
            coverInstallFlag_ = true;
            archive();
        }
    } else {
        kestoAppState_ = 2;
        // fromNew_ is archived, so it stays true on later launches of the same version until an
        // update clears it above.
        fromNew_ = true;
        archive();
    }
}

// Reads the build's settings from the bundled property list. Without that file the value stays
// empty and the four fields are still read from it. getHeaderVo uses the product and the partner,
// so this has to run before it.
void KestoDataModelSingleton::loadApplicationConfig()
{
    platform::Value config;
    if (const auto path = platform::Bundle::main().pathForResource("ApplicationConfig", "plist"))
        config = platform::propertyListFromFile(*path);
    platform_ = config["platform"].optionalString();
    product_ = config["product"].optionalString();
    partner_ = config["partner"].optionalString();
    weixinAppID_ = config["weixinAppID"].optionalString();
}

std::string KestoDataModelSingleton::documentBaseDirectory()
{
    // The archive carries the user's tokens: its folders are the owner's alone.
    const std::string data = platform::Sandbox::documentsPath() + "/data";
    const std::string path = data + "/morvel";
    // Created before the mode is set, and the mode is set on each call, so folders that already
    // existed with wider access are narrowed as well.
    platform::Sandbox::createDirectory(path);
    for (const auto& folder : {data, path})
        ::chmod(folder.c_str(), 0700);
    return path;
}

// Not a plain getter: it creates the folders and sets their mode as a side effect.
std::string KestoDataModelSingleton::archivePath()
{
    return documentBaseDirectory() + "/" + archiveFileName;
}

// Only puts the path together and creates nothing; if the folder is not there, moveArchive finds
// no file and returns.
std::string KestoDataModelSingleton::oldArchivePath()
{
    return platform::Sandbox::cachesPath() + "/morvel/" + archiveFileName;
}

// Writes the whole object to disk and returns whether that worked. The object must already be
// owned by a shared pointer, because it passes itself to the archiver as one.
bool KestoDataModelSingleton::archive()
{
    const std::string directory = documentDirectory_ ? *documentDirectory_ : documentBaseDirectory();
    // Repeated at each write, in case the folder has gone since the launch.
    platform::Sandbox::createDirectory(directory);
    // The nodes of the last archive, whichever instance wrote it: the next archive changes
    // only what changed. Never freed, so an archive late in the process's exit still finds it.
    static auto* kept = new platform::KeptKeyedArchive;
    return kept->archiveRootObject(
        platform::Value(sharedAs<KestoDataModelSingleton>()), directory + "/" + archiveFileName);
}

// All three tests are needed: other methods dereference user_ and its id right after this returns
// true. A user record with an empty id counts as logged out.
bool KestoDataModelSingleton::isLoggedIn() const
{
    return user_ && user_->userId && !user_->userId->empty();
}

// Keys in the archive's fixed order.
void KestoDataModelSingleton::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    // Each key written here has a counterpart in initWithCoder under the same name and with the
    // same kind of call. A new field needs both, and a renamed key loses the value that existing
    // archives hold.
    coder.encodeObject(platform::Value(user_), "user");
    // "userPassword" of older builds is never written: the password lives in the keychain.
    coder.encodeObject(platform::Value(taobaoVo_), "taobaoVo");
    coder.encodeObject(platform::Value(tencentVo_), "tencentVo");
    coder.encodeObject(platform::Value(sinaWeiboVo_), "sinaWeiboVo");
    coder.encodeObject(myGradeVo_, "myGradeVo");
    coder.encodeObject(dailyRecommendDealVo_, "dailyRecommendDealVo");
    // An unset date is written as an empty value under its key, which keeps "never happened" apart
    // from a real date; the other dates do the same.
    coder.encodeObject(
        lastGetDailyRecommendDate_ ? platform::Value(*lastGetDailyRecommendDate_) : platform::Value(),
        "lastGetDailyRecommendDate");
    coder.encodeObject(signDate_ ? platform::Value(*signDate_) : platform::Value(), "signDate");
    coder.encodeObject(platform::Value(firstStartDealWeb_), "firstStartDealWeb");
    coder.encodeBool(textMode_, "textMode");
    coder.encodeBool(acceptNotification_, "acceptNotification");
    coder.encodeBool(acceptCommentDailyNotification_, "acceptCommentDailyNotification");
    coder.encodeBool(acceptAlertWhenSaleBeginNotification_, "acceptAlertWhenSaleBeginNotification");
    coder.encodeBool(acceptCheckInNotification_, "acceptCheckInNotification");
    coder.encodeBool(baseLogCommitted_, "baseLogCommitted");
    coder.encodeInt32(currentModel_, "currentModel");
    coder.encodeObject(city_, "city");
    coder.encodeObject(gpsCity_, "gpsCity");
    coder.encodeObject(shops_, "shops");
    coder.encodeObject(goods_, "goods");
    coder.encodeBool(IKnowButtonClickedFlag_, "IKnowButtonClickedFlag");
    coder.encodeObject(lastShowFanjifenDate_ ? platform::Value(*lastShowFanjifenDate_) : platform::Value(),
        "lastShowFanjifenDate");
    coder.encodeObject(platform::Value(recordedDate_), "recordedDate");
    coder.encodeObject(urlFilterDict_, "urlFilterDict");
    // This is the version that loadCurrentVer compares with the bundle's at the next launch.
    coder.encodeObject(platform::Value(oldCurrVersion_), "oldCurrVersion");
    coder.encodeObject(platform::Value(recommendCid_), "recommendCid");
    coder.encodeObject(platform::Value(isShowPhoneRechargeButton_), "isShowPhoneRechargeButton");
    coder.encodeObject(platform::Value(configBVO_), "configBVO");
    coder.encodeObject(userScoreInfoVo_, "userScoreInfoVo");
    coder.encodeObject(heartReachedBvo_, "heartReachedBvo");
    coder.encodeBool(isCoverInstall_, "isCoverInstall");
    coder.encodeBool(isClearTaobaoCookie_, "isClearTaobaoCookie");
    coder.encodeObject(
        lastEnterAppDate_ ? platform::Value(*lastEnterAppDate_) : platform::Value(), "lastEnterAppDate");
    coder.encodeBool(fromNew_, "fromNew");
    coder.encodeObject(rechargePhones_, "rechargePhones");
    coder.encodeObject(weixinAndQQFollowDic_, "weixinAndQQFollowDic");
    coder.encodeObject(onceRequestCheckInHistory_, "onceRequestCheckInHistory");
    // Holds the queues of all users and not just the current one, so batches still waiting survive
    // a change of account and a restart.
    coder.encodeObject(favoriteModelDict_, "favoriteModelDict");
    coder.encodeObject(statusBarClickCache_ ? platform::Value(statusBarClickCache_) : platform::Value(),
        "statusBarClickCache");
    coder.encodeInt32(totalScore_, "totalScore");
    coder.encodeObject(platform::Value(searchKeyWord_), "searchKeyWord");
    {
        // Both arrays are written under one lock, so a log moved between them under the same mutex
        // appears in exactly one of the two.
        std::lock_guard lock(dealLogsMutex());
        coder.encodeObject(saveDealLogs_, "saveDealLogs");
        coder.encodeObject(uploadingDealLogs_, "uploadingDealLogs");
    }
    coder.encodeObject(platform::Value(version_), "version");
    coder.encodeObject(lastEnterDetailDate_ ? platform::Value(*lastEnterDetailDate_) : platform::Value(),
        "lastEnterDetailDate");
    coder.encodeObject(lastEnterSaunterDate_ ? platform::Value(*lastEnterSaunterDate_) : platform::Value(),
        "lastEnterSaunterDate");
    coder.encodeObject(platform::Value(listVersion_), "listVersion");
    coder.encodeInt32(userExistsFromAppTimes_, "userExistsFromAppTimes");
    coder.encodeInt32(userExistsThenPushTimes_, "userExistsThenPushTimes");
    coder.encodeBool(userFinishPushToShare_, "userFinishPushToShare");
    coder.encodeObject(remotePushArray_, "remotePushArray");
    coder.encodeBool(enableStartSellMaskInPersonalHome_, "enableStartSellMaskInPersonalHome");
    coder.encodeObject(userClickPersonalCenterDotDic_, "userClickPersonalCenterDotDic");
    coder.encodeBool(userEverChooseAnIdetity_, "userEverChooseAnIdetity");
    coder.encodeBool(enableShowPromotionHomePage_, "enableShowPromotionHomePage");
}

std::shared_ptr<KestoDataModelSingleton> KestoDataModelSingleton::initWithCoder(
    platform::KeyedUnarchiver& coder)
{
    // Sets only what the archive holds. Caches, observers and defaults for missing values are left
    // to initData, which runs on restored and fresh objects alike.
    auto model = std::make_shared<KestoDataModelSingleton>(Private {});
    model->user_ = coder.decodeObjectOfClass<QKUserVo>("user");
    model->taobaoVo_ = coder.decodeObjectOfClass<KestoTaobaoVo>("taobaoVo");
    model->tencentVo_ = coder.decodeObjectOfClass<KestoTencentVo>("tencentVo");
    model->sinaWeiboVo_ = coder.decodeObjectOfClass<KestoSinaWeiboVo>("sinaWeiboVo");
    model->myGradeVo_ = coder.decodeObjectForKey("myGradeVo");
    model->dailyRecommendDealVo_ = coder.decodeObjectForKey("dailyRecommendDealVo");
    model->lastGetDailyRecommendDate_ = coder.decodeObjectForKey("lastGetDailyRecommendDate").date();
    model->signDate_ = coder.decodeObjectForKey("signDate").date();
    model->firstStartDealWeb_ = coder.decodeObjectForKey("firstStartDealWeb").optionalString();
    model->textMode_ = coder.decodeBoolForKey("textMode");
    model->acceptNotification_ = coder.decodeBoolForKey("acceptNotification");
    model->acceptCommentDailyNotification_ = coder.decodeBoolForKey("acceptCommentDailyNotification");
    model->acceptAlertWhenSaleBeginNotification_
        = coder.decodeBoolForKey("acceptAlertWhenSaleBeginNotification");
    model->acceptCheckInNotification_ = coder.decodeBoolForKey("acceptCheckInNotification");
    model->baseLogCommitted_ = coder.decodeBoolForKey("baseLogCommitted");
    model->currentModel_ = coder.decodeInt32ForKey("currentModel");
    // Decoded without a check of its kind, because older archives hold a dictionary here;
    // KestoCurrentCityId reads both forms.
    model->city_ = coder.decodeObjectForKey("city");
    model->gpsCity_ = coder.decodeObjectForKey("gpsCity");
    // The item classes must be known to the unarchiver before the two lists that contain them are
    // decoded.
    KestoFavoriteGoodsItem::registerCoding();
    KestoFavoriteShopsItem::registerCoding();
    model->shops_ = ofKind(coder.decodeObjectForKey("shops"), &platform::Value::isArray);
    model->goods_ = ofKind(coder.decodeObjectForKey("goods"), &platform::Value::isArray);
    model->IKnowButtonClickedFlag_ = coder.decodeBoolForKey("IKnowButtonClickedFlag");
    model->lastShowFanjifenDate_ = coder.decodeObjectForKey("lastShowFanjifenDate").date();
    model->recordedDate_ = coder.decodeObjectForKey("recordedDate").optionalString();
    model->urlFilterDict_ = ofKind(coder.decodeObjectForKey("urlFilterDict"), &platform::Value::isDictionary);
    model->oldCurrVersion_ = coder.decodeObjectForKey("oldCurrVersion").optionalString();
    model->recommendCid_ = coder.decodeObjectForKey("recommendCid").optionalString();
    model->isShowPhoneRechargeButton_
        = coder.decodeObjectForKey("isShowPhoneRechargeButton").optionalString();
    model->configBVO_ = coder.decodeObjectOfClass<KestoConfigBVO>("configBVO");
    model->userScoreInfoVo_ = coder.decodeObjectForKey("userScoreInfoVo");
    model->heartReachedBvo_ = coder.decodeObjectForKey("heartReachedBvo");
    model->isCoverInstall_ = coder.decodeBoolForKey("isCoverInstall");
    model->isClearTaobaoCookie_ = coder.decodeBoolForKey("isClearTaobaoCookie");
    model->lastEnterAppDate_ = coder.decodeObjectForKey("lastEnterAppDate").date();
    model->fromNew_ = coder.decodeBoolForKey("fromNew");
    model->rechargePhones_ = ofKind(coder.decodeObjectForKey("rechargePhones"), &platform::Value::isArray);
    model->weixinAndQQFollowDic_
        = ofKind(coder.decodeObjectForKey("weixinAndQQFollowDic"), &platform::Value::isDictionary);
    model->onceRequestCheckInHistory_
        = ofKind(coder.decodeObjectForKey("onceRequestCheckInHistory"), &platform::Value::isDictionary);
    model->favoriteModelDict_
        = ofKind(coder.decodeObjectForKey("favoriteModelDict"), &platform::Value::isDictionary);
    // Stays null when the key does not give a dictionary, and initData then makes an empty one.
    model->statusBarClickCache_ = coder.decodeObjectForKey("statusBarClickCache").dictionaryPtr();
    model->totalScore_ = coder.decodeInt32ForKey("totalScore");
    model->searchKeyWord_ = coder.decodeObjectForKey("searchKeyWord").optionalString();
    model->saveDealLogs_ = ofKind(coder.decodeObjectForKey("saveDealLogs"), &platform::Value::isArray);
    model->uploadingDealLogs_
        = ofKind(coder.decodeObjectForKey("uploadingDealLogs"), &platform::Value::isArray);
    model->version_ = coder.decodeObjectForKey("version").optionalString();
    model->lastEnterDetailDate_ = coder.decodeObjectForKey("lastEnterDetailDate").date();
    model->lastEnterSaunterDate_ = coder.decodeObjectForKey("lastEnterSaunterDate").date();
    model->listVersion_ = coder.decodeObjectForKey("listVersion").optionalString();
    model->userExistsFromAppTimes_ = coder.decodeInt32ForKey("userExistsFromAppTimes");
    model->userExistsThenPushTimes_ = coder.decodeInt32ForKey("userExistsThenPushTimes");
    model->userFinishPushToShare_ = coder.decodeBoolForKey("userFinishPushToShare");
    model->remotePushArray_ = ofKind(coder.decodeObjectForKey("remotePushArray"), &platform::Value::isArray);
    model->enableStartSellMaskInPersonalHome_ = coder.decodeBoolForKey("enableStartSellMaskInPersonalHome");
    model->userClickPersonalCenterDotDic_
        = ofKind(coder.decodeObjectForKey("userClickPersonalCenterDotDic"), &platform::Value::isDictionary);
    model->userEverChooseAnIdetity_ = coder.decodeBoolForKey("userEverChooseAnIdetity");
    model->enableShowPromotionHomePage_ = coder.decodeBoolForKey("enableShowPromotionHomePage");
    // Older builds kept the password in the archive (and inside the user record): it moves
    // to the keychain, and the next archive no longer carries it.
    auto legacy = coder.decodeObjectForKey("userPassword").optionalString();
    // The separate key comes first; the copy inside the user record is used only when that key is
    // absent.
    if (!legacy && model->user_) legacy = model->user_->password;
    // The test must stay: passing on a missing value would remove the password already in the
    // keychain, and an empty one would overwrite it.
    if (legacy && !legacy->empty()) model->setUserPassword(legacy);
    return model;
}

std::optional<std::string> KestoDataModelSingleton::userPassword() const
{
    return platform::Keychain::get(passwordService, passwordAccount);
}

// No value removes the item from the keychain. An empty string is a value and is stored as such.
void KestoDataModelSingleton::setUserPassword(const std::optional<std::string>& password)
{
    if (password)
        platform::Keychain::set(passwordService, passwordAccount, *password);
    else
        platform::Keychain::remove(passwordService, passwordAccount);
}

// Returns a copy made under the lock. It does not create the shared object, so before the first
// sharedInstance() call it has nothing to report.
std::optional<std::string> KestoDataModelSingleton::lastRestoreError()
{
    std::lock_guard lock(restoreErrorMutex());
    return restoreError();
}

// Builds the log header on first use and returns the same object from then on. Values that change
// later, such as the MAC address, do not reach it.
std::shared_ptr<QKLogAnalysisBaseHeader> KestoDataModelSingleton::getHeaderVo()
{
    if (!headerVo_) {
        auto header = std::make_shared<QKLogAnalysisBaseHeader>();
        const auto mac = macAddress();
        // One stored value serves as both the device id and the MAC address.
        header->deviceId = mac;
        header->macAddress = mac;
        header->systemName = "iPhone";
        header->phoneModel = QKMachine();
        header->phoneVersion = platform::device().systemVersion;
        const platform::Size mode = platform::currentModeSize();
        // The casts are required, as %d expects an int and the sizes are floating-point values. A
        // mode of 640 by 960 gives "640*960".
        header->resolution = platform::stringWithFormat(
            "%d*%d", static_cast<int>(mode.width), static_cast<int>(mode.height));
        header->carrier = platform::subscriberCellularProvider();
        // The product, the version and the partner are set during initData; a header built before
        // that would keep them empty.
        header->appName = product_;
        header->appVersion = currentVersion_;
        header->partner = partner_;
        header->platform = "iPhone";
        headerVo_ = header;
        // The request layer keeps its own copy: the User-Agent starts from here.
        QKBaseNetworkApi::setLLogAnalysisBaseHeader(header);
    }
    return headerVo_;
}

// Steps to the next tip and wraps at the end: with 23 tips, index 22 becomes 23, which is out of
// range, and so 0.
std::optional<std::string> KestoDataModelSingleton::getLoadingTip()
{
    // Without this test an empty list would still be read at index 0.
    if (loadingTipArray_.empty()) return std::nullopt;
    ++loadingTipIndex_;
    if (loadingTipIndex_ >= static_cast<int>(loadingTipArray_.size())) loadingTipIndex_ = 0;
    return loadingTipArray_[loadingTipIndex_];
}

// Code "6" gives "辣妈", while an unknown code gives no name. Before initData has built the table
// there is no name for any code.
std::optional<std::string> KestoDataModelSingleton::getUserRoleName(std::string_view code) const
{
    if (!userRoleDict_) return std::nullopt;
    return userRoleDict_->objectForKey(code).optionalString();
}

std::optional<std::string> KestoDataModelSingleton::getUserRole() const
{
    return KestoConfigManage().getUserIdentity();
}

// Kept in the user defaults, like the push token and its sent flag below, so these values survive
// an archive that is damaged and set aside.
std::optional<std::string> KestoDataModelSingleton::macAddress() const
{
    return platform::UserDefaults::standard().stringForKey("macAddress");
}

void KestoDataModelSingleton::setMacAddress(const std::optional<std::string>& macAddress)
{
    platform::UserDefaults::standard().setObject(platform::Value(macAddress), "macAddress");
}

std::optional<std::string> KestoDataModelSingleton::apnsDeviceToken() const
{
    return platform::UserDefaults::standard().stringForKey("apnsDeviceToken");
}

// Does not touch deviceTokenSendOk; a caller that stores a different token has to reset that flag
// itself if the new one is to be sent.
void KestoDataModelSingleton::setApnsDeviceToken(const std::optional<std::string>& token)
{
    platform::UserDefaults::standard().setObject(platform::Value(token), "apnsDeviceToken");
}

bool KestoDataModelSingleton::deviceTokenSendOk() const
{
    return platform::UserDefaults::standard().boolForKey("deviceTokenSendOk");
}

void KestoDataModelSingleton::setDeviceTokenSendOk(bool sent)
{
    platform::UserDefaults::standard().setBool(sent, "deviceTokenSendOk");
}

QKGpsManagerV2& KestoDataModelSingleton::lbsModel() const
{
    return QKGpsManagerV2::sharedInstance();
}

// Returns no position. The outcome arrives later through the location notifications that initData
// listens to.
void KestoDataModelSingleton::refreshGPS()
{
    lbsModel().startGps();
}

// Reads and decodes the bundled list on each call and returns new records, so callers may change
// them freely but should not call it in a tight loop. A missing file or an unexpected layout gives
// an empty list.
std::vector<std::shared_ptr<QKCityVo>> KestoDataModelSingleton::getAllCities()
{
    std::vector<std::shared_ptr<QKCityVo>> cities;
    const auto path = platform::Bundle::main().pathForResource("cities", "txt");
    if (!path) return cities;
    const platform::Value list = platform::jsonDecode(readText(*path))["cities"];
    if (!list.isArray()) return cities;
    for (const auto& entry : *list.array()) {
        // One malformed entry is skipped without losing the rest of the list.
        if (!entry.isDictionary()) continue;
        auto city = std::make_shared<QKCityVo>();
        // The id may be a number in the file and is kept as text, so 12 becomes "12". A null id is
        // kept as no id, not as a piece of text.
        city->cityId = entry["id"].isNilOrNull() ? std::nullopt : std::optional(entry["id"].stringValue());
        city->name = entry["name"].optionalString();
        city->pinyin = entry["pinyin"].optionalString();
        city->latitude = entry["latitude"].doubleValue();
        city->longitude = entry["longitude"].doubleValue();
        city->flag = entry["flag"].intValue();
        cities.push_back(std::move(city));
    }
    return cities;
}

namespace {

// The listed cities named as the located address's city, in list order.
std::vector<std::shared_ptr<QKCityVo>> locatedCities()
{
    std::vector<std::shared_ptr<QKCityVo>> found;
    const auto& located = QKGpsManagerV2::sharedInstance().gpsAddress();
    // An address without a city name has to stop here: two missing names compare as equal, so it
    // would match a listed city that has no name.
    if (!located || !located->cityName) return found;
    for (auto& city : KestoDataModelSingleton::getAllCities())
        if (city->name == located->cityName) found.push_back(std::move(city));
    return found;
}

} // namespace

// Makes the located city both the GPS city and the current one, replacing whatever was current
// before. When the list has no such city, both keep their values.
void KestoDataModelSingleton::setModelGpsCity()
{
    const auto found = locatedCities();
    if (found.empty()) return;
    gpsCity_ = platform::Value(found.front());
    // Both fields refer to the same record, so a change made through one shows in the other.
    city_ = gpsCity_;
}

// Handles the located address: sets the current city, leaves gpsCity_ alone, and writes the
// archive so the city is there at the next launch. Without a match nothing is changed or written.
void KestoDataModelSingleton::reloadAddressByCoordinate()
{
    for (const auto& city : locatedCities()) {
        city_ = platform::Value(city);
        archive();
    }
}
