#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"

#include <filesystem>
#include <mutex>
#include <system_error>

#include "framework/MorvelAPI/Base/QKBaseNetworkApi.h"
#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKUI/Common/QKUIFunctions.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Singleton.h"
#include "platform/foundation/UserDefaults.h"

namespace {

const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<KestoDataModelSingleton>();
    return true;
}();

constexpr const char* archiveFileName = "kestoiphone.dat";

// Held for the whole of sharedInstance; re-entrant so initData can ask for the object.
std::recursive_mutex& classLock()
{
    static std::recursive_mutex lock;
    return lock;
}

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
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) return;
    platform::Sandbox::createDirectory(fs::path(to).parent_path().string());
    fs::rename(from, to, ec);
    if (!ec) return;
    if (fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec)) fs::remove(from, ec);
}

} // namespace

KestoDataModelSingleton::KestoDataModelSingleton(Private)
    : dateFormatter_("yyyy-MM-dd HH:mm:ss")
{
}

KestoDataModelSingleton& KestoDataModelSingleton::sharedInstance()
{
    (void)registered;
    using Shared = platform::Singleton<KestoDataModelSingleton>;
    if (Shared::exists()) {
        auto& instance = Shared::shared();
        if (instance.initDataDone_.load(std::memory_order_acquire)) return instance;
    }
    std::lock_guard lock(classLock());
    auto& instance = Shared::shared();
    if (!instance.initDataStarted_) {
        instance.initDataStarted_ = true;
        instance.initData();
        instance.initDataDone_.store(true, std::memory_order_release);
    }
    return instance;
}

std::shared_ptr<KestoDataModelSingleton> KestoDataModelSingleton::makeSingleton()
{
    moveArchive(oldArchivePath(), archivePath());
    auto restored = platform::KeyedUnarchiver::unarchiveObjectWithFile(archivePath())
                        .objectAs<KestoDataModelSingleton>();
    if (restored) {
        restored->documentDirectory_ = documentBaseDirectory();
        return restored;
    }
    auto fresh = std::make_shared<KestoDataModelSingleton>(Private {});
    fresh->acceptNotification_ = true;
    fresh->acceptAlertWhenSaleBeginNotification_ = true;
    fresh->acceptCommentDailyNotification_ = true;
    return fresh;
}

void KestoDataModelSingleton::initData()
{
    if (!documentDirectory_) documentDirectory_ = documentBaseDirectory();
    loadingTipArray_ = loadingTips();
    userRoleDict_ = platform::makeDictionary(
        {{"1", "男"}, {"2", "男"}, {"3", "男"}, {"4", "女"}, {"5", "女"}, {"6", "辣妈"}});
    loadCurrentVer();
    isSlip_ = false;
    loadApplicationConfig();
    dateFormatter_ = platform::DateFormatter("yyyy-MM-dd HH:mm:ss");
    acceptAlertWhenSaleBeginNotification_ = true;
}

void KestoDataModelSingleton::loadCurrentVer()
{
    currentVersion_
        = platform::Bundle::main().objectForInfoDictionaryKey("CFBundleShortVersionString").optionalString();
    if (oldCurrVersion_ && !oldCurrVersion_->empty()) {
        if (oldCurrVersion_ == currentVersion_) {
            kestoAppState_ = 0;
        } else {
            kestoAppState_ = 1;
            fromNew_ = false;
            archive();
        }
    } else {
        kestoAppState_ = 2;
        fromNew_ = true;
        archive();
    }
}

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
    const std::string path = platform::Sandbox::documentsPath() + "/data/morvel";
    platform::Sandbox::createDirectory(path);
    return path;
}

std::string KestoDataModelSingleton::archivePath()
{
    return documentBaseDirectory() + "/" + archiveFileName;
}

std::string KestoDataModelSingleton::oldArchivePath()
{
    return platform::Sandbox::cachesPath() + "/morvel/" + archiveFileName;
}

