/*
 * Drives the deal pages through real taps, posted logins and a test clock, then checks what the
 * user would see and what the model was asked to do. Tests of the bar's buttons mostly go through
 * open(), which swaps in a stub model whose reply and error code are set before the tap. Tests of
 * loading, scripts and the points popup push the page with its own model. The favourite ids, user,
 * filter strategy and last popup date sit in a shared data model, so each has to be set before the
 * step that reads it.
 */
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailWebVCL.h"

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoFavoriteModel.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoShopVo.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailFavorite.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailGivePointVCL.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailLocalWebVCL.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailTest.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentReturns.h"
#include "models/KestoCore/KestoCore/Share/KestoShareVo.h"
#include "models/KestoCore/KestoCore/Web/KestoSimpleWebVCL.h"
#include "platform/sdk/ChatApp.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Storyboard.h"
#include "tests/support/Await.h"
#include "tests/support/ShareSheetTouch.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

// The shop page's stand-in: keeps what it was opened with.
class StubShopPage : public QKBaseViewCTL {
public:
    using QKBaseViewCTL::QKBaseViewCTL;
    // Static, so it holds the parameters of the latest page opened, whichever instance the factory
    // made.
    static inline Value given;
    void setParameters(const Value& params) override
    {
        QKBaseViewCTL::setParameters(params);
        given = params;
    }
};

class KestoDealDetailWebVCLTest : public KestoDealDetailTest {
protected:
    // A deal page with the stub model in place of its own, the deal kept.
    std::shared_ptr<KestoDealDetailWebVCL> open(const std::shared_ptr<KestoDealVo>& shown)
    {
        // The push runs with the page's own model; calls made after open() returns go to the stub.
        auto screen = push<KestoDealDetailWebVCL>(Value::dictionary({{"deal", Value(shown)}}));
        stub = std::make_shared<KestoStubDetailModel>();
        stub->deal = shown;
        screen->setModel(stub);
        return screen;
    }

    // Replaced by each open(), so its list of calls starts empty for every page. It stays null in
    // tests that push a page themselves.
    std::shared_ptr<KestoStubDetailModel> stub;
};

// Adding is forgiving: a conflict, or a reply that has just a deal id, leaves the user with a
// favourite and is shown as success. A refusal shows the server's message if there is one and the
// fixed failure text if not.
TEST_F(KestoDealDetailWebVCLTest, AddingAFavouriteCountsCreatedAndConflictAsSuccess)
{
    logIn();
    listen(KestoFavoriteDealDidChangeNotification);
    struct Case {
        const char* name;
        Value reply;
        int errorCode;
        const char* tip;
        bool selected;
        int logins;
    };
    // An errorCode of 0 hands over the reply, while another value makes the request itself fail.
    // So "not JSON" is an answered request with an empty value, and 401 is a failure that leads to
    // the login and shows no toast.
    const Case cases[] = {
        {"201", Value::dictionary({{"status", Value(201)}}), 0, "收藏成功", true, 0},
        {"409", Value::dictionary({{"status", Value(409)}}), 0, "收藏成功", true, 0},
        {"an id", Value::dictionary({{"dealId", Value(42)}}), 0, "收藏成功", true, 0},
        {"500 with a message", Value::dictionary({{"status", Value(500)}, {"message", Value("已下架")}}), 0, "已下架",
            false, 0},
        {"500 without", Value::dictionary({{"status", Value(500)}}), 0, "收藏失败", false, 0},
        {"not JSON", Value(), 0, "收藏失败", false, 0},
        {"failed request", Value(), 500, "收藏失败", false, 0},
        {"401", Value(), 401, "", false, 1},
    };
    for (const auto& c : cases) {
        auto screen = open(deal());
        stub->reply = c.reply;
        stub->errorCode = c.errorCode;
        // The notification list and the login counter outlive a pass, and the checks below compare
        // counts for one row: without the reset the 409 row would see two notifications.
        notified.clear();
        KestoDetailStubLogin::opened = 0;
        EXPECT_TRUE(touch::tap(screen->favoriteButton()));
        // The 409 row expects "add" although the row before it succeeded with the same deal, so a
        // stubbed success must not turn the deal into a stored favourite.
        EXPECT_EQ(stub->calls, std::vector<std::string> {"add"}) << c.name;
        EXPECT_EQ(toast(), c.tip) << c.name;
        EXPECT_EQ(screen->favoriteButton()->isSelected(), c.selected) << c.name;
        EXPECT_EQ(notified.size(), c.selected ? 1u : 0u) << c.name;
        EXPECT_EQ(KestoDetailStubLogin::opened, c.logins) << c.name;
        // A screen still presented over the page, such as the login of the 401 row, has to go
        // before the pop so that the next row starts from the bare root.
        if (auto shown = navigation->topViewController()->presentedViewController())
            shown->dismissViewController(false);
        navigation->popToRootViewControllerAnimated(false);
        clock.advance(0.5);
    }
}

