/*
 * Tests the favourite queue in two stages: first recording, decoding and archiving alone, then
 * whole synchronisations against a loopback server. Most tests record changes through deal() and
 * shop(), start a synchronisation, wait until finishCount() is 4 and compare the requests and the
 * remaining batches with what they expect. A virtual clock makes the batch keys predictable and
 * drives the timer of synchronizeThen(). Archive round trips double as a way to open further
 * batches, because a decoded queue has no current key.
 */
#include "models/KestoCore/KestoCore/Common/Model/KestoFavoriteModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <functional>
#include <set>

#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/Network/QKNetworkApiAdapter.h"
#include "framework/Network/QKNetworkWrapperAdapter.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoShopVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "tests/support/Await.h"
#include "tests/support/KestoTest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/LoopbackServiceTest.h"
#include "tests/support/RefusedAddress.h"
#include "tests/support/ReplyGate.h"
#include "tests/support/VirtualClock.h"

namespace {

using platform::Value;

// Deals get their numeric id directly, with no JSON involved.
std::shared_ptr<KestoDealVo> deal(int id)
{
    auto d = std::make_shared<KestoDealVo>();
    d->dealId = id;
    return d;
}

// The id goes through convertJSONShop(), so it has the form a decoded JSON shop gives it; one case
// below passes a text id the same way.
std::shared_ptr<KestoShopVo> shop(int id)
{
    return KestoShopVo::convertJSONShop(platform::jsonDecode(R"({"id": )" + std::to_string(id) + "}"));
}

// The ids of one batch list as text, "-" when the list is absent.
std::string ids(const platform::DictionaryPtr& dict, const std::string& key)
{
    if (!dict) return "-";
    const Value list = dict->objectForKey(key);
    if (!list.isArray()) return "-";
    // A list that exists but is empty gives "", not "-". The tests rely on the difference: a
    // cancelled change leaves "", an answered list leaves "-".
    std::string out;
    for (const auto& id : *list.array())
        out += (out.empty() ? "" : ",") + id.stringValue();
    return out;
}

class KestoFavoriteModelTest : public KestoTest {
protected:
    // The expected keys count from 1767225600000, the time this clock starts at, and change only
    // as a test calls advance().
    VirtualClockScope clock;
};

TEST_F(KestoFavoriteModelTest, ChangesOfOneBatchCancelEachOtherAndNeverRepeatAnId)
{
    // 0.1234 s is 123.4 ms, so the key expected below also checks that the fraction is cut off.
    clock.advance(0.1234);
    // A queue on the stack is enough here, as recording, unlike sending, does not call
    // shared_from_this().
    KestoFavoriteModel queue;
    queue.addFavoriteDeal(deal(1));
    queue.addFavoriteDeal(deal(2));
    queue.addFavoriteDeal(deal(2));
    queue.deleteFavoriteDeal(deal(1)); // added then removed: only the removal stays
    queue.deleteFavoriteShop(shop(7));
    queue.addFavoriteShop(shop(7)); // removed then added: only the addition stays

    // The four deal changes share one batch because nothing was sent in between.
    ASSERT_EQ(queue.dealKeyArray()->count(), 1u);
    const std::string key = queue.dealKeyArray()->firstObject().stringValue();
    EXPECT_EQ(key, "1767225600123");
    EXPECT_EQ(queue.currentDealKey(), key);
    // The add list was 1,2 after the second addition; the repeat of 2 changed nothing and the
    // removal took 1 out.
    EXPECT_EQ(ids(queue.addDealsFavoriteDict(), key), "2");
    EXPECT_EQ(ids(queue.deleteDealsFavoriteDict(), key), "1");
    const std::string shopKey = queue.shopKeyArray()->firstObject().stringValue();
    EXPECT_EQ(ids(queue.addShopsFavoriteDict(), shopKey), "7");
    // The cancelled removal leaves an empty list behind, not an absent one.
    EXPECT_EQ(ids(queue.deleteShopsFavoriteDict(), shopKey), "");
    // The id must still be a number in the list, which the text made by ids() would not show.
    EXPECT_EQ(queue.addDealsFavoriteDict()->objectForKey(key).array()->firstObject(), Value(2));
}

TEST_F(KestoFavoriteModelTest, ADecodedQueueOpensANewBatchBehindThePendingOnes)
{
    auto queue = std::make_shared<KestoFavoriteModel>();
    queue->addFavoriteDeal(deal(1));
    // The round trip stands for a new run of the app with the batch still unsent.
    auto back = archiveRoundTrip(queue);
    ASSERT_TRUE(back);
    // The current key is not archived, which is what makes the next change open a batch.
    EXPECT_FALSE(back->currentDealKey());
    EXPECT_EQ(ids(back->addDealsFavoriteDict(), "1767225600000"), "1");

    clock.advance(2.5);
    // record() looks for the opposite change under the new key only, so the service gets the
    // addition first and the removal with a later batch.
    back->deleteFavoriteDeal(deal(1)); // the older batch's addition is not cancelled
    ASSERT_EQ(back->dealKeyArray()->count(), 2u);
    // 2.5 s later is 2500 ms added to the first key.
    EXPECT_EQ(back->dealKeyArray()->objectAtIndex(1).stringValue(), "1767225602500");
    EXPECT_EQ(ids(back->addDealsFavoriteDict(), "1767225600000"), "1");
    EXPECT_EQ(ids(back->deleteDealsFavoriteDict(), "1767225602500"), "1");
    // The decoded lists are mutable copies: the original queue is untouched.
    EXPECT_EQ(queue->dealKeyArray()->count(), 1u);
    EXPECT_FALSE(queue->shopKeyArray());
}

TEST_F(KestoFavoriteModelTest, ABatchOpenedInTheSameMillisecondGetsAKeyOfItsOwn)
{
    auto queue = std::make_shared<KestoFavoriteModel>();
    queue->addFavoriteDeal(deal(1));
    auto back = archiveRoundTrip(queue);
    // The clock has not moved, so generateKey() gives 1767225600000 again; the key is taken and is
    // stepped on by one.
    back->addFavoriteDeal(deal(2));
    ASSERT_EQ(back->dealKeyArray()->count(), 2u);
    EXPECT_EQ(back->dealKeyArray()->objectAtIndex(1).stringValue(), "1767225600001");
    EXPECT_EQ(ids(back->addDealsFavoriteDict(), "1767225600000"), "1");
    EXPECT_EQ(ids(back->addDealsFavoriteDict(), "1767225600001"), "2");
}

TEST_F(KestoFavoriteModelTest, BadArchiveEntriesReadAsNoBatches)
{
    // A queue without changes writes an empty value for each of its lists and key arrays.
    auto data
        = platform::KeyedArchiver::archivedDataWithRootObject(Value(std::make_shared<KestoFavoriteModel>()));
    ASSERT_TRUE(data);
    auto back = platform::KeyedUnarchiver::unarchiveObjectWithData(*data).objectAs<KestoFavoriteModel>();
    ASSERT_TRUE(back);
    // Such values must come back as null, not as empty dictionaries, so that "no change yet"
    // survives the archive.
    EXPECT_FALSE(back->addDealsFavoriteDict());
    EXPECT_FALSE(back->dealKeyArray());
    back->addFavoriteShop(nullptr);
    back->addFavoriteShop(std::make_shared<KestoShopVo>()); // no id: nothing to record
    // Neither call may open a batch: the key array is made with the first real change.
    EXPECT_FALSE(back->shopKeyArray());
}

TEST_F(KestoFavoriteModelTest, TheDataModelKeepsOneQueuePerLoggedInUser)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    EXPECT_FALSE(model.currentFavoriteModel());
    // Without a user there is no id to file a queue under.
    model.reloadFavoriteModel(); // nobody logged in: nothing made
    EXPECT_FALSE(model.favoriteModelDict()["42"]);

