/*
 * Drives the shop page by taps, with the page served by the fixture's server and the follow calls
 * answered by a stub model. The favourite ids and the shop record are set before a screen is
 * pushed, because the page reads them while it opens. The looping tests push a new screen for each
 * case and pop it at the end, so no button state carries over. The share texts are checked on a
 * model alone, without a screen.
 */
#include "Source/Shop/KestoShopDetailWebVCL.h"

#include "Source/Shop/KestoShopDetailWebModel.h"
#include "framework/Network/QKDealPageHosts.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoShopVo.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailFavorite.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailTest.h"
#include "models/KestoCore/KestoCore/Share/KestoShareVo.h"
#include "platform/ui/ProgressHUD.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

// A shop model whose follow replies are the test's.
class StubShopModel : public KestoShopDetailWebModel {
public:
    // Handed to the completion of either call; a nil value plays an empty reply.
    Value reply;
    std::vector<std::string> calls;
    void addShopConcern(const DictionaryPtr&, KestoServiceCompletion c, KestoServiceFailure) override
    {
        // The completion runs inside the call, so the outcome can be checked right after the tap.
        // The failure block is not used: refusals arrive as replies with a status.
        calls.push_back("follow");
        c(reply);
    }
    void deleteShopConcern(const DictionaryPtr&, KestoServiceCompletion c, KestoServiceFailure) override
    {
        calls.push_back("unfollow");
        c(reply);
    }
};

class KestoShopDetailWebVCLTest : public KestoDealDetailTest {
protected:
    void SetUp() override
    {
        KestoDealDetailTest::SetUp();
        // A skip or a fatal failure in the base set-up returns only from that function, so this
        // one has to stop by itself.
        if (IsSkipped() || HasFatalFailure()) return;
        KestoShopDetailWebVCL::registerStoryboard();
        server.reply("/shop/9", html(page("店铺")));
        shop = std::make_shared<KestoShopVo>();
        shop->shopId = Value(9);
        shop->name = "旗舰店";
        shop->clickUrl = server.url("/shop/9");
        shop->picUrl = "http://p/9.png";
    }
    std::shared_ptr<KestoShopDetailWebVCL> openShop()
    {
        auto screen = push<KestoShopDetailWebVCL>(Value::dictionary({{"shop", Value(shop)}}));
        stub = std::make_shared<StubShopModel>();
        stub->shopVo = shop;
        // The stub takes the place of the model that setParameters made. It carries the same shop,
        // so the followed state reads alike from both.
        screen->setModel(stub);
        return screen;
    }

    std::shared_ptr<KestoShopVo> shop;
    // Made anew by openShop, so its calls start empty for each case.
    std::shared_ptr<StubShopModel> stub;
};

TEST_F(KestoShopDetailWebVCLTest, TheShopsPageOpensItsAddressWithTheHeaderAboveTheScreen)
{
    auto screen = push<KestoShopDetailWebVCL>(Value::dictionary({{"shop", Value(shop)}}));
    ASSERT_TRUE(waitForLoaded(*screen));
    EXPECT_EQ(screen->url(), server.url("/shop/9"));
    EXPECT_TRUE(screen->paramDict().isNil()) << "the page keeps no parameters";
    EXPECT_FALSE(screen->detailModel()->deal);
    screen->view()->layoutIfNeeded();
    ASSERT_TRUE(screen->qkNavigatorView());
    const Rect moved = screen->webView()->frame();
    // With a bar that ends at 64, the web view has to start at 18.
    EXPECT_EQ(moved.origin.y, screen->qkNavigatorView()->frame().maxY() - 46);
    // Without movedUp_ each forced layout could take another 46 off the top.
    for (int i = 0; i < 3; ++i) {
        screen->view()->setNeedsLayout();
        screen->view()->layoutIfNeeded();
    }
    EXPECT_EQ(screen->webView()->frame(), moved) << "moved once, whatever the layouts";
}

TEST_F(KestoShopDetailWebVCLTest, FollowingCountsCreatedOnlyAndUnfollowingToo)
{
    logIn();
    listen(KestoFavoriteShopDidChangeNotification);
    struct Case {
        bool followed;
        Value reply;
        bool selected;
        const char* tip;
    };
    // Status 201 succeeds and so does a reply with no status at all, while 409, 500 and the nil
    // reply fail. A failed follow shows the reply's own message if it has one, otherwise the fixed
    // tip. A success shows no tip.
    const Case cases[] = {
        {false, Value::dictionary({{"status", Value(201)}}), true, ""},
        {false, Value::dictionary({{"dealId", Value(1)}}), true, ""},
        {false, Value::dictionary({{"status", Value(409)}}), false, "收藏失败"},
        {false, Value::dictionary({{"status", Value(409)}, {"message", Value("已关注")}}), false, "已关注"},
        {false, Value(), false, "收藏失败"},
        {true, Value::dictionary({{"status", Value(201)}}), false, ""},
        {true, Value::dictionary({{"status", Value(500)}}), true, "取消收藏失败"},
    };
    for (const auto& c : cases) {
        data().setFavoriteShopIds(c.followed ? makeArray({Value(9)}) : makeArray({}));
        auto screen = openShop();
        stub->reply = c.reply;
        ASSERT_EQ(screen->favoriteButton()->isSelected(), c.followed);
        // Drops whatever was recorded while the screen opened, so that only the tap's notices are
        // counted.
        notified.clear();
        EXPECT_TRUE(touch::tap(screen->favoriteButton()));
        EXPECT_EQ(stub->calls, std::vector<std::string> {c.followed ? "unfollow" : "follow"});
        EXPECT_EQ(toast(), c.tip);
        EXPECT_EQ(screen->favoriteButton()->isSelected(), c.selected);
        // One notice goes out when the state flips and none when it stays. A refused follow has
        // selected and followed both false, so 0 is expected.
        EXPECT_EQ(notified.size(), c.selected != c.followed ? 1u : 0u);
        navigation->popToRootViewControllerAnimated(false);
        clock.advance(0.5);
    }
}

