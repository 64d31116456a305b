// The camera screen: the entry zoom with touches held, the camera and album permissions,
// the mirrored selfie, the composition and its effects, the steps back, the failure
// alert, saving to the album and sharing.
#include "models/KestoVirtualFittingRoom/source/controller/KestoVFittingRoomVCL.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Share/KestoShareButton.h"
#include "models/KestoCore/KestoCore/Share/KestoShareSelectCell.h"
#include "models/KestoCore/KestoCore/Share/KestoShareSelectVCL.h"
#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomDealVo.h"
#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomModel.h"
#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomTopicListVo.h"
#include "models/KestoVirtualFittingRoom/source/view/KestoVFittingRoomEmitterView.h"
#include "models/KestoVirtualFittingRoom/source/view/KestoVFittingRoomTipView.h"
#include "platform/device/Camera.h"
#include "platform/device/PhotoLibrary.h"
#include "platform/device/Screen.h"
#include "platform/device/SystemSound.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/graphics/ImageOps.h"
#include "platform/sdk/ChatApp.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/support/LoopbackScreenTest.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Render.h"
#include "platform/ui/TimingFunction.h"
#include "platform/ui/Window.h"
#include "tests/support/Quiet.h"
#include "tests/support/ReplyGate.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/TestImages.h"
#include "tests/support/TipText.h"
#include "tests/support/AlertCardTouch.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

// The time the entry takes: the pictures' settle, the zoom and its closing block.
constexpr double kEntry = 0.3 + 0.3 + 1.2 + 0.24 + 0.1;

// A picture with a red marker in its upright top-left corner.
ImagePtr markedPhoto(int width, int height)
{
    auto photo = Image::make(width, height);
    photo->fill({200, 200, 200, 255});
    for (int y = 0; y < height / 5; ++y)
        for (int x = 0; x < width / 5; ++x)
            photo->setPixel(x, y, {255, 0, 0, 255});
    return photo;
}

// The help picture as drawn through its mask: wherever the picture is opaque, the alpha
// drawn is the mask's at that column of the overlay (opaque up to the first location, 0.6
// at the second, clear from the third).
void expectRevealedTo(ImageView& help, double overlayWidth, const std::vector<double>& at)
{
    const auto picture = help.image();
    ASSERT_TRUE(picture);
    const auto drawn = renderView(help, picture->scale());
    ASSERT_TRUE(drawn);
    ASSERT_EQ(drawn->width(), picture->width());
    int shown = 0, hidden = 0, wrong = 0;
    for (int y = 0; y < picture->height(); y += 2)
        for (int x = 0; x < picture->width(); ++x) {
            if (picture->pixel(x, y).a != 255) continue;
            const double u = (x + 0.5) / picture->scale() / overlayWidth;
            const double m = u <= at[0] ? 1
                : u <= at[1]            ? 1 - 0.4 * (u - at[0]) / (at[1] - at[0])
                : u <= at[2]            ? 0.6 * (1 - (u - at[1]) / (at[2] - at[1]))
                                        : 0;
            if (std::abs(drawn->pixel(x, y).a - 255 * m) > 12) ++wrong;
            ++(m > 0.5 ? shown : hidden);
        }
    EXPECT_EQ(wrong, 0) << "of " << shown + hidden << " opaque pixels";
    if (at[2] < 1) {
        EXPECT_GT(hidden, 0);
    }
    if (at[0] > 0.5) {
        EXPECT_GT(shown, 0);
    }
}

class KestoVFittingRoomVCLTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        ::setenv("KESTO_FITTING_SIGN_KEY", "abcdefghijklmn", 1);
        KestoShareSelectVCL::registerClass();
        PhotoLibrary::reset();
        Camera::reset();
        SystemSound::clearPlays();
        ImagePickerController::settings().cameraAvailable = true;
        // The outfit blue; the face-less one green with a clear hole at the top; the guide
        // clear but for a dot.
        auto outfit = Image::make(64, 96);
        outfit->fill({0, 0, 255, 255});
        auto faceless = Image::make(64, 96);
        faceless->fill({0, 160, 0, 255});
        for (int y = 10; y < 30; ++y)
            for (int x = 22; x < 42; ++x)
                faceless->setPixel(x, y, {0, 0, 0, 0});
        auto guide = Image::make(64, 96);
        guide->setPixel(32, 20, {250, 93, 129, 255});
        for (const auto& [name, picture] :
            {std::pair {"/all.png", outfit}, std::pair {"/faceless.png", faceless}, std::pair {"/guide.png", guide}})
            server.handle(name, [png = *encodePNG(*picture)](const LoopbackRequest&) {
                LoopbackReply reply;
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
        PhotoLibrary::reset();
        Camera::reset();
        ImagePickerController::settings() = {};
        screen.reset();
        nav.reset();
        LoopbackScreenTest::TearDown();
    }
    // Opens the screen and waits for its pictures; entered: until state 1.
    void open(bool entered = true)
    {
        screen = KestoVFittingRoomVCL::make();
        screen->setParameters(Value::dictionary({{"deal_vo", Value(deal)}, {"topic_vo", Value(topic)}}));
        nav = showNavigation<QKUINavigationController>(screen);
        ASSERT_TRUE(waitFor([&] { return screen->bgAllImgView() != nullptr || !screen->fittingModel()->isWaiting(); }));
        clock.advance(0.3);
        window->layoutIfNeeded();
        if (entered) {
            clock.advance(kEntry);
            ASSERT_EQ(screen->snapshotStatus(), 1);
        }
    }
    // The screen as the user sees it now, kept for looking at.
    ImagePtr shot(const std::string& name)
    {
        window->layoutIfNeeded();
        auto picture = renderWindow(*window, 1);
        keepRender("fitting-room-" + name + ".png", picture);
        return picture;
    }
    // A finger on the button where it is drawn.
    void tap(const std::shared_ptr<Button>& button) { EXPECT_TRUE(touch::tap(button)); }
    // A finger where the button is drawn while the screen may take no touches (an
    // animation runs): nothing checks that it reaches the button.
    void tapWhileBusy(const std::shared_ptr<Button>& button)
    {
        window->layoutIfNeeded();
        const Rect b = button->bounds();
        window->sendTap(button->convertPointToView({b.size.width / 2, b.size.height / 2}, nullptr));
    }
    // The back arrow the top bar lends to the dark title view.
    std::shared_ptr<Button> backArrow() const
    {
        for (const auto& view : screen->qkNavigatorView()->subviews())
            if (auto button = std::dynamic_pointer_cast<Button>(view)) return button;
        return nullptr;
    }
    void back() { tap(backArrow()); }
    std::shared_ptr<ImagePickerController> shownPicker()
    {
        return std::dynamic_pointer_cast<ImagePickerController>(screen->presentedViewController());
    }
    void pickFromAlbum(const ImagePtr& photo)
    {
        PhotoLibrary::setAuthorizationStatus(PhotoLibraryAuthorizationStatus::Authorized);
        tap(screen->selectedPhotoBtn());
        clock.advance(0.1);
        auto picker = shownPicker();
        ASSERT_TRUE(picker);
        picker->pick(photo);
        clock.advance(0.1);
        ASSERT_EQ(screen->snapshotStatus(), 3);
    }
    void compose()
    {
        // The first photo's help lies over everything until its close button is pressed.
        if (auto help = screen->helpPage()) {
            clock.advance(0.2);
            EXPECT_TRUE(touch::tap(help->closeButton()));
        }
        tap(screen->doneBtn());
        clock.advance(1.3);
        ASSERT_EQ(screen->snapshotStatus(), 4);
        ASSERT_FALSE(screen->inAnimation());
    }

    LoopbackReply stored = LoopbackReply::json(R"({"hash":"h","share_url":"http://s/1"})");
    std::shared_ptr<KestoVFittingRoomDealVo> deal = std::make_shared<KestoVFittingRoomDealVo>();
    std::shared_ptr<KestoVFittingRoomTopicListVo> topic = std::make_shared<KestoVFittingRoomTopicListVo>();
    std::shared_ptr<KestoVFittingRoomVCL> screen;
    std::shared_ptr<QKUINavigationController> nav;
};

TEST_F(KestoVFittingRoomVCLTest, TheEntryZoomsOnceAndIgnoresTapsWhileItRuns)
{
    std::shared_ptr<KestoVFittingRoomImageAddresses> posted;
    int posts = 0;
    auto token = NotificationCenter::defaultCenter().addObserver(nullptr,
        KestoVFittingRoomVCL::didImageCacheNotification, nullptr, [&](const Notification& n) {
            ++posts;
            posted = std::dynamic_pointer_cast<KestoVFittingRoomImageAddresses>(n.object);
            EXPECT_TRUE(n.userInfo.isNilOrNull());
        });
    open(false);
    NotificationCenter::defaultCenter().removeObserver(token);
    // The three addresses, in the model's order, as the notification's object.
    EXPECT_EQ(posts, 1);
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->addresses,
        (std::vector<std::string> {server.url("/all.png"), server.url("/faceless.png"), server.url("/guide.png")}));
    EXPECT_EQ(screen->snapshotStatus(), 0);
    const Rect unzoomed = screen->rectBgDefault();
    EXPECT_EQ(unzoomed.size.width, 375);
    EXPECT_DOUBLE_EQ(unzoomed.size.height, 375.0 * 96 / 64);

    // During the zoom: back, close and the source buttons do nothing.
    clock.advance(0.35);
    ASSERT_TRUE(screen->inAnimation());
    EXPECT_FALSE(screen->view()->isUserInteractionEnabled());
    tapWhileBusy(backArrow());
    tapWhileBusy(screen->closeBtn());
    tapWhileBusy(screen->snapshotBtn());
    EXPECT_EQ(screen->snapshotStatus(), 0);
    EXPECT_FALSE(screen->presentedViewController());
    EXPECT_EQ(nav->topViewController(), screen);
    clock.advance(0.6);
    shot("zooming");

    clock.advance(kEntry);
    EXPECT_EQ(screen->snapshotStatus(), 1);
    EXPECT_FALSE(screen->inAnimation());
    EXPECT_TRUE(screen->view()->isUserInteractionEnabled());
    EXPECT_EQ(screen->titleLabel()->text(), std::optional<std::string>("选择方式"));
    // The zoom: 1.8 times, top edge fixed, centre kept; the whole picture gone.
    EXPECT_EQ(screen->rectAllBig(), KestoVFittingRoomVCL::zoomedFrame(unzoomed));
    EXPECT_NEAR(screen->rectAllBig().origin.x, -0.4 * 375, 1e-9);
    EXPECT_EQ(screen->bgFaceLessImgView()->frame(), screen->rectAllBig());
    EXPECT_FALSE(screen->bgAllImgView()->superview());
    EXPECT_FALSE(screen->thumbnail()->isHidden());
    // The title view and the tip strip in their colours.
    const auto picture = shot("state1");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixel(187, 3), (Image::Pixel {0x1A, 0x1A, 0x1A, 255}));
    const double strip = screen->bottomView()->frame().origin.y + 5;
    EXPECT_EQ(picture->pixel(5, static_cast<int>(strip)), (Image::Pixel {0xFA, 0x5D, 0x81, 255}));
    // Two source buttons with three equal gaps, captions on a tall screen.
    const double w = screen->snapshotBtn()->frame().size.width;
    EXPECT_DOUBLE_EQ(KestoVFittingRoomVCL::buttonGap(), (375 - 2 * w) / 3);
    EXPECT_DOUBLE_EQ(screen->snapshotBtn()->frame().origin.x, KestoVFittingRoomVCL::buttonGap());
    EXPECT_FALSE(screen->snapTipLabel()->isHidden());
    EXPECT_FALSE(screen->photoTipLabel()->isHidden());
    // Each caption just under its button, at the button's x, on a clear background.
    const std::pair<std::shared_ptr<Label>, std::shared_ptr<Button>> captions[] = {
        {screen->snapTipLabel(), screen->snapshotBtn()}, {screen->photoTipLabel(), screen->selectedPhotoBtn()}};
    for (const auto& [label, button] : captions) {
        SCOPED_TRACE(label->text().value_or(""));
        EXPECT_DOUBLE_EQ(label->frame().origin.x, button->frame().origin.x);
        EXPECT_GE(label->frame().origin.y, button->frame().maxY());
        EXPECT_LE(label->frame().origin.y, button->frame().maxY() + 10);
        EXPECT_GT(label->frame().size.height, 0);
        EXPECT_EQ(label->backgroundColor(), std::optional<Color>(Color::clear()));
    }
    EXPECT_EQ(screen->snapTipLabel()->text(), std::optional<std::string>("拍照"));
    EXPECT_EQ(screen->photoTipLabel()->text(), std::optional<std::string>("相册"));
}

