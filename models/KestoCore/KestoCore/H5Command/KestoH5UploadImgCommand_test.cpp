#include "models/KestoCore/KestoCore/H5Command/KestoH5UploadImgCommand.h"

#include "framework/Core/QKURLCache.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardCamera.h"
#include "models/KestoCore/KestoCore/H5Command/KestoUploadFileManage.h"
#include "models/KestoCore/KestoCore/Web/KestoWebScreenTest.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Regex.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/Pasteboard.h"
#include "tests/support/ReplyGate.h"
#include "tests/support/TestImages.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

class KestoCameraAndUploadTest : public KestoWebScreenTest {
protected:
    void SetUp() override
    {
        KestoWebScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        screen = open<KestoWebVCL>(params(server.url("/H5Host/bridge")));
        ASSERT_TRUE(waitForBridgePage(*screen));
    }

    KestoForwardCamera& camera() { return *KestoForwardSingleton::sharedInstance().forwardCamera(); }
    std::shared_ptr<ImagePickerController> picker() const
    {
        return std::dynamic_pointer_cast<ImagePickerController>(navigation->presentedViewController());
    }
    // The page's replies since the last call, each as the text the client answered.
    std::vector<std::string> answers(std::size_t n)
    {
        std::vector<std::string> texts;
        for (const auto& part : split(replies(*screen, n), "|")) {
            const auto equals = part.find('=');
            if (equals != std::string::npos)
                texts.push_back(jsonDecode(part.substr(equals + 1)).stringValue());
        }
        evaluate(*screen, "window.replies = []");
        return texts;
    }
    void call(const std::string& name, const std::string& data = "undefined")
    {
        evaluate(*screen, "call('" + name + "', " + data + ")");
    }
    // Opens the camera sheet and picks image from the library; the tag the page heard.
    std::string pick(const ImagePtr& image)
    {
        call("open_cameraWidget");
        EXPECT_TRUE(waitFor([] { return !ActionSheet::visibleSheets().empty(); }, 10));
        if (ActionSheet::visibleSheets().empty()) return {};
        EXPECT_TRUE(touch::tapButton(*ActionSheet::visibleSheets().back(), 1));
        clock.advance(0.5);
        if (!picker()) return {};
        picker()->pick(image);
        clock.advance(0.5);
        const auto heard = answers(1);
        if (heard.size() != 1) return {};
        return jsonDecode(heard[0]).objectForKey("imgmark").stringValue();
    }
    std::string uploadArguments(const std::string& tag, const std::string& path = "/H5Host/upload")
    {
        return "JSON.stringify({api_url: '" + server.url(path) + "', imgmark: '" + tag + "'})";
    }

    std::shared_ptr<KestoWebVCL> screen;
};

TEST_F(KestoCameraAndUploadTest, TheSheetOffersTheCameraAndTheLibrary)
{
    Pasteboard::generalPasteboard().setString(std::string("复制的文字"));
    call("open_cameraWidget");
    ASSERT_TRUE(waitFor([] { return !ActionSheet::visibleSheets().empty(); }, 10));
    auto sheet = ActionSheet::visibleSheets().back();
    EXPECT_FALSE(sheet->title());
    EXPECT_EQ(sheet->buttonTitleAtIndex(0), "拍照上传");
    EXPECT_EQ(sheet->buttonTitleAtIndex(1), "手机相册");
    EXPECT_EQ(sheet->buttonTitleAtIndex(sheet->cancelButtonIndex()), "取消");

    // Without a camera the first button opens nothing.
    EXPECT_TRUE(touch::tapButton(*sheet, 0));
    clock.advance(0.5);
    EXPECT_FALSE(picker());
    EXPECT_EQ(Pasteboard::generalPasteboard().string(), "");

    ImagePickerController::settings().cameraAvailable = true;
    camera().shootPicture();
    clock.advance(0.5);
    ASSERT_TRUE(picker());
    EXPECT_EQ(picker()->sourceType(), ImagePickerController::SourceType::Camera);
    // Cancelling dismisses the picker and answers nothing.
    picker()->cancel();
    clock.advance(0.5);
    EXPECT_FALSE(picker());
    EXPECT_TRUE(answers(0).empty());

    camera().selectExistingPicture();
    clock.advance(0.5);
    ASSERT_TRUE(picker());
    EXPECT_EQ(picker()->sourceType(), ImagePickerController::SourceType::PhotoLibrary);
    EXPECT_FALSE(picker()->allowsEditing());
}

