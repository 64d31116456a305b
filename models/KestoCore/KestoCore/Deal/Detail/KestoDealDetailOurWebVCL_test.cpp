/*
 * Tests the two detail pages against a local server. The own goods page is driven through its
 * script bridge: call() sends a command and replies() reads what came back. The local page is
 * checked through its parameters, button taps and the navigation stack left behind. Favourite
 * results come from a stub model, so that each case can pick the reply it needs.
 */
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailOurWebVCL.h"

#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailLocalWebVCL.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailTaoBaoWebVCL.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailTest.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailVCL.h"
#include "models/KestoCore/KestoCore/Share/KestoShareVo.h"
#include "models/KestoCore/KestoCore/Web/KestoSimpleWebVCL.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

class KestoDealDetailOurWebVCLTest : public KestoDealDetailTest {
protected:
    void SetUp() override
    {
        KestoDealDetailTest::SetUp();
        // A skip or fatal failure in the base SetUp() does not end this override by itself, so it
        // must be checked before the server is used.
        if (IsSkipped() || HasFatalFailure()) return;
        server.reply("/H5Host/goods", html(bridgePage("自营商品")));
    }
    std::shared_ptr<KestoDealDetailOurWebVCL> openGoods()
    {
        auto d = deal();
        d->sourceType = 1;
        auto screen = push<KestoDealDetailOurWebVCL>(
            Value::dictionary({{"url", Value(server.url("/H5Host/goods"))}, {"deal", Value(d)}, {"cId", Value("7")}}));
        // Commands are sent with the page's call() function, so loading alone is not enough: the
        // script must have defined it.
        EXPECT_TRUE(waitFor([&] { return !screen->loadingURL() && evaluate(*screen, "typeof call") == "function"; }));
        // Put in after the push, because setParameters() installs a model of its own and would
        // replace an earlier stub. It shares the deal given to the page, so ids and title stay the
        // same.
        stub = std::make_shared<KestoStubDetailModel>();
        stub->deal = d;
        screen->setModel(stub);
        return screen;
    }
    void call(const KestoBaseWebVCL& page, const std::string& name, const std::string& data = "undefined")
    {
        // The list is emptied first, so that replies() sees the answers to this command only. The
        // data is pasted in as a script expression, which is why callers pass JSON.stringify(...)
        // and not a plain string.
        evaluate(page, "window.replies = []; call('" + name + "', " + data + ")");
    }
    std::shared_ptr<KestoStubDetailModel> stub;
};

TEST_F(KestoDealDetailOurWebVCLTest, ThePagesFavouriteIsAnsweredOnceTheChangeIsDone)
{
    auto page = openGoods();
    EXPECT_EQ(page->url()->rfind(server.url("/H5Host/goods"), 0), 0u);
    EXPECT_NE(*page->url(), server.url("/H5Host/goods")) << "the deal's parameters are added";

    // Logged out: the login first, the answer after it.
    call(*page, "favorite", "JSON.stringify({cmd: 'to_favorite'})");
    EXPECT_EQ(replies(*page, 0), "");
    EXPECT_EQ(KestoDetailStubLogin::opened, 1);
    // Both steps are needed: the notification starts the parked favourite, and that checks the
    // login state again before it sends anything.
    logIn();
    postLogin();
    EXPECT_EQ(replies(*page, 1), "favorite=\"1\"");

    struct Case {
        const char* cmd;
        Value reply;
        int errorCode;
        const char* answer;
    };
    // Success depends on the exact status and not on its range: adding counts 409 as done, while
    // cancelling counts 201 but not 200. An error code without a reply is answered with "0".
    const Case cases[] = {
        {"to_favorite", Value::dictionary({{"status", Value(409)}}), 0, "1"},
        {"to_favorite", Value::dictionary({{"status", Value(500)}}), 0, "0"},
        {"to_favorite", Value(), 401, "0"},
        {"cancel_favorite", Value::dictionary({{"status", Value(201)}}), 0, "1"},
        {"cancel_favorite", Value::dictionary({{"status", Value(200)}}), 0, "0"},
        {"cancel_favorite", Value(), 500, "0"},
    };
    for (const auto& c : cases) {
        stub->reply = c.reply;
        stub->errorCode = c.errorCode;
        call(*page, "favorite", std::string("JSON.stringify({cmd: '") + c.cmd + "'})");
        EXPECT_EQ(replies(*page, 1), std::string("favorite=\"") + c.answer + "\"") << c.cmd << " " << c.errorCode;
        clock.advance(3);
        // A case may leave a screen presented over the page; it is dismissed so that the next case
        // starts from the page itself.
        if (auto shown = page->presentedViewController()) shown->dismissViewController(false);
    }
}

TEST_F(KestoDealDetailOurWebVCLTest, TheFavouriteStatusIsAnsweredAtOnce)
{
    auto page = openGoods();
    call(*page, "getfav_status");
    EXPECT_EQ(replies(*page, 1), "getfav_status=\"0\"");
    // The list holds the id as text while the deal holds a number, so this also covers the
    // comparison between the two.
    data().setFavoriteDealIds(makeArray({Value("42")}));
    call(*page, "getfav_status");
    EXPECT_EQ(replies(*page, 1), "getfav_status=\"1\"");
}