TEST_F(KestoVFittingRoomVCLTest, TheAlbumAsksThePhotoLibraryNotTheCamera)
{
    open();
    // Camera refused, photos allowed: the album opens.
    Camera::setAuthorizationStatusForVideo(CameraAuthorizationStatus::Denied);
    PhotoLibrary::setAuthorizationStatus(PhotoLibraryAuthorizationStatus::Authorized);
    tap(screen->selectedPhotoBtn());
    clock.advance(0.1);
    ASSERT_TRUE(shownPicker());
    EXPECT_EQ(shownPicker()->sourceType(), ImagePickerController::SourceType::PhotoLibrary);
    shownPicker()->cancel();
    clock.advance(0.1);
    EXPECT_EQ(screen->snapshotStatus(), 1);

    // Camera allowed, photos refused: told so, nothing opens.
    Camera::setAuthorizationStatusForVideo(CameraAuthorizationStatus::Authorized);
    PhotoLibrary::setAuthorizationStatus(PhotoLibraryAuthorizationStatus::Denied);
    tap(screen->selectedPhotoBtn());
    EXPECT_EQ(takeTipText(*window), "没有获得相册权限");
    EXPECT_FALSE(shownPicker());
    PhotoLibrary::setAuthorizationStatus(PhotoLibraryAuthorizationStatus::Restricted);
    tap(screen->selectedPhotoBtn());
    EXPECT_EQ(takeTipText(*window), "");
    EXPECT_FALSE(shownPicker());

    // Not yet asked: the album opens once the person has answered, a moment later.
    PhotoLibrary::setAuthorizationStatus(PhotoLibraryAuthorizationStatus::NotDetermined);
    tap(screen->selectedPhotoBtn());
    EXPECT_FALSE(shownPicker());
    clock.advance(0.1);
    ASSERT_TRUE(shownPicker());
    EXPECT_EQ(PhotoLibrary::authorizationStatus(), PhotoLibraryAuthorizationStatus::Authorized);
}

