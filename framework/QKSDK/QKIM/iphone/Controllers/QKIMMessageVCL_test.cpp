// The chat screen against the loopback IM service and the run's XMPP server, with an agent
// driven by the test; every timer on the virtual clock.
#include <gtest/gtest.h>

#include "framework/Core/QKURLCache.h"
#include "framework/QKSDK/QKIM/Common/QKIMManage.h"
#include "framework/QKSDK/QKIM/Common/QKIMSettings.h"
#include "framework/QKSDK/QKIM/Common/QKIMUserUnreadStorage.h"
#include "framework/QKSDK/QKIM/Common/QKIMXmppStream.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMConnectResultVo.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMSendMessageResultVO.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMUserVO.h"
#include "framework/QKSDK/QKIM/iphone/Controllers/QKIMMessageVCL.h"
#include "framework/QKSDK/QKIM/iphone/Controllers/QKIMScreens.h"
#include "framework/QKSDK/QKIM/iphone/Models/QKIMLeftMessageItem.h"
#include "framework/QKSDK/QKIM/iphone/Models/QKIMMessageModel.h"
#include "framework/QKSDK/QKIM/iphone/Models/QKIMRightMessageItem.h"
#include "framework/QKSDK/QKIM/iphone/Views/QKIMMessageCell.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "framework/QKUI/TextView/QKUIPlaceHolderTextView.h"
#include "framework/QKUI/Vendor/Badge/QKBadgeView.h"
#include "platform/foundation/Json.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/net/XmppStream.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Render.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "tests/support/ForwardedScreen.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/ReplyGate.h"
#include "tests/support/RichTextTouch.h"
#include "tests/support/TestImages.h"
#include "tests/support/Touch.h"
#include "tests/support/XmppTest.h"

using namespace platform;

namespace {

constexpr const char* allocationPath
    = "/ImServiceHost/com.morvel.im.userCenter/im/allocation/servedallocation";
constexpr const char* historyPath
    = "/ImServiceHost/com.morvel.im.userCenter/im/chatMessage/queryGroupMessage";
constexpr const char* uploadPath = "/ImServiceHost/com.morvel.im.fileManager/im/upload/uploadImage";

LoopbackReply queued(int place)
{
    return LoopbackReply::json(
        R"({"responsecode": "_200", "data": {"status": "wait", "station": )" + std::to_string(place) + "}}");
}

LoopbackReply allocated(const std::string& agent)
{
    return LoopbackReply::json(
        R"({"responsecode": "_200", "data": {"status": "success", "server": ")" + agent + R"("}})");
}

LoopbackReply history(const std::vector<std::pair<std::string, std::string>>& rows, bool last)
{
    // rows: sender JID and message, newest first as the service sends them.
    std::string list;
    for (const auto& [sender, message] : rows) {
        if (!list.empty()) list += ",";
        list += R"({"createtime": "2026-11-02 10:15:03", "message": ")" + message
            + R"(", "sender": {"userjid": ")" + sender + R"("}, "accepter": {"userjid": "x@localhost"}})";
    }
    return LoopbackReply::json(R"({"responsecode": "_200", "data": {"isLastPage": )"
        + std::string(last ? "true" : "false") + R"(, "results": [)" + list + "]}}");
}

class ChatScreenTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        if (auto shared = XmppTestServer::shared()) {
            xmppServer = *shared;
        } else {
            std::string error;
            auto own = XmppTestServer::start(sandbox.path() + "/xmpp", &error);
            ASSERT_TRUE(own) << error;
            xmppServer = *own;
            ownXmpp = true;
        }
        auto& settings = QKIMSettings::shared();
        settings.xmppPort = xmppServer.port;
        settings.xmppCaFile = xmppServer.caFile;
        QKIMRegisterScreens();
        manager().setXmppStream(QKIMXmppStream::make());
        shopper = uniqueXmppUser();
        agentUser = uniqueXmppUser();
        ASSERT_TRUE(xmppServer.registerUser(shopper, "localhost", "pw-" + shopper));
        ASSERT_TRUE(xmppServer.registerUser(agentUser, "localhost", "pw-" + agentUser));
        agentJid = agentUser + "@localhost";
        signInShopper();
        server.reply(historyPath, history({}, true));
    }
    void TearDown() override
    {
        // Clearing up after the test, not a person's answer.
        for (const auto& sheet : ActionSheet::visibleSheets())
            sheet->dismissWithClickedButtonIndex(1, false);
        nav.reset();
        screen.reset();
        manager().disconnect(nullptr);
        RunLoop::main().runUntil([] { return !manager().isConnected(); }, XmppWaitSeconds);
        agentStream.reset();
        LoopbackScreenTest::TearDown();
        if (ownXmpp) xmppServer.stop();
    }
    static QKIMManage& manager() { return QKIMManage::sharedInstance(); }

    void signInShopper()
    {
        std::shared_ptr<QKIMConnectResultVo> result;
        manager().setHostName("127.0.0.1", xmppServer.port);
        manager().setToken(std::string("tok"));
        manager().setFromJidString(shopper + "@localhost");
        manager().connectWithUserId(
            shopper + "@localhost/tok_iphone", "pw-" + shopper, [&](std::shared_ptr<QKIMConnectResultVo> r) {
                result = r ? r : std::make_shared<QKIMConnectResultVo>();
            });
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return result != nullptr; }, XmppWaitSeconds));
        ASSERT_TRUE(result->authenticateSuccessful);
    }
    // The agent's own stream, signed in.
    void signInAgent(const std::string& user, const std::string& host = "localhost")
    {
        agentStream = XmppStream::make();
        agentRecorder = std::make_shared<XmppRecorder>();
        agentRecorder->answersReceipts = true;
        agentStream->addDelegate(agentRecorder);
        agentStream->setHostName("127.0.0.1");
        agentStream->setHostPort(xmppServer.port);
        agentStream->setCaFile(xmppServer.caFile);
        agentStream->setMyJID(Jid::parse(user + "@" + host + "/desk"));
        ASSERT_EQ(agentStream->connectWithoutTimeout(), std::nullopt);
        ASSERT_TRUE(agentRecorder->waitFor("connected"));
        ASSERT_EQ(agentStream->authenticateWithPassword("pw-" + user), std::nullopt);
        ASSERT_TRUE(agentRecorder->waitFor("authenticated"));
        agentStream->sendElement(XmlElement("presence"));
    }
    void agentSays(const std::string& text)
    {
        agentStream->sendElement(platform::xmpp::chatMessage(shopper + "@localhost", text));
    }

    void open()
    {
        screen = std::dynamic_pointer_cast<QKIMMessageVCL>(
            Storyboard::storyboardWithName("QKIMIPhone")
                ->instantiateViewControllerWithIdentifier("QKIMMessageVCL"));
        ASSERT_TRUE(screen);
        nav = showNavigation(screen);
        window->layoutIfNeeded();
    }
    // Opens the screen with the agent allocated at once and waits for the chat.
    void openChatting()
    {
        server.reply(allocationPath, allocated(agentJid));
        open();
        ASSERT_TRUE(
            waitFor([&] { return screen->queueLoadingSuccess() && server.requestCount(historyPath) >= 1; }));
        ASSERT_TRUE(waitFor([&] { return !screen->overServiceButton()->isHidden(); }));
    }
    std::string queueText()
    {
        auto queue = screen->queueLoadingView();
        return queue ? queue->loadingStateLabel()->text().value_or("") : "";
    }
    std::size_t rows() const { return screen->messageModel()->items().size(); }
    std::shared_ptr<QKIMMessageItem> row(std::size_t i) const
    {
        return std::dynamic_pointer_cast<QKIMMessageItem>(screen->messageModel()->items().at(i));
    }
    std::string tipText()
    {
        auto hud = std::dynamic_pointer_cast<ProgressHUD>(window->viewWithTag(kQKTipTag));
        return hud ? hud->labelText().value_or("") : "";
    }
    std::shared_ptr<QKUIPlaceHolderTextView> messageBox() const { return screen->editMessageView()->textView(); }
    // A message typed into the edit bar's box (touched first for the keyboard) and sent by
    // a touch on 发送.
    void sendTyped(const std::string& text)
    {
        ASSERT_TRUE(touch::typeInto(*messageBox(), text));
        ASSERT_TRUE(touch::tap(screen->editMessageView()->sendButton()));
    }
    // The row's cell as laid out now (scrolled into sight first), or null.
    template <typename Cell = QKIMMessageCell>
    std::shared_ptr<Cell> cellAt(std::size_t i)
    {
        const auto path = IndexPath::make(static_cast<int>(i), 0);
        screen->tableView()->scrollToRowAtIndexPath(path, TableViewScrollPosition::None, false);
        window->layoutIfNeeded();
        return std::dynamic_pointer_cast<Cell>(screen->tableView()->cellForRowAtIndexPath(path));
    }
    // A touch on a failed message's red mark beside its bubble (a touch on the text goes
    // to its links alone).
    void tapFailedMark(std::size_t i)
    {
        auto cell = cellAt<QKIMRightMessageCell>(i);
        ASSERT_TRUE(cell) << "row " << i;
        const auto& mark = cell->sendErrorImageView();
        ASSERT_FALSE(mark->isHidden()) << "row " << i << " shows its failure";
        const Rect drawn = mark->convertRectToView(mark->bounds(), cell.get());
        ASSERT_TRUE(touch::tap(*cell, {drawn.midX(), drawn.midY()}));
    }
    // A touch on the row's picture, where the row draws it.
    void tapPicture(std::size_t i)
    {
        auto cell = cellAt(i);
        ASSERT_TRUE(cell) << "row " << i;
        ASSERT_TRUE(touch::tap(cell->photoImageView()));
    }
    // A picture sent from the album: the edit bar's + opens the panel, its album button the
    // picker, whose 使用照片 hands over the picture.
    void sendPicture(const ImagePtr& picture)
    {
        ImagePickerController::settings().samplePicture = picture;
        auto bar = screen->editMessageView();
        ASSERT_TRUE(touch::tap(bar->openImageWindowButton()));
        clock.advance(0.5);
        ASSERT_TRUE(touch::tap(bar->selectPhotoButton()));
        auto picker = std::dynamic_pointer_cast<ImagePickerController>(screen->presentedViewController());
        ASSERT_TRUE(picker) << "the album opens";
        ASSERT_TRUE(touch::tapButton(*picker->view(), "使用照片"));
        clock.advance(0.5);
        EXPECT_FALSE(screen->presentedViewController()) << "the album closes";
    }
    // A finger drags the messages 300 points down from near the table's top, held still
    // before it lets go.
    void dragDown()
    {
        auto table = screen->tableView();
        const double top = table->contentOffset().y, middle = table->bounds().size.width / 2;
        ASSERT_TRUE(touch::drag(
            *table, {middle, top + 30}, {middle, top + 330}, [&](double s) { clock.advance(s); }, 20));
    }
    // The messages scrolled back to their first row by dragging, as far as it takes.
    void scrollToTop()
    {
        auto table = screen->tableView();
        for (int i = 0; i < 20 && table->contentOffset().y > table->minimumContentOffset().y + 0.5; ++i) {
            dragDown();
            clock.advance(3);
        }
        ASSERT_LE(table->contentOffset().y, table->minimumContentOffset().y + 0.5);
    }
    // At the top, a finger pulls the messages down past the header's mark and lets go.
    void pullDown()
    {
        scrollToTop();
        dragDown();
    }
    // The sheet that is up answered by a touch on its first button, which must read so,
    // where the sheet draws it.
    void answerSheet(const std::string& title)
    {
        auto sheets = ActionSheet::visibleSheets();
        ASSERT_EQ(sheets.size(), 1u);
        ASSERT_EQ(sheets.front()->buttonTitleAtIndex(0), title);
        ASSERT_TRUE(touch::tapButton(*sheets.front(), 0));
    }

    XmppTestServer xmppServer;
    bool ownXmpp = false;
    std::string shopper, agentUser, agentJid;
    std::shared_ptr<XmppStream> agentStream;
    std::shared_ptr<XmppRecorder> agentRecorder;
    std::shared_ptr<QKIMMessageVCL> screen;
    std::shared_ptr<NavigationController> nav;
};

