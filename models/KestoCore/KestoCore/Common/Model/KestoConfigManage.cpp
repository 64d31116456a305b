/*
 * Reads and writes the app's settings through one key-value store, as plain UTF-8 text or as keyed
 * archives. Settings with an integer key are turned into string keys and then read like the
 * per-user and per-channel ones, whose keys are built from a format. Missing or unusable bytes
 * read as nullopt or nil, and list getters also turn any other kind into nil. The recommended tags
 * take a path of their own, with a size limit before decoding and a cache shared by all instances
 * under a mutex. The baby label is not stored but worked out from the kept sex, the birthday and
 * today's date.
 */
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"

#include <mutex>

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoShareSocialBVO.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Text.h"

using platform::Data;
using platform::Value;

namespace {

// All calls without a user share one key per format, so what is kept while logged out is read back
// by whoever is logged out next.
std::string userKey(const char* format, const std::shared_ptr<QKUserVo>& user)
{
    // Without a user the key reads "(null)", as it always has.
    return platform::stringWithFormat(format, user ? Value(user->userId) : Value());
}

// An archive can decode to any kind of value. Callers that expect a list get nil for anything
// else, as if nothing were kept.
Value arrayOrNil(Value value)
{
    return value.isArray() ? value : Value();
}

std::optional<platform::Date> dateOrNil(const Value& value)
{
    return value.date();
}

// Reads one number of a "yyyy-MM-dd" text: for "2019-05-07" position 0 length 4 gives 2019,
// position 5 length 2 gives 5, and position 8 to the end gives 7. Positions count UTF-16 units,
// which for digits and dashes are the same as bytes.
int leadingInt(std::string_view text, std::size_t location, std::size_t length)
{
    return Value(platform::utf16Substring(text, location, length)).intValue();
}

} // namespace

KestoConfigManage::KestoConfigManage()
    : configDao_(std::make_shared<KestoConfigDao>())
{
}

// Generic access

std::optional<std::string> KestoConfigManage::stringWithKey(const std::string& key)
{
    Value bytes = configDao_->configDataWithKey(key);
    if (!bytes.isData()) return std::nullopt;
    std::string text(bytes.data()->begin(), bytes.data()->end());
    // Bytes that are not valid UTF-8 count as no setting, so callers do not get broken text.
    if (!platform::isValidUtf8(text)) return std::nullopt;
    return text;
}

// Returns whatever the archive holds without checking its kind; the getters that need a list, a
// date or a certain class filter it themselves.
Value KestoConfigManage::objectWithKey(const std::string& key)
{
    Value bytes = configDao_->configDataWithKey(key);
    if (!bytes.isData()) return Value();
    return platform::KeyedUnarchiver::unarchiveObjectWithData(*bytes.data());
}

namespace {

// Whether the value holds more than limit values, counted down to the leaves; stops at the
// limit, so a huge one costs no more than a small one.
bool holdsMoreThan(const Value& value, std::size_t& left)
{
    // left is one budget for the whole recursion, and each value takes one from it, containers
    // included but dictionary keys not. With a budget of 3, an array of two items uses it up
    // exactly and passes; with three items the last one finds 0 and the answer is true. The budget
    // also bounds how deep the recursion can go.
    if (left == 0) return true;
    --left;
    if (const platform::Array* array = value.array()) {
        for (const Value& item : *array)
            if (holdsMoreThan(item, left)) return true;
    } else if (const platform::Dictionary* dictionary = value.dictionary()) {
        for (const auto& entry : *dictionary)
            if (holdsMoreThan(entry.second, left)) return true;
    }
    return false;
}

} // namespace

// Applies no limit on the number of values; that check belongs to saveObjectValue, so the
// favorites and shares saved straight through here are not counted.
bool KestoConfigManage::saveObjectWithKey(const std::string& key, const Value& object)
{
    auto archive = platform::KeyedArchiver::archivedDataWithRootObject(object);
    if (!archive) return false; // something in it cannot be archived: keep what is stored
    return configDao_->saveConfigWithKey(key, archive);
}

