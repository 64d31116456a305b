#include "platform/store/StoreError.h"

#include <cstdio>
#include <mutex>

namespace platform {

namespace {

struct HandlerSlot {
    std::mutex mutex;
    std::function<void(const StoreErrorRecord&)> handler;
};

HandlerSlot& slot()
{
    static HandlerSlot instance;
    return instance;
}

} // namespace

void setStoreErrorHandler(std::function<void(const StoreErrorRecord&)> handler)
{
    std::lock_guard lock(slot().mutex);
    slot().handler = std::move(handler);
}

void reportStoreError(const StoreErrorRecord& record)
{
    std::function<void(const StoreErrorRecord&)> handler;
    {
        std::lock_guard lock(slot().mutex);
        handler = slot().handler;
    }
    if (handler) {
        handler(record);
        return;
    }
    std::fprintf(stderr, "store %s %s: %s (%d)\n", record.operation.c_str(), record.path.c_str(),
        record.message.c_str(), record.code);
}

} // namespace platform
