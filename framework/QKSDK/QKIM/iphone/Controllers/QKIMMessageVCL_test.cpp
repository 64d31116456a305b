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
#include "framework/QKSDK/QKIM/iphone/RichText/TQRichTextRunURL.h"
#include "framework/QKSDK/QKIM/iphone/Views/QKIMMessageCell.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/ImageView/QKImageView.h"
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
    // Types the text into the edit bar as a paste.
    bool paste(const std::string& text)
    {
        auto view = screen->editMessageView()->textView();
        view->becomeFirstResponder();
        return view->insertText(text);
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
    struct Case {
        std::string text;
        std::string tip; // empty: sent
    };
    const std::vector<Case> cases = {{"  \n \n", "内容不能为空"}, {"  你好 [smile] ", ""}};
    for (const auto& c : cases) {
        screen->editMessageView()->textView()->setText(c.text);
        const auto sent = rows();
        screen->sendMessageAction();
        if (!c.tip.empty()) {
            ASSERT_TRUE(waitFor([&] { return tipText() == c.tip; })) << c.text;
            EXPECT_EQ(rows(), sent);
            hideTip(*screen);
            continue;
        }
        ASSERT_TRUE(waitFor([&] { return rows() == sent + 1; })) << c.text;
        EXPECT_TRUE(std::dynamic_pointer_cast<QKIMRightMessageItem>(row(sent)));
        EXPECT_EQ(row(sent)->textMessage, c.text);
        EXPECT_EQ(screen->editMessageView()->textView()->text(), "");
    }
    ASSERT_TRUE(agentRecorder->waitForReceived(1));
    EXPECT_TRUE(RunLoop::main().runUntil(
        [&] {
            for (const auto& m : agentRecorder->received)
                if (platform::xmpp::body(m) == "  你好 [smile] ") return true;
            return false;
        },
        XmppWaitSeconds));

    // 1000 UTF-16 units are accepted, one more is refused.
    screen->editMessageView()->textView()->setText(std::string());
    EXPECT_TRUE(paste(std::string(999, 'a') + "好"));
    EXPECT_FALSE(paste("b"));
    EXPECT_EQ(tipText(), "字数不能超过1000字");
    EXPECT_EQ(utf16Length(screen->editMessageView()->textView()->text()), 1000u);
}

TEST_F(ChatScreenTest, WhileTheKeyboardShowsTheTableSlidesUpUnderTheTopBar)
{
    signInAgent(agentUser);
    openChatting();
    const Rect resting = screen->tableView()->frame();
    screen->editMessageView()->textView()->becomeFirstResponder();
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
    screen->editMessageView()->textView()->resignFirstResponder();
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
    screen->editMessageView()->textView()->setText(std::string("还在"));
    screen->sendMessageAction();
    EXPECT_FALSE(screen->tipImageView());
    clock.advance(60);
    EXPECT_TRUE(screen->isCheckingIdle());
    EXPECT_TRUE(screen->editMessageView()->isHidden() == false);

    // Now nothing: the strip, then the end of the service.
    ASSERT_TRUE(waitFor([&] { return rows() >= 1; }));
    const auto before = rows();
    clock.advance(250);
    ASSERT_TRUE(screen->tipImageView()) << "300 s after the text";
    clock.advance(60);
    EXPECT_TRUE(screen->editMessageView()->isHidden());
    ASSERT_EQ(rows(), before + 1);
    EXPECT_EQ(row(before)->textMessage, std::string(QKIMMessageModel::serviceEndedText));
    EXPECT_FALSE(manager().enableAutoConnect());
    EXPECT_FALSE(screen->queueLoadingSuccess());
    EXPECT_EQ(QKIMUserUnreadStorage::shareInstance().serverJid(), std::nullopt);
    EXPECT_TRUE(waitFor([&] { return !manager().isConnected(); }));
}

TEST_F(ChatScreenTest, LeavingStopsEveryTimer)
{
    server.reply(allocationPath, queued(3));
    open();
    ASSERT_TRUE(waitFor([&] { return !queueText().empty(); }));
    ASSERT_TRUE(screen->isPolling());
    ASSERT_EQ(nav->viewControllers().size(), 1u);
    nav->pushViewController(ViewController::make(), false);
    clock.advance(0.5);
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
    server.reply(uploadPath,
        LoopbackReply::json(
            R"({"responsecode": "_200", "data": {"url": ")" + server.url("/pics/p1.png") + R"("}})"));
    openChatting();
    auto picture = Image::make(1000, 750);
    screen->imagePickerControllerDidFinishPickingImage(*ImagePickerController::make(), picture,
        Value::dictionary({{ImagePickerControllerMediaType, MediaTypeImage},
            {ImagePickerControllerOriginalImage, Value(std::static_pointer_cast<Object>(picture))}}));
    ASSERT_EQ(rows(), 1u);
    ASSERT_TRUE(row(0)->uploadImage);
    EXPECT_EQ(row(0)->uploadImage->size(), (Size {500, 375}));
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(waitFor([&] { return server.requestCount(uploadPath) == 1; }));
    // The upload's row gives way to the sent link.
    ASSERT_TRUE(waitFor(
        [&] { return rows() == 1 && row(0)->textMessage && row(0)->textMessage->rfind("[img:", 0) == 0; }));
    EXPECT_EQ(row(0)->imageURLString, server.url("/pics/p1.png"));
}

