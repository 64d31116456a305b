/*
 * Drives the background loader against a loopback HTTP server and checks what reaches the server,
 * the shared data model, the config store and the picture cache. A test registers replies, queues
 * loads, then turns the main loop until their flags have left the queue, because loads start and
 * are answered on the main thread. Only after that wait are requests and stored values read. The
 * loader and the data model are process-wide, so state set early in a test is still there for its
 * later steps. The last test uses a bare operation and a thread of its own instead.
 */
#include "models/KestoCore/KestoCore/Common/Services/KestoBackgroundServiceManage.h"

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "framework/Core/QKURLCache.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoFavoriteGoodsItem.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoFavoriteShopsItem.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoShopVo.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/LoopbackServiceTest.h"
#include "tests/support/TestImages.h"
#include "tests/support/VirtualClock.h"

namespace {

using platform::Value;

// Counts the requests the server is answering at one moment; each answer takes a while.
class ConcurrencyCounter {
public:
    // One counter may back several handlers, so overlap between different paths is counted too.
    // The handler keeps a pointer to the counter, which must outlive every call, while the reply
    // is held by value and copied out each time.
    LoopbackServer::Handler handler(LoopbackReply reply, double seconds = 0.05)
    {
        return [this, reply, seconds](const LoopbackRequest&) {
            const int now = ++active_;
            // Raises the maximum without a lock. If two requests arrive with now = 2 and now = 3
            // and the 3 is stored first, the failed exchange reloads seen as 3, the loop ends, and
            // the 2 cannot lower the maximum.
            int seen = most_.load();
            while (now > seen && !most_.compare_exchange_weak(seen, now)) { }
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); // server thread
            --active_;
            return reply;
        };
    }
    int most() const { return most_.load(); }

private:
    // Changed from several server threads at once, hence atomic; it goes up on entry and down
    // again after the sleep.
    std::atomic<int> active_ {0};
    std::atomic<int> most_ {0};
};

// Works on the shared loader, so a test waits for the flags it queued; an operation left behind
// would hold up the loads of whatever runs next.
class BackgroundServiceTest : public LoopbackServiceTest {
protected:
    KestoBackgroundServiceManage& manager() { return KestoBackgroundServiceManage::sharedInstance(); }

    // Turns the main loop until no flag of the list is queued.
    bool waitForFlags(std::initializer_list<int> flags)
    {
        // The flags are asked for afresh on every pass, and one still queued is enough to keep
        // waiting. Capturing the list by reference holds because waitUntil returns before the
        // caller's list ends.
        return waitUntil([&] {
            for (int flag : flags)
                if (manager().isContainOperationFlag(flag)) return false;
            return true;
        });
    }

    // Paths in the order the server recorded them, which for loads run one at a time is also the
    // order they were queued.
    std::vector<std::string> paths() const
    {
        std::vector<std::string> all;
        for (const auto& request : server.requests())
            all.push_back(request.path);
        return all;
    }
};

