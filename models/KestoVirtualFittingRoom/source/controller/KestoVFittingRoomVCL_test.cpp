// The camera screen: the outfit's pictures, a photo from the album under the outfit, the
// gestures only while adjusting, the steps back, the finished picture and its sharing.
#include "models/KestoVirtualFittingRoom/source/controller/KestoVFittingRoomVCL.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/QKUI/Common/QKUINavigationController.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Share/KestoShareSelectVCL.h"
#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomDealVo.h"
#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomTopicListVo.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/Quiet.h"
#include "tests/support/TestImages.h"
#include "tests/support/TipText.h"

using namespace platform;

namespace {

class KestoVFittingRoomVCLTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        ::setenv("KESTO_FITTING_SIGN_KEY", "abcdefghijklmn", 1);
        KestoShareSelectVCL::registerClass();
        for (const char* name : {"/all.png", "/faceless.png", "/guide.png"})
            server.handle(name, [](const LoopbackRequest&) {
                LoopbackReply reply;
                const Data png = makeTestPng(40, 60, Color {0, 0, 1, 1});
                reply.body.assign(png.begin(), png.end());
                reply.contentType = "image/png";
                return reply;
            });
        server.handle("/UrlBase/qiniu/uptoken",
            [](const LoopbackRequest&) { return LoopbackReply::json(R"({"token":"t"})"); });
        server.handle("/ObjectStorageUploadHost/", [this](const LoopbackRequest&) { return stored; });
        deal->topicDealId = "2000";
        deal->topicDealBigImageUrl = server.url("/all.png");
        deal->faceBigImageUrl = server.url("/faceless.png");
        deal->faceSmallImageUrl = server.url("/guide.png");
        topic->upload_share_info = "看看我的试穿照";
    }
    void TearDown() override
    {
        ::unsetenv("KESTO_FITTING_SIGN_KEY");
        screen.reset();
        nav.reset();
        LoopbackScreenTest::TearDown();
    }
    void open()
    {
        screen = KestoVFittingRoomVCL::make();
        screen->setParameters(Value::dictionary({{"deal_vo", Value(deal)}, {"topic_vo", Value(topic)}}));
        nav = showNavigation<QKUINavigationController>(screen);
        ASSERT_TRUE(waitForClientQuiet());
        window->layoutIfNeeded();
    }
    void pickFromAlbum(const ImagePtr& photo)
    {
        screen->selectedPhotoBtn()->sendActionsForControlEvents(ControlEventTouchUpInside);
        clock.advance(0.1);
        auto picker = std::dynamic_pointer_cast<ImagePickerController>(screen->presentedViewController());
        ASSERT_TRUE(picker);
        picker->pick(photo);
        clock.advance(0.1);
    }

    LoopbackReply stored = LoopbackReply::json(R"({"hash":"h","share_url":"http://s/1"})");
    std::shared_ptr<KestoVFittingRoomDealVo> deal = std::make_shared<KestoVFittingRoomDealVo>();
    std::shared_ptr<KestoVFittingRoomTopicListVo> topic = std::make_shared<KestoVFittingRoomTopicListVo>();
    std::shared_ptr<KestoVFittingRoomVCL> screen;
    std::shared_ptr<QKUINavigationController> nav;
};

TEST_F(KestoVFittingRoomVCLTest, AnAlbumPhotoIsAdjustedThenComposedAndBackKeepsItsPlace)
{
    open();
    EXPECT_EQ(server.requestCount("/faceless.png"), 1u);
    EXPECT_EQ(server.requestCount("/guide.png"), 1u);
    ASSERT_TRUE(
        waitFor([&] { return screen->bgFaceLessImgView()->image() && screen->faceImgView()->image(); }));
    EXPECT_EQ(screen->snapshotStatus(), 1);
    EXPECT_EQ(screen->titleLabel()->text(), std::optional<std::string>("选择方式"));
    EXPECT_TRUE(screen->doneBtn()->isHidden());

    pickFromAlbum(makeTestImage(30, 30));
    EXPECT_EQ(screen->snapshotStatus(), 3);
    EXPECT_EQ(screen->titleLabel()->text(), std::optional<std::string>("调整图片"));
    EXPECT_FALSE(screen->doneBtn()->isHidden());
    ASSERT_TRUE(screen->photoImgView());
    EXPECT_EQ(screen->view()->gestureRecognizers().size(), 3u);

    // A place, a scale and an angle, then the result.
    screen->photoImgView()->setTransform(AffineTransform::makeScale(3, 3).rotated(1));
    const AffineTransform adjusted = screen->photoImgView()->transform();
    screen->doneBtn()->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_EQ(screen->snapshotStatus(), 4);
    EXPECT_TRUE(screen->resultImg());
    EXPECT_TRUE(screen->view()->gestureRecognizers().empty());
    EXPECT_FALSE(screen->shareBtn()->isHidden());

    screen->goBack(true);
    EXPECT_EQ(screen->snapshotStatus(), 3);
    EXPECT_EQ(screen->photoImgView()->transform(), adjusted);
    EXPECT_EQ(screen->view()->gestureRecognizers().size(), 3u);
    screen->goBack(true);
    EXPECT_EQ(screen->snapshotStatus(), 1);
    EXPECT_FALSE(screen->photoImgView()->superview());
}

TEST_F(KestoVFittingRoomVCLTest, SavingWritesTheAlbumAndSharingNeedsAnAddress)
{
    open();
    pickFromAlbum(makeTestImage(1, 1));
    screen->doneBtn()->sendActionsForControlEvents(ControlEventTouchUpInside);
    screen->saveBtn()->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_EQ(takeTipText(*window), "您已保存成功");
    EXPECT_TRUE(std::filesystem::exists(KestoVFittingRoomVCL::albumFolder() + "/IMG_1.jpg"));

    // Stored without an address: a failure, the picture kept and the button back.
    stored = LoopbackReply::json(R"({"hash":"h"})");
    screen->shareBtn()->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_FALSE(screen->shareBtn()->isUserInteractionEnabled());
    screen->shareBtn()->sendActionsForControlEvents(ControlEventTouchUpInside);
    ASSERT_TRUE(waitFor([&] { return screen->shareBtn()->isUserInteractionEnabled(); }));
    EXPECT_EQ(server.requestCount("/ObjectStorageUploadHost/"), 1u);
    EXPECT_EQ(takeTipText(*window), "当前网络不稳定，请稍后再试");
    EXPECT_EQ(screen->snapshotStatus(), 4);

    stored = LoopbackReply::json(R"({"hash":"h","share_url":"http://s/1"})");
    screen->shareBtn()->sendActionsForControlEvents(ControlEventTouchUpInside);
    ASSERT_TRUE(waitFor([&] { return screen->shareBtn()->isUserInteractionEnabled(); }));
    EXPECT_EQ(screen->childViewControllers().size(), 1u);
}

} // namespace