TEST_F(KestoVFittingRoomVCLTest, TheCameraFollowsItsPermissionAndMirrorsTheSelfie)
{
    open();
    struct Case {
        CameraAuthorizationStatus status;
        bool available;
        const char* tip;
    };
    for (const Case& c : {Case {CameraAuthorizationStatus::Denied, true, "没有获得相机权限"},
             Case {CameraAuthorizationStatus::Restricted, true, ""},
             Case {CameraAuthorizationStatus::Authorized, false, "设备不支持摄像头"}}) {
        Camera::setAuthorizationStatusForVideo(c.status);
        ImagePickerController::settings().cameraAvailable = c.available;
        tap(screen->snapshotBtn());
        EXPECT_EQ(takeTipText(*window), c.tip);
        EXPECT_EQ(screen->snapshotStatus(), 1);
        EXPECT_FALSE(shownPicker());
    }
    ImagePickerController::settings().cameraAvailable = true;
    Camera::setAuthorizationStatusForVideo(CameraAuthorizationStatus::NotDetermined);
    Camera::handFrame(markedPhoto(40, 60));
    tap(screen->snapshotBtn());
    EXPECT_EQ(screen->snapshotStatus(), 1);
    clock.advance(0.3);
    ASSERT_EQ(screen->snapshotStatus(), 2);
    auto picker = shownPicker();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->cameraDevice(), ImagePickerController::CameraDevice::Front);
    EXPECT_FALSE(picker->showsCameraControls());
    // The screen lies over the live picture, the guide over the frame.
    EXPECT_EQ(screen->view()->superview(), picker->view());
    EXPECT_EQ(screen->titleLabel()->text(), std::optional<std::string>("拍摄"));
    EXPECT_FALSE(screen->changeSnapshotBtn()->isHidden());
    EXPECT_EQ(screen->tipLabel()->text(), std::optional<std::string>("要对准“下巴”和“眼睛”哦!"));
    // The frame shows through the screen, under the guide.
    const auto live = shot("state2");
    ASSERT_TRUE(live);
    EXPECT_EQ(live->pixel(20, 300), (Image::Pixel {200, 200, 200, 255}));

    // Back from the live camera: the choice again, the camera gone, the screen home.
    back();
    clock.advance(0.3);
    EXPECT_EQ(screen->snapshotStatus(), 1);
    EXPECT_FALSE(shownPicker());
    EXPECT_TRUE(screen->view()->window());
    Camera::handFrame(markedPhoto(40, 60));
    tap(screen->snapshotBtn());
    clock.advance(0.3);
    ASSERT_EQ(screen->snapshotStatus(), 2);
    tap(screen->snapshotBtn());
    clock.advance(0.3);
    ASSERT_EQ(screen->snapshotStatus(), 3);
    EXPECT_FALSE(shownPicker());
    EXPECT_NE(screen->view()->superview(), nullptr);
    const auto photo = screen->photoImgView()->image();
    ASSERT_TRUE(photo);
    // The camera's sideways bitmap, seen transposed: the marker of the upright top left
    // now shows at the top right, and the photo keeps its upright proportions.
    EXPECT_EQ(photo->orientation(), ImageOrientation::LeftMirrored);
    EXPECT_EQ(photo->width(), 60);
    EXPECT_DOUBLE_EQ(photo->scale(), 0.7);
    EXPECT_NEAR(photo->size().width, 40 / 0.7, 1e-9);
    EXPECT_NEAR(photo->size().height, 60 / 0.7, 1e-9);
    const auto seen = orientImage(*photo);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->pixel(seen->width() - 2, 1), (Image::Pixel {255, 0, 0, 255}));
    EXPECT_EQ(seen->pixel(1, 1), (Image::Pixel {200, 200, 200, 255}));
    const Rect photoFrame = screen->photoImgView()->frame();
    EXPECT_NEAR(photoFrame.size.height, photoFrame.size.width * 60 / 40, 1e-9);
    // The first camera photo brings the help, under its own flag.
    EXPECT_TRUE(screen->helpPage());
    EXPECT_EQ(UserDefaults::standard().stringForKey(KestoVFittingRoomVCL::helpTipCameraKey),
        std::optional<std::string>("YES"));
    EXPECT_FALSE(UserDefaults::standard().stringForKey(KestoVFittingRoomVCL::helpTipPhotoKey));
    shot("selfie");

    // Back to the choice (once the help over everything is closed), then an album picture
    // comes unchanged.
    clock.advance(0.2);
    EXPECT_TRUE(touch::tap(screen->helpPage()->closeButton()));
    clock.advance(0.3);
    back();
    clock.advance(0.3);
    EXPECT_EQ(screen->snapshotStatus(), 1);
    EXPECT_FALSE(screen->thumbnail()->isHidden());
    EXPECT_TRUE(screen->bgFaceLessImgView()->isHidden());
    pickFromAlbum(markedPhoto(40, 60));
    EXPECT_EQ(screen->photoImgView()->image()->orientation(), ImageOrientation::Up);
    EXPECT_EQ(screen->photoImgView()->image()->pixel(1, 1), (Image::Pixel {255, 0, 0, 255}));
}