TEST_F(ChatScreenTest, QueuedRepliesPollEveryTenSecondsUntilAnAgentIsAllocated)
{
    server.reply(allocationPath, queued(2));
    open();
    ASSERT_TRUE(waitFor([&] { return queueText() == "您前面还有2人排队，请耐心等待..."; }));
    EXPECT_TRUE(screen->isPolling());
    EXPECT_TRUE(screen->overServiceButton()->isHidden());
    EXPECT_EQ(screen->queueLoadingView()->frame().size.height, screen->tableView()->frame().size.height + 43);

    server.reply(allocationPath, queued(1));
    clock.advance(10);
    ASSERT_TRUE(waitFor([&] { return queueText() == "您前面还有1人排队,奎拉客服即将为您服务!"; }));
    EXPECT_EQ(server.requestCount(allocationPath), 2u);

    signInAgent(agentUser);
    server.reply(allocationPath, allocated(agentJid));
    clock.advance(10);
    ASSERT_TRUE(waitFor([&] { return screen->queueLoadingSuccess(); }));
    EXPECT_FALSE(screen->queueLoadingView());
    EXPECT_FALSE(screen->isPolling());
    EXPECT_TRUE(screen->isCheckingIdle());
    EXPECT_EQ(QKIMUserUnreadStorage::shareInstance().serverJid(), agentJid);
    // The agent is greeted once.
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            for (const auto& m : agentRecorder->received)
                if (m.name() == "message" && m.firstChild("subject")
                    && m.firstChild("subject")->text() == "askwelcome")
                    return true;
            return false;
        },
        XmppWaitSeconds));
    EXPECT_FALSE(screen->sendWelcomeMessage());
    const auto before = server.requestCount(allocationPath);
    clock.advance(30);
    EXPECT_EQ(server.requestCount(allocationPath), before) << "no poll once allocated";
}

TEST_F(ChatScreenTest, MinusOneStopsThePollForGood)
{
    server.reply(allocationPath, queued(-1));
    open();
    ASSERT_TRUE(waitFor([&] { return queueText().rfind("很抱歉", 0) == 0; }));
    EXPECT_FALSE(screen->isPolling());
    EXPECT_FALSE(screen->queueLoadingView()->questionButton()->isHidden());
    clock.advance(60);
    RunLoop::main().runPending();
    EXPECT_EQ(server.requestCount(allocationPath), 1u);
}

