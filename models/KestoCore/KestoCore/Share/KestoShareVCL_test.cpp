// The share editor as the router's openShareEditPage opens it: the record's texts shown,
// the message rewritten by the person and sent to the record's channel with "发送".
#include "models/KestoCore/KestoCore/Share/KestoShareVCL.h"

#include <gtest/gtest.h>

#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentReturns.h"
#include "models/KestoCore/KestoCore/Share/KestoShareVo.h"
#include "platform/foundation/Queues.h"
#include "platform/sdk/ChatApp.h"
#include "models/KestoCore/KestoCore/Common/Components/AlertView/EFAlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "tests/support/Await.h"
#include "tests/support/Touch.h"
#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

// The tests run the editor through the real router and a shown navigation stack, not by
// constructing it directly. The screen class is registered before a test opens it, and the forward
// singleton is given both the router and the navigation controller, so that openShareEditPage has
// a stack to push on. The root is kept so a test can tell when the editor has left.
class KestoShareVCLTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        KestoShareVCL::registerClass();
        KestoPaymentReturns::listenToWeixinResponses();
        router = KestoForwardController::make();
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
        root = ViewController::make();
        root->setView(View::make(screenBounds()));
        navigation = showNavigation(root);
        KestoForwardSingleton::sharedInstance().setNavigationController(navigation);
    }

    // Gives null when the screen on top is not the editor, so callers assert the result before
    // using it.
    std::shared_ptr<KestoShareVCL> openEditor(int channel)
    {
        auto record = std::make_shared<KestoShareVo>();
        record->title = "精选好货天天特卖";
        record->message = "这件不错";
        record->shareUrl = "http://share.example/deal/7";
        record->imageNormal = "bundle://vfroom_sample_face.png";
        record->shareToTag = channel;
        router->openShareEditPage(record);
        // The clock moves on before the top controller is read, so that the push has had time to
        // settle.
        clock.advance(0.5);
        return std::dynamic_pointer_cast<KestoShareVCL>(navigation->topViewController());
    }

    std::shared_ptr<KestoForwardController> router;
    std::shared_ptr<ViewController> root;
    std::shared_ptr<NavigationController> navigation;
};

TEST_F(KestoShareVCLTest, TheEditedMessageGoesToTheRecordsChannelAndTheEditorLeaves)
{
    auto& chat = ChatApp::shared();
    // The chat app object is shared between the tests, so each test sets the installed state it
    // needs.
    chat.setInstalled(true);
    auto editor = openEditor(KestoShareToMoments);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->titleLabel()->text(), std::optional<std::string>("精选好货天天特卖"));
    EXPECT_EQ(editor->channelLabel()->text(), std::optional<std::string>("分享到微信朋友圈"));
    EXPECT_EQ(editor->messageView()->text(), "这件不错");

    // The person taps the message and writes more.
    ASSERT_TRUE(touch::tap(editor->messageView()));
    EXPECT_TRUE(editor->messageView()->isFirstResponder());
    // Typing goes to the first responder and lands after the existing text, so the message becomes
    // "这件不错，快来看", which is looked for in the card below.
    EXPECT_TRUE(touch::type("，快来看"));
    ASSERT_TRUE(touch::tap(editor->sendButton()));
    // The card is sent only after work on another queue, so the test waits for it instead of
    // reading the list at once.
    ASSERT_TRUE(waitUntil([&] { return !chat.sentCards().empty(); }));
    const auto& card = chat.sentCards().back();
    EXPECT_EQ(card.scene, ChatApp::Scene::Moments);
    EXPECT_EQ(card.title, "精选好货天天特卖");
    EXPECT_NE(card.description.find("这件不错，快来看"), std::string::npos) << card.description;
    // A reverse search limited to position 0 is a starts-with test: the link must begin with the
    // record's address, but parameters may follow it.
    EXPECT_EQ(card.link.rfind("http://share.example/deal/7", 0), 0u) << card.link;
    // A second press while the send is out sends nothing more: quiet once the picture
    // fetch a second send would make on the global queue has had its turn.
    ASSERT_TRUE(touch::tap(editor->sendButton()));
    clock.advance(0.1);
    ASSERT_TRUE(waitForQuiet([] { return DispatchQueue::global().workCount() == 0; }));
    EXPECT_EQ(chat.sentCards().size(), 1u);

    chat.respond(std::make_shared<ChatApp::SendMessageResponse>());
    clock.advance(1);
    // After the channel answers, the editor is still on top at 1 second and gone by 2.5 seconds,
    // so the delay before it leaves must stay between the two.
    EXPECT_EQ(navigation->topViewController(), editor);
    clock.advance(1.5);
    EXPECT_EQ(navigation->topViewController(), root);
}

TEST_F(KestoShareVCLTest, AFailedSendKeepsTheEditorWithWhatWasTyped)
{
    auto& chat = ChatApp::shared();
    chat.setInstalled(false);
    auto editor = openEditor(KestoShareToChat);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->channelLabel()->text(), std::optional<std::string>("分享到微信好友"));
    // The person deletes the message and writes another.
    ASSERT_TRUE(touch::tap(editor->messageView()));
    // One press removes one whole character, so four presses empty the text although it takes
    // twelve bytes in UTF-8.
    for (int i = 0; i < 4; ++i) // "这件不错"
        EXPECT_TRUE(touch::press(WindowKey::Backspace));
    EXPECT_EQ(editor->messageView()->text(), "");
    EXPECT_TRUE(touch::type("改过的话"));
    ASSERT_TRUE(touch::tap(editor->sendButton()));
    clock.advance(0.5);
    std::shared_ptr<EFAlertView> alert;
    // The alert is looked for among the direct subviews of the last window; without a match the
    // pointer stays null and the assertion below ends the test.
    for (const auto& shown : Application::sharedApplication().windows().back()->subviews())
        if (auto found = std::dynamic_pointer_cast<EFAlertView>(shown)) alert = found;
    ASSERT_TRUE(alert);
    ASSERT_TRUE(alert->detailLabel());
    EXPECT_EQ(alert->detailLabel()->text(), std::optional<std::string>("请安装微信客户端"));
    ASSERT_TRUE(touch::tapButton(*alert, "确定"));
    // Three seconds is longer than the 2.5 within which the other test sees the editor leave after
    // a good send, so an editor still on top here shows that a failure does not close it.
    clock.advance(3);
    EXPECT_FALSE(alert->superview());
    EXPECT_EQ(navigation->topViewController(), editor);
    EXPECT_EQ(editor->messageView()->text(), "改过的话");
    EXPECT_TRUE(chat.sentCards().empty());

    // Once the app is there, the same editor sends.
    chat.setInstalled(true);
    // A press is ignored while a send is out, so this one works only if the failed send no longer
    // counts as under way.
    ASSERT_TRUE(touch::tap(editor->sendButton()));
    ASSERT_TRUE(waitUntil([&] { return !chat.sentCards().empty(); }));
    EXPECT_EQ(chat.sentCards().back().scene, ChatApp::Scene::Chat);
}

} // namespace