TEST_F(KestoVFittingRoomVCLTest, DoneComposesCelebratesAndBackKeepsThePhoto)
{
    open();
    pickFromAlbum(markedPhoto(30, 30));
    EXPECT_EQ(screen->titleLabel()->text(), std::optional<std::string>("调整图片"));
    EXPECT_FALSE(screen->doneBtn()->isHidden());
    EXPECT_FALSE(screen->helpBtn()->isHidden());
    EXPECT_EQ(screen->view()->gestureRecognizers().size(), 3u);
    // The first album photo brings the help once.
    ASSERT_TRUE(screen->helpPage());
    EXPECT_EQ(UserDefaults::standard().stringForKey(KestoVFittingRoomVCL::helpTipPhotoKey),
        std::optional<std::string>("YES"));
    // The help picture shows through a gradient mask over the overlay's width.
    const auto help = screen->helpPage()->helpImgView();
    const auto mask = screen->gradientLayer();
    ASSERT_TRUE(help && mask);
    EXPECT_EQ(mask->maskedLayer(), help->layer().get());
    EXPECT_EQ(mask->frame(), screen->helpPage()->bounds());
    const double overlayWidth = screen->helpPage()->bounds().size.width;
    expectRevealedTo(*help, overlayWidth, {0.05, 0.1, 0.15});
    clock.advance(0.1 + 1.75);
    // Half-way through the reveal, at a transaction's pace, and the title view behind.
    const auto reveal = mask->animationForKey("locations");
    ASSERT_TRUE(reveal);
    EXPECT_DOUBLE_EQ(reveal->duration(), 3.5);
    const double elapsed = (clock.now() - reveal->startTime()) / 3.5;
    EXPECT_NEAR(elapsed, 0.5, 0.05);
    const double moved = 0.85 * TimingFunction::defaultTiming().evaluate(elapsed);
    const std::vector<double> halfWay {0.05 + moved, 0.1 + moved, 0.15 + moved};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(mask->presentation().locations.at(i), halfWay[i], 1e-6);
    expectRevealedTo(*help, overlayWidth, halfWay);
    EXPECT_EQ(screen->view()->subviews().front(), screen->titleView());
    shot("help");
    clock.advance(1.75 + 0.1);
    EXPECT_TRUE(mask->animationKeys().empty());
    expectRevealedTo(*help, overlayWidth, {0.9, 0.95, 1});
    screen->helpPage()->closeTipView();
    EXPECT_FALSE(screen->helpPage());
    EXPECT_EQ(screen->view()->subviews().back().get(), static_cast<View*>(screen->qkNavigatorView().get()));

    shot("state3");
    // A finger's drag moves the photo by as much, with no bound.
    const Point before = screen->photoImgView()->center();
    dragHorizontally({100, 300}, 60);
    EXPECT_NEAR(screen->photoImgView()->center().x, before.x + 60, 6);
    dragHorizontally({100, 300}, -400);
    EXPECT_NEAR(screen->photoImgView()->center().x, before.x - 340, 12);
    screen->photoImgView()->setTransform(AffineTransform::makeScale(3, 3).rotated(1));
    const AffineTransform adjusted = screen->photoImgView()->transform();
    tap(screen->doneBtn());
    EXPECT_TRUE(screen->inAnimation());
    EXPECT_TRUE(screen->view()->gestureRecognizers().empty());
    clock.advance(0.6);
    // Mid-way: back and share are ignored.
    tapWhileBusy(backArrow());
    tapWhileBusy(screen->shareBtn());
    EXPECT_EQ(screen->snapshotStatus(), 4);
    const auto viewsBefore = screen->view()->subviews().size();
    clock.advance(0.7);
    ASSERT_FALSE(screen->inAnimation());
    // The white flash over everything, fading, then gone with the firework still there.
    EXPECT_GT(screen->view()->subviews().size(), viewsBefore);
    const auto& shown = screen->view()->subviews();
    const auto found = std::find_if(shown.begin(), shown.end(), [&](const std::shared_ptr<View>& v) {
        return v->backgroundColor() == std::optional<Color>(Color::white()) && v->frame() == screen->view()->frame()
            && v->subviews().empty();
    });
    ASSERT_NE(found, shown.end());
    const auto flash = *found;
    // The result at the result scale of a 667-point screen, with the watermark's band.
    ASSERT_TRUE(screen->resultImg());
    EXPECT_DOUBLE_EQ(KestoVFittingRoomVCL::resultScale(), 1.8);
    EXPECT_EQ(screen->resultImg()->width(), static_cast<int>(std::lround(375 * 1.8)));
    const Rect shrunk = KestoVFittingRoomVCL::shrunkFrame(screen->rectBgDefault().size);
    EXPECT_NEAR(screen->resultPartImgView()->frame().origin.x, shrunk.origin.x, 1e-3);
    EXPECT_NEAR(screen->resultPartImgView()->frame().size.width, 375 / 1.8, 1e-3);
    EXPECT_FALSE(screen->shareBtn()->isHidden());
    EXPECT_FALSE(screen->saveBtn()->isHidden());
    // Share and save with three equal gaps, 44 points above the panel's middle.
    {
        const Rect share = screen->shareBtn()->frame(), save = screen->saveBtn()->frame();
        const double gap = (375 - 2 * share.size.width) / 3;
        const double y = (screen->bottomView()->bounds().size.height - share.size.height) / 2 - 44;
        EXPECT_EQ(share, Rect::make(gap, y, share.size.width, share.size.height));
        EXPECT_EQ(save, Rect::make(2 * gap + save.size.width, y, save.size.width, save.size.height));
        // The captions follow: the share caption's offset from its button, for both.
        const Rect shareCaption = screen->shareLabel()->frame(), saveCaption = screen->saveLabel()->frame();
        EXPECT_DOUBLE_EQ(saveCaption.origin.x - save.origin.x, shareCaption.origin.x - share.origin.x);
        EXPECT_DOUBLE_EQ(saveCaption.origin.y, shareCaption.origin.y);
        EXPECT_GE(shareCaption.origin.y, share.maxY());
        EXPECT_LE(shareCaption.origin.y, share.maxY() + 10);
        EXPECT_LE(std::abs(shareCaption.midX() - share.midX()), share.size.width / 2);
    }
    EXPECT_TRUE(screen->waterImgView()->isHidden());
    EXPECT_EQ(screen->titleLabel()->text(), std::optional<std::string>("明星“秀”"));
    ASSERT_EQ(SystemSound::plays().size(), 1u);
    EXPECT_NE(SystemSound::plays()[0].path.find("result.wav"), std::string::npos);
    // The watermark's translucent white band across the bottom edge of the final picture,
    // green above; a pink dot at each end and nothing drawn across its middle, where an
    // outfit picture has its caption.
    const auto& result = *screen->resultImg();
    const auto band = result.pixel(result.width() / 2, result.height() - 36);
    EXPECT_GT(band.g, 160);
    EXPECT_NEAR(band.r, band.b, 4);
    const auto dot = result.pixel(static_cast<int>(result.width() * 0.06), result.height() - 36);
    EXPECT_GT(dot.r, 200);
    EXPECT_LT(dot.g, 140);
    EXPECT_EQ(result.pixel(result.width() / 2, result.height() - 200), (Image::Pixel {0, 160, 0, 255}));
    // The firework: born, then nothing new after 1 s, then gone.
    auto fireworks = screen->emitterView();
    ASSERT_TRUE(fireworks->superview());
    clock.advance(0.6);
    EXPECT_GT(fireworks->emitter()->bornCount(), 0u);
    clock.advance(0.6);
    const auto bornByOne = fireworks->emitter()->bornCount();
    // After its first second the firework keeps its chain, rocket to burst to spark, and
    // bears nothing new.
    {
        const auto& cells = fireworks->emitter()->emitterCells();
        ASSERT_EQ(cells.size(), 1u);
        const auto& rocket = *cells[0];
        ASSERT_EQ(rocket.emitterCells.size(), 1u);
        const auto& burst = *rocket.emitterCells[0];
        ASSERT_EQ(burst.emitterCells.size(), 1u);
        const auto& spark = *burst.emitterCells[0];
        EXPECT_TRUE(spark.emitterCells.empty());
        for (const EmitterCell* cell : {&rocket, &burst, &spark})
            EXPECT_EQ(cell->birthRate, 0);
        EXPECT_EQ(rocket.velocity, 380);
        EXPECT_EQ(burst.lifetime, 0.35);
        EXPECT_EQ(spark.lifetime, 3);
    }
    EXPECT_FALSE(flash->superview());
    // Mid-course: sparks over the picture.
    const auto midCourse = shot("state4");
    int bright = 0;
    for (int y = 44; y < 400; ++y)
        for (int x = 0; x < 375; ++x)
            if (const auto p = midCourse->pixel(x, y); p.r > 230 && p.g > 230 && p.b > 230) ++bright;
    EXPECT_GT(bright, 10);
    clock.advance(0.2);
    EXPECT_LE(fireworks->emitter()->bornCount(), bornByOne + 200); // only bursts still due
    clock.advance(1);
    EXPECT_FALSE(fireworks->superview());
    // The share caption's text in the panel's pink, readable: on the drawn screen its
    // place holds pink text on something that is not pink.
    {
        EXPECT_EQ(screen->shareLabel()->textColor(), Color::fromRGB(0xFA5D81));
        EXPECT_FALSE(screen->shareLabel()->isHidden());
        EXPECT_FALSE(screen->saveLabel()->isHidden());
        window->layoutIfNeeded();
        const auto drawn = renderWindow(*window, 2);
        ASSERT_TRUE(drawn);
        keepRender("fitting-room-captions.png", drawn);
        for (const auto& label : {screen->shareLabel(), screen->saveLabel()}) {
            SCOPED_TRACE(label->text().value_or(""));
            const Rect at = label->convertRectToView(label->bounds(), nullptr);
            const auto pink = [](const Image::Pixel& p) {
                return std::abs(p.r - 0xFA) <= 24 && std::abs(p.g - 0x5D) <= 24 && std::abs(p.b - 0x81) <= 24;
            };
            int inked = 0, ground = 0;
            for (int py = int(at.origin.y * 2) + 4; py < int(at.maxY() * 2) - 4; ++py)
                for (int px = int(at.origin.x * 2) + 8; px < int(at.maxX() * 2) - 8; ++px)
                    ++(pink(drawn->pixel(px, py)) ? inked : ground);
            EXPECT_GT(inked, 20) << "the text in pink";
            EXPECT_GT(ground, inked) << "on a ground of another colour";
        }
    }

    // Back: the reverse zoom, then the same photo in the same place.
    back();
    EXPECT_TRUE(screen->inAnimation());
    clock.advance(1.3);
    EXPECT_EQ(screen->snapshotStatus(), 3);
    EXPECT_EQ(screen->photoImgView()->transform(), adjusted);
    EXPECT_EQ(screen->view()->gestureRecognizers().size(), 3u);
    EXPECT_FALSE(screen->resultPartImgView()->superview());
    // A second done composes again and plays again.
    compose();
    EXPECT_EQ(SystemSound::plays().size(), 2u);
    back();
    clock.advance(1.3);
    back();
    EXPECT_EQ(screen->snapshotStatus(), 1);
    EXPECT_FALSE(screen->photoImgView()->superview());
    const Point resting = screen->photoImgView()->center();
    dragHorizontally({100, 300}, 60);
    EXPECT_EQ(screen->photoImgView()->center(), resting);
    // A later album photo brings no help.
    pickFromAlbum(markedPhoto(10, 10));
    EXPECT_FALSE(screen->helpPage());
    tap(screen->helpBtn());
    EXPECT_TRUE(screen->helpPage());
}