bool KestoDataModelSingleton::archive()
{
    const std::string directory = documentDirectory_ ? *documentDirectory_ : documentBaseDirectory();
    platform::Sandbox::createDirectory(directory);
    return platform::KeyedArchiver::archiveRootObject(
        platform::Value(sharedAs<KestoDataModelSingleton>()), directory + "/" + archiveFileName);
}

bool KestoDataModelSingleton::isLoggedIn() const
{
    return user_ && user_->userId && !user_->userId->empty();
}

// Keys in the archive's fixed order; fields of records that do not exist yet join in place.
void KestoDataModelSingleton::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    coder.encodeObject(platform::Value(user_), "user");
    coder.encodeBool(acceptNotification_, "acceptNotification");
    coder.encodeBool(acceptCommentDailyNotification_, "acceptCommentDailyNotification");
    coder.encodeBool(acceptAlertWhenSaleBeginNotification_, "acceptAlertWhenSaleBeginNotification");
    coder.encodeObject(platform::Value(oldCurrVersion_), "oldCurrVersion");
    coder.encodeObject(platform::Value(configBVO_), "configBVO");
    coder.encodeBool(isClearTaobaoCookie_, "isClearTaobaoCookie");
    coder.encodeObject(
        lastEnterAppDate_ ? platform::Value(*lastEnterAppDate_) : platform::Value(), "lastEnterAppDate");
    coder.encodeBool(fromNew_, "fromNew");
}

std::shared_ptr<KestoDataModelSingleton> KestoDataModelSingleton::initWithCoder(
    platform::KeyedUnarchiver& coder)
{
    auto model = std::make_shared<KestoDataModelSingleton>(Private {});
    model->user_ = coder.decodeObjectOfClass<QKUserVo>("user");
    model->acceptNotification_ = coder.decodeBoolForKey("acceptNotification");
    model->acceptCommentDailyNotification_ = coder.decodeBoolForKey("acceptCommentDailyNotification");
    model->acceptAlertWhenSaleBeginNotification_
        = coder.decodeBoolForKey("acceptAlertWhenSaleBeginNotification");
    model->oldCurrVersion_ = coder.decodeObjectForKey("oldCurrVersion").optionalString();
    model->configBVO_ = coder.decodeObjectOfClass<KestoConfigBVO>("configBVO");
    model->isClearTaobaoCookie_ = coder.decodeBoolForKey("isClearTaobaoCookie");
    model->lastEnterAppDate_ = coder.decodeObjectForKey("lastEnterAppDate").date();
    model->fromNew_ = coder.decodeBoolForKey("fromNew");
    return model;
}

std::shared_ptr<QKLogAnalysisBaseHeader> KestoDataModelSingleton::getHeaderVo()
{
    if (!headerVo_) {
        auto header = std::make_shared<QKLogAnalysisBaseHeader>();
        const auto mac = macAddress();
        header->deviceId = mac;
        header->macAddress = mac;
        header->systemName = "iPhone";
        header->phoneModel = QKMachine();
        header->phoneVersion = platform::device().systemVersion;
        const platform::Size mode = platform::currentModeSize();
        header->resolution = platform::stringWithFormat(
            "%d*%d", static_cast<int>(mode.width), static_cast<int>(mode.height));
        header->carrier = platform::subscriberCellularProvider();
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

std::optional<std::string> KestoDataModelSingleton::getLoadingTip()
{
    if (loadingTipArray_.empty()) return std::nullopt;
    ++loadingTipIndex_;
    if (loadingTipIndex_ >= static_cast<int>(loadingTipArray_.size())) loadingTipIndex_ = 0;
    return loadingTipArray_[loadingTipIndex_];
}

std::optional<std::string> KestoDataModelSingleton::getUserRoleName(std::string_view code) const
{
    if (!userRoleDict_) return std::nullopt;
    return userRoleDict_->objectForKey(code).optionalString();
}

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