TEST_F(ChatScreenTest, TheHistoryAFailedUploadAndTheEndNoticeAsTheyShow)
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
    screen->refreshTableHeaderDidTriggerRefresh(*screen->refreshHeaderView());
    auto header = screen->tableView()->tableHeaderView();
    ASSERT_TRUE(header);
    EXPECT_EQ(header->frame().size.height, 44) << "no more history";
    EXPECT_EQ(server.requestCount(historyPath), 1u);

    screen->uploadImage(makeTestImage(600, 400, 1, Color::fromRGB(0x3D8FD9)));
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
    screen->showBigImage(2);
    auto sheets = ActionSheet::visibleSheets();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets.front()->buttonTitleAtIndex(0), "重新上传");
    server.reply(uploadPath,
        LoopbackReply::json(
            R"({"responsecode": "_200", "data": {"url": ")" + server.url("/pics/again.png") + R"("}})"));
    screen->actionSheetClickedButtonAtIndex(*sheets.front(), 0);
    sheets.front()->dismissWithClickedButtonIndex(0, false);
    ASSERT_TRUE(waitFor([&] { return server.requestCount(uploadPath) == 2; }));
    ASSERT_TRUE(
        waitFor([&] { return rows() == 3 && row(2)->imageURLString == server.url("/pics/again.png"); }));

    clock.advance(310);
    ASSERT_TRUE(screen->tipImageView());
    keepRender("im-chat-idle-strip", renderWindow(*window, 2));
    clock.advance(60);
    ASSERT_EQ(rows(), 4u);
    window->layoutIfNeeded();
    keepRender("im-chat-ended", renderWindow(*window, 2));
}

