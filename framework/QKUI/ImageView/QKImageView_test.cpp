/*
 * Runs picture views, image layers and image buttons through loads against a loopback HTTP server
 * and a bundle directory in the test sandbox. The fixture supplies a view, a recorder of delegate
 * calls and two stock pictures whose widths, 4 and 6, tell which one arrived. A test sets an
 * address, waits through settle for the main run loop to bring the answer, then reads the view,
 * the cache, the recorder or the server's request count. Tests hold the recorder themselves,
 * because the view keeps its delegate weakly. Bundle and cache pictures are checked without
 * waiting, since they must be there when the setter returns.
 */
#include "framework/QKUI/ImageView/QKImageView.h"
#include "framework/QKUI/ImageView/QKImageLayer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Button/QKButton.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/ui/Render.h"
#include "tests/support/Await.h"
#include "tests/support/KestoTest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Quiet.h"
#include "tests/support/TestImages.h"

using namespace platform;

namespace {

// The iterator range keeps the PNG's zero bytes, at which a copy made from a C string would stop.
std::string asText(const Data& data)
{
    return std::string(data.begin(), data.end());
}

// Serves as delegate of both views and buttons. failedWithoutError counts the failures whose
// response pointer was null, so it is a part of failed and not an addition to it. A button's
// success has no override here; the button tests ask isLoaded instead.
struct Recorder : QKImageViewDelegate, QKButtonDelegate {
    int started = 0, loaded = 0, failed = 0, failedWithoutError = 0;
    std::vector<std::string> sent;
    void imageViewDidStartLoad(QKImageView&) override { ++started; }
    void imageViewDidLoadImage(QKImageView&, const ImagePtr&) override { ++loaded; }
    void imageViewDidFailLoadWithError(QKImageView&, const HttpResponse* error) override
    {
        ++failed;
        if (!error) ++failedWithoutError;
    }
    void imageViewWillSendARequest(QKImageView&, HttpRequest& request) override
    {
        // Added before the download starts, so finding the header in the server's copy of the
        // request proves that the hook ran in time.
        request.headers.set("X-Screen", "list");
        sent.push_back(request.url);
    }
    void qkButtonImageDidStartLoad(QKButton&) override { ++started; }
    void qkButtonDidFailLoadWithError(QKButton&, const HttpResponse* error) override
    {
        ++failed;
        if (!error) ++failedWithoutError;
    }
};

class QKImageViewTest : public KestoTest {
protected:
    void SetUp() override
    {
        // The base comes first, because the sandbox path is asked for right after it.
        KestoTest::SetUp();
        bundle_ = sandbox.file("bundle");
        std::filesystem::create_directories(bundle_);
        Bundle::setMainBundlePath(bundle_);
        ASSERT_TRUE(server_.start());
        server_.reply(
            "/red.png", LoopbackReply {200, {}, asText(makeTestPng(4, 4, {1, 0, 0, 1})), "image/png"});
        server_.reply(
            "/blue.png", LoopbackReply {200, {}, asText(makeTestPng(6, 3, {0, 0, 1, 1})), "image/png"});
        server_.reply("/page.html", LoopbackReply::text("<html>not found</html>", 404));
        view_ = QKImageView::make(Rect::make(0, 0, 20, 20));
        view_->setDelegate(recorder_);
    }
    void TearDown() override
    {
        // The view goes first, then the queued main-thread work runs while the recorder and the
        // server still exist, so a late answer meets a dead owner here and not in the next test.
        // The bundle path is set on the class, not on an object, and has to be put back for the
        // same reason.
        view_.reset();
        RunLoop::main().runPending();
        Bundle::setMainBundlePath(std::nullopt);
        KestoTest::TearDown();
    }
    // Waits for the condition, then runs what is still queued on the main loop, so that calls
    // posted behind the awaited change are counted before the test reads them. The result is the
    // wait's own.
    bool settle(const std::function<bool()>& done)
    {
        bool ok = waitUntil(done);
        RunLoop::main().runPending();
        return ok;
    }

