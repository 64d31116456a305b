/*
 * Runs the start-sell and open-group reminder models against a loopback server and checks the
 * requests they send, the lists they build and the notifications they post. A Kind bundles one
 * model with its store and notification names, and several cases loop over both kinds. The usual
 * order is to fill the store, listen, call loadItems() and wait with heardEnd() until a finish or
 * an error has landed in heard. Looping cases clear heard and remove the observer, so one kind's
 * notes don't mix with the next one's.
 */
#include "Source/Personal/Remind/KestoRemindListModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Source/Personal/Remind/KestoDealStartSellRemindModel.h"
#include "Source/Personal/Remind/KestoOpenGroupRemindModel.h"
#include "Source/Personal/Remind/KestoOpenGroupRemindSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoStartSellSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/LoopbackServiceTest.h"
#include "tests/support/ReplyGate.h"

namespace {

std::shared_ptr<KestoDealVo> deal(int id, const std::string& begin = "2030-05-01 10:00:00")
{
    auto d = std::make_shared<KestoDealVo>();
    d->dealId = id;
    d->title = "提醒" + std::to_string(id);
    d->beginTime = begin;
    return d;
}

// The deals of the asked ids, as the service gives them.
LoopbackReply dealsOf(const LoopbackRequest& request)
{
    // The reply follows the order of the ids asked for, so a test can compare the model's list
    // with the request. Without an ids parameter the list stays empty.
    std::stringstream ids(request.queryValue("ids").value_or(""));
    std::string objects;
    for (std::string id; std::getline(ids, id, ',');)
        objects += std::string(objects.empty() ? "" : ",") + R"({"id":)" + id + R"(,"title":"商品)" + id
            + R"(","price":990})";
    return LoopbackReply::json(R"({"objects":[)" + objects + R"(],"meta":{"has_next":0}})");
}

// One of the two reminder models and its store, so each case runs over both.
struct Kind {
    const char* name;
    // Builds a new model on each call, so no list or page number carries over from one case to
    // another.
    std::function<std::shared_ptr<KestoRemindListModel>()> make;
    std::function<void(int id)> store;
    const char* didStart;
    const char* didLoadFinish;
    const char* didNetworkError;
    // Whether a network error is expected to bring a dictionary as userInfo; with false the
    // userInfo must be nil.
    bool errorInfo;
    // The start-sell store keeps the newest first, the open-group store the adding order.
    std::vector<int> order;
};

// Cases for the start-sell model alone use kinds[0], so that entry has to stay first. The expected
// orders come from saving 11, 12, 13 in that sequence: newest first gives 13, 12, 11.
const Kind kinds[] = {
    {"start-sell", [] { return KestoDealModel::make<KestoDealStartSellRemindModel>(); },
        [](int id) { KestoStartSellSingleton::sharedInstance().saveStartSell(deal(id)); },
        KestoDealStartSellRemindModelDidStartNotifyCation,
        KestoDealStartSellRemindModelDidLoadFinishNotifyCation,
        KestoDealStartSellRemindModelDidNetworkErrorNotifyCation, false, {13, 12, 11}},
    {"open-group", [] { return KestoDealModel::make<KestoOpenGroupRemindModel>(); },
        [](int id) { KestoOpenGroupRemindSingleton::sharedInstance().save(deal(id)); },
        KestoOpenGroupRemindModelDidStartNotifyCation, KestoOpenGroupRemindModelDidLoadFinishNotifyCation,
        KestoOpenGroupRemindModelDidNetworkErrorNotifyCation, true, {11, 12, 13}},
};

class RemindListModelTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        // The default answer for each case; one that needs a failure or a delayed reply registers
        // its own for the same path later.
        server.handle("/UrlBase/v3/deals", dealsOf);
    }

    // Records the kind's notifications in the order they come.
    void listen(const Kind& kind)
    {
        // All three names are registered under one observer, so a single removeObserver() call
        // with its address ends the listening.
        for (const char* name : {kind.didStart, kind.didLoadFinish, kind.didNetworkError})
            platform::NotificationCenter::defaultCenter().addObserver(observer, name, nullptr,
                [this](const platform::Notification& note) { heard.push_back(note); });
    }
    bool heardEnd(std::size_t ends = 1)
    {
        // Counts the notes whose name lacks "DidStart", so a finish and an error both end a load.
        // The count covers all of heard: after a second load without clearing, heardEnd(2) is the
        // right wait.
        return waitUntil([&] {
            std::size_t n = 0;
            for (const auto& note : heard)
                if (note.name.find("DidStart") == std::string::npos) ++n;
            return n >= ends;
        });
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> list;
        for (const auto& note : heard)
            list.push_back(note.name);
        return list;
    }
    static std::vector<int> ids(const KestoDealModel& model)
    {
        std::vector<int> list;
        // The cast result is used unchecked, so the model's list may hold nothing but deals here.
        for (const auto& item : *model.items())
            list.push_back(item.objectAs<KestoDealVo>()->dealId);
        return list;
    }

    // Serves as an identity for the notification center; the number in it is never read.
    std::shared_ptr<int> observer = std::make_shared<int>(0);
    std::vector<platform::Notification> heard;
};

