/*
 * Drives the picture and data cache through its public calls against real files in a per-test
 * sandbox: first the memory level, then files and entity tags, then bundle and documents
 * addresses, and last the process-wide caches. The fixture builds a new cache for each test, and
 * small helpers write files or backdate them. Memory results are read back through the ordered
 * address list and the pixel total, which have to agree with each other. Expiry is tested by
 * setting modification times and moving a virtual clock, so nothing waits. Lookups that pass false
 * for the disk argument isolate what memory holds.
 */
#include "framework/Core/QKURLCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <future>
#include <fstream>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "framework/Core/QKCoreString.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Queues.h"
#include "platform/foundation/Sandbox.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"
#include "tests/support/KestoTest.h"
#include "tests/support/VirtualClock.h"

namespace fs = std::filesystem;
using platform::Data;
using platform::Image;
using platform::ImagePtr;
using namespace std::string_literals;

namespace {

// Width and height are pixels, while the cache counts points, so scale changes the count: 1600 x
// 1600 at scale 2 weighs 800 x 800 = 640000, not 2560000.
ImagePtr makeImage(int width, int height, double scale = 1)
{
    return platform::imageWithColor({1, 0, 0, 1}, width, height, scale);
}

void writeBytes(const std::string& path, const Data& data)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// Real PNG bytes are needed because lookups decode the file. The picture is drawn at scale 1, so a
// scale of 2 or 3 read back later can only come from the file name.
void writePNG(const std::string& path, int width, int height)
{
    writeBytes(path, *platform::encodePNG(*makeImage(width, height)));
}

// Backdates a file so that expiry can be tested at once. The ASSERT leaves only this helper when
// it fails; the calling test carries on.
void setModified(const std::string& path, double seconds)
{
    // The first slot is the access time, left as it is; the second is the modification time, which
    // carries expiry. The cast drops any fraction of a second, so exact comparisons need
    // whole-second times.
    struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(seconds), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

Data bytes(std::string_view text)
{
    return Data(text.begin(), text.end());
}

class QKURLCacheTest : public KestoTest {
protected:
    // The order matters: the base class comes first because the sandbox paths are used right after
    // it, and the cache comes last because making it creates its folders under those paths.
    void SetUp() override
    {
        KestoTest::SetUp();
        bundle_ = sandbox.file("bundle");
        fs::create_directories(bundle_);
        platform::Bundle::setMainBundlePath(bundle_);
        documents_ = platform::Sandbox::documentsPath();
        cache_ = QKURLCache::init();
    }
    void TearDown() override
    {
        // Drops the fixture's hold on the cache before the base class takes down the surroundings
        // the cache was built in.
        cache_.reset();
        KestoTest::TearDown();
    }

    std::string bundle_;
    std::string documents_;
    // Not the shared cache, though both are named "qkCache": the two use the same folder on disk,
    // but each has its own pictures in memory.
    std::shared_ptr<QKURLCache> cache_;
};

// MARK: Memory level

// A screen reads its button pictures through the shared cache on the global queue; the
// singletons the cache reaches for stay until that work has ended (here it waits for the
// main loop first, as work handing its result back does).
TEST_F(QKURLCacheTest, GlobalWorkStillUsingTheCacheEndsBeforeTheSingletonsGo)
{
    // Holding the old cache keeps its address in use, so the inequality at the end cannot fail
    // merely because a new object was allocated in the same place.
    const auto before = QKURLCache::sharedCache();
    auto ended = std::make_shared<std::atomic<bool>>(false);
    platform::dispatchAsync(platform::DispatchQueue::global(), [ended] {
        // Shared ownership keeps the promise alive for both blocks, whichever of them finishes
        // last.
        auto mainRan = std::make_shared<std::promise<void>>();
        auto answered = mainRan->get_future();
        platform::dispatchMainAsync([mainRan] { mainRan->set_value(); });
        // Blocks the global queue until the main queue has run a block. The restart below
        // therefore has to keep serving the main queue while it waits for this work, or neither
        // side would finish.
        answered.wait();
        QKURLCache::sharedCache()->imageForURL("bundle://missing@2x.png");
        // Set after the lookup, so a true value proves that the whole block ran and not just its
        // start.
        ended->store(true);
    });
    restart();
    EXPECT_TRUE(ended->load());
    EXPECT_NE(QKURLCache::sharedCache(), before);
}

// The limit is counted in points and is exclusive: 799 x 800 = 639200 is kept, 640000 is refused.
// At scale 2, 1598 x 1600 pixels come to the same 799 x 800 points. Forcing skips the limit.
TEST_F(QKURLCacheTest, MemoryKeepsOnlyPicturesUnderThePixelLimitUnlessForced)
{
    struct Case {
        int width, height;
        double scale;
        bool force;
        bool kept;
    };
    const std::vector<Case> cases = {
        {799, 800, 1, false, true}, // 639200 pixels
        {800, 800, 1, false, false}, // 640000: the first count refused
        {800, 800, 1, true, true},
        {1600, 1600, 2, false, false}, // 800 x 800 points
        {1598, 1600, 2, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            testing::Message() << c.width << "x" << c.height << "@" << c.scale << " force " << c.force);
        // All cases use one address, so a picture left from the case before would answer for a
        // refused one.
        cache_->removeAll(false);
        cache_->storeImage(makeImage(c.width, c.height, c.scale), "http://a/p.png", c.force);
        EXPECT_EQ(cache_->imageForURL("http://a/p.png", false) != nullptr, c.kept);
        const auto points = static_cast<std::uint64_t>((c.width / c.scale) * (c.height / c.scale));
        EXPECT_EQ(cache_->totalPixelCount(), c.kept ? points : 0u);
    }
}

// With a budget of 250, "a" and "b" fill 200. Adding "c" would make 300, so the oldest, "a", goes
// first and the total ends at 200.
TEST_F(QKURLCacheTest, BudgetExpiresTheOldestBeforeTheNewEntry)
{
    cache_->setMaxPixelCount(250);
    cache_->storeImage(makeImage(10, 10), "a");
    cache_->storeImage(makeImage(10, 10), "b");
    // Under a least-recently-used rule this read would save "a" and drop "b" instead; the list
    // checked below shows that insertion order decides.
    ASSERT_NE(cache_->imageForURL("a", false), nullptr); // reading does not move "a"
    cache_->storeImage(makeImage(10, 10), "c");
    EXPECT_EQ(cache_->imageSortedList(), (std::vector<std::string> {"b", "c"}));
    EXPECT_EQ(cache_->totalPixelCount(), 200u);

    // A picture over the whole budget empties the rest but is itself kept.
    cache_->storeImage(makeImage(20, 15), "big");
    // 20 x 15 = 300 is more than the budget of 250. Expiry runs before the new entry is added, so
    // it can empty the list but never removes the picture being stored.
    EXPECT_EQ(cache_->imageSortedList(), (std::vector<std::string> {"big"}));
    EXPECT_EQ(cache_->totalPixelCount(), 300u);
    EXPECT_NE(cache_->imageForURL("big", false), nullptr);
}

// The budget is left at its default of 0. The total reaches 640000, the same figure as the limit
// for a single picture, which shows that this limit does not apply to the sum.
TEST_F(QKURLCacheTest, NoBudgetNeverExpires)
{
    for (int i = 0; i < 64; ++i) {
        char url[16];
        std::snprintf(url, sizeof url, "u%d", i);
        cache_->storeImage(makeImage(100, 100), url);
    }
    EXPECT_EQ(cache_->imageSortedList().size(), 64u);
    EXPECT_EQ(cache_->totalPixelCount(), 64u * 10000u);
}

TEST_F(QKURLCacheTest, StoringAnAddressAgainMovesItToTheEndAndCountsOnlyTheNewPicture)
{
    cache_->storeImage(makeImage(10, 10), "a");
    cache_->storeImage(makeImage(10, 10), "b");
    const auto second = makeImage(5, 4);
    cache_->storeImage(second, "a");
    EXPECT_EQ(cache_->imageSortedList(), (std::vector<std::string> {"b", "a"}));
    // 100 for "b" plus 5 x 4 = 20 for the new "a". If the replaced picture were still counted, the
    // total would be 220.
    EXPECT_EQ(cache_->totalPixelCount(), 120u);
    EXPECT_EQ(cache_->imageForURL("a", false), second);

    cache_->removeURL("a", false);
    EXPECT_EQ(cache_->imageSortedList(), (std::vector<std::string> {"b"}));
    EXPECT_EQ(cache_->totalPixelCount(), 100u);
}

TEST_F(QKURLCacheTest, DisabledImageCacheIgnoresStoresThatAreNotForced)
{
    cache_->setDisableImageCache(true);
    cache_->storeImage(makeImage(2, 2), "a");
    cache_->storeImage(makeImage(2, 2), "b", true);
    // Forcing does not make a null picture storable: the address must not appear in the list at
    // all.
    cache_->storeImage(nullptr, "c", true);
    EXPECT_EQ(cache_->imageSortedList(), (std::vector<std::string> {"b"}));
}

TEST_F(QKURLCacheTest, MemoryWarningEmptiesMemoryAndLeavesTheFiles)
{
    cache_->storeImage(makeImage(2, 2), "http://a/x.png");
    cache_->storeData(bytes("x"), "http://a/x.png");
    // The checks follow directly, so the cache must have handled the notification by the time this
    // call returns.
    platform::NotificationCenter::defaultCenter().postNotificationName(QKMemoryWarningNotification);
    EXPECT_TRUE(cache_->imageSortedList().empty());
    EXPECT_EQ(cache_->totalPixelCount(), 0u);
    EXPECT_TRUE(cache_->hasDataForURL("http://a/x.png"));
}

TEST_F(QKURLCacheTest, StoresAndReadsFromManyThreads)
{
    // Forty addresses with pictures of 100 to 170 points add up to between 4000 and 6800, so the
    // budget can be exceeded and expiry competes with the other calls.
    cache_->setMaxPixelCount(5000);
    constexpr int threads = 8;
    constexpr int rounds = 1500;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // The thread number is captured by value because the loop changes it while earlier threads
        // are already running.
        workers.emplace_back([this, t] {
            const auto image = makeImage(10 + t, 10);
            for (int i = 0; i < rounds; ++i) {
                // 7 and 40 share no factor, so each thread steps through all forty addresses. The
                // threads start one apart, which makes them meet on the same entries.
                const std::string url = "http://img/" + std::to_string((i * 7 + t) % 40) + ".png";
                switch (i % 4) {
                case 0:
                case 1:
                    cache_->storeImage(image, url);
                    break;
                case 2:
                    (void)cache_->imageForURL(url, false);
                    break;
                default:
                    // This branch sees rounds 3, 7, 11 and so on; of those, 3, 103, 203 up to 1403
                    // remove an entry, fifteen times per thread.
                    if (i % 100 == 3) cache_->removeURL(url, false);
                    (void)cache_->hasImageForURL(url, false);
                }
            }
        });
    }
    // Only after every thread has ended do the list, the table and the total stand still long
    // enough to be compared across separate calls.
    for (auto& worker : workers)
        worker.join();

    // The invariant of the memory level holds afterwards.
    const auto order = cache_->imageSortedList();
    // Recounts the total from the pictures themselves. An address listed without a picture, one
    // listed twice, or a missed subtraction on replacing or removing would each show up in the
    // checks here.
    std::uint64_t sum = 0;
    for (const auto& url : order) {
        const auto image = cache_->imageForURL(url, false);
        ASSERT_NE(image, nullptr) << url;
        sum += static_cast<std::uint64_t>(image->size().width * image->size().height);
    }
    EXPECT_EQ(sum, cache_->totalPixelCount());
    EXPECT_LE(cache_->totalPixelCount(), 5000u);
    EXPECT_EQ(std::set<std::string>(order.begin(), order.end()).size(), order.size());
}

// MARK: Disk level

TEST_F(QKURLCacheTest, DataFilesAreNamedByTheMD5OfTheAddress)
{
    const std::string url = "http://host/orders?page=1";
    cache_->storeData(bytes("reply"), url);
    EXPECT_EQ(QKURLCache::keyForURL(url), md5Hash(url));
    // The path is spelled out rather than asked of the cache, which pins the layout on disk: a
    // change would orphan files that are already stored.
    EXPECT_TRUE(fs::exists(sandbox.file("Library/Caches/qkCache/" + md5Hash(url))));
    EXPECT_EQ(cache_->dataForURL(url), bytes("reply"));
    cache_->storeData(bytes("newer"), url);
    EXPECT_EQ(cache_->dataForURL(url), bytes("newer"));

    // Disabling the disk level stops writes only; files already there are still read, which is why
    // "newer" comes back.
    cache_->setDisableDiskCache(true);
    cache_->storeData(bytes("ignored"), url);
    EXPECT_EQ(cache_->dataForURL(url), bytes("newer"));
    EXPECT_FALSE(cache_->dataForURL("http://host/never").has_value());
}

TEST_F(QKURLCacheTest, FreshnessByModificationTime)
{
    // Time stands still unless the test advances it, so a file can be exactly 86400 seconds old.
    // One more second between writing and asking would turn a fresh result stale.
    VirtualClockScope clock;
    const std::string url = "http://host/a.json";
    cache_->storeData(bytes("a"), url);
    const std::string path = cache_->cachePathForURL(url);

    struct Case {
        double age;
        double expires;
        bool fresh;
    };
    // The bound is inclusive: an age equal to the allowed age is still fresh, even 0 against 0. An
    // infinite allowance accepts any age.
    const std::vector<Case> cases = {
        {86400, 86400, true},
        {86401, 86400, false},
        {0, 0, true},
        {1e9, INFINITY, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "age " << c.age << " expires " << c.expires);
        setModified(path, clock.now() - c.age);
        // A marker value no file here has. If it is still -1 after a stale lookup, the date was
        // left alone.
        platform::Date stamp {-1};
        const auto data = cache_->dataForURL(url, c.expires, &stamp);
        EXPECT_EQ(data.has_value(), c.fresh);
        EXPECT_EQ(cache_->hasDataForKey(QKURLCache::keyForURL(url), c.expires), c.fresh);
        EXPECT_EQ(stamp.timeIntervalSince1970, c.fresh ? clock.now() - c.age : -1);
    }
    // Age decides only what the expiring lookups answer.
    EXPECT_TRUE(cache_->hasDataForURL(url));
}

TEST_F(QKURLCacheTest, InvalidationAgesFilesByTheInvalidationAge)
{
    VirtualClockScope clock;
    cache_->storeData(bytes("a"), "http://h/a");
    cache_->storeData(bytes("b"), "http://h/b");
    cache_->storeEtag("\"tag\"", "k");
    // Backdates the file by the invalidation age, here the default 86400. It is then exactly at
    // the inclusive limit and still counts as fresh until the clock moves.
    cache_->invalidateURL("http://h/a");
    clock.advance(1); // the stale date is reached as soon as any time passes
    EXPECT_FALSE(cache_->dataForURL("http://h/a", 86400, nullptr).has_value());
    // An invalidated file is only old, not gone, so the lookup without an age still returns its
    // bytes.
    EXPECT_EQ(cache_->dataForURL("http://h/a"), bytes("a"));
    EXPECT_TRUE(cache_->dataForURL("http://h/b", 86400, nullptr).has_value());
    // The age is now 86401, so an allowance one second longer than the invalidation age accepts
    // the file again.
    EXPECT_TRUE(cache_->dataForURL("http://h/a", 86400 + 1, nullptr).has_value());

    cache_->invalidateAll();
    struct stat info { };
    ASSERT_EQ(::stat(cache_->etagCachePathForKey("k").c_str(), &info), 0);
    // Entity tags are aged along with the data files, and by the same amount.
    EXPECT_EQ(static_cast<double>(info.st_mtim.tv_sec), clock.now() - 86400);
    clock.advance(1);
    EXPECT_FALSE(cache_->dataForURL("http://h/b", 86400, nullptr).has_value());

    cache_->invalidateKey("missing"); // nothing to do, nothing made
    EXPECT_FALSE(cache_->hasDataForURL("missing"));
}

TEST_F(QKURLCacheTest, EntityTagsLiveInTheLcacheFolder)
{
    EXPECT_EQ(cache_->etagCachePath(), sandbox.file("Library/Caches/qkCache/lcache"));
    EXPECT_FALSE(cache_->etagForKey("k").has_value());
    cache_->storeEtag("W/\"abc\"", "k");
    EXPECT_EQ(cache_->etagForKey("k"), "W/\"abc\"");
    cache_->storeEtag("\"def\"", "k");
    EXPECT_EQ(cache_->loadEtagFromCacheWithKey("k"), "\"def\"");
    // The tag file carries the key as its name, with no hashing; turning an address into a key is
    // left to the caller.
    EXPECT_TRUE(fs::exists(sandbox.file("Library/Caches/qkCache/lcache/k")));
}

TEST_F(QKURLCacheTest, RemoveAllFromDiskLeavesAnEmptyFolderAndLosesTags)
{
    cache_->storeImage(makeImage(3, 3), "m");
    cache_->storeData(bytes("x"), "http://h/x");
    cache_->storeEtag("t", "k");
    EXPECT_TRUE(cache_->removeAll(true));
    EXPECT_TRUE(cache_->imageSortedList().empty());
    EXPECT_EQ(cache_->totalPixelCount(), 0u);
    ASSERT_TRUE(fs::is_directory(cache_->cachePath()));
    EXPECT_TRUE(fs::is_empty(cache_->cachePath()));
    // Clearing the disk makes the main folder again but not "lcache", so this store has nowhere to
    // write and is dropped without an error.
    cache_->storeEtag("lost", "k");
    EXPECT_FALSE(cache_->etagForKey("k").has_value());
    // A new cache makes the folder again.
    const auto again = QKURLCache::initWithName("qkCache");
    again->storeEtag("kept", "k");
    EXPECT_EQ(again->etagForKey("k"), "kept");
}

TEST_F(QKURLCacheTest, RemoveAllAnswersNoWhenTheFolderCannotBeMadeAgain)
{
    cache_->storeData(bytes("x"), "http://h/x");
    // The folder above the cache turns into a file: the cache folder goes but cannot come back.
    const std::string parent = fs::path(cache_->cachePath()).parent_path().string();
    // Moving the parent aside instead of deleting it lets the test put the whole tree back at the
    // end.
    fs::rename(parent, parent + ".moved");
    std::ofstream(parent) << "not a folder";
    EXPECT_FALSE(cache_->removeAll(true));
    EXPECT_TRUE(cache_->removeAll(false));
    fs::remove(parent);
    fs::rename(parent + ".moved", parent);
}

TEST_F(QKURLCacheTest, TemporaryAddressesCountUpAndSkipExistingFiles)
{
    const std::string first = cache_->createTemporaryURL();
    ASSERT_TRUE(first.starts_with("temp:"));
    // The counter belongs to the process and other tests may have advanced it, so the test reads
    // where it stands instead of expecting 0.
    const int n = std::stoi(first.substr(5));
    EXPECT_EQ(QKURLCache::cacheWithName("other")->createTemporaryURL(), "temp:" + std::to_string(n + 1));
    // The other cache took n + 1, so n + 2 is next. Giving that address a file forces the unique
    // form to skip it and answer n + 3.
    cache_->storeData(bytes("taken"), "temp:" + std::to_string(n + 2));
    EXPECT_EQ(cache_->createUniqueTemporaryURL(), "temp:" + std::to_string(n + 3));

    const std::string url = cache_->storeTemporaryData(bytes("blob"));
    EXPECT_EQ(cache_->dataForURL(url), bytes("blob"));

    const auto image = makeImage(4, 4);
    const std::string imageURL = cache_->storeTemporaryImage(image, false);
    EXPECT_EQ(cache_->imageForURL(imageURL, false), image);
    const auto png = cache_->dataForURL(imageURL);
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(platform::decodeImage(*png)->width(), 4);
}

TEST_F(QKURLCacheTest, TemporaryFilesAndMovesNeverReplaceAFile)
{
    const std::string source = sandbox.file("download.part");
    writeBytes(source, bytes("payload"));
    const auto url = cache_->storeTemporaryFile("file://" + source);
    ASSERT_TRUE(url.has_value());
    EXPECT_FALSE(fs::exists(source));
    EXPECT_EQ(cache_->dataForURL(*url), bytes("payload"));
    // The first call moved the file away, so the same address now names nothing and no temporary
    // address is handed out.
    EXPECT_FALSE(cache_->storeTemporaryFile("file://" + source).has_value());
    EXPECT_FALSE(cache_->storeTemporaryFile("http://host/x").has_value());

    writeBytes(source, bytes("second"));
    cache_->storeData(bytes("old"), "http://h/target");
    cache_->moveDataFromPath(source, "http://h/target");
    // A move onto an address that already has a file does nothing: the old bytes stay and the
    // source remains where it was, so the caller still owns it.
    EXPECT_EQ(cache_->dataForURL("http://h/target"), bytes("old"));
    EXPECT_TRUE(fs::exists(source));
    const std::string moved = cache_->moveDataFromPathToTemporaryURL(source);
    EXPECT_EQ(cache_->dataForURL(moved), bytes("second"));
}

TEST_F(QKURLCacheTest, MoveDataForURLCarriesPictureAndFile)
{
    const auto image = makeImage(3, 3);
    cache_->storeImage(image, "old");
    cache_->storeImage(makeImage(2, 2), "other");
    cache_->storeData(bytes("png"), "old");
    cache_->moveDataForURL("old", "new");
    // The moved picture is entered as new, so it goes behind "other" instead of keeping its former
    // place.
    EXPECT_EQ(cache_->imageSortedList(), (std::vector<std::string> {"other", "new"}));
    EXPECT_EQ(cache_->imageForURL("new", false), image);
    // 9 for the moved picture and 4 for the other. Counting it under both addresses would give 22.
    EXPECT_EQ(cache_->totalPixelCount(), 13u);
    EXPECT_FALSE(cache_->hasDataForURL("old"));
    EXPECT_EQ(cache_->dataForURL("new"), bytes("png"));
}

TEST_F(QKURLCacheTest, DiskPicturesAreDecodedButNotKeptInMemory)
{
    const std::string url = "http://img.host/p/1.png";
    cache_->storeData(*platform::encodePNG(*makeImage(6, 5)), url);
    const auto image = cache_->imageForURL(url);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), 6);
    // Pictures from plain addresses are decoded again on each disk lookup; a caller who wants one
    // held in memory has to store it.
    EXPECT_TRUE(cache_->imageSortedList().empty());
    EXPECT_FALSE(cache_->hasImageForURL(url, true)); // disk data of plain addresses is not asked

    cache_->storeData(bytes("<html>not a picture</html>"), "http://img.host/bad.png");
    EXPECT_EQ(cache_->imageForURL("http://img.host/bad.png"), nullptr);
    cache_->removeURL(url, true);
    EXPECT_EQ(cache_->imageForURL(url), nullptr);
}