std::optional<std::string> KestoConfigManage::getStringValue(int key)
{
    return stringWithKey(KestoConfigDao::stringKey(key));
}

Value KestoConfigManage::getObjectValue(int key)
{
    return objectWithKey(KestoConfigDao::stringKey(key));
}

bool KestoConfigManage::saveStringValue(int key, const std::optional<std::string>& text)
{
    // A missing text is passed on as nullopt, the same call that drops an oversized object below.
    // An empty text is still a value and is stored with zero bytes.
    return configDao_->saveConfig(
        key, text ? std::optional<Data>(platform::dataFromString(*text)) : std::nullopt);
}

bool KestoConfigManage::saveObjectValue(int key, const Value& object)
{
    // A kept reply larger than any the service sends is not kept (nor what was kept before
    // it): archiving it took minutes, and reading it back would at every start.
    std::size_t left = maxKeptValues;
    // The count uses up left, hence the local copy of the limit. False has two meanings for the
    // caller: here the earlier entry is gone too, while an object that cannot be archived leaves
    // it in place.
    if (holdsMoreThan(object, left)) {
        configDao_->saveConfig(key, std::nullopt);
        return false;
    }
    return saveObjectWithKey(KestoConfigDao::stringKey(key), object);
}

// Settings by integer key

std::optional<std::string> KestoConfigManage::getUserIdentity()
{
    // Folds the stored code into groups on reading: "2" gives "1", "5" gives "4", and "7" comes
    // back unchanged. The store keeps the original text, so the groups can change without touching
    // saved data.
    auto text = getStringValue(KestoConfigKey::userIdentity);
    if (!text || text->empty()) return text;
    int code = Value(*text).intValue();
    if (code <= 3) return std::string("1");
    if (code <= 5) return std::string("4");
    return text;
}

void KestoConfigManage::saveUserIdentity(const std::optional<std::string>& identity)
{
    saveStringValue(KestoConfigKey::userIdentity, identity);
}

Value KestoConfigManage::getSearchKeywords()
{
    return arrayOrNil(getObjectValue(KestoConfigKey::searchKeywords));
}

void KestoConfigManage::saveSearchKeywords(const Value& keywords)
{
    saveObjectValue(KestoConfigKey::searchKeywords, keywords);
}

Value KestoConfigManage::getStartImageDatas()
{
    return arrayOrNil(getObjectValue(KestoConfigKey::startImageDatas));
}

void KestoConfigManage::saveStartImageDatas(const Value& items)
{
    // Nil leaves the earlier list in place, so a reply without items does not wipe it. An empty
    // array is not nil and does replace it.
    if (items.isNilOrNull()) return;
    saveObjectValue(KestoConfigKey::startImageDatas, items);
}

Value KestoConfigManage::getStartBigBannerData()
{
    return arrayOrNil(getObjectValue(KestoConfigKey::startBigBannerData));
}

void KestoConfigManage::saveStartBigBannerData(const Value& items)
{
    // The same rule as for the start images: nil keeps the old banner, an empty array replaces it.
    if (items.isNilOrNull()) return;
    saveObjectValue(KestoConfigKey::startBigBannerData, items);
}

std::optional<std::string> KestoConfigManage::getUserState()
{
    return getStringValue(KestoConfigKey::userState);
}

void KestoConfigManage::saveUserState(int userType)
{
    // Kept as decimal text, so a type of 3 is read back by getUserState as "3".
    saveStringValue(KestoConfigKey::userState, platform::stringWithFormat("%d", userType));
}

std::optional<platform::Date> KestoConfigManage::getAppInstallUpdateDate()
{
    return dateOrNil(getObjectValue(KestoConfigKey::appInstallUpdateDate));
}

void KestoConfigManage::saveAppInstallUpdateDate(const std::optional<platform::Date>& date)
{
    // Archived as a date object and not as text, so no format or time zone plays a part in reading
    // it back.
    saveObjectValue(KestoConfigKey::appInstallUpdateDate, date ? Value(*date) : Value());
}

std::optional<std::string> KestoConfigManage::getBubbleStateOfHome()
{
    return getStringValue(KestoConfigKey::bubbleStateOfHome);
}

