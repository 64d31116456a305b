/*
 * Checks the picture cache and the file, camera-roll and web lookups beneath it against real files
 * in a sandbox and a loopback server. The fixture points the main bundle at a sandbox folder, and
 * the tests write small PNG files there or in the documents folder. Each file gets its own width
 * where it matters which one was loaded, so the width of the answer names its source.
 */
#include "framework/Core/ImageCache.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"
#include "tests/support/Await.h"
#include "tests/support/KestoTest.h"
#include "tests/support/LoopbackServer.h"

namespace fs = std::filesystem;

namespace {

// Makes the parent folders first, so tests can name nested paths freely. The temporary stream
// closes at the end of its statement, so the file is complete on return.
void writePNG(const std::string& path, int width)
{
    fs::create_directories(fs::path(path).parent_path());
    const auto png = platform::encodePNG(*platform::imageWithColor({0, 1, 0, 1}, width, 1));
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png->data()), png->size());
}

class ImageCacheTest : public KestoTest {
protected:
    void SetUp() override
    {
        KestoTest::SetUp();
        bundle_ = sandbox.file("bundle");
        fs::create_directories(bundle_);
        platform::Bundle::setMainBundlePath(bundle_);
        documents_ = documentsFolder();
    }
    std::string bundle_;
    std::string documents_;
};

TEST_F(ImageCacheTest, Folders)
{
    EXPECT_EQ(documentsFolder(), sandbox.file("Documents"));
    EXPECT_EQ(bundleFolder(), bundle_);
    // Compared as plain text: the ".." parts stay in the path and are resolved only when the file
    // system uses it.
    EXPECT_EQ(DCIMFolder(), sandbox.path() + "/../../Media/DCIM");
}

TEST_F(ImageCacheTest, BundleWinsOverDocumentsAndNamesMatchInAnySubfolder)
{
    // The same name lies in both places, 3 pixels wide in the bundle and 5 in documents, so a
    // width of 3 shows that the bundle is searched first.
    writePNG(bundle_ + "/deep/er/login@2x.png", 3);
    writePNG(documents_ + "/login@2x.png", 5);
    writePNG(documents_ + "/only/here.png", 7);

    const auto login = ImageCache::sharedInstance().getImageByName("login@2x.png");
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->width(), 3);
    EXPECT_EQ(login->scale(), 2);
    // The bundle holds no such name, so the search goes on to the documents folder and finds it
    // one level down.
    EXPECT_EQ(ImageCache::sharedInstance().getImageByName("here.png")->width(), 7);
    EXPECT_EQ(ImageHelper::pathForItemNamed("login@2x.png", bundle_), bundle_ + "/deep/er/login@2x.png");
    EXPECT_FALSE(ImageHelper::pathForItemNamed("LOGIN@2x.png", bundle_).has_value()); // exact case
    EXPECT_FALSE(
        ImageHelper::pathForItemNamed("er/login@2x.png", bundle_).has_value()); // last component only
}

// The counts hold only if the shared cache is empty when the test starts.
TEST_F(ImageCacheTest, LoadsOnceAndHoldsNothingForMissingNames)
{
    auto& cache = ImageCache::sharedInstance();
    EXPECT_EQ(cache.getImageByName("late.png"), nullptr);
    EXPECT_EQ(cache.count(), 0u);
    writePNG(bundle_ + "/late.png", 2); // found on the next request
    const auto first = cache.getImageByName("late.png");
    ASSERT_NE(first, nullptr);
    // With the file gone, only the held picture can answer the next request; once the entry is
    // removed as well, the same request gives nullptr.
    fs::remove(bundle_ + "/late.png");
    EXPECT_EQ(cache.getImageByName("late.png"), first); // not looked for again

    cache.removeImageFromCache("late.png");
    EXPECT_EQ(cache.getImageByName("late.png"), nullptr);

    writePNG(bundle_ + "/a.png", 1);
    cache.addImageToCache("a.png");
    cache.addImageToCache("a.png");
    cache.addImageToCache("");
    // Adding a name twice keeps one entry, and the empty name adds none.
    EXPECT_EQ(cache.count(), 1u);
    cache.respondToMemoryWarning();
    EXPECT_EQ(cache.count(), 0u);
}

