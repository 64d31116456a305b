/*
 * Drives the push-to-share screen end to end: a loopback server serves the page, a segue opens the
 * screen as the reminder does, and script calls in the page show what the bridge replies. The
 * cases cover the address built with and without a deal, the favourite answer, and the reward
 * request that follows a share. Time moves by the test clock, so animations end when it is
 * advanced, while page loads and requests are waited for.
 */
#include "models/KestoCore/KestoCore/Web/KestoPushToShareWebVCL.h"

#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "models/KestoCore/KestoCore/Web/KestoWebScreenTest.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoShareSocialBVO.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentReturns.h"
#include "models/KestoCore/KestoCore/Share/KestoPushToShareManager.h"
#include "models/KestoCore/KestoCore/Share/KestoShareButton.h"
#include "models/KestoCore/KestoCore/Share/KestoShareSelectCell.h"
#include "models/KestoCore/KestoCore/Share/KestoShareSelectVCL.h"
#include "models/KestoCore/KestoCore/Share/KestoShareVo.h"
#include "platform/sdk/ChatApp.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Render.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

class KestoPushToShareWebVCLTest : public KestoWebScreenTest {
protected:
    // Opened the way the push-to-share reminder opens it.
    std::shared_ptr<KestoPushToShareWebVCL> openFromReminder(Value params)
    {
        // Another web screen is the root, so the screen under test is the one the segue pushes on
        // top.
        navigation = showNavigation(KestoWebVCL::make());
        // Storyboard name, then class, joined by "@"; the segue finds the screen by this entry.
        // The caller's dictionary is changed in place.
        params.dictionaryPtr()->setObject(
            "_standard_identifier", Value("KestoPushToShare@KestoPushToShareWebVCL"));
        EXPECT_TRUE(KestoForwardSegue::ForwardTo(params, navigation));
        // Lets the push transition end before the top screen is read.
        clock.advance(0.5);
        auto screen = std::dynamic_pointer_cast<KestoPushToShareWebVCL>(navigation->topViewController());
        EXPECT_TRUE(screen && waitForLoaded(*screen));
        return screen;
    }
};

TEST_F(KestoPushToShareWebVCLTest, OpensTheDealDetailAddressOfTheConfiguredPage)
{
    server.reply("/H5Host/share",
        html(bridgePage("分享有礼",
            "document.body.style.background = '#fff4e0';"
            "document.body.insertAdjacentHTML('afterbegin', '<h1 style=\\'margin:0;padding:18px 12px;"
            "background:#e63b53;color:#fff\\'>分享好物，领 20 积分</h1>');")));
    const std::string address = server.url("/H5Host/share");
    auto screen = openFromReminder(Value::dictionary({{"url", Value(address)}}));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->dealId(), 0);
    // Without a "deal" the id is 0 and goes into the address as "0"; the origin is 0 too, and
    // category and sort are absent.
    EXPECT_EQ(screen->url(), KestoUtil::DealDetailURLFormat(address, "0", 0, std::nullopt, std::nullopt));
    // dealDic keeps the address as it was given, while url() holds the one built from it.
    EXPECT_EQ(screen->dealDic().objectForKey("url").stringValue(), address);
    ASSERT_TRUE(server.lastRequest());
    EXPECT_EQ(server.lastRequest()->path, "/H5Host/share");

    // The page hears whether the deal is a favourite; adding reaches nothing.
    evaluate(*screen, "call('getfav_status')");
    // No favourites match the id 0, so the page is told "0".
    EXPECT_EQ(replies(*screen, 1), "getfav_status=\"0\"");
    // The reply list is emptied first, so that the earlier favourite answer can't be taken for a
    // reply to this call.
    evaluate(*screen, "window.replies = []; call('favorite', JSON.stringify({cmd: 'to_favorite'}))");
    EXPECT_EQ(replies(*screen, 0), "");

    clock.advance(0.5);
    auto picture = renderScreen();
    ASSERT_TRUE(picture);
    keepRender("web-push-to-share.png", picture);
    const auto page = picture->pixel(int(160 * picture->scale()), int(400 * picture->scale()));
    // The page's background #fff4e0 is 255, 244, 224. The upper bound on blue is what tells it
    // from a blank white page, whose blue would be 255.
    EXPECT_TRUE(page.r > 245 && page.g > 235 && page.b > 215 && page.b < 235) << int(page.b);
}