void KestoConfigManage::saveBubbleStateOfHome(const std::optional<std::string>& state)
{
    saveStringValue(KestoConfigKey::bubbleStateOfHome, state);
}

namespace {

// The recommended tags as last decoded, with the archive they came from. The home reads
// them at every reload; an archive unchanged since is not decoded again, whoever wrote it.
struct DecodedTags {
    // The full bytes serve as the cache key and are compared by content, so a write by any
    // instance is noticed without telling the cache.
    Data archive;
    Value tags;
};
std::mutex decodedTagsMutex; // kept on the background queue, read on the main thread
// Shared by all instances of the class; empty until the first read that finds a kept list within
// the size limit.
std::optional<DecodedTags> decodedTags;

// Readers change the records they are given (the home sets their pictures): each gets its own.
Value ownCopy(const Value& tags)
{
    // Nil, the cached result of an archive that held no list, has nothing to copy and is returned
    // as it is.
    const platform::Array* list = tags.array();
    if (!list) return tags;
    auto copy = platform::makeArray();
    for (const Value& tag : *list) {
        // Only category records are duplicated, through their copy constructor. Any other item in
        // the list stays shared with the cache, so readers must not change it.
        if (auto record = tag.objectAs<KestoCategoryVo>())
            copy->addObject(Value(std::static_pointer_cast<platform::Object>(std::make_shared<KestoCategoryVo>(*record))));
        else
            copy->addObject(tag);
    }
    return Value(copy);
}

} // namespace

Value KestoConfigManage::getTagsOfRecommend()
{
    // A kept list larger than any this version keeps (an older one kept a whole reply) is
    // dropped unread: decoding it froze every later start.
    const std::string key = KestoConfigDao::stringKey(KestoConfigKey::tagsOfRecommend);
    // The store is read on each call, even when the cache is current; what the cache saves is the
    // decoding.
    const Value bytes = configDao_->configDataWithKey(key);
    if (!bytes.isData()) return Value();
    // Measured on the raw bytes, before any decoding, because the decoding is the cost to avoid.
    if (bytes.data()->size() > maxKeptRecommendedTagsBytes) {
        configDao_->saveConfig(KestoConfigKey::tagsOfRecommend, std::nullopt);
        return Value();
    }
    // Held until the function returns, so it covers the decoding and the copying below. Two
    // threads cannot decode the same archive at once, and the cached list is not replaced while it
    // is being copied.
    std::lock_guard lock(decodedTagsMutex);
    // An archive that holds something other than a list is cached as nil, so it is not decoded
    // again at each reload either.
    if (!decodedTags || decodedTags->archive != *bytes.data())
        decodedTags = DecodedTags {*bytes.data(),
            arrayOrNil(platform::KeyedUnarchiver::unarchiveObjectWithData(*bytes.data()))};
    return ownCopy(decodedTags->tags);
}

void KestoConfigManage::saveTagsOfRecommend(const Value& items)
{
    // The home shows the first few: only they are kept, so a reply of any size costs
    // the later starts nothing.
    Value kept = items;
    // The cut makes a new array and leaves the caller's list whole, since the caller may go on
    // using it. A value that is not a list passes through and is read back as nil.
    if (const platform::Array* list = items.array(); list && list->count() > maxKeptRecommendedTags)
        kept = Value(std::make_shared<platform::Array>(std::vector<Value>(
            list->begin(), list->begin() + static_cast<std::ptrdiff_t>(maxKeptRecommendedTags))));
    // The value limit still applies after the cut: a few records with very large contents are
    // dropped together with the earlier entry.
    saveObjectValue(KestoConfigKey::tagsOfRecommend, kept);
}

std::optional<platform::Date> KestoConfigManage::getAppLastActiveTime()
{
    return dateOrNil(getObjectValue(KestoConfigKey::appLastActiveTime));
}

void KestoConfigManage::saveAppLastActiveTime(const std::optional<platform::Date>& date)
{
    saveObjectValue(KestoConfigKey::appLastActiveTime, date ? Value(*date) : Value());
}

