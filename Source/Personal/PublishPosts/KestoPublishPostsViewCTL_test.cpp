// The photo post page against the loopback service: the form's rules, the photos the
// picker hands over, the multipart upload on the wire and what each answer leaves.
#include "Source/Personal/PublishPosts/KestoPublishPostsViewCTL.h"

#include <algorithm>
#include <set>

#include "Source/Personal/Login/AccountScreenTest.h"
#include "Source/Personal/PublishPosts/KestoPostsBottomView.h"
#include "Source/Personal/PublishPosts/KestoPostsDataSource.h"
#include "Source/Personal/PublishPosts/KestoPostsListCell.h"
#include "Source/Personal/PublishPosts/KestoPostsListItem.h"
#include "Source/Personal/PublishPosts/KestoPublishPostsCell.h"
#include "Source/Personal/PublishPosts/KestoPublishPostsFooterView.h"
#include "Source/Personal/PublishPosts/KestoPublishPostsHeaderView.h"
#include "Source/Personal/PublishPosts/KestoPublishPostsItem.h"
#include "framework/MorvelAPI/Base/QKBaseNetworkApi.h"
#include "framework/Network/QKNetworkApiAdapter.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "framework/QKUI/TextView/QKUIPlaceHolderTextView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/TestImages.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

constexpr const char* postPath = "/H5Host/h5/topics/create";

// Each test starts with the page pushed above an empty root controller and pointed at the loopback
// server. Because of that root, a page that closes itself can be noticed: it is no longer the top
// controller.
class PublishPostsTest : public AccountScreenTest {
protected:
    void SetUp() override
    {
        AccountScreenTest::SetUp();
        // The adapter is a shared instance and one test sets its status to 0 to play a lost
        // network, so each test sets it again before opening the page.
        QKNetworkApiAdapter::sharedInstance().setNetworkStatus(2);
        // The picker settings are global as well; they are cleared here and in TearDown so that no
        // test inherits another's.
        ImagePickerController::settings() = {};
        ImagePickerController::settings().cameraAvailable = true;
        navigation = showNavigation(makeShared<ViewController>());
        open(Value::dictionary({{"create_url", Value(server.url(postPath))},
            {"dealName", Value("保温杯 500ml")}, {"no", Value("1024")}}));
    }
    void TearDown() override
    {
        // The stack and the page are let go before the base class takes down what they were
        // running on.
        navigation.reset();
        screen.reset();
        ImagePickerController::settings() = {};
        AccountScreenTest::TearDown();
    }
    void open(const Value& params)
    {
        // A fresh page for each call, so a test can open several in turn. The parameters go in
        // before the push, since the push may load the view.
        screen = makeShared<KestoPublishPostsViewCTL>();
        screen->initWithParams(params);
        navigation->pushViewController(screen, false);
        // The test clock is moved past the transition; nothing really waits.
        clock.advance(0.5);
    }
    QKUIPlaceHolderTextView& description() { return *screen->headerView()->feedbackTextView; }
    // The description box touched where it is drawn and typed into.
    void describe(const std::string& text)
    {
        EXPECT_TRUE(touch::typeInto(description(), text)) << text;
    }
    // A picture of the size (points, scale 1) picked from the album or the camera for slot.
    std::shared_ptr<ImagePickerController> pick(int slot, double width, double height, int button = 1)
    {
        // Checks here are EXPECT with an early return, because gtest's ASSERT macros cannot be
        // used in a function that returns a value.
        EXPECT_TRUE(touch::tap(screen->headerView()->uploadImageViews[slot]));
        const auto sheets = ActionSheet::visibleSheets();
        EXPECT_FALSE(sheets.empty());
        if (sheets.empty()) return nullptr;
        // Button 0 is the camera, 1 the album and 2 cancel.
        EXPECT_TRUE(touch::tapButton(*sheets.back(), button));
        clock.advance(0.5);
        auto picker = std::dynamic_pointer_cast<ImagePickerController>(screen->presentedViewController());
        EXPECT_TRUE(picker);
        if (!picker) return nullptr;
        // A width of 0 hands over no image at all, which plays a picker that ends without a usable
        // picture.
        picker->pick(width > 0 ? makeTestImage(int(width), int(height)) : nullptr, MediaTypeJPEG);
        clock.advance(0.5);
        // The picker is returned so that a test can go on with it when the page refused the
        // picture and left it open.
        return picker;
    }
    // Only taps; the upload runs on, so a caller that expects an answer has to wait for it.
    void publish()
    {
        EXPECT_TRUE(touch::tap(*screen->footerView()->submitButton));
    }
    // The cast gives both sides the same pointer type, so the comparison is by identity of the
    // controller.
    bool onTop() const
    {
        return navigation->topViewController() == std::static_pointer_cast<ViewController>(screen);
    }

