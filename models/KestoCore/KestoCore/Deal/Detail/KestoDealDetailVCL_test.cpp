/*
 * Checks which of the own goods, configured and marketplace screens is chosen, first by the
 * router, then by the container that fetches a deal, and last by the decision function alone. The
 * container tests script the server's reply and set the shared configuration before opening,
 * because opening sends the request. They then move the test clock, wait for an end state, and
 * judge by the navigation stack and by the parameters the embedded child received.
 */
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailVCL.h"

#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailGivePointVCL.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailLocalWebVCL.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailOurWebVCL.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailTaoBaoWebVCL.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailTest.h"
#include "framework/QKUI/Common/Forward/QKForwardSegue.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

// Turns a screen into the short word the case tables expect. A null pointer fails each cast and so
// gives "other", like a screen of another class.
std::string screenName(const std::shared_ptr<ViewController>& screen)
{
    if (std::dynamic_pointer_cast<KestoDealDetailOurWebVCL>(screen)) return "own";
    if (std::dynamic_pointer_cast<KestoDealDetailLocalWebVCL>(screen)) return "configured";
    if (std::dynamic_pointer_cast<KestoDealDetailTaoBaoWebVCL>(screen)) return "marketplace";
    if (std::dynamic_pointer_cast<KestoDealDetailVCL>(screen)) return "container";
    return "other";
}

class KestoDealDetailVCLTest : public KestoDealDetailTest {
protected:
    // Opens through the router, as the app does, then moves the clock half a second so that a push
    // can finish before the stack is looked at.
    void open(const Value& params)
    {
        KestoForwardSingleton::sharedInstance().forward().openDealDetailPage(params);
        clock.advance(0.5);
    }
    // Takes raw JSON to put between the list's brackets: one object, or several parted by commas.
    // Call it before open, which sends the request.
    void dealsReply(const std::string& objects)
    {
        server.reply("/UrlBase/v4/deals/ids", LoopbackReply::json(R"({"objects": [)" + objects + R"(], "meta": {}})"));
    }
    // The container the router opened, once its deal has come (or its request ended).
    std::shared_ptr<KestoDealDetailVCL> container()
    {
        // A wrong top screen is reported here and gives null, so callers assert the result before
        // using it.
        auto shown = std::dynamic_pointer_cast<KestoDealDetailVCL>(top());
        EXPECT_TRUE(shown);
        if (!shown) return nullptr;
        // Either a child or one of the two tips ends the wait. The outcome of the wait is not
        // checked here; each test asserts the state it expects.
        waitFor([&] {
            return shown->detailController() || shown->view()->viewWithTag(kKestoPageTipTag)
                || shown->view()->viewWithTag(kKestoNewPageTipTag) || failures > 0;
        }, 10);
        clock.advance(0.1);
        return shown;
    }
    static bool hasBar(KestoDealDetailVCL& shown)
    {
        // Looks at direct subviews, so a bar inside the embedded child's view does not count as
        // the container's.
        for (const auto& subview : shown.view()->subviews())
            if (std::dynamic_pointer_cast<QKNavigatorView>(subview)) return true;
        return false;
    }
    // Touches the bar's back button where it is drawn.
    static testing::AssertionResult tapBack(KestoDealDetailVCL& shown)
    {
        // The first button directly in the bar is taken as the back button, and the touch's own
        // result is passed on, so a tap that misses fails the test.
        auto bar = shown.qkNavigatorView();
        if (!bar) return testing::AssertionFailure() << "no bar";
        for (const auto& view : bar->subviews())
            if (auto button = std::dynamic_pointer_cast<Button>(view)) return touch::tap(*button);
        return testing::AssertionFailure() << "no back button";
    }
    int failures = 0;
};

