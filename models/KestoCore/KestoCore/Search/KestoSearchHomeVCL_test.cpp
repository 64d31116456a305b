// The search page against a real HTTP server, opened through the app's segue as the
// search bars open it: results over pages, recommendations under the no-result header,
// failed loads, the page sources, the wish through a login, bad input and the render with
// the suggestion table over the page.
#include "models/KestoCore/KestoCore/Search/KestoSearchHomeVCL.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/Network/QKNetworkApiAdapter.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Components/StatusBar/KestoCustomStatueBar.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreFinishTipView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoNavigationVCL.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListCell.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItem.h"
#include "models/KestoCore/KestoCore/Search/KestoSearchHomeModel.h"
#include "models/KestoCore/KestoCore/Search/KestoSearchSuggestionModel.h"
#include "models/KestoCore/KestoCore/Search/KestoSearchSuggestionVCL.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/WindowKeys.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/Touch.h"
#include "tests/support/UsageEvents.h"

using namespace platform;

namespace {

// Stands where the app's own forwarding would be and only records what it is asked for. It pushes
// no screen, so after a deal or login request the search page is still on top of the navigation
// stack.
class Router : public KestoForwardDelegate {
public:
    std::vector<Value> dealPages;
    int loginPages = 0;
    bool openDealDetailPage(const Value& params) override
    {
        dealPages.push_back(params);
        return true;
    }
    // No login takes place here. A test that wants the flow to go on calls logIn() and posts the
    // login notification itself.
    void openLoginPage(const Value&) override { ++loginPages; }
};

// The wish list stands in as a bare screen that keeps what it was given.
class WishListScreen : public QKBaseViewCTL {
public:
    using QKBaseViewCTL::QKBaseViewCTL;
};

// Builds a reply with consecutive ids: dealsJson(2000, 5, false) holds deals 2000 to 2004 and
// "has_next":0. A count of 0 gives an empty "objects" array, and an empty hasNext leaves "meta"
// out altogether, which is a different reply from one that says there is no next page.
std::string dealsJson(int first, int count, std::optional<bool> hasNext)
{
    std::string objects;
    for (int id = first; id < first + count; ++id)
        objects += (objects.empty() ? "" : ",")
            + (R"({"id":)" + std::to_string(id) + R"(,"short_title":"好物)") + std::to_string(id)
            + R"(","price":1990,"list_price":3980})";
    std::string body = R"({"objects":[)" + objects + "]";
    if (hasNext) body += std::string(R"(,"meta":{"has_next":)") + (*hasNext ? "1" : "0") + "}";
    return body + "}";
}