TEST_F(KestoPushToShareWebVCLTest, TheDealOfTheParametersDecidesTheAddressAndTheFavourite)
{
    server.reply("/H5Host/share", html(bridgePage("分享有礼")));
    auto deal = std::make_shared<KestoDealVo>();
    deal->dealId = 77;
    // 77 comes second in the list, so the lookup has to go past an entry that does not match.
    KestoDataModelSingleton::sharedInstance().setFavoriteDealIds(makeArray({Value(5), Value(77)}));
    const std::string address = server.url("/H5Host/share");
    auto screen = openFromReminder(Value::dictionary({{"url", Value(address)}, {"deal", Value(deal)},
        {"pageFrom", Value("3")}, {"cId", Value(12)}, {"sortId", Value("s1")}}));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->dealId(), 77);
    // The parameters come in mixed kinds: the text "3" is read as the number 3, and the number 12
    // as the text "12".
    EXPECT_EQ(screen->url(), KestoUtil::DealDetailURLFormat(address, "77", 3, "12", "s1"));
    evaluate(*screen, "call('getfav_status')");
    EXPECT_EQ(replies(*screen, 1), "getfav_status=\"1\"");
}

TEST_F(KestoPushToShareWebVCLTest, OnlyASuccessfulShareFromThePageAsksForTheReward)
{
    constexpr const char* reward = "/UrlBase/integral/pointv2";
    server.reply("/H5Host/share", html(bridgePage("分享有礼")));
    server.reply(reward, LoopbackReply::json(R"({"status": 0})"));
    auto user = std::make_shared<QKUserVo>();
    user->userId = "u7";
    KestoDataModelSingleton::sharedInstance().setUser(user);
    // Has to be listening before the chat app's response is sent further down, as that response is
    // what completes the share.
    KestoPaymentReturns::listenToWeixinResponses();
    auto& chat = ChatApp::shared();
    chat.setInstalled(true);
    auto screen = openFromReminder(Value::dictionary({{"url", Value(server.url("/H5Host/share"))}}));
    ASSERT_TRUE(screen);
    auto record = std::make_shared<KestoShareVo>();
    record->message = "分享好物";
    record->shareUrl = "http://s/back";
    // The screen may have children of its own, so the sheet is looked for as one more than this
    // count.
    const auto children = screen->childViewControllers().size();
    // The router opens over the top screen of the navigation controller it is given.
    KestoForwardSingleton::sharedInstance().setNavigationController(navigation);
    KestoShareSelectVCL::registerClass();

    // Opens the router's sheet over the page and taps its chat button.
    const auto share = [&] {
        auto social = std::make_shared<KestoShareSocialBVO>();
        social->shareMethod = "1,2";
        KestoForwardSingleton::sharedInstance().forward().openSharePage(
            Value::dictionary({{"shareVo", Value(record)}, {"shareSocialBVO", Value(social)}}));
        ASSERT_EQ(screen->childViewControllers().size(), children + 1);
        auto sheet = std::dynamic_pointer_cast<KestoShareSelectVCL>(screen->childViewControllers().back());
        ASSERT_TRUE(sheet);
        // The sheet has to finish opening before its cell is looked up and tapped.
        clock.advance(0.5);
        auto cell = std::dynamic_pointer_cast<KestoShareSelectCell>(
            sheet->tableView()->cellForRowAtIndexPath(IndexPath {0, 1}));
        ASSERT_TRUE(cell && !cell->buttons().empty());
        EXPECT_TRUE(touch::tap(cell->buttons()[0]));
    };
    // A card the app refuses: the sheet finishes unsuccessful and nothing is asked.
    chat.setSendsSucceed(false);
    const auto cards = chat.sentCards().size();
    share();
    // The sheet leaves by itself after the refusal; the child count falling back to the start
    // value shows it is gone.
    ASSERT_TRUE(waitUntil([&] { return screen->childViewControllers().size() == children; }));
    // A reward request sent in error would need time to arrive, so the count of zero means
    // something only once the client is quiet.
    waitForClientQuiet();
    EXPECT_EQ(server.requestCount(reward), 0u);
    EXPECT_FALSE(KestoPushToShareManager::userFinishPushToShare());
    clock.advance(2.5); // the refusal's tip, which takes touches while up, goes

    // A card sent and answered done: finished successful, the reward is asked and earned.
    chat.setSendsSucceed(true);
    share();
    ASSERT_TRUE(waitUntil([&] { return chat.sentCards().size() > cards; }));
    // The card's link carries the chat channel's code, which shows that the tapped button was the
    // chat one.
    EXPECT_NE(chat.sentCards().back().link.find("share_Type=0"), std::string::npos) << chat.sentCards().back().link;
    // Sending the card is not enough: the reward waits for the app's answer, and a default
    // response stands for success.
    chat.respond(std::make_shared<ChatApp::SendMessageResponse>());
    clock.advance(2.1);
    ASSERT_TRUE(waitUntil([&] { return KestoPushToShareManager::userFinishPushToShare(); }));
    // Counted over the whole test, so it also shows that the refused share added no late request.
    EXPECT_EQ(server.requestCount(reward), 1u);
    // The request names the user set at the start of the test.
    EXPECT_EQ(server.lastRequest()->queryValue("user_id"), "u7");
    EXPECT_EQ(screen->childViewControllers().size(), children);
}

} // namespace
