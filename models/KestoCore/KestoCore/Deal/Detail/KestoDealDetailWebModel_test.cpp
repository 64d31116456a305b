/*
 * Checks how KestoDealDetailWebModel rules on links, builds page addresses and share texts, and
 * fetches a deal by id. The fixture sets hosts and installed app schemes; the link tests then put
 * a URL filter strategy into the shared data model, from which the model reads it back. A ruling
 * is observed through the returned bool, the addresses handed to the system, and the calls of the
 * download page block. Hosts, strategy and the list of opened addresses live in shared objects, so
 * the link tests compare against a count taken beforehand.
 */
#include <gtest/gtest.h>

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKDealPageHosts.h"
#include "framework/Network/QKHostSettings.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailWebModel.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoSchemeResult.h"
#include "models/KestoCore/KestoCore/Share/KestoShareVo.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "tests/support/Await.h"
#include "tests/support/KestoTest.h"
#include "tests/support/LoopbackServer.h"

using platform::Value;

namespace {

// Gives each test a fresh model holding deal 42, on top of the shared settings that the rulings
// and addresses depend on.
class KestoDealDetailWebModelTest : public KestoTest {
protected:
    void SetUp() override
    {
        KestoTest::SetUp();
        auto& hosts = QKHostSettings::sharedInstance();
        hosts.setHostForKey(QKDealPageHostKey::DealOutLinkPrefix, "http://s.");
        hosts.setHostForKey(QKHostKey::AppStoreWebHost, "apps.store.test");
        auto& app = platform::Application::sharedApplication();
        // The handler accepts whatever it is given, so whether an app link opens depends on the
        // schemes registered next: "x" and "market" are there, "nope" and "q" are not.
        app.setOpenURLHandler([](const std::string&) { return true; });
        app.registerInstalledScheme("x");
        app.registerInstalledScheme("market");
        model = std::make_shared<KestoDealDetailWebModel>();
        model->deal = std::make_shared<KestoDealVo>();
        model->deal->dealId = 42;
    }

    // Replaces the whole strategy in the shared data model. As no ruling keeps an old copy, it may
    // be called after the model has been built.
    static void strategy(const std::string& json)
    {
        KestoDataModelSingleton::sharedInstance().setUrlFilterDict(platform::jsonDecode(json));
    }
    // The list comes back by value and still holds openings from earlier calls, so callers note
    // its size first and look only at what was added.
    static std::vector<std::string> opened()
    {
        return platform::Application::sharedApplication().openedURLs();
    }

    std::shared_ptr<KestoDealDetailWebModel> model;
};

// Site A: app links "x://" of a site that completes them, download links "http://dl/"
// replaced by its own page (control 2). Site B: outside links handed to the system
// (control 1). Site C: app links "y://" refused; D: app links "z://" left to the page.
constexpr const char* fullStrategy = R"({"sites": [
  {"appScheme": ["x://"], "enableLocalAppControl": 1, "enableLocalStrategy": 1,
   "scheParams": [{"a": "1"}, {"b": 2}], "downloadAppControl": 2, "appDownloadUrl": ["http://dl/"],
   "selfDownloadUrl": "http://own/download"},
  {"downloadAppControl": 1},
  {"appScheme": ["y://"]},
  {"appScheme": ["z://"], "enableLocalAppControl": 1, "enableLocalStrategy": 0},
  {"downloadAppControl": 0, "appDownloadUrl": ["http://blocked/"]}
]})";

} // namespace

