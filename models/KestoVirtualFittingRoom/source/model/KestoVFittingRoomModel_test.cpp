// The preload of the camera screen's three pictures: completion once the cache holds all
// three, whichever download is reported, and the 30 s time-out on the virtual clock.
#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomModel.h"

#include <gtest/gtest.h>

#include "framework/Core/QKURLCache.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBackgroundServiceManage.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackServiceTest.h"
#include "tests/support/TestImages.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

class KestoVFittingRoomModelTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        server.handle("/picture.png", [](const LoopbackRequest&) {
            LoopbackReply reply;
            const Data png = makeTestPng(8, 8);
            reply.body.assign(png.begin(), png.end());
            reply.contentType = "image/png";
            return reply;
        });
        model = std::make_shared<KestoVFittingRoomModel>();
        model->finishCallBack = [this] { ++finished; };
        model->failCallBack = [this] { ++failed; };
        urls = {server.url("/a.png"), server.url("/b.png"), server.url("/picture.png")};
        model->imgUrlArray = {urls[0], urls[1], urls[2]};
    }
    void cache(const std::string& url) { QKURLCache::sharedCache()->storeImage(makeTestImage(4, 4), url, true); }
    void report()
    {
        NotificationCenter::defaultCenter().postNotificationName(KestoBackgroundServiceDownImageFinish);
    }

    VirtualClockScope clock;
    std::shared_ptr<KestoVFittingRoomModel> model;
    std::vector<std::string> urls;
    int finished = 0, failed = 0;
};

TEST_F(KestoVFittingRoomModelTest, TwoCachedAndOneDownloadCompleteOnItsReport)
{
    cache(urls[0]);
    cache(urls[1]);
    model->loadImagesData();
    ASSERT_TRUE(waitUntil([&] { return finished == 1; }, kHangGuardSeconds));
    EXPECT_EQ(server.requestCount("/a.png"), 0u);
    EXPECT_EQ(server.requestCount("/picture.png"), 1u);
    EXPECT_FALSE(model->isWaiting());
    // The time-out after completion does nothing, and neither does a later report.
    clock.advance(31);
    report();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(finished, 1);
}

TEST_F(KestoVFittingRoomModelTest, AnotherScreensReportCompletesOnceAllThreeAreCached)
{
    model->imgUrlArray = {urls[0], urls[1], std::string("http://127.0.0.1:1/none.png")};
    for (const auto& url : {urls[0], urls[1], std::string("http://127.0.0.1:1/none.png")})
        cache(url);
    report();
    EXPECT_EQ(finished, 1);
    report();
    EXPECT_EQ(finished, 1);
}

TEST_F(KestoVFittingRoomModelTest, FailingDownloadsTimeOutOnceAndALateReportStillCompletes)
{
    model->loadImagesData();
    ASSERT_TRUE(waitUntil([&] { return server.requestCount("/a.png") + server.requestCount("/b.png") == 2; },
        kHangGuardSeconds));
    clock.advance(29.9);
    EXPECT_EQ(failed, 0);
    clock.advance(0.2);
    EXPECT_EQ(failed, 1);
    clock.advance(60);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(model->isWaiting());
    // A report after the time-out with all three there completes the load.
    cache(urls[0]);
    cache(urls[1]);
    cache(urls[2]);
    report();
    EXPECT_EQ(finished, 1);

    // A second load starts its own time-out; stopping it keeps it from firing.
    model->loadImagesData();
    EXPECT_TRUE(model->countdownTimer());
    model->stopCountdownTimer();
    clock.advance(31);
    EXPECT_EQ(failed, 1);
}

TEST_F(KestoVFittingRoomModelTest, NoAddressesFinishAtOnce)
{
    model->imgUrlArray.clear();
    model->loadImagesData();
    EXPECT_EQ(finished, 1);
}

} // namespace
