#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class KestoDealService;
class KestoDealVo;
class KestoShopVo;
class QKErrorDescription;

// Posted after a deal's favourite state changed (user info {"deal": the deal}, when known):
// every shown heart follows it.
inline constexpr const char* KestoFavoriteDealDidChangeNotification
    = "KestoFavoriteDealDidChangeNotification";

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

    // Sends the oldest pending batch of each kind (a kind already sending is left alone):
    // one add and one remove request each, at most. finishCount() is 4 once both kinds have
    // their two answers; a kind with nothing to send counts 2 at once.
    // A list leaves its batch only when the service answers 201 or 409; otherwise the batch
    // stays first and the next start sends it again. A list answered otherwise
    // maxAnsweredAttempts times in this run is dropped, and its error is kept in
    // droppedLists(): one refused change must not hold up the queue for ever. Failures
    // without an answer (no network, time-out) are not counted.
    void synchronizationFavorite();
    void synchronizationDealFavorite();
    void synchronizationShopFavorite();
    int dealFinishCount() const { return dealFinishCount_; }
    int shopFinishCount() const { return shopFinishCount_; }
    int finishCount() const { return finishCount_; }
    static constexpr int maxAnsweredAttempts = 5;
    using ErrorList = std::vector<std::shared_ptr<QKErrorDescription>>;
    const ErrorList& droppedLists() const { return droppedLists_; }

    // What a wait waits for: both kinds (finishCount() 4) or one kind (its count 2).
    enum class Wait { both, deals, shops };
    // Synchronises what is waited for, then calls done on the main run loop once it has
    // answered, checked once a second, or after longest seconds at the latest: what is
    // unsent stays queued for the next start. A queue that goes away meanwhile calls done
    // at the next check.
    void synchronizeThen(std::function<void()> done, double longest = 30, Wait what = Wait::both);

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

    // Some batch of either kind is still to be sent.
    bool hasPendingBatches() const
    {
        return (dealKeyArray_ && dealKeyArray_->count() > 0) || (shopKeyArray_ && shopKeyArray_->count() > 0);
    }

    // The service the batches go through; made at the first send.
    const std::shared_ptr<KestoDealService>& dealService() const { return dealService_; }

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
    void resetCurrentDealKey() { resetCurrentKey(deals()); }
    void resetCurrentShopKey() { resetCurrentKey(shops()); }
    static void record(const Kind& kind, const platform::Value& id, bool adding);
    static void setDictArrayData(
        platform::DictionaryPtr& dict, const platform::Value& id, const std::string& key);
    void synchronize(bool deal);
    void send(bool deal, bool adding, const std::string& key);
    // One reply (or HTTP failure) to a list of the batch in flight; false when the list stays.
    bool answered(bool deal, bool adding, const std::string& key, int status);
    void countAnswer(bool deal);
    void resetDealFinishState() { countAnswer(true); }
    void resetShopFinishState() { countAnswer(false); }
    void resetFinishState() { finishCount_ = dealFinishCount_ + shopFinishCount_; }
    void saveFinishState();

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
    int dealFinishCount_ = 0;
    int shopFinishCount_ = 0;
    int finishCount_ = 0;
    // Answered attempts per list ("d+" / "d-" / "s+" / "s-" and the batch key), this run only.
    std::map<std::string, int> attempts_;
    ErrorList droppedLists_;
    bool dealSynchronization_ = false;
    bool shopSynchronization_ = false;
    std::shared_ptr<KestoDealService> dealService_;
};