TEST_F(ChatScreenTest, TheAgentsTextShowsOnTheLeftAndALookAlikeOnAnotherDomainAddsNoRow)
{
    ASSERT_TRUE(xmppServer.registerUser(agentUser, "other.localhost", "pw-" + agentUser));
    signInAgent(agentUser, "other.localhost");
    auto impostor = agentStream;
    auto impostorRecorder = agentRecorder;
    openChatting();
    agentSays("我也是客服");
    signInAgent(agentUser);
    agentSays("您好，请问有什么可以帮您？");
    ASSERT_TRUE(waitFor([&] { return rows() >= 1; }));
    // Both were sent before the proof: the real agent's came after the impostor's.
    ASSERT_EQ(rows(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<QKIMLeftMessageItem>(row(0)));
    EXPECT_EQ(row(0)->textMessage, "您好，请问有什么可以帮您？");
    impostor.reset();
}

TEST_F(ChatScreenTest, TextsAreSentAsTypedWithinTheLimit)
{
    signInAgent(agentUser);
    openChatting();
    // Sent by a touch on 发送, or by the keyboard's Return (its 发送 key).
    struct Case {
        std::string text;
        bool byReturn;
        std::string tip; // empty: sent
    };
    const std::vector<Case> cases = {
        {"  \n \n", false, "内容不能为空"}, {"  你好 [smile] ", false, ""}, {"什么时候发货", true, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto sent = rows();
        if (c.byReturn) {
            ASSERT_TRUE(touch::typeInto(*messageBox(), c.text));
            ASSERT_TRUE(touch::press(WindowKey::Return));
        } else {
            sendTyped(c.text);
        }
        if (!c.tip.empty()) {
            ASSERT_TRUE(waitFor([&] { return tipText() == c.tip; }));
            EXPECT_EQ(rows(), sent);
            hideTip(*screen);
            continue;
        }
        ASSERT_TRUE(waitFor([&] { return rows() == sent + 1; }));
        EXPECT_TRUE(std::dynamic_pointer_cast<QKIMRightMessageItem>(row(sent)));
        EXPECT_EQ(row(sent)->textMessage, c.text);
        EXPECT_EQ(messageBox()->text(), "");
        EXPECT_FALSE(messageBox()->isFirstResponder()) << "the keyboard goes once it is sent";
        const std::string body = c.text;
        EXPECT_TRUE(RunLoop::main().runUntil(
            [&] {
                for (const auto& m : agentRecorder->received)
                    if (platform::xmpp::body(m) == body) return true;
                return false;
            },
            XmppWaitSeconds));
    }

    // 1000 UTF-16 units are accepted, one more is refused.
    ASSERT_TRUE(touch::typeInto(*messageBox(), std::string(999, 'a') + "好"));
    EXPECT_FALSE(touch::type("b"));
    EXPECT_EQ(tipText(), "字数不能超过1000字");
    EXPECT_EQ(utf16Length(messageBox()->text()), 1000u);
    // The length comes first: at 1000 the Return key sends nothing either.
    const auto before = rows();
    hideTip(*screen);
    ASSERT_TRUE(touch::press(WindowKey::Return));
    EXPECT_EQ(tipText(), "字数不能超过1000字");
    RunLoop::main().runPending();
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(utf16Length(messageBox()->text()), 1000u);
}

TEST_F(ChatScreenTest, WhileTheKeyboardShowsTheTableSlidesUpUnderTheTopBar)
{
    signInAgent(agentUser);
    openChatting();
    const Rect resting = screen->tableView()->frame();
    ASSERT_TRUE(touch::tap(messageBox()));
    EXPECT_TRUE(messageBox()->isFirstResponder());
    ASSERT_TRUE(waitFor([&] { return screen->tableView()->frame().origin.y < resting.origin.y; }));
    clock.advance(1);
    window->layoutIfNeeded();
    // The top bar stays in front: drawn over the rows that slid up beneath it.
    const auto& views = screen->view()->subviews();
    const auto at = [&](const std::shared_ptr<View>& v) {
        return std::find(views.begin(), views.end(), v) - views.begin();
    };
    EXPECT_GT(at(screen->topView()), at(screen->tableView()));
    auto image = renderWindow(*window, 2);
    ASSERT_TRUE(image);
    const auto bar = image->pixel(2 * 250, 2 * 60); // beside the title, below the end button
    const Color want = screen->topView()->backgroundColor().value_or(Color::clear());
    EXPECT_NEAR(bar.r, want.r * 255, 2);
    EXPECT_NEAR(bar.g, want.g * 255, 2);
    EXPECT_NEAR(bar.b, want.b * 255, 2);
    // A touch on the messages puts the keyboard away.
    ASSERT_TRUE(touch::tap(screen->tableView()));
    EXPECT_FALSE(messageBox()->isFirstResponder());
    ASSERT_TRUE(waitFor([&] { return screen->tableView()->frame() == resting; }));
}

TEST_F(ChatScreenTest, IdleFiveMinutesWarnsThenEndsTheServiceUnlessTheShopperTypes)
{
    signInAgent(agentUser);
    openChatting();
    clock.advance(290);
    EXPECT_FALSE(screen->tipImageView());
    clock.advance(20);
    ASSERT_TRUE(screen->tipImageView()) << "the strip within the next 10 s";
    EXPECT_EQ(screen->tipImageView()->frame().origin.y, screen->topView()->frame().maxY());
    EXPECT_FALSE(screen->isCheckingIdle());
    EXPECT_TRUE(screen->isEndingService());

    // Typing within the minute: the strip goes and the check starts again after it.
    sendTyped("还在");
    EXPECT_FALSE(screen->tipImageView());
    clock.advance(60);
    EXPECT_TRUE(screen->isCheckingIdle());
    EXPECT_TRUE(screen->editMessageView()->isHidden() == false);

    // Now nothing: the strip, then the end of the service.
    ASSERT_TRUE(waitFor([&] { return rows() >= 1; }));
    const auto before = rows();
    clock.advance(250);
    ASSERT_TRUE(screen->tipImageView()) << "300 s after the text";
    keepRender("im-chat-idle-strip", renderWindow(*window, 2));
    clock.advance(60);
    EXPECT_TRUE(screen->editMessageView()->isHidden());
    ASSERT_EQ(rows(), before + 1);
    window->layoutIfNeeded();
    keepRender("im-chat-ended", renderWindow(*window, 2));
    EXPECT_EQ(row(before)->textMessage, std::string(QKIMMessageModel::serviceEndedText));
    EXPECT_FALSE(manager().enableAutoConnect());
    EXPECT_FALSE(screen->queueLoadingSuccess());
    EXPECT_EQ(QKIMUserUnreadStorage::shareInstance().serverJid(), std::nullopt);
    EXPECT_TRUE(waitFor([&] { return !manager().isConnected(); }));
}

TEST_F(ChatScreenTest, LeavingByTheBackArrowStopsEveryTimer)
{
    server.reply(allocationPath, queued(3));
    // Pushed over the entry screen, as the client opens the chat.
    screen = std::dynamic_pointer_cast<QKIMMessageVCL>(
        Storyboard::storyboardWithName("QKIMIPhone")->instantiateViewControllerWithIdentifier("QKIMMessageVCL"));
    ASSERT_TRUE(screen);
    nav = showNavigation(ViewController::make());
    nav->pushViewController(screen, false);
    clock.advance(0.5);
    ASSERT_TRUE(waitFor([&] { return !queueText().empty(); }));
    ASSERT_TRUE(screen->isPolling());
    // The back arrow of the bar along the bottom.
    std::shared_ptr<Button> back;
    for (const auto& view : screen->qkNavigatorView()->subviews())
        if (auto button = std::dynamic_pointer_cast<Button>(view)) back = button;
    ASSERT_TRUE(back);
    ASSERT_TRUE(touch::tap(back));
    clock.advance(0.5);
    EXPECT_EQ(nav->viewControllers().size(), 1u) << "back on the entry screen";
    EXPECT_FALSE(screen->isPolling());
    EXPECT_FALSE(screen->isCheckingIdle());
    EXPECT_FALSE(screen->isEndingService());
    const auto before = server.requestCount(allocationPath);
    clock.advance(30);
    EXPECT_EQ(server.requestCount(allocationPath), before);
}

TEST_F(ChatScreenTest, APictureIsScaledToFiveHundredUploadedShownAtOnceAndSentAsALink)
{
    signInAgent(agentUser);
    // The upload's answer waits until the row has been seen: on a quick loopback it could
    // otherwise replace the row while the album closes.
    auto gate = std::make_shared<ReplyGate>();
    server.handle(uploadPath, gate->hold([&] {
        return LoopbackReply::json(
            R"({"responsecode": "_200", "data": {"url": ")" + server.url("/pics/p1.png") + R"("}})");
    }));
    openChatting();
    sendPicture(Image::make(1000, 750));
    ASSERT_EQ(rows(), 1u);
    ASSERT_TRUE(row(0)->uploadImage);
    EXPECT_EQ(row(0)->uploadImage->size(), (Size {500, 375}));
    ASSERT_TRUE(gate->waitForArrivals(1));
    gate->release();
    ASSERT_TRUE(waitFor([&] { return server.requestCount(uploadPath) == 1; }));
    // The upload's row gives way to the sent link.
    ASSERT_TRUE(waitFor(
        [&] { return rows() == 1 && row(0)->textMessage && row(0)->textMessage->rfind("[img:", 0) == 0; }));
    EXPECT_EQ(row(0)->imageURLString, server.url("/pics/p1.png"));

    // The album took the screen away a while: the idle rule stays off after it.
    clock.advance(370);
    EXPECT_FALSE(screen->tipImageView());
    EXPECT_FALSE(screen->isCheckingIdle());
    EXPECT_FALSE(screen->editMessageView()->isHidden());
}

TEST_F(ChatScreenTest, TheHistoryAndAFailedUploadAsTheyShow)
{
    signInAgent(agentUser);
    server.reply(historyPath,
        history({{shopper + "@localhost", "收到啦，谢谢[smile]"},
                    {agentJid, "您好，已为您催促商家，预计明天发出～"}},
            true));
    server.reply(uploadPath, LoopbackReply::json(R"({"responsecode": "_500", "errorinfo": "x"})", 500));
    openChatting();
    ASSERT_TRUE(waitFor([&] { return rows() == 2; }));
    EXPECT_TRUE(std::dynamic_pointer_cast<QKIMLeftMessageItem>(row(0)));
    EXPECT_TRUE(std::dynamic_pointer_cast<QKIMRightMessageItem>(row(1)));
    // Pulling down past the last page says there is no more.
    pullDown();
    auto header = screen->tableView()->tableHeaderView();
    ASSERT_TRUE(header);
    EXPECT_EQ(header->frame().size.height, 44) << "no more history";
    EXPECT_EQ(server.requestCount(historyPath), 1u);

    sendPicture(makeTestImage(600, 400, 1, Color::fromRGB(0x3D8FD9)));
    ASSERT_EQ(rows(), 3u);
    ASSERT_TRUE(waitFor([&] { return row(2)->sendError; }));
    window->layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<QKIMRightMessageCell>(
        screen->tableView()->cellForRowAtIndexPath(IndexPath::make(2, 0)));
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->sendErrorImageView()->isHidden());
    auto image = renderWindow(*window, 2);
    ASSERT_TRUE(image);
    keepRender("im-chat-rows", image);
    const auto strip = image->pixel(20, 10);
    EXPECT_EQ((unsigned(strip.r) << 16) | (unsigned(strip.g) << 8) | strip.b, 0xE63756u)
        << "behind the status bar";

    // Tapping the failed picture offers the upload again.
    server.reply(uploadPath,
        LoopbackReply::json(
            R"({"responsecode": "_200", "data": {"url": ")" + server.url("/pics/again.png") + R"("}})"));
    tapPicture(2);
    answerSheet("重新上传");
    ASSERT_TRUE(waitFor([&] { return server.requestCount(uploadPath) == 2; }));
    ASSERT_TRUE(
        waitFor([&] { return rows() == 3 && row(2)->imageURLString == server.url("/pics/again.png"); }));

}

// Signs in elsewhere with the shopper's own resource: the server ends the shopper's session.
std::shared_ptr<XmppStream> takeOverSession(const XmppTestServer& xmpp, const std::string& shopper)
{
    auto stream = XmppStream::make();
    auto recorder = std::make_shared<XmppRecorder>();
    stream->addDelegate(recorder);
    stream->setHostName("127.0.0.1");
    stream->setHostPort(xmpp.port);
    stream->setCaFile(xmpp.caFile);
    stream->setMyJID(Jid::parse(shopper + "@localhost/tok_iphone"));
    if (stream->connectWithoutTimeout() || !recorder->waitFor("connected")) return nullptr;
    if (stream->authenticateWithPassword("pw-" + shopper) || !recorder->waitFor("authenticated")) return nullptr;
    return stream;
}

TEST_F(ChatScreenTest, AFailedPictureOffersItsUploadOnThePictureAndItsSendOnTheRowUntilItsUploadEnded)
{
    signInAgent(agentUser);
    openChatting();
    const auto offered = [&]() -> std::string {
        auto sheets = ActionSheet::visibleSheets();
        return sheets.empty() ? std::string() : sheets.front()->buttonTitleAtIndex(0).value_or("");
    };
    const auto cancelSheet = [&] {
        if (offered().empty()) return;
        EXPECT_TRUE(touch::tapButton("取消"));
        clock.advance(0.5);
    };
    // The row beside its picture, where nothing else of the row is drawn.
    const auto pressRow = [&](std::size_t i) {
        auto cell = cellAt<QKIMRightMessageCell>(i);
        ASSERT_TRUE(cell) << "row " << i;
        EXPECT_TRUE(touch::tap(*cell, {20, cell->bounds().size.height / 2}));
        clock.advance(0.5);
    };

    // However the upload server fails, the row shows the failure and stays; the picture
    // offers the upload again, the row nothing.
    struct Failure {
        const char* name;
        LoopbackReply reply;
    };
    LoopbackReply closed = LoopbackReply::json(R"({"responsecode": "_200"})");
    closed.dropConnection = true;
    const Failure failures[] = {
        {"an error status", LoopbackReply::json(R"({"responsecode": "_500", "errorinfo": "x"})", 500)},
        {"the connection closed", closed},
        {"an error code in the reply", LoopbackReply::json(R"({"responsecode": "_500", "errorinfo": "x"})")},
        {"no address in the reply", LoopbackReply::json(R"({"responsecode": "_200", "data": {}})")},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        server.reply(uploadPath, failure.reply);
        const std::size_t uploads = server.requestCount(uploadPath);
        const std::size_t picture = rows();
        sendPicture(makeTestImage(600, 400, 1, Color::fromRGB(0x3D8FD9)));
        ASSERT_EQ(rows(), picture + 1);
        ASSERT_TRUE(waitFor([&] { return server.requestCount(uploadPath) == uploads + 1; }));
        ASSERT_TRUE(waitFor([&] { return row(picture)->sendError; })) << "the row learns the failure";
        RunLoop::main().runPending();
        EXPECT_EQ(rows(), picture + 1) << "the picture's row stays";
        EXPECT_TRUE(row(picture)->uploadFinish);
        auto cell = cellAt<QKIMRightMessageCell>(picture);
        ASSERT_TRUE(cell);
        EXPECT_FALSE(cell->sendErrorImageView()->isHidden());
        pressRow(picture);
        EXPECT_EQ(offered(), "");
        cancelSheet();
        tapPicture(picture);
        clock.advance(0.5);
        EXPECT_EQ(offered(), "重新上传");
        cancelSheet();
        EXPECT_EQ(offered(), "");
    }

    // A picture uploaded while the chat has stopped: its link's send fails, and that row,
    // whose upload never ran, offers the send again on the row and on the picture.
    auto other = takeOverSession(xmppServer, shopper);
    ASSERT_TRUE(other);
    ASSERT_TRUE(waitFor([&] { return !manager().isConnected(); }));
    ASSERT_TRUE(waitFor([&] { return tipText() == "网络连接错误"; }));
    hideTip(*screen);
    server.reply(uploadPath,
        LoopbackReply::json(R"({"responsecode": "_200", "data": {"url": ")" + server.url("/pics/late.png") + R"("}})"));
    const std::size_t link = rows();
    sendPicture(makeTestImage(600, 400, 1, Color::fromRGB(0x3D8FD9)));
    ASSERT_TRUE(waitFor([&] {
        return rows() == link + 1 && row(link)->imageURLString == server.url("/pics/late.png") && row(link)->sendError;
    }));
    EXPECT_FALSE(row(link)->uploadFinish);
    pressRow(link);
    EXPECT_EQ(offered(), "重新发送");
    cancelSheet();
    tapPicture(link);
    clock.advance(0.5);
    EXPECT_EQ(offered(), "重新发送");
}

TEST_F(ChatScreenTest, AnotherSessionOfTheAccountStopsTheChatUntilTheShopperResendsOnTheSameRow)
{
    signInAgent(agentUser);
    openChatting();
    auto stream = std::dynamic_pointer_cast<QKIMXmppStream>(manager().xmppStream());
    ASSERT_TRUE(stream);
    // The account signs in elsewhere with the same resource: the server ends this session
    // ("conflict"). Connecting again by itself would only push the other one out in turn.
    auto other = takeOverSession(xmppServer, shopper);
    ASSERT_TRUE(other);
    ASSERT_TRUE(waitFor([&] { return !manager().isConnected() && !stream->stream()->isConnecting(); }));
    ASSERT_TRUE(waitFor([&] { return tipText() == "网络连接错误"; })) << "the chat says it stopped";
    hideTip(*screen);
    clock.advance(120);
    RunLoop::main().runPending();
    EXPECT_TRUE(stream->stream()->isDisconnected()) << "no attempt by itself";

    // Sent while stopped: the row is marked, and still nothing connects by itself.
    const std::size_t failedRow = rows();
    sendTyped("还在吗");
    ASSERT_TRUE(waitFor([&] { return rows() == failedRow + 1 && row(failedRow)->sendError; }));
    ASSERT_TRUE(row(failedRow)->xmppMessage);
    RunLoop::main().runPending();
    EXPECT_TRUE(stream->stream()->isDisconnected());

    // The shopper's tap on the row: no send, the tip, and one attempt to connect.
    const auto before = agentRecorder->received.size();
    tapFailedMark(failedRow);
    answerSheet("重新发送");
    EXPECT_EQ(tipText(), "发送失败，连接已断开");
    EXPECT_TRUE(stream->stream()->isConnecting() || manager().isConnected()) << "a reconnection attempt";
    EXPECT_TRUE(row(failedRow)->sendError);

    // Signed in again, the same tap sends the kept element; once the agent's receipt is in,
    // the row is updated, none added.
    ASSERT_TRUE(waitFor([&] { return stream->stream()->isAuthenticated(); }));
    hideTip(*screen);
    const std::size_t count = rows();
    tapFailedMark(failedRow);
    answerSheet("重新发送");
    ASSERT_TRUE(waitFor([&] { return !row(failedRow)->sendError; }));
    EXPECT_EQ(rows(), count);
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            for (std::size_t i = before; i < agentRecorder->received.size(); ++i)
                if (platform::xmpp::body(agentRecorder->received[i]) == "还在吗") return true;
            return false;
        },
        XmppWaitSeconds));
}