    auto user = std::make_shared<QKUserVo>();
    user->userId = "42";
    model.setUser(user);
    model.reloadFavoriteModel();
    auto queue = model.currentFavoriteModel();
    ASSERT_TRUE(queue);
    queue->addFavoriteDeal(deal(3));
    // Reloading for the same user must keep the queue object, or the change recorded just before
    // would be lost from memory.
    model.reloadFavoriteModel();
    EXPECT_EQ(model.currentFavoriteModel(), queue);
    ASSERT_TRUE(model.archive());

    restart();
    // The singleton is fetched again after restart(), so that the queue looked at is the one read
    // back from the archive.
    auto& back = KestoDataModelSingleton::sharedInstance();
    ASSERT_TRUE(back.currentFavoriteModel());
    const std::string key = back.currentFavoriteModel()->dealKeyArray()->firstObject().stringValue();
    EXPECT_EQ(ids(back.currentFavoriteModel()->addDealsFavoriteDict(), key), "3");
}

} // namespace

namespace {

// The queue against the user-data host of a loopback server: every change answers 201
// unless the test says otherwise.
class FavoriteSyncTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        // Additions post to the bare path with the ids as a form value; removals have the ids at
        // the end of the path, hence the second pair with the wildcard.
        for (const char* path : {"/CheckInApiHost/cn/favorites", "/CheckInApiHost/cn/shop_concerns",
                 "/CheckInApiHost/cn/favorites/*", "/CheckInApiHost/cn/shop_concerns/*"})
            server.reply(path, LoopbackReply::json(R"({"status":201})"));
    }
    // The user logs in with a fresh queue of their own.
    static std::shared_ptr<KestoFavoriteModel> logIn(const char* userId)
    {
        auto& model = KestoDataModelSingleton::sharedInstance();
        auto user = std::make_shared<QKUserVo>();
        user->userId = userId;
        // Emptied before the user is set, so that reloadFavoriteModel() makes a new queue and
        // nothing from an earlier case is left under the same id.
        model.setFavoriteModelDict(Value());
        model.setUser(user);
        model.reloadFavoriteModel();
        return model.currentFavoriteModel();
    }
    bool settled(const KestoFavoriteModel& queue)
    {
        // A total of 4 says that both kinds are through, not that they succeeded: failures and
        // lists with nothing to send count as well.
        return waitUntil([&] { return queue.finishCount() == 4; });
    }
    std::vector<std::string> sent() const
    {
        std::vector<std::string> out;
        for (const auto& request : server.requests()) {
            std::string line = request.method + " " + request.path;
            // Only additions carry these form values. The ids of a removal already show in the
            // path.
            for (const char* name : {"dealId", "shopId"})
                if (auto value = request.formValue(name)) line += " " + std::string(name) + "=" + *value;
            out.push_back(line);
        }
        std::sort(out.begin(), out.end()); // the two requests of a kind go out together
        return out;
    }
};