TEST_F(KestoDealDetailOurWebVCLTest, AShareWithoutDataIsThePagesOwnShareOfTypeOne)
{
    // Must come before openGoods(), since the screen asks for its share content in its
    // constructor.
    shareConfiguration(R"({"share_type": 1, "share_method": "1"})");
    auto page = openGoods();
    call(*page, "openShareDialog");
    // The sheet is added as a child of the page and not presented, so it is looked for among the
    // child controllers.
    ASSERT_TRUE(waitFor([&] {
        for (const auto& child : page->childViewControllers())
            if (std::dynamic_pointer_cast<KestoShareSelectVCL>(child)) return true;
        return false;
    }, 10));
    EXPECT_EQ(stub->shareVo->previewText, "半身裙");
    EXPECT_EQ(replies(*page, 0), "") << "the page's own share is not answered";
}

class KestoDealDetailLocalWebVCLTest : public KestoDealDetailTest {
protected:
    std::shared_ptr<KestoDealVo> localDeal(const Value& scores = Value())
    {
        // The two addresses differ, so a test can tell which of them the page opened.
        auto d = deal();
        d->detailUrl = server.url("/deal/page");
        d->wapUrl = server.url("/deal/wap");
        if (scores.isDictionary()) d->scores = scores.dictionaryPtr();
        return d;
    }
};

TEST_F(KestoDealDetailLocalWebVCLTest, ThePointsTipIsForLoggedOutUsers)
{
    auto withPoints = localDeal(Value::dictionary({{"z0", Value(10)}}));
    auto page = push<KestoDealDetailLocalWebVCL>(Value::dictionary({{"deal", Value(withPoints)}}));
    ASSERT_TRUE(page->tipView());
    EXPECT_EQ(page->tipLabel()->text(), "亲！购买此商品返+10积分哦~");
    EXPECT_EQ(page->url()->rfind(server.url("/deal/page"), 0), 0u) << "the configured address";
    logIn();
    postLogin();
    EXPECT_FALSE(page->tipView()) << "gone after the login";

    // Back to the root, so that the next page is pushed onto a clean stack and the earlier one is
    // out of the way.
    navigation->popToRootViewControllerAnimated(false);
    auto loggedIn = push<KestoDealDetailLocalWebVCL>(Value::dictionary({{"deal", Value(withPoints)}}));
    EXPECT_FALSE(loggedIn->tipView());

    data().setUser(nullptr);
    navigation->popToRootViewControllerAnimated(false);
    // A deal without scores still gets the strip, with 0 points; only a login, a missing deal or
    // the close button takes it away.
    auto none = push<KestoDealDetailLocalWebVCL>(Value::dictionary({{"deal", Value(localDeal())}}));
    ASSERT_TRUE(none->tipView());
    EXPECT_EQ(none->tipLabel()->text(), "亲！购买此商品返+0积分哦~");
    EXPECT_TRUE(touch::tap(none->closePointTipButton()));
    EXPECT_FALSE(none->tipView());
}

TEST_F(KestoDealDetailLocalWebVCLTest, TheMarketplaceButtonOnAStackOfThreeSkipsThePageOnTheWayBack)
{
    // Gives the stack a page between the root and the one under test, the page that going back
    // should reach.
    auto middle = KestoSimpleWebVCL::make();
    navigation->pushViewController(middle, false);
    auto page = push<KestoDealDetailLocalWebVCL>(Value::dictionary({{"deal", Value(localDeal())}}));
    ASSERT_EQ(navigation->viewControllers().size(), 3u);
    EXPECT_TRUE(touch::tap(page->gotoTaoBaoButton()));
    clock.advance(0.5);
    auto stack = navigation->viewControllers();
    // Still three, but the last entry has changed: the marketplace page has come in and the local
    // page is out.
    ASSERT_EQ(stack.size(), 3u);
    EXPECT_EQ(stack[1], middle);
    auto market = std::dynamic_pointer_cast<KestoDealDetailTaoBaoWebVCL>(stack[2]);
    ASSERT_TRUE(market);
    EXPECT_TRUE(market->paramDict()["_toTaoBao"].isString());
}

TEST_F(KestoDealDetailLocalWebVCLTest, TheMarketplaceButtonInsideTheContainerKeepsItUnderneath)
{
    // Makes the container choose the local page for this deal; the cast further down fails if it
    // picks another one.
    config().configTipBVO->isUserDefineUrl = true;
    server.reply("/UrlBase/v4/deals/ids",
        LoopbackReply::json(R"({"objects": [{"id": 79, "source_type": 0, "detail_url": ")" + server.url("/deal/page")
            + R"(", "wap_url": ")" + server.url("/deal/wap") + R"("}], "meta": {}})"));
    KestoForwardSingleton::sharedInstance().forward().openDealDetailPage(Value::dictionary({{"dealId", Value("79")}}));
    clock.advance(0.5);
    auto container = std::dynamic_pointer_cast<KestoDealDetailVCL>(top());
    ASSERT_TRUE(container);
    // The container has its inner page only after the deal with id 79 has been fetched, so the
    // test waits for it.
    ASSERT_TRUE(waitFor([&] { return container->detailController() != nullptr; }, 10));
    auto page = std::dynamic_pointer_cast<KestoDealDetailLocalWebVCL>(container->detailController());
    ASSERT_TRUE(page);
    EXPECT_TRUE(touch::tap(page->gotoTaoBaoButton()));
    clock.advance(0.5);
    auto stack = navigation->viewControllers();
    // Root, container and marketplace page: nothing is taken out here, and the local page remains
    // a child of the container.
    ASSERT_EQ(stack.size(), 3u);
    EXPECT_EQ(stack[1], container);
    EXPECT_TRUE(std::dynamic_pointer_cast<KestoDealDetailTaoBaoWebVCL>(stack[2]));
    EXPECT_EQ(page->parentViewController(), container);
}

} // namespace
