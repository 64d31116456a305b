/*
 * Checks the list model, the favourite calls of its base class and the exposure beacon. Paging
 * tests feed hand-made results straight into wrapperItems and compare the rows as short strings,
 * so no request is needed there. Favourite tests call KestoUserModel and then look into each store
 * the change should reach. Exposure tests run against a loopback server and read the beacons it
 * received; since sending is asynchronous, they wait for the expected number and then for the
 * client to go quiet before counting.
 */
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListModel.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Model/Dao/KestoDealDao.h"
#include "models/KestoCore/KestoCore/Common/Model/Dao/KestoFavoriteDao.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoFavoriteModel.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoShopVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListGridItem.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItem.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/Await.h"
#include "tests/support/KestoTest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/LoopbackServiceTest.h"
#include "tests/support/Quiet.h"
#include "tests/support/VirtualClock.h"

namespace {

using platform::Value;

// Goes through the real JSON conversion with nothing but an id; a test that needs a title sets it
// afterwards.
std::shared_ptr<KestoDealVo> deal(int id)
{
    auto d = std::make_shared<KestoDealVo>();
    KestoDealVo::convertJSONDict(platform::jsonDecode(R"({"id": )" + std::to_string(id) + "}"), d);
    return d;
}

// {"items": the deals, "meta": meta} (no "meta" when meta is nil).
Value page(std::initializer_list<int> ids, Value meta = Value::dictionary({{"has_next", Value(1)}}))
{
    auto list = platform::makeArray();
    // The list holds finished deal objects, which wrapperItems picks up through objectAs.
    for (int id : ids)
        list->addObject(Value(deal(id)));
    auto result = platform::makeDictionary({{"items", Value(list)}});
    if (!meta.isNil()) result->setObject("meta", meta);
    return Value(result);
}

// "L<id>:<sortId>" for list rows, "G<left>+<right>:<sortId>" for grid rows, "more" for the
// load-more row, "other" for anything else.
std::vector<std::string> rows(const QKModel& model)
{
    std::vector<std::string> out;
    for (const auto& row : model.items()) {
        if (auto item = std::dynamic_pointer_cast<KestoDealListItem>(row)) {
            out.push_back("L" + std::to_string(item->dealVo->dealId) + ":" + std::to_string(item->sortId));
        } else if (auto grid = std::dynamic_pointer_cast<KestoDealListGridItem>(row)) {
            std::string text = "G" + std::to_string(grid->items[0]->dealId);
            // The last grid row may hold one deal, written as "G3:2" without a plus.
            if (grid->items.size() > 1) text += "+" + std::to_string(grid->items[1]->dealId);
            out.push_back(text + ":" + std::to_string(grid->sortId));
        } else if (std::dynamic_pointer_cast<KestoLoadMoreItem>(row)) {
            out.push_back("more");
        } else {
            out.push_back("other");
        }
    }
    return out;
}

using Rows = std::vector<std::string>;

// A row of another kind, as subclasses put above their deals.
class HeadRow : public platform::Object { };

class KestoDealListModelTest : public KestoTest {
protected:
    // Held by shared_ptr, as writeLogsExposureCtype needs; each test gets its own model.
    std::shared_ptr<KestoDealListModel> model = std::make_shared<KestoDealListModel>();
};

TEST_F(KestoDealListModelTest, PagesBecomeListRowsWithoutRepeatsAcrossPages)
{
    EXPECT_TRUE(model->kestoDealService());
    EXPECT_TRUE(model->exposureService());
    EXPECT_EQ(model->dealDetailFrom(), 0);
    model->setCId("7");
    model->setDealDetailFrom(9);

    model->wrapperItems(page({1, 2, 2})); // a deal twice in one page: two rows
    // The repeated deal 2 has its own index, so the sortIds run 0, 1, 2.
    EXPECT_EQ(rows(*model), (Rows {"L1:0", "L2:1", "L2:2", "more"}));
    auto first = std::dynamic_pointer_cast<KestoDealListItem>(model->items()[0]);
    EXPECT_EQ(first->cId, "7");
    EXPECT_EQ(first->dealDetailFrom, 9);
    // Kept for the identity check further down. Holding the pointer also keeps the old row alive,
    // so a new row can't turn up at the same address.
    auto more = std::dynamic_pointer_cast<KestoLoadMoreItem>(model->items().back());
    EXPECT_TRUE(more->loading);
    EXPECT_EQ(more->text, "努力加载中...");

    // The model never steps the page number itself; the test does it in place of the screen.
    model->setPageNumber(2);
    model->wrapperItems(page({3, 1})); // 1 came with page 1
    // Deal 1 is dropped before rows are numbered, so deal 3 has index 0 on page 2 and gets 20.
    EXPECT_EQ(rows(*model), (Rows {"L1:0", "L2:1", "L2:2", "L3:20", "more"}));
    // Deals 1, 2, 2 and 3: the double from page 1 is stored twice as well.
    EXPECT_EQ(model->deals().size(), 4u);

    model->setPageNumber(3);
    model->wrapperItems(page({1, 3})); // nothing new: the load-more row is rebuilt all the same
    // Four deal rows and one load-more row.
    EXPECT_EQ(rows(*model).size(), 5u);
    EXPECT_NE(model->items().back(), more);
    // Still page 3, so numbering starts at (3 - 1) * 20 = 40. With has_next 0 the old load-more
    // row goes and none follows.
    model->wrapperItems(page({4, 5}, Value::dictionary({{"has_next", Value(0)}})));
    EXPECT_EQ(rows(*model), (Rows {"L1:0", "L2:1", "L2:2", "L3:20", "L4:40", "L5:41"}));
}

TEST_F(KestoDealListModelTest, HasNextFollowsTheMetaOrWhetherThePageBroughtDeals)
{
    struct Case {
        const char* name;
        Value result;
        bool hasNext;
    };
    // The cases pair each form of the meta with full and empty pages: a usable has_next wins even
    // against the page's content, and otherwise the number of deals decides.
    const Case cases[] = {
        {"no meta, deals", page({1}, Value()), true},
        {"no meta, empty", page({}, Value()), false},
        {"meta without has_next, empty", page({}, Value::dictionary({{"x", Value(1)}})), false},
        {"meta not a dictionary, deals", page({1}, Value("1")), true},
        {"has_next null, deals", page({1}, Value::dictionary({{"has_next", Value::null()}})), true},
        {"has_next 0, deals", page({1}, Value::dictionary({{"has_next", Value(0)}})), false},
        {"has_next true, empty", page({}, Value::dictionary({{"has_next", Value(true)}})), true},
        {"no items at all", Value::dictionary({}), false},
        {"not a dictionary", Value("x"), false},
    };
    for (const auto& c : cases) {
        // A fresh model for each case, since deals left from an earlier one would be taken for
        // repeats and leave load-more rows behind.
        auto fresh = std::make_shared<KestoDealListModel>();
        fresh->wrapperItems(c.result);
        EXPECT_EQ(fresh->hasNext(), c.hasNext) << c.name;
        // The load-more row must be there exactly when hasNext is set, even as the sole row of an
        // empty page. The empty check comes first because back() needs at least one element.
        EXPECT_EQ(!fresh->items().empty() && rows(*fresh).back() == "more", c.hasNext) << c.name;
    }
}

TEST_F(KestoDealListModelTest, GridRowsPairTheWholeListAndKeepOtherRowsFirst)
{
    model->items().push_back(std::make_shared<HeadRow>()); // a subclass's head row
    model->setDisplayAsGrid(true);
    model->wrapperItems(page({1, 2, 3}));
    // The head row stays in front, and sortIds follow the left deal: 0 for the pair, 2 for deal 3
    // alone.
    EXPECT_EQ(rows(*model), (Rows {"other", "G1+2:0", "G3:2", "more"}));
    model->setPageNumber(2);
    model->wrapperItems(page({4, 5, 2}));
    // Deal 2 is a repeat and drops out; deal 4 moves in beside deal 3, and deal 5 opens a new row.
    EXPECT_EQ(rows(*model), (Rows {"other", "G1+2:0", "G3+4:2", "G5:4", "more"}));

    // The layout switch: the screen empties the rows and rebuilds them from every deal.
    model->items().clear();
    model->setDisplayAsGrid(false);
    model->reloadItems();
    // The page number is still 2, so the rebuilt list rows count from 20, although they hold all
    // deals from the first on. The head row is gone because the base class rebuilds just the deal
    // rows.
    EXPECT_EQ(rows(*model), (Rows {"L1:20", "L2:21", "L3:22", "L4:23", "L5:24", "more"}));
    // reloadItems appends, so without this the list rows would stay above the grid rows.
    model->items().clear();
    model->setDisplayAsGrid(true);
    model->setHasNext(false);
    model->reloadItems();
    // Grid sortIds don't use the page number and start at 0 again.
    EXPECT_EQ(rows(*model), (Rows {"G1+2:0", "G3+4:2", "G5:4"}));
}

class KestoDealListFavoriteTest : public KestoTest {
protected:
    void logIn(const char* id)
    {
        // The user is set before the favourite model is reloaded. The test without a user finds no
        // such model.
        auto user = std::make_shared<QKUserVo>();
        user->userId = id;
        data().setUser(user);
        data().reloadFavoriteModel();
    }
    KestoDataModelSingleton& data() { return KestoDataModelSingleton::sharedInstance(); }
    // The answers the blocks got, and whether the failure ran.
    std::vector<Value> answers;
    bool failed = false;
    KestoServiceCompletion completion()
    {
        // Captures the fixture, so the callbacks must not outlive the test.
        return [this](const Value& result) { answers.push_back(result); };
    }
    KestoServiceFailure failure()
    {
        return [this](const QKErrorDescriptionPtr&) { failed = true; };
    }
    std::shared_ptr<KestoUserModel> model = std::make_shared<KestoUserModel>();
};

TEST_F(KestoDealListFavoriteTest, ALoggedInUsersDealChangesReachEveryStoreAndTheQueue)
{
    logIn("42");
    // An empty list counts as read into memory, unlike the null used in the last favourite test.
    data().setFavoriteDealIds(platform::makeArray());
    auto d = deal(5);
    d->title = "好物";
    model->addFavorite(platform::makeDictionary({{"deal", Value(d)}}), completion(), failure());
    // Checked right after the call, with no wait: the answer has to arrive before addFavorite
    // returns.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]["status"].intValue(), 201);
    EXPECT_TRUE(data().favoriteDealIds()->containsObject(Value(5)));
    // The same id must show up in the list saved for the user, in the favourites table and, with
    // its title, in the deals table.
    EXPECT_EQ(
        KestoConfigManage().getFavoriteDealIdsOfUser(data().user()), Value(platform::makeArray({Value(5)})));
    EXPECT_TRUE(KestoDealFavoriteDao().getFavoriteDeal("5", "42"));
    ASSERT_TRUE(KestoDealDao().getDealVoByDealId("5"));
    EXPECT_EQ(KestoDealDao().getDealVoByDealId("5")->title, "好物");
    // The queue keeps changes under a key for the current batch, so the check has to ask it for
    // that key.
    auto queue = data().currentFavoriteModel();
    ASSERT_TRUE(queue && queue->addDealsFavoriteDict());
    EXPECT_EQ(queue->addDealsFavoriteDict()->objectForKey(*queue->currentDealKey()),
        Value(platform::makeArray({Value(5)})));

    model->deleteFavorite(platform::makeDictionary({{"deal", Value(d)}}), completion(), failure());
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1]["status"].intValue(), 201);
    EXPECT_TRUE(data().favoriteDealIds()->empty());
    // The saved list is now an empty array, not a missing value.
    EXPECT_EQ(KestoConfigManage().getFavoriteDealIdsOfUser(data().user()), Value(platform::makeArray()));
    EXPECT_FALSE(KestoDealFavoriteDao().getFavoriteDeal("5", "42"));
    // The delete cancels the add of the same batch.
    EXPECT_EQ(
        queue->addDealsFavoriteDict()->objectForKey(*queue->currentDealKey()), Value(platform::makeArray()));
    EXPECT_FALSE(failed);

    // A store file that outlives the process.
    model->addFavorite(platform::makeDictionary({{"deal", Value(deal(6))}}), completion(), failure());
    // Fresh dao objects read after the restart, so the favourite must come from storage and not
    // from memory.
    restart();
    EXPECT_TRUE(KestoDealFavoriteDao().getFavoriteDeal("6", "42"));
}