// Removing is stricter than adding: 409 counts as a failure here, and after a failure the button
// stays selected.
TEST_F(KestoDealDetailWebVCLTest, RemovingAFavouriteCountsOnlyCreated)
{
    logIn();
    // The default deal has id 42, so storing that id makes the page open with its favourite button
    // selected.
    data().setFavoriteDealIds(makeArray({Value(42)}));
    struct Case {
        Value reply;
        int errorCode;
        const char* tip;
        bool selected;
    };
    const Case cases[] = {
        {Value::dictionary({{"status", Value(201)}}), 0, "取消收藏", false},
        {Value::dictionary({{"status", Value(409)}}), 0, "取消收藏失败", true},
        {Value::dictionary({{"status", Value(400)}, {"message", Value("稍后再试")}}), 0, "稍后再试", true},
        {Value(), 500, "取消收藏失败", true},
    };
    for (const auto& c : cases) {
        auto screen = open(deal());
        // A selected button is what turns the tap into a delete, so a page that opened unselected
        // would make the rest of the pass meaningless. It holds again after the row that
        // succeeded, as the stored ids still contain 42.
        ASSERT_TRUE(screen->favoriteButton()->isSelected());
        stub->reply = c.reply;
        stub->errorCode = c.errorCode;
        EXPECT_TRUE(touch::tap(screen->favoriteButton()));
        EXPECT_EQ(stub->calls, std::vector<std::string> {"delete"});
        EXPECT_EQ(toast(), c.tip);
        EXPECT_EQ(screen->favoriteButton()->isSelected(), c.selected) << c.tip;
        navigation->popToRootViewControllerAnimated(false);
        clock.advance(0.5);
    }
}

// A tap while logged out opens the login and leaves the model alone; the step is kept and runs
// when the login is announced.
TEST_F(KestoDealDetailWebVCLTest, ALoggedOutFavouriteWaitsForTheLogin)
{
    auto screen = open(deal());
    EXPECT_TRUE(touch::tap(screen->favoriteButton()));
    EXPECT_EQ(KestoDetailStubLogin::opened, 1);
    EXPECT_TRUE(stub->calls.empty());
    logIn();
    postLogin();
    EXPECT_EQ(stub->calls, std::vector<std::string> {"add"});
    // The second announcement finds nothing waiting. If the step were kept after its run, the deal
    // would be added again at each later login.
    postLogin();
    EXPECT_EQ(stub->calls.size(), 1u) << "the waiting step runs once";

    // A delete asked for while logged out opens nothing, and runs after a login.
    data().setUser(nullptr);
    // Called directly rather than by a tap. The login count staying at 1 shows that this path only
    // stores its step.
    screen->deleteFavorite();
    EXPECT_EQ(KestoDetailStubLogin::opened, 1);
    logIn();
    postLogin();
    // The same page and stub serve both halves, so the earlier "add" is still at the front of the
    // list.
    EXPECT_EQ(stub->calls, (std::vector<std::string> {"add", "delete"}));
}