TEST_F(ChatScreenTest, ABounceMarksTheShoppersMessageFailedAndShowsNoAgentsRow)
{
    // The agent's account is gone: the server answers the message with an error of its id.
    agentJid = uniqueXmppUser("gone") + "@localhost";
    openChatting();
    const std::size_t before = rows();
    sendTyped("在吗？");
    ASSERT_TRUE(waitFor([&] { return rows() == before + 1; }));
    RunLoop::main().runPending();
    ASSERT_EQ(rows(), before + 1) << "the bounce is no message of the agent";
    EXPECT_TRUE(std::dynamic_pointer_cast<QKIMRightMessageItem>(row(before)));
    EXPECT_EQ(row(before)->textMessage, "在吗？");
    EXPECT_TRUE(row(before)->sendError);
    auto cell = cellAt<QKIMRightMessageCell>(before);
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->sendErrorImageView()->isHidden()) << "the failure mark";
    tapFailedMark(before);
    answerSheet("重新发送");
}

TEST_F(ChatScreenTest, MessagesTheServerKeptWhileTheShopperWasAwayShowWhenTheChatOpens)
{
    // The shopper goes away; the agent writes to the account; the server keeps the messages.
    manager().disconnect(nullptr);
    ASSERT_TRUE(RunLoop::main().runUntil([] { return !manager().isConnected(); }, XmppWaitSeconds));
    signInAgent(agentUser);
    agentSays("您好，在吗？");
    agentSays("订单已发货");
    // Back (the entry screen signs in): they arrive and are receipted before the chat exists.
    signInShopper();
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            int receipts = 0;
            for (const auto& m : agentRecorder->received)
                if (platform::xmpp::hasReceiptResponse(m)) ++receipts;
            return receipts >= 2;
        },
        XmppWaitSeconds));
    server.reply(historyPath, history({}, true));
    openChatting();
    ASSERT_TRUE(waitFor([&] { return rows() >= 2; }));
    ASSERT_EQ(rows(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<QKIMLeftMessageItem>(row(0)));
    EXPECT_EQ(row(0)->textMessage, "您好，在吗？");
    EXPECT_EQ(row(1)->textMessage, "订单已发货");
    EXPECT_EQ(QKIMUserUnreadStorage::shareInstance().getUnReadMessageCount(shopper + "@localhost", agentJid), 0);
}

