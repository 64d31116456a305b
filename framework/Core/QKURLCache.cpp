#include "framework/Core/QKURLCache.h"

#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKCoreString.h"
#include "framework/Core/QKGlobalCorePaths.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Singleton.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBundlePrefix = "bundle://";
constexpr std::string_view kDocumentsPrefix = "documents://";

// Temporary addresses are numbered across every cache of the process.
std::atomic<int> temporaryCounter {0};

// Process-wide registry; one mutex guards both members, and its pointers keep the caches alive
// while they are registered.
struct SharedCaches {
    std::mutex mutex;
    std::shared_ptr<QKURLCache> shared;
    std::unordered_map<std::string, std::shared_ptr<QKURLCache>> named;
};

// Reads a whole regular file; a folder, device or unopenable path gives nullopt, while an empty
// file gives empty data.
std::optional<platform::Data> readFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info { };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    platform::Data data(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    for (;;) {
        // The stated size is just a first guess. A 10-byte file fills the buffer, which grows to
        // 4106 so that the next read can report the end; the resize below cuts it back to 10.
        if (done == data.size()) data.resize(data.size() + 4096); // the file may have grown
        const ssize_t n = ::read(fd, data.data() + done, data.size() - done);
        // A signal interrupted the read before any byte came; try again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    data.resize(done);
    return data;
}

bool exists(const std::string& path)
{
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0;
}

std::optional<double> modificationTime(const std::string& path)
{
    struct stat info { };
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return static_cast<double>(info.st_mtim.tv_sec) + static_cast<double>(info.st_mtim.tv_nsec) / 1e9;
}

// Sets the modification time alone, as invalidation needs; returns false when the file can't be
// changed.
bool setModificationTime(const std::string& path, double seconds)
{
    struct timespec times[2];
    times[0].tv_sec = 0;
    // Tells utimensat to leave the access time as it is.
    times[0].tv_nsec = UTIME_OMIT;
    // Rounding down keeps the nanoseconds non-negative, also before the epoch: -0.25 becomes -1 s
    // plus 750000000 ns.
    const double whole = std::floor(seconds);
    times[1].tv_sec = static_cast<time_t>(whole);
    times[1].tv_nsec = static_cast<long>(std::llround((seconds - whole) * 1e9));
    // Rounding can reach a full second, as with a fraction of 0.9999999999, and utimensat rejects
    // that many nanoseconds, so it is carried over.
    if (times[1].tv_nsec >= 1000000000L) {
        times[1].tv_sec += 1;
        times[1].tv_nsec -= 1000000000L;
    }
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

// A move that never replaces the target, across file systems too.
bool moveItem(const std::string& from, const std::string& to)
{
    // rename would replace an existing target, hence the test before it.
    if (exists(to) || !exists(from)) return false;
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    // EXDEV means the two paths are on different file systems, where rename can't work; other
    // errors end the move.
    if (errno != EXDEV) return false;
    std::error_code ec;
    // Without options copy_file refuses an existing target, and the source is removed just after a
    // full copy.
    if (!fs::copy_file(from, to, ec)) return false;
    fs::remove(from, ec);
    return true;
}

// Age is measured from the file's modification time, and the limit itself still counts as fresh:
// modified at 100 with expires 60, a file is fresh at 160 and stale at 161. Positive infinity
// means no expiry.
bool isFresh(double modified, double expires)
{
    if (std::isinf(expires) && expires > 0) return true;
    return !(platform::clock::now() - modified > expires);
}

// "bundle://" and "documents://" addresses: the file they name, when it lies inside its
// folder. The address may come from a server, so "..", absolute paths and links that
// lead out of the folder name nothing. A picture is also found under its scale markers.
std::optional<std::string> specialFilePath(std::string_view url, bool picture = false)
{
    std::string_view rest;
    std::string root;
    std::string path;
    if (QKIsBundleURL(url)) {
        rest = url.substr(kBundlePrefix.size());
        if (rest.empty()) return std::nullopt;
        root = platform::Bundle::main().resourcePath();
    } else if (QKIsDocumentsURL(url)) {
        rest = url.substr(kDocumentsPrefix.size());
        if (rest.empty()) return std::nullopt;
        root = platform::Sandbox::documentsPath();
    } else {
        return std::nullopt;
    }
    // A leading "/" would make the rest absolute, and an embedded NUL would cut the path short in
    // the C calls below.
    if (rest.front() == '/' || rest.find('\0') != std::string_view::npos) return std::nullopt;
    // Compares whole components, so "a/../b" is refused while "a..b" passes.
    for (const auto& component : platform::split(rest, "/"))
        if (component == "..") return std::nullopt;
    path = QKIsBundleURL(url) ? QKPathForBundleResource(rest) : QKPathForDocumentsResource(rest);
    // Loading a picture shipped only at a scale ("x@2x.png") finds it by its plain name too,
    // as the platform's image loading does.
    if (struct stat info { }; picture && ::stat(path.c_str(), &info) != 0)
        for (auto& scaled : platform::scaledImageNames(path, QKIsIPhone6Plus() ? 3 : 2))
            if (::stat(scaled.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
                path = std::move(scaled);
                break;
            }

    char resolvedRoot[PATH_MAX];
    char resolvedPath[PATH_MAX];
    // Both sides are resolved, since the root itself may be reached through a link. realpath fails
    // for a missing file, so a result also means that the path existed.
    if (!::realpath(root.c_str(), resolvedRoot) || !::realpath(path.c_str(), resolvedPath))
        return std::nullopt;
    std::string_view inside(resolvedPath);
    std::string_view folder(resolvedRoot);
    // The folder itself is refused too; the path must be longer than its root.
    if (inside.size() <= folder.size() || inside.substr(0, folder.size()) != folder) return std::nullopt;
    // A shared prefix is not enough: with folder "/app/doc", the path "/app/docs2/x" has "s" where
    // "/" must stand. The root "/" already ends in its separator.
    if (folder != "/" && inside[folder.size()] != '/') return std::nullopt;
    return std::string(resolvedPath);
}

// Tests the exact name without trying scale markers, which is why hasImageForURL asks a second
// time with the marker added. Folders don't count.
bool specialFileExists(std::string_view url)
{
    const auto path = specialFilePath(url);
    if (!path) return false;
    struct stat info { };
    return ::stat(path->c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

std::shared_ptr<platform::Image> QKImageWithContentsOfFile(const std::string& path)
{
    const auto data = readFile(path);
    if (!data) return nullptr;
    std::string_view name(path);
    if (const auto slash = name.rfind('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
    // A dot at position 0 starts a hidden name, not an extension, and is kept.
    if (const auto dot = name.rfind('.'); dot != std::string_view::npos && dot > 0)
        name = name.substr(0, dot);
    double scale = 1;
    if (platform::hasSuffix(name, "@2x"))
        scale = 2;
    else if (platform::hasSuffix(name, "@3x"))
        scale = 3;
    return platform::decodeImage(*data, scale);
}

std::shared_ptr<platform::Image> QKImage(std::string_view url)
{
    return QKURLCache::sharedCache()->imageForURL(url);
}

// MARK: Creation

QKURLCache::QKURLCache(Private, std::string name)
    : name_(std::move(name))
{
}

QKURLCache::~QKURLCache()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

std::shared_ptr<QKURLCache> QKURLCache::init()
{
    return initWithName("qkCache");
}

// The way to build a usable cache: the constructor sets just the name, and the folders and the
// subscription follow here, because a weak pointer needs an object already owned by a shared_ptr.
std::shared_ptr<QKURLCache> QKURLCache::initWithName(std::string name)
{
    auto cache = std::make_shared<QKURLCache>(Private {}, std::move(name));
    cache->cachePath_ = cachePathWithName(cache->name_);
    std::weak_ptr<QKURLCache> weak = cache;
    platform::NotificationCenter::defaultCenter().addObserver(
        cache, QKMemoryWarningNotification, nullptr, [weak](const platform::Notification& notification) {
            if (auto self = weak.lock()) self->didReceiveMemoryWarning(notification);
        });
    return cache;
}

// Created on first use, under the registry's lock, so that two threads can't make two shared
// caches.
std::shared_ptr<QKURLCache> QKURLCache::sharedCache()
{
    auto& caches = platform::Singleton<SharedCaches>::shared();
    std::lock_guard lock(caches.mutex);
    if (!caches.shared) caches.shared = init();
    return caches.shared;
}

// Passing null makes the next sharedCache call create a new one.
void QKURLCache::setSharedCache(std::shared_ptr<QKURLCache> cache)
{
    auto& caches = platform::Singleton<SharedCaches>::shared();
    std::lock_guard lock(caches.mutex);
    caches.shared = std::move(cache);
}

// One instance per name. The shared cache is not in this table, so asking for "qkCache" gives a
// second object with its own memory but the same folder.
std::shared_ptr<QKURLCache> QKURLCache::cacheWithName(const std::string& name)
{
    auto& caches = platform::Singleton<SharedCaches>::shared();
    std::lock_guard lock(caches.mutex);
    auto& cache = caches.named[name];
    if (!cache) cache = initWithName(name);
    return cache;
}

// Makes the folders from the outermost inwards and returns the path whether or not that succeeded.
std::string QKURLCache::cachePathWithName(std::string_view name)
{
    const std::string caches = platform::Sandbox::cachesPath();
    createPathIfNecessary(caches);
    const std::string path = caches + "/" + std::string(name);
    createPathIfNecessary(path);
    createPathIfNecessary(path + "/lcache");
    return path;
}

bool QKURLCache::createPathIfNecessary(const std::string& path)
{
    if (path.empty()) return false;
    struct stat info { };
    if (::stat(path.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
    platform::Sandbox::createDirectory(path);
    // Judged by a fresh look instead of the creation's result, so a folder made meanwhile by
    // another thread counts as success.
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string QKURLCache::doubleImageURLPath(std::string_view url)
{
    // Addresses that begin with a dot come back unchanged.
    if (!url.empty() && url.front() == '.') return std::string(url);
    const std::string_view marker = QKIsIPhone6Plus() ? "@3x" : "@2x";
    const auto slash = url.rfind('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const auto dot = url.rfind('.');
    std::string result;
    // A dot in a folder name or at the start of the file name is no extension, so the marker goes
    // at the end: "a.b/c" becomes "a.b/c@2x".
    if (dot == std::string_view::npos || dot <= nameStart) {
        result.assign(url);
        result.append(marker);
    } else {
        result.assign(url.substr(0, dot));
        result.append(marker);
        result.append(url.substr(dot));
    }
    return result;
}

std::string QKURLCache::keyForURL(std::string_view url)
{
    return md5Hash(url);
}

// MARK: Settings and names

std::string QKURLCache::cachePath() const
{
    // Returns a copy made under the lock, so callers work on one path even if it is changed
    // meanwhile.
    std::lock_guard lock(settingsMutex_);
    return cachePath_;
}

// Switches the folder without creating it or moving files.
void QKURLCache::setCachePath(std::string path)
{
    std::lock_guard lock(settingsMutex_);
    cachePath_ = std::move(path);
}

std::string QKURLCache::etagCachePath() const
{
    return cachePath() + "/lcache";
}

std::string QKURLCache::cachePathForKey(std::string_view key) const
{
    return cachePath() + "/" + std::string(key);
}

std::string QKURLCache::cachePathForURL(std::string_view url) const
{
    return cachePathForKey(keyForURL(url));
}

std::string QKURLCache::etagCachePathForKey(std::string_view key) const
{
    return etagCachePath() + "/" + std::string(key);
}

// Keys come from callers as well as from keyForURL: one that is no plain file name
// names no file, so nothing is read or written outside the cache folder.
std::optional<std::string> QKURLCache::fileForKey(std::string_view key) const
{
    if (key.empty() || key == "." || key == ".." || key.find('/') != std::string_view::npos
        || key.find('\0') != std::string_view::npos)
        return std::nullopt;
    return cachePathForKey(key);
}

std::uint32_t QKURLCache::maxPixelCount() const
{
    std::lock_guard lock(memoryMutex_);
    return maxPixelCount_;
}

// Nothing is dropped here; a lower limit takes effect at the next storeImage. Zero means no limit.
void QKURLCache::setMaxPixelCount(std::uint32_t count)
{
    std::lock_guard lock(memoryMutex_);
    maxPixelCount_ = count;
}

double QKURLCache::invalidationAge() const
{
    return invalidationAge_.load();
}

// Affects later invalidations; files already set back keep their time.
void QKURLCache::setInvalidationAge(double seconds)
{
    invalidationAge_.store(seconds);
}

bool QKURLCache::disableDiskCache() const
{
    return disableDiskCache_.load();
}

void QKURLCache::setDisableDiskCache(bool disable)
{
    disableDiskCache_.store(disable);
}

bool QKURLCache::disableImageCache() const
{
    std::lock_guard lock(memoryMutex_);
    return disableImageCache_;
}

// Stops later unforced stores; pictures already in memory stay and are still found.
void QKURLCache::setDisableImageCache(bool disable)
{
    std::lock_guard lock(memoryMutex_);
    disableImageCache_ = disable;
}

std::uint64_t QKURLCache::totalPixelCount() const
{
    std::lock_guard lock(memoryMutex_);
    return totalPixelCount_;
}

// A snapshot of the addresses, the earliest stored first, which is the order they are dropped in.
std::vector<std::string> QKURLCache::imageSortedList() const
{
    std::lock_guard lock(memoryMutex_);
    return {imageSortedList_.begin(), imageSortedList_.end()};
}

// MARK: Images

std::shared_ptr<platform::Image> QKURLCache::memoryImage(std::string_view url) const
{
    std::lock_guard lock(memoryMutex_);
    const auto it = imageCache_.find(url);
    return it == imageCache_.end() ? nullptr : it->second.image;
}

std::shared_ptr<platform::Image> QKURLCache::imageForURL(std::string_view url)
{
    return imageForURL(url, true);
}

std::shared_ptr<platform::Image> QKURLCache::imageForURL(std::string_view url, bool fromDisk)
{
    if (auto image = imageAt(url, fromDisk)) return image;
    auto marker = url.find("@2x");
    if (marker == std::string_view::npos) marker = url.find("@3x");
    if (marker == std::string_view::npos) return nullptr;
    std::string plain(url);
    plain.erase(marker, 3);
    return imageAt(plain, fromDisk);
}

std::shared_ptr<platform::Image> QKURLCache::imageAt(std::string_view url, bool fromDisk)
{
    if (auto image = memoryImage(url)) return image;
    if (!fromDisk) return nullptr;
    // These addresses name files outside the cache folder, so their lookup ends here and does not
    // go on to a hashed key.
    if (QKIsBundleURL(url) || QKIsDocumentsURL(url)) return loadSpecialImage(url);
    const auto path = fileForKey(keyForURL(url));
    if (!path) return nullptr;
    const auto data = readFile(*path);
    if (!data) return nullptr;
    // Unlike special pictures, one decoded from the cache folder is not stored in memory here, so
    // each such call reads and decodes again.
    return platform::decodeImage(*data);
}

std::shared_ptr<platform::Image> QKURLCache::loadSpecialImage(std::string_view url)
{
    const auto path = specialFilePath(url, true);
    if (!path) return nullptr;
    auto image = QKImageWithContentsOfFile(*path);
    // Stored under the address asked for, not the file found, so the next lookup hits memory even
    // if a scaled file was used.
    if (image) storeImage(image, url);
    return image;
}

// With fromDisk, files are checked for special addresses alone; bytes in the cache folder are the
// business of hasDataForURL.
bool QKURLCache::hasImageForURL(std::string_view url, bool fromDisk)
{
    {
        std::lock_guard lock(memoryMutex_);
        if (imageCache_.find(url) != imageCache_.end()) return true;
    }
    if (!fromDisk || !(QKIsBundleURL(url) || QKIsDocumentsURL(url))) return false;
    return specialFileExists(url) || specialFileExists(doubleImageURLPath(url));
}

// Caller holds memoryMutex_. Table, list and total must change together, and the table entry goes
// last because it holds the count and the list position used first.
void QKURLCache::eraseLocked(MemoryTable::iterator it)
{
    totalPixelCount_ -= it->second.pixels;
    imageSortedList_.erase(it->second.order);
    imageCache_.erase(it);
}

// Caller holds memoryMutex_. Drops the oldest entries, at least one, until the total fits the
// limit or the list is empty.
void QKURLCache::expireLocked()
{
    while (!imageSortedList_.empty()) {
        const auto it = imageCache_.find(imageSortedList_.front());
        if (it == imageCache_.end()) {
            imageSortedList_.pop_front();
            continue;
        }
        eraseLocked(it);
        if (totalPixelCount_ <= maxPixelCount_) break;
    }
}

// Null images are ignored. With force, the disable switch and the size cap for a single picture
// are bypassed, but the total limit still applies.
void QKURLCache::storeImage(std::shared_ptr<platform::Image> image, std::string_view url, bool force)
{
    if (!image) return;
    const platform::Size size = image->size();
    const double area = size.width * size.height;
    // Negative or NaN areas fail the comparison and count as 0, avoiding an invalid conversion to
    // unsigned.
    const std::uint64_t pixels = area > 0 ? static_cast<std::uint64_t>(area) : 0;

    std::lock_guard lock(memoryMutex_);
    if (!force && disableImageCache_) return;
    if (!force && pixels >= QKURLCacheMaxImagePixels) return;
    // Replacing an address first takes its old pixels off the total, so they aren't counted twice.
    if (auto it = imageCache_.find(url); it != imageCache_.end()) eraseLocked(it);
    totalPixelCount_ += pixels;
    // Expired before the new entry goes in, so the new picture is never the one dropped.
    if (maxPixelCount_ != 0 && totalPixelCount_ > maxPixelCount_) expireLocked();
    imageSortedList_.emplace_back(url);
    imageCache_.emplace(
        imageSortedList_.back(), MemoryEntry {std::move(image), pixels, std::prev(imageSortedList_.end())});
}

void QKURLCache::removeURL(std::string_view url, bool fromDisk)
{
    {
        std::lock_guard lock(memoryMutex_);
        if (auto it = imageCache_.find(url); it != imageCache_.end()) eraseLocked(it);
    }
    if (fromDisk) removeKey(keyForURL(url));
}

// Moves both the picture and the stored bytes to the new address. The picture goes in directly,
// without storeImage's switch and limits.
void QKURLCache::moveDataForURL(std::string_view oldURL, std::string_view newURL)
{
    if (auto image = imageForURL(oldURL)) {
        const platform::Size size = image->size();
        const double area = size.width * size.height;
        const std::uint64_t pixels = area > 0 ? static_cast<std::uint64_t>(area) : 0;
        // Taken after imageForURL, which locks the same mutex itself; the local pointer keeps the
        // picture alive while its old entry is erased.
        std::lock_guard lock(memoryMutex_);
        if (auto it = imageCache_.find(oldURL); it != imageCache_.end()) eraseLocked(it);
        if (auto it = imageCache_.find(newURL); it != imageCache_.end()) eraseLocked(it);
        totalPixelCount_ += pixels;
        imageSortedList_.emplace_back(newURL);
        imageCache_.emplace(imageSortedList_.back(),
            MemoryEntry {std::move(image), pixels, std::prev(imageSortedList_.end())});
    }
    const auto from = fileForKey(keyForURL(oldURL));
    const auto to = fileForKey(keyForURL(newURL));
    // moveItem does not replace, so bytes already stored under newURL stay.
    if (from && to && exists(*from)) moveItem(*from, *to);
}

// Forced into memory, and written as PNG too so the address can outlive a memory warning. A null
// image still yields an address, one that names nothing.
std::string QKURLCache::storeTemporaryImage(std::shared_ptr<platform::Image> image, bool)
{
    const std::string url = createUniqueTemporaryURL();
    if (!image) return url;
    storeImage(image, url, true);
    if (const auto png = platform::encodePNG(*image)) storeData(*png, url);
    return url;
}

// MARK: Data

void QKURLCache::storeData(const platform::Data& data, std::string_view url)
{
    storeDataForKey(data, keyForURL(url));
}

void QKURLCache::storeDataForKey(const platform::Data& data, std::string_view key)
{
    // The switch stops this write path; reads, tags and file moves do not look at it.
    if (disableDiskCache()) return;
    const auto path = fileForKey(key);
    if (!path) return;
    // Renamed over the old file: a reader on another thread sees the old bytes or the new.
    platform::writeDataAtomicallyToFile(data, *path);
}

bool QKURLCache::hasDataForURL(std::string_view url) const
{
    const auto path = fileForKey(keyForURL(url));
    return path && exists(*path);
}

// True when the file exists and is no older than expires seconds; the bytes are not read.
bool QKURLCache::hasDataForKey(std::string_view key, double expires) const
{
    const auto path = fileForKey(key);
    if (!path) return false;
    const auto modified = modificationTime(*path);
    return modified && isFresh(*modified, expires);
}

std::optional<platform::Data> QKURLCache::dataForURL(std::string_view url) const
{
    return dataForURL(url, INFINITY, nullptr);
}

std::optional<platform::Data> QKURLCache::dataForURL(
    std::string_view url, double expires, platform::Date* timestamp) const
{
    return dataForKey(keyForURL(url), expires, timestamp);
}

// A missing or stale file gives nullopt; a stale one is left in place. The timestamp is written
// just on success and may be null.
std::optional<platform::Data> QKURLCache::dataForKey(
    std::string_view key, double expires, platform::Date* timestamp) const
{
    const auto path = fileForKey(key);
    if (!path) return std::nullopt;
    const auto modified = modificationTime(*path);
    if (!modified || !isFresh(*modified, expires)) return std::nullopt;
    auto data = readFile(*path);
    if (data && timestamp) *timestamp = platform::Date {*modified};
    return data;
}

std::string QKURLCache::storeTemporaryData(const platform::Data& data)
{
    const std::string url = createUniqueTemporaryURL();
    storeData(data, url);
    return url;
}

// Takes a plain absolute path or a file address and moves the file into the cache, so the original
// is gone afterwards.
std::optional<std::string> QKURLCache::storeTemporaryFile(std::string_view fileURL)
{
    std::string path;
    if (platform::hasPrefix(fileURL, "file://")) {
        const auto decoded = platform::percentDecode(fileURL.substr(7));
        if (!decoded) return std::nullopt;
        path = *decoded;
    } else {
        path.assign(fileURL);
    }
    struct stat info { };
    if (path.empty() || path.front() != '/' || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    const std::string url = createUniqueTemporaryURL();
    const auto target = fileForKey(keyForURL(url));
    if (!target || !moveItem(path, *target)) return std::nullopt;
    return url;
}

void QKURLCache::moveDataFromPath(const std::string& path, std::string_view url)
{
    if (!exists(path)) return;
    if (const auto target = fileForKey(keyForURL(url))) moveItem(path, *target);
}

// The address is returned even when nothing could be moved; hasDataForURL tells the difference.
std::string QKURLCache::moveDataFromPathToTemporaryURL(const std::string& path)
{
    const std::string url = createUniqueTemporaryURL();
    moveDataFromPath(path, url);
    return url;
}

// The atomic increment gives concurrent callers different numbers: "temp:0", then "temp:1".
std::string QKURLCache::createTemporaryURL()
{
    return "temp:" + std::to_string(temporaryCounter.fetch_add(1));
}

// The counter starts again at 0 in each process while files from earlier runs may remain, so
// numbers with data in this cache's folder are skipped.
std::string QKURLCache::createUniqueTemporaryURL()
{
    for (;;) {
        std::string url = createTemporaryURL();
        if (!hasDataForURL(url)) return url;
    }
}

// MARK: Entity tags

void QKURLCache::storeEtag(std::string_view etag, std::string_view key)
{
    // The path itself isn't used; this rejects keys that are no plain file name before they are
    // joined to the tag folder.
    if (!fileForKey(key)) return;
    // The folder is not made again here: after removeAll: tags are lost until a cache
    // is created again.
    platform::writeDataAtomicallyToFile(platform::Data(etag.begin(), etag.end()), etagCachePathForKey(key));
}

std::optional<std::string> QKURLCache::etagForKey(std::string_view key) const
{
    return loadEtagFromCacheWithKey(key);
}

// Tags carry no expiry: one is returned however old its file is.
std::optional<std::string> QKURLCache::loadEtagFromCacheWithKey(std::string_view key) const
{
    if (!fileForKey(key)) return std::nullopt;
    const auto data = readFile(etagCachePathForKey(key));
    if (!data) return std::nullopt;
    return platform::stringFromData(*data);
}

// MARK: Removal and invalidation

void QKURLCache::removeKey(std::string_view key)
{
    // Removes the data file and leaves the tag stored under the same key.
    if (const auto path = fileForKey(key)) ::unlink(path->c_str());
}

// Without fromDisk this clears memory and returns true. Otherwise the result tells whether the
// folder was emptied and exists again.
bool QKURLCache::removeAll(bool fromDisk)
{
    {
        std::lock_guard lock(memoryMutex_);
        imageCache_.clear();
        imageSortedList_.clear();
        totalPixelCount_ = 0;
    }
    if (!fromDisk) return true;
    const std::string path = cachePath();
    // An empty path names no cache folder, so nothing is deleted.
    if (path.empty()) return false;
    std::error_code ec;
    fs::remove_all(path, ec);
    const bool madeAgain = createPathIfNecessary(path);
    return !ec && madeAgain;
}

void QKURLCache::invalidateURL(std::string_view url)
{
    invalidateKey(keyForURL(url));
}

// Ages the file instead of deleting it: its time is set back by invalidationAge, so lookups with a
// shorter expires miss it, while those without expiry still return the bytes.
void QKURLCache::invalidateKey(std::string_view key)
{
    const auto path = fileForKey(key);
    if (path && exists(*path)) setModificationTime(*path, platform::clock::now() - invalidationAge());
}

void QKURLCache::invalidateAll()
{
    const double date = platform::clock::now() - invalidationAge();
    std::error_code ec;
    // The walk also enters the tag folder and gives all it meets the same date; a missing folder
    // or an error ends it without throwing.
    for (fs::recursive_directory_iterator it(cachePath(), ec), end; !ec && it != end; it.increment(ec))
        setModificationTime(it->path().string(), date);
}

void QKURLCache::didReceiveMemoryWarning(const platform::Notification&)
{
    // Frees the pictures but keeps the files, from which stored bytes can be decoded again.
    removeAll(false);
}