// The bar's share, favourite and more buttons show the bundle's pictures, not their names as
// text: the favourite's filled heart once it is a favourite.
TEST_F(KestoDealDetailWebVCLTest, TheBarButtonsShowTheirPictures)
{
    auto screen = open(deal());
    // The pictures may arrive after the page has opened, so the test waits for the first of them
    // before it compares any.
    ASSERT_TRUE(waitFor([&] { return screen->shareButton()->imageForState(ControlStateNormal) != nullptr; }));
    const auto picture = [](const char* name) { return QKURLCache::sharedCache()->imageForURL(name); };
    const struct {
        std::shared_ptr<Button> button;
        const char* normal;
        const char* selected;
    } cases[] = {
        {screen->shareButton(), "bundle://wap_share_btn.png", "bundle://wap_share_btn.png"},
        {screen->favoriteButton(), "bundle://wap_no_favorite_btn.png", "bundle://wap_favorite_btn.png"},
        {screen->moreButton(), "bundle://wap_more_btn@2x.png", "bundle://wap_more_btn_sel@2x.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.normal);
        // Asserted first because a missing picture would be null on both sides, and the
        // comparisons below would then pass without proving anything.
        ASSERT_TRUE(picture(c.normal) && picture(c.selected)) << "the bundle holds the pictures";
        // Compares pointers: the button must hold the very image object that the shared cache
        // gives for the name.
        EXPECT_EQ(c.button->imageForState(ControlStateNormal), picture(c.normal));
        EXPECT_EQ(c.button->imageForState(ControlStateSelected), picture(c.selected));
        EXPECT_EQ(c.button->titleForState(ControlStateNormal).value_or(""), "");
        EXPECT_EQ(c.button->titleForState(ControlStateSelected).value_or(""), "");
    }
}

TEST_F(KestoDealDetailWebVCLTest, TheShopButtonOpensTheShopPage)
{
    // Has to be registered before the tap, since the shop page is looked up by these two names.
    // The stub then takes the place of the real page.
    Storyboard::registerFactory("KestoShopDetail", "KestoShopDetailWebVCL", [] { return makeShared<StubShopPage>(); });
    auto d = deal();
    d->shopVo = std::make_shared<KestoShopVo>();
    d->shopVo->name = "旗舰店";
    auto screen = open(d);
    EXPECT_TRUE(touch::tap(screen->shopButton()));
    clock.advance(0.5);
    ASSERT_TRUE(std::dynamic_pointer_cast<StubShopPage>(top()));
    // The page must receive the same shop object that the deal holds, not an equal one.
    EXPECT_EQ(StubShopPage::given["shop"].objectAs<KestoShopVo>(), d->shopVo);
}

TEST_F(KestoDealDetailWebVCLTest, TheShareSheetSendsTheDealsRecordAndLeavesOnceDone)
{
    // The chat answer sent near the end needs a listener, otherwise the sheet would never learn
    // that the share was done.
    KestoPaymentReturns::listenToWeixinResponses();
    auto& chat = ChatApp::shared();
    chat.setInstalled(true);
    shareConfiguration(R"({"share_type": 2, "share_method": "1,2", "share_link": "http://l/",
        "infos": ["%title%只要%price%元"], "images": ["http://i/1.png"]})");
    auto d = deal();
    d->shareUrl = "http://s/42";
    auto screen = open(d);
    EXPECT_TRUE(touch::tap(screen->shareButton()));
    std::shared_ptr<KestoShareSelectVCL> sheet;
    // The sheet is added as a child of the page and not presented over it, so it is found among
    // the children.
    for (const auto& child : screen->childViewControllers())
        if (auto found = std::dynamic_pointer_cast<KestoShareSelectVCL>(child)) sheet = found;
    ASSERT_TRUE(sheet);
    EXPECT_EQ(stub->shareVo->previewText, "半身裙");
    clock.advance(0.5);
    EXPECT_TRUE(touch::tapShareChannel(*sheet, KestoShareToChat));
    ASSERT_TRUE(waitUntil([&] { return !chat.sentCards().empty(); }));
    // The card's title is a fixed sentence and not the configured "infos" text, which would have
    // contained 只要.
    EXPECT_EQ(chat.sentCards().back().title, "这个商品我喜欢~哪个土豪帮我拿下？");
    chat.respond(std::make_shared<ChatApp::SendMessageResponse>());
    clock.advance(3);
    // Having no parent any more is how the sheet's departure shows, three seconds after the
    // answer.
    EXPECT_FALSE(sheet->parentViewController());
}