// Each test gets a fresh server script, router and navigation stack. The usual course is open(),
// then touches on the drawn page, then settle() before anything is read, because replies arrive
// asynchronously and delays run on the test clock.
class KestoSearchHomeTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        // The base comes first because the lines below already use its server, and show() needs
        // its window.
        LoopbackScreenTest::SetUp();
        // These flags are static and shared by the search pages, so a test that ended with the
        // navigator hidden or still sliding would otherwise change how the next one starts.
        KestoSearchHomeVCL::resetNavigatorFlags();
        // "none" finds nothing, "down" fails, "nometa" answers without "meta", "two" finds
        // two deals; any
        // other word has 25 deals over two pages.
        server.handle("/UrlBase/v4/search", [this](const LoopbackRequest& request) {
            // A missing "q" counts as an empty word. It matches none of the special words and so
            // gets the ordinary 25 deals.
            const auto q = request.queryValue("q").value_or("");
            const int page = std::stoi(request.queryValue("page").value_or("1"));
            if (q == "down" && downFails) return LoopbackReply::text("busy", 500);
            if (q == "none") return LoopbackReply::json(dealsJson(0, 0, false));
            if (q == "nometa") return LoopbackReply::json(dealsJson(500, 3, std::nullopt));
            if (q == "two") return LoopbackReply::json(dealsJson(600, 2, false));
            // The two pages use separate id ranges, 1000 to 1019 and 2000 to 2004, so an id tells
            // which reply a row came from. Whatever page is asked for after the first gets the
            // closing five.
            return LoopbackReply::json(page == 1 ? dealsJson(1000, 20, true) : dealsJson(2000, 5, false));
        });
        server.handle("/UrlBase/v3/deals/recommend", [this](const LoopbackRequest& request) {
            if (failRecommendations) return LoopbackReply::text("busy", 503);
            const int page = std::stoi(request.queryValue("page").value_or("1"));
            // Ids from 9000 upward keep recommended deals apart from search results, which stay
            // below 2005.
            return LoopbackReply::json(page == 1 ? dealsJson(9000, 20, true) : dealsJson(9100, 3, false));
        });
        server.handle("/UrlBase/v2/suggestion", [](const LoopbackRequest& request) {
            const auto q = request.queryValue("q").value_or("");
            // Both suggestions are built from the word that was sent: for "短" the second one is
            // "短鞋". A test can therefore tell from a picked row which word the server received.
            return LoopbackReply::json(
                R"([{"word":")" + q + R"(裙","count":12},{"word":")" + q + R"(鞋","count":3}])");
        });
        router = std::make_shared<Router>();
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
        // The factories have to be registered before open(), which names the page by storyboard
        // and identifier and relies on the registration to have it made.
        KestoSearchSuggestionVCL::registerClass();
        KestoSearchHomeVCL::registerClass();
        Storyboard::registerFactory("KestoHeartWish", "KestoHeartWishListVCL", [this] {
            auto screen = makeShared<WishListScreen>();
            // Each list that is made is kept here, so the vector's size counts how many were
            // opened, and the parameters of a list can still be read after it has been popped.
            wishLists.push_back(screen);
            return screen;
        });
        // The root behind the search page. open() forwards from it, and a test that opens several
        // pages pops back to it in between.
        home = makeShared<QKBaseViewCTL>();
        navigation = KestoNavigationVCL::makeWithRoot(home);
        show(navigation);
    }
    void TearDown() override
    {
        // The fixture lets go of its screens before the base takes down the surroundings they ran
        // in.
        page.reset();
        wishLists.clear();
        home.reset();
        navigation.reset();
        LoopbackScreenTest::TearDown();
    }
    // Opens the page as the search bars do and waits for its first answer.
    void open(const Value& extra = Value::dictionary({}), const std::string& keyword = "连衣裙")
    {
        // The identifier is storyboardName and identifier joined by "@", the same two constants
        // the page declares.
        auto params = Value::dictionary({{"_standard_identifier", "KestoSearchHomeVCL@KestoSearchHomeVCLID"},
            {"keyword", Value(keyword)}});
        // The extras join the same dictionary as the keyword, so a case with {"pageFrom": 21}
        // opens the page with three entries.
        for (const auto& [key, value] : *extra.dictionary())
            params.dictionary()->setObject(key, value);
        ASSERT_TRUE(KestoForwardSegue::ForwardTo(params, home));
        clock.advance(1);
        page = std::dynamic_pointer_cast<KestoSearchHomeVCL>(navigation->topViewController());
        // The cast gives null when some other screen is on top, and the lines below dereference
        // the page. An ASSERT returns from the function it stands in, which is why this helper
        // returns void.
        ASSERT_TRUE(page);
        // A second open() in one test replaces both page and table, so a table pointer copied
        // earlier would still belong to the previous page.
        table = page->tableView();
        settle();
    }
    // Until every request of the page's model has been answered and drawn.
    void settle()
    {
        // Polls both models, since typing loads suggestions apart from the deals. Layout runs
        // before the request lists are read, so a request that layout sets off is counted in the
        // same pass.
        ASSERT_TRUE(waitUntil([&] {
            window->layoutIfNeeded();
            return page->searchModel()->dealService()->requestArray().empty()
                && page->suggestionVCL()->suggestionModel()->dealService()->requestArray().empty();
        }));
        // The replies are in, but short delays and animations run on the test clock. Half a second
        // lets them pass, and the layout after it brings the table up to date for row counts and
        // offsets.
        clock.advance(0.5);
        window->layoutIfNeeded();
    }
    // Counts table rows, not deals: 20 deals with a further page to come make 21, because the
    // load-more row is included. A table without a data source counts as 0.
    int rows() { return table->dataSource() ? table->numberOfRowsInSection(0) : 0; }
    std::vector<LoopbackRequest> requestsTo(std::string_view path)
    {
        // Returns a copy in the order of arrival, so index 1 is the second request and back() the
        // latest, and a count taken earlier does not move when more requests come in.
        std::vector<LoopbackRequest> out;
        for (const auto& request : server.requests())
            if (request.path == path) out.push_back(request);
        return out;
    }
    // The text typed into the search bar where it is drawn, then the keyboard's search key.
    void submit(const std::string& text)
    {
        // The new text takes the place of what the field held: "  半身裙 " typed after a search for
        // "none" is sent as "半身裙".
        EXPECT_TRUE(touch::typeInto(*page->searchBar()->searchTextField(), text));
        EXPECT_TRUE(touch::press(WindowKey::Return));
        settle();
    }
    void scrollToEnd()
    {
        // Content shorter than the table would give a negative offset: 300 points in a table of
        // 500 come to -200, which the lower bound turns into 0.
        table->setContentOffset({0, std::max(0.0, table->contentSize().height - table->frame().size.height)});
        settle();
    }
    void logIn()
    {
        // Sets the user and posts nothing. A wish that is waiting for a login goes on only when
        // the notification is posted as well.
        auto user = std::make_shared<QKUserVo>();
        user->userId = "u1";
        KestoDataModelSingleton::sharedInstance().setUser(user);
    }

    bool failRecommendations = false;
    // Starts true, so "down" fails without any preparation. Once cleared, the same word falls
    // through to the ordinary 25 deals, which is how a retry gets to succeed.
    std::atomic<bool> downFails = true;
    std::shared_ptr<Router> router;
    std::vector<std::shared_ptr<WishListScreen>> wishLists;
    std::shared_ptr<QKBaseViewCTL> home;
    std::shared_ptr<KestoNavigationVCL> navigation;
    std::shared_ptr<KestoSearchHomeVCL> page;
    std::shared_ptr<TableView> table;
};

