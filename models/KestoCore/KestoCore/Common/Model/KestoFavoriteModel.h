#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class KestoDealVo;
class KestoShopVo;

// Posted after a deal's favourite state changed (user info {"deal": the deal}, when known):
// every shown heart follows it.
inline constexpr const char* KestoFavoriteDealDidChangeNotification = "KestoFavoriteDealDidChangeNotification";

// One user's favourite changes the server has not seen yet, in batches keyed by the
// time (milliseconds since 1970) the batch was opened. The local favourite state already
// holds each change; this queue only records it. Kept in the data model's
// favoriteModelDict by user id and archived with it. Main thread only.
class KestoFavoriteModel : public platform::Object, public platform::Coding {
public:
    KestoFavoriteModel() = default;

    // Record one change in the current batch of its kind; a change cancels the opposite
    // change of the same id in that batch only. Nothing is sent.
    void addFavoriteDeal(const std::shared_ptr<KestoDealVo>& deal);
    void deleteFavoriteDeal(const std::shared_ptr<KestoDealVo>& deal);
    void addFavoriteShop(const std::shared_ptr<KestoShopVo>& shop);
    void deleteFavoriteShop(const std::shared_ptr<KestoShopVo>& shop);

    // Batch key -> array of ids. Absent until the first change of that list.
    const platform::DictionaryPtr& addDealsFavoriteDict() const { return addDealsFavoriteDict_; }
    const platform::DictionaryPtr& deleteDealsFavoriteDict() const { return deleteDealsFavoriteDict_; }
    const platform::DictionaryPtr& addShopsFavoriteDict() const { return addShopsFavoriteDict_; }
    const platform::DictionaryPtr& deleteShopsFavoriteDict() const { return deleteShopsFavoriteDict_; }
    // Open batches, oldest first.
    const platform::ArrayPtr& dealKeyArray() const { return dealKeyArray_; }
    const platform::ArrayPtr& shopKeyArray() const { return shopKeyArray_; }
    const std::optional<std::string>& currentDealKey() const { return currentDealKey_; }
    const std::optional<std::string>& currentShopKey() const { return currentShopKey_; }
    // The batch being sent; set by the synchronisation of the favourites stage.
    const std::optional<std::string>& dealSynchronizationKey() const { return dealSynchronizationKey_; }
    const std::optional<std::string>& shopSynchronizationKey() const { return shopSynchronizationKey_; }

    // "%lld" of the current time in whole milliseconds since 1970.
    static std::string generateKey();

    static constexpr const char* codingClassName() { return "KestoFavoriteModel"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<KestoFavoriteModel> initWithCoder(platform::KeyedUnarchiver& coder);

private:
    struct Kind {
        platform::DictionaryPtr* add;
        platform::DictionaryPtr* remove;
        platform::ArrayPtr* keys;
        std::optional<std::string>* current;
        const std::optional<std::string>* sending;
    };
    Kind deals();
    Kind shops();
    // Opens a batch unless the current one is set and is not the one being sent.
    static const std::string& resetCurrentKey(const Kind& kind);
    static void record(const Kind& kind, const platform::Value& id, bool adding);
    static void setDictArrayData(
        platform::DictionaryPtr& dict, const platform::Value& id, const std::string& key);

    platform::DictionaryPtr addDealsFavoriteDict_;
    platform::DictionaryPtr deleteDealsFavoriteDict_;
    platform::DictionaryPtr addShopsFavoriteDict_;
    platform::DictionaryPtr deleteShopsFavoriteDict_;
    platform::ArrayPtr dealKeyArray_;
    platform::ArrayPtr shopKeyArray_;
    std::optional<std::string> shopSynchronizationKey_;
    std::optional<std::string> dealSynchronizationKey_;
    std::optional<std::string> currentDealKey_;
    std::optional<std::string> currentShopKey_;
};
