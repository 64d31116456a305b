#include "models/KestoCore/KestoCore/Common/Model/KestoFavoriteModel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoShopVo.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "tests/support/Await.h"
#include "tests/support/KestoTest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/LoopbackServiceTest.h"
#include "tests/support/ReplyGate.h"
#include "tests/support/VirtualClock.h"

namespace {

using platform::Value;

std::shared_ptr<KestoDealVo> deal(int id)
{
    auto d = std::make_shared<KestoDealVo>();
    d->dealId = id;
    return d;
}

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
    std::string out;
    for (const auto& id : *list.array())
        out += (out.empty() ? "" : ",") + id.stringValue();
    return out;
}

class KestoFavoriteModelTest : public KestoTest {
protected:
    VirtualClockScope clock;
};

TEST_F(KestoFavoriteModelTest, ChangesOfOneBatchCancelEachOtherAndNeverRepeatAnId)
{
    clock.advance(0.1234);
    KestoFavoriteModel queue;
    queue.addFavoriteDeal(deal(1));
    queue.addFavoriteDeal(deal(2));
    queue.addFavoriteDeal(deal(2));
    queue.deleteFavoriteDeal(deal(1)); // added then removed: only the removal stays
    queue.deleteFavoriteShop(shop(7));
    queue.addFavoriteShop(shop(7)); // removed then added: only the addition stays

    ASSERT_EQ(queue.dealKeyArray()->count(), 1u);
    const std::string key = queue.dealKeyArray()->firstObject().stringValue();
    EXPECT_EQ(key, "1767225600123");
    EXPECT_EQ(queue.currentDealKey(), key);
    EXPECT_EQ(ids(queue.addDealsFavoriteDict(), key), "2");
    EXPECT_EQ(ids(queue.deleteDealsFavoriteDict(), key), "1");
    const std::string shopKey = queue.shopKeyArray()->firstObject().stringValue();
    EXPECT_EQ(ids(queue.addShopsFavoriteDict(), shopKey), "7");
    EXPECT_EQ(ids(queue.deleteShopsFavoriteDict(), shopKey), "");
    EXPECT_EQ(queue.addDealsFavoriteDict()->objectForKey(key).array()->firstObject(), Value(2));
}

TEST_F(KestoFavoriteModelTest, ADecodedQueueOpensANewBatchBehindThePendingOnes)
{
    auto queue = std::make_shared<KestoFavoriteModel>();
    queue->addFavoriteDeal(deal(1));
    auto back = archiveRoundTrip(queue);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->currentDealKey());
    EXPECT_EQ(ids(back->addDealsFavoriteDict(), "1767225600000"), "1");

    clock.advance(2.5);
    back->deleteFavoriteDeal(deal(1)); // the older batch's addition is not cancelled
    ASSERT_EQ(back->dealKeyArray()->count(), 2u);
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
    back->addFavoriteDeal(deal(2));
    ASSERT_EQ(back->dealKeyArray()->count(), 2u);
    EXPECT_EQ(back->dealKeyArray()->objectAtIndex(1).stringValue(), "1767225600001");
    EXPECT_EQ(ids(back->addDealsFavoriteDict(), "1767225600000"), "1");
    EXPECT_EQ(ids(back->addDealsFavoriteDict(), "1767225600001"), "2");
}

TEST_F(KestoFavoriteModelTest, BadArchiveEntriesReadAsNoBatches)
{
    auto data
        = platform::KeyedArchiver::archivedDataWithRootObject(Value(std::make_shared<KestoFavoriteModel>()));
    ASSERT_TRUE(data);
    auto back = platform::KeyedUnarchiver::unarchiveObjectWithData(*data).objectAs<KestoFavoriteModel>();
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->addDealsFavoriteDict());
    EXPECT_FALSE(back->dealKeyArray());
    back->addFavoriteShop(nullptr);
    back->addFavoriteShop(std::make_shared<KestoShopVo>()); // no id: nothing to record
    EXPECT_FALSE(back->shopKeyArray());
}

TEST_F(KestoFavoriteModelTest, TheDataModelKeepsOneQueuePerLoggedInUser)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    EXPECT_FALSE(model.currentFavoriteModel());
    model.reloadFavoriteModel(); // nobody logged in: nothing made
    EXPECT_FALSE(model.favoriteModelDict()["42"]);

    auto user = std::make_shared<QKUserVo>();
    user->userId = "42";
    model.setUser(user);
    model.reloadFavoriteModel();
    auto queue = model.currentFavoriteModel();
    ASSERT_TRUE(queue);
    queue->addFavoriteDeal(deal(3));
    model.reloadFavoriteModel();
    EXPECT_EQ(model.currentFavoriteModel(), queue);
    ASSERT_TRUE(model.archive());

    restart();
    auto& back = KestoDataModelSingleton::sharedInstance();
    ASSERT_TRUE(back.currentFavoriteModel());
    const std::string key = back.currentFavoriteModel()->dealKeyArray()->firstObject().stringValue();
    EXPECT_EQ(ids(back.currentFavoriteModel()->addDealsFavoriteDict(), key), "3");
}

} // namespace