TEST_F(KestoCameraAndUploadTest, PicturesAreKeptAtMostThreeHundredWideUnderTheirTag)
{
    const std::string wide = pick(makeTestImage(600, 400));
    EXPECT_TRUE(RegularExpression::make("thumbpic[0-9]{14}")->matches(wide)) << wide;
    EXPECT_EQ(wide, KestoForwardCamera::pictureTag(clock.now() - 0.5));
    EXPECT_FALSE(picker()) << "the picker is dismissed";
    clock.advance(1);
    const std::string tall = pick(makeTestImage(200, 900));
    ASSERT_EQ(camera().imgDic().size(), 2u);
    const auto& kept = camera().imgDic().at(wide);
    EXPECT_EQ(kept->width(), 300);
    EXPECT_EQ(kept->height(), 200);
    EXPECT_EQ(camera().imgDic().at(tall)->width(), 200);
    EXPECT_EQ(camera().imgDic().at(tall)->height(), 900);
}

TEST_F(KestoCameraAndUploadTest, UploadsTheKeptPictureAndAddsTheTagToTheReply)
{
    const std::string tag = pick(makeTestImage(600, 400));
    ASSERT_FALSE(tag.empty());
    const std::string code = server.url("/pictures/kept.png");
    server.reply("/H5Host/upload", LoopbackReply::json("{\"code\":\"" + code + "\"}\n"));

    call("start_upload", uploadArguments(tag));
    const auto heard = answers(1);
    ASSERT_EQ(heard.size(), 1u);
    const auto request = server.lastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->path, "/H5Host/upload");
    EXPECT_EQ(request->queryValue("source"), "replay");
    const auto* part = request->part("uploadImg");
    ASSERT_TRUE(part);
    EXPECT_EQ(part->fileName, tag + ".png");
    EXPECT_EQ(part->contentType, "image/png");
    const auto png = decodePNG(Data(part->data.begin(), part->data.end()));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width(), 300);
    EXPECT_EQ(png->height(), 200);

    // The reply's members, then the two of the client, and one blank.
    EXPECT_TRUE(hasSuffix(heard[0], "} ")) << heard[0];
    const Value answer = jsonDecode(heard[0]);
    ASSERT_TRUE(answer.isDictionary()) << heard[0];
    EXPECT_EQ(
        answer.dictionaryPtr()->allKeys(), (std::vector<std::string> {"code", "imgmark", "cli_status"}));
    EXPECT_EQ(answer.objectForKey("code").stringValue(), code);
    EXPECT_EQ(answer.objectForKey("imgmark").stringValue(), tag);
    EXPECT_EQ(answer.objectForKey("cli_status").stringValue(), "0");
    EXPECT_EQ(QKURLCache::sharedCache()->dataForURL(code), Data(part->data.begin(), part->data.end()));
    EXPECT_FALSE(screen->uploadCommand() == nullptr);
}

TEST_F(KestoCameraAndUploadTest, FailedUploadsAnswerStatusOne)
{
    const std::string tag = pick(makeTestImage(40, 30));
    ASSERT_FALSE(tag.empty());
    const std::string failed = "{\"imgmark\":\"" + tag + "\",\"cli_status\":\"1\"} ";
    struct Case {
        const char* what;
        LoopbackReply reply;
    };
    const Case cases[] = {
        {"500", LoopbackReply::json("{\"code\":\"http://x/a.png\"}", 500)},
        {"empty", LoopbackReply::text("")},
        {"not JSON", LoopbackReply::text("<html>ok</html>")},
        {"no code", LoopbackReply::json("{\"msg\":\"ok\"}")},
        {"null code", LoopbackReply::json("{\"code\":null}")},
        {"code 1", LoopbackReply::json("{\"code\":\"1\"}")},
        {"an array", LoopbackReply::json("[{\"code\":\"http://x/a.png\"}]")},
    };
    for (const Case& c : cases) {
        server.reply("/H5Host/upload", c.reply);
        call("start_upload", uploadArguments(tag));
        EXPECT_EQ(answers(1), std::vector<std::string> {failed}) << c.what;
    }
    // The tag is free again after each failure, and a transport failure answers the same.
    server.stop();
    call("start_upload", uploadArguments(tag));
    EXPECT_EQ(answers(1), std::vector<std::string> {failed}) << "refused";
}