TEST_F(KestoDealListFavoriteTest, ShopsGoTheSameWayAndBadParametersStillAnswer)
{
    logIn("42");
    data().setFavoriteShopIds(platform::makeArray());
    auto shop = KestoShopVo::convertJSONShop(platform::jsonDecode(R"({"id": "77", "name": "小店"})"));
    // The later checks use the shop's id, so the test stops here if the conversion gave nothing.
    ASSERT_TRUE(shop);
    model->addShopConcern(platform::makeDictionary({{"shop", Value(shop)}}), completion(), failure());
    // Memory holds the id as the shop carries it, while the dao below is asked with the id as
    // text.
    EXPECT_TRUE(data().favoriteShopIds()->containsObject(shop->shopId));
    EXPECT_TRUE(KestoShopFavoriteDao().getShopFavorite("77", "42"));
    EXPECT_EQ(KestoConfigManage().getFavoriteShopIdsOfUser(data().user()).count(), 1u);
    auto queue = data().currentFavoriteModel();
    ASSERT_TRUE(queue->addShopsFavoriteDict());
    model->deleteShopConcern(platform::makeDictionary({{"shop", Value(shop)}}), completion(), failure());
    EXPECT_TRUE(data().favoriteShopIds()->empty());
    EXPECT_FALSE(KestoShopFavoriteDao().getShopFavorite("77", "42"));

    // Nothing to change: the answer comes all the same, and nothing is queued.
    model->addFavorite(nullptr, completion(), failure());
    model->addFavorite(platform::makeDictionary({{"deal", Value("5")}}), completion(), failure());
    model->deleteShopConcern(platform::makeDictionary(), completion(), failure());
    // Two answers from the valid calls and three from the unusable ones.
    EXPECT_EQ(answers.size(), 5u);
    for (const auto& answer : answers)
        EXPECT_EQ(answer["status"].intValue(), 201);
    // This test never sets the deal list, so null and empty are both accepted.
    EXPECT_TRUE(data().favoriteDealIds() == nullptr || data().favoriteDealIds()->empty());
    EXPECT_FALSE(failed);
}

