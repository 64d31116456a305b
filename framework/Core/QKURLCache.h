#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

namespace platform {
class Image;
struct Notification;
} // namespace platform

// The name the application object posts when the system runs short of memory.
inline constexpr const char* QKMemoryWarningNotification = "UIApplicationDidReceiveMemoryWarningNotification";

// Pictures of at least this many pixels (points squared) are not kept in memory unless forced.
inline constexpr std::uint64_t QKURLCacheMaxImagePixels = 640000;

// Pictures and downloaded data kept by address: decoded images in memory (insertion
// order, optional pixel budget) and one file per address in a Caches folder, named by the
// MD5 of the address, whose modification time carries expiry. Entity tags live in the
// "lcache" folder beside the files.
//
// "bundle://name" and "documents://path" name files of the application bundle and of the
// documents folder. Such addresses may arrive in server JSON, so a path that would leave
// its folder ("..", an absolute path, a symbolic link pointing outside) names no file.
//
// The memory level is guarded by one lock: lookups and stores come from background
// queues as well as the main thread. Disk operations rely on the file system alone.
class QKURLCache : public platform::Object {
    struct Private { };

public:
    // initWithName: with "qkCache".
    static std::shared_ptr<QKURLCache> init();
    // Makes the folders, observes memory warnings (which empty the memory level).
    static std::shared_ptr<QKURLCache> initWithName(std::string name);

    QKURLCache(Private, std::string name);
    ~QKURLCache() override;

    // The process-wide cache ("qkCache"), made on first use; setSharedCache replaces it.
    static std::shared_ptr<QKURLCache> sharedCache();
    static void setSharedCache(std::shared_ptr<QKURLCache> cache);
    // A process-wide cache per name, made on demand.
    static std::shared_ptr<QKURLCache> cacheWithName(const std::string& name);
    // Caches/<name> and Caches/<name>/lcache, created when missing; answers Caches/<name>.
    static std::string cachePathWithName(std::string_view name);
    // Creates the folder with its parents; true when it exists afterwards.
    static bool createPathIfNecessary(const std::string& path);
    // "x.png" -> "x@2x.png" ("@3x" on a 736-point screen); unchanged when it starts with ".".
    static std::string doubleImageURLPath(std::string_view url);
    // 32 lower-case hex digits of the address's MD5.
    static std::string keyForURL(std::string_view url);

    const std::string& name() const { return name_; }
    std::string cachePath() const;
    void setCachePath(std::string path);
    std::string etagCachePath() const;
    std::string cachePathForKey(std::string_view key) const;
    std::string cachePathForURL(std::string_view url) const;
    std::string etagCachePathForKey(std::string_view key) const;

    std::uint32_t maxPixelCount() const;
    void setMaxPixelCount(std::uint32_t count); // 0: no budget
    double invalidationAge() const;
    void setInvalidationAge(double seconds);
    bool disableDiskCache() const;
    void setDisableDiskCache(bool disable);
    bool disableImageCache() const;
    void setDisableImageCache(bool disable);

    // The memory level, for the settings screen and tests.
    std::uint64_t totalPixelCount() const;
    std::vector<std::string> imageSortedList() const; // oldest first

    // Images.
    // Memory, then (fromDisk; the one-argument form does) the file; a miss on an address
    // with "@2x" or "@3x" tries once more without the (first) marker, in both forms.
    std::shared_ptr<platform::Image> imageForURL(std::string_view url);
    std::shared_ptr<platform::Image> imageForURL(std::string_view url, bool fromDisk);
    bool hasImageForURL(std::string_view url, bool fromDisk);
    void storeImage(std::shared_ptr<platform::Image> image, std::string_view url, bool force = false);
    void removeURL(std::string_view url, bool fromDisk);
    void moveDataForURL(std::string_view oldURL, std::string_view newURL);
    // A new "temp:%d" address holding the image in memory (forced) and its PNG on disk.
    std::string storeTemporaryImage(std::shared_ptr<platform::Image> image, bool toDisk);