TEST_F(KestoSearchHomeTest, ResultsComeOverTwoPagesAndOpenWithTheSearchPageSource)
{
    open();
    auto searches = requestsTo("/UrlBase/v4/search");
    // Opening the page sends one search without a touch. The assertion also guards the index used
    // below.
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches[0].queryValue("q"), "连衣裙");
    EXPECT_EQ(searches[0].queryValue("page"), "1");
    EXPECT_EQ(searches[0].queryValue("per_page"), "20");
    EXPECT_EQ(searches[0].queryValue("image_type"), "all");
    EXPECT_EQ(searches[0].queryValue("image_model"), "webp");
    EXPECT_EQ(page->searchBar()->searchTextField()->text(), "连衣裙");
    EXPECT_EQ(page->requestType(), KestoSearchHomeVCL::searchResults);
    EXPECT_EQ(rows(), 21) << "20 deals and the load-more row";
    EXPECT_FALSE(table->tableHeaderView());
    EXPECT_FALSE(table->tableFooterView()) << "a page follows";
    EXPECT_TRUE(page->suggestionVCL()->view()->isHidden());

    scrollToEnd();
    const double offset = table->contentOffset().y;
    ASSERT_EQ(requestsTo("/UrlBase/v4/search").size(), 2u);
    EXPECT_EQ(requestsTo("/UrlBase/v4/search")[1].queryValue("page"), "2");
    // The 20 deals of the first page and the 5 of the second. The load-more row is gone because
    // the second reply says that nothing follows.
    EXPECT_EQ(rows(), 25);
    // Still scrolled down after the second page has been added, whereas a further page of
    // recommendations puts the offset back to 0.
    EXPECT_GT(offset, 0);
    EXPECT_EQ(table->contentOffset().y, offset) << "a further page of results keeps the reader's place";
    EXPECT_TRUE(std::dynamic_pointer_cast<KestoLoadMoreFinishTipView>(table->tableFooterView()));

    // A deal opens with page source 11 and the keyword as the list code.
    auto item = std::dynamic_pointer_cast<KestoDealListItem>(page->searchModel()->items()[2]);
    ASSERT_TRUE(item);
    // The first page starts at id 1000, so index 2 is deal 1002, the row that is tapped next.
    EXPECT_EQ(item->dealVo->dealId, 1002);
    EXPECT_TRUE(touch::tapRow(*table, IndexPath::make(2, 0)));
    clock.advance(1);
    ASSERT_EQ(router->dealPages.size(), 1u);
    EXPECT_EQ(router->dealPages[0]["pageFrom"], Value(11));
    EXPECT_EQ(router->dealPages[0]["cId"], Value("连衣裙"));
    EXPECT_EQ(router->dealPages[0]["sortId"], Value("3"));
}