TEST_F(KestoDealListFavoriteTest, WithoutAUserTheChangeStaysLocalAndADeleteKeepsAnUnreadList)
{
    data().setFavoriteDealIds(platform::makeArray());
    model->addFavorite(platform::makeDictionary({{"deal", Value(deal(5))}}), completion(), failure());
    ASSERT_EQ(answers.size(), 1u);
    // A guest gets the same status as a logged-in user, and the in-memory list changes as well.
    EXPECT_EQ(answers[0]["status"].intValue(), 201);
    EXPECT_TRUE(data().favoriteDealIds()->containsObject(Value(5)));
    EXPECT_FALSE(data().currentFavoriteModel());

    // A user whose list was never read into memory: a delete leaves the stored list.
    logIn("43");
    KestoConfigManage().saveFavoriteDealIdsOfUser(
        data().user(), Value(platform::makeArray({Value(8), Value(9)})));
    // Null stands for a list not yet read, while two ids are already saved for user 43.
    data().setFavoriteDealIds(nullptr);
    model->deleteFavorite(platform::makeDictionary({{"deal", Value(deal(8))}}), completion(), failure());
    // Both ids remain, 8 included: a delete with no list in memory must not write over the saved
    // one.
    EXPECT_EQ(KestoConfigManage().getFavoriteDealIdsOfUser(data().user()).count(), 2u);
    // An add makes the list and asks the background loader for the stored one.
    model->addFavorite(platform::makeDictionary({{"deal", Value(deal(10))}}), completion(), failure());
    ASSERT_TRUE(data().favoriteDealIds());
    EXPECT_TRUE(data().favoriteDealIds()->containsObject(Value(10)));
}

class KestoDealListExposureTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, before the server is given its reply.
        LoopbackServiceTest::SetUp();
        server.reply("*", LoopbackReply::text("GIF89a"));
    }
    std::vector<LoopbackRequest> beacons()
    {
        std::vector<LoopbackRequest> out;
        // The server records every request, so beacons are picked out by the end of their path.
        for (const auto& request : server.requests())
            if (request.path.ends_with("/v1/global/img/a.gif")) out.push_back(request);
        return out;
    }
    bool waitForBeacons(std::size_t count)
    {
        return waitUntil([&] { return beacons().size() >= count; });
    }
    static std::string record(int id, int x = 1)
    {
        // The default x makes record(1) the same text each time, which the repeat checks rely on.
        return std::to_string(id) + "," + std::to_string(x) + ",mobile";
    }
    std::size_t waiting()
    {
        // Other threads may be adding records, so even the count is read under the mutex.
        std::lock_guard lock(KestoDataModelSingleton::dealLogsMutex());
        return KestoDataModelSingleton::sharedInstance().uploadingDealLogs().count();
    }

    std::shared_ptr<KestoDealListModel> model = std::make_shared<KestoDealListModel>();
};

TEST_F(KestoDealListExposureTest, TheTwentiethNewRecordOfADaySendsOneBeacon)
{
    auto& data = KestoDataModelSingleton::sharedInstance();
    auto user = std::make_shared<QKUserVo>();
    user->userId = "42";
    data.setUser(user);
    data.setMacAddress("02:00:00:00:00:01");
    data.setVersion("3.6.4");
    // One record short of a batch, so nothing may be sent yet.
    for (int i = 1; i <= 19; ++i)
        model->writeLogString(record(i, i), 5);
    // Id and x both match the loop's third record; with another x it would be new text and would
    // fill the batch.
    model->writeLogString(record(3, 3), 5); // seen today: never counted again
    EXPECT_EQ(waiting(), 19u);
    model->writeLogString(record(20, 20), 5);
    // Zero straight away: the batch leaves the list inside writeLogString, before the beacon is
    // sent.
    EXPECT_EQ(waiting(), 0u);
    // Belongs to the next batch and must neither join the first beacon nor start one.
    model->writeLogString(record(21, 21), 5);
    ASSERT_TRUE(waitForBeacons(1));
    // Waiting for one beacon alone would miss a second that comes late, so the count is taken once
    // the client is quiet.
    ASSERT_TRUE(waitForClientQuiet());
    ASSERT_EQ(beacons().size(), 1u);
    EXPECT_EQ(waiting(), 1u);

    const auto sent = beacons();
    const auto& beacon = sent.front();
    // The url name is the third field of the first record.
    EXPECT_EQ(beacon.queryValue("url"), "mobile");
    EXPECT_EQ(beacon.queryValue("deviceid"), "02:00:00:00:00:01");
    EXPECT_EQ(beacon.queryValue("userid"), "42");
    EXPECT_EQ(beacon.queryValue("version"), "3.6.4");
    // The number 5 arrives as text.
    EXPECT_EQ(beacon.queryValue("c_type"), "5");
    const Value div = platform::jsonDecode(beacon.queryValue("div").value_or(""));
    ASSERT_TRUE(div["deals"].isArray());
    ASSERT_EQ(div["deals"].count(), 20u);
    // Id and x stay strings in the JSON, as they were cut from the record.
    EXPECT_EQ(div["deals"].arrayPtr()->objectAtIndex(0),
        Value::dictionary({{"id", Value("1")}, {"x", Value("1")}}));
    // The batch keeps the order in which records were added: index 19 is the 20th.
    EXPECT_EQ(div["deals"].arrayPtr()->objectAtIndex(19)["id"], Value("20"));
}

