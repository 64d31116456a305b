/*
 * Keeps HTTP responses on disk as property lists and reads them back by address. Storing encodes a
 * response into a dictionary and writes it to the session or the permanent folder; a lookup tries
 * both folders, decodes the file and checks its address. Nothing is held in memory between calls,
 * so each lookup goes to the disk. The file work runs under mutex_, which is not recursive: a
 * method holding it must not call another that takes it.
 */
#include "platform/net/DownloadCache.h"

#include <filesystem>

#include "platform/foundation/Crypto.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Singleton.h"

namespace platform {

namespace {

const char* storageFolder(CachePolicy::Storage storage)
{
    return storage == CachePolicy::Storage::permanent ? "Permanent" : "Session";
}

Value encode(const CachedResponse& response)
{
    // An array of pairs keeps repeated names, which a dictionary keyed by name would merge: two
    // Set-Cookie fields stay two pairs.
    Value headers = Value::array({});
    for (const auto& [name, value] : response.headers.fields())
        headers.array()->addObject(Value::array({name, value}));
    return Value::dictionary({
        {"url", response.url},
        {"status", response.status},
        {"headers", headers},
        {"body", response.body},
        {"storedDate", response.storedDate},
        {"lifetime", response.lifetimeSeconds},
        {"permanent", response.storage == CachePolicy::Storage::permanent},
    });
}

std::optional<CachedResponse> decode(const Value& entry)
{
    // Without a text address and a data body the entry counts as absent. The body check also
    // covers the dereference further down.
    if (!entry.isDictionary() || !entry["url"].isString() || !entry["body"].isData()) return std::nullopt;
    CachedResponse response;
    response.url = entry["url"].stringValue();
    response.status = entry["status"].intValue();
    Value headers = entry["headers"];
    for (size_t i = 0; i < headers.count(); ++i) {
        Value field = headers[i];
        // A malformed pair is dropped alone; the rest of the entry is still used.
        if (field.count() == 2 && field[0].isString() && field[1].isString())
            response.headers.add(field[0].stringValue(), field[1].stringValue());
    }
    response.body = *entry["body"].data();
    response.storedDate = entry["storedDate"].date().value_or(Date {});
    response.lifetimeSeconds = entry["lifetime"].doubleValue();
    response.storage
        = entry["permanent"].boolValue() ? CachePolicy::Storage::permanent : CachePolicy::Storage::session;
    return response;
}

} // namespace

DownloadCache::DownloadCache() = default;

DownloadCache::DownloadCache(std::string folder)
    : folder_(std::move(folder))
{
}

DownloadCache& DownloadCache::shared()
{
    return Singleton<DownloadCache>::shared();
}

std::shared_ptr<DownloadCache> DownloadCache::sharedPtr()
{
    return Singleton<DownloadCache>::sharedPtr();
}

std::string DownloadCache::folder() const
{
    return folder_.empty() ? Sandbox::cachesPath() + "/DownloadCache" : folder_;
}

std::string DownloadCache::pathFor(std::string_view url, CachePolicy::Storage storage) const
{
    // The digest turns an address of any length, slashes included, into a file name of 32 hex
    // digits.
    return folder() + "/" + storageFolder(storage) + "/" + md5Hex(url) + ".plist";
}

std::optional<CachedResponse> DownloadCache::cachedResponseForURL(std::string_view url)
{
    std::lock_guard lock(mutex_);
    // An undecodable session file does not end the search: the permanent folder is still tried.
    // Age is not checked here, so callers that care must ask isFresh().
    for (auto storage : {CachePolicy::Storage::session, CachePolicy::Storage::permanent}) {
        std::string path = pathFor(url, storage);
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) continue;
        auto response = decode(propertyListFromFile(path));
        // The name is a digest: the stored address must be this one.
        if (response && response->url == url) return response;
    }
    return std::nullopt;
}

std::optional<Data> DownloadCache::cachedResponseDataForURL(std::string_view url)
{
    auto response = cachedResponseForURL(url);
    if (!response) return std::nullopt;
    return std::move(response->body);
}

bool DownloadCache::storeResponse(const CachedResponse& response)
{
    std::lock_guard lock(mutex_);
    std::string path = pathFor(response.url, response.storage);
    // A lookup tries the session folder first, so a session copy left behind would hide a
    // permanent one stored later.
    std::string other = pathFor(response.url,
        response.storage == CachePolicy::Storage::permanent ? CachePolicy::Storage::session
                                                            : CachePolicy::Storage::permanent);
    std::error_code ec;
    std::filesystem::remove(other, ec);
    Sandbox::createDirectory(std::filesystem::path(path).parent_path().string());
    return writePropertyListToFile(encode(response), path);
}

void DownloadCache::touchResponseForURL(std::string_view url)
{
    // Takes no lock itself, since both calls here lock mutex_. Storage and lifetime are kept, so a
    // lifetime of 3600 seconds runs anew from now.
    auto response = cachedResponseForURL(url);
    if (!response) return;
    response->storedDate = Date::now();
    storeResponse(*response);
}

void DownloadCache::removeCachedDataForURL(std::string_view url)
{
    std::lock_guard lock(mutex_);
    std::error_code ec;
    // An address without a file is no error: remove() just returns false.
    std::filesystem::remove(pathFor(url, CachePolicy::Storage::session), ec);
    std::filesystem::remove(pathFor(url, CachePolicy::Storage::permanent), ec);
}

void DownloadCache::clearSessionStorage()
{
    std::lock_guard lock(mutex_);
    std::error_code ec;
    std::filesystem::remove_all(folder() + "/" + storageFolder(CachePolicy::Storage::session), ec);
}

void DownloadCache::clear()
{
    std::lock_guard lock(mutex_);
    std::error_code ec;
    // Takes the folder itself with everything in it, so a fixed folder should hold nothing but the
    // cache. The next store creates it again.
    std::filesystem::remove_all(folder(), ec);
}

} // namespace platform