TEST_F(RemindListModelTest, ANewModelStartsIdleOnPageOneWithEmptyQueryTexts)
{
    auto model = KestoDealModel::make();
    EXPECT_TRUE(model->items() && model->items()->empty());
    EXPECT_EQ(model->pageNum(), 1);
    EXPECT_FALSE(model->allItemsLoaded());
    EXPECT_FALSE(model->isLoading());
    EXPECT_EQ(model->categoryUrlName(), "");
    EXPECT_EQ(model->remindTime(), "");
    EXPECT_EQ(model->topic_ids(), "");
    EXPECT_FALSE(model->keywords());
    EXPECT_FALSE(model->topics());
    model->loadItems(); // the base sends nothing
    EXPECT_FALSE(model->isLoading());
}

TEST_F(RemindListModelTest, RemovingRequestsGivesBackTheLoadingPageOnlyWhileLoading)
{
    // Page 3 given up while loading goes back to 2, so the page that never arrived can be asked
    // for again. Page 1 is the lowest and stays, and an idle model keeps its page.
    const struct {
        bool loading;
        int page, pageAfter;
    } cases[] = {{true, 3, 2}, {true, 1, 1}, {false, 3, 3}, {false, 1, 1}};
    for (const auto& c : cases) {
        auto model = KestoDealModel::make();
        model->setIsLoading(c.loading);
        model->setPageNum(c.page);
        model->removeAllRequest();
        EXPECT_EQ(model->pageNum(), c.pageAfter) << c.loading << " " << c.page;
        EXPECT_FALSE(model->isLoading());
    }
}

TEST_F(RemindListModelTest, EveryStoredIdIsAskedForInOneRequestAndTheDealsListed)
{
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        heard.clear();
        for (int id : {11, 12, 13})
            kind.store(id);
        auto model = kind.make();
        listen(kind);
        model->loadItems();
        // Has to be checked before waiting: the reply is taken in later, and the finish clears the
        // flag.
        EXPECT_TRUE(model->isLoading());
        ASSERT_TRUE(heardEnd());

        EXPECT_EQ(names(), (std::vector<std::string> {kind.didStart, kind.didLoadFinish}));
        const auto request = server.lastRequest();
        ASSERT_TRUE(request);
        std::string asked;
        for (int id : kind.order)
            asked += (asked.empty() ? "" : ",") + std::to_string(id);
        EXPECT_EQ(request->queryValue("ids"), asked);
        EXPECT_EQ(request->queryValue("per_page"), "100");
        EXPECT_EQ(ids(*model), kind.order);
        EXPECT_TRUE(model->allItemsLoaded()); // fewer than a page
        EXPECT_FALSE(model->isLoading());
        auto reply = std::dynamic_pointer_cast<KestoRemindReply>(heard.back().object);
        ASSERT_TRUE(reply && reply->reply);
        EXPECT_EQ(reply->reply->objectForKey("items").array()->count(), 3u);

        // Page 1 again replaces the list; a later page adds to it.
        model->loadItems();
        ASSERT_TRUE(heardEnd(2));
        EXPECT_EQ(model->items()->count(), 3u);
        // The stored ids are asked for again whatever the page number is, so page 2 brings the
        // same three deals and the list grows to 3 + 3 = 6.
        model->setPageNum(2);
        model->loadItems();
        ASSERT_TRUE(heardEnd(3));
        EXPECT_EQ(model->items()->count(), 6u);
        platform::NotificationCenter::defaultCenter().removeObserver(observer.get());
    }
}

