// The picture view that records its picture's pixel size, against a real HTTP server:
// only the current address's picture shows, a corrupt download keeps the sizes, and
// reload without a cached picture reports 0 and 0; every download is kept on disk as PNG.
#include "models/KestoTopic/Views/KestoImageView.h"

#include <gtest/gtest.h>

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Common/QKUIFunctions.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/ReplyGate.h"
#include "tests/support/TestImages.h"

using namespace platform;

namespace {

// Counts the outcomes and samples the view's width inside the load callback, which shows whether
// the size had been recorded by then.
class Listener : public QKImageViewDelegate {
public:
    int loads = 0, failures = 0;
    double widthSeen = 0;
    void imageViewDidLoadImage(QKImageView& view, const ImagePtr&) override
    {
        ++loads;
        // The cast is unchecked, so this listener may only be set on a KestoImageView.
        widthSeen = static_cast<KestoImageView&>(view).imageRealWidth();
    }
    void imageViewDidFailLoadWithError(QKImageView&, const HttpResponse*) override { ++failures; }
};

class KestoImageViewTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        // The two pictures share their height and differ in width, so a width of 600 or 200 is
        // enough to tell which one a view has recorded.
        server.handle("/wide.png", [](const LoopbackRequest&) { return png(600, 300); });
        server.handle("/tall.png", [](const LoopbackRequest&) { return png(200, 300); });
        server.handle("/corrupt.png", [](const LoopbackRequest&) {
            LoopbackReply reply;
            // The content type says PNG while the body is plain text, so the load must be judged
            // by its bytes and not by its header.
            reply.body = "not a picture at all";
            reply.contentType = "image/png";
            return reply;
        });
        server.handle("/photo.jpg", [](const LoopbackRequest&) {
            const auto bytes = encodeJPEG(*makeTestImage(320, 240), 0.8);
            LoopbackReply reply;
            if (bytes) reply.body.assign(bytes->begin(), bytes->end());
            reply.contentType = "image/jpeg";
            return reply;
        });
    }
    static LoopbackReply png(int width, int height)
    {
        const Data bytes = makeTestPng(width, height);
        LoopbackReply reply;
        reply.body.assign(bytes.begin(), bytes.end());
        reply.contentType = "image/png";
        return reply;
    }
};

TEST_F(KestoImageViewTest, RecordsTheLoadedSizeBeforeTellingItsDelegate)
{
    auto view = KestoImageView::make(Rect::make(0, 0, 100, 100));
    auto listener = std::make_shared<Listener>();
    view->setDelegate(listener);
    view->setUrlPath(server.url("/wide.png"));
    ASSERT_TRUE(waitFor([&] { return listener->loads > 0; }));
    EXPECT_EQ(view->imageRealWidth(), 600);
    EXPECT_EQ(view->imageRealHeight(), 300);
    // A width of 0 here would mean that the delegate was told before the size was stored.
    EXPECT_EQ(listener->widthSeen, 600);
}

TEST_F(KestoImageViewTest, ACorruptDownloadKeepsTheSizesAndIsReported)
{
    auto view = KestoImageView::make(Rect::make(0, 0, 100, 100));
    auto listener = std::make_shared<Listener>();
    view->setDelegate(listener);
    // A good picture comes first, so that there are sizes to keep; on a fresh view 0 and 0 would
    // prove nothing.
    view->setUrlPath(server.url("/tall.png"));
    ASSERT_TRUE(waitFor([&] { return listener->loads > 0; }));
    view->setUrlPath(server.url("/corrupt.png"));
    ASSERT_TRUE(waitFor([&] { return listener->failures > 0; }));
    EXPECT_EQ(view->imageRealWidth(), 200);
    EXPECT_EQ(view->imageRealHeight(), 300);
}