    std::shared_ptr<NavigationController> navigation;
    std::shared_ptr<KestoPublishPostsViewCTL> screen;
};

} // namespace

TEST_F(PublishPostsTest, TheFormsRulesComeBeforeAnythingIsSent)
{
    EXPECT_EQ(screen->headerView()->titleLabel->text(), "保温杯 500ml");
    EXPECT_EQ(screen->titleView()->text(), "晒帖");
    EXPECT_TRUE(screen->cameraAvailable());
    const std::string hundredForty(140, 'a');
    struct Case {
        const char* name;
        std::string description;
        bool photo;
        const char* tip; // nullptr: sent
    };
    // The case without a photo has to stay first, because a picked photo remains in slot 0 for the
    // later ones. Four Chinese characters are 12 bytes, so the second case would pass if bytes
    // were counted. Blanks are not trimmed: five of them are a valid description.
    const Case cases[] = {
        {"no photo", "五个字描述", false, "亲，图片是晒帖必须的哦！"},
        {"four characters", "四个字啊", true, "描述信息不能少于5个字"},
        {"five blanks count", "     ", true, nullptr},
        {"140 characters", hundredForty, true, nullptr},
    };
    bool picked = false;
    // Running total of requests that should have reached the server: 0 during the two refused
    // cases, 2 at the end.
    std::size_t sent = 0;
    // A status of 422 in the body keeps the page open after each upload. With 200 the page would
    // close and the next case would have no form to fill.
    server.reply(postPath, LoopbackReply::json(R"({"status": 422, "errors": ["再试一次"]})"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.photo && !picked) {
            pick(0, 600, 600);
            picked = true;
        }
        describe(c.description);
        publish();
        if (c.tip) {
            EXPECT_EQ(takeToast(), c.tip);
            // The toast alone would not show that the request was held back; the unchanged count
            // does.
            EXPECT_EQ(server.requestCount(postPath), sent);
            continue;
        }
        waitForAnswers(++sent, *screen->service(), postPath);
        EXPECT_EQ(takeToast(), "再试一次");
    }
    // Typing: the 141st unit and an over-long paste are refused with the alert; the return
    // key closes the keyboard and inserts nothing. (Two units are chosen as the edit menu
    // would choose them: the menu is not drawn here.)
    describe(std::string(139, 'a'));
    // 139 units and one more make 140, which is still allowed; the next would make 141.
    EXPECT_TRUE(touch::type("b"));
    EXPECT_FALSE(touch::type("b"));
    EXPECT_EQ(takeAlert(nullptr, true), ":字数不能超过140字");
    // Two of 140 units are selected and six are pasted: 140 - 2 + 6 = 144, refused. The limit
    // applies to the length after the replacement.
    description().setSelectedRange({0, 2});
    EXPECT_FALSE(touch::type("粘贴的三个字"));
    EXPECT_EQ(takeAlert(nullptr, true), ":字数不能超过140字");
    description().setSelectedRange({0, 2});
    // Two units replace two, so the full box still takes the text: 140 - 2 + 2 = 140.
    EXPECT_TRUE(touch::type("替换"));
    EXPECT_EQ(description().text(), "替换" + std::string(137, 'a') + "b");
    EXPECT_TRUE(touch::press(WindowKey::Return));
    EXPECT_EQ(takeAlert(), "");
    EXPECT_EQ(description().text(), "替换" + std::string(137, 'a') + "b");
    // Losing first responder is what closes the keyboard.
    EXPECT_FALSE(description().isFirstResponder());
}