TEST_F(BackgroundServiceTest, LoadsRunOneAtATimeInOrderAndAFlagIsQueuedOnce)
{
    // All four handlers share this counter, and each holds its answer for 0.05 s, so two loads
    // under way together would push the maximum to 2.
    ConcurrencyCounter counter;
    server.handle("/UrlBase/v1/cn/get_cid", counter.handler(LoopbackReply::json(R"({"cid":"77"})")));
    server.handle(
        "/UrlBase/v4/homesetting", counter.handler(LoopbackReply::json(R"([{"slot":1},{"slot":2}])")));
    server.handle(
        "/UrlBase/homepromotion/v1", counter.handler(LoopbackReply::json(R"({"meta":{"is_promotion":1}})")));
    // The 3 is not a dictionary and has to be dropped when the tags are saved, leaving one of the
    // two entries.
    server.handle("/UrlBase/v3/tags/recommend", counter.handler(LoopbackReply::json(R"([{"name":"a"},3])")));
    KestoDataModelSingleton::sharedInstance().setMacAddress("AB:CD");

    manager().loadCid();
    manager().loadCid();
    // A load needs the main thread, which the test has not given up yet, so the first operation
    // cannot have finished and the second call above surely met a waiting flag.
    EXPECT_TRUE(manager().isContainOperationFlag(4));
    manager().loadOperationModel();
    manager().loadPromotionOperationModel();
    manager().loadTagsOfRecommend();
    manager().loadTagList(); // no load: ends at once
    ASSERT_TRUE(waitForFlags({3, 4, 7, 8, 9}));

    // Six calls give four requests: the repeated cid load is merged into the first, and the tag
    // list sends nothing.
    EXPECT_EQ(paths(),
        (std::vector<std::string> {"/UrlBase/v1/cn/get_cid", "/UrlBase/v4/homesetting",
            "/UrlBase/homepromotion/v1", "/UrlBase/v3/tags/recommend"}));
    EXPECT_EQ(counter.most(), 1);
    EXPECT_EQ(server.requests()[0].queryValue("device_id"), "AB:CD");
    EXPECT_EQ(server.requests()[1].queryValue("user_type"), "0");
    // Here the parameter is present but empty; in the recommended tags request further down it is
    // absent altogether, which queryValue reports as no value.
    EXPECT_EQ(server.requests()[1].queryValue("user_role"), "");
    EXPECT_EQ(server.requests()[2].queryValue("student"), "0");
    EXPECT_EQ(server.requests()[3].queryValue("user_type"), "0");
    EXPECT_EQ(server.requests()[3].queryValue("device_id"), "AB:CD");

    auto& model = KestoDataModelSingleton::sharedInstance();
    EXPECT_EQ(model.recommendCid(), std::optional<std::string>("77"));
    EXPECT_TRUE(model.enableShowPromotionHomePage());
    KestoConfigManage config;
    EXPECT_EQ(config.getOperationModel().count(), 2u);
    EXPECT_EQ(config.getPromotionHomeSettingModel()["meta"]["is_promotion"].intValue(), 1);
    EXPECT_EQ(config.getTagsOfRecommend().count(), 1u); // only the dictionaries
    // A flag can be queued again once its operation has left the queue.
    manager().loadCid();
    ASSERT_TRUE(waitForFlags({4}));
    // One request for the doubled call at the start and one for this call.
    EXPECT_EQ(server.requestCount("/UrlBase/v1/cn/get_cid"), 2u);

    // The recommended tags ask for the saved identity only when there is one.
    EXPECT_FALSE(server.requests()[3].queryValue("user_role"));
    config.saveUserIdentity("4");
    manager().loadTagsOfRecommend();
    ASSERT_TRUE(waitForFlags({3}));
    EXPECT_EQ(server.requests().back().queryValue("user_role"), "4");
}

TEST_F(BackgroundServiceTest, OperationModelsAreAnnouncedAFifthOfASecondLater)
{
    // Set up before any load is queued, so that the delayed announcements are timed by the virtual
    // clock.
    VirtualClockScope clock;
    server.reply("/UrlBase/v4/homesetting", LoopbackReply::json(R"([{"slot":1}])"));
    server.reply("/UrlBase/homepromotion/v1", LoopbackReply::json(R"({"meta":{"is_promotion":null}})"));
    int operationChanges = 0;
    int promotionChanges = 0;
    auto& centre = platform::NotificationCenter::defaultCenter();
    auto a = centre.addObserver(nullptr, KestoOperationModelDidChangeNotification, nullptr,
        [&](const platform::Notification&) { ++operationChanges; });
    auto b = centre.addObserver(nullptr, KestoPromotionOperationModelDidChangeNotification, nullptr,
        [&](const platform::Notification&) { ++promotionChanges; });
    manager().loadOperationModel();
    manager().loadPromotionOperationModel();
    // The replies come on the loopback server's time; the announcements on the clock's.
    ASSERT_TRUE(waitForFlags({8, 9}));
    // Running what is already due and still counting zero shows that the announcement is really
    // delayed, not just posted to the next turn of the loop.
    platform::RunLoop::main().runPending();
    EXPECT_EQ(operationChanges, 0);
    EXPECT_EQ(promotionChanges, 0);
    // 0.19 s stops just short of the fifth of a second; the 0.01 s that follows completes 0.20 s
    // and brings both announcements.
    clock.advance(0.19);
    EXPECT_EQ(operationChanges, 0);
    EXPECT_EQ(promotionChanges, 0);
    clock.advance(0.01);
    EXPECT_EQ(operationChanges, 1);
    EXPECT_EQ(promotionChanges, 1);
    // A null is_promotion counts as no promotion.
    EXPECT_FALSE(KestoDataModelSingleton::sharedInstance().enableShowPromotionHomePage());

    // An empty list is saved and announced to nobody.
    server.reply("/UrlBase/v4/homesetting", LoopbackReply::json("[]"));
    manager().loadOperationModel();
    ASSERT_TRUE(waitForFlags({8}));
    platform::RunLoop::main().runPending();
    // Twice the delay, so an announcement for the empty list would have come by now; the count
    // stays at the 1 from the first load.
    clock.advance(0.4);
    EXPECT_EQ(operationChanges, 1);
    KestoConfigManage config;
    // The empty list has replaced the one entry saved earlier, so saving does not depend on there
    // being something to announce.
    EXPECT_EQ(config.getOperationModel().count(), 0u);
    // The observers hold references to counters local to this test, so they must go before it
    // returns.
    centre.removeObserver(a);
    centre.removeObserver(b);
}

