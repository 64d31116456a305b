// The feedback form against the loopback service: the checks in their order, the typing
// limit, the form posted to the application API host, and what each answer leaves.
#include "Source/Personal/PerSet/KestoSettingsFeedbackViewCTL.h"

#include "Source/Personal/Login/AccountScreenTest.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "framework/QKUI/TextView/QKUIPlaceHolderTextView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Render.h"
#include "tests/support/PixelCheck.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/Touch.h"

using platform::Value;

namespace {

constexpr const char* feedbackPath = "/UrlBase/user/feedback";

class FeedbackScreenTest : public AccountScreenTest {
protected:
    void SetUp() override
    {
        AccountScreenTest::SetUp();
        navigation = showNavigation(platform::makeShared<platform::ViewController>());
        screen = platform::makeShared<KestoSettingsFeedbackViewCTL>();
        navigation->pushViewController(screen, false);
        clock.advance(0.5);
    }
    void TearDown() override
    {
        navigation.reset();
        screen.reset();
        AccountScreenTest::TearDown();
    }
    // Both inputs touched where they are drawn and typed into.
    void fill(const std::string& content, const std::string& contact)
    {
        clock.advance(0.5); // a person waits for the form to settle
        EXPECT_TRUE(touch::typeInto(*screen->feedbackTextView(), content)) << content;
        EXPECT_TRUE(touch::typeInto(*screen->contactTextField(), contact)) << contact;
    }
    void submit()
    {
        clock.advance(0.5); // the form has come to rest
        EXPECT_TRUE(touch::tap(screen->submitButton()));
    }
    bool onTop() const
    {
        return navigation->topViewController() == std::static_pointer_cast<platform::ViewController>(screen);
    }

    std::shared_ptr<platform::NavigationController> navigation;
    std::shared_ptr<KestoSettingsFeedbackViewCTL> screen;
};

} // namespace

TEST_F(FeedbackScreenTest, TheFormIsCheckedBeforeAnythingIsSent)
{
    const struct {
        std::string content;
        std::string contact;
        const char* alert;
    } cases[] = {
        {" \n ", "13800001111", "您还未输入任何意见呢:"},
        {"请输入您的建议", "13800001111", "您还未输入任何意见呢:"},
        {"", "", "您还未输入任何意见呢:"},
        {"好用", "   ", "您的联系方式为空哦:"},
    };
    for (const auto& c : cases) {
        fill(c.content, c.contact);
        submit();
        EXPECT_EQ(takeAlert(), c.alert) << c.content;
    }
    EXPECT_EQ(server.requestCount(feedbackPath), 0u);
    // Typing: exactly 200 units pass, more typed at once is refused whole.
    // The keyboard is still up and the form lifted: the box shows its lower part below the
    // status strip, and a person touches it there.
    auto& view = *screen->feedbackTextView();
    EXPECT_TRUE(touch::tap(view, {view.bounds().size.width / 2, view.bounds().size.height - 10}));
    EXPECT_TRUE(touch::typeInto(view, std::string(199, 'a')));
    EXPECT_FALSE(touch::type("bc"));
    EXPECT_EQ(takeAlert(), ":字数不能超过200字");
    EXPECT_TRUE(touch::type("b"));
    EXPECT_EQ(view.text().size(), 200u);
    // Two units chosen (the edit menu is not drawn here) give way to an emoji of two.
    view.setSelectedRange({0, 2});
    EXPECT_TRUE(touch::type("😀"));
    EXPECT_EQ(view.text(), "😀" + std::string(197, 'a') + "b");
}