TEST_F(KestoDealDetailVCLTest, TheRouterChoosesTheScreenByTheDealAndTheSwitches)
{
    // The flags say which keys the opening carries and how the switch stands; the expected word is
    // one that screenName gives.
    struct Case {
        const char* name;
        int sourceType;
        bool withDeal, userDefineUrl, toTaoBao, withDealId;
        const char* detailUrl;
        const char* expected;
    };
    // The first row shows that source type 1 wins over both the switch and the marketplace key.
    // The second shows the marketplace key winning over a configured address. The two rows with
    // "a" differ in the id: with one, the router can leave the choice to the container, which
    // fetches the deal again.
    const Case cases[] = {
        {"own goods", 1, true, true, true, true, "http://c/d", "own"},
        {"to the marketplace", 0, true, true, true, true, "http://c/d", "marketplace"},
        {"configured page", 0, true, true, false, true, "ab", "configured"},
        {"one character: the container", 0, true, true, false, true, "a", "container"},
        {"one character, no id: the marketplace", 0, true, true, false, false, "a", "marketplace"},
        {"switch off", 0, true, false, false, false, "http://c/d", "marketplace"},
        {"an id alone", 0, false, true, false, true, "", "container"},
        {"nothing: the marketplace", 0, false, false, false, false, "", "marketplace"},
    };
    for (const auto& c : cases) {
        // Back to the root, so that the top screen is the one this case opened and not a leftover.
        navigation->popToRootViewControllerAnimated(false);
        // The configuration is shared between the cases, so each sets the switch itself.
        config().configTipBVO->isUserDefineUrl = c.userDefineUrl;
        // Each case names the same web screen here, and none expects it: the router has to choose
        // anew.
        auto params = makeDictionary({{QKVForwardSegueIdentifierKey, Value("KestoDealDetail@KestoDealDetailWebVCL")}});
        if (c.withDeal) {
            auto d = deal();
            d->sourceType = c.sourceType;
            d->wapUrl = server.url("/deal/wap");
            d->detailUrl = c.detailUrl;
            params->setObject("deal", Value(d));
        }
        if (c.toTaoBao) params->setObject("_toTaoBao", Value(""));
        if (c.withDealId) params->setObject("dealId", Value("42"));
        open(Value(params));
        EXPECT_EQ(screenName(top()), c.expected) << c.name;
    }
    // The own goods page gets the deal address even with a wap address.
    navigation->popToRootViewControllerAnimated(false);
    // The wap address is set to a different page, so the check below can tell which of the two was
    // taken.
    auto own = deal();
    own->sourceType = 1;
    own->wapUrl = server.url("/deal/wap");
    open(Value::dictionary({{"deal", Value(own)}}));
    auto page = std::dynamic_pointer_cast<KestoDealDetailOurWebVCL>(top());
    ASSERT_TRUE(page);
    // Searching backwards from position 0 can match at the start alone, so this tests for a prefix
    // and lets the page add parameters after the address.
    EXPECT_EQ(page->url()->rfind(server.url("/deal/page"), 0), 0u) << *page->url();
}

TEST_F(KestoDealDetailVCLTest, ADealOfACategoryListOpensOverItsSlideMenu)
{
    // A slide menu (its list in a navigation controller of its own) pushed on another
    // navigation controller than the router's current one.
    auto list = ViewController::make();
    // The chain is list, inner navigation, menu, outer navigation. The router is handed the list
    // alone and has to find its way up to the outer one.
    auto inner = NavigationController::make(list);
    auto menu = ViewController::make();
    menu->addChildViewController(inner);
    auto outer = NavigationController::make(ViewController::make());
    outer->pushViewController(menu, false);
    auto d = deal();
    d->wapUrl = server.url("/deal/wap");
    open(Value::dictionary({{"deal", Value(d)}, {"_toTaoBao", Value("")}, {"tagList", Value(list)}}));
    // Three checks for three stacks: the outer one got the page, the inner one still shows its
    // list, and the router's current one still shows its root.
    EXPECT_EQ(screenName(outer->topViewController()), "marketplace") << "over the menu";
    EXPECT_EQ(inner->topViewController(), list) << "not inside the menu";
    EXPECT_EQ(screenName(top()), "other") << "not on the current navigation";
    // A "tagList" that is no screen in a menu: the current navigation.
    open(Value::dictionary({{"deal", Value(d)}, {"_toTaoBao", Value("")}, {"tagList", Value("list")}}));
    EXPECT_EQ(screenName(top()), "marketplace");
}