TEST_F(KestoDealDetailWebModelTest, LinkRuling)
{
    struct Case {
        const char* name;
        const char* strategy;
        const char* url;
        bool allowed;
        std::vector<std::string> opened; // handed to the system
        bool downloadPage; // the block got the service's download page
    };
    const Case cases[] = {
        {"no sites", R"({})", "x://open", true, {}, false},
        {"sites not an array", R"({"sites": {"a": 1}})", "x://open", true, {}, false},
        {"strategy not an object", R"([1, 2])", "x://open", true, {}, false},
        {"site entries of the wrong types", R"({"sites": [1, "a", {"appScheme": "x://",
            "scheParams": [1, "b"], "downloadAppControl": [2]}]})",
            "x://open", true, {}, false},
        {"app link, control missing: refused", R"({"sites": [{"appScheme": ["x://"]}]})", "x://open", false,
            {}, false},
        {"app link, strategy 0: into the page", fullStrategy, "z://open", true, {}, false},
        {"app link refused by its site", fullStrategy, "y://open", false, {}, false},
        {"app link completed, one name present", fullStrategy, "x://open?a=9", false, {"x://open?a=9&b=2"},
            false},
        {"app link completed, none present", fullStrategy, "x://open", false, {"x://open?a=1&b=2"}, false},
        {"download link: the service's page", fullStrategy, "http://dl/app.apk", false, {}, true},
        {"control 1, an app the system opens", fullStrategy, "market://item/1", false, {"market://item/1"},
            false},
        {"control 1, an app the system cannot open: loads", fullStrategy, "nope://item/1", true, {}, false},
        {"control 1, a store page", fullStrategy, "http://apps.store.test/app/1", false,
            {"http://apps.store.test/app/1"}, false},
        {"control 1, an https link: the next sites, then allowed", fullStrategy, "https://shop/1", true, {},
            false},
        {"control 0, a download link: refused", fullStrategy, "http://blocked/a.apk", false, {}, false},
        {"the first site's download control before the second site's app link",
            R"({"sites": [{"downloadAppControl": 0, "appDownloadUrl": ["x://"]},
                          {"appScheme": ["x://"], "enableLocalAppControl": 1, "enableLocalStrategy": 1}]})",
            "x://open", false, {}, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // The model remembers an opened app in openResult, and that changes later rulings on
        // download and outside links. A new model per row keeps the rows independent of their
        // order.
        model = std::make_shared<KestoDealDetailWebModel>();
        model->deal = std::make_shared<KestoDealVo>();
        model->deal->dealId = 42;
        strategy(row.strategy);
        // Opened addresses pile up across rows, so the row's own are those from this index on.
        const auto before = opened().size();
        std::vector<std::string> pages;
        const bool allowed
            = model->canLoadUrl(row.url, [&](const std::string& page) { pages.push_back(page); });
        EXPECT_EQ(allowed, row.allowed);
        const auto all = opened();
        EXPECT_EQ(std::vector<std::string>(all.begin() + before, all.end()), row.opened);
        // An assertion that stops the test, because the lines below read pages[0].
        ASSERT_EQ(pages.size(), row.downloadPage ? 1u : 0u);
        if (row.downloadPage) {
            // rfind with position 0 can match only at the start, so this is a prefix test: the
            // site's own download page comes first and the parameters follow.
            EXPECT_EQ(pages[0].rfind("http://own/download?type=web", 0), 0u) << pages[0];
            // The closing "&" makes the whole value match, so 420 would not pass for 42.
            EXPECT_NE(pages[0].find("&dealId=42&"), std::string::npos);
        }
    }
}

// Uses one model throughout, unlike LinkRuling, because the subject is what openResult does to
// later links. Both links refused here are acted on when a fresh model meets them: one opens the
// download page, the other goes to the system.
TEST_F(KestoDealDetailWebModelTest, AnOpenedAppStopsDownloadAndOutsideLinks)
{
    strategy(fullStrategy);
    int pages = 0;
    const auto clock = [&](const std::string&) { ++pages; };
    EXPECT_FALSE(model->canLoadUrl("x://open", clock));
    ASSERT_TRUE(model->openResult);
    EXPECT_TRUE(model->openResult->opened());
    // Taken after the app link was opened, so that opening is not counted against the two links
    // below.
    const auto before = opened().size();
    EXPECT_FALSE(model->canLoadUrl("http://dl/app.apk", clock));
    EXPECT_FALSE(model->canLoadUrl("market://item/1", clock));
    EXPECT_EQ(pages, 0);
    EXPECT_EQ(opened().size(), before);
    // An ordinary web link is not held back by the remembered opening; the page can still move on.
    EXPECT_TRUE(model->canLoadUrl("https://shop/1", clock));
}