TEST_F(FeedbackScreenTest, AnswersDecideWhetherTheInputsStay)
{
    const struct {
        LoopbackReply reply;
        const char* toast;
        bool leaves;
    } cases[] = {
        {LoopbackReply::json(R"({"status": 0})"), "提交成功", true},
        {LoopbackReply::json(R"({"status": 1})"), "提交失败，请重试", true},
        {LoopbackReply::text("<html>ok</html>"), "", false}, // no JSON: nothing was read
        {LoopbackReply::text("down", 503), "", false},
    };
    const auto drawn = platform::renderWindow(*window);
    keepRender("feedback.png", drawn);
    ASSERT_TRUE(screen->submitButton());
    EXPECT_TRUE(viewFillNear(*drawn, *window, *screen->submitButton(), 0xE63955));
    // The bar's title on its green label, 160 points wide in the middle of the bar.
    const auto bar = screen->qkNavigatorView();
    ASSERT_TRUE(bar);
    const platform::Rect drawnBar = bar->convertRectToView(bar->bounds(), nullptr);
    const double middle = drawnBar.midX();
    for (const auto& [x, green] : std::vector<std::pair<double, bool>> {
             {middle - 76, true}, {middle + 76, true}, {middle - 84, false}, {middle + 84, false}})
        EXPECT_EQ(pixelNear(*drawn, *window, {x, drawnBar.midY()}, 0x00FF00), green) << x - middle;
    for (const auto& c : cases) {
        if (!onTop()) {
            screen = platform::makeShared<KestoSettingsFeedbackViewCTL>();
            navigation->pushViewController(screen, false);
            clock.advance(0.5);
        }
        server.clearRequests();
        server.reply(feedbackPath, c.reply);
        fill("  希望多些童装 ", "13800001111");
        submit();
        ASSERT_TRUE(waitUntil([&] {
            clock.advance(0.05);
            return server.requestCount(feedbackPath) == 1 && screen->feedbackApi()->requestArray().empty();
        }));
        clock.advance(0.5);
        const auto sent = lastRequestTo(feedbackPath);
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->formValue("content"), "希望多些童装");
        EXPECT_FALSE(sent->formValue("t"));
        EXPECT_FALSE(sent->formValue("username"));
        const std::string toast = takeToast();
        if (*c.toast) EXPECT_EQ(toast, c.toast) << c.reply.body;
        EXPECT_EQ(!onTop(), c.leaves) << c.reply.body;
        if (!c.leaves) {
            EXPECT_EQ(screen->feedbackTextView()->text(), "  希望多些童装 ");
            EXPECT_EQ(screen->contactTextField()->text(), "13800001111");
        }
    }
}

TEST_F(FeedbackScreenTest, TheReturnKeyWaitsForText)
{
    auto& field = *screen->contactTextField();
    auto& view = *screen->feedbackTextView();
    for (platform::View* input : {static_cast<platform::View*>(&view), static_cast<platform::View*>(&field)}) {
        const platform::Rect frame = input->convertRectToView(input->bounds(), window.get());
        window->sendTap({frame.midX(), frame.midY()});
        clock.advance(0.5);
        ASSERT_TRUE(input->isFirstResponder());
    }
    // An empty contact field: the key does nothing, so nothing is checked or sent.
    EXPECT_TRUE(touch::press(platform::WindowKey::Return));
    EXPECT_TRUE(field.isFirstResponder());
    EXPECT_EQ(takeAlert(), "");
    EXPECT_TRUE(touch::type("13800001111"));
    EXPECT_TRUE(touch::press(platform::WindowKey::Return));
    EXPECT_FALSE(field.isFirstResponder());
    EXPECT_EQ(takeAlert(), "您还未输入任何意见呢:");
    // An empty suggestion takes no line break; one with text does.
    EXPECT_TRUE(touch::typeInto(field, ""));
    EXPECT_TRUE(touch::tap(view, {view.bounds().size.width / 2, view.bounds().size.height - 8}));
    clock.advance(0.5);
    ASSERT_TRUE(view.isFirstResponder());
    ASSERT_EQ(view.text(), "");
    EXPECT_TRUE(touch::press(platform::WindowKey::Return));
    EXPECT_EQ(view.text(), "");
    EXPECT_TRUE(touch::type("好"));
    EXPECT_TRUE(touch::press(platform::WindowKey::Return));
    EXPECT_EQ(view.text(), "好\n");
    EXPECT_EQ(server.requestCount(feedbackPath), 0u);
}