TEST_F(KestoSearchHomeTest, NothingFoundShowsRecommendationsUnderTheWishHeaderUntilTheNextSearch)
{
    open(Value::dictionary({}), "none");
    auto recommended = requestsTo("/UrlBase/v3/deals/recommend");
    // The empty result alone sets off this request; the test has touched nothing since opening the
    // page.
    ASSERT_EQ(recommended.size(), 1u);
    EXPECT_EQ(recommended[0].queryValue("image_type"), "all");
    EXPECT_EQ(recommended[0].queryValue("page"), "1");
    EXPECT_EQ(recommended[0].queryValue("per_page"), "20");
    EXPECT_EQ(recommended[0].queryValue("image_model"), "webp");
    EXPECT_EQ(page->requestType(), KestoSearchHomeVCL::recommendations);
    EXPECT_EQ(table->tableHeaderView(), page->noDealHeaderView());
    EXPECT_EQ(page->noDealHeaderView()->frame().size.height, 192);
    EXPECT_EQ(page->noDealHeaderView()->frame().size.width, table->frame().size.width);
    EXPECT_TRUE(page->noDealHeaderView()->imageView()->defaultImage()) << "the magnifier picture";
    EXPECT_EQ(rows(), 21);
    EXPECT_FALSE(page->view()->viewWithTag(kKestoPageTipTag));
    auto picture = renderWindow(*window, 2);
    ASSERT_TRUE(picture);
    keepRender("search-page-no-result.png", picture);
    const auto button = page->noDealHeaderView()->makeWishBtn();
    // The button sits inside the header inside the table, so its bounds are converted to window
    // coordinates. The picture is drawn at scale 2, hence the doubling: a button at x = 100 is
    // sampled at pixel (100 + 6) * 2 = 212.
    const Rect wish = button->convertRectToView(button->bounds(), nullptr);
    const auto red = picture->pixel(int((wish.origin.x + 6) * 2), int((wish.origin.y + 4) * 2));
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.g, 90) << "the red make-a-wish button in the header";

    // A further page of recommendations goes back to the top.
    scrollToEnd();
    ASSERT_EQ(requestsTo("/UrlBase/v3/deals/recommend").size(), 2u);
    // 20 recommendations, then 3 more, and no load-more row after the last page.
    EXPECT_EQ(rows(), 23);
    EXPECT_EQ(table->contentOffset().y, 0);
    EXPECT_EQ(table->tableHeaderView(), page->noDealHeaderView());

    // A search that finds deals removes the header and is remembered.
    submit("  半身裙 ");
    EXPECT_EQ(requestsTo("/UrlBase/v4/search").back().queryValue("q"), "半身裙");
    EXPECT_EQ(page->searchBar()->searchTextField()->text(), "半身裙");
    EXPECT_EQ(page->requestType(), KestoSearchHomeVCL::searchResults);
    EXPECT_FALSE(table->tableHeaderView());
    EXPECT_EQ(rows(), 21);
    // The latest word stands first. It is read through a newly made KestoConfigManage, so the word
    // has to be stored outside the page for this to hold.
    EXPECT_EQ(KestoConfigManage().getSearchKeywords()[0], Value("半身裙"));
}