// Each case records changes, then one start: the requests on the wire and what stays queued.
TEST_F(FavoriteSyncTest, EachStartSendsTheOldestBatchOfEachKindOnTheWire)
{
    // The record step gets the queue by reference so that it can put a decoded copy in its place.
    struct Case {
        const char* name;
        std::function<void(std::shared_ptr<KestoFavoriteModel>&, VirtualClockScope&)> record;
        std::vector<std::string> wire;
        std::size_t dealKeysLeft, shopKeysLeft;
    };
    // The wire lists are written in sorted order. A space sorts before "/", so the addition of a
    // kind stands before its removal.
    const std::vector<Case> cases = {
        {"nothing pending", [](std::shared_ptr<KestoFavoriteModel>&, VirtualClockScope&) {}, {}, 0, 0},
        {"one batch of both kinds",
            [](std::shared_ptr<KestoFavoriteModel>& q, VirtualClockScope&) {
                for (int id : {1, 2, 3})
                    q->addFavoriteDeal(deal(id));
                q->deleteFavoriteDeal(deal(9));
                q->addFavoriteShop(shop(7));
                q->deleteFavoriteShop(shop(8));
            },
            {"POST /CheckInApiHost/cn/favorites dealId=1,2,3", "POST /CheckInApiHost/cn/favorites/9",
                "POST /CheckInApiHost/cn/shop_concerns shopId=7", "POST /CheckInApiHost/cn/shop_concerns/8"},
            0, 0},
        {"added then removed: only the removal",
            [](std::shared_ptr<KestoFavoriteModel>& q, VirtualClockScope&) {
                // The emptied add lists send no request, so two requests go out here, not four.
                q->addFavoriteDeal(deal(4));
                q->deleteFavoriteDeal(deal(4));
                q->addFavoriteShop(shop(5));
                q->deleteFavoriteShop(shop(5));
            },
            {"POST /CheckInApiHost/cn/favorites/4", "POST /CheckInApiHost/cn/shop_concerns/5"}, 0, 0},
        {"removed then added: only the addition",
            [](std::shared_ptr<KestoFavoriteModel>& q, VirtualClockScope&) {
                // No deal change is recorded, so the deal kind counts 2 at once and a single shop
                // request remains.
                q->deleteFavoriteShop(shop(5));
                q->addFavoriteShop(shop(5));
            },
            {"POST /CheckInApiHost/cn/shop_concerns shopId=5"}, 0, 0},
        {"the same deal twice appears once",
            [](std::shared_ptr<KestoFavoriteModel>& q, VirtualClockScope&) {
                q->addFavoriteDeal(deal(6));
                q->addFavoriteDeal(deal(6));
            },
            {"POST /CheckInApiHost/cn/favorites dealId=6"}, 0, 0},
        {"a shop id as a number and as a text is one shop",
            [](std::shared_ptr<KestoFavoriteModel>& q, VirtualClockScope&) {
                // The number comes first and is kept; the text with the same digits adds nothing.
                q->addFavoriteShop(shop(11));
                q->addFavoriteShop(KestoShopVo::convertJSONShop(platform::jsonDecode(R"({"id": "11"})")));
            },
            {"POST /CheckInApiHost/cn/shop_concerns shopId=11"}, 0, 0},
        {"three pending batches: only the oldest",
            [](std::shared_ptr<KestoFavoriteModel>& q, VirtualClockScope& clock) {
                // The keys end in 0000, 1000 and 2000, one batch for each deal. One start takes 21
                // only and leaves two keys.
                for (int id : {21, 22, 23}) {
                    q->addFavoriteDeal(deal(id));
                    q = archiveRoundTrip(q); // a decoded queue opens a new batch for the next change
                    clock.advance(1);
                }
            },
            {"POST /CheckInApiHost/cn/favorites dealId=21"}, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The server serves all cases, so requests of the previous one must go before sent() is
        // compared.
        server.clearRequests();
        auto queue = std::make_shared<KestoFavoriteModel>();
        // Each case has a clock of its own, which the record step may move on.
        VirtualClockScope clock;
        c.record(queue, clock);
        queue->synchronizationFavorite();
        // With nothing to send, the counts must be complete when the call returns, so they are
        // checked before any waiting.
        if (c.wire.empty()) {
            EXPECT_EQ(queue->dealFinishCount(), 2);
            EXPECT_EQ(queue->shopFinishCount(), 2);
            EXPECT_EQ(queue->finishCount(), 4);
        }
        ASSERT_TRUE(settled(*queue));
        EXPECT_EQ(sent(), c.wire);
        for (const auto& request : server.requests()) {
            EXPECT_TRUE(request.header("X-Morvel-Platform")) << request.path;
        }
        // The key array is null for a kind that had no change, which counts as no keys left.
        EXPECT_EQ(queue->dealKeyArray() ? queue->dealKeyArray()->count() : 0u, c.dealKeysLeft);
        EXPECT_EQ(queue->shopKeyArray() ? queue->shopKeyArray()->count() : 0u, c.shopKeysLeft);
        // The service object is made at the first send, so there is none to ask in the case
        // without requests.
        if (!c.wire.empty()) {
            EXPECT_TRUE(queue->dealService()->enableExecuteInBackground());
        }
    }
}

TEST_F(FavoriteSyncTest, ChangesWhileABatchIsInFlightFormTheNextBatch)
{
    VirtualClockScope clock;
    // The gate holds back the reply to the shop addition, which keeps the batch in flight while
    // further changes are recorded.
    auto gate = std::make_shared<ReplyGate>();
    server.handle("/CheckInApiHost/cn/shop_concerns",
        gate->hold([] { return LoopbackReply::json(R"({"status":201})"); }));
    auto queue = std::make_shared<KestoFavoriteModel>();
    queue->addFavoriteShop(shop(1));
    queue->deleteFavoriteShop(shop(2));
    queue->synchronizationFavorite(); // no deal batch: deals count 2 at once
    const std::string inFlight = *queue->shopSynchronizationKey();
    ASSERT_TRUE(gate->waitForArrivals(1, 10));
    // The removal goes to another path and is answered at once: 1 for shops plus 2 for deals gives
    // the 3 checked next.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return queue->shopFinishCount() == 1; }, 10));
    EXPECT_EQ(queue->finishCount(), 3) << "below 4 until both shop answers are in";
    clock.advance(0.01);
    queue->addFavoriteShop(shop(3));
    // Shop 1 is already in the batch in flight, but repeats are looked for within one batch only,
    // so it is recorded again.
    queue->addFavoriteShop(shop(1));
    EXPECT_EQ(queue->shopKeyArray()->count(), 2u);
    EXPECT_NE(queue->currentShopKey(), inFlight);
    EXPECT_EQ(ids(queue->addShopsFavoriteDict(), inFlight), "1") << "the batch in flight never changes";
    // The held 201 now completes the first batch; the second must be untouched by it.
    gate->release();
    ASSERT_TRUE(settled(*queue));
    ASSERT_EQ(queue->shopKeyArray()->count(), 1u);
    // The ids keep the order in which they were recorded.
    EXPECT_EQ(ids(queue->addShopsFavoriteDict(), *queue->currentShopKey()), "3,1");
    EXPECT_EQ(server.requestCount(), 2u) << "the new batch waits for the next start";
    // The second batch has no remove list, which counts at once, so this start makes one more
    // request.
    queue->synchronizationFavorite();
    ASSERT_TRUE(settled(*queue));
    EXPECT_EQ(server.requests().back().formValue("shopId"), "3,1");
    EXPECT_EQ(queue->shopKeyArray()->count(), 0u);
}

// The add list of a batch is answered as each case says, its remove list 201: which list
// stays, whether the batch stays first, and what the next start sends.
TEST_F(FavoriteSyncTest, AListLeavesOnlyWhenTheServiceTookItAndIsDroppedAfterFiveAnsweredTries)
{
    VirtualClockScope clock;
    // An answered failure counts towards the limit of five and ends in a drop; an unanswered one
    // leaves the list queued however often it is tried.
    enum class Outcome { leaves, staysAnswered, staysUnanswered };
    struct Case {
        const char* name;
        std::function<void()> serve;
        Outcome outcome;
        // False only where the whole host is out of reach, so that the removal gets no answer
        // either.
        bool removeAnswered = true;
    };
    const std::string addPath = "/CheckInApiHost/cn/favorites";
    // Gives back a function that sets the reply for additions when its case runs, not while the
    // table is being built.
    auto answer = [this, addPath](LoopbackReply reply) {
        return [this, addPath, reply] { server.reply(addPath, reply); };
    };
    LoopbackReply dropped = LoopbackReply::json(R"({"status": 201})");
    dropped.dropConnection = true;
    LoopbackReply slow = LoopbackReply::json(R"({"status": 201})");
    // Longer than the time-out of 1 second set by the case that uses this reply.
    slow.delaySeconds = 3;
    const std::vector<Case> cases = {
        {"201", answer(LoopbackReply::json(R"({"status": 201})")), Outcome::leaves},
        {"409", answer(LoopbackReply::json(R"({"status": 409})")), Outcome::leaves},
        {"201 as text", answer(LoopbackReply::json(R"({"status": "201"})")), Outcome::leaves},
        {"status 500 in the body", answer(LoopbackReply::json(R"({"status": 500})")), Outcome::staysAnswered},
        {"status null", answer(LoopbackReply::json(R"({"status": null})")), Outcome::staysAnswered},
        {"wrong shape", answer(LoopbackReply::json(R"([201])")), Outcome::staysAnswered},
        {"empty body", answer(LoopbackReply::text("")), Outcome::staysAnswered},
        {"HTTP 500", answer(LoopbackReply::json(R"({"status": 201})", 500)), Outcome::staysAnswered},
        {"200 that is not JSON", answer(LoopbackReply::text("<html>busy</html>")), Outcome::staysAnswered},
        {"refused connection",
            [] {
                // The whole host is redirected, so additions and removals are both refused.
                QKHostSettings::sharedInstance().setHostForKey(
                    QKHostKey::CheckInApiHost, refusedAddress("/CheckInApiHost"));
            },
            Outcome::staysUnanswered, false},
        {"dropped connection", answer(dropped), Outcome::staysUnanswered},
        {"time-out",
            [&, answer] {
                // Both adapters get the short limit, so it applies whichever of them the request
                // goes through.
                QKNetworkWrapperAdapter::sharedInstance().setRequestTimeOut(1);
                QKNetworkApiAdapter::sharedInstance().setRequestTimeOut(1);
                answer(slow)();
            },
            Outcome::staysUnanswered},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Hosts, time-outs and replies are put back for each case, since the refused and time-out
        // cases change them.
        QKHostSettings::sharedInstance().pointAllHostsAt(server.url(""));
        QKNetworkWrapperAdapter::sharedInstance().setRequestTimeOut(15);
        QKNetworkApiAdapter::sharedInstance().setRequestTimeOut(15);
        server.reply(addPath, LoopbackReply::json(R"({"status": 201})"));
        server.reply("/CheckInApiHost/cn/favorites/*", LoopbackReply::json(R"({"status": 201})"));
        // The queue must be the logged-in user's own: the archive check below looks it up under
        // "42".
        auto queue = logIn("42");
        queue->addFavoriteDeal(deal(1));
        queue->deleteFavoriteDeal(deal(2));
        const std::string first = queue->dealKeyArray()->firstObject().stringValue();
        c.serve();

        // Every start sends the same first batch until it leaves or is dropped.
        const int starts = KestoFavoriteModel::maxAnsweredAttempts;
        for (int start = 1; start <= starts; ++start) {
            SCOPED_TRACE(start);
            server.clearRequests();
            queue->synchronizationFavorite();
            // Recorded after the first start has set the sending key, so deal 3 opens a second
            // batch and does not join the first.
            if (start == 1) {
                clock.advance(1);
                queue->addFavoriteDeal(deal(3)); // in flight: the second batch
            }
            ASSERT_TRUE(settled(*queue));
            EXPECT_EQ(queue->dealFinishCount(), 2);
            EXPECT_EQ(queue->finishCount(), 4);
            // A 201 or 409 for the additions and a 201 for the removals empty the first batch in
            // one start; only the batch of deal 3 is left.
            if (c.outcome == Outcome::leaves) {
                EXPECT_EQ(queue->dealKeyArray()->count(), 1u);
                EXPECT_NE(queue->dealKeyArray()->firstObject().stringValue(), first)
                    << "the first batch left; the second goes at the next start";
                break;
            }
            // Starts one to four keep the list; the fifth answered failure drops it.
            const bool drop = c.outcome == Outcome::staysAnswered && start == starts;
            // A drop takes the whole list out of the dictionary, which reads as "-" and not as "".
            EXPECT_EQ(ids(queue->addDealsFavoriteDict(), first), drop ? "-" : "1");
            if (c.removeAnswered) {
                // The removal is taken at the first start. From then on its absent list counts as
                // answered without a request.
                EXPECT_EQ(ids(queue->deleteDealsFavoriteDict(), first), "-") << "the 201 list left";
            }
            // The failed batch stays ahead of deal 3 until it is dropped.
            EXPECT_EQ(queue->dealKeyArray()->firstObject().stringValue() == first, !drop);
            EXPECT_EQ(queue->dealKeyArray()->count(), drop ? 1u : 2u);
            // Unanswered cases run through all five starts too, to show that no drop follows.
            if (c.outcome != Outcome::staysAnswered) continue;
            if (start == 1) {
                // The archive holds what stays.
                auto archived = platform::KeyedUnarchiver::unarchiveObjectWithFile(
                    KestoDataModelSingleton::archivePath())
                                    .objectAs<KestoDataModelSingleton>();
                ASSERT_TRUE(archived);
                auto kept = archived->favoriteModelDict()["42"].objectAs<KestoFavoriteModel>();
                ASSERT_TRUE(kept);
                EXPECT_EQ(ids(kept->addDealsFavoriteDict(), first), "1");
                EXPECT_EQ(kept->dealKeyArray()->firstObject().stringValue(), first);
            } else {
                EXPECT_EQ(sent(), (std::vector<std::string> {"POST /CheckInApiHost/cn/favorites dealId=1"}))
                    << "only the list that stayed is sent again";
            }
        }
        if (c.outcome == Outcome::staysAnswered) {
            ASSERT_EQ(queue->droppedLists().size(), 1u);
            // The last status differs between cases, 500 for some and not for others, so the
            // expected text takes it from the error itself.
            EXPECT_EQ(*queue->droppedLists().front()->errorMessage(),
                "deal additions 1 of batch " + first
                    + " dropped after 5 answers without success (last status "
                    + std::to_string(queue->droppedLists().front()->errorCode()) + ")");
            // The next start sends the following batch.
            server.clearRequests();
            // The additions still get the same unsuccessful reply; what counts here is that deal 3
            // goes out once the dropped batch no longer blocks the way.
            queue->synchronizationFavorite();
            ASSERT_TRUE(settled(*queue));
            EXPECT_EQ(sent(), (std::vector<std::string> {"POST /CheckInApiHost/cn/favorites dealId=3"}));
        } else {
            EXPECT_TRUE(queue->droppedLists().empty());
        }
    }
}

// The archive on disk after each change and each answer is the fresh archive of the same
// state, byte for byte, however the kept archive got there.
TEST_F(FavoriteSyncTest, TheArchiveOnDiskIsTheFreshArchiveAfterEveryChangeAndAnswer)
{
    VirtualClockScope clock;
    auto& model = KestoDataModelSingleton::sharedInstance();
    // The queue has to be in the data model, or its changes would not be part of the file that is
    // compared.
    auto queue = logIn("42");
    const std::string addPath = "/CheckInApiHost/cn/favorites";
    // Reads the queue variable at each call, so it follows when a later step replaces the queue.
    // The second added at the end gives the next batch a later key.
    auto start = [&] {
        queue->synchronizationFavorite();
        ASSERT_TRUE(settled(*queue));
        clock.advance(1);
    };
    // The steps build on each other and must run in this order.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"three deals added",
            [&] {
                for (int id : {1, 2, 3})
                    queue->addFavoriteDeal(deal(id));
            }},
        {"a shop added and another removed",
            [&] {
                queue->addFavoriteShop(shop(7));
                queue->deleteFavoriteShop(shop(8));
            }},
        {"both batches answered", start},
        {"a deal added while the service is down",
            [&] {
                // The 503 changes only the attempt count, which is not archived, so the file stays
                // equal without being written again. The batch of deal 4 stays first.
                server.reply(addPath, LoopbackReply::json("{}", 503));
                queue->addFavoriteDeal(deal(4));
                start();
            }},
        {"two more batches behind it",
            [&] {
                // Deal 4's batch was sent already, so deal 5 opens a second one. The round trip
                // then makes the next two changes share a third.
                queue->addFavoriteDeal(deal(5));
                queue = archiveRoundTrip(queue);
                // The decoded copy must take the old queue's place in the model, as later archives
                // are made from there.
                model.setFavoriteModelDict(Value::dictionary({{"42", Value(queue)}}));
                queue->deleteFavoriteDeal(deal(1));
                queue->addFavoriteDeal(deal(6));
            }},
        {"the service back: the oldest answered",
            [&] {
                // Sends deal 4 alone; the batches of deal 5 and of deals 1 and 6 wait.
                server.reply(addPath, LoopbackReply::json(R"({"status": 201})"));
                start();
            }},
        {"a deal added then removed", [&] {
             // Joins the third batch, still the current one: its additions end as 6 and its
             // removals as 1,9.
             queue->addFavoriteDeal(deal(9));
             queue->deleteFavoriteDeal(deal(9));
         }},
        {"answered 409", [&] {
             // The start sends deal 5, and 409 lets its batch leave as 201 would.
             server.reply(addPath, LoopbackReply::json(R"({"status": 409})"));
             start();
         }},
        {"the rest answered", [&] {
             server.reply(addPath, LoopbackReply::json(R"({"status": 201})"));
             // The limit of three starts keeps a batch that never leaves from looping without end.
             for (int i = 0; i < 3 && queue->hasPendingBatches(); ++i)
                 start();
         }},
        {"logged out", [&] {
             // Dropping the queues records no change, so the archive has to be written by hand.
             model.setFavoriteModelDict(Value());
             ASSERT_TRUE(model.archive());
         }},
    };
    for (const auto& [what, step] : steps) {
        SCOPED_TRACE(what);
        step();
        std::ifstream in(KestoDataModelSingleton::archivePath(), std::ios::binary);
        // The extra parentheses around the first iterator keep the line from being read as a
        // function declaration.
        const platform::Data onDisk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto fresh
            = platform::KeyedArchiver::archivedDataWithRootObject(Value(model.sharedAs<KestoDataModelSingleton>()));
        ASSERT_TRUE(fresh);
        // Compared inside EXPECT_TRUE, so a failure prints the two sizes and not the bytes.
        EXPECT_TRUE(onDisk == *fresh) << onDisk.size() << " bytes on disk, " << fresh->size() << " fresh";
    }
}