TEST_F(KestoImageViewTest, ReloadWithoutACachedPictureReportsNoSize)
{
    auto view = KestoImageView::make(Rect::make(0, 0, 100, 100));
    auto listener = std::make_shared<Listener>();
    view->setDelegate(listener);
    view->setUrlPath(server.url("/wide.png"));
    ASSERT_TRUE(waitFor([&] { return listener->loads > 0; }));
    // Emptying the cache, then setting a new address and stopping its load at once, leaves reload
    // with no cached picture. The 600 and 300 recorded before must then give way to zeros.
    QKURLCache::sharedCache()->removeAll(true);
    view->setUrlPath(server.url("/tall.png"));
    view->stopLoading();
    view->reload();
    // Read right after reload without waiting, since a load that finishes later could fill in the
    // sizes again.
    EXPECT_EQ(view->imageRealWidth(), 0);
    EXPECT_EQ(view->imageRealHeight(), 0);
}

TEST_F(KestoImageViewTest, OnlyTheCurrentAddressesPictureShows)
{
    // The gate holds the reply back until release, so the address can change while the first
    // request is still open.
    auto gate = std::make_shared<ReplyGate>();
    server.handle("/slow.png", gate->hold([] { return png(600, 300); }));
    auto view = KestoImageView::make(Rect::make(0, 0, 100, 100));
    auto listener = std::make_shared<Listener>();
    view->setDelegate(listener);
    view->setUrlPath(server.url("/slow.png"));
    // The request must have reached the server before the address changes; otherwise there might
    // be no late reply to test against.
    ASSERT_TRUE(gate->waitForArrivals(1));
    view->setUrlPath(server.url("/tall.png"));
    ASSERT_TRUE(waitFor([&] { return view->imageRealWidth() == 200; }));
    gate->release();
    ASSERT_TRUE(waitFor([&] { return server.requestCount("/slow.png") == 1; }));
    // A later download through another view marks the point past the late answer.
    auto later = KestoImageView::make(Rect::make(0, 0, 10, 10));
    auto laterListener = std::make_shared<Listener>();
    later->setDelegate(laterListener);
    later->setUrlPath(server.url("/wide.png"));
    ASSERT_TRUE(waitFor([&] { return laterListener->loads > 0; }));
    // 600 here would mean that the old address's late reply replaced the current picture's size.
    EXPECT_EQ(view->imageRealWidth(), 200);
    EXPECT_EQ(view->urlPath(), server.url("/tall.png"));
}

TEST_F(KestoImageViewTest, KeepsEveryDownloadOnDiskAsPng)
{
    struct Case {
        const char* path;
        double width, height;
    };
    // The JPEG has to be converted, while the PNG has the right format from the start and must
    // come through unharmed.
    for (const Case c : {Case {"/photo.jpg", 320, 240}, Case {"/wide.png", 600, 300}}) {
        SCOPED_TRACE(c.path);
        auto view = KestoImageView::make(Rect::make(0, 0, 100, 100));
        auto listener = std::make_shared<Listener>();
        view->setDelegate(listener);
        const std::string address = server.url(c.path);
        view->setUrlPath(address);
        ASSERT_TRUE(waitFor([&] { return listener->loads > 0; }));
        auto cache = QKURLCache::sharedCache();
        const std::string file = cache->cachePathForURL(address);
        // A result of 0 means that the path begins with the sandbox directory, so the test does
        // not write to a cache folder outside it.
        EXPECT_EQ(file.rfind(sandbox.path(), 0), 0u) << file;
        std::optional<Data> stored;
        // The rewrite runs on a background queue, so the file may still be a JPEG when the load is
        // reported; the wait reads it again until it is PNG.
        ASSERT_TRUE(waitFor([&] {
            stored = cache->dataForURL(address);
            return stored && imageFormatOfData(*stored) == ImageFormat::PNG;
        }));
        // The file alone gives back the picture downloaded.
        const auto again = DataToImage(*stored);
        ASSERT_TRUE(again);
        // Equal sizes show that the rewrite kept the full picture and not one scaled to the 100 by
        // 100 view.
        EXPECT_EQ(again->width(), c.width);
        EXPECT_EQ(again->height(), c.height);
    }
}

} // namespace