TEST_F(KestoDealDetailWebModelTest, AnAppLinkTheSystemCannotOpenIsNotRefused)
{
    strategy(R"({"sites": [{"appScheme": ["q://"], "enableLocalAppControl": 1, "enableLocalStrategy": 1}]})");
    // Calls the test of a single site directly, since canLoadUrl returns only the final bool and
    // hides the three flags checked below.
    auto result = model->openScheme(
        KestoDataModelSingleton::sharedInstance().urlFilterDict()["sites"][0], "q://open", nullptr);
    EXPECT_TRUE(result->isScheme());
    EXPECT_TRUE(result->enableOpen());
    EXPECT_FALSE(result->opened());
    EXPECT_TRUE(model->canLoadUrl("q://open", nullptr));
    // openResult records successful openings only, so a failed one must not block later download
    // links.
    EXPECT_FALSE(model->openResult);
}

// Walks through the sources of the page address by changing one deal step by step; each check
// relies on the fields left by those before it.
TEST_F(KestoDealDetailWebModelTest, PageAddress)
{
    auto& deal = *model->deal;
    // A marketplace address outside the out-link host: exactly as it stands.
    deal.wapUrl = "http://market.test/item.htm?id=1";
    EXPECT_EQ(model->getDetailUrl(), "http://market.test/item.htm?id=1");
    // On the out-link host: the deal-detail parameters.
    deal.wapUrl = "http://s.out.test/go?id=1";
    std::string url = model->getDetailUrl();
    // The address already has a query, so the parameters are joined with "&"; the configured page
    // below has none and starts them with "?".
    EXPECT_EQ(url.rfind("http://s.out.test/go?id=1&type=web&sjs=1", 0), 0u) << url;
    EXPECT_NE(url.find("&dealId=42&"), std::string::npos);
    // Configured page: detailUrl, else dealUrl when it is blank.
    model->isTaoBaoWap = false;
    deal.detailUrl = "http://own.test/detail/42";
    model->categoryId = "7";
    model->sortId = "3";
    url = model->getDetailUrl();
    EXPECT_EQ(url.rfind("http://own.test/detail/42?type=web", 0), 0u) << url;
    EXPECT_NE(url.find("&cId=7"), std::string::npos);
    EXPECT_NE(url.find("&sortId=3"), std::string::npos);
    // Only white space counts as blank, so dealUrl takes over.
    deal.detailUrl = " \n";
    deal.dealUrl = "http://own.test/deal/42";
    EXPECT_EQ(model->getDetailUrl().rfind("http://own.test/deal/42?type=web", 0), 0u);
    // A marketplace page without its address has none, though the deal has another.
    model->isTaoBaoWap = true;
    // dealUrl is still set here, which shows that the marketplace page does not fall back to it. A
    // missing wapUrl and an empty one give the same result.
    deal.wapUrl.reset();
    EXPECT_EQ(model->getDetailUrl(), "");
    deal.wapUrl = "";
    EXPECT_EQ(model->getDetailUrl(), "");
    model->isTaoBaoWap = false;
    // Nothing to show.
    deal.dealUrl.reset();
    EXPECT_EQ(model->getDetailUrl(), "");
    model->isTaoBaoWap = true;
    deal.wapUrl.reset();
    EXPECT_EQ(model->getDetailUrl(), "");
    model->deal.reset();
    EXPECT_EQ(model->getDetailUrl(), "");
}

// Covers both wordings of the share content. The address comes from dealUrl until the deal has a
// shareUrl, and the picture likewise from smallImageUrl until imageShareUrl is set.
TEST_F(KestoDealDetailWebModelTest, ShareContentBySourceType)
{
    auto& deal = *model->deal;
    deal.title = "半身裙";
    deal.price = 3990;
    deal.dealUrl = "http://own.test/deal/42";
    deal.smallImageUrl = "http://p/small.png";
    model->resetShareVoContent(KestoShareToMoments);
    // The reference stays bound across the second reset, so the checks further down also need
    // resetShareVoContent to refill this object rather than replace it.
    auto& vo = *model->shareVo;
    EXPECT_EQ(vo.shareUrl, "http://own.test/deal/42?source=kesto_app&share_Type=10");
    EXPECT_EQ(vo.title, "半身裙");
    EXPECT_EQ(vo.imageNormal, "http://p/small.png");
    EXPECT_EQ(vo.message, "半身裙 http://own.test/deal/42?source=kesto_app&share_Type=10");

    deal.shareUrl = "http://own.test/share/42?from=app";
    deal.imageShareUrl = "http://p/share.png";
    // This source type switches to a fixed title and a message led by the price. The price is held
    // in hundredths: 3990 is shown as 39.9, without the trailing zero.
    deal.sourceType = 1;
    model->resetShareVoContent(KestoShareToChat);
    EXPECT_EQ(vo.shareUrl, "http://own.test/share/42?from=app&source=kesto_app&share_Type=0");
    EXPECT_EQ(vo.title, "奎拉特卖 天天11.11");
    EXPECT_EQ(vo.imageNormal, "http://p/share.png");
    EXPECT_EQ(vo.message, "仅售39.9元, 半身裙");
}

// Runs three replies through a local server: one with a deal, one without, and one that fails. The
// flags are captured by reference, so the test waits for each reply before it goes on.
TEST_F(KestoDealDetailWebModelTest, TheDealIsFetchedById)
{
    LoopbackServer server;
    ASSERT_TRUE(server.start());
    QKHostSettings::sharedInstance().pointAllHostsAt(server.url(""));
    server.reply("/UrlBase/v4/deals/ids",
        LoopbackReply::json(
            R"({"objects": [{"id": 77, "title": "甲", "wap_url": "http://m/77"}], "meta": {}})"));
    // Starts without a deal, so the deal found afterwards can only come from the reply.
    model->deal.reset();
    bool done = false;
    model->getDealDetails(
        platform::makeDictionary({{"ids", "77"}}), [&] { done = true; }, nullptr);
    ASSERT_TRUE(waitUntil([&] { return done; }));
    ASSERT_TRUE(model->deal);
    EXPECT_EQ(model->deal->dealId, 77);
    EXPECT_EQ(server.lastRequest()->queryValue("ids"), "77");

    // No deals: the deal stays, the completion still runs.
    server.reply("/UrlBase/v4/deals/ids", LoopbackReply::json(R"({"objects": [], "meta": {}})"));
    done = false;
    model->getDealDetails(
        platform::makeDictionary({{"ids", "78"}}), [&] { done = true; }, nullptr);
    ASSERT_TRUE(waitUntil([&] { return done; }));
    // Deal 78 was asked for, but with an empty list the earlier deal 77 remains; a caller cannot
    // take the completion as proof of a new deal.
    EXPECT_EQ(model->deal->dealId, 77);

    // Status 500 must reach the failure block, even though the body is valid JSON.
    server.reply("/UrlBase/v4/deals/ids", LoopbackReply::json("{}", 500));
    bool failed = false;
    model->getDealDetails(
        platform::makeDictionary({{"ids", "79"}}), [&] { done = true; }, [&](const auto&) { failed = true; });
    ASSERT_TRUE(waitUntil([&] { return failed; }));
}