TEST_F(FavoriteSyncTest, AQueueRestoredAfterARestartSendsItsPendingBatchesAtTheNextStart)
{
    VirtualClockScope clock;
    auto& model = KestoDataModelSingleton::sharedInstance();
    auto queue = logIn("42");
    queue->addFavoriteDeal(deal(1));
    // The accepted addition leaves the key array empty but present, and archives that state.
    queue->synchronizationFavorite();
    ASSERT_TRUE(settled(*queue));
    // The 201 archived the queue: its own six keys only, nothing of the run's state.
    const auto plist = platform::propertyListFromFile(KestoDataModelSingleton::archivePath());
    ASSERT_TRUE(plist.isDictionary());
    std::set<std::string> queueKeys;
    for (const auto& object : *plist["$objects"].array()) {
        // Of the archived objects, the queue is the one that holds this key.
        if (!object.isDictionary() || !object.dictionary()->contains("self.dealKeyArray")) continue;
        for (const auto& [key, value] : *object.dictionary())
            queueKeys.insert(key);
    }
    // The set must match exactly, so a current key, count or attempt that found its way into the
    // archive would fail here.
    EXPECT_EQ(queueKeys,
        (std::set<std::string> {"$class", "self.addDealsFavoriteDict", "self.deleteDealsFavoriteDict",
            "self.addShopsFavoriteDict", "self.deleteShopsFavoriteDict", "self.dealKeyArray",
            "self.shopKeyArray"}));

    // Keeps the batch of deal 2 queued after one answered try.
    server.reply("/CheckInApiHost/cn/favorites", LoopbackReply::json("{}", 503));
    clock.advance(1);
    queue->addFavoriteDeal(deal(2));
    queue->synchronizationFavorite();
    ASSERT_TRUE(settled(*queue));
    clock.advance(1);
    // The batch of deal 2 was sent, so deal 3 goes into a batch of its own; the shop removal opens
    // the first shop batch still pending.
    queue->addFavoriteDeal(deal(3));
    queue->deleteFavoriteShop(shop(8));
    ASSERT_TRUE(model.archive());

    restart();
    server.clearRequests();
    server.reply("/CheckInApiHost/cn/favorites", LoopbackReply::json(R"({"status": 201})"));
    auto& after = KestoDataModelSingleton::sharedInstance();
    auto restored = after.currentFavoriteModel();
    ASSERT_TRUE(restored);
    // Counts belong to one run, so a restored queue starts from 0 although batches are pending.
    EXPECT_EQ(restored->finishCount(), 0);
    EXPECT_EQ(restored->dealKeyArray()->count(), 2u);
    restored->synchronizationFavorite();
    ASSERT_TRUE(settled(*restored));
    // The oldest deal batch and the only shop batch go out. Deal 3 waits for another start.
    EXPECT_EQ(sent(),
        (std::vector<std::string> {
            "POST /CheckInApiHost/cn/favorites dealId=2", "POST /CheckInApiHost/cn/shop_concerns/8"}));
    EXPECT_EQ(restored->dealKeyArray()->count(), 1u);
    // An emptied key array stays in place with a count of 0.
    EXPECT_EQ(restored->shopKeyArray()->count(), 0u);
}