TEST_F(KestoCameraAndUploadTest, OnlyWebAddressesAreUploadedToOrCached)
{
    const std::string tag = pick(makeTestImage(40, 30));
    ASSERT_FALSE(tag.empty());
    const std::string failed = "{\"imgmark\":\"" + tag + "\",\"cli_status\":\"1\"} ";
    // "api_url" of another scheme: the failure answer, and nothing is sent.
    for (const char* address : {"file:///tmp/x", "bundle://logo.png", "javascript:alert(1)", ""}) {
        call("start_upload",
            std::string("JSON.stringify({api_url: '") + address + "', imgmark: '" + tag + "'})");
        EXPECT_EQ(answers(1), std::vector<std::string> {failed}) << address;
    }
    EXPECT_EQ(server.requestCount("/H5Host/upload"), 0u);

    // A "code" that is no web address is answered but names no cache entry.
    const std::string bundled = "bundle://common_list_default@2x.png";
    server.reply("/H5Host/upload", LoopbackReply::json("{\"code\":\"" + bundled + "\"}"));
    call("start_upload", uploadArguments(tag));
    const auto heard = answers(1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(jsonDecode(heard[0]).objectForKey("cli_status").stringValue(), "0");
    EXPECT_FALSE(QKURLCache::sharedCache()->hasDataForURL(bundled));
}

TEST_F(KestoCameraAndUploadTest, CallsWithoutAPictureOrWhileItUploadsAreNotAnswered)
{
    const std::string tag = pick(makeTestImage(40, 30));
    ASSERT_FALSE(tag.empty());
    for (const std::string& data : {std::string("undefined"), std::string("'not json'"),
             std::string("JSON.stringify({imgmark: '" + tag + "'})"),
             std::string("JSON.stringify({api_url: '" + server.url("/H5Host/upload") + "'})"),
             std::string("JSON.stringify({api_url: 5, imgmark: ['x']})"),
             uploadArguments("thumbpic00000000000000")}) {
        call("start_upload", data);
        EXPECT_TRUE(answers(0).empty()) << data;
    }
    EXPECT_EQ(server.requestCount("/H5Host/upload"), 0u);

    // Two calls for one tag before the first has ended: one request, one answer.
    LoopbackReply slow = LoopbackReply::json("{\"code\":\"" + server.url("/p.png") + "\"}");
    slow.delaySeconds = 0.3;
    server.reply("/H5Host/upload", slow);
    call("start_upload", uploadArguments(tag));
    call("start_upload", uploadArguments(tag));
    EXPECT_EQ(answers(1).size(), 1u);
    EXPECT_TRUE(answers(0).empty());
    EXPECT_EQ(server.requestCount("/H5Host/upload"), 1u);
}

TEST_F(KestoCameraAndUploadTest, AtMostThreeUploadsAreInFlight)
{
    std::vector<std::string> tags;
    for (int i = 0; i < 5; ++i) {
        tags.push_back(pick(makeTestImage(20, 20)));
        clock.advance(1);
    }
    ASSERT_EQ(camera().imgDic().size(), 5u);
    auto gate = std::make_shared<ReplyGate>();
    const std::string code = server.url("/p.png");
    server.handle(
        "/H5Host/upload", gate->hold([code] { return LoopbackReply::json("{\"code\":\"" + code + "\"}"); }));
    for (const auto& tag : tags)
        call("start_upload", uploadArguments(tag));
    ASSERT_TRUE(gate->waitForArrivals(3, 10));
    EXPECT_FALSE(gate->arrivesWithin(4, 0.3));
    gate->release();
    // Every answer goes to the latest call, which the page hears once.
    EXPECT_EQ(answers(1).size(), 1u);
    EXPECT_TRUE(waitFor([&] { return server.requestCount("/H5Host/upload") == 5; }, 10));
    EXPECT_EQ(gate->most(), 3);
}

} // namespace