// The sample face the album and the camera stand-in offer, placed as it comes, fills the
// face hole of an outfit whose face lies where the demo's figures have it: the zoomed
// outfit's hole shows the face, not the neck and chest under a face squeezed at its top.
TEST_F(KestoVFittingRoomVCLTest, ThePlacedSampleFaceFillsTheFaceHole)
{
    // The face hole an oval about (0.5, 0.22) of the picture, 0.32 wide and 0.22 high.
    auto faceless = Image::make(64, 96);
    faceless->fill({0, 160, 0, 255});
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 64; ++x) {
            const double u = (x + 0.5 - 32) / (0.16 * 64), v = (y + 0.5 - 0.22 * 96) / (0.11 * 96);
            if (u * u + v * v <= 1) faceless->setPixel(x, y, {0, 0, 0, 0});
        }
    server.handle("/faceless.png", [png = *encodePNG(*faceless)](const LoopbackRequest&) {
        LoopbackReply reply;
        reply.body.assign(png.begin(), png.end());
        reply.contentType = "image/png";
        return reply;
    });
    open();
    const auto sample = QKURLCache::sharedCache()->imageForURL("bundle://vfroom_sample_face.png");
    ASSERT_TRUE(sample);
    pickFromAlbum(sample);
    if (auto help = screen->helpPage()) {
        clock.advance(0.2);
        EXPECT_TRUE(touch::tap(help->closeButton()));
    }
    tap(screen->doneBtn());
    // The flat picture of what was placed, before its colour treatment at the zoom's end.
    ASSERT_TRUE(screen->resultPartImgView());
    const auto part = screen->resultPartImgView()->image();
    ASSERT_TRUE(part);
    const Rect big = screen->rectAllBig();
    const double cx = big.origin.x + 0.5 * big.size.width, cy = big.origin.y + 0.22 * big.size.height;
    const double rx = 0.16 * big.size.width, ry = 0.11 * big.size.height;
    // The photo's shirt, its background and the outfit are not the face.
    const auto near = [](const Image::Pixel& p, unsigned rgb) {
        return std::abs(p.r - int(rgb >> 16)) < 10 && std::abs(p.g - int((rgb >> 8) & 255)) < 10
            && std::abs(p.b - int(rgb & 255)) < 10;
    };
    int skin = 0, other = 0, seen = 0;
    for (double v = -0.7; v <= 0.7; v += 0.1)
        for (double u = -0.7; u <= 0.7; u += 0.1) {
            if (u * u + v * v > 0.49) continue;
            const auto p = part->pixel(static_cast<int>((cx + u * rx) * part->scale()),
                static_cast<int>((cy + v * ry) * part->scale()));
            ++seen;
            if (near(p, 0xF2C9A8)) ++skin;
            if (near(p, 0x5B7FA6) || near(p, 0xA8C8E0) || near(p, 0x00A000)) ++other;
        }
    EXPECT_EQ(other, 0) << "of " << seen << " points of the hole";
    EXPECT_GT(skin, seen / 2) << skin << " of " << seen << " points of the hole show the skin";
    clock.advance(1.3);
}