// MARK: Special addresses

TEST_F(QKURLCacheTest, BundleAndDocumentsPicturesLoadIntoMemory)
{
    writePNG(bundle_ + "/common_ourshop.png", 8, 6);
    writePNG(bundle_ + "/icons/star@2x.png", 20, 20);
    writePNG(documents_ + "/data/avatar.png", 4, 4);

    const auto shop = cache_->imageForURL("bundle://common_ourshop.png");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->width(), 8);
    // Getting the same object back without the disk level shows that the first lookup stored it,
    // unlike one for a plain address.
    EXPECT_EQ(cache_->imageForURL("bundle://common_ourshop.png", false), shop);

    const auto star = cache_->imageForURL("bundle://icons/star@2x.png");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->scale(), 2);
    EXPECT_EQ(star->size().width, 10);

    EXPECT_NE(cache_->imageForURL("documents://data/avatar.png"), nullptr);
    EXPECT_EQ(cache_->imageSortedList(),
        (std::vector<std::string> {
            "bundle://common_ourshop.png", "bundle://icons/star@2x.png", "documents://data/avatar.png"}));
    // 8 x 6 = 48 and 4 x 4 = 16 at scale 1. The star has 20 x 20 pixels at scale 2, so it counts
    // 10 x 10 = 100.
    EXPECT_EQ(cache_->totalPixelCount(), 48u + 100u + 16u);
    EXPECT_EQ(cache_->imageForURL("bundle://missing.png"), nullptr);
    EXPECT_EQ(cache_->imageForURL("bundle://"), nullptr);
}