TEST_F(PublishPostsTest, PhotosAreCheckedScaledAndSentAsOneMultipartForm)
{
    // 529 points: refused; the album stays open for another choice, the camera closes.
    auto album = pick(1, 529, 800);
    EXPECT_EQ(takeToast(), "上传图片太小");
    EXPECT_TRUE(screen->presentedViewController());
    EXPECT_FALSE(screen->uploadImage(1));
    // Stops the test here, since the next line goes through the pointer.
    ASSERT_TRUE(album);
    EXPECT_TRUE(touch::tapButton(*album->view(), "取消"));
    clock.advance(0.5);
    EXPECT_FALSE(screen->presentedViewController());
    // No image from the camera gets the same tip as one that is too narrow.
    pick(1, 0, 0, 0);
    EXPECT_EQ(takeToast(), "上传图片太小");
    EXPECT_TRUE(screen->cameraOrPhotosLab());
    clock.advance(0.5);
    EXPECT_FALSE(screen->presentedViewController());

    // 530 points kept; 1060 x 800 sent as 530 x 400; a slot filled again takes the new one.
    pick(2, 530, 10000);
    ASSERT_TRUE(screen->uploadImage(2));
    // Exactly 530 points is wide enough, and the height is unchanged, so no scaling took place.
    EXPECT_EQ(screen->uploadImage(2)->size().height, 10000);
    pick(2, 1060, 800);
    EXPECT_EQ(screen->uploadImage(2)->size().width, 530);
    // The width is halved from 1060 to 530 and the height follows, 800 to 400, which keeps the
    // proportions.
    EXPECT_EQ(screen->uploadImage(2)->size().height, 400);
    // Compares the pointers: the header shows the very picture that is stored in the slot, not the
    // larger one that was picked.
    EXPECT_EQ(screen->headerView()->uploadImageViews[2]->image(), screen->uploadImage(2));
    EXPECT_FALSE(screen->presentedViewController());

    // Every button of the photo sheet empties the pasteboard's text, cancel too.
    Pasteboard::generalPasteboard().setString(std::string("复制的文字"));
    EXPECT_TRUE(touch::tap(screen->headerView()->uploadImageViews[3]));
    EXPECT_TRUE(touch::tapButton(*ActionSheet::visibleSheets().back(), 2));
    clock.advance(0.5);
    EXPECT_EQ(Pasteboard::generalPasteboard().string(), "");
    EXPECT_FALSE(screen->presentedViewController());

    // The answer is set before the button is tapped, so that the upload finds it.
    server.reply(postPath, LoopbackReply::json(R"({"status": 200})"));
    describe("杯子很好用，保温一整天");
    publish();
    waitForAnswers(1, *screen->service(), postPath);
    auto request = lastRequestTo(postPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "POST");
    // The header is only demanded when the API has a user agent to send.
    EXPECT_TRUE(request->header("User-Agent") || !QKBaseNetworkApi::userAgent());
    // A set drops repeated names, so the count of parts is checked as well; a part sent twice
    // would show only there.
    std::set<std::string> names;
    for (const auto& part : request->parts)
        names.insert(part.name);
    // Only slot 2 is filled, so there is one attachment, numbered from 1.
    EXPECT_EQ(names, (std::set<std::string> {"subject", "content", "order_id", "attachment_3"}));
    EXPECT_EQ(request->parts.size(), 4u);
    EXPECT_EQ(request->part("subject")->data, "保温杯 500ml");
    EXPECT_EQ(request->part("content")->data, "杯子很好用，保温一整天");
    EXPECT_EQ(request->part("order_id")->data, "1024");
    const auto* photo = request->part("attachment_3");
    EXPECT_EQ(photo->fileName, "topic.jpg");
    EXPECT_EQ(photo->contentType, "image/jpeg");
    // The bytes are decoded and the size compared, because JPEG is lossy and the data cannot be
    // matched pixel for pixel with the source.
    auto sentPicture = decodeImage(Data(photo->data.begin(), photo->data.end()));
    ASSERT_TRUE(sentPicture);
    EXPECT_EQ(sentPicture->size().width, 530);
    EXPECT_EQ(sentPicture->size().height, 400);
    EXPECT_EQ(takeToast(), "发帖成功");
    // The page stays up while the success toast is read and closes within the next second of the
    // test clock.
    clock.advance(1);
    EXPECT_FALSE(onTop());
}