TEST_F(KestoSearchHomeTest, AFailedFirstPageShowsTheFullPageTipAndAFailedRecommendationATextTip)
{
    open(Value::dictionary({}), "down");
    EXPECT_EQ(rows(), 0);
    auto tip = page->view()->viewWithTag(kKestoPageTipTag);
    ASSERT_TRUE(tip) << "the full-page tip with retry";
    EXPECT_FALSE(table->tableHeaderView());
    // Its retry searches the word again.
    downFails = false;
    EXPECT_TRUE(touch::tap(*tip));
    settle();
    // The failed search and its retry, with no extra request in between.
    EXPECT_EQ(requestsTo("/UrlBase/v4/search").size(), 2u);
    EXPECT_EQ(rows(), 21);
    EXPECT_FALSE(page->view()->viewWithTag(kKestoPageTipTag));
    downFails = true;
    submit("down");
    // The 21 rows of the retry are gone: when a new word fails, the list does not go on showing
    // the results of the previous one.
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(page->view()->viewWithTag(kKestoPageTipTag));

    failRecommendations = true;
    clock.advance(3);
    submit("none");
    // The type says recommendations although none could be loaded, so it tells what was asked for
    // and not that rows exist.
    EXPECT_EQ(page->requestType(), KestoSearchHomeVCL::recommendations);
    EXPECT_EQ(table->tableHeaderView(), page->noDealHeaderView()) << "the header stays";
    EXPECT_FALSE(page->view()->viewWithTag(kKestoPageTipTag));
    // This tip is looked up in the window, while the full-page tip hangs in the page's own view
    // under another tag. The two checks cannot be mistaken for each other.
    auto toast = window->viewWithTag(kQKTipTag);
    ASSERT_TRUE(toast) << "a short text under the header";
}

