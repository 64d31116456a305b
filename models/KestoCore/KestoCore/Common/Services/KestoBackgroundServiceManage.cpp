/*
 * Runs the app's background loads one at a time and downloads images on a second queue. A load
 * occupies a worker thread that posts the real work to the main thread and sleeps until the reply,
 * a failure or the loss of both callbacks wakes it. Results go into the shared data model and the
 * configuration store, and some are announced by notification. The manager keeps one entry per
 * flag and per image URL, so the same work is not queued twice. Its closing flag and lock let it
 * shut down while workers are still waiting.
 */
#include "models/KestoCore/KestoCore/Common/Services/KestoBackgroundServiceManage.h"

#include "framework/Core/QKAdditions.h"
#include "framework/Core/QKURLCache.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKUI/Common/QKUIFunctions.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoFavoriteGoodsItem.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoFavoriteShopsItem.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Singleton.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/ImageCodec.h"

namespace {

// Calls its action once, when the last copy of the blocks that share it goes.
class EndGuard {
public:
    explicit EndGuard(std::function<void()> action)
        : action_(std::move(action))
    {
    }
    ~EndGuard()
    {
        if (action_) action_();
    }
    // A copied guard would run the action a second time, so the blocks share one through a
    // shared_ptr.
    EndGuard(const EndGuard&) = delete;
    EndGuard& operator=(const EndGuard&) = delete;

private:
    std::function<void()> action_;
};

// One pending wait of a worker thread for the main thread.
struct Waiter {
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;

    // May be called more than once; later calls change nothing. The flag is set under the mutex
    // because a waiter that has just found it false could otherwise miss the notification and go
    // on sleeping.
    void finish()
    {
        {
            std::lock_guard lock(mutex);
            done = true;
        }
        changed.notify_all();
    }
    void wait()
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return done; });
    }
};

// A user whose id is missing or empty counts as not logged in, so callers need only test the
// pointer.
std::shared_ptr<QKUserVo> loggedInUser()
{
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    return user && user->userId && !user->userId->empty() ? user : nullptr;
}

} // namespace

// The operation ---------------------------------------------------------------------------

KestoBackServiceOperation::KestoBackServiceOperation(std::int32_t flag)
    : operationFlag_(flag)
{
}

// Blocks the calling worker until the operation has finished. It must not be called on the main
// thread, which has to be free to run the posted startLoad(). The object must be owned by a
// shared_ptr, or shared_from_this() throws.
void KestoBackServiceOperation::main()
{
    // An operation runs once: one abandoned before it started does not start.
    if (finished_.load()) return;
    // Weak, so that a block still waiting in the main loop does not keep an abandoned operation
    // alive.
    std::weak_ptr<KestoBackServiceOperation> weakSelf
        = std::static_pointer_cast<KestoBackServiceOperation>(shared_from_this());
    platform::RunLoop::main().post([weakSelf] {
        if (auto self = weakSelf.lock()) self->startLoad();
    });
    std::unique_lock lock(mutex_);
    // If the load ended before this line was reached, the condition already holds and there is no
    // sleep.
    finishedChanged_.wait(lock, [&] { return finished_.load(); });
}

// Wakes the worker from outside when the manager closes. It does not cancel a request that is
// already under way.
void KestoBackServiceOperation::abandon()
{
    operationFinish();
}

// Can be reached twice for one load, first from a callback and then from the guard; the second
// call has no effect. The flag is not reset anywhere here, so an operation object serves for one
// run.
void KestoBackServiceOperation::operationFinish()
{
    {
        std::lock_guard lock(mutex_);
        finished_ = true;
    }
    finishedChanged_.notify_all();
}

// An error ends the operation just as a result does; nothing is retried and the error is not kept.
void KestoBackServiceOperation::dealError(const QKErrorDescriptionPtr&)
{
    operationFinish();
}

void KestoBackServiceOperation::startLoad()
{
    // Created here because startLoad() runs on the main thread, where the service has to be used.
    if (!dealService_) dealService_ = std::make_shared<KestoDealService>();
    switch (operationFlag_) {
    case FavoriteDealIds:
        return loadFavoriteDealIds();
    case FavoriteShopIds:
        return loadFavoriteShopIds();
    case TagsOfRecommend:
        return loadTagsOfRecommend();
    case Cid:
        return loadCid();
    case LocalFavoriteDeals:
        return addLocalFavoriteDeals();
    case LocalFavoriteShops:
        return addLocalFavoriteShops();
    case OperationModel:
        return loadOperationModel();
    case PromotionOperationModel:
        return loadPromotionHomeOperationModel();
    default:
        // An unknown flag has to finish too, or the worker in main() would wait for good and hold
        // up the queue behind it.
        return operationFinish();
    }
}