TEST_F(RemindListModelTest, AnEmptyStoreOnlyFinishesWithoutAReplyOrARequest)
{
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        heard.clear();
        auto model = kind.make();
        listen(kind);
        model->loadItems();
        // No wait is needed: with nothing stored, loadItems() posts the finish before it returns.
        // This holds only if both stores are empty when the case starts.
        EXPECT_EQ(names(), (std::vector<std::string> {kind.didLoadFinish}));
        EXPECT_FALSE(heard.back().object);
        EXPECT_TRUE(model->items()->empty());
        EXPECT_FALSE(model->isLoading());
        platform::NotificationCenter::defaultCenter().removeObserver(observer.get());
    }
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(RemindListModelTest, AFailedRequestEndsTheLoadAndIsAnnounced)
{
    // Takes the place of the handler from SetUp(), so both kinds get the 503.
    server.reply("/UrlBase/v3/deals", LoopbackReply::json(R"({"message":"busy"})", 503));
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        heard.clear();
        kind.store(21);
        auto model = kind.make();
        listen(kind);
        model->loadItems();
        ASSERT_TRUE(heardEnd());
        EXPECT_EQ(names(), (std::vector<std::string> {kind.didStart, kind.didNetworkError}));
        EXPECT_FALSE(model->isLoading());
        EXPECT_TRUE(model->items()->empty());
        // Refers into heard, so it must not be used after heard is cleared or grows.
        const auto& info = heard.back().userInfo;
        if (kind.errorInfo)
            EXPECT_TRUE(info.isDictionary() && info.dictionary()->contains("serviceMethod"));
        else
            EXPECT_TRUE(info.isNil());
        platform::NotificationCenter::defaultCenter().removeObserver(observer.get());
    }
}

TEST_F(RemindListModelTest, OneBeginTimeAsksForItsRemindersOnly)
{
    auto& store = KestoStartSellSingleton::sharedInstance();
    store.saveStartSell(deal(31, "2030-05-01 10:00:00"));
    store.saveStartSell(deal(32, "2030-05-02 20:00:00"));
    // Saved as 31, 32, 33, the store reads 33, 32, 31; leaving out 32 with its other begin time
    // gives "33,31".
    store.saveStartSell(deal(33, "2030-05-01 10:00:00"));
    auto model = KestoDealModel::make<KestoDealStartSellRemindModel>();
    model->setRemindTime("2030-05-01 10:00:00");
    listen(kinds[0]);
    model->loadItems();
    ASSERT_TRUE(heardEnd());
    EXPECT_EQ(server.lastRequest()->queryValue("ids"), "33,31");
    EXPECT_EQ(ids(*model), (std::vector<int> {33, 31}));
}

TEST_F(RemindListModelTest, PageOneWhileLoadingCancelsAndAsksAgainALaterPageWaits)
{
    // The gate keeps replies back until release(), so the first load is sure to be still running
    // when the next calls are made.
    auto gate = std::make_shared<ReplyGate>();
    server.handle("/UrlBase/v3/deals", gate->hold([] {
        return LoopbackReply::json(R"({"objects":[{"id":41,"title":"商品41","price":990}]})");
    }));
    KestoStartSellSingleton::sharedInstance().saveStartSell(deal(41));
    auto model = KestoDealModel::make<KestoDealStartSellRemindModel>();
    listen(kinds[0]);
    model->loadItems();
    ASSERT_TRUE(gate->waitForArrivals(1, 10));
    model->setPageNum(2);
    model->loadItems(); // a later page waits for the running one
    model->setPageNum(1);
    model->loadItems(); // page 1 starts over
    // The second arrival is the restart of page 1, as the call for page 2 returned without sending
    // anything.
    ASSERT_TRUE(gate->waitForArrivals(2, 10));
    gate->release();
    ASSERT_TRUE(heardEnd());
    // The cancelled request never reports, whenever its answer comes.
    platform::RunLoop::main().runPending();
    // Two starts stand for the first load and its restart. A start from page 2 or a finish from
    // the cancelled request would make this list longer.
    EXPECT_EQ(
        names(), (std::vector<std::string> {kinds[0].didStart, kinds[0].didStart, kinds[0].didLoadFinish}));
    EXPECT_EQ(ids(*model), (std::vector<int> {41}));

    // Removing the requests of a running load: nothing reports, the page is given back.
    heard.clear();
    auto gate2 = std::make_shared<ReplyGate>();
    server.handle("/UrlBase/v3/deals", gate2->hold([] { return LoopbackReply::json(R"({"objects":[]})"); }));
    model->setPageNum(3);
    // With the flag set, loadItems() would return at once for page 3, so it has to be off before
    // the call.
    model->setIsLoading(false);
    model->loadItems();
    ASSERT_TRUE(gate2->waitForArrivals(1, 10));
    model->removeAllRequest();
    EXPECT_EQ(model->pageNum(), 2);
    gate2->release();
    // The answer is let go after the cancelling; running the pending work gives a late finish its
    // chance to show up before the check.
    platform::RunLoop::main().runPending();
    EXPECT_EQ(names(), (std::vector<std::string> {kinds[0].didStart}));
}

} // namespace