TEST_F(KestoSearchHomeTest, PageSourcesFromTheWishLists)
{
    // The expected outcome of one way of opening: from is the page source and cId the list code,
    // where an empty cId means the page has none.
    struct Case {
        const char* name;
        Value extra;
        std::int32_t from;
        std::optional<std::string> cId;
    };
    const Case cases[] = {
        {"keyword alone", Value::dictionary({}), 11, "连衣裙"},
        {"wish list", Value::dictionary({{"pageFrom", Value(21)}}), 21, "连衣裙"},
        {"push", Value::dictionary({{"pageFrom", Value(4)}, {"cId", Value("push9")}}), 4, "push9"},
        {"push without id", Value::dictionary({{"pageFrom", Value(4)}}), 4, std::nullopt},
        {"other source", Value::dictionary({{"pageFrom", Value(7)}, {"cId", Value("x")}}), 11, "连衣裙"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the root with a new page, so no source or list code carries over
        // from the case before.
        navigation->popToRootViewControllerAnimated(false);
        open(c.extra);
        EXPECT_EQ(page->dealDetailFrom(), c.from);
        EXPECT_EQ(page->cId(), c.cId);
        EXPECT_EQ(page->searchModel()->dealDetailFrom(), c.from);
        EXPECT_EQ(page->searchModel()->cId(), c.cId) << "the rows' list code";
        auto item = std::dynamic_pointer_cast<KestoDealListItem>(page->searchModel()->items()[0]);
        ASSERT_TRUE(item);
        // The source is followed from the page to its model and on into the row built from the
        // reply, the object a tapped deal is opened from.
        EXPECT_EQ(item->dealDetailFrom, c.from);
    }
}

TEST_F(KestoSearchHomeTest, TheWishAsksForALoginFirstThenOpensTheWishListWithTheWord)
{
    open(Value::dictionary({}), "none");
    auto button = page->noDealHeaderView()->makeWishBtn();
    EXPECT_TRUE(touch::tap(button));
    EXPECT_EQ(router->loginPages, 1);
    EXPECT_TRUE(wishLists.empty());

    // The user is set before the notification goes out, so whatever reacts to it already finds
    // someone logged in.
    logIn();
    NotificationCenter::defaultCenter().postNotificationName(KestoSettingLoginCTLDidCheckLoginNotifyCation);
    clock.advance(0.6);
    EXPECT_TRUE(wishLists.empty()) << "0.7 s after the login";
    // 0.6 s and 0.2 s lie on either side of the 0.7 s delay: nothing may open at 0.6, and the list
    // must be there at 0.8.
    clock.advance(0.2);
    ASSERT_EQ(wishLists.size(), 1u);
    EXPECT_EQ(wishLists[0]->paramDict()["wishWord"], Value("none"));
    EXPECT_EQ(navigation->topViewController(), wishLists[0]);

    // Logged in: straight on.
    navigation->popViewControllerAnimated(false);
    clock.advance(1);
    EXPECT_TRUE(touch::tap(button));
    clock.advance(1);
    EXPECT_EQ(wishLists.size(), 2u);
    // The count stays at 1 after the second wish, so that one went to the list without passing the
    // login page.
    EXPECT_EQ(router->loginPages, 1);
}

TEST_F(KestoSearchHomeTest, OpenedWithAWishWordTheWishGoesBackInsteadOfOpeningAList)
{
    logIn();
    for (const char* word : {"连衣裙", ""}) {
        SCOPED_TRACE(word);
        navigation->popToRootViewControllerAnimated(false);
        wishLists.clear();
        // The usage log keeps the events of the previous pass, so each pass compares with its own
        // starting count.
        const auto before = loggedUsageEvents("wishc").size();
        open(Value::dictionary({{"wishWord", Value(word)}}), "none");
        EXPECT_TRUE(touch::tap(page->noDealHeaderView()->makeWishBtn()));
        clock.advance(1);
        EXPECT_EQ(loggedUsageEvents("wishc").size(), before + 1);
        if (*word) {
            EXPECT_TRUE(wishLists.empty());
            // Only the home screen is left, so the search page itself was popped and nothing was
            // pushed in its place.
            EXPECT_EQ(navigation->viewControllers().size(), 1u) << "back on the page behind";
        } else {
            EXPECT_EQ(wishLists.size(), 1u) << "an empty word opens the list";
        }
    }
}

TEST_F(KestoSearchHomeTest, TypingShowsHistoryOrSuggestionsAndAPickSearches)
{
    // Saved before the page opens, so the history has a known word when the field is tapped.
    KestoConfigManage().saveSearchKeywords(Value(makeArray({Value("旧词")})));
    open();
    auto suggestion = page->suggestionVCL();
    EXPECT_TRUE(touch::tap(*page->searchBar()->searchTextField()));
    EXPECT_FALSE(suggestion->view()->isHidden());
    EXPECT_EQ(suggestion->view()->frame().origin.y,
        page->searchBar()->frame().origin.y + page->searchBar()->frame().size.height);
    // "旧词" is the one keyword listed: the word the page was opened with has been searched but not
    // added to the history.
    EXPECT_EQ(suggestion->suggestionModel()->items().size(), 2u) << "the header and one keyword";
    EXPECT_FALSE(page->getCID()) << "nothing once the history was shown";

    // The searched word deleted, then a new one typed.
    EXPECT_TRUE(touch::clearTyped());
    settle();
    // Deleting the old word may ask for suggestions too, so the count is taken once that has
    // settled and covers just the typing below.
    const auto before = requestsTo("/UrlBase/v2/suggestion").size();
    EXPECT_TRUE(touch::type(" 短 "));
    settle();
    ASSERT_EQ(requestsTo("/UrlBase/v2/suggestion").size(), before + 1);
    EXPECT_EQ(requestsTo("/UrlBase/v2/suggestion").back().queryValue("q"), "短");
    // Here both items are suggestions. The history list above also had two, but one of them was
    // its header.
    EXPECT_EQ(suggestion->suggestionModel()->items().size(), 2u);
    EXPECT_EQ(page->getCID(), "短");

    // The second suggestion picked: its first page at once.
    EXPECT_TRUE(touch::tapRow(*suggestion->tableView(), IndexPath::make(1, 0)));
    settle();
    EXPECT_EQ(requestsTo("/UrlBase/v4/search").back().queryValue("q"), "短鞋");
    EXPECT_EQ(requestsTo("/UrlBase/v4/search").back().queryValue("page"), "1");
    EXPECT_TRUE(suggestion->view()->isHidden());
    // A picked suggestion is remembered like a typed word and goes in front of "旧词".
    EXPECT_EQ(KestoConfigManage().getSearchKeywords()[0], Value("短鞋"));

    // The cancel answer only hides the table. This page's bar keeps its cancel button
    // beyond its right edge, out of a finger's reach, so the answer itself is called.
    EXPECT_TRUE(touch::tap(page->searchBar()->searchTextField())); // the keyboard comes up
    EXPECT_FALSE(suggestion->view()->isHidden());
    page->qkSearchBarCancelButtonClicked(page->searchBar().get());
    EXPECT_TRUE(suggestion->view()->isHidden());
}

TEST_F(KestoSearchHomeTest, BadInputIsHandledWithoutLosingTheList)
{
    open();
    const auto searches = requestsTo("/UrlBase/v4/search").size();
    // Blanks only: nothing sent, nothing remembered.
    submit(" \t  ");
    EXPECT_EQ(requestsTo("/UrlBase/v4/search").size(), searches);
    // Still nil, so neither the blanks nor the keyword the page was opened with has been stored.
    EXPECT_TRUE(KestoConfigManage().getSearchKeywords().isNil());
    EXPECT_EQ(rows(), 21) << "the results stay";

    // A reply without "meta": its deals, and no further page.
    submit("nometa");
    EXPECT_EQ(rows(), 3);
    EXPECT_FALSE(page->searchModel()->hasNext());
    EXPECT_FALSE(std::dynamic_pointer_cast<KestoLoadMoreItem>(page->searchModel()->items().back()));

    // 500 characters go out whole.
    std::string longWord;
    // Each of these characters takes three bytes in UTF-8, so the word is 1500 bytes long. A limit
    // or cut counted in bytes would show in the comparison below.
    for (int i = 0; i < 500; ++i)
        longWord += "裙";
    submit(longWord);
    EXPECT_EQ(requestsTo("/UrlBase/v4/search").back().queryValue("q"), longWord);
    EXPECT_EQ(rows(), 21);
    // The typing asked for its suggestions on the way.
    const auto suggestions = requestsTo("/UrlBase/v2/suggestion");
    EXPECT_TRUE(std::any_of(suggestions.begin(), suggestions.end(),
        [&](const LoopbackRequest& request) { return request.queryValue("q") == longWord; }));
}

TEST_F(KestoSearchHomeTest, ANewSearchCancelsTheOneStillOut)
{
    open();
    // Both go out before either reply is taken: only the second reaches the list.
    for (const char* word : {"连衣裙", "two"}) {
        EXPECT_TRUE(touch::typeInto(*page->searchBar()->searchTextField(), word));
        EXPECT_TRUE(touch::press(WindowKey::Return));
    }
    settle();
    // The first may be cancelled before it is sent, so the server sees one or both.
    ASSERT_TRUE(
        waitUntil([&] {
            const auto searches = requestsTo("/UrlBase/v4/search");
            return std::any_of(searches.begin(), searches.end(),
                [](const LoopbackRequest& request) { return request.queryValue("q") == "two"; });
        }));
    // Extra time and another settle give a late reply to the first word the chance to arrive
    // before the rows are counted.
    clock.advance(1);
    settle();
    // Two rows can only be the reply to "two". Had the first search won there would be 21, and
    // with both replies added even more.
    EXPECT_EQ(rows(), 2);
    auto item = std::dynamic_pointer_cast<KestoDealListItem>(page->searchModel()->items()[0]);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->dealVo->dealId, 600);
    EXPECT_EQ(page->searchModel()->deals().size(), 2u);
}