// Wraps a result handler so that the operation ends after it. The guard covers the case in which
// neither callback is ever called: when the last block holding it is destroyed, the operation
// finishes anyway.
std::function<void(const platform::Value&)> KestoBackServiceOperation::completion(
    std::function<void(const platform::Value&)> then)
{
    std::weak_ptr<KestoBackServiceOperation> weakSelf
        = std::static_pointer_cast<KestoBackServiceOperation>(shared_from_this());
    auto guard = std::make_shared<EndGuard>([weakSelf] {
        if (auto self = weakSelf.lock()) self->operationFinish();
    });
    // Parks the guard for failure(), which must be called next. The loaders therefore build the
    // completion in a statement of its own: as two arguments of one call, the order of evaluation
    // would not be fixed.
    pendingGuard_ = guard;
    return [weakSelf, guard, then = std::move(then)](const platform::Value& result) {
        // Holds the operation for the length of the call, which is why the handlers passed in may
        // capture a plain this.
        auto self = weakSelf.lock();
        if (!self) return;
        if (then) then(result);
        self->operationFinish();
    };
}

std::function<void(const QKErrorDescriptionPtr&)> KestoBackServiceOperation::failure(
    std::function<void()> then)
{
    std::weak_ptr<KestoBackServiceOperation> weakSelf
        = std::static_pointer_cast<KestoBackServiceOperation>(shared_from_this());
    // Moving the guard out leaves the member empty. If a reference stayed there, the guard could
    // not fire when the blocks go, and the worker would sleep on.
    return [weakSelf, guard = std::move(pendingGuard_), then = std::move(then)](
               const QKErrorDescriptionPtr& error) {
        auto self = weakSelf.lock();
        if (!self) return;
        // Runs before the operation ends, so its changes are in place when the next one in the
        // queue starts.
        if (then) then();
        self->dealError(error);
    };
}

void KestoBackServiceOperation::loadFavoriteDealIds()
{
    // Without a user there is nothing to ask for, but the operation must still be finished to
    // release the worker.
    if (!loggedInUser()) return operationFinish();
    auto params = platform::makeDictionary({{"page", "1"}, {"pageset", "200"}});
    auto done = completion([this](const platform::Value& result) { saveFavoriteDealIds(result["items"]); });
    dealService_->getFavoriteDealIds(params, std::move(done), failure());
}

void KestoBackServiceOperation::loadFavoriteShopIds()
{
    if (!loggedInUser()) return operationFinish();
    auto params = platform::makeDictionary({{"page", "1"}, {"pageset", "200"}});
    auto done = completion([this](const platform::Value& result) { saveFavoriteShopIds(result["items"]); });
    dealService_->getFavoriteShopIds(params, std::move(done), failure());
}

namespace {

platform::ArrayPtr mutableCopy(const platform::Value& ids)
{
    // Anything but an array becomes a new empty array, so a reply without "items" clears the
    // stored ids. An array is copied, so adding to the model's list leaves the reply as it was.
    return ids.isArray() ? std::make_shared<platform::Array>(*ids.array()) : platform::makeArray();
}

} // namespace

void KestoBackServiceOperation::saveFavoriteDealIds(const platform::Value& ids)
{
    auto copy = mutableCopy(ids);
    KestoDataModelSingleton::sharedInstance().setFavoriteDealIds(copy);
    KestoConfigManage config;
    config.saveFavoriteDealIdsOfUser(loggedInUser(), platform::Value(copy));
}

void KestoBackServiceOperation::saveFavoriteShopIds(const platform::Value& ids)
{
    auto copy = mutableCopy(ids);
    KestoDataModelSingleton::sharedInstance().setFavoriteShopIds(copy);
    KestoConfigManage config;
    config.saveFavoriteShopIdsOfUser(loggedInUser(), platform::Value(copy));
}

// Role, device id and student mark are left out when unknown, while user_type is sent in any case.
// The student mark depends on the exact text "YES".
void KestoBackServiceOperation::loadTagsOfRecommend()
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    KestoConfigManage config;
    auto params = platform::makeDictionary();
    if (auto role = model.getUserRole()) params->setObject("user_role", *role);
    params->setObject("user_type", platform::stringWithFormat("%d", model.userType()));
    if (auto mac = model.macAddress()) params->setObject("device_id", *mac);
    if (config.getUserStudentIdentity() == std::optional<std::string>("YES"))
        params->setObject("student", "1");
    auto done = completion([](const platform::Value& result) {
        KestoConfigManage store;
        store.saveTagsOfRecommend(result["items"]);
    });
    dealService_->getTagsOfRecommend(params, std::move(done), failure());
}