TEST_F(BackgroundServiceTest, AFailedOrDroppedLoadEndsItsOperationAndTheQueueGoesOn)
{
    server.reply("/UrlBase/homepromotion/v1", LoopbackReply::json(R"({"meta":{"is_promotion":1}})"));
    KestoConfigManage config;
    // Gives the failed load something to clear; with an empty store the last check would prove
    // nothing.
    config.savePromotionHomeSettingModel(Value::dictionary({{"old", 1}}));

    LoopbackReply dropped = LoopbackReply::json("[]");
    // The connection closes without an HTTP answer, a different failure from the 500, 502 and 404
    // used for the other loads.
    dropped.dropConnection = true;
    server.reply("/UrlBase/v1/cn/get_cid", LoopbackReply::text("busy", 500));
    server.reply("/UrlBase/v4/homesetting", dropped);
    // Without a logged-in user the favourite loads end without a request.
    manager().loadFavoriteDealIds();
    manager().loadFavoriteShopIds();
    manager().loadCid();
    manager().loadOperationModel();
    server.reply("/UrlBase/homepromotion/v1", LoopbackReply::text("<html>", 502));
    manager().loadPromotionOperationModel();
    manager().loadTagsOfRecommend(); // 404
    // With one load at a time, an operation that never ended would block every one behind it and
    // this wait would fail.
    ASSERT_TRUE(waitForFlags({1, 2, 3, 4, 8, 9}));
    EXPECT_EQ(paths(),
        (std::vector<std::string> {"/UrlBase/v1/cn/get_cid", "/UrlBase/v4/homesetting",
            "/UrlBase/homepromotion/v1", "/UrlBase/v3/tags/recommend"}));
    // A failed promotion load clears the stored settings: the next reader finds no sale.
    EXPECT_TRUE(config.getPromotionHomeSettingModel().isNilOrNull());
}

TEST_F(BackgroundServiceTest, FavouriteIdsOfTheLoggedInUserAreKept)
{
    auto user = std::make_shared<QKUserVo>();
    user->userId = "42";
    KestoDataModelSingleton::sharedInstance().setUser(user);
    server.reply("/CheckInApiHost/cn/favorites", LoopbackReply::json(R"({"deals":[11,12]})"));
    // The reply lacks the list the load looks for; the result is an empty list of shop ids, not a
    // missing one.
    server.reply("/CheckInApiHost/cn/shop_concerns", LoopbackReply::json(R"({"other":1})"));
    manager().loadFavoriteDealIds();
    manager().loadFavoriteShopIds();
    ASSERT_TRUE(waitForFlags({1, 2}));
    // The deal load was queued first, so index 0 is its request and index 1 that of the shops.
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].queryValue("page"), "1");
    EXPECT_EQ(requests[0].queryValue("pageset"), "200");
    EXPECT_EQ(requests[0].queryValue("resultMode"), "ids");
    EXPECT_EQ(requests[0].header("X-Morvel-Platform"),
        KestoDataModelSingleton::sharedInstance().platform().value_or(""));
    // The comparison above would also hold with both sides empty, so the header is checked for
    // content as well.
    EXPECT_FALSE(requests[0].header("X-Morvel-Platform")->empty());
    auto& model = KestoDataModelSingleton::sharedInstance();
    ASSERT_TRUE(model.favoriteDealIds());
    EXPECT_EQ(Value(model.favoriteDealIds()).description(), Value::array({11, 12}).description());
    ASSERT_TRUE(model.favoriteShopIds());
    EXPECT_EQ(model.favoriteShopIds()->count(), 0u);
    KestoConfigManage config;
    // The ids are also kept in the config store under the user, apart from the model's own list.
    EXPECT_EQ(config.getFavoriteDealIdsOfUser(user).count(), 2u);
}