TEST_F(FavoriteSyncTest, AWaitGoesOnOnceBothKindsAnsweredOrAfterItsLongestWait)
{
    VirtualClockScope clock;
    auto queue = std::make_shared<KestoFavoriteModel>();
    queue->addFavoriteDeal(deal(1));
    int done = 0;
    // Uses the defaults: both kinds, 30 seconds at the longest.
    queue->synchronizeThen([&] { ++done; });
    // The answers are in, but the timer follows the virtual clock, which has not moved since the
    // start.
    ASSERT_TRUE(settled(*queue));
    EXPECT_EQ(done, 0) << "the first check comes a second later";
    clock.advance(1);
    platform::RunLoop::main().runPending();
    EXPECT_EQ(done, 1);

    // A server that never answers: the wait ends after 30 s and the batch stays queued.
    auto gate = std::make_shared<ReplyGate>();
    server.handle(
        "/CheckInApiHost/cn/favorites", gate->hold([] { return LoopbackReply::json(R"({"status":201})"); }));
    queue->addFavoriteDeal(deal(2));
    queue->synchronizeThen([&] { ++done; });
    ASSERT_TRUE(gate->waitForArrivals(1, 10));
    // Each of the 29 checks finds a total of 3, shops 2 and the absent deal removal 1, with the
    // deadline still ahead.
    for (int second = 0; second < 29; ++second) {
        clock.advance(1);
        platform::RunLoop::main().runPending();
    }
    EXPECT_EQ(done, 1);
    // At 30 seconds the time is no longer below the deadline, so the wait ends without the missing
    // answer.
    clock.advance(1);
    platform::RunLoop::main().runPending();
    EXPECT_EQ(done, 2);
    // Giving up the wait does not cancel the request or take the batch out of the queue.
    EXPECT_EQ(queue->dealKeyArray()->count(), 1u);
    // Five more seconds would bring further checks if the timer had not been cancelled.
    clock.advance(5);
    platform::RunLoop::main().runPending();
    EXPECT_EQ(done, 2) << "done is called once";
    // The late reply still counts, and the batch leaves the queue although nobody waits for it any
    // more.
    gate->release();
    ASSERT_TRUE(settled(*queue));
    EXPECT_EQ(queue->dealKeyArray()->count(), 0u);
}

} // namespace