std::optional<std::string> KestoConfigManage::getBabyBirthday()
{
    return getStringValue(KestoConfigKey::babyBirthday);
}

void KestoConfigManage::saveBabyBirthday(const std::optional<std::string>& birthday)
{
    // Stored without a check of its form. getBabyInfo reads it by position as "yyyy-MM-dd", so
    // text in another layout gives a wrong age or none.
    saveStringValue(KestoConfigKey::babyBirthday, birthday);
}

std::optional<std::string> KestoConfigManage::getBabySex()
{
    return getStringValue(KestoConfigKey::babySex);
}

void KestoConfigManage::saveBabySex(const std::optional<std::string>& sex)
{
    // getBabyInfo knows "1" for a boy and "2" for a girl, and takes "0" like a sex that was not
    // given.
    saveStringValue(KestoConfigKey::babySex, sex);
}

std::optional<std::string> KestoConfigManage::getMYFirstTime()
{
    return getStringValue(KestoConfigKey::myFirstTime);
}

void KestoConfigManage::saveMYFirstTime(const std::optional<std::string>& flag)
{
    saveStringValue(KestoConfigKey::myFirstTime, flag);
}

std::optional<std::string> KestoConfigManage::getMYFirstTimeSet()
{
    return getStringValue(KestoConfigKey::myFirstTimeSet);
}

void KestoConfigManage::saveMYFirstTimeSet(const std::optional<std::string>& flag)
{
    saveStringValue(KestoConfigKey::myFirstTimeSet, flag);
}

std::optional<std::string> KestoConfigManage::getMYFirstTimeReset()
{
    return getStringValue(KestoConfigKey::myFirstTimeReset);
}

void KestoConfigManage::saveMYFirstTimeReset(const std::optional<std::string>& flag)
{
    saveStringValue(KestoConfigKey::myFirstTimeReset, flag);
}

Value KestoConfigManage::getOperationModel()
{
    // Unlike the list getters this one does not filter by kind, so the caller has to check what it
    // gets.
    return getObjectValue(KestoConfigKey::operationModel);
}

void KestoConfigManage::saveOperationModel(const Value& model)
{
    saveObjectValue(KestoConfigKey::operationModel, model);
}

std::optional<std::string> KestoConfigManage::getUserStudentIdentity()
{
    return getStringValue(KestoConfigKey::userStudentIdentity);
}

void KestoConfigManage::saveUserStudentIdentity(const std::optional<std::string>& identity)
{
    saveStringValue(KestoConfigKey::userStudentIdentity, identity);
}

Value KestoConfigManage::getPromotionHomeSettingModel()
{
    return getObjectValue(KestoConfigKey::promotionHomeSettingModel);
}

void KestoConfigManage::savePromotionHomeSettingModel(const Value& model)
{
    saveObjectValue(KestoConfigKey::promotionHomeSettingModel, model);
}

// Per-user and per-channel settings

Value KestoConfigManage::getFavoriteDealIdsOfUser(const std::shared_ptr<QKUserVo>& user)
{
    return arrayOrNil(objectWithKey(userKey(KestoConfigFavoriteDealKeyFormat, user)));
}

void KestoConfigManage::saveFavoriteDealIdsOfUser(const std::shared_ptr<QKUserVo>& user, const Value& ids)
{
    std::string key = userKey(KestoConfigFavoriteDealKeyFormat, user);
    // Nil removes the entry, unlike the start images, where it changes nothing. An empty array is
    // archived, so a user with no favorites can be told from one whose favorites were not kept.
    if (ids.isNilOrNull())
        configDao_->deleteConfig(key);
    else
        saveObjectWithKey(key, ids);
}

Value KestoConfigManage::getFavoriteShopIdsOfUser(const std::shared_ptr<QKUserVo>& user)
{
    return arrayOrNil(objectWithKey(userKey(KestoConfigFavoriteShopKeyFormat, user)));
}

void KestoConfigManage::saveFavoriteShopIdsOfUser(const std::shared_ptr<QKUserVo>& user, const Value& ids)
{
    std::string key = userKey(KestoConfigFavoriteShopKeyFormat, user);
    // Nil deletes and an empty array is kept, as for the favorite deals.
    if (ids.isNilOrNull())
        configDao_->deleteConfig(key);
    else
        saveObjectWithKey(key, ids);
}