TEST_F(KestoDealDetailVCLTest, TheMarketplaceSwitchSendsTheDealToTheSystemBrowser)
{
    // The setting stays for the whole test, including the configured page at the end, which must
    // open in the client in spite of it.
    config().taoBaoSwitchBVO->quillaH5Pj = 2;
    auto d = deal();
    d->wapUrl = "http://m.market.test/item/42";
    open(Value::dictionary({{"deal", Value(d)}, {"_toTaoBao", Value("")}}));
    // One screen means just the root: nothing was pushed when the address went to the browser.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    ASSERT_FALSE(Application::sharedApplication().openedURLs().empty());
    EXPECT_EQ(Application::sharedApplication().openedURLs().back(), "http://m.market.test/item/42");
    // An address of blanks counts as none, so the deal's own address goes out instead. This
    // opening also lacks the marketplace key and still ends in the browser.
    d->wapUrl = "  ";
    open(Value::dictionary({{"deal", Value(d)}}));
    EXPECT_EQ(Application::sharedApplication().openedURLs().back(), server.url("/deal/page"));

    // Not for a marketplace page: a configured one opens in the client.
    config().configTipBVO->isUserDefineUrl = true;
    d->detailUrl = server.url("/deal/configured");
    open(Value::dictionary({{"deal", Value(d)}}));
    EXPECT_EQ(screenName(top()), "configured");
}

TEST_F(KestoDealDetailVCLTest, TheContainerEmbedsTheScreenThatFitsTheFetchedDeal)
{
    const std::string own = server.url("/deal/page");
    struct Case {
        const char* name;
        std::string deal;
        bool userDefineUrl;
        Value extra; // more of the opening's keys
        const char* expected;
        // Null for the other screens, which also selects the group of checks made below.
        const char* cId; // of the own goods page
    };
    // The first case carries both ids, and "p9" must win over 5. The second has the text "12",
    // which is read as a number and written back as "12"; it also has no deal address, so the wap
    // address must be used. With neither id, the result is "0".
    const Case cases[] = {
        {"own goods, push id", R"({"id": 77, "source_type": 1, "deal_url": ")" + own + R"(", "wap_url": "http://w/77"})",
            false, Value::dictionary({{"pushid", Value("p9")}, {"bannerid", Value(5)}}), "own", "p9"},
        {"own goods, banner id", R"({"id": 77, "source_type": 1, "wap_url": ")" + own + R"("})", false,
            Value::dictionary({{"bannerid", Value("12")}}), "own", "12"},
        {"own goods, neither", R"({"id": 77, "source_type": 1, "deal_url": ")" + own + R"("})", false,
            Value::dictionary({}), "own", "0"},
        {"one character", R"({"id": 78, "source_type": 0, "detail_url": "x", "wap_url": ")" + own + R"("})", true,
            Value::dictionary({{"pageFrom", Value(3)}}), "marketplace", nullptr},
        {"two characters", R"({"id": 79, "source_type": 0, "detail_url": ")" + own + R"(", "wap_url": "http://w/79"})", true,
            Value::dictionary({}), "configured", nullptr},
        {"switch off", R"({"id": 80, "source_type": 0, "detail_url": ")" + own + R"(", "wap_url": ")" + own + R"("})", false,
            Value::dictionary({}), "marketplace", nullptr},
    };
    // The six cases ask for 101 to 106. The ids inside the replies differ from these and play no
    // part in the choice.
    int id = 100;
    for (const auto& c : cases) {
        navigation->popToRootViewControllerAnimated(false);
        config().configTipBVO->isUserDefineUrl = c.userDefineUrl;
        dealsReply(c.deal);
        // A copy, so the keys added here stay out of the case table, which is read again for
        // pageFrom below.
        auto params = c.extra.copy();
        // Each its own address: answers are cached by address.
        params.dictionaryPtr()->setObject("dealId", Value(std::to_string(++id)));
        // A key the container knows nothing of. It shows whether the opening's parameters were
        // copied for the child or replaced by a fixed set.
        params.dictionaryPtr()->setObject("keep", Value("me"));
        open(params);
        auto shown = container();
        ASSERT_TRUE(shown) << c.name;
        auto child = shown->detailController();
        ASSERT_TRUE(child) << c.name;
        EXPECT_EQ(screenName(child), c.expected) << c.name;
        EXPECT_EQ(child->parentViewController(), shown) << c.name;
        EXPECT_TRUE(child->isVisible()) << c.name << ": it appears with the container";
        // The container's bar must be gone once a child fills it.
        EXPECT_FALSE(hasBar(*shown)) << c.name;
        const Value given = child->paramDict();
        // The fourth case gives 3; the others give no value and so expect the number 0.
        const int pageFrom = c.extra["pageFrom"].isNil() ? 0 : c.extra["pageFrom"].intValue();
        EXPECT_TRUE(given["pageFrom"].isNumber()) << c.name;
        EXPECT_EQ(given["pageFrom"].intValue(), pageFrom) << c.name;
        if (c.cId) {
            // The own goods page is given a fixed set of keys, so the marker must be absent there.
            EXPECT_EQ(given["cId"].optionalString(), c.cId) << c.name;
            EXPECT_EQ(given["url"].optionalString(), own) << c.name;
            EXPECT_TRUE(given["keep"].isNil()) << c.name;
        } else {
            EXPECT_EQ(given["keep"].optionalString(), "me") << c.name << ": the other keys are handed on";
            // The key must hold the class chosen from the fetched deal, not the name the container
            // was opened by.
            EXPECT_EQ(given[QKVForwardSegueIdentifierKey].optionalString(),
                std::string(c.expected) == "configured" ? "KestoDealDetailLocalWebVCL" : "KestoDealDetailTaoBaoWebVCL")
                << c.name;
        }
    }
    // At least one request for each case. Without distinct ids a cached answer could serve a later
    // case, and the count would fall short.
    EXPECT_TRUE(server.requestCount("/UrlBase/v4/deals/ids") >= std::size(cases));
}