TEST_F(PublishPostsTest, SlotsZeroAndThreeGoAsTheFirstAndFourthAttachment)
{
    // Slots 1 and 2 are left empty between the two photos to show that the numbers follow the
    // slots and are not closed up.
    pick(0, 600, 600);
    pick(3, 700, 700);
    server.reply(postPath, LoopbackReply::json(R"({"status": 200})"));
    describe("两张照片的晒单");
    publish();
    waitForAnswers(1, *screen->service(), postPath);
    auto request = lastRequestTo(postPath);
    ASSERT_TRUE(request);
    EXPECT_TRUE(request->part("attachment_1"));
    EXPECT_FALSE(request->part("attachment_2"));
    EXPECT_FALSE(request->part("attachment_3"));
    EXPECT_TRUE(request->part("attachment_4"));
}

TEST_F(PublishPostsTest, EachAnswerLeavesTheFormOrThePageAsItShould)
{
    // Filled in once for all the cases: each upload after the first works only if the answer
    // before it left the form alone.
    pick(0, 600, 600);
    describe("五个字以上的描述");
    struct Case {
        const char* name;
        LoopbackReply reply;
        const char* tip;
    };
    // The first four arrive as HTTP successes and are judged by their body: the first entry of an
    // "errors" array is shown, otherwise a general tip. The last three are HTTP errors, where the
    // status code picks the tip and the body is not shown.
    const Case cases[] = {
        {"422 with errors", LoopbackReply::json(R"({"status": 422, "errors": ["含有不允许的词语", "b"]})"),
            "含有不允许的词语"},
        {"errors not an array", LoopbackReply::json(R"({"status": 422, "errors": "x"})"), "发贴失败"},
        {"no status", LoopbackReply::json("{}"), "发贴失败"},
        {"not JSON", LoopbackReply::text("<html>"), "发贴失败"},
        {"404", LoopbackReply::json("{}", 404), "工程师们正在抢修，请稍后再试"},
        {"503", LoopbackReply::json("{}", 503), "工程师们正在抢修，请稍后再试"},
        {"400", LoopbackReply::json("{}", 400), "当前网络不稳定，请稍后再试"},
    };
    std::size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.reply(postPath, c.reply);
        publish();
        // The count goes up by one each round, so an answer to an earlier upload cannot be taken
        // for this one.
        waitForAnswers(++sent, *screen->service(), postPath);
        EXPECT_EQ(takeToast(), c.tip);
        EXPECT_TRUE(onTop());
        // The form survives for another try.
        EXPECT_EQ(description().text(), "五个字以上的描述");
        EXPECT_TRUE(screen->uploadImage(0));
    }
    // Without the network: the orange strip and a tip without text.
    QKNetworkApiAdapter::sharedInstance().setNetworkStatus(0);
    server.reply(postPath, LoopbackReply::json("{}", 503));
    publish();
    // Waits for the service's list of running requests to empty instead of counting arrivals at
    // the server.
    ASSERT_TRUE(waitUntil([&] { return screen->service()->requestArray().empty(); }));
    // Runs what is still queued on the main loop, so that the page has handled the failure before
    // it is checked.
    RunLoop::main().runPending();
    EXPECT_EQ(takeToast(), "");
    EXPECT_TRUE(onTop());
}