TEST_F(ChatScreenTest, AFailedPictureOffersItsUploadOnThePictureAndItsSendOnTheRowUntilItsUploadEnded)
{
    signInAgent(agentUser);
    server.reply(uploadPath, LoopbackReply::json(R"({"responsecode": "_500", "errorinfo": "x"})", 500));
    openChatting();
    const std::size_t picture = rows();
    screen->uploadImage(makeTestImage(600, 400, 1, Color::fromRGB(0x3D8FD9)));
    ASSERT_TRUE(waitFor([&] { return rows() == picture + 1 && row(picture)->sendError; }));
    auto item = row(picture);
    EXPECT_TRUE(item->uploadFinish);
    window->layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<QKIMRightMessageCell>(
        screen->tableView()->cellForRowAtIndexPath(IndexPath::make(static_cast<int>(picture), 0)));
    ASSERT_TRUE(cell);
    // The row beside its picture, where nothing else of the row is drawn.
    const Point besidePicture {20, cell->bounds().size.height / 2};
    const auto pressRow = [&] {
        EXPECT_TRUE(touch::tap(*cell, besidePicture));
        clock.advance(0.5);
    };
    const auto offered = [&]() -> std::string {
        auto sheets = ActionSheet::visibleSheets();
        return sheets.empty() ? std::string() : sheets.front()->buttonTitleAtIndex(0).value_or("");
    };

    // Its upload ended in failure: the row offers nothing, the picture the upload again.
    pressRow();
    EXPECT_EQ(offered(), "");
    EXPECT_TRUE(touch::tap(cell->photoImageView()));
    clock.advance(0.5);
    EXPECT_EQ(offered(), "重新上传");
    EXPECT_TRUE(touch::tapButton("取消"));
    clock.advance(0.5);
    EXPECT_EQ(offered(), "");

    // A failed picture whose row never learnt the upload's end (it was not on screen when
    // the upload ended): the row offers the send again, as a failed text row does.
    item->uploadFinish = false;
    pressRow();
    EXPECT_EQ(offered(), "重新发送");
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

TEST_F(ChatScreenTest, AReSendWhileTheStreamIsDownTellsSoAndConnectsThenGoesOutOnTheSameRow)
{
    signInAgent(agentUser);
    openChatting();
    auto stream = std::dynamic_pointer_cast<QKIMXmppStream>(manager().xmppStream());
    ASSERT_TRUE(stream);
    auto first = takeOverSession(xmppServer, shopper);
    ASSERT_TRUE(first);
    ASSERT_TRUE(waitFor([&] { return !manager().isConnected() && !stream->stream()->isConnecting(); }));

    // Sent while down: the row is marked, and the manager connects again by itself.
    screen->editMessageView()->textView()->setText(std::string("还在吗"));
    const std::size_t failedRow = rows();
    screen->sendMessageAction();
    ASSERT_TRUE(waitFor([&] { return rows() == failedRow + 1 && row(failedRow)->sendError; }));
    ASSERT_TRUE(row(failedRow)->xmppMessage);
    ASSERT_TRUE(waitFor([&] { return stream->stream()->isAuthenticated(); }));

    // Down again when the shopper taps the row: no send, the tip, and an attempt to connect.
    auto second = takeOverSession(xmppServer, shopper);
    ASSERT_TRUE(second);
    ASSERT_TRUE(waitFor([&] { return !manager().isConnected() && !stream->stream()->isConnecting(); }));
    const auto before = agentRecorder->received.size();
    screen->showBigImage(static_cast<int>(failedRow));
    auto sheets = ActionSheet::visibleSheets();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets.front()->buttonTitleAtIndex(0), "重新发送");
    screen->actionSheetClickedButtonAtIndex(*sheets.front(), 0);
    sheets.front()->dismissWithClickedButtonIndex(0, false);
    EXPECT_EQ(tipText(), "发送失败，连接已断开");
    EXPECT_TRUE(stream->stream()->isConnecting() || manager().isConnected()) << "a reconnection attempt";
    EXPECT_TRUE(row(failedRow)->sendError);

    // Signed in again, the same tap sends the kept element and the row is updated, none added.
    ASSERT_TRUE(waitFor([&] { return stream->stream()->isAuthenticated(); }));
    hideTip(*screen);
    const std::size_t count = rows();
    screen->showBigImage(static_cast<int>(failedRow));
    sheets = ActionSheet::visibleSheets();
    ASSERT_EQ(sheets.size(), 1u);
    screen->actionSheetClickedButtonAtIndex(*sheets.front(), 0);
    sheets.front()->dismissWithClickedButtonIndex(0, false);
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
    screen->showBigImage(0);
    auto sheets = ActionSheet::visibleSheets();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets.front()->buttonTitleAtIndex(0), "重新下载");
    screen->actionSheetClickedButtonAtIndex(*sheets.front(), 0);
    sheets.front()->dismissWithClickedButtonIndex(0, false);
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
    std::vector<std::string> pages;
    server.handle(historyPath, [&](const LoopbackRequest& request) {
        pages.push_back(request.formValue("nowPage").value_or(""));
        return pages.size() == 1 ? page(10, false) : page(0, true);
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
    table->setContentOffset({0, 0}, false);
    const double seenAt = table->rectForRowAtIndexPath(IndexPath::make(2, 0)).origin.y - table->contentOffset().y;
    screen->refreshTableHeaderDidTriggerRefresh(*screen->refreshHeaderView());
    ASSERT_TRUE(waitFor([&] { return rows() == 20; }));
    window->layoutIfNeeded();
    EXPECT_EQ(row(0)->textMessage, "第0条");
    EXPECT_EQ(row(12)->textMessage, "第12条");
    EXPECT_NEAR(table->rectForRowAtIndexPath(IndexPath::make(12, 0)).origin.y - table->contentOffset().y, seenAt, 1);
    EXPECT_EQ(pages, (std::vector<std::string> {"0", "1"})) << "the first page the service is asked for is 0";

    // Past the last page the header says so, and nothing more is asked.
    screen->refreshTableHeaderDidTriggerRefresh(*screen->refreshHeaderView());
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
    auto link = [](const char* text) {
        auto run = std::make_shared<TQRichTextRunURL>();
        run->text = text;
        return std::static_pointer_cast<TQRichTextRun>(run);
    };
    screen->richTextViewTouchEndRun(*TQRichTextView::make(), link("满意度评价"));
    ASSERT_EQ(ForwardedScreen::received.size(), 1u);
    const auto& rating = ForwardedScreen::received.front();
    EXPECT_EQ(rating["fromUserJID"].stringValue(), manager().fromJidString().value_or("?"));
    EXPECT_EQ(rating["toUserJIDVo"].objectAs<QKIMUserVO>()->userjid, agentJid);
    nav->popToViewController(screen.get(), false);
    clock.advance(1);

    screen->richTextViewTouchEndRun(*TQRichTextView::make(), link("联系客服"));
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
