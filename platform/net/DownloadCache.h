#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/net/HttpHeaders.h"
#include "platform/net/HttpRequest.h"

namespace platform {

// One stored response.
struct CachedResponse {
    std::string url;
    int status = 0;
    HttpHeaders headers;
    Data body;
    Date storedDate;
    double lifetimeSeconds = 0;
    CachePolicy::Storage storage = CachePolicy::Storage::session;

    bool isFresh(Date now) const
    {
        return lifetimeSeconds > 0 && now.timeIntervalSinceDate(storedDate) < lifetimeSeconds;
    }
};

// Responses stored by address: one file per address, named by the MD5 of the address,
// under Library/Caches/DownloadCache/{Session,Permanent}. Thread-safe.
class DownloadCache {
public:
    // Follows the sandbox root: the folder is worked out anew on every call.
    DownloadCache();
    // A fixed folder.
    explicit DownloadCache(std::string folder);

    static DownloadCache& shared();
    static std::shared_ptr<DownloadCache> sharedPtr();

    std::optional<CachedResponse> cachedResponseForURL(std::string_view url);
    std::optional<Data> cachedResponseDataForURL(std::string_view url);
    bool storeResponse(const CachedResponse& response);
    // Moves the entry's stored date to now (after a 304).
    void touchResponseForURL(std::string_view url);
    void removeCachedDataForURL(std::string_view url);
    void clearSessionStorage();
    void clear();

    std::string folder() const;

private:
    std::string pathFor(std::string_view url, CachePolicy::Storage storage) const;

    std::string folder_; // empty: under the sandbox
    std::mutex mutex_;
};

} // namespace platform