    // Data.
    void storeData(const platform::Data& data, std::string_view url);
    void storeDataForKey(const platform::Data& data, std::string_view key);
    bool hasDataForURL(std::string_view url) const;
    bool hasDataForKey(std::string_view key, double expires) const;
    // Any existing file, whatever its age.
    std::optional<platform::Data> dataForURL(std::string_view url) const;
    // The bytes when the file is no more than `expires` seconds old; its modification
    // date goes to *timestamp then (left alone otherwise).
    std::optional<platform::Data> dataForURL(
        std::string_view url, double expires, platform::Date* timestamp) const;
    std::optional<platform::Data> dataForKey(
        std::string_view key, double expires, platform::Date* timestamp) const;
    std::string storeTemporaryData(const platform::Data& data);
    // "file:///path" (or a plain path) of an existing file moved under a new temporary
    // address; nullopt when there is no such file or the move failed.
    std::optional<std::string> storeTemporaryFile(std::string_view fileURL);
    void moveDataFromPath(const std::string& path, std::string_view url);
    std::string moveDataFromPathToTemporaryURL(const std::string& path);
    // "temp:0", "temp:1", ... counted across every cache of the process.
    std::string createTemporaryURL();
    // The next temporary address that has no file.
    std::string createUniqueTemporaryURL();

    // Entity tags.
    void storeEtag(std::string_view etag, std::string_view key);
    std::optional<std::string> etagForKey(std::string_view key) const;
    std::optional<std::string> loadEtagFromCacheWithKey(std::string_view key) const;

    // Removal and invalidation.
    void removeKey(std::string_view key);
    // Empties the memory cache and, fromDisk, the folder; callable from any thread. Answers
    // whether the folder was deleted and made again (always yes without fromDisk).
    bool removeAll(bool fromDisk);
    void invalidateURL(std::string_view url);
    void invalidateKey(std::string_view key);
    void invalidateAll();
    void didReceiveMemoryWarning(const platform::Notification& notification);

private:
    // Not noexcept on purpose: libstdc++ then keeps each node's hash, so a find hashes the
    // address once instead of again for every neighbour it steps past in the bucket.
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const
        {
            return std::hash<std::string_view> {}(text);
        }
    };
    struct MemoryEntry {
        std::shared_ptr<platform::Image> image;
        std::uint64_t pixels = 0;
        std::list<std::string>::iterator order;
    };
    using MemoryTable = std::unordered_map<std::string, MemoryEntry, StringHash, std::equal_to<>>;

    std::shared_ptr<platform::Image> memoryImage(std::string_view url) const;
    // One address, without the scale-marker retry.
    std::shared_ptr<platform::Image> imageAt(std::string_view url, bool fromDisk);
    std::shared_ptr<platform::Image> loadSpecialImage(std::string_view url);
    void eraseLocked(MemoryTable::iterator it);
    void expireLocked();
    std::optional<std::string> fileForKey(std::string_view key) const;

    const std::string name_;

    mutable std::mutex settingsMutex_;
    std::string cachePath_;

    // The memory level.
    mutable std::mutex memoryMutex_;
    MemoryTable imageCache_;
    std::list<std::string> imageSortedList_;
    std::uint64_t totalPixelCount_ = 0;
    std::uint32_t maxPixelCount_ = 0;
    bool disableImageCache_ = false;

    std::atomic<double> invalidationAge_ {86400};
    std::atomic<bool> disableDiskCache_ {false};
};

// imageForURL: of the shared cache.
std::shared_ptr<platform::Image> QKImage(std::string_view url);

// A picture file decoded as the platform loads one: a name ending "@2x" or "@3x" before
// its extension gives scale 2 or 3. nullptr when the file does not read or decode.
std::shared_ptr<platform::Image> QKImageWithContentsOfFile(const std::string& path);