void KestoBackServiceOperation::loadCid()
{
    auto params = platform::makeDictionary();
    // Unlike in loadTagsOfRecommend(), the key is set even when there is no address.
    params->setObject("device_id", platform::Value(KestoDataModelSingleton::sharedInstance().macAddress()));
    auto done = completion([](const platform::Value& reply) {
        const platform::Value cid = objectForKey(reply, "cid");
        // A reply without a cid, or with null, clears the remembered one. A number is stored as
        // its text.
        KestoDataModelSingleton::sharedInstance().setRecommendCid(
            cid.isNilOrNull() ? std::nullopt : std::optional<std::string>(cid.stringValue()));
    });
    dealService_->getCid(params, std::move(done), failure());
}

namespace {

// Puts the comma in front of all entries but the first: "12" and "7" become "12,7", and no entries
// give an empty text.
std::string commaList(const std::vector<std::string>& texts)
{
    std::string list;
    for (std::size_t i = 0; i < texts.size(); ++i)
        list += (i ? "," : "") + texts[i];
    return list;
}

} // namespace

// Favourites kept on the device before login go up in one request; a 201 empties the
// local list and makes its ids the user's favourites.
void KestoBackServiceOperation::addLocalFavoriteDeals()
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    std::vector<std::string> texts;
    // The ids are collected twice: as texts for the request and as numbers for the model. Both
    // lists skip the same broken entries and so stay in step.
    auto numbers = platform::makeArray();
    if (loggedInUser() && model.goods().isArray()) {
        for (const auto& entry : *model.goods().array()) {
            const auto item = entry.objectAs<KestoFavoriteGoodsItem>();
            if (!item || !item->dealVo) continue;
            texts.push_back(platform::stringWithFormat("%d", item->dealVo->dealId));
            numbers->addObject(platform::Value(item->dealVo->dealId));
        }
    }
    // Reached with no user, no local list or no usable entry; an empty request is not sent.
    if (texts.empty()) return operationFinish();
    auto done = completion([numbers](const platform::Value& reply) {
        // With any other status the local list stays as it is, so a later run can send it again.
        if (objectForKey(reply, "status").intValue() != 201) return;
        auto& data = KestoDataModelSingleton::sharedInstance();
        data.setGoods(platform::Value());
        data.setFavoriteDealIds(numbers);
        // Written out after both changes, so the archive holds the emptied local list together
        // with the new ids.
        data.archive();
    });
    dealService_->addFavoriteDeal(
        platform::makeDictionary({{"dealId", commaList(texts)}}), std::move(done), failure());
}

void KestoBackServiceOperation::addLocalFavoriteShops()
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    std::vector<std::string> ids;
    if (loggedInUser() && model.shops().isArray()) {
        for (const auto& entry : *model.shops().array()) {
            const auto item = entry.objectAs<KestoFavoriteShopsItem>();
            if (!item || !item->dealVo || !item->dealVo->shopVo) continue;
            // A shop's id is the last piece of its link: "a/b/77" gives "77".
            const auto pieces = platform::split(item->dealVo->shopVo->clickUrl.value_or(""), "/");
            ids.push_back(pieces.empty() ? std::string() : pieces.back());
        }
    }
    if (ids.empty()) return operationFinish();
    // The ids are captured by value, because this function has long returned when the reply comes.
    auto done = completion([ids](const platform::Value& reply) {
        if (objectForKey(reply, "status").intValue() != 201) return;
        auto& data = KestoDataModelSingleton::sharedInstance();
        data.setShops(platform::Value());
        auto texts = platform::makeArray();
        for (const auto& id : ids)
            texts->addObject(platform::Value(id));
        data.setFavoriteShopIds(texts);
        data.archive();
    });
    dealService_->addFavoriteShop(
        platform::makeDictionary({{"shopId", commaList(ids)}}), std::move(done), failure());
}

namespace {

// Sends an unknown role as an empty text, whereas loadTagsOfRecommend() leaves the key out.
platform::DictionaryPtr userParams()
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    KestoConfigManage config;
    return platform::makeDictionary({{"user_type", platform::Value(static_cast<unsigned>(model.userType()))},
        {"user_role", platform::Value(config.getUserIdentity().value_or(""))}});
}

} // namespace