// Uses the configured page with its own model, as the request comes from script in the loaded page
// and not from a button. The page address points at the test server's bridge page.
TEST_F(KestoDealDetailWebVCLTest, TheConfiguredPageAnswersAnEmptyShareRequestWithItsOwnShare)
{
    shareConfiguration(R"({"share_type": 2, "share_method": "1,2", "share_link": "http://l/"})");
    auto d = deal();
    d->detailUrl = server.url("/H5Host/bridge");
    auto screen = push<KestoDealDetailLocalWebVCL>(Value::dictionary({{"deal", Value(d)}}));
    expectTheHostsShareFromThePage(*screen);
}

TEST_F(KestoDealDetailWebVCLTest, AShareConfigurationWithoutMethodsShowsNoSheet)
{
    // An empty list and one made of blanks around a comma must both count as no methods. Each text
    // is spliced into the object, giving for example {"share_type": 2, "share_method": ""}.
    for (const char* methods : {R"("share_method": "")", R"("share_method": " , ")"}) {
        shareConfiguration(std::string(R"({"share_type": 2, )") + methods + "}");
        auto plain = open(deal(43));
        EXPECT_TRUE(touch::tap(plain->shareButton()));
        for (const auto& child : plain->childViewControllers())
            EXPECT_FALSE(std::dynamic_pointer_cast<KestoShareSelectVCL>(child)) << methods;
        // The storyboard and the sheet class are registered again after the restart, so that the
        // next pass can open its page and would be able to show a sheet.
        restart();
        KestoDealDetailWebVCL::registerStoryboard();
        KestoShareSelectVCL::registerClass();
    }
}

TEST_F(KestoDealDetailWebVCLTest, ADownloadLinkOpensTheServicesDownloadPageInstead)
{
    // The link /dl/app.apk begins with the listed /dl/ address, which marks it as a download of
    // this site; selfDownloadUrl is the page to show in its place.
    const std::string strategy = R"({"sites": [{"downloadAppControl": 2, "appDownloadUrl": [")"
        + server.url("/dl/") + R"("], "selfDownloadUrl": ")" + server.url("/download") + R"("}]})";
    data().setUrlFilterDict(jsonDecode(strategy));
    server.reply("/download", html(page("下载")));
    auto d = deal();
    auto screen = push<KestoDealDetailWebVCL>(Value::dictionary({{"url", Value(server.url("/deal/page"))}}));
    ASSERT_TRUE(waitForLoaded(*screen));
    // Script inside the page starts the navigation, so it passes the same ruling as a link the
    // user follows.
    evaluate(*screen, "location.href = '" + server.url("/dl/app.apk") + "'");
    clock.advance(0.5);
    ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<KestoSimpleWebVCL>(top()) != nullptr; }, 10));
    auto simple = std::dynamic_pointer_cast<KestoSimpleWebVCL>(top());
    // A prefix test: the address must begin with the download page, and anything appended to it is
    // accepted.
    EXPECT_EQ(simple->urlString().value_or("").rfind(server.url("/download"), 0), 0u) << simple->urlString().value_or("");
    // No request at all shows that the load was stopped before it reached the network, not
    // cancelled halfway.
    EXPECT_EQ(server.requestCount("/dl/app.apk"), 0u);
}