TEST_F(KestoDealDetailVCLTest, AReplyWithoutADealShowsTheNoDataTipUnderTheContainersBar)
{
    // Starts at 400, clear of the ids used by the embedding test, so that no cached answer
    // replaces the scripted one.
    int id = 400;
    // An empty list, a list whose members are no deals, and no list at all: each must leave the
    // model without a deal.
    for (const char* reply : {R"({"objects": [], "meta": {}})", R"({"objects": [5, "a"], "meta": {}})", R"({"meta": {}})"}) {
        navigation->popToRootViewControllerAnimated(false);
        server.reply("/UrlBase/v4/deals/ids", LoopbackReply::json(reply));
        open(Value::dictionary({{"dealId", Value(std::to_string(++id))}}));
        auto shown = container();
        ASSERT_TRUE(shown);
        EXPECT_FALSE(shown->detailController()) << reply;
        // Either tip will do; the test does not fix which of the two the page uses.
        EXPECT_TRUE(shown->view()->viewWithTag(kKestoPageTipTag) || shown->view()->viewWithTag(kKestoNewPageTipTag))
            << reply;
        EXPECT_TRUE(hasBar(*shown)) << reply;
        // The tip leaves the bar's back button free: the person can leave.
        EXPECT_TRUE(tapBack(*shown)) << reply;
        clock.advance(0.5);
        // Just the root is left, so the tap really took the container off the stack.
        EXPECT_EQ(navigation->viewControllers().size(), 1u) << reply;
    }
    // A failed request embeds nothing either, and the back button still leaves.
    navigation->popToRootViewControllerAnimated(false);
    // The second argument is the HTTP status, so this goes down the failure path and not through a
    // reply without a deal.
    server.reply("/UrlBase/v4/deals/ids", LoopbackReply::json("{}", 500));
    open(Value::dictionary({{"dealId", Value("500")}}));
    auto shown = container();
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->detailController());
    // Runs the queued main-thread work and lets three seconds pass, so the tap comes after the
    // failure has been handled.
    platform::RunLoop::main().runPending();
    clock.advance(3);
    EXPECT_TRUE(tapBack(*shown));
    clock.advance(0.5);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(KestoDealDetailVCLTest, TheConfiguredPagesBackButtonLeavesTheContainer)
{
    config().configTipBVO->isUserDefineUrl = true;
    dealsReply(R"({"id": 79, "source_type": 0, "detail_url": ")" + server.url("/deal/page") + R"("})");
    open(Value::dictionary({{"dealId", Value("79")}}));
    auto shown = container();
    ASSERT_TRUE(shown);
    auto page = std::dynamic_pointer_cast<KestoDealDetailLocalWebVCL>(shown->detailController());
    ASSERT_TRUE(page);
    // The root and the container. The child is embedded and not pushed, so it adds no entry of its
    // own.
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    // Called on the child, which has to find the navigation through its container and leave with
    // it.
    goBackFromNavigator(*page);
    clock.advance(0.5);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(KestoDealDetailVCLTest, TheDecisionTable)
{
    // Calls the decision function directly, with no screen or server, to fix the limits the other
    // tests only touch.
    struct Case {
        int sourceType;
        const char* detailUrl; // nullptr: absent
        bool on;
        const char* expected;
    };
    // The two Chinese rows show why length is counted in UTF-16 units. The single character takes
    // three bytes in UTF-8, so a byte count would pass the limit of 2 and choose the configured
    // page; as one unit it falls short. The two-character row has two units and passes. The row
    // with source type 2 shows that it is treated like 0.
    const Case cases[] = {
        {1, nullptr, false, "KestoDealDetailOurWebVCL"},
        {1, "long address", true, "KestoDealDetailOurWebVCL"},
        {0, "ab", true, "KestoDealDetailLocalWebVCL"},
        {2, "页面", true, "KestoDealDetailLocalWebVCL"},
        {0, "页", true, "KestoDealDetailTaoBaoWebVCL"},
        {0, "a", true, "KestoDealDetailTaoBaoWebVCL"},
        {0, "", true, "KestoDealDetailTaoBaoWebVCL"},
        {0, nullptr, true, "KestoDealDetailTaoBaoWebVCL"},
        {0, "long address", false, "KestoDealDetailTaoBaoWebVCL"},
    };
    for (const auto& c : cases) {
        // Null has to become an absent value here, since a string must not be built from a null
        // pointer.
        const auto detail = c.detailUrl ? std::optional<std::string>(c.detailUrl) : std::nullopt;
        EXPECT_EQ(KestoDealDetailVCL::detailClassFor(c.sourceType, detail, c.on), c.expected)
            << c.sourceType << " " << (c.detailUrl ? c.detailUrl : "-") << " " << c.on;
    }
}

} // namespace