void KestoBackServiceOperation::loadOperationModel()
{
    auto done = completion([](const platform::Value& reply) {
        auto slots = platform::makeArray();
        // A reply that is no array leaves the list empty. The empty list is still saved and so
        // replaces the earlier one, but no change is announced for it.
        if (const platform::Array* elements = reply.array())
            for (const platform::Value& element : *elements)
                slots->addObject(element);
        KestoConfigManage config;
        config.saveOperationModel(platform::Value(slots));
        if (slots->count() > 0) platform::RunLoop::main().postDelayed(0.2, &operationModelRefresh);
    });
    dealService_->getHomePageOperationInfo(userParams(), std::move(done), failure());
}

void KestoBackServiceOperation::loadPromotionHomeOperationModel()
{
    auto params = userParams();
    KestoConfigManage config;
    // Sent as a boolean here, read from the stored text; a missing identity counts as false.
    params->setObject("student",
        platform::Value(config.getUserStudentIdentity().has_value()
            && platform::Value(*config.getUserStudentIdentity()).boolValue()));
    auto done = completion([](const platform::Value& reply) {
        // If "meta" or the flag in it is missing or null, the promotion home is switched off.
        const platform::Value isPromotion = objectForKey(objectForKey(reply, "meta"), "is_promotion");
        KestoDataModelSingleton::sharedInstance().setEnableShowPromotionHomePage(
            !isPromotion.isNilOrNull() && isPromotion.boolValue());
        KestoConfigManage store;
        store.savePromotionHomeSettingModel(reply);
        // Posted after the reply is saved, so observers read the new state. Unlike in
        // loadOperationModel() it goes out for an empty reply too, since a sale that has ended is
        // also a change.
        platform::RunLoop::main().postDelayed(0.2, &promotionOperationModelRefresh);
    });
    // A failed load clears the stored reply, so a sale the service no longer answers for
    // leaves the promotion home and its tab icons at the next read.
    dealService_->getPromotionHomePageOperationInfo(params, std::move(done),
        failure([] { KestoConfigManage().savePromotionHomeSettingModel(platform::Value()); }));
}

void KestoBackServiceOperation::operationModelRefresh()
{
    platform::NotificationCenter::defaultCenter().postNotificationName(
        KestoOperationModelDidChangeNotification);
}

void KestoBackServiceOperation::promotionOperationModelRefresh()
{
    platform::NotificationCenter::defaultCenter().postNotificationName(
        KestoPromotionOperationModelDidChangeNotification);
}

// The manager -----------------------------------------------------------------------------

KestoBackgroundServiceManage::KestoBackgroundServiceManage()
    : queue_(std::make_unique<platform::OperationQueue>(1))
    , imageDownloadQueue_(std::make_unique<platform::OperationQueue>(maxImageDownloads))
{
}

// The order matters. The closing flag is set first, so a task that is about to start gives up;
// then the queued tasks are cancelled and the running operations woken, so that no worker is left
// asleep in main().
KestoBackgroundServiceManage::~KestoBackgroundServiceManage()
{
    closing_->store(true);
    queue_->cancelAllOperations();
    imageDownloadQueue_->cancelAllOperations();
    {
        std::lock_guard lock(mutex_);
        for (const auto& operation : running_)
            operation->abandon();
    }
    // The queues go while the lock and the sets their tasks use still exist. The lock is free
    // again by now, since an operation that is ending needs it to take itself off the list.
    queue_.reset();
    imageDownloadQueue_.reset();
}

KestoBackgroundServiceManage& KestoBackgroundServiceManage::sharedInstance()
{
    return platform::Singleton<KestoBackgroundServiceManage>::shared();
}

bool KestoBackgroundServiceManage::isContainOperationFlag(std::int32_t flag) const
{
    std::lock_guard lock(mutex_);
    return flags_.contains(flag);
}

// A flag stays listed from here until its operation has ended, so a second call in between is
// dropped. After that the same flag can be queued again, with a new operation object.
void KestoBackgroundServiceManage::addOperation(std::int32_t flag)
{
    std::lock_guard lock(mutex_);
    if (flags_.contains(flag)) return;
    flags_.insert(flag);
    auto operation = std::make_shared<KestoBackServiceOperation>(flag);
    // The task takes its own reference to the closing flag, so it can test it without going
    // through the manager.
    queue_->addOperation([this, operation, flag, closing = closing_] {
        {
            // Under the lock the closing manager abandons what runs: an operation is
            // either among them or sees the closing.
            std::lock_guard lock(mutex_);
            if (closing->load()) return;
            running_.insert(operation);
        }
        // The lock must be free here. The operation waits for the main thread, which may itself be
        // about to take the lock in addOperation() or isBusy(); holding it would block both.
        operation->main();
        std::lock_guard lock(mutex_);
        running_.erase(operation);
        flags_.erase(flag);
        // The service is main-thread only: its last reference goes there.
        if (!closing->load()) platform::RunLoop::main().post([operation] {});
    });
}