TEST_F(KestoVFittingRoomVCLTest, ExtremeAndDegenerateAdjustmentsStillCompose)
{
    open();
    pickFromAlbum(markedPhoto(1, 1));
    for (const AffineTransform& t : {AffineTransform::makeScale(0, 0), AffineTransform::makeScale(1e12, 1e12).rotated(1e9),
             AffineTransform::makeScale(1e-12, 3).rotated(-7)}) {
        screen->photoImgView()->setTransform(t);
        screen->photoImgView()->setCenter({-1e7, 1e7});
        compose();
        EXPECT_TRUE(screen->resultImg());
        back();
        clock.advance(1.3);
        ASSERT_EQ(screen->snapshotStatus(), 3);
    }
}

TEST_F(KestoVFittingRoomVCLTest, AShortScreenHidesTheCaptionsAndDimsTheTipStrip)
{
    platform::screen().width = 320;
    platform::screen().height = 480;
    open();
    EXPECT_EQ(screen->snapTipLabel()->frame().size.height, 0);
    EXPECT_EQ(screen->photoTipLabel()->frame().size.height, 0);
    EXPECT_DOUBLE_EQ(screen->selectedPhotoBtn()->frame().origin.y, screen->snapshotBtn()->frame().origin.y);
    EXPECT_DOUBLE_EQ(KestoVFittingRoomVCL::cameraStateDrop(), 0);
    EXPECT_DOUBLE_EQ(KestoVFittingRoomVCL::buttonGap(), (320 - 2 * screen->snapshotBtn()->frame().size.width) / 3);
}

TEST_F(KestoVFittingRoomVCLTest, PicturesThatNeverComeEndInTheAlertAfterThirtySeconds)
{
    deal->faceSmallImageUrl = server.url("/missing.png");
    screen = KestoVFittingRoomVCL::make();
    screen->setParameters(Value::dictionary({{"deal_vo", Value(deal)}, {"topic_vo", Value(topic)}}));
    nav = showNavigation<QKUINavigationController>(ViewController::make());
    nav->pushViewController(screen, false);
    clock.advance(0.1);
    ASSERT_TRUE(waitFor([&] { return server.requestCount("/missing.png") > 0; }));
    ASSERT_TRUE(waitForClientQuiet());
    clock.advance(29);
    EXPECT_FALSE(screen->tips());
    clock.advance(1.5);
    ASSERT_TRUE(screen->tips());
    EXPECT_EQ(screen->tips()->tag(), KestoVFittingRoomVCL::failureAlertTag);
    EXPECT_EQ(screen->snapshotStatus(), 0);
    EXPECT_TRUE(touch::tapCardButton(*screen->tips(), 0));
    clock.advance(0.5);
    EXPECT_NE(nav->topViewController(), screen);
}