int KestoConfigManage::getSignStateOfUser(const std::shared_ptr<QKUserVo>& user)
{
    auto text = stringWithKey(userKey(KestoConfigSignStateKeyFormat, user));
    // A missing entry reads as 0, so a stored state of 0 and no state at all look the same to the
    // caller.
    return text ? Value(*text).intValue() : 0;
}

void KestoConfigManage::saveSignSate(int state, const std::shared_ptr<QKUserVo>& user)
{
    configDao_->saveConfigWithKey(userKey(KestoConfigSignStateKeyFormat, user),
        platform::dataFromString(platform::stringWithFormat("%d", state)));
}

std::shared_ptr<KestoShareSocialBVO> KestoConfigManage::getSocialShare(int socialType)
{
    // Null when nothing is kept for this type or when the entry holds another class.
    return objectWithKey(platform::stringWithFormat(KestoConfigSocialShareKeyFormat, socialType))
        .objectAs<KestoShareSocialBVO>();
}

void KestoConfigManage::saveSocialShare(const std::shared_ptr<KestoShareSocialBVO>& share)
{
    // The key comes from the share's own socialType, so without a share there is no entry to write
    // or clear. Each type has one entry, and a later share of that type replaces it.
    if (!share) return;
    saveObjectWithKey(
        platform::stringWithFormat(KestoConfigSocialShareKeyFormat, share->socialType), Value(share));
}

// Baby label

std::string KestoConfigManage::getBabyInfo()
{
    // Builds a label such as "1岁男孩" from an age part and a noun. A missing birthday leaves only
    // the noun, and with the sex unknown as well the general label is returned.
    auto sex = getBabySex();
    auto birthday = getBabyBirthday();
    bool noBirthday = !birthday || birthday->empty();
    if (noBirthday && (!sex || *sex == "0")) return "母婴";

    // The neutral noun stays when a birthday is known but the sex is missing, "0" or any other
    // text.
    std::string noun = "孩子";
    if (sex && *sex == "1") noun = "男孩";
    if (sex && *sex == "2") noun = "女孩";

    // Zeros stand for a missing birthday and are caught by the check below, which then returns the
    // noun alone.
    int birthYear = noBirthday ? 0 : leadingInt(*birthday, 0, 4);
    int birthMonth = noBirthday ? 0 : leadingInt(*birthday, 5, 2);
    int birthDay = noBirthday ? 0 : leadingInt(*birthday, 8, std::string::npos);
    // A sex without a usable birthday: no age to tell, only who.
    if (birthYear <= 0 || birthMonth < 1 || birthMonth > 12) return noun;

    // Formatted in the birthday's layout so that the same positions can be used to read it.
    std::string today = platform::DateFormatter("yyyy-MM-dd").stringFromDate(platform::Date::now());
    int year = leadingInt(today, 0, 4);
    int month = leadingInt(today, 5, 2);
    int day = leadingInt(today, 8, std::string::npos);
    // Counts calendar months without looking at the day. A birthday of 2024-11-20 seen on
    // 2026-01-05 gives (1 - 11) + 2 * 12 = 14.
    int months = (month - birthMonth) + (year - birthYear) * 12;

    // Below zero the birthday lies in a later month, so the child is not born yet.
    if (months < 0) return platform::stringWithFormat("未出生%@", noun);
    // Integer division drops the remaining months: 14 and 23 both give one year.
    if (months >= 12)
        return platform::stringWithFormat("%@%@", platform::stringWithFormat("%d岁", months / 12), noun);
    if (months >= 1)
        return platform::stringWithFormat("%@%@", platform::stringWithFormat("%d个月", months), noun);
    // Only a count of 0 gets here, the month of birth itself, so the day decides: born on the 20th
    // and seen on the 5th is not born yet, while the day of birth itself already counts as born.
    if (day < birthDay) return platform::stringWithFormat("未出生%@", noun);
    return platform::stringWithFormat("未满月%@", noun);
}
