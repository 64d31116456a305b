/*
 * Builds a start queue entry, taking the fingerprint from the same text it stores.
 */
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardQueueItem.h"

#include "framework/Core/QKCoreString.h"

std::shared_ptr<KestoForwardQueueItem> KestoForwardQueueItem::make(std::string url, std::int32_t queueOrder)
{
    auto item = std::make_shared<KestoForwardQueueItem>();
    item->queueOrder = queueOrder;
    // Hashed first, because the move below gives the text away.
    item->urlMd5 = md5(url);
    item->url = std::move(url);
    return item;
}