bool KestoBackgroundServiceManage::isBusy() const
{
    std::lock_guard lock(mutex_);
    return !flags_.empty() || imageDict_->count() > 0;
}

bool KestoBackgroundServiceManage::isDownloadingImage(const std::string& url) const
{
    std::lock_guard lock(mutex_);
    // A URL is stored under itself as the key, so a string found here means that its download is
    // queued or running.
    return imageDict_->objectForKey(url).isString();
}

void KestoBackgroundServiceManage::downloadImage(const std::optional<std::string>& url)
{
    if (!url || url->empty()) return;
    // Held from the test to the entry, so two callers asking for the same URL at once cannot both
    // queue it.
    std::lock_guard lock(mutex_);
    if (imageDict_->objectForKey(*url).isString()) return;
    if (QKURLCache::sharedCache()->hasImageForURL(*url, true)) return;
    imageDict_->setObject(*url, *url);
    const std::string address = *url;
    imageDownloadQueue_->addOperation([this, address, closing = closing_] {
        if (closing->load()) return;
        // Shared with the blocks on the main thread, because the worker may leave early on closing
        // while they still hold it.
        auto waiter = std::make_shared<Waiter>();
        struct Answer {
            // Stays 0 when the request fails or is dropped, which counts as a failed download
            // below.
            int status = 0;
            platform::Data body;
        };
        auto answer = std::make_shared<Answer>();
        platform::RunLoop::main().post([waiter, answer, address] {
            auto request = QKASIFormDataRequest::requestWithURL(address);
            // The request keeps its own completion block. A strong reference inside that block
            // would form a cycle, and neither the request nor the guard would be released.
            std::weak_ptr<QKASIFormDataRequest> weakRequest = request;
            // If the request goes away without calling either block, the last copy of the guard
            // wakes the worker.
            auto guard = std::make_shared<EndGuard>([waiter] { waiter->finish(); });
            request->setCompletionBlock([weakRequest, answer, waiter, guard] {
                // The answer is written before finish(). Its mutex then makes status and body
                // visible to the worker, which reads them after waking.
                if (auto ended = weakRequest.lock())
                    *answer = Answer {ended->responseStatusCode(), ended->responseData()};
                waiter->finish();
            });
            request->setFailedBlock([waiter, guard] { waiter->finish(); });
            request->startAsynchronous();
        });
        // Waits in steps of 50 milliseconds instead of without limit, so the worker notices the
        // closing soon even if the main thread no longer runs the posted block.
        while (true) {
            std::unique_lock lock(waiter->mutex);
            if (waiter->changed.wait_for(lock, std::chrono::milliseconds(50), [&] { return waiter->done; }))
                break;
            if (closing->load()) return;
        }
        if (closing->load()) return;
        if (answer->status >= 200 && answer->status < 300)
            requestDone(address, answer->body);
        else
            requestWentWrong(address);
    });
}

// Runs on the download worker, so decoding and encoding do not hold up the main thread. Data that
// is no image stores nothing and sends no notification, but the URL is released all the same.
void KestoBackgroundServiceManage::requestDone(const std::string& url, const platform::Data& data)
{
    auto image = DataToImage(data);
    if (image) {
        auto cache = QKURLCache::sharedCache();
        cache->storeImage(image, url);
        // The data is cached as PNG whatever format the server sent.
        if (auto png = platform::encodePNG(*image)) cache->storeData(*png, url);
    }
    const bool stored = image != nullptr;
    platform::RunLoop::main().post([url, stored] {
        // The manager may be gone when this block runs, so it captures no this and asks first
        // whether an instance exists.
        if (!platform::Singleton<KestoBackgroundServiceManage>::exists()) return;
        auto& manager = KestoBackgroundServiceManage::sharedInstance();
        {
            // The entry goes before the notification, so an observer no longer sees the URL as
            // loading. The lock ends with this block because an observer may call back into
            // methods that take it.
            std::lock_guard lock(manager.mutex_);
            manager.imageDict_->removeObjectForKey(url);
        }
        if (stored)
            platform::NotificationCenter::defaultCenter().postNotificationName(
                KestoBackgroundServiceDownImageFinish, nullptr,
                platform::Value::dictionary({{"imageUrl", url}}));
    });
}

// Releases the URL without a notification, so a later downloadImage() can try it again.
void KestoBackgroundServiceManage::requestWentWrong(const std::string& url)
{
    std::lock_guard lock(mutex_);
    imageDict_->removeObjectForKey(url);
}