TEST_F(ChatScreenTest, AFailedDownloadIsOfferedAgainAndTheRetryShowsThePicture)
{
    signInAgent(agentUser);
    const std::string address = server.url("/pics/later.png");
    server.reply("/pics/later.png", LoopbackReply::text("gone", 404));
    server.reply(historyPath, history({{agentJid, "[img:" + address + "]"}}, true));
    openChatting();
    ASSERT_TRUE(waitFor([&] { return rows() == 1 && row(0)->downloadError; }));
    window->layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<QKIMLeftMessageCell>(
        screen->tableView()->cellForRowAtIndexPath(IndexPath::make(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->blackCoverView()->isHidden());

    LoopbackReply picture;
    const auto png = platform::encodePNG(*makeTestImage(120, 90, 1, Color::fromRGB(0x3D8FD9)));
    ASSERT_TRUE(png);
    picture.body.assign(png->begin(), png->end());
    picture.contentType = "image/png";
    server.reply("/pics/later.png", picture);
    tapPicture(0);
    answerSheet("重新下载");
    // The row shows the picture once the download's report reaches it.
    ASSERT_TRUE(waitFor([&] {
        window->layoutIfNeeded();
        cell = std::dynamic_pointer_cast<QKIMLeftMessageCell>(
            screen->tableView()->cellForRowAtIndexPath(IndexPath::make(0, 0)));
        return cell && cell->photoImageView()->image() && !cell->indicatorView()->isAnimating();
    }));
    EXPECT_NE(QKImage(address), nullptr);
    EXPECT_EQ(server.requestCount("/pics/later.png"), 2u);
    EXPECT_FALSE(row(0)->downloadError);
    EXPECT_TRUE(cell->blackCoverView()->isHidden());
}

TEST_F(ChatScreenTest, PullingDownLoadsTheOlderPageAboveAndKeepsWhatTheShopperSees)
{
    signInAgent(agentUser);
    auto page = [&](int from, bool last) {
        std::vector<std::pair<std::string, std::string>> rows;
        for (int i = from + 9; i >= from; --i) rows.push_back({agentJid, "第" + std::to_string(i) + "条"});
        return history(rows, last);
    };
    // The older page is held until the table has come to rest under the finger's pull.
    auto older = std::make_shared<ReplyGate>();
    auto heldOlder = older->hold([&] { return page(0, true); });
    std::vector<std::string> pages;
    server.handle(historyPath, [&](const LoopbackRequest& request) {
        pages.push_back(request.formValue("nowPage").value_or(""));
        return pages.size() == 1 ? page(10, false) : heldOlder(request);
    });
    openChatting();
    ASSERT_TRUE(waitFor([&] { return rows() == 10; }));
    auto table = screen->tableView();
    window->layoutIfNeeded();
    // The first page ends at the bottom of the table.
    EXPECT_NEAR(table->contentOffset().y + table->bounds().size.height
            - table->contentInset().bottom,
        table->contentSize().height, 1);
    EXPECT_EQ(row(0)->textMessage, "第10条");
    EXPECT_FALSE(table->tableHeaderView() && table->tableHeaderView()->frame().size.height == 44)
        << "more history to come";

    // At the top, pulled down: the older page goes above, the row seen stays where it was.
    pullDown();
    ASSERT_TRUE(older->waitForArrivals(1));
    clock.advance(1);
    const double seenAt = table->rectForRowAtIndexPath(IndexPath::make(2, 0)).origin.y - table->contentOffset().y;
    older->release();
    ASSERT_TRUE(waitFor([&] { return rows() == 20; }));
    window->layoutIfNeeded();
    EXPECT_EQ(row(0)->textMessage, "第0条");
    EXPECT_EQ(row(12)->textMessage, "第12条");
    EXPECT_NEAR(table->rectForRowAtIndexPath(IndexPath::make(12, 0)).origin.y - table->contentOffset().y, seenAt, 1);
    EXPECT_EQ(pages, (std::vector<std::string> {"0", "1"})) << "the first page the service is asked for is 0";

    // Past the last page the header says so, and nothing more is asked.
    pullDown();
    ASSERT_TRUE(waitFor([&] {
        auto header = table->tableHeaderView();
        return header && header->frame().size.height == 44;
    }));
    EXPECT_EQ(pages.size(), 2u);
    EXPECT_EQ(rows(), 20u);
}

TEST_F(ChatScreenTest, TheQuestionsPageOpensModallyAndStopsThePoll)
{
    ForwardedScreen::received.clear();
    Storyboard::registerFactory("QKVWebViewCTL", "KestoWebVCL", [] { return makeShared<ForwardedScreen>(); });
    server.reply(allocationPath, queued(4));
    open();
    ASSERT_TRUE(waitFor([&] { return !queueText().empty(); }));
    ASSERT_TRUE(touch::tap(screen->queueLoadingView()->questionButton()));
    ASSERT_EQ(ForwardedScreen::received.size(), 1u);
    const auto& params = ForwardedScreen::received.front();
    EXPECT_EQ(params["url"].stringValue(), server.url("/StaticH5Host/ms/quillahd/app/im/question.html"));
    EXPECT_EQ(params["QKNavigationCTLIsModelKey"].stringValue(), "YES");
    clock.advance(1);
    EXPECT_TRUE(screen->presentedViewController()) << "presented";
    EXPECT_FALSE(screen->isPolling());
    const auto before = server.requestCount(allocationPath);
    clock.advance(30);
    EXPECT_EQ(server.requestCount(allocationPath), before);
}

TEST_F(ChatScreenTest, TheEndNoticesLinksRateOrAskForAnAgentAgainWithoutASecondGreeting)
{
    ForwardedScreen::received.clear();
    Storyboard::registerFactory("QKIMIPhone", "QKIMCommentVCL", [] { return makeShared<ForwardedScreen>(); });
    signInAgent(agentUser);
    openChatting();
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            for (const auto& m : agentRecorder->received)
                if (m.name() == "message" && m.firstChild("subject")) return true;
            return false;
        },
        XmppWaitSeconds));
    clock.advance(370);
    ASSERT_TRUE(screen->editMessageView()->isHidden()) << "the service ended";
    ASSERT_TRUE(waitFor([&] { return !manager().isConnected(); }));
    const auto allocations = server.requestCount(allocationPath);
    // The links of the notice, the last row, touched where they are drawn.
    const auto tapNoticeLink = [&](const std::string& text) {
        auto notice = cellAt(rows() - 1);
        ASSERT_TRUE(notice);
        ASSERT_EQ(row(rows() - 1)->textMessage, std::string(QKIMMessageModel::serviceEndedText));
        ASSERT_TRUE(touch::tapRun(*notice->messageLabel(), text));
    };
    tapNoticeLink("满意度评价");
    ASSERT_EQ(ForwardedScreen::received.size(), 1u);
    const auto& rating = ForwardedScreen::received.front();
    EXPECT_EQ(rating["fromUserJID"].stringValue(), manager().fromJidString().value_or("?"));
    EXPECT_EQ(rating["toUserJIDVo"].objectAs<QKIMUserVO>()->userjid, agentJid);
    // The stand-in for the rating screen has no back arrow of its own.
    nav->popToViewController(screen.get(), false);
    clock.advance(1);

    tapNoticeLink("联系客服");
    EXPECT_TRUE(manager().enableAutoConnect());
    ASSERT_TRUE(waitFor([&] { return screen->queueLoadingSuccess(); }));
    EXPECT_EQ(server.requestCount(allocationPath), allocations + 1);
    EXPECT_FALSE(screen->editMessageView()->isHidden());
    ASSERT_TRUE(waitFor([&] { return manager().isConnected(); })) << "connected again";
    // The screen greets once: its flag stays spent, and the agent has the one greeting.
    EXPECT_FALSE(screen->sendWelcomeMessage());
    int greetings = 0;
    for (const auto& m : agentRecorder->received)
        if (m.name() == "message" && m.firstChild("subject")
            && m.firstChild("subject")->text() == "askwelcome")
            ++greetings;
    EXPECT_EQ(greetings, 1);
}

} // namespace
