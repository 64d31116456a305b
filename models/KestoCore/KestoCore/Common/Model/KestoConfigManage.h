#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Common/Model/Dao/KestoConfigDao.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class QKUserVo;
class KestoShareSocialBVO;

// Keys of the configuration store. They run without gaps; stores already written hold them.
namespace KestoConfigKey {
inline constexpr int userIdentity = -100000;
inline constexpr int searchKeywords = -99999;
inline constexpr int startImageDatas = -99998;
inline constexpr int startBigBannerData = -99997;
inline constexpr int userState = -99996;
inline constexpr int appInstallUpdateDate = -99995;
inline constexpr int bubbleStateOfHome = -99994;
inline constexpr int tagsOfRecommend = -99993;
inline constexpr int appLastActiveTime = -99992;
inline constexpr int babyBirthday = -99991;
inline constexpr int babySex = -99990;
inline constexpr int myFirstTime = -99989;
inline constexpr int myFirstTimeSet = -99988;
inline constexpr int myFirstTimeReset = -99987;
inline constexpr int operationModel = -99986;
inline constexpr int userStudentIdentity = -99985;
inline constexpr int promotionHomeSettingModel = -99984;
} // namespace KestoConfigKey

// Per-user and per-channel key formats.
inline constexpr const char* KestoConfigFavoriteDealKeyFormat = "deal_%@";
inline constexpr const char* KestoConfigFavoriteShopKeyFormat = "shop_%@";
inline constexpr const char* KestoConfigSignStateKeyFormat = "__sign_%@";
inline constexpr const char* KestoConfigSocialShareKeyFormat = "socialShareBVO_%d";

// Typed settings over the configuration rows. Texts are stored as UTF-8, objects as keyed
// archives. Not shared: make one where it is needed, on the thread that uses it. Every
// setter saves at once; a value that does not read back (bytes that are no archive, a text
// that is no UTF-8) reads as absent.
//
// The operation slots, start images and banners and recommended tags are records of later
// parts of the app; until they have typed accessors here they travel as archived values.
class KestoConfigManage : public platform::Object {
public:
    KestoConfigManage();

    // Generic access by integer key.
    std::optional<std::string> getStringValue(int key);
    platform::Value getObjectValue(int key);
    bool saveStringValue(int key, const std::optional<std::string>& text);
    bool saveObjectValue(int key, const platform::Value& object);

    // Identity code; stored "3" or less reads "1", "4" and "5" read "4", more reads as stored.
    std::optional<std::string> getUserIdentity();
    void saveUserIdentity(const std::optional<std::string>& identity);
    // Array of keyword texts.
    platform::Value getSearchKeywords();
    void saveSearchKeywords(const platform::Value& keywords);
    // The "items" arrays of the start-image and start-banner replies; nil is not written.
    platform::Value getStartImageDatas();
    void saveStartImageDatas(const platform::Value& items);
    platform::Value getStartBigBannerData();
    void saveStartBigBannerData(const platform::Value& items);
    // The user type as decimal text.
    std::optional<std::string> getUserState();
    void saveUserState(int userType);
    std::optional<platform::Date> getAppInstallUpdateDate();
    void saveAppInstallUpdateDate(const std::optional<platform::Date>& date);
    std::optional<std::string> getBubbleStateOfHome();
    void saveBubbleStateOfHome(const std::optional<std::string>& state);
    // The recommended tags kept from the last reply: at most maxKeptRecommendedTags of
    // them; a kept archive above maxKeptRecommendedTagsBytes is dropped unread.
    static constexpr std::size_t maxKeptRecommendedTags = 24;
    // A kept reply (an integer key's object) of more values than this, counted to the
    // leaves, is not kept.
    static constexpr std::size_t maxKeptValues = 20000;
    static constexpr std::size_t maxKeptRecommendedTagsBytes = 256 * 1024;
    platform::Value getTagsOfRecommend();
    void saveTagsOfRecommend(const platform::Value& items);
    std::optional<platform::Date> getAppLastActiveTime();
    void saveAppLastActiveTime(const std::optional<platform::Date>& date);
    // "yyyy-MM-dd".
    std::optional<std::string> getBabyBirthday();
    void saveBabyBirthday(const std::optional<std::string>& birthday);
    // "1" boy, "2" girl, "0" not set.
    std::optional<std::string> getBabySex();
    void saveBabySex(const std::optional<std::string>& sex);
    std::optional<std::string> getMYFirstTime();
    void saveMYFirstTime(const std::optional<std::string>& flag);
    std::optional<std::string> getMYFirstTimeSet();
    void saveMYFirstTimeSet(const std::optional<std::string>& flag);
    std::optional<std::string> getMYFirstTimeReset();
    void saveMYFirstTimeReset(const std::optional<std::string>& flag);
    platform::Value getOperationModel();
    void saveOperationModel(const platform::Value& model);
    std::optional<std::string> getUserStudentIdentity();
    void saveUserStudentIdentity(const std::optional<std::string>& identity);
    // The whole reply dictionary of the promotion-home operation request.
    platform::Value getPromotionHomeSettingModel();
    void savePromotionHomeSettingModel(const platform::Value& model);

    // Id arrays per user ("deal_" / "shop_" + userId); nil ids delete the row.
    platform::Value getFavoriteDealIdsOfUser(const std::shared_ptr<QKUserVo>& user);
    void saveFavoriteDealIdsOfUser(const std::shared_ptr<QKUserVo>& user, const platform::Value& ids);
    platform::Value getFavoriteShopIdsOfUser(const std::shared_ptr<QKUserVo>& user);
    void saveFavoriteShopIdsOfUser(const std::shared_ptr<QKUserVo>& user, const platform::Value& ids);
    // "__sign_" + userId; 0 without a row.
    int getSignStateOfUser(const std::shared_ptr<QKUserVo>& user);
    void saveSignSate(int state, const std::shared_ptr<QKUserVo>& user);
    // "socialShareBVO_" + share type.
    std::shared_ptr<KestoShareSocialBVO> getSocialShare(int socialType);
    void saveSocialShare(const std::shared_ptr<KestoShareSocialBVO>& share);

    // The label of the baby of the mother-and-baby channel: "母婴" when nothing is set,
    // else the age and the noun, as "2岁女孩", "3个月孩子", "未出生男孩", "未满月女孩".
    std::string getBabyInfo();

    const std::shared_ptr<KestoConfigDao>& configDao() const { return configDao_; }

private:
    std::optional<std::string> stringWithKey(const std::string& key);
    platform::Value objectWithKey(const std::string& key);
    bool saveObjectWithKey(const std::string& key, const platform::Value& object);

    std::shared_ptr<KestoConfigDao> configDao_;
};