TEST_F(KestoSearchHomeTest, AnEmptyKeywordIsSearchedAtOnce)
{
    open(Value::dictionary({}), "");
    ASSERT_EQ(requestsTo("/UrlBase/v4/search").size(), 1u);
    EXPECT_EQ(requestsTo("/UrlBase/v4/search")[0].queryValue("q"), "");
    // The empty word gets the server's ordinary reply, 20 deals and the load-more row. Blanks
    // typed into the field, by contrast, send nothing.
    EXPECT_EQ(rows(), 21);
}

TEST_F(KestoSearchHomeTest, TheNavigatorSlidesAwayAndBackAndTheSwitchButtonFollowsTheList)
{
    open();
    const Size size = page->view()->bounds().size;
    auto navigator = page->qkNavigatorView();
    auto button = page->switchButton();
    const double barBottom = page->searchBar()->frame().origin.y + page->searchBar()->frame().size.height;
    EXPECT_EQ(button->frame().origin.x, size.width - button->frame().size.width - 12);
    // The button floats 3 points above the navigator: in a view 568 high with a navigator of 44
    // and a button of 40, its top would be at 568 - 44 - 40 - 3 = 481.
    EXPECT_EQ(button->frame().origin.y,
        size.height - navigator->frame().size.height - button->frame().size.height - 3);
    EXPECT_FALSE(button->isHidden()) << "results";

    page->displayNavBar(false);
    EXPECT_EQ(table->frame().size.height, size.height - barBottom) << "the table grows at once";
    EXPECT_TRUE(KestoSearchHomeVCL::navigatorAnimating());
    // This call is dropped and not queued: once the running slide ends, the navigator is still
    // below the view.
    page->displayNavBar(true);
    EXPECT_FALSE(KestoSearchHomeVCL::navigatorShown()) << "no second slide while one runs";
    // Just past the 0.3 s of barAnimationDuration, so the slide has ended and its flag is cleared.
    clock.advance(0.31);
    EXPECT_FALSE(KestoSearchHomeVCL::navigatorAnimating());
    EXPECT_EQ(navigator->frame().origin.y, size.height);
    EXPECT_EQ(button->alpha(), 0);

    page->displayNavBar(true);
    clock.advance(0.31);
    EXPECT_EQ(navigator->frame().origin.y, size.height - navigator->frame().size.height);
    // With the navigator back, the table gives up exactly the navigator's height that it had
    // gained when it slid away.
    EXPECT_EQ(table->frame().size.height, size.height - barBottom - navigator->frame().size.height);
    EXPECT_EQ(button->alpha(), 1);

    // Two rows: the button is not faded back in.
    submit("two");
    ASSERT_EQ(rows(), 2);
    // The navigator has to slide out first. That fades the button to 0, and the slide back then
    // shows whether two rows are enough to bring it back.
    page->displayNavBar(false);
    clock.advance(0.31);
    page->displayNavBar(true);
    clock.advance(0.31);
    EXPECT_EQ(button->alpha(), 0);
    EXPECT_TRUE(KestoSearchHomeVCL::navigatorShown());
}