    LoopbackServer server_;
    std::string bundle_;
    std::shared_ptr<Recorder> recorder_ = std::make_shared<Recorder>();
    std::shared_ptr<QKImageView> view_;
};

TEST_F(QKImageViewTest, DownloadsDecodesStoresAndFadesThePictureIn)
{
    auto fallback = makeTestImage(2, 2, 1, {0, 1, 0, 1});
    view_->setDefaultImage(fallback);
    // A default picture alone does not count as loaded: isLoaded wants a picture that differs from
    // the default one.
    EXPECT_FALSE(view_->isLoaded());
    view_->setUrlPath(server_.url("/red.png"), std::string("exposure-1"));
    EXPECT_TRUE(view_->isLoading());
    EXPECT_EQ(recorder_->started, 1);
    ASSERT_TRUE(settle([&] { return view_->isLoaded(); }));
    EXPECT_FALSE(view_->isLoading());
    EXPECT_EQ(view_->image()->width(), 4);
    EXPECT_EQ(view_->layer2()->contents(), view_->image());
    // The key is spelled out instead of taken from fadeInKey, so a change to that constant shows
    // up here.
    EXPECT_TRUE(view_->layer2()->animationForKey("BigFire"));
    // The delegate hears of it from the view and from the download.
    EXPECT_EQ(recorder_->loaded, 2);
    auto request = server_.lastRequest();
    EXPECT_EQ(request->header("Referer").value_or(""), "exposure-1");
    EXPECT_EQ(request->header("X-Screen").value_or(""), "list");
    // Stored in memory and as PNG on disk.
    auto cache = QKURLCache::sharedCache();
    EXPECT_TRUE(cache->hasImageForURL(server_.url("/red.png"), false));
    // The PNG body is kept on disk as it came and reads back as the picture.
    EXPECT_EQ(cache->dataForURL(server_.url("/red.png")), makeTestPng(4, 4, {1, 0, 0, 1}));
    // The disk copy must outlast this call: the lookups below have to find the picture again, 4
    // wide, without a second request.
    cache->removeAll(false);
    ASSERT_TRUE(cache->imageForURL(server_.url("/red.png")));
    EXPECT_EQ(cache->imageForURL(server_.url("/red.png"))->width(), 4);

    // The same address again starts nothing; another view finds it in the cache at once.
    view_->setUrlPath(server_.url("/red.png"));
    EXPECT_FALSE(view_->isLoading());
    auto other = QKImageView::make(Rect::make(0, 0, 20, 20));
    other->setUrlPath(server_.url("/red.png"));
    EXPECT_TRUE(other->isLoaded());
    // No fade here, since the animation belongs to downloaded pictures and this one came from the
    // cache.
    EXPECT_FALSE(other->layer2()->animationForKey("BigFire"));
    // Two views and three address settings together cost one request.
    EXPECT_EQ(server_.requestCount("/red.png"), 1u);

    view_->unsetImage();
    EXPECT_FALSE(view_->image());
    // The address must go with the picture; if it stayed, setting it again would count as no
    // change and load nothing.
    EXPECT_FALSE(view_->urlPath());
    EXPECT_FALSE(view_->referrer());
    EXPECT_FALSE(view_->layer2()->contents());
    EXPECT_EQ(view_->layer()->contents(), fallback); // the default picture shows through
}

TEST_F(QKImageViewTest, BadAddressesAndBodiesLeaveTheDefaultPicture)
{
    auto fallback = makeTestImage(2, 2, 1, {0, 1, 0, 1});
    struct Case {
        std::string name;
        std::string url;
        bool requested;
    };
    // The last field is what isLoading must say right after the address is set. An empty address
    // and a missing bundle file end without a download, while the malformed address still gets a
    // request and fails later like the others.
    std::vector<Case> cases = {
        {"empty", "", false},
        {"missing bundle file", "bundle://nothing@2x.png", false},
        {"malformed", "ht!tp://::", true},
        {"404 page", server_.url("/page.html"), true},
        {"unknown path", server_.url("/none.jpg"), true},
        {"refused", "http://127.0.0.1:1/x.png", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own view and recorder, so a count left by one cannot satisfy the wait
        // of the next.
        auto view = QKImageView::make(Rect::make(0, 0, 20, 20));
        auto recorder = std::make_shared<Recorder>();
        view->setDelegate(recorder);
        view->setDefaultImage(fallback);
        view->setUrlPath(c.url);
        EXPECT_EQ(view->isLoading(), c.requested);
        if (c.requested) {
            ASSERT_TRUE(settle([&] { return recorder->failed > 0; }));
        }
        EXPECT_FALSE(view->isLoading());
        EXPECT_FALSE(view->isLoaded());
        EXPECT_EQ(recorder->loaded, 0);
        EXPECT_EQ(view->layer()->contents(), fallback);
        auto picture = renderView(*view, 1);
        // The 2 by 2 green picture fills the 20 by 20 view, so the centre pixel is pure green, 1.0
        // becoming 255.
        EXPECT_EQ(picture->pixel(10, 10), (Image::Pixel {0, 255, 0, 255}));
    }
    // An error page is no picture: the delegate hears of a failure without an error.
    auto recorder = std::make_shared<Recorder>();
    auto view = QKImageView::make(Rect::make(0, 0, 20, 20));
    view->setDelegate(recorder);
    view->setUrlPath(server_.url("/page.html"));
    ASSERT_TRUE(settle([&] { return recorder->failed > 0; }));
    EXPECT_EQ(recorder->failedWithoutError, 1);
}

TEST_F(QKImageViewTest, TimedOutDownloadFailsWithItsError)
{
    // The reply is held back for 3 s, ten times the 0.3 s limit set in the hook below, so the
    // client gives up first.
    server_.reply("/slow.png", LoopbackReply {200, {}, asText(makeTestPng(4, 4)), "image/png", 3.0});
    // This hook replaces the recorder's own, so the request carries no X-Screen header and leaves
    // no entry in sent; the counters work as before.
    struct Timeout : Recorder {
        void imageViewWillSendARequest(QKImageView&, HttpRequest& request) override
        {
            request.timeoutSeconds = 0.3;
        }
    };
    auto recorder = std::make_shared<Timeout>();
    view_->setDelegate(recorder);
    view_->setUrlPath(server_.url("/slow.png"));
    ASSERT_TRUE(settle([&] { return recorder->failed > 0; }));
    // Zero means that the failure came with a response object, as a transport failure does, unlike
    // the null of an error page.
    EXPECT_EQ(recorder->failedWithoutError, 0);
    EXPECT_FALSE(view_->image());
}

TEST_F(QKImageViewTest, AReusedViewNeverShowsTheOldAddressesPicture)
{
    // The old address answers after the new one.
    server_.reply(
        "/old.png", LoopbackReply {200, {}, asText(makeTestPng(4, 4, {1, 0, 0, 1})), "image/png", 0.5});
    view_->setUrlPath(server_.url("/old.png"));
    // The old request must have reached the server before the view moves on; stopped any earlier,
    // it might leave no late answer to test.
    ASSERT_TRUE(waitUntil([&] { return server_.requestCount("/old.png") > 0; }));
    view_->unsetImage();
    view_->setUrlPath(server_.url("/blue.png"));
    ASSERT_TRUE(settle([&] { return view_->isLoaded(); }));
    EXPECT_EQ(view_->image()->width(), 6);
    // Every reply the client still owes has come and gone.
    ASSERT_TRUE(waitForClientQuiet());
    // Read again after the delayed reply has had its chance: had the old picture got through, the
    // width would now be 4.
    EXPECT_EQ(view_->image()->width(), 6);
    EXPECT_EQ(*view_->urlPath(), server_.url("/blue.png"));
}

TEST_F(QKImageViewTest, BundlePicturesAndSizing)
{
    ASSERT_TRUE(writeTestPng(bundle_ + "/star@2x.png", 8, 4));
    view_->setUrlPath(std::string("bundle://star@2x.png"));
    ASSERT_TRUE(view_->isLoaded());
    EXPECT_EQ(server_.requestCount(), 0u);
    // The @2x name halves the size: 8 by 4 pixels make 4 by 2 points.
    EXPECT_EQ(view_->image()->size(), (Size {4, 2}));

    view_->unsetImage();
    view_->setAutoresizesToImage(true);
    view_->setUrlPath(std::string("bundle://star@2x.png"));
    EXPECT_EQ(view_->frame().size, (Size {4, 2}));
    view_->setDefaultImage(makeTestImage(3, 5));
    // With autoresizing on, a new default picture sizes the frame too, even while a loaded picture
    // is set.
    EXPECT_EQ(view_->frame().size, (Size {3, 5}));

    struct Case {
        Size before, after;
    };
    auto picture = makeTestImage(40, 20);
    // A side of zero is worked out from the picture's 2 to 1 shape: width 30 gives 30 * 20 / 40 =
    // 15, height 7 gives 7 * 40 / 20 = 14. With both sides zero the picture's own size is taken,
    // and with both set the frame stays, even if the shape differs.
    for (const Case& c :
        std::vector<Case> {{{0, 0}, {40, 20}}, {{30, 0}, {30, 15}}, {{0, 7}, {14, 7}}, {{9, 9}, {9, 9}}}) {
        auto v = QKImageView::make(Rect {{1, 1}, c.before});
        v->resetFrameWithImage(picture);
        EXPECT_EQ(v->frame().size, c.after);
    }
}

TEST_F(QKImageViewTest, ItsOwnImageLayerShowsTheDefaultPictureInTheContentMode)
{
    auto layer = std::dynamic_pointer_cast<QKImageLayer>(view_->layer());
    ASSERT_TRUE(layer) << "the view's backing layer is an image layer";
    auto picture = makeTestImage(6, 3);
    view_->setContentMode(platform::ContentMode::ScaleAspectFit);
    view_->setDefaultImage(picture);
    EXPECT_EQ(layer->override.lock(), view_);
    EXPECT_EQ(layer->contents(), picture);
    EXPECT_EQ(layer->contentsGravity(), platform::ContentMode::ScaleAspectFit);
    // Subclasses and buttons' picture views have one too; a bare image layer keeps its contents.
    auto other = makeShared<QKImageLayer>();
    other->setContents(picture);
    other->display();
    EXPECT_EQ(other->contents(), picture);
}

TEST_F(QKImageViewTest, ButtonSetsEveryStateWaitingForTheAddress)
{
    ASSERT_TRUE(writeTestPng(bundle_ + "/tab.png", 5, 5));
    auto button = QKButton::make(Rect::make(0, 0, 40, 40));
    // Shares the recorder's ownership while pointing at its button half, so the weak delegate
    // lives as long as the recorder.
    button->setDelegate(std::shared_ptr<QKButtonDelegate>(recorder_, recorder_.get()));
    button->setImage2("bundle://tab.png", ControlStateNormal);
    EXPECT_TRUE(button->imageForState(ControlStateNormal));
    EXPECT_EQ(server_.requestCount(), 0u);

    button->setImage2(server_.url("/red.png"), ControlStateHighlighted);
    button->setImage2(server_.url("/red.png"), ControlStateSelected);
    ASSERT_TRUE(settle([&] { return button->isLoaded(); }));
    // Both states waited for one address, so one answer has to fill them both.
    EXPECT_EQ(server_.requestCount("/red.png"), 1u);
    EXPECT_EQ(button->imageForState(ControlStateHighlighted)->width(), 4);
    EXPECT_EQ(button->imageForState(ControlStateSelected)->width(), 4);

    // Two different addresses, neither known: only the second is loaded.
    auto other = QKButton::make();
    other->setDelegate(std::shared_ptr<QKButtonDelegate>(recorder_, recorder_.get()));
    // Held back for 0.3 s, so this load is still unanswered when the next address takes its place.
    server_.reply("/a.png", LoopbackReply {200, {}, asText(makeTestPng(2, 2)), "image/png", 0.3});
    other->setImage2(server_.url("/a.png"), ControlStateNormal);
    other->setImage2(server_.url("/blue.png"), ControlStateHighlighted);
    ASSERT_TRUE(settle([&] { return other->isLoaded(); }));
    ASSERT_TRUE(waitForClientQuiet());
    // Normal may hold no picture at all, so the width is read only if there is one; 2 would be the
    // dropped picture's width.
    EXPECT_FALSE(
        other->imageForState(ControlStateNormal) && other->imageForState(ControlStateNormal)->width() == 2);
    EXPECT_EQ(other->imageForState(ControlStateHighlighted)->width(), 6);

    // An empty address drops the picture; an error page changes no state.
    other->setUrlPath(std::string());
    EXPECT_FALSE(other->isLoaded());
    other->setImage2(server_.url("/page.html"), ControlStateSelected);
    ASSERT_TRUE(settle([&] { return recorder_->failedWithoutError > 0; }));
    // Compares the two states instead of testing for null, because Selected may answer with
    // Normal's picture when it has none of its own.
    EXPECT_EQ(other->imageForState(ControlStateSelected), other->imageForState(ControlStateNormal));
}

TEST_F(QKImageViewTest, ButtonKeepsALoadAlreadyOnItsWayForAnotherState)
{
    server_.reply("/slow.png", LoopbackReply {200, {}, asText(makeTestPng(3, 3)), "image/png", 0.3});
    auto button = QKButton::make(Rect::make(0, 0, 40, 40));
    button->setDelegate(std::shared_ptr<QKButtonDelegate>(recorder_, recorder_.get()));
    button->setImage2(server_.url("/slow.png"), ControlStateHighlighted);
    // Makes sure that the load is under way at the server, not just asked for, when the second
    // state joins it.
    ASSERT_TRUE(waitUntil([&] { return server_.requestCount("/slow.png") == 1; }));

    button->setImage2(server_.url("/slow.png"), ControlStateSelected);
    ASSERT_TRUE(settle([&] { return button->isLoaded(); }));
    // A count of 2 would mean that the second state had stopped the running load and begun it
    // anew.
    EXPECT_EQ(server_.requestCount("/slow.png"), 1u);
    EXPECT_EQ(button->imageForState(ControlStateHighlighted)->width(), 3);
    EXPECT_EQ(button->imageForState(ControlStateSelected)->width(), 3);
}

} // namespace