// Local favourites: one item per deal, the shop's id the last piece of its address.
platform::Value localFavorites(bool shops, std::initializer_list<int> dealIds)
{
    auto list = platform::makeArray();
    for (int id : dealIds) {
        auto deal = std::make_shared<KestoDealVo>();
        deal->dealId = id;
        deal->shopVo = std::make_shared<KestoShopVo>();
        // Deal 3 gets an address ending in /s/30, so its shop id is 30 and cannot be mistaken for
        // the deal id.
        deal->shopVo->clickUrl = "https://shop.example/s/" + std::to_string(id * 10);
        list->addObject(shops ? Value(KestoFavoriteShopsItem::itemWithDeal(deal))
                              : Value(KestoFavoriteGoodsItem::itemWithDeal(deal)));
    }
    return Value(list);
}

TEST_F(BackgroundServiceTest, LocalFavouritesGoUpAfterLoginAndLeaveTheDeviceOnlyOnA201)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    // The 201 is the status field inside the JSON body, and that is what decides whether the local
    // list is dropped.
    server.reply("/CheckInApiHost/cn/favorites", LoopbackReply::json(R"({"status":201})"));
    server.reply("/CheckInApiHost/cn/shop_concerns", LoopbackReply::json(R"({"status":409})"));
    model.setGoods(localFavorites(false, {11, 12}));
    model.setShops(localFavorites(true, {3}));

    // Logged out: nothing is sent and the lists stay.
    manager().addLocalFavoriteDeals();
    manager().addLocalFavoriteShops();
    // The flags leave the queue even though nothing was sent, so the same loads can be queued
    // again after login.
    ASSERT_TRUE(waitForFlags({5, 6}));
    EXPECT_TRUE(server.requests().empty());

    auto user = std::make_shared<QKUserVo>();
    user->userId = "42";
    model.setUser(user);
    manager().addLocalFavoriteDeals();
    manager().addLocalFavoriteShops();
    ASSERT_TRUE(waitForFlags({5, 6}));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    // Both deals travel in one request, their ids joined by a comma in list order.
    EXPECT_EQ(requests[0].formValue("dealId"), "11,12");
    EXPECT_EQ(requests[1].formValue("shopId"), "30");
    // 201 for the deals: the local list goes and its ids are the user's favourites.
    EXPECT_TRUE(model.goods().isNil());
    ASSERT_TRUE(model.favoriteDealIds());
    EXPECT_EQ(Value(model.favoriteDealIds()).description(), Value::array({11, 12}).description());
    // Anything else for the shops: the list stays for the next try.
    ASSERT_TRUE(model.shops().isArray());
    EXPECT_EQ(model.shops().array()->count(), 1u);
}

TEST_F(BackgroundServiceTest, LocalFavouritesSurviveTheArchive)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.setGoods(localFavorites(false, {7}));
    model.setShops(localFavorites(true, {8}));
    ASSERT_TRUE(model.archive());
    // A second object is built here, because the shared model still holds both lists in memory and
    // would pass without reading the archive.
    auto restored = KestoDataModelSingleton::makeSingleton();
    ASSERT_TRUE(restored->goods().isArray() && restored->shops().isArray());
    ASSERT_EQ(restored->goods().array()->count(), 1u);
    const auto goods = restored->goods().array()->objectAtIndex(0).objectAs<KestoFavoriteGoodsItem>();
    ASSERT_TRUE(goods && goods->dealVo);
    EXPECT_EQ(goods->dealVo->dealId, 7);
    const auto shops = restored->shops().array()->objectAtIndex(0).objectAs<KestoFavoriteShopsItem>();
    ASSERT_TRUE(shops && shops->dealVo && shops->dealVo->shopVo);
    // Deal 8 was given shop 80, so the nested shop came through the archive along with the deal.
    EXPECT_EQ(shops->dealVo->shopVo->clickUrl, "https://shop.example/s/80");
}