TEST_F(KestoShopDetailWebVCLTest, TheFollowStateMatchesTheSameNumberOrTheSameText)
{
    // A number and its text match in both directions, so 9 matches "9" and "9" matches 9.0. Text
    // that is not wholly a number is not cut down to one: 9 does not match "9a", and "tb-shop"
    // does not pass for 0. A nil or empty shop id does not match a stored 0 either.
    struct Case {
        Value shopId;
        Value stored;
        bool followed;
    } cases[] = {
        {Value(9), Value(9), true},
        {Value(9), Value("9"), true},
        {Value("9"), Value(9), true},
        {Value("9"), Value(9.0), true},
        {Value(9), Value(10), false},
        {Value(9), Value("9a"), false},
        {Value("tb-shop"), Value("tb-shop"), true},
        {Value("tb-shop"), Value("other"), false},
        {Value("tb-shop"), Value(0), false},
        {Value(0), Value("other"), false},
        {Value(), Value(0), false},
        {Value(""), Value(0), false},
    };
    for (const auto& c : cases) {
        shop->shopId = c.shopId;
        data().setFavoriteShopIds(makeArray({c.stored}));
        auto screen = openShop();
        EXPECT_EQ(screen->favoriteButton()->isSelected(), c.followed)
            << c.shopId.stringValue() << " / " << c.stored.stringValue();
        navigation->popToRootViewControllerAnimated(false);
        clock.advance(0.5);
    }
}

TEST_F(KestoShopDetailWebVCLTest, LoggedOutFollowAndUnfollowOpenTheLoginAndCompleteAfterIt)
{
    // The first round follows and the second unfollows; the user is cleared each time because the
    // round before ended logged in.
    for (bool followed : {false, true}) {
        data().setUser(nullptr);
        data().setFavoriteShopIds(followed ? makeArray({Value(9)}) : makeArray({}));
        KestoDetailStubLogin::opened = 0;
        auto screen = openShop();
        stub->reply = Value::dictionary({{"status", Value(201)}});
        EXPECT_TRUE(touch::tap(screen->favoriteButton()));
        EXPECT_EQ(KestoDetailStubLogin::opened, 1);
        // Nothing may be sent before the login. Afterwards the stored call runs once, without a
        // second tap.
        EXPECT_TRUE(stub->calls.empty());
        logIn();
        postLogin();
        EXPECT_EQ(stub->calls, std::vector<std::string> {followed ? "unfollow" : "follow"});
        clock.advance(3);
        navigation->topViewController()->dismissViewController(false);
        navigation->popToRootViewControllerAnimated(false);
        clock.advance(0.5);
    }
}

TEST_F(KestoShopDetailWebVCLTest, AnEmptyShareRequestOfThePageOpensTheShopsShare)
{
    shareConfiguration(R"({"share_type": 2, "share_method": "1,2", "share_link": "http://l/"})");
    // Changed before the push, because setParameters copies the address into the page's url.
    shop->clickUrl = server.url("/H5Host/bridge");
    auto screen = push<KestoShopDetailWebVCL>(Value::dictionary({{"shop", Value(shop)}}));
    expectTheHostsShareFromThePage(*screen);
}

TEST_F(KestoShopDetailWebVCLTest, TheShareRecommendsTheShop)
{
    // Set before the texts are built, since the message takes in the download address at that
    // moment.
    QKHostSettings::sharedInstance().setHostForKey(QKDealPageHostKey::AppDownloadUrl, "http://kesto.test/download");
    auto model = std::make_shared<KestoShopDetailWebModel>();
    model->shopVo = shop;
    model->resetShareVoContent(2);
    const auto& vo = *model->shareVo;
    EXPECT_EQ(vo.shareUrl, server.url("/shop/9"));
    EXPECT_EQ(vo.title, "推荐个不错的店:旗舰店，他们的宝贝都很不错，店铺地址：" + server.url("/shop/9"));
    EXPECT_EQ(vo.message, "推荐个不错的店:旗舰店，他们的宝贝都很不错，店铺地址：" + server.url("/shop/9")
            + "，点击http://kesto.test/download下载手机奎拉。@奎拉");
    EXPECT_EQ(vo.imageNormal, "http://p/9.png");
    EXPECT_EQ(model->getDetailUrl(), server.url("/shop/9"));
    // Neither block may run, so one flag serves both.
    bool called = false;
    model->addFavorite(makeDictionary({}), [&](const Value&) { called = true; }, [&](const auto&) { called = true; });
    EXPECT_FALSE(called);
}

} // namespace