TEST_F(QKURLCacheTest, ScaleMarkerIsDroppedOnceWhenTheLookupFails)
{
    writePNG(bundle_ + "/common_ourshop.png", 8, 6);
    // No file has this name. Dropping "@2x" gives common_ourshop.png, which exists and is loaded.
    const auto image = cache_->imageForURL("bundle://common_ourshop@2x.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), 8);
    // Held under the address that named the file.
    EXPECT_EQ(cache_->imageSortedList(), (std::vector<std::string> {"bundle://common_ourshop.png"}));
    EXPECT_NE(cache_->imageForURL("bundle://common_ourshop@3x.png"), nullptr);
    EXPECT_EQ(cache_->imageForURL(""), nullptr);

    // Only the first marker goes.
    writePNG(bundle_ + "/c@2x.png", 4, 4);
    EXPECT_NE(cache_->imageForURL("bundle://c@2x@2x.png"), nullptr);
    EXPECT_EQ(cache_->imageForURL("bundle://c@3x@2x.png"), nullptr);

    // The form that names the levels drops the marker alike, at each level it reads.
    EXPECT_NE(cache_->imageForURL("bundle://common_ourshop@2x.png", false), nullptr); // in memory now
    writePNG(bundle_ + "/d.png", 4, 4);
    // The retry keeps to the levels the caller allowed: d.png is on disk but not in memory, so it
    // is found only by the next call.
    EXPECT_EQ(cache_->imageForURL("bundle://d@3x.png", false), nullptr);
    EXPECT_NE(cache_->imageForURL("bundle://d@3x.png", true), nullptr);
}

TEST_F(QKURLCacheTest, APlainNameLoadsThePictureShippedAtAScale)
{
    // The widths differ between the scales, so the width of a result tells which file was picked.
    writePNG(bundle_ + "/only2@2x.png", 8, 8);
    writePNG(bundle_ + "/only3@3x.png", 9, 9);
    writePNG(bundle_ + "/both@2x.png", 8, 8);
    writePNG(bundle_ + "/both@3x.png", 9, 9);
    writePNG(bundle_ + "/plain.png", 5, 5);
    writePNG(bundle_ + "/plain@2x.png", 10, 10);
    writePNG(documents_ + "/pics/doc@2x.png", 6, 6);
    struct Case {
        const char* url;
        int width; // pixels; 0: nothing found
        double scale;
    };
    const auto check = [&](const std::vector<Case>& cases) {
        // A new cache for each round: "both.png" kept in memory from the first screen size would
        // otherwise answer for the second and hide the change from 8 to 9 pixels.
        auto cache = QKURLCache::init();
        for (const auto& c : cases) {
            const auto image = cache->imageForURL(c.url);
            if (!c.width) {
                EXPECT_EQ(image, nullptr) << c.url;
                continue;
            }
            ASSERT_NE(image, nullptr) << c.url;
            EXPECT_EQ(image->width(), c.width) << c.url;
            EXPECT_EQ(image->scale(), c.scale) << c.url;
        }
    };
    check({{"bundle://only2.png", 8, 2}, {"bundle://only3.png", 9, 3}, {"bundle://both.png", 8, 2},
        {"bundle://plain.png", 5, 1}, {"documents://pics/doc.png", 6, 2}, {"bundle://none.png", 0, 0},
        {"bundle://only2@3x.png", 8, 2}});
    // On this screen "@3x" is preferred, so "both.png" changes files, while "only2.png" still
    // falls back to its "@2x" file.
    platform::screen().height = 736;
    platform::screen().width = 414;
    check({{"bundle://only2.png", 8, 2}, {"bundle://both.png", 9, 3}, {"bundle://plain.png", 5, 1}});
    // Whether a file is there still reads the names the address gives.
    EXPECT_FALSE(cache_->hasImageForURL("bundle://only3.png", false));
}

TEST_F(QKURLCacheTest, HasImageFindsTheScaledFile)
{
    writePNG(bundle_ + "/common_ourshop@2x.png", 4, 4);
    writePNG(bundle_ + "/plus@3x.png", 4, 4);
    EXPECT_TRUE(cache_->hasImageForURL("bundle://common_ourshop.png", true));
    EXPECT_FALSE(cache_->hasImageForURL("bundle://common_ourshop.png", false));
    // Unlike loading, this check tries only the marker that fits the screen, so a "@3x" file goes
    // unnoticed until the screen is 736 points high.
    EXPECT_FALSE(cache_->hasImageForURL("bundle://plus.png", true));
    platform::screen().height = 736;
    platform::screen().width = 414;
    EXPECT_TRUE(cache_->hasImageForURL("bundle://plus.png", true));
    EXPECT_FALSE(cache_->hasImageForURL("bundle://common_ourshop.png", true));
}

TEST_F(QKURLCacheTest, DoubleImageURLPath)
{
    struct Case {
        const char* url;
        const char* phone;
        const char* plus;
    };
    const std::vector<Case> cases = {
        {"bundle://common_ourshop.png", "bundle://common_ourshop@2x.png", "bundle://common_ourshop@3x.png"},
        {".png", ".png", ".png"},
        {"bundle://noext", "bundle://noext@2x", "bundle://noext@3x"},
        {"documents://a.b/file", "documents://a.b/file@2x", "documents://a.b/file@3x"},
        {"bundle://x.tar.gz", "bundle://x.tar@2x.gz", "bundle://x.tar@3x.gz"},
        {"", "@2x", "@3x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QKURLCache::doubleImageURLPath(c.url), c.phone) << c.url;
    platform::screen().height = 736;
    platform::screen().width = 414;
    for (const auto& c : cases)
        EXPECT_EQ(QKURLCache::doubleImageURLPath(c.url), c.plus) << c.url;
}

TEST_F(QKURLCacheTest, SpecialAddressesNeverLeaveTheirFolder)
{
    // Files outside the documents folder that a hostile address might reach.
    writePNG(sandbox.file("secret.png"), 2, 2);
    // The refused targets really exist, so an empty answer means the path was rejected and not
    // merely that no file was there.
    writePNG(sandbox.file("outside/secret.png"), 2, 2);
    // Where an absolute path would land if it were taken as relative.
    writePNG(documents_ + sandbox.file("secret.png"), 2, 2);
    fs::create_symlink(sandbox.file("secret.png"), documents_ + "/link.png");
    fs::create_symlink(sandbox.file("outside"), documents_ + "/linkdir");
    writePNG(documents_ + "/inside/ok.png", 2, 2);
    fs::create_symlink(documents_ + "/inside/ok.png", documents_ + "/alias.png");
    writePNG(sandbox.file("bundle-secret.png"), 2, 2);

    struct Case {
        // A std::string rather than a C string, because one case holds a zero byte. A C file call
        // would stop there and open inside/ok.png, so the address has to be judged at its full
        // length.
        std::string url;
        bool found;
    };
    // Any ".." is refused, even where the path would end up inside again. Links are judged by
    // where they lead: alias.png stays within documents and is accepted, link.png and linkdir do
    // not.
    const std::vector<Case> cases = {
        {"documents://inside/ok.png", true},
        {"documents://alias.png", true}, // a link that stays inside
        {"documents://inside/../inside/ok.png", false},
        {"documents://../secret.png", false},
        {"documents://inside/../../secret.png", false},
        {"documents://" + sandbox.file("secret.png"), false},
        {"documents://link.png", false},
        {"documents://linkdir/secret.png", false},
        {"documents://inside", false}, // a folder is no picture
        {"bundle://../bundle-secret.png", false},
        {"bundle://" + sandbox.file("bundle-secret.png"), false},
        {"documents://inside/ok.png\0/../../secret.png"s, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(cache_->imageForURL(c.url) != nullptr, c.found);
        // Both calls must agree, or a caller could be told that a picture exists which then never
        // loads.
        EXPECT_EQ(cache_->hasImageForURL(c.url, true), c.found);
        cache_->removeAll(false);
    }
}

// MARK: Shared caches

TEST_F(QKURLCacheTest, SharedAndNamedCaches)
{
    const auto shared = QKURLCache::sharedCache();
    EXPECT_EQ(QKURLCache::sharedCache(), shared);
    EXPECT_EQ(shared->name(), "qkCache");
    EXPECT_EQ(shared->cachePath(), sandbox.file("Library/Caches/qkCache"));
    EXPECT_EQ(shared->invalidationAge(), 86400);
    EXPECT_EQ(shared->maxPixelCount(), 0u);
    EXPECT_TRUE(fs::is_directory(sandbox.file("Library/Caches/qkCache/lcache")));

    const auto image = makeImage(2, 2);
    shared->storeImage(image, "x");
    EXPECT_EQ(QKImage("x"), image);

    QKURLCache::setSharedCache(cache_);
    EXPECT_EQ(QKURLCache::sharedCache(), cache_);
    // Replacing the shared cache brings in the new object's own memory level, so a picture stored
    // in the former one is no longer found through it.
    EXPECT_EQ(QKImage("x"), nullptr);

    const auto named = QKURLCache::cacheWithName("orders");
    // The second request returns the same object, so all users of a name share one memory level
    // and one set of settings.
    EXPECT_EQ(QKURLCache::cacheWithName("orders"), named);
    EXPECT_TRUE(fs::is_directory(sandbox.file("Library/Caches/orders/lcache")));
}

TEST_F(QKURLCacheTest, UnsafeKeysNameNoFile)
{
    // This is the file "../escape" would reach from the cache folder. It exists beforehand, so
    // both a read and an overwrite through that key would be noticed.
    writeBytes(sandbox.file("Library/Caches/escape"), bytes("x"));
    for (const char* key : {"../escape", "", ".", "..", "a/b"}) {
        SCOPED_TRACE(key);
        cache_->storeDataForKey(bytes("bad"), key);
        // With an infinite allowance age cannot be the reason for a miss, so it has to come from
        // the key being refused.
        EXPECT_FALSE(cache_->dataForKey(key, INFINITY, nullptr).has_value());
    }
    std::ifstream in(sandbox.file("Library/Caches/escape"));
    std::string content;
    in >> content;
    // The store above wrote "bad"; finding "x" shows that nothing was written outside the cache
    // folder.
    EXPECT_EQ(content, "x");
}

} // namespace