TEST_F(KestoSearchHomeTest, TheKeyboardShowsTheTableOnlyWhileThePageIsOnScreen)
{
    open();
    auto suggestion = page->suggestionVCL();
    // Posted by hand with no field being edited, so it is the page's own listening that opens the
    // table.
    NotificationCenter::defaultCenter().postNotificationName(KeyboardWillShowNotification);
    EXPECT_TRUE(page->suggestionAppeared());
    EXPECT_FALSE(suggestion->view()->isHidden());
    page->qkSearchBarCancelButtonClicked(page->searchBar().get()); // no drawn button: see above
    NotificationCenter::defaultCenter().postNotificationName(KeyboardWillHideNotification);
    EXPECT_TRUE(suggestion->view()->isHidden());

    // Covered by another screen: the page no longer listens.
    navigation->pushViewController(makeShared<QKBaseViewCTL>(), false);
    // Gives the push time to finish, since the page stops listening when it has gone from the
    // screen.
    clock.advance(1);
    NotificationCenter::defaultCenter().postNotificationName(KeyboardWillShowNotification);
    EXPECT_FALSE(page->suggestionAppeared());

    // The once-a-screen tip over the status bar.
    page->showStatusMessage();
    auto strip = page->customStatusBar();
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->messageLabel()->text(), "轻触此处回到顶部");
    EXPECT_EQ(strip->backgroundColor(), Color::fromRGB(0xE63B53));
    EXPECT_EQ(page->touchStatusBarChild(), "KestoSearchHomeVCL");
    strip->cancelMethod();
}

TEST_F(KestoSearchHomeTest, RendersWithTheSuggestionsOverThePage)
{
    open();
    // The return key is not pressed, so no search starts and the suggestions stay open for the
    // picture.
    EXPECT_TRUE(touch::typeInto(*page->searchBar()->searchTextField(), "连衣"));
    settle();
    window->layoutIfNeeded();
    auto picture = renderWindow(*window, 2);
    ASSERT_TRUE(picture);
    keepRender("search-page-suggestions.png", picture);
    const auto bar = picture->pixel(4, 2 * 30);
    // 0xE6 is 230 and 0x39 is 57, so the bounds of 200 and 90 leave room for small differences in
    // drawing.
    EXPECT_GT(bar.r, 200);
    EXPECT_LT(bar.g, 90) << "the red #E63955 behind the search bar";
    const Rect list = page->suggestionVCL()->view()->frame();
    const auto row = picture->pixel(int((list.size.width - 10) * 2), int((list.origin.y + 20) * 2));
    // Green decides here: a white row is close to 255 and the bar's red has only 57, so a table
    // out of place under the bar would fail.
    EXPECT_GT(row.g, 240) << "a white suggestion row over the deals";
}

} // namespace