// Each site's text runs once as a whole and then piece by piece, so a plain statement takes effect
// twice. The counters start from "|| 0" to make the number of runs visible.
TEST_F(KestoDealDetailWebVCLTest, StrategyScriptsRunWholeThenStatementByStatement)
{
    data().setUrlFilterDict(jsonDecode(R"({"sites": [
        {"scripts": "window.order = (window.order || '') + 'A'; window.order += 'B'"},
        {"scripts": "window.a = (window.a || 0) + 1; undefinedFunction(); ; window.b = (window.b || 0) + 1"},
        {"scripts": "   "},
        {"scripts": "var text = 'x;y'; for (var i = 0; i < 3; i++) { window.n = (window.n || 0) + 1; } function f() { window.called = (window.called || 0) + 1; return 1; } f(); window.text = text"},
        {"scripts": "window.done = (window.done || 0) + 1"}]})"));
    auto screen = push<KestoDealDetailWebVCL>(Value::dictionary({{"url", Value(server.url("/deal/page"))}}));
    ASSERT_TRUE(waitForLoaded(*screen));
    // The last site's counter is 1 after its whole text and 2 after its single statement, so 2
    // means that the scripts of the earlier sites have had their turn as well.
    ASSERT_TRUE(waitFor([&] { return evaluate(*screen, "String(window.done)") == "2"; }, 60));
    // The whole text, then the first statement, then the second.
    EXPECT_EQ(evaluate(*screen, "window.order"), "ABAB");
    // The whole text stopped at the throw; the statements on their own went past it.
    EXPECT_EQ(evaluate(*screen, "[window.a, window.b].join(',')"), "2,1");
    // A compound script runs whole: its loop, its function and its text with ";".
    EXPECT_EQ(evaluate(*screen, "[window.n, window.called, window.text].join(',')"), "3,1,x;y");
    // The pieces are "a()", "", "  " and " b()". The two blank ones go, and the last keeps its
    // leading space because trimming serves only the emptiness test.
    EXPECT_EQ(KestoDealDetailWebVCL::scriptStatements("a();;  ; b()"), (std::vector<std::string> {"a()", " b()"}));
    EXPECT_TRUE(KestoDealDetailWebVCL::scriptStatements(" \n ").empty());
}

TEST_F(KestoDealDetailWebVCLTest, ADealWithoutAnyAddressLoadsNoPage)
{
    auto d = deal();
    d->dealUrl.reset();
    auto screen = push<KestoDealDetailWebVCL>(Value::dictionary({{"deal", Value(d)}}));
    screen->reloadUrl();
    // With neither a "url" parameter nor a deal address there is nothing to open, and the address
    // stays unset instead of becoming an empty one.
    EXPECT_FALSE(screen->url());
}

// The popup of points for a logged-out user, once per calendar day.
class KestoDealDetailGivePointTest : public KestoDealDetailWebVCLTest {
protected:
    // A deal that meets the popup's own conditions: points back is on and there is a score to
    // offer. The user's login and the stored date are left to each test.
    std::shared_ptr<KestoDealVo> pointsDeal()
    {
        auto d = deal();
        d->wapUrl = d->dealUrl; // the screen's model opens the marketplace address
        d->isFanjifen = true;
        // The points text is read from the "z0" entry; a score under another key counts as 0.
        d->scores = makeDictionary({{"z0", Value(20)}});
        return d;
    }
    // Gives the popup half a second to appear. The result is null both when nothing is presented
    // and when the presented screen is something else.
    std::shared_ptr<KestoDealDetailGivePointVCL> popupOver(const std::shared_ptr<KestoDealDetailWebVCL>& screen)
    {
        clock.advance(0.5);
        return std::dynamic_pointer_cast<KestoDealDetailGivePointVCL>(screen->presentedViewController());
    }
};