TEST_F(PublishPostsTest, APageOpenedWithoutAnAddressSendsNothing)
{
    // No address, a scheme that is not for the web, and a path without a host.
    for (const Value& params :
        {Value::dictionary({}), Value::dictionary({{"create_url", Value("ftp://x/y")}}),
            Value::dictionary({{"create_url", Value("/relative")}})}) {
        open(params);
        // Without "dealName" the header shows its placeholder title.
        EXPECT_EQ(screen->headerView()->titleLabel->text(), "商品标题");
        // Photo and description are valid, so the address is the only thing left that can stop the
        // post.
        pick(0, 600, 600);
        describe("五个字以上的描述");
        publish();
        EXPECT_EQ(takeToast(), "发贴失败");
        // Takes the page off again so that each round starts from the root controller.
        navigation->popViewControllerAnimated(false);
        clock.advance(0.5);
    }
    // Counts requests to any path, not just the post address.
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(PublishPostsTest, ThePageWithTwoPhotosAndADescription)
{
    pick(0, 600, 600);
    pick(1, 800, 600);
    describe("杯子收到了，做工很好，保温效果一流，推荐！");
    EXPECT_TRUE(touch::press(WindowKey::Return)); // the keyboard goes
    clock.advance(0.5);
    // Drawn at scale 2, so positions in points are multiplied by the picture's scale before a
    // pixel is read.
    auto picture = renderWindow(*window, 2);
    ASSERT_TRUE(picture);
    keepRender("publish-posts.png", picture);
    // The submit button's red below the description.
    const double s = picture->scale();
    const double top = screen->tableView()->frame().origin.y;
    // The sample lies at x = 160 and 20 points below the header, inside the button.
    const auto button
        = picture->pixel(int(160 * s), int((top + KestoPublishPostsHeaderView::height + 20) * s));
    // Limits rather than an exact colour: strong red with little green is enough to tell the
    // button from the white form.
    EXPECT_GT(button.r, 200);
    EXPECT_LT(button.g, 90);
    // "晒帖" in the page's own bar, and the white form down to the window's foot.
    auto bar = screen->qkNavigatorView();
    ASSERT_TRUE(bar);
    EXPECT_TRUE(screen->titleView()->isDescendantOfView(bar.get()));
    // Being in the bar does not prove that the label can be seen; it also needs a size.
    EXPECT_FALSE(screen->titleView()->bounds().isEmpty());
    const auto table = screen->tableView()->frame();
    EXPECT_EQ(table.origin.y + table.size.height, screen->view()->bounds().size.height);
    // Ten points above the window's foot. The green part tells white from the red used on the
    // page.
    const auto foot = picture->pixel(int(160 * s), int((window->bounds().size.height - 10) * s));
    EXPECT_GT(foot.g, 240) << "white at the foot, not a band of another colour";
}

TEST_F(PublishPostsTest, ThePostRowsTheirCellsAndTheBottomBar)
{
    auto editorRow = std::make_shared<KestoPublishPostsItem>();
    editorRow->index = 2;
    editorRow->dic->setObject("content", Value("第三张"));
    auto listRow = std::make_shared<KestoPostsListItem>();
    auto table = TableView::make(Rect {0, 0, 320, 400});
    // The data source chooses the cell class by the type of the item, so one table can hold both
    // kinds of row.
    auto source = std::make_shared<KestoPostsDataSource>(QKItems {editorRow, listRow});
    EXPECT_EQ(source->cellClassForObject(*table, editorRow).name, "KestoPublishPostsCell");
    EXPECT_EQ(source->cellClassForObject(*table, listRow).name, "KestoPostsListCell");
    EXPECT_EQ(source->cellClassForObject(*table, editorRow).rowHeight(*table, editorRow), 190);
    EXPECT_EQ(source->cellClassForObject(*table, listRow).rowHeight(*table, listRow), 124);

    auto cell = makeShared<KestoPublishPostsCell>();
    cell->setObject(editorRow);
    // The tag carries the row index, which ties the text field to its item.
    EXPECT_EQ(cell->contentTextField->tag(), 2);
    EXPECT_EQ(cell->contentTextField->text(), "第三张");
    // The row was given no photo, so this is the cell's own placeholder picture.
    EXPECT_TRUE(cell->uploadImageView->image());
    EXPECT_EQ(cell->imageBgView->layer()->borderWidth(), 1);
    // The row's photo tap reaches the page as a tap on that slot.
    NotificationCenter::defaultCenter().postNotificationName(
        KestoPublishPostsCellTapUploadImageNotification, nullptr, Value(editorRow->index));
    // The number in the notification became the slot, just as a tap in the header would set it.
    EXPECT_EQ(screen->uploadImageIndex(), 2);
    ASSERT_FALSE(ActionSheet::visibleSheets().empty());
    // Cancel, so that the sheet does not stay open.
    EXPECT_TRUE(touch::tapButton(*ActionSheet::visibleSheets().back(), 2));
    clock.advance(0.5);

    auto post = makeShared<KestoPostsListCell>();
    EXPECT_TRUE(post->images[0]->defaultImage());
    EXPECT_EQ(post->nameLabel->textColor(), Color::fromRGB(0x686868));
    auto bar = KestoPostsBottomView::make(Rect {0, 0, 320, 38});
    // In a bar 38 high, 28 and 24 are centred at 5 and 7. The button ends at 233 + 77 = 310, which
    // leaves 10 points on the right, the same as on the left of the title.
    EXPECT_EQ(bar->titleLabel->frame(), (Rect {10, 5, 200, 28}));
    EXPECT_EQ(bar->submitButton->frame(), (Rect {233, 7, 77, 24}));
}
