#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "framework/Network/QKASIFormDataRequest.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Queues.h"
#include "platform/foundation/Value.h"

class KestoDealService;

inline constexpr const char* KestoBackgroundServiceDownImageFinish = "KestoBackgroundServiceDownImageFinish";
inline constexpr const char* KestoOperationModelDidChangeNotification
    = "KestoOperationModelDidChangeNotification";
inline constexpr const char* KestoPromotionOperationModelDidChangeNotification
    = "KestoPromotionOperationModelDidChangeNotification";

// One background load, named by its flag. main runs on a worker thread of the load queue:
// it starts the load on the main thread, where the deal service sends and answers, and
// waits until the load is over. The load is over when its completion or failure block
// has run, or when its request ends without either (cancelled, or its service gone), so
// no operation waits for ever.
class KestoBackServiceOperation : public platform::Object {
public:
    enum Flag : std::int32_t {
        FavoriteDealIds = 1,
        FavoriteShopIds = 2,
        TagsOfRecommend = 3,
        Cid = 4,
        LocalFavoriteDeals = 5,
        LocalFavoriteShops = 6,
        TagList = 7,
        OperationModel = 8,
        PromotionOperationModel = 9,
    };

    explicit KestoBackServiceOperation(std::int32_t flag);

    // Worker thread: runs the load and returns once it is over.
    void main();
    // Ends the wait at once (the queue is going away).
    void abandon();

    // Main thread: the loads.
    void loadFavoriteDealIds();
    void loadFavoriteShopIds();
    void loadTagsOfRecommend();
    void loadCid();
    void addLocalFavoriteDeals();
    void addLocalFavoriteShops();
    void loadOperationModel();
    void loadPromotionHomeOperationModel();
    void saveFavoriteDealIds(const platform::Value& ids);
    void saveFavoriteShopIds(const platform::Value& ids);

    // Both end the load.
    void operationFinish();
    void dealError(const QKErrorDescriptionPtr& error);
    bool isOperationFinish() const { return finished_.load(); }

    static void operationModelRefresh();
    static void promotionOperationModelRefresh();

    std::int32_t operationFlag() const { return operationFlag_; }
    const std::shared_ptr<KestoDealService>& dealService() const { return dealService_; }

private:
    // Main thread: starts the load of the flag.
    void startLoad();
    // Blocks for one deal-service call: they hold the operation weakly, and share a guard
    // that ends the load when both are dropped without being called.
    std::function<void(const platform::Value&)> completion(std::function<void(const platform::Value&)> then);
    std::function<void(const QKErrorDescriptionPtr&)> failure(std::function<void()> then = {});

    std::int32_t operationFlag_;
    std::shared_ptr<KestoDealService> dealService_;
    // Made by completion, taken by the failure made next.
    std::shared_ptr<void> pendingGuard_;
    std::atomic<bool> finished_ {false};
    std::mutex mutex_;
    std::condition_variable finishedChanged_;
};

// The process-wide loader of what screens need but do not wait for. Loads run one at a
// time, in the order queued, and a flag already waiting or running is not queued again;
// picture pre-fetches run up to three at once and land in the shared URL cache. Any thread.
class KestoBackgroundServiceManage : public platform::Object {
public:
    static constexpr int maxImageDownloads = 3;

    KestoBackgroundServiceManage();
    ~KestoBackgroundServiceManage() override;
    static KestoBackgroundServiceManage& sharedInstance();

    void addOperation(std::int32_t flag);
    bool isContainOperationFlag(std::int32_t flag) const;

    void loadFavoriteDealIds() { addOperation(KestoBackServiceOperation::FavoriteDealIds); }
    void loadFavoriteShopIds() { addOperation(KestoBackServiceOperation::FavoriteShopIds); }
    void loadTagsOfRecommend() { addOperation(KestoBackServiceOperation::TagsOfRecommend); }
    void loadCid() { addOperation(KestoBackServiceOperation::Cid); }
    void addLocalFavoriteDeals() { addOperation(KestoBackServiceOperation::LocalFavoriteDeals); }
    void addLocalFavoriteShops() { addOperation(KestoBackServiceOperation::LocalFavoriteShops); }
    void loadTagList() { addOperation(KestoBackServiceOperation::TagList); }
    void loadOperationModel() { addOperation(KestoBackServiceOperation::OperationModel); }
    void loadPromotionOperationModel() { addOperation(KestoBackServiceOperation::PromotionOperationModel); }
    void autoLogin() { }

    // Fetches the picture into the URL cache unless it is cached or already coming; a
    // stored picture is announced with KestoBackgroundServiceDownImageFinish.
    void downloadImage(const std::optional<std::string>& url);
    // Whether the address is being downloaded now.
    bool isDownloadingImage(const std::string& url) const;
    // Whether an operation or a picture is queued or under way (a picture until it is stored
    // and announced on the main thread).
    bool isBusy() const;

private:
    // Worker thread: decodes and stores the picture, then announces it on the main thread.
    void requestDone(const std::string& url, const platform::Data& data);
    void requestWentWrong(const std::string& url);

    mutable std::mutex mutex_;
    std::set<std::int32_t> flags_;
    std::set<std::shared_ptr<KestoBackServiceOperation>> running_;
    platform::DictionaryPtr imageDict_ = platform::makeDictionary();
    std::shared_ptr<std::atomic<bool>> closing_ = std::make_shared<std::atomic<bool>>(false);
    std::unique_ptr<platform::OperationQueue> queue_;
    std::unique_ptr<platform::OperationQueue> imageDownloadQueue_;
};