TEST_F(BackgroundServiceTest, PicturesComeAtMostThreeAtOnceAndAFailureLeavesTheQueueGoing)
{
    ConcurrencyCounter counter;
    LoopbackReply png;
    png.body = platform::stringFromData(makeTestPng(4, 4));
    png.contentType = "image/png";
    server.handle("/pictures/*", counter.handler(png, 0.1));
    server.handle("/bad/garbage.png", counter.handler(LoopbackReply::text("not a picture")));
    server.handle("/bad/missing.png", counter.handler(LoopbackReply::text("gone", 404)));

    std::vector<std::string> announced;
    // Announcements arrive on the main thread, the one that also reads the vector while waiting,
    // so it needs no lock.
    auto token = platform::NotificationCenter::defaultCenter().addObserver(nullptr,
        KestoBackgroundServiceDownImageFinish, nullptr,
        [&](const platform::Notification& n) { announced.push_back(n.userInfo["imageUrl"].stringValue()); });

    // The two bad addresses are queued ahead of the six pictures, so a failure that stopped the
    // queue would keep the announcements from reaching six.
    manager().downloadImage(server.url("/bad/garbage.png"));
    manager().downloadImage(server.url("/bad/missing.png"));
    for (int i = 0; i < 6; ++i)
        manager().downloadImage(server.url("/pictures/" + std::to_string(i) + ".png"));
    manager().downloadImage(server.url("/pictures/0.png")); // already coming
    manager().downloadImage(std::nullopt);
    manager().downloadImage(std::string());
    ASSERT_TRUE(waitUntil([&] { return announced.size() == 6; }));
    ASSERT_TRUE(waitUntil([&] { return !manager().isDownloadingImage(server.url("/bad/garbage.png")); }));
    platform::RunLoop::main().runPending();
    EXPECT_LE(counter.most(), KestoBackgroundServiceManage::maxImageDownloads);
    // The upper bound alone would also pass if pictures came one by one; this shows that some
    // really overlap.
    EXPECT_GE(counter.most(), 2);
    // Two bad addresses and six pictures make 8; the repeated picture, the missing address and the
    // empty one add none.
    EXPECT_EQ(server.requestCount(), 8u);
    EXPECT_TRUE(QKURLCache::sharedCache()->hasImageForURL(server.url("/pictures/3.png"), true));
    EXPECT_FALSE(manager().isDownloadingImage(server.url("/bad/missing.png")));

    // A cached picture starts no request; a failed one can be asked for again.
    manager().downloadImage(server.url("/pictures/3.png"));
    manager().downloadImage(server.url("/bad/missing.png"));
    // Only the failed picture may add to the 8 requests; the path of the last request confirms
    // that the ninth was not for the cached one.
    ASSERT_TRUE(waitUntil([&] { return server.requestCount() == 9; }));
    ASSERT_TRUE(waitUntil([&] { return !manager().isDownloadingImage(server.url("/bad/missing.png")); }));
    EXPECT_EQ(server.requestCount(), 9u);
    EXPECT_EQ(server.lastRequest()->path, "/bad/missing.png");
    platform::NotificationCenter::defaultCenter().removeObserver(token);
}

// The queue going away abandons what runs; an operation abandoned before its thread took
// it up returns at once instead of waiting for a load nobody will finish.
TEST(BackgroundOperationTest, OneAbandonedBeforeItStartsReturnsAtOnce)
{
    auto operation = std::make_shared<KestoBackServiceOperation>(KestoBackServiceOperation::TagList);
    operation->abandon();
    // A future can be waited on with a time limit, which joining a thread cannot.
    std::promise<void> ended;
    auto returned = ended.get_future();
    std::thread worker([&] {
        operation->main();
        ended.set_value();
    });
    // This wait does not turn the main loop, so a load handed to the main thread could not start;
    // main returns in time only if the earlier abandon was remembered.
    const bool atOnce = returned.wait_for(std::chrono::duration<double>(hangGuard())) == std::future_status::ready;
    if (!atOnce) operation->operationFinish(); // lets the thread go
    // Joined before the result is checked: the worker uses locals by reference, and destroying a
    // thread that is still joinable would terminate the program.
    worker.join();
    EXPECT_TRUE(atOnce);
}

} // namespace