namespace {

TEST_F(KestoDealDetailVCLTest, AnEmbeddedPointsBackDealOffersItsPoints)
{
    // The deal is fetched after the opening, so the page is embedded in a container that may be on
    // screen already. The popup then depends on the container passing the appearance calls on to
    // the child.
    config().configTipBVO->isUserDefineUrl = true;
    dealsReply(R"({"id": 81, "source_type": 0, "fanjifen": 1, "scores": {"z0": 20}, "detail_url": ")"
        + server.url("/deal/page") + R"("})");
    open(Value::dictionary({{"dealId", Value("81")}}));
    auto shown = container();
    ASSERT_TRUE(shown && shown->detailController());
    clock.advance(0.5);
    // The popup comes over the whole stack once the page has appeared.
    EXPECT_TRUE(waitFor([&] {
        // The test clock moves only when told to, so the wait itself has to advance it for timed
        // work to run.
        clock.advance(0.1);
        return std::dynamic_pointer_cast<KestoDealDetailGivePointVCL>(navigation->presentedViewController()) != nullptr;
    }, 5));
}

} // namespace

namespace {

// The app's own deal link reaches the router as window 5 with the id alone.
TEST_F(KestoDealDetailVCLTest, TheDealLinksWindowOpensTheContainer)
{
    dealsReply(R"({"id": 123, "source_type": 0, "wap_url": ")" + server.url("/deal/page") + R"("})");
    // The window call is made on the concrete controller, so the forwarder is cast to it; the
    // pointer form gives null on a mismatch, which the assertion catches.
    auto* router = dynamic_cast<KestoForwardController*>(&KestoForwardSingleton::sharedInstance().forward());
    ASSERT_TRUE(router);
    router->forwardToWindowKey(5, Value::dictionary({{"dealId", Value("123")}, {"tagId", Value("1")}, {"pageFrom", Value("4")}}));
    clock.advance(0.5);
    auto shown = container();
    ASSERT_TRUE(shown && shown->detailController());
    // The reply has no configured address, so the choice falls to the marketplace whatever the
    // switch says.
    EXPECT_EQ(screenName(shown->detailController()), "marketplace");
    // The text "4" from the link passes through the container unchanged and still reads as 4.
    EXPECT_EQ(shown->detailController()->paramDict()["pageFrom"].intValue(), 4);
}

} // namespace