TEST_F(KestoDealDetailGivePointTest, ShownOncePerCalendarDay)
{
    // Starting at midday keeps the second visit, an hour later, inside the same calendar day.
    clock.advance(12 * 3600); // midday of the 1st
    auto first = push<KestoDealDetailWebVCL>(Value::dictionary({{"deal", Value(pointsDeal())}}));
    auto popup = popupOver(first);
    ASSERT_TRUE(popup);
    ASSERT_TRUE(data().lastShowFanjifenDate());
    // Showing the popup stores the current time; the half second spent in popupOver() fits within
    // the one second allowed.
    EXPECT_LE(Date::now().timeIntervalSinceDate(*data().lastShowFanjifenDate()), 1.0);
    EXPECT_TRUE(touch::tap(popup->cancelButton()));
    clock.advance(0.5);
    EXPECT_FALSE(first->presentedViewController());
    // The page opens once the popup has gone.
    EXPECT_TRUE(first->url());
    navigation->popToRootViewControllerAnimated(false);

    clock.advance(3600);
    auto again = push<KestoDealDetailWebVCL>(Value::dictionary({{"deal", Value(pointsDeal())}}));
    EXPECT_FALSE(popupOver(again)) << "the same day";
    navigation->popToRootViewControllerAnimated(false);

    // The same day number a month later is another day.
    data().setLastShowFanjifenDate(Date::now().addingTimeInterval(-31 * 24 * 3600.0));
    // The stored date is now 31 days old. Comparing only the day of the month could take it for
    // today, so month and year have to count too.
    auto nextMonth = push<KestoDealDetailWebVCL>(Value::dictionary({{"deal", Value(pointsDeal())}}));
    EXPECT_TRUE(popupOver(nextMonth));
    nextMonth->dismissViewController(false);
    navigation->popToRootViewControllerAnimated(false);

    // Logged in, or a deal without points back: no popup.
    data().setLastShowFanjifenDate(std::nullopt);
    // The stored date was cleared just before, so the once-a-day rule cannot be what keeps the
    // popup away in the next two visits.
    auto plain = push<KestoDealDetailWebVCL>(Value::dictionary({{"deal", Value(deal())}}));
    EXPECT_FALSE(popupOver(plain));
    navigation->popToRootViewControllerAnimated(false);
    logIn();
    auto loggedIn = push<KestoDealDetailWebVCL>(Value::dictionary({{"deal", Value(pointsDeal())}}));
    EXPECT_FALSE(popupOver(loggedIn));
}

TEST_F(KestoDealDetailGivePointTest, GetPointsClosesAtOnceAndOpensTheLogin)
{
    auto screen = push<KestoDealDetailWebVCL>(Value::dictionary({{"deal", Value(pointsDeal())}}));
    auto popup = popupOver(screen);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(touch::tap(popup->getPointButon()));
    // No animation: gone in the same turn.
    EXPECT_FALSE(screen->presentedViewController() == popup);
    // The login is counted only after this half second, while the popup had to be gone before it.
    clock.advance(0.5);
    EXPECT_EQ(KestoDetailStubLogin::opened, 1);
}

// The points fall back to "0" for a missing "z0", for missing scores and for a null deal, so
// callers need no checks of their own.
TEST_F(KestoDealDetailGivePointTest, ThePointsOfTheDeal)
{
    auto d = pointsDeal();
    EXPECT_EQ(KestoDealPointsText(d.get()), "20");
    d->scores = makeDictionary({{"z1", Value(5)}});
    EXPECT_EQ(KestoDealPointsText(d.get()), "0");
    d->scores.reset();
    EXPECT_EQ(KestoDealPointsText(d.get()), "0");
    EXPECT_EQ(KestoDealPointsText(nullptr), "0");
    EXPECT_EQ(KestoDealDetailGivePointVCL::pointsMarkup("20"),
        "<font size=40 color='#ffffff'>20</font><font size=15 color='#ffffff'>积分</font>");
    auto popup = KestoDealDetailGivePointVCL::make();
    // The deal goes in before the view loads, and the label then shows the markup's text without
    // its tags.
    popup->setParameters(Value::dictionary({{"deal", Value(pointsDeal())}}));
    popup->loadViewIfNeeded();
    EXPECT_EQ(popup->pointShowHtml()->text(), "20积分");
}

} // namespace