TEST_F(KestoDealListExposureTest, ANewDayInTheDeviceZoneCountsRecordsAgain)
{
    VirtualClockScope clock(1767283140); // 2026-01-01 23:59:00 in Asia/Shanghai
    auto& data = KestoDataModelSingleton::sharedInstance();
    // Puts the last visit on the first day of the virtual clock, so that the later visit falls on
    // a new day.
    data.setLastEnterAppDate(platform::Date::now());
    model->writeLogString(record(1), 5);
    model->writeLogString(record(1), 5);
    EXPECT_EQ(waiting(), 1u);
    clock.advance(120); // 00:01 the next day: the first visit empties the day's records
    KestoUGCSingleton::sharedInstance().updateVisitDate(UserDefaultKeyUGCSingletonNoteVisitQuillaDate);
    model->writeLogString(record(1), 5);
    // The new day empties the list of seen records but not the waiting one: yesterday's record
    // still waits, and today's equal one joins it.
    EXPECT_EQ(waiting(), 2u);
}

TEST_F(KestoDealListExposureTest, RecordsFromManyThreadsAtOnceLoseNothing)
{
    // 4 threads of 15 and the screen's own flush of 20 on a background queue: 80 records,
    // four beacons, nothing left waiting, nothing sent twice.
    for (int i = 0; i < 20; ++i)
        model->dealLogs().push_back(record(1000 + i));
    model->writeLogsExposureCtype(5);
    // The list is empty on return, whether or not the background task has started.
    EXPECT_TRUE(model->dealLogs().empty());
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([this, t] {
            for (int i = 0; i < 15; ++i)
                model->writeLogString(record(t * 100 + i), 5);
        });
    for (int i = 0; i < 20; ++i) {
        // The main thread archives meanwhile, as it does when the app goes to the background.
        (void)KestoDataModelSingleton::sharedInstance().archive();
    }
    // Joining covers the four threads only; the flush may still be running, so the beacons are
    // waited for separately.
    for (auto& thread : threads)
        thread.join();
    ASSERT_TRUE(waitForBeacons(4));
    ASSERT_TRUE(waitForClientQuiet());
    std::set<std::string> ids;
    // Both numbers are needed: the set alone would hide a record sent twice, and the count alone
    // could hide a loss made up by a repeat.
    std::size_t sent = 0;
    for (const auto& beacon : beacons()) {
        const Value div = platform::jsonDecode(beacon.queryValue("div").value_or(""));
        for (const auto& entry : div["deals"].arrayPtr()->items()) {
            ids.insert(std::string(*entry["id"].string()));
            ++sent;
        }
    }
    EXPECT_EQ(sent, 80u);
    EXPECT_EQ(ids.size(), 80u);
    EXPECT_EQ(waiting(), 0u);
    std::lock_guard lock(KestoDataModelSingleton::dealLogsMutex());
    // Sent records stay in the seen list, so all 80 are still there while the waiting list is
    // empty.
    EXPECT_EQ(KestoDataModelSingleton::sharedInstance().saveDealLogs().count(), 80u);
}

} // namespace