namespace {

// The queue against the user-data host of a loopback server: adds answer 201, removes
// answer what the test sets.
class FavoriteSyncTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        for (const char* path : {"/CheckInApiHost/cn/favorites", "/CheckInApiHost/cn/shop_concerns"})
            server.reply(path, LoopbackReply::json(R"({"status":201})"));
    }
    bool settled(const KestoFavoriteModel& queue)
    {
        return waitUntil([&] { return queue.finishCount() == 4; });
    }
    std::vector<std::string> sent() const
    {
        std::vector<std::string> out;
        for (const auto& request : server.requests()) {
            std::string line = request.path;
            for (const char* name : {"dealId", "shopId"})
                if (auto value = request.formValue(name)) line += " " + std::string(name) + "=" + *value;
            out.push_back(line);
        }
        std::sort(out.begin(), out.end()); // the two requests of a kind go out together
        return out;
    }
};

TEST_F(FavoriteSyncTest, EachStartSendsTheOldestBatchOfEachKindAndItLeavesWhenBothAnswersAreIn)
{
    VirtualClockScope clock;
    auto queue = std::make_shared<KestoFavoriteModel>();
    // Nothing pending: both kinds count as done at once, without a request.
    queue->synchronizationFavorite();
    EXPECT_EQ(queue->finishCount(), 4);
    EXPECT_EQ(server.requestCount(), 0u);

    queue->addFavoriteDeal(deal(1));
    queue->addFavoriteDeal(deal(2));
    queue->deleteFavoriteDeal(deal(3));
    queue->addFavoriteShop(shop(7));
    server.reply("/CheckInApiHost/cn/favorites/3", LoopbackReply::json(R"({"status":500})"));
    queue->synchronizationFavorite();
    EXPECT_EQ(queue->finishCount(), 1) << "the shop batch has no removals: one answer at once";
    // A change while the batch is in flight opens a batch of its own.
    clock.advance(0.01);
    queue->addFavoriteDeal(deal(4));
    EXPECT_EQ(queue->dealKeyArray()->count(), 2u);
    ASSERT_TRUE(settled(*queue));
    EXPECT_EQ(sent(),
        (std::vector<std::string> {"/CheckInApiHost/cn/favorites dealId=1,2", "/CheckInApiHost/cn/favorites/3",
            "/CheckInApiHost/cn/shop_concerns shopId=7"}));
    // The sent batches left the queue, whatever the answers; the 500's list is not sent again.
    ASSERT_EQ(queue->dealKeyArray()->count(), 1u);
    const std::string next = queue->dealKeyArray()->firstObject().stringValue();
    EXPECT_EQ(queue->shopKeyArray()->count(), 0u);
    EXPECT_EQ(ids(queue->addDealsFavoriteDict(), next), "4");

    // The next start sends the waiting batch only.
    queue->synchronizationFavorite();
    ASSERT_TRUE(settled(*queue));
    EXPECT_EQ(server.requestCount(), 4u);
    EXPECT_EQ(server.requests().back().formValue("dealId"), "4");
    EXPECT_EQ(queue->dealKeyArray()->count(), 0u);
}

TEST_F(FavoriteSyncTest, AWaitGoesOnOnceBothKindsAnsweredOrAfterItsLongestWait)
{
    VirtualClockScope clock;
    auto queue = std::make_shared<KestoFavoriteModel>();
    queue->addFavoriteDeal(deal(1));
    int done = 0;
    queue->synchronizeThen([&] { ++done; });
    ASSERT_TRUE(settled(*queue));
    EXPECT_EQ(done, 0) << "the first check comes a second later";
    clock.advance(1);
    platform::RunLoop::main().runPending();
    EXPECT_EQ(done, 1);

    // A server that never answers: the wait ends after 30 s and the batch stays queued.
    auto gate = std::make_shared<ReplyGate>();
    server.handle("/CheckInApiHost/cn/favorites", gate->hold([] { return LoopbackReply::json(R"({"status":201})"); }));
    queue->addFavoriteDeal(deal(2));
    queue->synchronizeThen([&] { ++done; });
    ASSERT_TRUE(gate->waitForArrivals(1, 10));
    for (int second = 0; second < 29; ++second) {
        clock.advance(1);
        platform::RunLoop::main().runPending();
    }
    EXPECT_EQ(done, 1);
    clock.advance(1);
    platform::RunLoop::main().runPending();
    EXPECT_EQ(done, 2);
    EXPECT_EQ(queue->dealKeyArray()->count(), 1u);
    clock.advance(5);
    platform::RunLoop::main().runPending();
    EXPECT_EQ(done, 2) << "done is called once";
    gate->release();
    ASSERT_TRUE(settled(*queue));
    EXPECT_EQ(queue->dealKeyArray()->count(), 0u);
}

} // namespace