TEST_F(ImageCacheTest, CameraRollListsOnlyUpperCaseJPG)
{
    // The camera roll lies two levels above the home folder.
    platform::Sandbox::setRoot(sandbox.file("var/mobile-home"));
    // The home folder is var/mobile-home inside the sandbox, so going up two levels and into
    // Media/DCIM ends here.
    const std::string dcim = sandbox.file("Media/DCIM");
    EXPECT_TRUE(ImageHelper::DCIMImages().empty()); // no folder
    fs::create_directories(dcim + "/100APPLE");
    for (const char* name :
        {"100APPLE/IMG_0001.JPG", "100APPLE/IMG_0002.jpg", "100APPLE/IMG_0003.PNG", "IMG_0004.JPG"})
        std::ofstream(dcim + "/" + name) << "x";
    writePNG(dcim + "/100APPLE/shot.png", 4);

    // Entries come in name order with a folder's contents right after it, so 100APPLE precedes
    // IMG_0004.JPG. The lower-case "jpg" and the PNG are left out.
    EXPECT_EQ(
        ImageHelper::DCIMImages(), (std::vector<std::string> {"100APPLE/IMG_0001.JPG", "IMG_0004.JPG"}));
    // Lookup by name has no suffix rule, so a PNG that the listing skips is still found.
    const auto shot = ImageHelper::DCIMImageNamed("shot.png");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->width(), 4);
    EXPECT_EQ(ImageHelper::DCIMImageNamed("IMG_0001.JPG"), nullptr); // not a picture
    platform::Sandbox::setRoot(sandbox.path());
}

TEST_F(ImageCacheTest, ImageFromFileAddresses)
{
    writePNG(sandbox.file("a b.png"), 6);
    EXPECT_EQ(ImageHelper::imageFromURLString("file://" + sandbox.file("a%20b.png"))->width(), 6);
    EXPECT_EQ(ImageHelper::imageFromURLString(sandbox.file("a b.png"))->width(), 6);
    EXPECT_EQ(ImageHelper::imageFromURLString("file://" + sandbox.file("missing.png")), nullptr);
    EXPECT_EQ(ImageHelper::imageFromURLString("relative.png"), nullptr);
}

TEST_F(ImageCacheTest, ImageFromWebAddressesOnlyOffTheMainThread)
{
    LoopbackServer server;
    ASSERT_TRUE(server.start());
    const auto png = platform::encodePNG(*platform::imageWithColor({0, 1, 0, 1}, 5, 1));
    LoopbackReply picture;
    picture.body.assign(reinterpret_cast<const char*>(png->data()), png->size());
    server.reply("/p.png", picture);
    server.reply("/gone.png", LoopbackReply::text("no", 404));

    EXPECT_EQ(ImageHelper::imageFromURLString(server.url("/p.png")), nullptr); // the main thread
    // The refusal comes before anything is sent, so the server has seen no request.
    EXPECT_TRUE(server.requests().empty());

    std::shared_ptr<platform::Image> fetched, missing;
    std::atomic<bool> done = false;
    std::thread worker([&] {
        fetched = ImageHelper::imageFromURLString(server.url("/p.png"));
        missing = ImageHelper::imageFromURLString(server.url("/gone.png"));
        done = true;
    });
    // The wait must come before the join: the answers arrive through the main run loop, and
    // joining at once would block this thread until the worker's fetches gave up.
    EXPECT_TRUE(waitUntil([&] { return done.load(); }));
    worker.join();
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetched->width(), 5);
    EXPECT_EQ(missing, nullptr);
}

} // namespace
