/*
 * Fetches the promotion entrance and then the bytes of its GIF, from the URL cache or else from
 * the network. loadEntrance stores the entrance through wrapperPromotion before loadGifData reads
 * the address out of it, so that order must stay. Cache work runs on the global queue, while
 * requests are started on the main queue. gifData looks in the cache alone and sends no request.
 */
#include "models/KestoHome/Home/KestoHomeTopModel.h"

#include "framework/Core/QKURLCache.h"
#include "framework/Network/QKASIFormDataRequest.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoPromotionEntranceItem.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoWirelessService.h"
#include "platform/foundation/Queues.h"

using namespace platform;

KestoHomeTopModel::KestoHomeTopModel()
    : promotionService_(std::make_shared<KestoWirelessService>())
{
}

void KestoHomeTopModel::loadItems(const Dictionary& params, Completion completion, Failure failure)
{
    loadEntrance(
        params,
        [completion](const Value&) {
            if (completion) completion(nullptr);
        },
        std::move(failure));
}

void KestoHomeTopModel::loadEntrance(const Dictionary& params, ResultCompletion completion, Failure failure)
{
    // Earlier requests are dropped first, so that an older reply does not replace the entrance of
    // this one.
    promotionService_->removeAllRequestFromArray();
    std::weak_ptr<KestoHomeTopModel> weakSelf = sharedAs<KestoHomeTopModel>();
    promotionService_->getPromotionItem(
        std::make_shared<Dictionary>(params),
        [weakSelf, completion](const Value& result) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->wrapperPromotion(result);
            // A GIF that cannot be had still ends in completion, with an empty Value; failure
            // speaks for the entrance request alone.
            self->loadGifData([completion](const Value& gif) {
                if (completion) completion(gif);
            });
        },
        [failure](const QKErrorDescriptionPtr& error) {
            // entranceItem_ is not touched, so an entrance from an earlier reply stays in use.
            if (failure) failure(error);
        });
}

void KestoHomeTopModel::wrapperPromotion(const Value& result)
{
    // Anything but a non-empty array sets the entrance to null, so an old one does not outlive a
    // reply without entrances. Of several items the first is taken.
    const Value items = result["items"];
    entranceItem_
        = items.isArray() && items.count() > 0 ? items[0].objectAs<KestoPromotionEntranceItem>() : nullptr;
}

std::optional<std::string> KestoHomeTopModel::gifUrl() const
{
    if (!entranceItem_ || !entranceItem_->dealVo) return std::nullopt;
    const Value url = entranceItem_->dealVo->imgGifUrl;
    if (!url.isString() || url.string()->empty()) return std::nullopt;
    return std::string(*url.string());
}

// completion is called unchecked and must not be empty; loadEntrance wraps its own for this.
// Without an address it runs before this method returns, otherwise later on the main queue.
void KestoHomeTopModel::loadGifData(ResultCompletion completion)
{
    const auto url = gifUrl();
    if (!url) return completion(Value());
    const auto deliver = [completion](std::optional<Data> bytes) {
        dispatchMainAsync([completion, bytes = std::move(bytes)] {
            completion(bytes && !bytes->empty() ? Value::dictionary({{"gifData", Value(*bytes)}}) : Value());
        });
    };
    dispatchAsync(DispatchQueue::global(), [url = *url, deliver] {
        auto cached = QKURLCache::sharedCache()->dataForURL(url);
        if (cached && !cached->empty()) return deliver(std::move(cached));
        // Not cached: fetched, then kept under its address.
        dispatchMainAsync([url, deliver] {
            auto request = QKASIFormDataRequest::requestWithURL(url);
            // The request keeps itself while it runs.
            std::weak_ptr<QKASIFormDataRequest> weakRequest = request;
            // The request stores this block, so a strong capture of the request in it would be a
            // cycle.
            request->setCompletionBlock([weakRequest, url, deliver] {
                auto ended = weakRequest.lock();
                // Integer division lets 200 to 299 through: 204 / 100 is 2, while 304 / 100 is 3
                // and delivers nothing. An empty body counts as a failure too and is not cached.
                if (!ended || ended->responseStatusCode() / 100 != 2 || ended->responseData().empty())
                    return deliver(std::nullopt);
                Data bytes = ended->responseData();
                dispatchAsync(DispatchQueue::global(), [url, bytes, deliver] {
                    QKURLCache::sharedCache()->storeData(bytes, url);
                    deliver(bytes);
                });
            });
            request->setFailedBlock([deliver] { deliver(std::nullopt); });
            request->startAsynchronous();
        });
    });
}

void KestoHomeTopModel::gifData(GifCompletion completion)
{
    if (!entranceItem_) return completion(std::nullopt);
    const auto url = gifUrl();
    if (!url) return;
    dispatchAsync(DispatchQueue::global(), [url = *url, completion] {
        auto cached = QKURLCache::sharedCache()->dataForURL(url);
        // The lookup ran on the global queue; completion is brought back to the main queue.
        dispatchMainAsync([completion, cached = std::move(cached)] { completion(cached); });
    });
}