TEST_F(KestoVFittingRoomVCLTest, WhileThePicturesLoadTheTitleShowsOnlyTheCloseButton)
{
    auto gate = std::make_shared<ReplyGate>();
    auto png = *encodePNG(*Image::make(64, 96));
    server.handle("/slow.png", gate->hold([png] {
        LoopbackReply reply;
        reply.body.assign(png.begin(), png.end());
        reply.contentType = "image/png";
        return reply;
    }));
    deal->faceSmallImageUrl = server.url("/slow.png");
    screen = KestoVFittingRoomVCL::make();
    screen->setParameters(Value::dictionary({{"deal_vo", Value(deal)}, {"topic_vo", Value(topic)}}));
    nav = showNavigation<QKUINavigationController>(screen);
    // The downloads go out one after another as the run loop turns.
    ASSERT_TRUE(waitFor([&] { return gate->arrived() >= 1; }));
    clock.advance(0.5);
    window->layoutIfNeeded();
    // The three title buttons share one corner: only the close button is there to press.
    EXPECT_TRUE(screen->changeSnapshotBtn()->isHidden());
    EXPECT_TRUE(screen->helpBtn()->isHidden());
    EXPECT_FALSE(screen->closeBtn()->isHidden());
    gate->release();
}

TEST_F(KestoVFittingRoomVCLTest, ADealWithoutAPictureAddressSaysSoAndLoadsNothing)
{
    deal->faceSmallImageUrl = std::nullopt;
    screen = KestoVFittingRoomVCL::make();
    screen->setParameters(Value::dictionary({{"deal_vo", Value(deal)}}));
    nav = showNavigation<QKUINavigationController>(screen);
    EXPECT_EQ(takeTipText(*window), "获取图片失败，请重新进入界面");
    clock.advance(31);
    EXPECT_EQ(server.requestCount("/all.png"), 0u);
    EXPECT_FALSE(screen->tips());
    EXPECT_EQ(screen->snapshotStatus(), 0);
    EXPECT_FALSE(screen->bgAllImgView());
}

TEST_F(KestoVFittingRoomVCLTest, SavingWritesTheAlbumAndSharingNeedsAnAddress)
{
    open();
    pickFromAlbum(makeTestImage(1, 1));
    compose();
    tap(screen->saveBtn());
    clock.advance(0.1);
    EXPECT_EQ(takeTipText(*window), "您已保存成功");
    EXPECT_TRUE(std::filesystem::exists(PhotoLibrary::albumFolder() + "/IMG_1.jpg"));
    PhotoLibrary::setWritesFail(true);
    tap(screen->saveBtn());
    clock.advance(0.1);
    EXPECT_EQ(takeTipText(*window), "保存图片失败");
    EXPECT_FALSE(std::filesystem::exists(PhotoLibrary::albumFolder() + "/IMG_2.jpg"));

    // Stored without an address: a failure, the picture kept and the button back.
    stored = LoopbackReply::json(R"({"hash":"h"})");
    tap(screen->shareBtn());
    EXPECT_FALSE(screen->shareBtn()->isUserInteractionEnabled());
    tapWhileBusy(screen->shareBtn());
    ASSERT_TRUE(waitFor([&] { return screen->shareBtn()->isUserInteractionEnabled(); }));
    EXPECT_EQ(server.requestCount("/ObjectStorageUploadHost/"), 1u);
    EXPECT_EQ(takeTipText(*window), "当前网络不稳定，请稍后再试");
    EXPECT_EQ(screen->snapshotStatus(), 4);

    stored = LoopbackReply::json(R"({"hash":"h","share_url":"http://s/1"})");
    tap(screen->shareBtn());
    ASSERT_TRUE(waitFor([&] { return screen->shareBtn()->isUserInteractionEnabled(); }));
    ASSERT_EQ(screen->childViewControllers().size(), 1u);
    auto sheet = std::dynamic_pointer_cast<KestoShareSelectVCL>(screen->childViewControllers()[0]);
    ASSERT_TRUE(sheet);
    clock.advance(0.5);
    // A card sent from the sheet to a chat carries the stored picture's address.
    ChatApp::shared().setInstalled(true);
    const auto before = ChatApp::shared().sentCards().size();
    auto channels = std::dynamic_pointer_cast<KestoShareSelectCell>(
        sheet->tableView()->cellForRowAtIndexPath(IndexPath {0, 1}));
    ASSERT_TRUE(channels);
    ASSERT_FALSE(channels->buttons().empty());
    EXPECT_TRUE(touch::tap(channels->buttons()[0]));
    ASSERT_TRUE(waitFor([&] { return ChatApp::shared().sentCards().size() > before; }));
    const auto& card = ChatApp::shared().sentCards().back();
    EXPECT_EQ(card.title, "奎拉—我是明星");
    EXPECT_EQ(card.description, "看看我的试穿照");
    EXPECT_NE(card.link.find("http://s/1"), std::string::npos) << card.link;
}

} // namespace
